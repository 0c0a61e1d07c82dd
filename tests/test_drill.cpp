// The counted drill on its own, with a window of plain values instead of widgets.
#include <QtTest>
#include <vector>

#include "exercises/numbers/p03d7.h"
#include "exercises/suffix/p03d1.h"
#include "frame/drill.h"
#include "platform/trap.h"
#include "support/doubles.h"

using platform::ScriptedRandom;

namespace {

using Traps = Drill::Rules::Traps;
// The two windows' rules.
const Drill::Rules& kSuffixRules = p03d1::kRules;
const Drill::Rules& kNumberRules = p03d7::kRules;

// What a drill window would show, as plain values; a hook named in failAt throws once.
class FakeWindow : public Drill {
public:
    FakeWindow(const Drill::Rules& rules, ScriptedRandom& random, int items)
        : Drill(rules, random), prompts(static_cast<std::size_t>(items))
    {
        Refill();
    }

    using Drill::AcceptItem;
    using Drill::DrawNext;
    using Drill::ShowWrong;

    void Refill()
    {
        for (std::size_t i = 0; i < prompts.size(); ++i) prompts[i] = QStringLiteral("p%1").arg(i);
    }
    // What Start does before its first draw.
    void Begin()
    {
        TargetCount = LastIndex() + 1;
        DrawNext(0, LastIndex());
    }

    std::vector<QString> prompts;
    int lastIndex = -2;  // below -1: the whole pool
    QString failAt;

