/*
 * Runs a drill from Start to the closing message: an item is drawn, its answer checked and logged,
 * and the next one drawn until DoneCount reaches TargetCount. The pool doubles as the record of
 * progress, since an item solved at the first attempt has its cell emptied and drops out of the
 * draw.
 */
#include "frame/drill.h"

#include "frame/answer.h"
#include "platform/draw.h"
#include "platform/subscript.h"
#include "platform/trap.h"

template <class F>
void Drill::Run(Rules::Traps trappedAt, F&& routine)
{
    // Exactly one level is trapped: under kRoutines, Plus runs bare while the Change inside it is
    // trapped by itself; under kHandlers it is the reverse.
    if (rules_.traps == trappedAt)
        platform::Trap(routine);
    else
        routine();
}

QString& Drill::Cell(std::span<QString> pool, int i)
{
    return platform::At(pool, i);
}

void Drill::Start()
{
    for (const Switch& s : rules_.startFirst) SetEnabled(s.part, s.enabled);
    ClearLog();
    // Refilled before the first draw, because the run before emptied the cells it solved.
    FillPool();
    const int hi = LastIndex();
    if (hi >= 0) {
        // Both ends of the draw count, so a last index of 17 means 18 items to solve.
        TargetCount = hi + 1;
        RunStarts();
        DrawNext(0, hi);
    }
    Focus(Part::kAnswer);
    SetEnabled(Part::kStart, false);
    for (const Switch& s : rules_.startLast) SetEnabled(s.part, s.enabled);
}

void Drill::Check(const QString& given)
{
    if (SameAnswer(given, Answer()))
        AcceptItem();
    else
        ShowWrong();
}

void Drill::Randi()
{
    Run(Rules::Traps::kRoutines, [&] {
        const int hi = LastIndex();
        if (hi >= 0) DrawNext(0, hi);
    });
}

void Drill::DrawNext(int lo, int hi)
{
    Run(Rules::Traps::kRoutines, [&] {
        if (DoneCount < TargetCount) {
            const std::span<QString> pool = Pool();
            if (pool.empty()) return;
            // Each first-attempt success empties one cell and adds one to DoneCount, so a range
            // that began fully filled still has a cell to draw here.
            CurIndex = platform::DrawFilled(random_, lo, hi,
                                            [&](int i) { return !Cell(pool, i).isEmpty(); });
            ShowItem(CurIndex);
            return;
        }
        ClearDescription();
        Say(Message::kDone);
        SetEnabled(Part::kNext, false);
        SetEnabled(Part::kSolution, false);
        if (rules_.plusAfterRun) SetEnabled(Part::kPlus, true);
        DoneCount = 0;
        TargetCount = 0;
        // Enabled before the focus call below, as a disabled control cannot take the focus.
        SetEnabled(Part::kStart, true);
        SetStartCaption(QStringLiteral("&Restart"));
        Focus(Part::kStart);
    });
}

void Drill::ShowWrong()
{
    Missed = true;
    Say(Message::kWrong);
}

void Drill::AcceptItem()
{
    const QString entry = LogEntry();
    if (!Missed) {
        AppendLog(entry + QStringLiteral("; "));
        const std::span<QString> pool = Pool();
        if (!pool.empty()) Cell(pool, CurIndex).clear();
        ++DoneCount;
    } else {
        // Right only after a miss: logged, but the item stays to be solved at a first attempt.
        AppendLog(entry + QStringLiteral("*; "));
        Missed = false;
    }
    ClearItem();
    Focus(Part::kAnswer);
    Randi();
}

void Drill::Change()
{
    Run(Rules::Traps::kRoutines, [&] {
        SetEnabled(Part::kStart, true);
        SetStartCaption(QStringLiteral("&Start"));
        ShowPlus(true);
        ClearItem();
        ClearDescription();
        ClearLog();
        CurIndex = 0;
        DoneCount = 0;
        TargetCount = 0;
        PlusMode = ItemSet::kStandard;
    });
}

void Drill::Plus()
{
    Run(Rules::Traps::kHandlers, [&] {
        Change();
        // Set after Change, which puts back kStandard and shows Plus again.
        PlusMode = ItemSet::kPlus;
        ShowPlus(false);
        Focus(Part::kStart);
    });
}

void Drill::Solution()
{
    Run(Rules::Traps::kHandlers, [&] {
        Say(Message::kSolution);
        if (rules_.solutionFocusesAnswer) Focus(Part::kAnswer);
    });
}
