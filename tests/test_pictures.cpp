/*
 * Checks that SVG resources become pixels in the window icon, the main menu's picture buttons and
 * a picture control, by counting drawn pixels or comparing grabbed images. A message handler set
 * up before the first test collects Qt's library loading log in one list, which a later test
 * searches for plugin folders. That list is not cleared between tests, so a plugin loaded by an
 * earlier one counts too. Qt Test runs the slots in their declared order, and the window icon test
 * depends on this because it has to see the process before a window is shown.
 */
#include <QApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QWidget>
#include <QtTest>
#include <algorithm>

#include "platform/controls.h"
#include "platform/svgicon.h"
#include "shell/alap.h"
#include "support/testapp.h"

namespace {

// The libraries Qt's plugin loader has loaded since the test case started, from its own log.
QStringList loaded;
// The handler found in place by initTestCase: other messages are passed on to it, and
// cleanupTestCase puts it back.
QtMessageHandler testlibHandler = nullptr;

void RecordLoads(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Messages of the library category end here, so turning on its debug output does not flood the
    // test log.
    if (qstrcmp(context.category, "qt.core.library") != 0) {
        testlibHandler(type, context, message);
        return;
    }
    // Backslashes become slashes so that the single pattern in PluginLoaded matches Windows paths
    // too.
    if (message.contains(QLatin1String("loaded library")))
        loaded << QString(message).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool PluginLoaded(const char* folder)
{
    // The slashes on both sides match a whole folder name: "iconengines" looks for
    // "/plugins/iconengines/".
    const QString part = QStringLiteral("/plugins/%1/").arg(QLatin1String(folder));
    return std::any_of(loaded.cbegin(), loaded.cend(),
                       [&](const QString& line) { return line.contains(part); });
}

// Pixels that are not fully transparent.
int Drawn(const QImage& image)
{
    // The comparison adds 1 or 0, so a faint edge pixel counts as much as an opaque one.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowIconComesWithTheFirstFrame();
    void svgIconDrawsEverySizeAndLook();
    void mainMenuLoadsNoImagePlugin();
    void mainMenuRowsShowTheirOwnPictures();
    void pictureDrawsItsResourceAndFollowsChanges();
};

void PicturesTest::initTestCase()
{
    // The handler goes in before the category is switched on, so that the first load messages
    // already reach the list; cleanupTestCase undoes the two in reverse order.
    testlibHandler = qInstallMessageHandler(RecordLoads);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.core.library.debug=true"));
}

void PicturesTest::cleanupTestCase()
{
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(testlibHandler);
}

// Runs first: no window of this process has been painted yet.
void PicturesTest::windowIconComesWithTheFirstFrame()
{
    platform::SetAppIconAfterFirstFrame(QStringLiteral(":/assets/pelko.svg"));
    // Running the events once without a window must leave the icon unset, which shows that it
    // waits for a frame and not just for the event loop.
    QCoreApplication::processEvents();
    QVERIFY(QApplication::windowIcon().isNull());

    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    // A widget without an icon of its own returns the application's, so this window gets it
    // although it was created earlier.
    QVERIFY(!window.windowIcon().isNull());
    const QImage icon = window.windowIcon().pixmap(QSize(64, 64)).toImage();
    QCOMPARE(icon.size(), QSize(64, 64));
    QVERIFY(Drawn(icon) > 64 * 64 / 2);
}

void PicturesTest::svgIconDrawsEverySizeAndLook()
{
    const QIcon icon = platform::SvgIcon(QStringLiteral(":/assets/button1.svg"));
    QVERIFY(!icon.isNull());
    for (const int side : {16, 30, 128}) {
        const QImage normal = icon.pixmap(QSize(side, side)).toImage();
        QCOMPARE(normal.size(), QSize(side, side));
        // At side 16 more than 64 of the 256 pixels must be drawn, which rules out an empty or
        // nearly empty rendering.
        QVERIFY2(Drawn(normal) > side * side / 4, qPrintable(QString::number(side)));
        // A disabled button shows its picture greyed, as any icon of the style.
        const QImage disabled = icon.pixmap(QSize(side, side), QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), normal.size());
        QVERIFY(disabled != normal);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb p = disabled.pixel(x, y);
                // Partly transparent edge pixels are skipped; in opaque ones a small gap between
                // red and blue is allowed, since the style may tint its grey.
                if (qAlpha(p) == 255) QVERIFY(qAbs(qRed(p) - qBlue(p)) < 40);
            }
    }
    // A picture that is not square keeps its proportions in a square place.
    const QIcon wide = platform::SvgIcon(QStringLiteral(":/assets/turn1.svg"));
    const QSize actual = wide.actualSize(QSize(100, 100));
    // The picture has to fit in the square and also touch it in one direction, so it is neither
    // cropped nor needlessly small.
    QVERIFY(actual.width() <= 100 && actual.height() <= 100);
    QVERIFY(actual.width() == 100 || actual.height() == 100);
    QVERIFY(platform::SvgIcon(QStringLiteral(":/assets/missing.svg")).isNull());
}

