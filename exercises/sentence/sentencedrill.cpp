#include "exercises/sentence/sentencedrill.h"

#include "exercises/sentence/sentenceitems.h"
#include "frame/answer.h"
#include "frame/column.h"
#include "platform/draw.h"
#include "platform/trap.h"

namespace {

struct Range {
    int lo;
    int hi;
    std::uint32_t answerBack;  // background of the answer box during the run
};

// By RangeCode 1..6: the extended sets of exercises 4, 5, 6, then their standard sets.
constexpr std::array<Range, 6> kRanges{{
    {0, 35, 0x00C0E0FF},
    {36, 55, 0x00C0FFFF},
    {56, 80, 0x00FFFFFF},
    {0, 11, 0x00C0E0FF},
    {36, 42, 0x00C0FFFF},
    {56, 62, 0x00FFFFFF},
}};

// A run-time error for a code outside 1..6, so that a trapped routine ends quietly.
const Range& RangeOf(int code)
{
    return kRanges.at(static_cast<std::size_t>(code - 1));
}

}  // namespace

QString WithTail(const QString& before, const QString& tail)
{
    const bool punctuation = !tail.isEmpty() && QStringLiteral(".?,").contains(tail[0]);
    return before + (punctuation ? QString() : QStringLiteral(" ")) + tail;
}

void SentenceDrill::FillPrompts()
{
    FillColumn(Prompts, sentence::kItems, &sentence::Item::prompt);
}

void SentenceDrill::Start()
{
    SetEnabled(Part::kNext, true);
    SetEnabled(Part::kSolution, true);
    SetEnabled(Part::kPlus, false);
    if (StartCaption() == QStringLiteral("&Restart")) {
        DrawnCount = 0;
        ClearLog();
    }
    // The disabled go-to button tells which exercise the window runs.
    const int first = PlusMode == ItemSet::kPlus ? 1 : 4;
    if (const int selected = SelectedExercise(); selected >= 4 && selected <= 6)
        RangeCode = first + selected - 4;
    // Never without one disabled button; without a range there is nothing to draw from.
    if (RangeCode < 1 || RangeCode > 6) return;
    FillPrompts();
    const Range& range = RangeOf(RangeCode);
    DrawFirst(range.lo, range.hi);
    ShowFirst(range.answerBack);
    SetEnabled(Part::kStart, false);
}

void SentenceDrill::DrawFirst(int lo, int hi)
{
    platform::Trap([&] {
        // Start has just refilled the prompts, so the cell needs no test.
        CurIndex = platform::DrawIndex(random_, lo, hi);
        DrawnCount = 1;
    });
}

void SentenceDrill::Check(const QString& given)
{
    if (SameAnswer(given, Answers.at(static_cast<std::size_t>(CurIndex))))
        AcceptItem();
    else
        ShowWrong();
}

void SentenceDrill::ShowWrong()
{
    platform::Trap([&] {
        Say(Message::kWrong);
        // The learner's edit of the sentence start stays; only the gap starts afresh.
        Clear(Box::kGap);
    });
}

void SentenceDrill::AcceptItem()
{
    platform::Trap([&] {
        const std::size_t i = static_cast<std::size_t>(CurIndex);
        AppendLog(WithTail(Answers.at(i), Tails.at(i)) + newLine_);
        Prompts.at(i).clear();
        Clear(Box::kGap);
        Clear(Box::kStart);
        Clear(Box::kRest);
        const Range& range = RangeOf(RangeCode);
        DrawNext(range.lo, range.hi);
    });
}

void SentenceDrill::DrawNext(int lo, int hi)
{
    platform::Trap([&] {
        const int n = hi - lo + 1;
        if (DrawnCount < n) {
            CurIndex = platform::DrawFilled(random_, lo, hi, [&](int i) {
                return !Prompts.at(static_cast<std::size_t>(i)).isEmpty();
            });
            ++DrawnCount;
            Clear(Box::kGap);
            ShowItem();
            ShowHint();
            return;
        }
        Beep();
        SetEnabled(Part::kNext, false);
        Say(Message::kDone);
        SetEnabled(Part::kStart, true);
        SetEnabled(Part::kPlus, true);
        SetEnabled(Part::kSolution, false);
        SetStartCaption(QStringLiteral("&Restart"));
        Clear(Box::kStart);
        Clear(Box::kGap);
        Clear(Box::kRest);
        ClearDescription();
        Focus(Part::kStart);
        FillPrompts();
        DrawnCount = 0;
    });
}

void SentenceDrill::Solution()
{
    Say(Message::kSolution);
    Focus(Part::kGap);
}
