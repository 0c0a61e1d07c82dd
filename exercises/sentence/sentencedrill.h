#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "frame/itemset.h"
#include "frame/saying.h"

namespace platform {
class RandomSource;
}

// The sentence drill of exercises 4-6, shaped like the counted drill (frame/drill.h): Start and
// Check with the text of the answer, and the window's side as hooks. A run draws each sentence
// of its range once, a right answer logs the whole sentence, a wrong one only empties the gap;
// misses are not counted. It holds no widgets.
class SentenceDrill {
public:
    explicit SentenceDrill(platform::RandomSource& random, const QString& newLine)
        : random_(random), newLine_(newLine)
    {
    }
    virtual ~SentenceDrill() = default;
    SentenceDrill(const SentenceDrill&) = delete;
    SentenceDrill& operator=(const SentenceDrill&) = delete;

    // The window's variables: they outlive its controls, so a window opened again finds them
    // as it left them (Load refills the columns, Unload resets RangeCode).
    int CurIndex = 0;
    int DrawnCount = 0;
    int RangeCode = 0;  // 1..6: the extended sets of exercises 4, 5, 6, then their standard sets
    ItemSet PlusMode = ItemSet::kStandard;
    std::array<QString, 81> Prompts;
    std::array<QString, 81> Tails;
    std::array<QString, 81> Answers;

    // Begins a run of the exercise the window has selected (the standard or, after Plus, the
    // extended set), or goes on with the range of the last run when none is selected.
    void Start();
    // The learner's sentence start and gap, joined as the window reads them.
    void Check(const QString& given);
    // Shows the expected answer of the sentence on show.
    void Solution();
    void FillPrompts();

protected:
    enum class Part { kStart, kNext, kSolution, kPlus, kGap };
    enum class Box { kStart, kGap, kRest };
    using Message = Saying;

    // The window's side.
    virtual void SetEnabled(Part part, bool enabled) = 0;
    virtual QString StartCaption() const = 0;
    virtual void SetStartCaption(const QString& caption) = 0;
    // The exercise (4-6) whose go-to button is disabled, or 0 for none.
    virtual int SelectedExercise() const = 0;
    // The first sentence of a run: the gap coloured for it, the hint, the sentence, the focus.
    virtual void ShowFirst(std::uint32_t gapBack) = 0;
    // The sentence CurIndex in the boxes, the focus in the gap.
    virtual void ShowItem() = 0;
    virtual void ShowHint() = 0;
    virtual void Clear(Box box) = 0;
    // The boxes stop describing a sentence.
    virtual void ClearDescription() = 0;
    virtual void Focus(Part part) = 0;
    virtual void AppendLog(const QString& text) = 0;
    virtual void ClearLog() = 0;
    virtual void Beep() = 0;
    virtual void Say(Message message) = 0;

private:
    void DrawFirst(int lo, int hi);
    void DrawNext(int lo, int hi);
    void AcceptItem();
    void ShowWrong();

    platform::RandomSource& random_;
    const QString& newLine_;
};

// The rest of the sentence after what stands before it: punctuation follows directly, a word
// after a blank.
QString WithTail(const QString& before, const QString& tail);
