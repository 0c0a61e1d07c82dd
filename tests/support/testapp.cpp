#include "support/testapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/exercisewindow.h"
#include "platform/fonts.h"
#include "shell/alap.h"
#include "shell/sobre.h"

namespace {

// A runtime directory of this test binary's own, as the end-to-end runs have: without one Qt
// makes a shared one under the temporary folder. Set before the application starts and removed
// when the binary exits.
struct PrivateRuntimeDir {
    PrivateRuntimeDir()
    {
        if (dir.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    }
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/pelko-test-XXXXXX")};
};
const PrivateRuntimeDir runtimeDir;

// Every test binary fails the test case in which a handler met a fault.
const bool faultsFail = [] {
    FailTestsOnFaults();
    return true;
}();

QtMessageHandler previousHandler = nullptr;

QTemporaryDir& ConfigDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The offscreen platform warns about window features it lacks; the warnings say nothing about
// the program.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

void FailTestsOnFaults()
{
    platform::SetFaultHook([](const QString& line) {
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(QStringLiteral("a handler failed: ") + line), __FILE__,
                         __LINE__);
        else
            qWarning("a handler failed outside a test case: %s", qPrintable(line));
    });
}

ExpectedFaults::ExpectedFaults()
{
    platform::SetFaultHook([this](const QString& line) { lines << line; });
}

ExpectedFaults::~ExpectedFaults()
{
    FailTestsOnFaults();
}

void UseOffscreenConfig(const QByteArray& json)
{
    const QString path = ConfigDir().filePath(QStringLiteral("screen.json"));
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    config.write(json);
    config.close();
    // Named from its own folder: the platform's options are split at colons, and a Windows
    // path has one after its drive letter.
    if (!QDir::setCurrent(ConfigDir().path())) qFatal("cannot enter %s", qPrintable(path));
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
}

void QuietOffscreenWarnings()
{
    // After the test framework has put its own handler in place.
    static const bool quiet = [] {
        previousHandler = qInstallMessageHandler(QuietOffscreen);
        return true;
    }();
    Q_UNUSED(quiet);
}

TestApp::TestApp(Boxes boxes)
{
    QuietOffscreenWarnings();
    platform::InstallFontSubstitutes();
    platform::Services& services = boxes == Boxes::kReal ? static_cast<platform::Services&>(live)
                                                         : static_cast<platform::Services&>(sys);
    program = std::make_unique<Program>(services, rnd);
}

TestApp::TestApp(std::span<const Exercise> table)
{
    QuietOffscreenWarnings();
    platform::InstallFontSubstitutes();
    program = std::make_unique<Program>(sys, rnd, table);
}

TestApp::~TestApp()
{
    program.reset();
    Settle();
}

std::vector<std::pair<int, QString>> ExerciseWindowsOf(const Program& program)
{
    std::vector<std::pair<int, QString>> rows;
    for (const ExerciseWindow* window : program.ExerciseWindows()) {
        std::vector<int> runs;
        for (int n = 1; n <= program.ExerciseCount(); ++n)
            if (program.RunsExercise(*window, n)) runs.push_back(n);
        rows.emplace_back(runs.at(runs.size() > 1 ? 1 : 0), window->Name());
    }
    return rows;
}

void ExerciseWindowRows()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    const TestApp t;
    for (const auto& [n, window] : ExerciseWindowsOf(*t.program))
        QTest::newRow(qPrintable(window)) << n << window;
}

void TestApp::Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestApp::OpenMainMenu()
{
    program->Start();
    program->Sobre().Timer1_Timer();
    Settle();
}

void TestApp::OpenExercise(int n)
{
    OpenMainMenu();
    Click(QStringLiteral("alap"), QStringLiteral("Button%1").arg(n));
}

platform::Form* TestApp::OpenExerciseWindow(int n, const QString& window)
{
    OpenExercise(n);
    platform::Form* form = program->FormByName(window);
    return form && QTest::qWaitForWindowActive(form->Window()) ? form : nullptr;
}

void TestApp::Click(const QString& form, const QString& name)
{
    auto* button = Ctl<QAbstractButton>(form, name);
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(form + "." + name));
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

void TestApp::Type(const QString& form, const QString& name, const QString& text)
{
    // QTest aborts the whole binary on a character it has no key for; fail only this case.
    // It has keys for printable ASCII and Backspace, Tab, Return and Escape.
    const auto hasKey = [](QChar c) {
        return (c.unicode() >= 0x20 && c.unicode() < 0x7f) ||
               QStringLiteral("\b\t\r\x1b").contains(c);
    };
    for (const QChar c : text)
        QVERIFY2(hasKey(c),
                 qPrintable(QStringLiteral("No key types \"%1\" (U+%2) into %3.%4; a learner "
                                           "types it through EnglishKeysFor")
                                .arg(c)
                                .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                .arg(form, name)));
    QTest::keyClicks(Ctl(form, name), text);
}

void TestApp::Enter(const QString& form, const QString& name)
{
    QTest::keyClick(Ctl(form, name), Qt::Key_Return);
    Settle();
}

std::vector<platform::RecordedBox> TestApp::TakeBoxes()
{
    std::vector<platform::RecordedBox> taken;
    taken.swap(sys.boxes);
    return taken;
}
