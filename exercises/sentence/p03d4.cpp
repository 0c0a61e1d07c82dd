/*
 * Builds and drives the window in which a learner completes a sentence by typing a missing ending,
 * for exercises 4 to 6. SentenceDrill holds the course of a run, the drawn index and the text
 * columns, and calls back through the overridden hooks to fill boxes, move the focus and switch
 * buttons. A click goes from a Command handler to Start, Check or Solution, and the result returns
 * through ShowFirst, ShowItem, Say and AppendLog. The columns must be filled and the controls
 * created before a run begins. Which exercise is run is not passed along: the drill reads it from
 * the one disabled number button.
 */
#include "exercises/sentence/p03d4.h"

#include <algorithm>

#include "exercises/sentence/sentenceitems.h"
#include "frame/answer.h"
#include "frame/column.h"
#include "frame/host.h"
#include "frame/spoken.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/subscript.h"
#include "platform/twips.h"

using platform::Bgr;
using platform::PxRect;
using platform::VbFont;

namespace {

// The items of exercise 6 that show a person hint, by picture.
constexpr int kFirstPerson[] = {56, 59, 63, 64, 66, 71, 74, 76, 77, 78, 80};  // Image1
constexpr int kSecondPerson[] = {57, 65, 67, 72, 73, 79};                     // Image2
constexpr int kPolite[] = {68, 69, 70};                                       // Image3

// The hint picture of an item, 0..2 for Image1..Image3, or -1 for none.
int HintOf(int index)
{
    // Not std::ranges::find: the web build's C++ library lacks it.
    const auto among = [index](const auto& items) {
        // The generic parameter lets one lambda take the three arrays, whose lengths differ (11, 6
        // and 3).
        return std::find(std::begin(items), std::end(items), index) != std::end(items);
    };
    // The lists share no index, so the order of the tests does not matter; an index added to two
    // lists would show only the earlier picture. Item 57 gives 1, item 58 is in no list and gives
    // -1, as does every item of exercises 4 and 5.
    if (among(kFirstPerson)) return 0;
    if (among(kSecondPerson)) return 1;
    if (among(kPolite)) return 2;
    return -1;
}

// A position here is also the result of HintOf, the place in ui_->hints and in kHintMeanings, and,
// plus one, the number in the picture's asset name. Reordering one means reordering them all.
const char* const kHintNames[] = {"Image1", "Image2", "Image3"};
// What each hint picture tells, by picture.
const char* const kHintMeanings[] = {"first person singular", "second person singular",
                                     "polite address"};

// A screen reader would read a trailing "&" aloud; it hears the caption as shown. The name
// comes first: a caption set while the button has none is told as the name, "&" and all.
void SetButtonCaption(QPushButton* button, const QString& caption)
{
    button->setAccessibleName(platform::PlainCaption(caption));
    button->setText(caption);
}

platform::Picture* AddPicture(QWidget* parent, const char* name, QRect tw,
                              const QString& accessibleName)
{
    // The parent owns the picture through Qt, so nobody deletes it by hand. The rectangle is in
    // twips and counts from the parent's corner, not the window's.
    auto* picture = new platform::Picture(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(PxRect(tw));
    picture->setAccessibleName(accessibleName);
    return picture;
}

}  // namespace

// The drill keeps references to the random source and the line break, not copies, so both must
// outlive this window.
p03d4::p03d4(Host& program)
    : ExerciseWindow(program, QStringLiteral("p03d4")),
      SentenceDrill(program.rnd, program.shared.NewLine)
{
}

ExerciseWindow::FrameLayout p03d4::Frame() const
{
    FrameLayout f;
    f.background = Bgr(0x00808000);
    f.closeCaption = QStringLiteral("Clos&e");
    f.closeTw = QRect(1200, 0, 1215, 495);
    f.gotoLabelTw = QRect(5160, 120, 2055, 375);
    f.gotoWhite = true;
    f.numberWidthTw = 495;
    // The buttons are 495 twips wide but start 480 apart, so neighbours overlap by 15: the first
    // ends at 7815, the second begins at 7800. Start, Close and Solution in the same row overlap
    // by the same amount.
    f.numberLeftsTw = {7320, 7800, 8280, 8760};
    f.charButtonName = "Command9";
    f.charButtonTw = QRect(120, 5400, 855, 495);
    f.chartName = "Label5";
    f.chartTw = QRect(960, 5520, 8175, 375);
    f.chartFore = Bgr(0x00000000);
    f.chartBack = Bgr(0x00FFFFFF);
    f.chartFont = VbFont(QStringLiteral("MS Serif"), 12);
    return f;
}

platform::Form::Style p03d4::FormStyle() const
{
    Style style = ExerciseWindow::FormStyle();
    // A placeholder until Load reaches felir, which sets the real caption.
    style.caption = QStringLiteral(" ");
    return style;
}

void p03d4::CreateControls()
{
    // The frame's number, character and close buttons must exist before the tab order below names
    // them.
    CreateFrame();
    const QFont buttonFont = VbFont(QStringLiteral("MS Sans Serif"), 9.75);
    const QFont boxFont = VbFont(QStringLiteral("MS Serif"), 12);

    QPushButton* start = AddButton(QStringLiteral("Command1"), QStringLiteral("&Start"),
                                   QRect(0, 0, 1215, 495), buttonFont);
    On(start, &QPushButton::clicked, [this] { Command1_Click(); });
    QPushButton* solution = AddButton(QStringLiteral("Command8"), QStringLiteral("Sol&ution"),
                                      QRect(2400, 0, 1215, 495), buttonFont);
    solution->setEnabled(false);
    On(solution, &QPushButton::clicked, [this] { Command8_Click(); });

    // This number stands only until felir replaces it, which happens for ExerciseNo 4 to 6; with
    // another value the text stays as it is here.
    const QString heading = QStringLiteral("3.  Put in the missing suffixes.");
    platform::Label* label2 =
        AddLabel(QStringLiteral("Label2"), heading, QRect(240, 600, 4215, 375),
                 VbFont(QStringLiteral("Arial"), 12));
    label2->setAccessibleName(heading);
    platform::SetForeColor(label2, Qt::white);

    platform::MemoBox* log = AddLog(QStringLiteral("Text4"), QRect(240, 960, 8775, 2655), boxFont,
                                    false, QStringLiteral("Solved sentences"));
    log->SetCentred(true);
    platform::SetBackColor(log, Bgr(0x00C0FFC0));

    // The three boxes overlap by one pixel, so they read as one line of text.
    platform::TextBox* text2 = AddAnswerBox(QStringLiteral("Text2"), QRect(240, 3720, 4215, 495),
                                            boxFont, QStringLiteral("Sentence start"));
    text2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::SetBackColor(text2, Qt::white);
    // The prompt breaks off at the stem of the word to complete, so the caret goes behind its last
    // letter, where a change to the stem is made.
    text2->gotFocus = [text2] { text2->SetSelStart(static_cast<int>(text2->text().size())); };
    platform::TextBox* text1 = AddAnswerBox(QStringLiteral("Text1"), QRect(4440, 3720, 855, 495),
                                            boxFont, QStringLiteral("Missing ending"));
    platform::SetBackColor(text1, Qt::white);
    platform::SetForeColor(text1, Qt::black);
    text1->gotFocus = [this] { Text1_GotFocus(); };
    platform::TextBox* text3 = AddReadOnlyBox(QStringLiteral("Text3"), QRect(5280, 3720, 3615, 495),
                                              boxFont, QStringLiteral("Rest of the sentence"));
    platform::SetBackColor(text3, Qt::white);

    QPushButton* next = AddButton(QStringLiteral("Command2"), QStringLiteral("&Next"),
                                  QRect(4320, 4320, 1215, 495), buttonFont);
    next->setEnabled(false);
    SetDefaultButton(next);
    On(next, &QPushButton::clicked, [this] { Command2_Click(); });

    // Both place pictures are children of this one, so showing or hiding it does the same for
    // them, and their rectangles are relative to it.
    platform::Picture* picture1 =
        AddPicture(Client(), "Picture1", QRect(525, 4320, 2130, 735), QStringLiteral("Places"));
    picture1->SetFill(Qt::white);
    picture1->SetBorder(true);
    AddPicture(picture1, "Image4", QRect(45, 45, 990, 660), QStringLiteral("Inside something"))
        ->SetPicture(QStringLiteral(":/assets/inside.svg"));
    AddPicture(picture1, "Image5", QRect(1080, 360, 1005, 345),
               QStringLiteral("On top of something"))
        ->SetPicture(QStringLiteral(":/assets/ontop.svg"));
    picture1->setVisible(false);

    // The pictures stand side by side, 480 twips apart: lefts 2760, 3240 and 3720. The last ends
    // at 4230, just short of Next at 4320.
    std::array<platform::Picture*, 3> hints{};
    for (int i = 0; i < 3; ++i) {
        platform::Picture* hint =
            AddPicture(Client(), kHintNames[i], QRect(2760 + 480 * i, 4320, 510, 525),
                       QStringLiteral("Person hint: ") + QString::fromLatin1(kHintMeanings[i]));
        hint->SetPicture(QStringLiteral(":/assets/person%1.svg").arg(i + 1));
        hint->SetBorder(true);
        hint->setVisible(false);
        platform::At(hints, i) = hint;
    }

    const QString invitation = QStringLiteral(
        "If you want to practise with an extended variant of the selected exercise, click the "
        "\"Plus\" button.");
    platform::Label* label1 =
        AddLabel(QStringLiteral("Label1"), invitation, QRect(2880, 4920, 5055, 615), buttonFont);
    label1->setAccessibleName(invitation);
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignCenter);
    label1->SetBorder(true);
    platform::SetForeColor(label1, Bgr(0x00C0FFFF));
    platform::SetBackColor(label1, Bgr(0x00400000));
    QPushButton* plus = AddButton(QStringLiteral("Plus"), QStringLiteral("&Plus"),
                                  QRect(7920, 4920, 975, 495), buttonFont);
    plus->setAccessibleDescription(PlusDescription());
    On(plus, &QPushButton::clicked, [this] { Plus_Click(); });