// The main menu's picture buttons and the window icon are drawn by the linked renderer: no
// icon-engine plugin, and nothing that probes every image plugin.
void PicturesTest::mainMenuLoadsNoImagePlugin()
{
    TestApp t;
    t.OpenMainMenu();
    QWidget* menu = t.program->Alap().Window();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    auto* button =
        t.Ctl<platform::PictureButton>(QStringLiteral("alap"), QStringLiteral("Button1"));
    // Rendering the icon and then grabbing the whole menu makes any plugin they need load before
    // the list is searched.
    QVERIFY(Drawn(button->icon().pixmap(button->iconSize()).toImage()) > 0);
    menu->grab();
    QVERIFY(!PluginLoaded("iconengines"));
    QVERIFY(!PluginLoaded("imageformats"));
}

// Row n of the main menu shows picture n on its button, as drawn: each the image of its own
// picture, and no two rows alike.
void PicturesTest::mainMenuRowsShowTheirOwnPictures()
{
    TestApp t;
    t.OpenMainMenu();
    std::vector<QImage> shown;
    for (int n = 1; n <= 8; ++n) {
        auto* button = t.Ctl<platform::PictureButton>(QStringLiteral("alap"),
                                                      QStringLiteral("Button%1").arg(n));
        const QImage drawn = button->icon().pixmap(button->iconSize()).toImage();
        const QImage own = platform::SvgIcon(QStringLiteral(":/assets/button%1.svg").arg(n))
                               .pixmap(button->iconSize())
                               .toImage();
        // Two empty images would be equal, so the comparison below means something only if the
        // expected picture has pixels.
        QVERIFY2(Drawn(own) > 0, qPrintable(QString::number(n)));
        QVERIFY2(drawn == own, qPrintable(QStringLiteral("row %1 shows another picture").arg(n)));
        for (std::size_t k = 0; k < shown.size(); ++k)
            QVERIFY2(drawn != shown[k],
                     qPrintable(QStringLiteral("rows %1 and %2 look alike").arg(k + 1).arg(n)));
        shown.push_back(drawn);
    }
}

void PicturesTest::pictureDrawsItsResourceAndFollowsChanges()
{
    QWidget window;
    window.resize(60, 60);
    auto* picture = new platform::Picture(&window);
    picture->setGeometry(0, 0, 48, 48);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto shot = [&] { return picture->grab().toImage(); };
    const QImage empty = shot();

    picture->SetPicture(QStringLiteral(":/assets/info.svg"));
    const QImage info = shot();
    QVERIFY(info != empty);
    QCOMPARE(QColor(info.pixel(24, 44)).blue() > 150, true);  // the blue disc's lower part

    picture->SetPicture(QStringLiteral(":/assets/turn1.svg"));
    const QImage flag = shot();
    QVERIFY(flag != info);

    picture->SetFill(Qt::red);
    // The fill hides the picture at its centre, and setting the picture again must bring back
    // exactly the earlier image, with no red left.
    QCOMPARE(QColor(shot().pixel(24, 24)), QColor(Qt::red));
    picture->SetPicture(QStringLiteral(":/assets/info.svg"));
    QCOMPARE(shot(), info);
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
