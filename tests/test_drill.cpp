// The counted drill and the sentence drill on their own, with windows of plain values instead
// of widgets.
#include <QtTest>
#include <vector>

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/sentencedrill.h"
#include "exercises/suffix/p03d1.h"
#include "frame/drill.h"
#include "platform/trap.h"
#include "support/doubles.h"
#include "support/testapp.h"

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

// What the fault hook hears when a planted failure is trapped: its one line; nothing when no
// failure was planted or it got out of its routine.
QStringList HookHears(const QString& plantedAt)
{
    if (plantedAt.isEmpty()) return {};
    return {QStringLiteral("Trap caught platform::RuntimeError: planted failure")};
}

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

// What the sentence window would show, as plain values; a hook named in failAt throws once.
class FakeSentence : public SentenceDrill {
public:
    explicit FakeSentence(ScriptedRandom& random) : SentenceDrill(random, newLine)
    {
        for (std::size_t i = 0; i < Answers.size(); ++i) {
            Answers[i] = QStringLiteral("a%1").arg(i);
            Tails[i] = i % 2 ? QStringLiteral("t.") : QStringLiteral(".");
        }
    }

    QString newLine = QStringLiteral("|");
    QString failAt;
    int selected = 0;
    bool startEnabled = true;
    bool nextEnabled = false;
    bool solutionEnabled = false;
    bool plusEnabled = true;
    QString startCaption = QStringLiteral("&Start");
    int shown = -1;
    QString gap = QStringLiteral("typed");
    QString focus;
    QString log;
    QStringList said;
    int beeps = 0;

protected:
    void SetEnabled(Part part, bool enabled) override
    {
        if (part == Part::kStart) startEnabled = enabled;
        if (part == Part::kNext) nextEnabled = enabled;
        if (part == Part::kSolution) solutionEnabled = enabled;
        if (part == Part::kPlus) plusEnabled = enabled;
    }
    QString StartCaption() const override { return startCaption; }
    void SetStartCaption(const QString& caption) override { startCaption = caption; }
    int SelectedExercise() const override { return selected; }
    void ShowFirst(std::uint32_t) override
    {
        Hook(QStringLiteral("ShowFirst"));
        ShowItem();
    }
    void ShowItem() override
    {
        Hook(QStringLiteral("ShowItem"));
        shown = CurIndex;
        focus = QStringLiteral("gap");
    }
    void ShowHint() override { Hook(QStringLiteral("ShowHint")); }
    void Clear(Box box) override
    {
        if (box == Box::kGap) gap.clear();
    }
    void ClearDescription() override {}
    void Focus(Part part) override
    {
        Hook(QStringLiteral("Focus"));
        focus = part == Part::kStart ? QStringLiteral("start") : QStringLiteral("gap");
    }
    void AppendLog(const QString& text) override { log += text; }
    void ClearLog() override { log.clear(); }
    void Beep() override { ++beeps; }
    void Say(Message message) override
    {
        Hook(QStringLiteral("Say"));
        said << (message == Message::kWrong ? QStringLiteral("wrong")
                 : message == Message::kDone
                     ? QStringLiteral("done")
                     : QStringLiteral("solution ") + Answers.at(std::size_t(CurIndex)));
    }

private:
    void Hook(const QString& name)
    {
        if (failAt != name) return;
        failAt.clear();
        throw platform::RuntimeError("planted failure");
    }
};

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
    void sentenceRunDrawsEachSentenceOnce();
    void sentenceStartTakesTheSelectedRange_data();
    void sentenceStartTakesTheSelectedRange();
    void sentenceErrorsEndWhereTheyAreTrapped_data();
    void sentenceErrorsEndWhereTheyAreTrapped();
    void sentenceDrawEndsWhenNoSentenceIsLeft();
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
    QVERIFY(w.Missed);
    QCOMPARE(w.said, QStringList{QStringLiteral("wrong")});
    w.AcceptItem();
    QCOMPARE(w.log, QStringLiteral("old; a1*; "));
    QVERIFY(!w.Missed);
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
    QCOMPARE(w.PlusMode, ItemSet::kPlus);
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
    QVERIFY(w.Missed);
    // Next and Solution keep their state; a right answer now ends the abandoned run at once.
    QVERIFY(w.nextEnabled);
    w.AcceptItem();
    QCOMPARE(w.log, QStringLiteral("a0*; "));
    QCOMPARE(w.said.last(), QStringLiteral("done"));

    w.Change();
    QCOMPARE(w.PlusMode, ItemSet::kStandard);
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
    QVERIFY(!w.Missed);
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
    QTest::addColumn<ItemSet>("plusMode");
    QTest::addColumn<QString>("focus");

    constexpr ItemSet S = ItemSet::kStandard;
    constexpr ItemSet P = ItemSet::kPlus;
    // clang-format off
    // The suffix window traps its routines: a failure in the draw or in Change ends only that
    // routine, and Plus goes on after Change.
    QTest::newRow("suffix, draw") << kSuffixRules << "Randi" << "ShowItem" << false << S << "";
    QTest::newRow("suffix, Change") << kSuffixRules << "Change" << "ClearLog" << false << S << "";
    QTest::newRow("suffix, Plus") << kSuffixRules << "Plus" << "ShowPlus" << false << P << "start";
    QTest::newRow("suffix, Solution") << kSuffixRules << "Solution" << "Say" << true << S << "";
    // The number window traps its click handlers: Plus ends with Change, Solution with its box.
    QTest::newRow("numbers, draw") << kNumberRules << "Randi" << "ShowItem" << true << S << "";
    QTest::newRow("numbers, Change") << kNumberRules << "Change" << "ClearLog" << true << S << "";
    QTest::newRow("numbers, Plus") << kNumberRules << "Plus" << "ShowPlus" << false << S << "";
    QTest::newRow("numbers, Solution") << kNumberRules << "Solution" << "Say" << false << S << "";
    // clang-format on
}