    // The order is that of the members of Controls. Several neighbours share a type, so two
    // swapped buttons or boxes would still compile and act in each other's place.
    ui_.Fill(
        {start, solution, next, plus, label2, label1, log, text2, text1, text3, picture1, hints});

    // Start first, so that the window opens ready for Enter or Space to begin a run.
    SetTabOrder(
        {{start, text2, text1, text3, next, solution, plus, CharButton(), log, CloseButton()},
         NumberButtons()});
    start->setFocus();
}

void p03d4::Load()
{
    CenterForm(*this);
    program_.shared.SetTexts();
    mnuOntop_Click();
    FillPrompts();
    FillTails();
    kulcslista();
    felir();
}

void p03d4::OnUnload()
{
    // The drill's variables outlive the controls. With 0, a Start that finds no disabled number
    // button draws nothing instead of going on with the range of the last run.
    RangeCode = 0;
}

void p03d4::felir()
{
    Shared& s = program_.shared;
    s.SetTexts();
    const int n = s.ExerciseNo;
    // ExerciseNo is shared with other windows, which use other numbers; outside 4 to 6 only the
    // caption is set.
    if (n >= 4 && n <= 6) {
        const QString heading = QStringLiteral("%1. Put in the missing suffixes.").arg(n);
        QLabel* label2 = ui_->heading;
        label2->setText(heading);
        label2->setAccessibleName(heading);
        s.TitleText += QStringLiteral(" %1.").arg(n);
        if (n == 4) ui_->places->setVisible(true);
    }
    SetCaption(s.TitleText);
}

