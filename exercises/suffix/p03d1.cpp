#include "exercises/suffix/p03d1.h"

#include "exercises/suffix/suffixitems.h"
#include "frame/answer.h"
#include "frame/host.h"
#include "frame/spoken.h"
#include "platform/services.h"
#include "platform/twips.h"

using platform::Bgr;
using platform::VbFont;

namespace {

// Last index of the standard and of the Plus set, by exercise.
const int kLastIndex[3][2] = {
    {suffix::kEx1Standard - 1, int(suffix::kEx1Items.size()) - 1},
    {suffix::kEx2Standard - 1, int(suffix::kEx2Items.size()) - 1},
    {suffix::kEx3Standard - 1, int(suffix::kEx3Items.size()) - 1},
};

constexpr Drill::Switch kStartFirst[] = {{Drill::Part::kNext, true}};
constexpr Drill::Switch kStartLast[] = {{Drill::Part::kNext, true}, {Drill::Part::kSolution, true}};

}  // namespace

// Errors end the drill's own routines quietly; Solution leaves the focus where it is.
const Drill::Rules p03d1::kRules{.traps = Drill::Rules::Traps::kRoutines,
                                 .plusAfterRun = false,
                                 .solutionFocusesAnswer = false,
                                 .startFirst = kStartFirst,
                                 .startLast = kStartLast};

p03d1::p03d1(Host& program) : DrillWindow(program, QStringLiteral("p03d1"), kRules) {}

ExerciseWindow::FrameLayout p03d1::Frame() const
{
    FrameLayout f = DrillFrame();
    f.closeCaption = QStringLiteral("Cl&ose");
    f.charButtonTw = QRect(120, 5280, 735, 495);
    f.chartTw = QRect(840, 5400, 8295, 375);
    return f;
}

