// The start on hostile ground, inside the process: what Qt says while the start guard holds its
// messages comes out as Qt would have printed it, and the twips helpers hold on a screen whose
// reported geometry does not fit an int.

#include <QScreen>
#include <QtTest>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/screen.h"
#include "platform/startup.h"
#include "platform/twips.h"
#include "support/testapp.h"

namespace {

// What the message handler in place before the guard got, in Qt's own format.
QStringList printed;

void Print(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    printed << qFormatLogMessage(type, context, text);
}

}  // namespace

class StartTest : public QObject {
    Q_OBJECT
public:
    // Before the application starts: the offscreen platform with a screen whose edges, as the
    // platform reports them, wrap around the int range.
    static void initMain()
    {
        UseOffscreenConfig(R"({"screens": [{"name": "absurd", "x": 2147483000, "y": 2000000000,
                         "width": 2147483000, "height": 2000000000}]})");
        qunsetenv("QT_MESSAGE_PATTERN");
    }

private slots:
    void heldMessagesComeOutAsQtGaveThem();
    void twipsOfAbsurdScreens_data();
    void twipsOfAbsurdScreens();
    void twipsOfTheReportedScreen();
    void pixelsHeldToTheIntRange_data();
    void pixelsHeldToTheIntRange();
};

void StartTest::heldMessagesComeOutAsQtGaveThem()
{
    printed.clear();
    const QtMessageHandler before = qInstallMessageHandler(Print);
    char name[] = "pelko";
    char* argv[] = {name, nullptr};
    std::string problem = "not released";
    {
        platform::StartGuard guard(1, argv);
        // Without a category, as qErrnoWarning gives it (linuxfb's "Failed to open
        // framebuffer", Qt's "error creating runtime directory").
        qt_message_output(QtWarningMsg, QMessageLogContext(),
                          QStringLiteral("Failed to open framebuffer /dev/fb0"));
        QMessageLogger(nullptr, 0, nullptr, "qt.qpa.xcb").warning("could not connect");
        qWarning("QStandardPaths: wrong permissions");
        QVERIFY(printed.isEmpty());
        problem = guard.Release();
    }
    qInstallMessageHandler(before);
    QCOMPARE(problem, std::string());
    QCOMPARE(printed, (QStringList{QStringLiteral("Failed to open framebuffer /dev/fb0"),
                                   QStringLiteral("qt.qpa.xcb: could not connect"),
                                   QStringLiteral("QStandardPaths: wrong permissions")}));
}

void StartTest::twipsOfAbsurdScreens_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<double>("widthTw");
    QTest::addColumn<double>("heightTw");
    const double widest = double(INT_MAX) * platform::kTwipsPerPixel;
    QTest::newRow("ordinary") << QRect(0, 0, 1280, 1024) << 19200.0 << 15360.0;
    QTest::newRow("none") << QRect() << 0.0 << 0.0;
    QTest::newRow("the whole int range")
        << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)) << widest << widest;
    QTest::newRow("inverted") << QRect(QPoint(INT_MAX, INT_MAX), QPoint(INT_MIN, INT_MIN)) << 0.0
                              << 0.0;
}

void StartTest::twipsOfAbsurdScreens()
{
    QFETCH(QRect, screen);
    QFETCH(double, widthTw);
    QFETCH(double, heightTw);
    QCOMPARE(platform::WidthTw(screen), widthTw);
    QCOMPARE(platform::HeightTw(screen), heightTw);
}

void StartTest::twipsOfTheReportedScreen()
{
    // The screen the platform reports, its edges wrapped: no room at all.
    QVERIFY(QGuiApplication::primaryScreen());
    QCOMPARE(platform::ScreenWidthTw(), 0.0);
    QCOMPARE(platform::ScreenHeightTw(), 0.0);
}

void StartTest::pixelsHeldToTheIntRange_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("half a pixel left, halves up") << -7.5 << 0;
    QTest::newRow("far right") << 1e300 << INT_MAX;
    QTest::newRow("far left") << -1e300 << INT_MIN;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << INT_MAX;
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void StartTest::pixelsHeldToTheIntRange()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(platform::Px(twips), pixels);
}

QTEST_MAIN(StartTest)
#include "test_startup.moc"