void p03d4::FillTails()
{
    FillColumn(Tails, sentence::kItems, &sentence::Item::tail);
}

void p03d4::kulcslista()
{
    FillColumn(Answers, sentence::kItems, &sentence::Item::answer);
}

void p03d4::Command1_Click()
{
    Start();
}

void p03d4::Text1_GotFocus()
{
    // Codes 3 and 6 are the extended and the standard set of exercise 6, whose endings are typed
    // in red; the others are in black. The colour is chosen when the focus arrives, so RangeCode
    // must be set before that.
    const bool verbs = RangeCode == 3 || RangeCode == 6;
    platform::SetForeColor(ui_->gap, verbs ? Bgr(0x000000FF) : Bgr(0x00000000));
}

void p03d4::Command2_Click()
{
    // The sentence start is read from its box, not from Prompts, because the learner may have to
    // change the stem as well; Check compares the joined text with the whole expected answer.
    // Check looks up that answer outside the drill's own traps, so the trap here covers it.
    platform::Trap([&] { Check(JoinTrimmed({ui_->sentenceStart->text(), ui_->gap->text()})); });
}

void p03d4::SetEnabled(Part part, bool enabled)
{
    switch (part) {
        case Part::kStart:
            ui_->start->setEnabled(enabled);
            return;
        case Part::kNext:
            // Enter answers only while a run is under way.
            ui_->next->setEnabled(enabled);
            SetDefaultButton(enabled ? ui_->next : nullptr);
            return;
        case Part::kSolution:
            ui_->solution->setEnabled(enabled);
            return;
        case Part::kPlus:
            ui_->plus->setEnabled(enabled);
            return;
        case Part::kGap:
            ui_->gap->setEnabled(enabled);
            return;
    }
}

