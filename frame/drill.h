#pragma once

#include <QString>
#include <span>

#include "frame/itemset.h"
#include "frame/saying.h"

namespace platform {
class RandomSource;
}

// The counted drill of the suffix and number windows. Items are drawn at random from those of
// the set still in the pool; an answer right at the first attempt is logged, leaves the pool and
// counts, one right only after a miss is logged with a star and stays; the run ends when the
// count reaches the size of the set. It holds no widgets: the window does what the hooks ask.
class Drill {
public:
    enum class Part { kStart, kNext, kSolution, kPlus, kAnswer };
    // A control of the drill enabled or disabled.
    struct Switch {
        Part part;
        bool enabled;
    };

    // Where the two windows differ.
    struct Rules {
        // Which routines end quietly on a run-time error, keeping what they had done: the
        // drill's own (Change, Randi, DrawNext) or the click handlers (Plus, Solution).
        enum class Traps { kRoutines, kHandlers };
        Traps traps = Traps::kRoutines;
        // A finished run enables Plus again.
        bool plusAfterRun = false;
        // Solution gives the focus back to the answer box.
        bool solutionFocusesAnswer = false;
        // What Start switches before anything else, and after the answer box has taken the
        // focus and Start has been disabled: a failure on the way leaves the later ones undone.
        std::span<const Switch> startFirst;
        std::span<const Switch> startLast;
    };

    Drill(const Rules& rules, platform::RandomSource& random) : rules_(rules), random_(random) {}
    virtual ~Drill() = default;
    Drill(const Drill&) = delete;
    Drill& operator=(const Drill&) = delete;

    // The run state. It outlives the window's controls: a window opened again finds it as it
    // left it, but for what its Load resets.
    int CurIndex = 0;
    int DoneCount = 0;
    int TargetCount = 0;  // the size of the set during a run, else 0
    bool Missed = false;  // the item on show has been answered wrongly
    ItemSet PlusMode = ItemSet::kStandard;

    // Begins a run: the log emptied, the pool refilled, the first item drawn, the focus in the
    // answer box and Start disabled, with the switches of the rules around them.
    void Start();
    // The learner's answer to the item on show, as the window reads it: accepted when it is the
    // expected answer (frame/answer.h), else the wrong-answer reaction.
    void Check(const QString& given);
    // Draws the next item of the current set, 0..LastIndex().
    void Randi();
    // Ends any run and waits for Start with the standard set; Missed stays.
    void Change();
    // The Plus set from the next Start on.
    void Plus();
    // Shows the expected answer of the item on show; nothing is counted or logged.
    void Solution();

protected:
    using Message = Saying;

    // While the count is short of the target, draws an item of lo..hi still in the pool and
    // shows it; otherwise the run is over: the completion message, and Start reads Restart.
    void DrawNext(int lo, int hi);
    // The item stays on show, and a right answer to it will not count.
    void ShowWrong();
    // Logs the item on show, counts it when it was right at the first attempt, and goes on.
    void AcceptItem();

    // A pool cell; an index outside the pool is a run-time error.
    static QString& Cell(std::span<QString> pool, int i);

    // The window's side. The prompts of the current exercise, a solved item's cell emptied;
    // empty when there is nothing to draw from.
    virtual std::span<QString> Pool() = 0;
    // Fills the pool of the current set afresh for a run.
    virtual void FillPool() = 0;
    // A run has its target and is about to draw its first item.
    virtual void RunStarts() {}
    // The last index of the current set; below 0 when there is none.
    virtual int LastIndex() const = 0;
    virtual void ShowItem(int index) = 0;
    // Empties what shows the item, and the answer boxes.
    virtual void ClearItem() = 0;
    // The answer boxes stop describing an item.
    virtual void ClearDescription() = 0;
    // The log entry and the expected answer of the item on show.
    virtual QString LogEntry() const = 0;
    virtual QString Answer() const = 0;
    virtual void SetEnabled(Part part, bool enabled) = 0;
    virtual void SetStartCaption(const QString& caption) = 0;
    virtual void Focus(Part part) = 0;
    // The Plus button and its invitation.
    virtual void ShowPlus(bool shown) = 0;
    virtual void AppendLog(const QString& text) = 0;
    virtual void ClearLog() = 0;
    virtual void Say(Message message) = 0;

private:
    template <class F>
    void Run(Rules::Traps trappedAt, F&& routine);

    Rules rules_;
    platform::RandomSource& random_;
};
