// Every window on a screen smaller than itself: centred all the same, so its place is negative
// and nothing pulls it back onto the screen.

#include <QMainWindow>
#include <QScreen>
#include <QtTest>
#include <cmath>

#include "platform/screen.h"
#include "platform/twips.h"
#include "shell/alap.h"
#include "shell/sobre.h"
#include "support/testapp.h"

namespace {

const int kScreenWidthPx = 320;
const int kScreenHeightPx = 200;

}  // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT
public:
    // Before the application starts: the offscreen platform with one small screen.
    static void initMain()
    {
        // Without frame margins: the platform would shift a window that starts left of or
        // above its frame margin by that margin, which is not the program's doing.
        UseOffscreenConfig(
            QStringLiteral("{\"windowFrameMargins\": false, \"screens\": [{\"name\": "
                           "\"small\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2}]}")
                .arg(kScreenWidthPx)
                .arg(kScreenHeightPx)
                .toUtf8());
    }

private slots:
    void screenIsSmall();
    void placeAtLoadIsNotClamped_data();
    void placeAtLoadIsNotClamped();
};

void SmallScreenTest::screenIsSmall()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(),
             QRect(0, 0, kScreenWidthPx, kScreenHeightPx));
    QCOMPARE(platform::ScreenWidthTw(), kScreenWidthPx * 15.0);
    QCOMPARE(platform::ScreenHeightTw(), kScreenHeightPx * 15.0);
}

void SmallScreenTest::placeAtLoadIsNotClamped_data()
{
    QTest::addColumn<int>("n");  // -1 the splash, 0 the main menu, else the exercise
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("widthTw");
    QTest::addColumn<int>("heightTw");
    QTest::newRow("splash") << -1 << "sobre" << 5445 << 3405;
    QTest::newRow("main menu") << 0 << "alap" << 5985 << 6915;
    QTest::newRow("suffix") << 1 << "p03d1" << 9210 << 5880;
    QTest::newRow("sentence") << 4 << "p03d4" << 9210 << 5880;
    QTest::newRow("numbers") << 7 << "p03d7" << 9210 << 5880;
    QTest::newRow("verbs") << 8 << "p03d8" << 9210 << 5880;
}

void SmallScreenTest::placeAtLoadIsNotClamped()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(int, widthTw);
    QFETCH(int, heightTw);
    TestApp t;
    if (n < 0)
        t.program->Start();
    else if (n == 0)
        t.OpenMainMenu();
    else
        t.OpenExercise(n);
    const QMainWindow* shown = t.program->FormByName(window)->Window();
    // Half the screen less half the window, in twips, to the nearest pixel (halves up).
    const auto place = [](int screenPx, int sizeTw) {
        return int(std::floor((screenPx * 15.0 - sizeTw) / 2 / 15.0 + 0.5));
    };
    QCOMPARE(shown->pos(),
             QPoint(place(kScreenWidthPx, widthTw), place(kScreenHeightPx, heightTw)));
    QVERIFY(shown->x() < 0 && shown->y() < 0);
}

QTEST_MAIN(SmallScreenTest)
#include "test_smallscreen.moc"
