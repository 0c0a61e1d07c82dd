// The start on hostile ground, inside the process: what Qt says while the start guard holds its
// messages comes out as Qt would have printed it, and the twips helpers hold on a screen whose
// reported geometry does not fit an int.

#include <QScreen>
#include <QtTest>
#include <algorithm>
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
    void displayLineEscapesControls_data();
    void displayLineEscapesControls();
    void optionsTakenAsQtTakesThem_data();
    void optionsTakenAsQtTakesThem();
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

void StartTest::displayLineEscapesControls_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QString>("shown");
    QTest::newRow("escape and bell") << QByteArray(":9\x1b[2J\x07") << R"(:9\x1b[2J\x07)";
    QTest::newRow("delete") << QByteArray(":9\x7f") << R"(:9\x7f)";
    // C1 controls as UTF-8 gives them: the control sequence introducer and next line.
    QTest::newRow("C1 controls") << QByteArray(
                                        ":9\xc2\x9b"
                                        "2J\xc2\x85")
                                 << R"(:9\x9b2J\x85)";
    QTest::newRow("tab and newline") << QByteArray(":9\t\n") << R"(:9\x09\x0a)";
    QTest::newRow("letters stay") << QByteArray(":9 é") << QStringLiteral(":9 é");
}

// The display named in the line that says it cannot be opened: every control character there is
// written out as \xNN, so none reaches the terminal as it stands.
void StartTest::displayLineEscapesControls()
{
    QFETCH(QByteArray, display);
    QFETCH(QString, shown);
#if !QT_CONFIG(xcb)
    // The rows beyond ASCII hold DISPLAY as an X build gets it, in UTF-8. Without X (Windows)
    // the environment comes in the system's code page, and no X display is opened at all.
    if (std::any_of(display.cbegin(), display.cend(), [](char c) { return uchar(c) >= 0x80; }))
        QSKIP("DISPLAY in UTF-8 is the X build's");
#endif
    platform::DisplayPlan plan;
    plan.xOnly = true;
    plan.xDisplay = display;
    const QString line = QString::fromStdString(platform::UnopenedPlatform(plan, QString()));
    QVERIFY2(
        line.startsWith(QStringLiteral("pelko: cannot open the X display \"%1\": ").arg(shown)),
        qPrintable(line));
    for (const QChar c : line)
        QVERIFY2(
            c.category() != QChar::Other_Control,
            qPrintable(QStringLiteral("U+%1 in the line").arg(c.unicode(), 4, 16, QChar(u'0'))));
}

void StartTest::optionsTakenAsQtTakesThem_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::newRow("one dash") << QStringList{"-platform", "xcb", "-display", ":5"}
                              << QByteArray("xcb") << QByteArray(":5");
    QTest::newRow("two dashes") << QStringList{"--platform", "xcb", "--display", ":5"}
                                << QByteArray("xcb") << QByteArray(":5");
    QTest::newRow("mixed") << QStringList{"--display", ":5", "-platform", "wayland"}
                           << QByteArray("wayland") << QByteArray(":5");
    // Not Qt's options: the environment's values stand.
    QTest::newRow("three dashes") << QStringList{"---platform", "xcb", "---display", ":5"}
                                  << QByteArray("env-platform") << QByteArray(":env");
    QTest::newRow("no value after it")
        << QStringList{"--display"} << QByteArray("env-platform") << QByteArray(":env");
}

// -platform and -display, with one dash or two as Qt takes them, before the environment.
void StartTest::optionsTakenAsQtTakesThem()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    const QByteArray oldPlatform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    const bool hadDisplay = qEnvironmentVariableIsSet("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "env-platform");
    qputenv("DISPLAY", ":env");
    std::vector<QByteArray> kept{QByteArray("pelko")};
    for (const QString& arg : args) kept.push_back(arg.toUtf8());
    std::vector<char*> argv;
    argv.reserve(kept.size() + 1);
    for (QByteArray& arg : kept) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const platform::DisplayPlan plan = platform::PlanDisplay(int(kept.size()), argv.data());
    qputenv("QT_QPA_PLATFORM", oldPlatform);
    if (hadDisplay)
        qputenv("DISPLAY", oldDisplay);
    else
        qunsetenv("DISPLAY");
    QCOMPARE(plan.platform, platform);
    QCOMPARE(plan.xDisplay, display);
}

QTEST_MAIN(StartTest)
#include "test_startup.moc"