void p03d1::CreateControls()
{
    const QFont buttonFont = VbFont(QStringLiteral("MS Sans Serif"), 9.75);
    const QFont boxFont = VbFont(QStringLiteral("MS Serif"), 13.5);
    const QFont arial = VbFont(QStringLiteral("Arial"), 12);

    // Created before "&3", which stands on top of it: this switch is reached by its access
    // key or the Tab key only.
    QPushButton* again =
        AddButton(QStringLiteral("Command6"), QStringLiteral("3&a"), QRect(8040, 0, 615, 495),
                  VbFont(QStringLiteral("MS Sans Serif"), 13.5));
    again->setAccessibleName(QStringLiteral("Exercise 3a"));
    On(again, &QPushButton::clicked, [this] { Command6_Click(); });

    CreateFrame();

    QPushButton* start = AddButton(QStringLiteral("Command1"), QStringLiteral("&Start"),
                                   QRect(0, 0, 1095, 495), buttonFont);
    On(start, &QPushButton::clicked, [this] { Command1_Click(); });
    QPushButton* solution = AddButton(QStringLiteral("Command4"), QStringLiteral("S&olution"),
                                      QRect(1080, 0, 1095, 495), buttonFont);
    solution->setEnabled(false);
    On(solution, &QPushButton::clicked, [this] { Command4_Click(); });

    platform::Label* number =
        AddLabel(QStringLiteral("Label7"), QString(), QRect(120, 600, 375, 375), arial);
    number->setAccessibleName(QStringLiteral("Exercise number"));
    // The two blanks before "suffixes" are the instruction's own, on purpose.
    platform::Label* instruction =
        AddLabel(QStringLiteral("Label2"), QStringLiteral("Put in the correct  suffixes:"),
                 QRect(480, 600, 4095, 375), arial);
    instruction->setAccessibleName(QStringLiteral("Put in the correct suffixes:"));

    platform::MemoBox* log = AddLog(QStringLiteral("Text3"), QRect(240, 1080, 8655, 2535), boxFont,
                                    true, QStringLiteral("Answers so far"));

    platform::Label* pattern =
        AddLabel(QStringLiteral("Label3"), QString(), QRect(480, 3840, 2175, 495),
                 VbFont(QStringLiteral("MS Sans Serif"), 13.5));
    pattern->SetBorder(true);
    pattern->setAlignment(Qt::AlignCenter);
    pattern->setAccessibleName(QStringLiteral("Suffixes"));
    platform::SetBackColor(pattern, Bgr(0x006698CC));

    // The word stands right-aligned against the suffix box, which overlaps it by 15 twips, so
    // the two read as one word.
    platform::TextBox* word = AddAnswerBox(QStringLiteral("Text1"), QRect(3120, 3840, 2055, 495),
                                           boxFont, QStringLiteral("Word"));
    word->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The learner usually changes the last letters of the word.
    word->gotFocus = [word] { word->SetSelStart(int(word->text().size())); };
    platform::TextBox* suffixBox = AddAnswerBox(
        QStringLiteral("Text2"), QRect(5160, 3840, 735, 495), boxFont, QStringLiteral("Suffix"));
    platform::SetBackColor(suffixBox, Bgr(0x00FFFFFF));
    platform::SetForeColor(suffixBox, Bgr(0x00000000));

    const QString invitation = QStringLiteral(
        " If you want to practise with an extended variant  of this exercise, click the "
        "\"Plus\" button:");
    platform::Label* plusLabel =
        AddLabel(QStringLiteral("Label5"), invitation, QRect(6120, 3720, 3015, 1095), buttonFont);
    plusLabel->SetBorder(true);
    plusLabel->setAlignment(Qt::AlignCenter);
    plusLabel->setWordWrap(true);
    plusLabel->setAccessibleName(CollapseBlanks(TrimBlanks(invitation)));
    platform::SetBackColor(plusLabel, Bgr(0x00C0FFC0));
    QPushButton* plus = AddButton(QStringLiteral("Command9"), QStringLiteral("&Plus"),
                                  QRect(7320, 4800, 735, 495), buttonFont);
    plus->setAccessibleDescription(PlusDescription());
    On(plus, &QPushButton::clicked, [this] { Command9_Click(); });

    QPushButton* next = AddButton(QStringLiteral("Command2"), QStringLiteral("&Next"),
                                  QRect(3600, 4560, 1215, 495), buttonFont);
    next->setEnabled(false);
    On(next, &QPushButton::clicked, [this] { Command2_Click(); });
    SetDefaultButton(next);

    ui_.Fill({again, number, pattern, word, suffixBox});
    FillDrill({start, next, solution, plus, plusLabel, suffixBox, log});

    SetTabOrder({{start, word, suffixBox, next, CloseButton(), solution, plus},
                 NumberButtons(1, 3),
                 {again},
                 NumberButtons(4),
                 {CharButton(), log}});
    start->setFocus();
}

void p03d1::Load()
{
    CenterForm(*this);
    mnuOntop_Click();
    program_.shared.SetTexts();
    felir();
    SetCaption(program_.shared.TitleText);
    DoneCount = 0;
    CurIndex = 0;
}

void p03d1::felir()
{
    Shared& s = program_.shared;
    s.SetTexts();
    const int n = s.ExerciseNo;
    if (n >= 1 && n <= 3) {
        const suffix::Look& look = suffix::kLooks[static_cast<std::size_t>(n - 1)];
        ShowExercise(QString::fromUtf8(look.number), QString::fromUtf8(look.pattern), look.colour);
        s.TitleText += QStringLiteral(" %1.").arg(n);
    }
    SetCaption(s.TitleText);
}

void p03d1::ShowExercise(const QString& number, const QString& pattern, std::uint32_t colour)
{
    QLabel* label7 = ui_->number;
    label7->setText(number);
    label7->setAccessibleName(QStringLiteral("Exercise ") + number);
    QLabel* label3 = ui_->pattern;
    label3->setText(pattern);
    label3->setAccessibleName(ForTheEar(QStringLiteral("Suffixes (%1)").arg(pattern)));
    platform::SetBackColor(label3, Bgr(colour));
}

void p03d1::Command1_Click()
{
    platform::Trap([&] { Start(); });
}

void p03d1::FillPool()
{
    switch (program_.shared.ExerciseNo) {
        case 1:
            banlista();
            banblista();
            break;
        case 2:
            onlista();
            onblista();
            break;
        case 3:
            tarlista();
            tarblista();
            break;
    }
}

