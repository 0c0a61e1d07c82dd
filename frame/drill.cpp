#include "frame/drill.h"

#include "platform/draw.h"
#include "platform/trap.h"

template <class F>
void Drill::Run(Rules::Traps trappedAt, F&& routine)
{
    if (rules_.traps == trappedAt)
        platform::Trap(routine);
    else
        routine();
}

QString& Drill::Cell(std::span<QString> pool, int i)
{
    if (i < 0 || i >= static_cast<int>(pool.size()))
        throw platform::RuntimeError("Subscript out of range");
    return pool[static_cast<std::size_t>(i)];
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
            // The counts keep an item in the range while the run is under way; should they
            // ever disagree, the draw ends instead of spinning for ever.
            bool anyLeft = false;
            for (int i = lo; i <= hi && !anyLeft; ++i) anyLeft = !Cell(pool, i).isEmpty();
            if (!anyLeft) throw platform::RuntimeError("No item left in the range");
            do {
                CurIndex = platform::DrawIndex(random_, lo, hi);
            } while (Cell(pool, CurIndex).isEmpty());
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
        SetEnabled(Part::kStart, true);
        SetStartCaption(QStringLiteral("&Restart"));
        Focus(Part::kStart);
    });
}

void Drill::ShowWrong()
{
    Missed = 1;
    Say(Message::kWrong);
}

void Drill::AcceptItem()
{
    const QString entry = LogEntry();
    if (Missed == 0) {
        AppendLog(entry + QStringLiteral("; "));
        const std::span<QString> pool = Pool();
        if (!pool.empty()) Cell(pool, CurIndex).clear();
        ++DoneCount;
    } else {
        // Right only after a miss: logged, but the item stays to be solved at a first attempt.
        AppendLog(entry + QStringLiteral("*; "));
        Missed = 0;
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
        PlusMode = 0;
    });
}

void Drill::Plus()
{
    Run(Rules::Traps::kHandlers, [&] {
        Change();
        PlusMode = 1;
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