QString p03d4::StartCaption() const
{
    return ui_->start->text();
}

void p03d4::SetStartCaption(const QString& caption)
{
    SetButtonCaption(ui_->start, caption);
}

int p03d4::SelectedExercise() const
{
    // Relies on OwnNumber enabling all three buttons before it disables one; with two disabled,
    // the lower number would win. Start turns the result into a range code: exercise 5 gives 4 + 5
    // - 4 = 5 for the standard set and 1 + 5 - 4 = 2 after Plus.
    for (int n = 4; n <= 6; ++n) {
        if (!NumberButton(n)->isEnabled()) return n;
    }
    return 0;
}

void p03d4::ShowFirst(std::uint32_t gapBack)
{
    platform::SetBackColor(ui_->gap, Bgr(gapBack));
    ShowHint();
    // Start's access key clicks it without taking the focus: an answer box that kept the
    // focus gets no focus event, yet its colour must follow the run that begins here.
    const bool answerKeptFocus = ui_->gap->hasFocus();
    // Moves the focus to the gap, so the question whether the gap had it already must be asked
    // before. Start disables its own button only after this method returns, when the focus has
    // left it.
    ShowItem();
    if (answerKeptFocus) Text1_GotFocus();
}

void p03d4::Clear(Box box)
{
    switch (box) {
        case Box::kStart:
            ui_->sentenceStart->clear();
            return;
        case Box::kGap:
            ui_->gap->clear();
            return;
        case Box::kRest:
            ui_->rest->clear();
            return;
    }
}

void p03d4::ClearDescription()
{
    DescribeSentence(QString());
}

void p03d4::Focus(Part part)
{
    // Any part other than Start leads to the gap. The cast gives both branches a common type. At
    // the end of a run the drill enables Start before it asks for the focus, since a disabled
    // button cannot take it.
    platform::SetFocus(part == Part::kStart ? static_cast<QWidget*>(ui_->start) : ui_->gap);
}

void p03d4::AppendLog(const QString& text)
{
    ui_->log->AppendText(text);
}

