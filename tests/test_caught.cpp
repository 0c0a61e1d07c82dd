// A failure that ends a handler leaves a line in the "pelko.handlers" log, from whichever catcher
// ended it, and nothing at all while that log is off.
#include <QEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/subscript.h"
#include "platform/trap.h"
#include "support/testapp.h"

namespace {

// One captured message. The text is stored as a QString, so it can still be compared after the
// handler call has returned.
struct Logged {
    QtMsgType type;
    QString text;
};
// Filled by Capture and read by the tests. It lives at file scope because a Qt message handler is
// a plain function pointer and cannot carry state of its own.
std::vector<Logged> logged;
QtMessageHandler previous = nullptr;

// Keeps messages of the one category under test and passes everything else to the handler that was
// installed before, so other output still appears. The category pointer is tested first because a
// message context may carry none.
void Capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (context.category && qstrcmp(context.category, "pelko.handlers") == 0)
        logged.push_back({type, text});
    else if (previous)
        previous(type, context, text);
}

// Throws what the row names from inside an event handler, as a window's handler would.
class Thrower : public QObject {
public:
    std::function<void()> onEvent;

protected:
    bool event(QEvent* e) override
    {
        // Only a User event runs the hook. When the hook throws, the exception leaves through
        // here, past the base class call, to whatever delivered the event.
        if (e->type() == QEvent::User) onEvent();
        return QObject::event(e);
    }
};

using Failure = std::function<void()>;
using Catcher = std::function<void(const Failure&)>;

void ThroughNotify(const Failure& fail)
{
    Thrower receiver;
    receiver.onEvent = fail;
    QEvent event(QEvent::User);
    // sendEvent delivers at once, within this call, and passes through the application object's
    // virtual notify. That is the catcher the "notify" rows name, and it is why both objects can
    // live on the stack.
    QCoreApplication::sendEvent(&receiver, &event);
}

// A real control's hook: the memo box's change handler runs under EndsHere.
void ThroughMemoHook(const Failure& fail)
{
    platform::MemoBox box(nullptr);
    // The hook has to be in place before SetText, since the change of text is what sets it off.
    box.changed = fail;
    box.SetText(QStringLiteral("x"));
}

}  // namespace

// QtTest stores column values as metatypes, so both function types are declared before a data
// table uses them.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Catcher)

class CaughtTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void caughtFailureIsLogged_data();
    void caughtFailureIsLogged();
    void logIsOffByDefault_data() { caughtFailureIsLogged_data(); }
    void logIsOffByDefault();
    void subscriptOutsideTheTable_data();
    void subscriptOutsideTheTable();
    void faultFailsItsTestCase();
    // Run only by faultFailsItsTestCase, in a child: a handler reads past its table.
    void plantedSubscriptInAHandler();
};

void CaughtTest::init()
{
    QuietOffscreenWarnings();
    logged.clear();
    // Installed for each row, after the list is emptied, so that a row counts only its own
    // messages.
    previous = qInstallMessageHandler(Capture);
}

void CaughtTest::cleanup()
{
    qInstallMessageHandler(previous);
    // Filter rules are process-wide: left in place, the rule from caughtFailureIsLogged would
    // still have the category on when logIsOffByDefault runs.
    QLoggingCategory::setFilterRules(QString());
}

void CaughtTest::caughtFailureIsLogged_data()
{
    QTest::addColumn<Catcher>("catcher");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("fault");  // the fault hook hears of it

    const Catcher trap = [](const Failure& f) { platform::Trap(f); };
    const Catcher endsHere = [](const Failure& f) { platform::EndsHere(f); };
    const Failure runtimeError = [] { throw platform::RuntimeError("no control Text9 on p03d7"); };
    const Failure libraryError = [] { throw std::out_of_range("index 33 of 33"); };
    const Failure abandoned = [] { throw platform::Abandoned{}; };
    const QString gone = QStringLiteral(
        "caught platform::Abandoned: the handler's window was unloaded while its box was open");

    const Failure quietEnd = [] { throw platform::QuietEnd("Invalid procedure call or argument"); };

    QTest::newRow("Trap, run-time error")
        << trap << runtimeError
        << QStringLiteral("Trap caught platform::RuntimeError: no control Text9 on p03d7") << true;
    QTest::newRow("Trap, library error")
        << trap << libraryError << QStringLiteral("Trap caught std::out_of_range: index 33 of 33")
        << true;
    QTest::newRow("Trap, quiet end")
        << trap << quietEnd
        << QStringLiteral("Trap caught platform::QuietEnd: Invalid procedure call or argument")
        << false;
    // EndsHere leaves run-time errors to the Trap inside it.
    QTest::newRow("EndsHere, run-time error")
        << endsHere << runtimeError
        << QStringLiteral("Trap caught platform::RuntimeError: no control Text9 on p03d7") << true;
    QTest::newRow("EndsHere, abandoned box")
        << endsHere << abandoned << "EndsHere " + gone << false;
    QTest::newRow("notify, library error")
        << Catcher(ThroughNotify) << libraryError
        << QStringLiteral("Application::notify caught std::out_of_range: index 33 of 33") << true;
    QTest::newRow("notify, quiet end")
        << Catcher(ThroughNotify) << quietEnd
        << QStringLiteral(
               "Application::notify caught platform::QuietEnd: Invalid procedure call or argument")
        << false;
    QTest::newRow("notify, abandoned box")
        << Catcher(ThroughNotify) << abandoned << "Application::notify " + gone << false;
    QTest::newRow("a control's hook")
        << Catcher(ThroughMemoHook) << runtimeError
        << QStringLiteral("Trap caught platform::RuntimeError: no control Text9 on p03d7") << true;
}