void DrillTest::errorsEndWhereTheRulesTrapThem()
{
    QFETCH(Drill::Rules, rules);
    QFETCH(QString, routine);
    QFETCH(QString, failAt);
    QFETCH(bool, escapes);
    QFETCH(ItemSet, plusMode);
    QFETCH(QString, focus);
    ScriptedRandom rnd({ScriptedRandom::For(1, 0, 2)});
    FakeWindow w(rules, rnd, 3);
    w.TargetCount = 3;
    w.DoneCount = 1;
    w.startCaption = QStringLiteral("&Restart");
    w.failAt = failAt;
    const ExpectedFaults planted;
    const auto run = [&] {
        if (routine == QLatin1String("Randi")) w.Randi();
        if (routine == QLatin1String("Change")) w.Change();
        if (routine == QLatin1String("Plus")) w.Plus();
        if (routine == QLatin1String("Solution")) w.Solution();
    };
    QCOMPARE(Escapes(run), escapes);
    QVERIFY(w.failAt.isEmpty());  // the planted failure was reached
    QCOMPARE(planted.lines, HookHears(escapes ? "" : failAt));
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
    const QStringList suffix{"next+", "clear log", "fill",  "run",
                             "focus", "start-",    "next+", "solution+"};
    const QStringList numbers{"next+", "solution+", "plus-", "clear log",
                              "fill",  "run",       "focus", "start-"};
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
    const ExpectedFaults planted;
    QCOMPARE(Escapes([&] { w.Start(); }), escapes);
    QVERIFY(w.failAt.isEmpty());
    QCOMPARE(planted.lines, HookHears(escapes ? "" : failAt));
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
    QCOMPARE(w.Missed, !right);
    QCOMPARE(w.log, right ? QStringLiteral("a1; ") : QString());
    QCOMPARE(w.said, right ? QStringList() : QStringList{QStringLiteral("wrong")});
    QCOMPARE(w.shown, right ? 2 : 1);
}