void p03d4::ClearLog()
{
    ui_->log->clear();
}

void p03d4::Beep()
{
    program_.sys.Beep();
}

void p03d4::Say(Message message)
{
    // The answer is passed as a function, so the cell is looked up only if the message needs it,
    // and for the item then on show.
    SayDrill(message, platform::kInformation,
             [this] { return Answers.at(static_cast<std::size_t>(CurIndex)); });
}

void p03d4::ShowItem()
{
    const std::size_t i = static_cast<std::size_t>(CurIndex);
    ui_->sentenceStart->setText(Prompts.at(i));
    // The box puts a blank before every tail, even a full stop, while WithTail joins punctuation
    // directly for the spoken text and the log. A prompt "A b" with the tail "c." is described as
    // "A b (gap) c.", followed by the picture's meaning if there is one.
    ui_->rest->setText(QStringLiteral(" ") + Tails.at(i));
    QString said = WithTail(Prompts.at(i) + QStringLiteral(" (gap)"), Tails.at(i));
    if (const int hint = HintOf(CurIndex); hint >= 0)
        said += QStringLiteral(" Picture: ") + QString::fromLatin1(kHintMeanings[hint]);
    DescribeSentence(ForTheEar(said));
    platform::SetFocus(ui_->gap);
}

void p03d4::DescribeSentence(const QString& said, const QString& onStart)
{
    // Callers that leave out onStart pass an empty text for Start, which ends what a switch of
    // exercise had it say.
    DescribeItem({ui_->gap, ui_->sentenceStart}, said, ui_->start, onStart);
}

void p03d4::ShowHint()
{
    // Hiding first keeps at most one hint visible, and none when the new item has no picture.
    HideHints();
    if (const int hint = HintOf(CurIndex); hint >= 0)
        platform::At(ui_->hints, hint)->setVisible(true);
}

void p03d4::Command8_Click()
{
    Solution();
}

void p03d4::Plus_Click()
{
    // Takes effect at the next Start, which picks the extended range from it. It lasts until
    // Change sets the standard set again, so switching exercises drops it.
    PlusMode = ItemSet::kPlus;
    DrawnCount = 0;
    HideHints();
    ui_->invitation->setVisible(false);
}

void p03d4::OwnNumber(int n)
{
    // felir reads this number, so it is set first. Change hides the place pictures and so must run
    // before felir, which shows them for exercise 4. Enabl comes before the disabling below, or
    // the previous exercise would stay selected too.
    program_.shared.ExerciseNo = n;
    Change();
    Enabl();
    NumberButton(n)->setEnabled(false);
    felir();
    if (n == 4) ui_->places->setVisible(true);
    // The focus stays in the box it was in, whose new description a screen reader says: the
    // exercise now on show, and what the window waits for.
    const QString said = QStringLiteral("Exercise %1 on show. Press Start.").arg(n);
    // The focus may wait on Start (the window just opened, a run completed): Start tells it.
    DescribeSentence(said, said);
}

void p03d4::Change()
{
    ui_->log->clear();
    ui_->gap->clear();
    ui_->sentenceStart->clear();
    ui_->rest->clear();
    DescribeSentence(QString());
    // A switch leaves the caption "&Start&": the trailing "&" marks no key, so the button reads
    // "Start" as before, and its accessible name leaves the "&" out.
    SetButtonCaption(ui_->start, QStringLiteral("&Start&"));
    ui_->start->setEnabled(true);
    HideHints();
    ui_->places->setVisible(false);
    PlusMode = ItemSet::kStandard;
}

void p03d4::Enabl()
{
    for (int n = 4; n <= 6; ++n) NumberButton(n)->setEnabled(true);
}

void p03d4::AfterHowTo()
{
    platform::SetFocus(ui_->gap);
}

void p03d4::HideHints()
{
    for (platform::Picture* hint : ui_->hints) hint->setVisible(false);
}