    int shown = -1;
    bool described = false;
    bool itemCleared = false;
    bool startEnabled = true;
    QString startCaption = QStringLiteral("&Start");
    bool nextEnabled = true;
    bool solutionEnabled = true;
    bool plusEnabled = false;
    bool plusShown = true;
    QString focus;
    QString log = QStringLiteral("old; ");
    QStringList said;
    // The hooks in the order Start reached them, with each control as it was switched.
    QStringList steps;

protected:
    void FillPool() override
    {
        Hook(QStringLiteral("FillPool"));
        steps << QStringLiteral("fill");
        Refill();
    }
    void RunStarts() override { steps << QStringLiteral("run"); }
    std::span<QString> Pool() override
    {
        Hook(QStringLiteral("Pool"));
        return prompts;
    }
    int LastIndex() const override
    {
        return lastIndex < -1 ? static_cast<int>(prompts.size()) - 1 : lastIndex;
    }
    void ShowItem(int index) override
    {
        Hook(QStringLiteral("ShowItem"));
        shown = index;
        described = true;
        itemCleared = false;
    }
    void ClearItem() override
    {
        Hook(QStringLiteral("ClearItem"));
        shown = -1;
        itemCleared = true;
    }
    void ClearDescription() override { described = false; }
    QString LogEntry() const override { return QStringLiteral("a%1").arg(CurIndex); }
    QString Answer() const override { return QStringLiteral("a%1").arg(CurIndex); }
    void SetEnabled(Part part, bool enabled) override
    {
        static const char* const kNames[] = {"start", "next", "solution", "plus", "answer"};
        steps << QString::fromLatin1(kNames[int(part)]) + (enabled ? u'+' : u'-');
        switch (part) {
            case Part::kStart:
                startEnabled = enabled;
                break;
            case Part::kNext:
                nextEnabled = enabled;
                break;
            case Part::kSolution:
                solutionEnabled = enabled;
                break;
            case Part::kPlus:
                plusEnabled = enabled;
                break;
            case Part::kAnswer:
                QFAIL("the answer box is never enabled or disabled");
        }
    }
    void SetStartCaption(const QString& caption) override { startCaption = caption; }
    void Focus(Part part) override
    {
        Hook(QStringLiteral("Focus"));
        steps << QStringLiteral("focus");
        QVERIFY(part == Part::kStart || part == Part::kAnswer);
        focus = part == Part::kStart ? QStringLiteral("start") : QStringLiteral("answer");
    }
    void ShowPlus(bool shown_) override
    {
        Hook(QStringLiteral("ShowPlus"));
        plusShown = shown_;
    }
    void AppendLog(const QString& text) override { log += text; }
    void ClearLog() override
    {
        Hook(QStringLiteral("ClearLog"));
        steps << QStringLiteral("clear log");
        log.clear();
    }
    void Say(Message message) override
    {
        Hook(QStringLiteral("Say"));
        said << (message == Message::kWrong  ? QStringLiteral("wrong")
                 : message == Message::kDone ? QStringLiteral("done")
                                             : QStringLiteral("solution ") + Answer());
    }

private:
    void Hook(const QString& name)
    {
        if (failAt != name) return;
        failAt.clear();
        throw platform::RuntimeError("planted failure");
    }
};

// Runs a routine as a click would reach it: true when a run-time error got out of it.
template <class F>
bool Escapes(F&& routine)
{
    try {
        routine();
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Drill::Rules)

class DrillTest : public QObject {
    Q_OBJECT
private slots:
    void aRunCountsFirstAttemptsOnly_data();
    void aRunCountsFirstAttemptsOnly();
    void plusAndChangeResetTheRun_data();
    void plusAndChangeResetTheRun();
    void solutionShowsTheAnswerOnly_data();
    void solutionShowsTheAnswerOnly();
    void drawWithNothingToDraw();
    void errorsEndWhereTheRulesTrapThem_data();
    void errorsEndWhereTheRulesTrapThem();
    void startSwitchesInTheWindowsOrder_data();
    void startSwitchesInTheWindowsOrder();
    void checkTakesTheAnswerAsTyped_data();
    void checkTakesTheAnswerAsTyped();
};

namespace {

void AddBothRules()
{
    QTest::addColumn<Drill::Rules>("rules");
    QTest::newRow("suffix") << kSuffixRules;
    QTest::newRow("numbers") << kNumberRules;
}

}  // namespace

void DrillTest::aRunCountsFirstAttemptsOnly_data()
{
    AddBothRules();
}

void DrillTest::aRunCountsFirstAttemptsOnly()
{
    QFETCH(Drill::Rules, rules);
    ScriptedRandom rnd;
    FakeWindow w(rules, rnd, 4);
    w.lastIndex = 2;  // a standard set of three in a pool of four
    const auto at = [](int i) { return ScriptedRandom::For(i, 0, 2); };
    // Item 1 twice (a miss, then right), 1 again (right at once), 1 once more though it is
    // gone, then 0, then 2.
    rnd.Set({at(1), at(1), at(1), at(0), at(2)});
    w.Begin();
    QCOMPARE(w.shown, 1);
    QCOMPARE(w.TargetCount, 3);

    w.ShowWrong();
    QCOMPARE(w.Missed, 1);
    QCOMPARE(w.said, QStringList{QStringLiteral("wrong")});
    w.AcceptItem();
    QCOMPARE(w.log, QStringLiteral("old; a1*; "));
    QCOMPARE(w.Missed, 0);
    QCOMPARE(w.DoneCount, 0);
    QCOMPARE(w.prompts[1], QStringLiteral("p1"));
    QCOMPARE(w.shown, 1);  // it stayed in the pool and came again
    QCOMPARE(w.focus, QStringLiteral("answer"));

    w.AcceptItem();
    QCOMPARE(w.log, QStringLiteral("old; a1*; a1; "));
    QCOMPARE(w.DoneCount, 1);
    QVERIFY(w.prompts[1].isEmpty());
    QCOMPARE(w.shown, 0);  // the draw passed over the solved item

    w.AcceptItem();
    QCOMPARE(w.shown, 2);
    QCOMPARE(w.DoneCount, 2);
    QVERIFY(w.described);

    w.AcceptItem();  // the third first-attempt success ends the run
    QCOMPARE(w.log, QStringLiteral("old; a1*; a1; a0; a2; "));
    QCOMPARE(w.said, (QStringList{QStringLiteral("wrong"), QStringLiteral("done")}));
    QCOMPARE(w.DoneCount, 0);
    QCOMPARE(w.TargetCount, 0);
    QCOMPARE(w.CurIndex, 2);
    QVERIFY(!w.described);
    QVERIFY(!w.nextEnabled);
    QVERIFY(!w.solutionEnabled);
    QCOMPARE(w.plusEnabled, rules.plusAfterRun);
    QVERIFY(w.startEnabled);
    QCOMPARE(w.startCaption, QStringLiteral("&Restart"));
    QCOMPARE(w.focus, QStringLiteral("start"));
    QCOMPARE(w.prompts[3], QStringLiteral("p3"));  // outside the set
}

void DrillTest::plusAndChangeResetTheRun_data()
{
    AddBothRules();
}

void DrillTest::plusAndChangeResetTheRun()
{
    QFETCH(Drill::Rules, rules);
    ScriptedRandom rnd;
    FakeWindow w(rules, rnd, 3);
    w.Begin();
    w.AcceptItem();
    w.ShowWrong();
    w.startEnabled = false;
    QCOMPARE(w.DoneCount, 1);

    w.Plus();
    QCOMPARE(w.PlusMode, 1);
    QCOMPARE(w.DoneCount, 0);
    QCOMPARE(w.TargetCount, 0);
    QCOMPARE(w.CurIndex, 0);
    QVERIFY(w.log.isEmpty());
    QVERIFY(w.itemCleared);
    QVERIFY(!w.described);
    QVERIFY(w.startEnabled);
    QCOMPARE(w.startCaption, QStringLiteral("&Start"));
    QVERIFY(!w.plusShown);
    QCOMPARE(w.focus, QStringLiteral("start"));
    // A miss outlives the reset: the next right answer is starred and not counted.
    QCOMPARE(w.Missed, 1);
    // Next and Solution keep their state; a right answer now ends the abandoned run at once.
    QVERIFY(w.nextEnabled);
    w.AcceptItem();
    QCOMPARE(w.log, QStringLiteral("a0*; "));
    QCOMPARE(w.said.last(), QStringLiteral("done"));

    w.Change();
    QCOMPARE(w.PlusMode, 0);
    QVERIFY(w.plusShown);
    QCOMPARE(w.startCaption, QStringLiteral("&Start"));
}

void DrillTest::solutionShowsTheAnswerOnly_data()
{
    AddBothRules();
}

void DrillTest::solutionShowsTheAnswerOnly()
{
    QFETCH(Drill::Rules, rules);
    ScriptedRandom rnd({ScriptedRandom::For(2, 0, 2)});
    FakeWindow w(rules, rnd, 3);
    w.Begin();
    w.focus = QStringLiteral("start");
    w.Solution();
    w.Solution();
    QCOMPARE(w.said, (QStringList{QStringLiteral("solution a2"), QStringLiteral("solution a2")}));
    QCOMPARE(w.focus,
             rules.solutionFocusesAnswer ? QStringLiteral("answer") : QStringLiteral("start"));
    QCOMPARE(w.Missed, 0);
    QCOMPARE(w.DoneCount, 0);
    QCOMPARE(w.shown, 2);
    QCOMPARE(w.log, QStringLiteral("old; "));
}

void DrillTest::drawWithNothingToDraw()
{
    ScriptedRandom rnd;
    // An empty pool (a window set to no exercise) draws nothing and ends nothing.
    FakeWindow none(kNumberRules, rnd, 0);
    none.TargetCount = 5;
    QVERIFY(!Escapes([&] { none.DrawNext(0, 4); }));
    QCOMPARE(none.shown, -1);
    QVERIFY(none.said.isEmpty());
    // A set with every item solved while the count says otherwise: the draw fails instead of
    // drawing for ever.
    FakeWindow solved(kNumberRules, rnd, 3);
    for (QString& prompt : solved.prompts) prompt.clear();
    solved.TargetCount = 3;
    QVERIFY(Escapes([&] { solved.DrawNext(0, 2); }));
    QCOMPARE(solved.shown, -1);
    // Randi with no set to draw from does nothing at all.
    solved.lastIndex = -1;
    QVERIFY(!Escapes([&] { solved.Randi(); }));
    QVERIFY(solved.said.isEmpty());
}

void DrillTest::errorsEndWhereTheRulesTrapThem_data()
{
    QTest::addColumn<Drill::Rules>("rules");
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("failAt");
    QTest::addColumn<bool>("escapes");
    QTest::addColumn<int>("plusMode");
    QTest::addColumn<QString>("focus");

    // clang-format off
    // The suffix window traps its routines: a failure in the draw or in Change ends only that
    // routine, and Plus goes on after Change.
    QTest::newRow("suffix, draw") << kSuffixRules << "Randi" << "ShowItem" << false << 0 << "";
    QTest::newRow("suffix, Change") << kSuffixRules << "Change" << "ClearLog" << false << 0 << "";
    QTest::newRow("suffix, Plus") << kSuffixRules << "Plus" << "ShowPlus" << false << 1 << "start";
    QTest::newRow("suffix, Solution") << kSuffixRules << "Solution" << "Say" << true << 0 << "";
    // The number window traps its click handlers: Plus ends with Change, Solution with its box.
    QTest::newRow("numbers, draw") << kNumberRules << "Randi" << "ShowItem" << true << 0 << "";
    QTest::newRow("numbers, Change") << kNumberRules << "Change" << "ClearLog" << true << 0 << "";
    QTest::newRow("numbers, Plus") << kNumberRules << "Plus" << "ShowPlus" << false << 0 << "";
    QTest::newRow("numbers, Solution") << kNumberRules << "Solution" << "Say" << false << 0 << "";
    // clang-format on
}

void DrillTest::errorsEndWhereTheRulesTrapThem()
{
    QFETCH(Drill::Rules, rules);
    QFETCH(QString, routine);
    QFETCH(QString, failAt);
    QFETCH(bool, escapes);
    QFETCH(int, plusMode);
    QFETCH(QString, focus);
    ScriptedRandom rnd({ScriptedRandom::For(1, 0, 2)});
    FakeWindow w(rules, rnd, 3);
    w.TargetCount = 3;
    w.DoneCount = 1;
    w.startCaption = QStringLiteral("&Restart");
    w.failAt = failAt;
    const auto run = [&] {
        if (routine == QLatin1String("Randi")) w.Randi();
        if (routine == QLatin1String("Change")) w.Change();
        if (routine == QLatin1String("Plus")) w.Plus();
        if (routine == QLatin1String("Solution")) w.Solution();
    };
    QCOMPARE(Escapes(run), escapes);
    QVERIFY(w.failAt.isEmpty());  // the planted failure was reached
    QCOMPARE(w.PlusMode, plusMode);
    QCOMPARE(w.focus, focus);
    // What the routine had done before the failure stays done.
    if (routine == QLatin1String("Randi")) QCOMPARE(w.CurIndex, 1);
    if (routine == QLatin1String("Change")) {
        QCOMPARE(w.startCaption, QStringLiteral("&Start"));
        QCOMPARE(w.DoneCount, 1);  // the counters come after the log
    }
}

void DrillTest::startSwitchesInTheWindowsOrder_data()
{
    QTest::addColumn<Drill::Rules>("rules");
    QTest::addColumn<QString>("failAt");
    QTest::addColumn<bool>("escapes");
    QTest::addColumn<QStringList>("steps");
    const QStringList suffix{"next+", "clear log", "fill", "run", "focus", "start-", "next+",
                             "solution+"};
    const QStringList numbers{"next+",  "solution+", "plus-", "clear log",
                              "fill",   "run",       "focus", "start-"};
    QTest::newRow("suffix") << kSuffixRules << "" << false << suffix;
    QTest::newRow("numbers") << kNumberRules << "" << false << numbers;
    // A failure in the first draw ends only the draw where the routines are trapped; where the
    // handlers are, it ends Start, and the focus and the switches after it never come.
    QTest::newRow("suffix, draw fails") << kSuffixRules << "ShowItem" << false << suffix;
    QTest::newRow("numbers, draw fails") << kNumberRules << "ShowItem" << true << numbers.mid(0, 6);
    // The answer box refusing the focus ends Start in both: Start stays enabled.
    QTest::newRow("suffix, focus fails") << kSuffixRules << "Focus" << true << suffix.mid(0, 4);
    QTest::newRow("numbers, focus fails") << kNumberRules << "Focus" << true << numbers.mid(0, 6);
}

void DrillTest::startSwitchesInTheWindowsOrder()
{
    QFETCH(Drill::Rules, rules);
    QFETCH(QString, failAt);
    QFETCH(bool, escapes);
    QFETCH(QStringList, steps);
    ScriptedRandom rnd({ScriptedRandom::For(2, 0, 3)});
    FakeWindow w(rules, rnd, 4);
    w.prompts.assign(4, QString());  // Start refills the pool before it draws
    w.failAt = failAt;
    QCOMPARE(Escapes([&] { w.Start(); }), escapes);
    QVERIFY(w.failAt.isEmpty());
    QCOMPARE(w.steps, steps);
    QCOMPARE(w.TargetCount, 4);
    QVERIFY(w.log.isEmpty());
    QCOMPARE(w.CurIndex, 2);
    QCOMPARE(w.shown, failAt == QLatin1String("ShowItem") ? -1 : 2);
    QCOMPARE(w.startEnabled, !steps.contains(QStringLiteral("start-")));
}

void DrillTest::checkTakesTheAnswerAsTyped_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("right");
    QTest::newRow("the answer") << "a1" << true;
    QTest::newRow("another item's") << "a0" << false;
    QTest::newRow("a blank more") << "a1 " << false;
    QTest::newRow("capital") << "A1" << false;
    QTest::newRow("empty") << "" << false;
}

void DrillTest::checkTakesTheAnswerAsTyped()
{
    QFETCH(QString, given);
    QFETCH(bool, right);
    ScriptedRandom rnd({ScriptedRandom::For(1, 0, 2), ScriptedRandom::For(2, 0, 2)});
    FakeWindow w(kSuffixRules, rnd, 3);
    w.Start();
    QCOMPARE(w.shown, 1);
    w.Check(given);
    QCOMPARE(w.DoneCount, right ? 1 : 0);
    QCOMPARE(w.Missed, right ? 0 : 1);
    QCOMPARE(w.log, right ? QStringLiteral("a1; ") : QString());
    QCOMPARE(w.said, right ? QStringList() : QStringList{QStringLiteral("wrong")});
    QCOMPARE(w.shown, right ? 2 : 1);
}

QTEST_APPLESS_MAIN(DrillTest)
#include "test_drill.moc"