void p03d1::RunStarts()
{
    Shared& s = program_.shared;
    // On purpose not the caption's wording ("Vorsel!", "Lecke", no full stop): the boxes of a
    // run carry this title while the caption stays (test_suffix pins both).
    s.TitleText = QStringLiteral("Vorsel! ---  3. Lecke: %1").arg(s.ExerciseNo);
}

p03d1::Columns p03d1::CurrentPool()
{
    switch (program_.shared.ExerciseNo) {
        case 1:
            return {Ex1Prompts, Ex1Answers};
        case 2:
            return {Ex2Prompts, Ex2Answers};
        case 3:
            return {Ex3Prompts, Ex3Answers};
        default:
            return {};
    }
}

int p03d1::LastIndex() const
{
    const int n = program_.shared.ExerciseNo;
    if (n < 1 || n > 3) return -1;
    return kLastIndex[n - 1][PlusMode == ItemSet::kPlus ? 1 : 0];
}

void p03d1::ShowItem(int index)
{
    const Columns pool = CurrentPool();
    ui_->word->setText(Cell(pool.prompts, index));
    Expected = Cell(pool.answers, index);
    DescribeWord(Cell(pool.prompts, index));
}

void p03d1::Command2_Click()
{
    platform::Trap([&] { control(); });
}

void p03d1::control()
{
    Check(JoinTrimmed({ui_->word->text(), ui_->suffix->text()}));
}

void p03d1::ClearItem()
{
    ui_->word->clear();
    ui_->suffix->clear();
}

void p03d1::DescribeWord(const QString& word)
{
    const QString said =
        word.isEmpty()
            ? QString()
            : ForTheEar(QStringLiteral("%1, suffix missing (%2)").arg(word, ui_->pattern->text()));
    // What a switch told on Start is over once an item is drawn or the run has ended.
    Describe(said);
}

void p03d1::Describe(const QString& boxes, const QString& onStart)
{
    DescribeItem({ui_->word, ui_->suffix}, boxes, DrillUi().start, onStart);
}

void p03d1::fals()
{
    for (int n = 1; n <= 3; ++n) NumberButton(n)->setEnabled(true);
}

void p03d1::OwnNumber(int n)
{
    if (n < 1 || n > 3) return;
    fals();
    Change();
    program_.shared.ExerciseNo = n;
    felir();
    NumberButton(n)->setEnabled(false);
    DescribeSwitch(n);
}

void p03d1::DescribeSwitch(int n)
{
    // The focus stays in the box it was in, whose new description a screen reader says: the
    // exercise now on show, and what the window waits for.
    const QString said =
        ForTheEar(QStringLiteral("Exercise %1 on show, suffixes (%2). Press Start.")
                      .arg(n)
                      .arg(ui_->pattern->text()));
    // The focus may wait on Start (the window just opened, a run completed): Start tells it.
    Describe(said, said);
}

void p03d1::Entered(int n, bool fromMenu)
{
    // Come from another exercise, "&3" takes the focus before it is disabled.
    if (n == 3 && !fromMenu) platform::SetFocus(NumberButton(3));
    ExerciseWindow::Entered(n, fromMenu);
    if (!fromMenu) return;
    const suffix::Look& look = suffix::kLooks.at(static_cast<std::size_t>(n - 1));
    ShowExercise(QString::fromUtf8(look.number), QString::fromUtf8(look.pattern), look.colour);
}

// Shows exercise 3 without felir: the caption and the message title keep the number of the
// exercise shown before, "&3" stays enabled and "3&a" stays disabled until the window is opened
// again. All of it on purpose (test_suffix's secondSwitchToThree).
void p03d1::Command6_Click()
{
    fals();
    Change();
    program_.shared.ExerciseNo = 3;
    const suffix::Look& look = suffix::kLooks[2];
    ShowExercise(QString::fromUtf8(look.number), QString::fromUtf8(look.pattern), look.colour);
    ui_->again->setEnabled(false);
    DescribeSwitch(3);
}