void CaughtTest::caughtFailureIsLogged()
{
    QFETCH(Catcher, catcher);
    QFETCH(Failure, failure);
    QFETCH(QString, line);
    QFETCH(bool, fault);
    QLoggingCategory::setFilterRules(QStringLiteral("pelko.handlers=true"));
    const ExpectedFaults faults;

    bool ranOn = false;
    catcher([&] {
        failure();
        ranOn = true;
    });

    QVERIFY2(!ranOn, "the handler went on after its failure");
    QCOMPARE(logged.size(), size_t(1));
    QCOMPARE(logged[0].type, QtWarningMsg);
    QCOMPARE(logged[0].text, line);
    QCOMPARE(faults.lines, fault ? QStringList{line} : QStringList());
}

void CaughtTest::logIsOffByDefault()
{
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) QSKIP("QT_LOGGING_RULES is set");
    QFETCH(Catcher, catcher);
    QFETCH(Failure, failure);
    const ExpectedFaults faults;

    catcher(failure);

    QCOMPARE(logged.size(), size_t(0));
}

// A window's int index into a table: inside it the very cell, outside it the run-time error a
// trapped routine ends on, never a read past the table.
void CaughtTest::subscriptOutsideTheTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inside");
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 2 << true;
    QTest::newRow("one past the end") << 3 << false;
    QTest::newRow("negative") << -1 << false;
    // The extreme case for index arithmetic: this value has no positive counterpart in an int.
    QTest::newRow("far negative") << std::numeric_limits<int>::min() << false;
}

void CaughtTest::subscriptOutsideTheTable()
{
    QFETCH(int, index);
    QFETCH(bool, inside);
    std::array<int, 3> table{10, 11, 12};
    if (inside) {
        // Writing through the result shows that At gives the cell itself. If it returned a copy,
        // table[2] would still be 12 for the "last" row.
        platform::At(table, index) = 99;
        QCOMPARE(table[std::size_t(index)], 99);
    } else {
        QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, platform::At(table, index));
    }
}

// In a test build a fault a handler meets fails the test case it happens in, with its message,
// though the handler's trap ends it as quietly as the learner sees it.
void CaughtTest::faultFailsItsTestCase()
{
    // The child's results go to a file: under Wine a QtTest binary writes nothing to stdout.
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString results = dir.filePath(QStringLiteral("child.txt"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELKO_PLANTED_FAULT"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("plantedSubscriptInAHandler"), QStringLiteral("-o"),
                 results + QStringLiteral(",txt")});
    QVERIFY(child.waitForFinished(60000));
    QFile file(results);
    QVERIFY2(file.open(QIODevice::ReadOnly),
             qPrintable(QStringLiteral("no results in %1; the child said: %2")
                            .arg(results, QString::fromLocal8Bit(child.readAllStandardError()))));
    const QString out = QString::fromUtf8(file.readAll());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QVERIFY2(out.contains(QStringLiteral("FAIL!  : CaughtTest::plantedSubscriptInAHandler() a "
                                         "handler failed: Trap caught platform::RuntimeError: "
                                         "Subscript out of range")),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("handler went on: 0")), qPrintable(out));
}

void CaughtTest::plantedSubscriptInAHandler()
{
    if (!qEnvironmentVariableIsSet("PELKO_PLANTED_FAULT")) QSKIP("run by faultFailsItsTestCase");
    std::array<int, 3> table{10, 11, 12};
    bool wentOn = false;
    ThroughMemoHook([&] {
        platform::At(table, 3) = 99;
        wentOn = true;
    });
    qInfo("handler went on: %d", int(wentOn));
}

PELKO_TEST_MAIN(CaughtTest)
#include "test_caught.moc"