// Exercise 5's standard set, 36..42: every sentence once, misses not counted, each right answer
// logged whole; the run ends with the beep, the box and Restart.
void DrillTest::sentenceRunDrawsEachSentenceOnce()
{
    std::vector<double> draws;
    const QList<int> order{38, 38, 36, 42, 37, 36, 39, 40, 41};  // repeats are drawn past
    for (int i : order) draws.push_back(ScriptedRandom::For(i, 36, 42));
    ScriptedRandom rnd(draws);
    FakeSentence w(rnd);
    w.selected = 5;
    w.Start();
    QCOMPARE(w.RangeCode, 5);
    QCOMPARE(w.shown, 38);
    QVERIFY(w.nextEnabled && w.solutionEnabled && !w.plusEnabled && !w.startEnabled);
    QCOMPARE(w.DrawnCount, 1);

    w.Check(QStringLiteral("a37"));
    QCOMPARE(w.said, QStringList{QStringLiteral("wrong")});
    QVERIFY(w.gap.isEmpty());
    QCOMPARE(w.shown, 38);
    QVERIFY(!w.Prompts[38].isEmpty());

    w.Solution();
    QCOMPARE(w.said.last(), QStringLiteral("solution a38"));
    QCOMPARE(w.DrawnCount, 1);

    const QList<int> rest{36, 42, 37, 39, 40, 41};
    w.Check(QStringLiteral("a38"));
    for (int expected : rest) {
        QCOMPARE(w.shown, expected);
        QVERIFY(w.Prompts[std::size_t(38)].isEmpty());
        w.Check(QStringLiteral("a%1").arg(expected));
    }
    QCOMPARE(w.log, QStringLiteral("a38.|a36.|a42.|a37 t.|a39 t.|a40.|a41 t.|"));
    QCOMPARE(w.said.last(), QStringLiteral("done"));
    QCOMPARE(w.beeps, 1);
    QVERIFY(!w.nextEnabled && !w.solutionEnabled && w.plusEnabled && w.startEnabled);
    QCOMPARE(w.startCaption, QStringLiteral("&Restart"));
    QCOMPARE(w.focus, QStringLiteral("start"));
    QCOMPARE(w.DrawnCount, 0);
    QVERIFY(!w.Prompts[38].isEmpty());  // refilled for the next run

    // Restart empties the log and begins afresh.
    rnd.Set({ScriptedRandom::For(40, 36, 42)});
    w.Start();
    QVERIFY(w.log.isEmpty());
    QCOMPARE(w.shown, 40);
    QCOMPARE(w.DrawnCount, 1);
}

void DrillTest::sentenceStartTakesTheSelectedRange_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<ItemSet>("plusMode");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("rangeCode");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    constexpr ItemSet S = ItemSet::kStandard;
    constexpr ItemSet P = ItemSet::kPlus;
    QTest::newRow("4") << 4 << S << 0 << 4 << 0 << 11;
    QTest::newRow("5") << 5 << S << 0 << 5 << 36 << 42;
    QTest::newRow("6") << 6 << S << 0 << 6 << 56 << 62;
    QTest::newRow("4 Plus") << 4 << P << 0 << 1 << 0 << 35;
    QTest::newRow("5 Plus") << 5 << P << 0 << 2 << 36 << 55;
    QTest::newRow("6 Plus") << 6 << P << 0 << 3 << 56 << 80;
    // None selected: the range of the run before, or nothing at all.
    QTest::newRow("none, after 6 Plus") << 0 << S << 3 << 3 << 56 << 80;
    QTest::newRow("none, no run before") << 0 << S << 0 << 0 << -1 << -1;
}

void DrillTest::sentenceStartTakesTheSelectedRange()
{
    QFETCH(int, selected);
    QFETCH(ItemSet, plusMode);
    QFETCH(int, before);
    QFETCH(int, rangeCode);
    QFETCH(int, lo);
    QFETCH(int, hi);
    // The top of the range, then its bottom: a draw outside it would show.
    ScriptedRandom rnd({0.999999, 0.0});
    FakeSentence w(rnd);
    w.selected = selected;
    w.PlusMode = plusMode;
    w.RangeCode = before;
    w.Start();
    QCOMPARE(w.RangeCode, rangeCode);
    QCOMPARE(w.shown, hi);
    QCOMPARE(w.startEnabled, lo < 0);
    QVERIFY(w.nextEnabled && !w.plusEnabled);
    if (lo < 0) return;
    w.Check(QStringLiteral("a%1").arg(hi));
    QCOMPARE(w.shown, lo);
}

void DrillTest::sentenceErrorsEndWhereTheyAreTrapped_data()
{
    QTest::addColumn<QString>("failAt");
    QTest::addColumn<bool>("escapes");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<int>("drawnCount");
    QTest::addColumn<bool>("firstInPool");  // the first sentence, solved or not
    // Start is trapped nowhere: a failure in its first sentence ends it with Start enabled.
    QTest::newRow("first sentence") << "ShowFirst" << true << true << 1 << true;
    // The draw of the next sentence ends by itself and leaves its count.
    QTest::newRow("next sentence") << "ShowHint" << false << false << 2 << false;
    // Start refusing the focus at the end ends the done steps before the refill and the reset:
    // the solved sentences stay out of the pool.
    QTest::newRow("done, focus") << "Focus" << false << true << 7 << false;
}

void DrillTest::sentenceErrorsEndWhereTheyAreTrapped()
{
    QFETCH(QString, failAt);
    QFETCH(bool, escapes);
    QFETCH(bool, startEnabled);
    QFETCH(int, drawnCount);
    QFETCH(bool, firstInPool);
    std::vector<double> draws;
    for (int i = 36; i <= 42; ++i) draws.push_back(ScriptedRandom::For(i, 36, 42));
    ScriptedRandom rnd(draws);
    FakeSentence w(rnd);
    w.selected = 5;
    const bool atStart = failAt == QLatin1String("ShowFirst");
    const ExpectedFaults planted;
    if (atStart) w.failAt = failAt;
    QCOMPARE(Escapes([&] { w.Start(); }), escapes);
    if (!atStart) {
        w.failAt = failAt;
        const int answers = failAt == QLatin1String("ShowHint") ? 1 : 7;
        for (int i = 0; i < answers; ++i) w.Check(QStringLiteral("a%1").arg(w.CurIndex));
    }
    QVERIFY(w.failAt.isEmpty());
    QCOMPARE(planted.lines, HookHears(escapes ? "" : failAt));
    QCOMPARE(w.startEnabled, startEnabled);
    QCOMPARE(w.DrawnCount, drawnCount);
    QCOMPARE(!w.Prompts[36].isEmpty(), firstInPool);
}

// Counts and pool out of step: no sentence of the range left, though the run has draws to go.
// The draw ends (a fault, quiet for the learner) instead of spinning for ever.
void DrillTest::sentenceDrawEndsWhenNoSentenceIsLeft()
{
    std::vector<double> draws;
    for (int i = 36; i <= 42; ++i) draws.push_back(ScriptedRandom::For(i, 36, 42));
    ScriptedRandom rnd(draws);
    FakeSentence w(rnd);
    w.selected = 5;
    w.Start();
    QCOMPARE(w.DrawnCount, 1);
    const int first = w.CurIndex;
    for (QString& prompt : w.Prompts) prompt.clear();
    const ExpectedFaults outOfStep;
    w.Check(QStringLiteral("a%1").arg(first));
    QCOMPARE(outOfStep.lines,
             QStringList{"Trap caught platform::RuntimeError: No item left in the range"});
    QCOMPARE(w.DrawnCount, 1);
    QCOMPARE(w.CurIndex, first);
}

QTEST_APPLESS_MAIN(DrillTest)
#include "test_drill.moc"
