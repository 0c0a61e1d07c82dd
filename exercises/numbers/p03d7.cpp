#include "exercises/numbers/p03d7.h"

#include <algorithm>

#include "exercises/numbers/numberitems.h"
#include "frame/answer.h"
#include "frame/column.h"
#include "frame/host.h"
#include "frame/spoken.h"
#include "platform/services.h"
#include "platform/subscript.h"
#include "platform/twips.h"

using platform::Bgr;
using platform::VbFont;

namespace {

// The figures of these items name a thing ("room 3") and stand on a grey plate; they are
// exactly the items answered with the article and the -s form of the number.
constexpr std::array<int, 9> kPlateItems{0, 4, 8, 9, 14, 22, 25, 27, 32};

// Replaces the first occurrence of search by one blank, again and again, in one pass: what is
// built so far holds no occurrence, so only its end can complete one, and with a fixed length
// the first occurrence to start is the first to end.
QString ReplaceUntilNone(const QString& text, const QString& search)
{
    // A blank replaced by a blank would never run out.
    if (search.isEmpty() || search == QStringLiteral(" ")) return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        out += c;
        while (out.endsWith(search)) {
            out.chop(search.size());
            out += u' ';
        }
    }
    return out;
}

constexpr Drill::Switch kStartFirst[] = {
    {Drill::Part::kNext, true}, {Drill::Part::kSolution, true}, {Drill::Part::kPlus, false}};

}  // namespace

// Errors end the click handlers quietly; a finished run offers Plus again, and Solution gives
// the focus back to the answer box.
const Drill::Rules p03d7::kRules{.traps = Drill::Rules::Traps::kHandlers,
                                 .plusAfterRun = true,
                                 .solutionFocusesAnswer = true,
                                 .startFirst = kStartFirst,
                                 .startLast = {}};

p03d7::p03d7(Host& program) : DrillWindow(program, QStringLiteral("p03d7"), kRules) {}

ExerciseWindow::FrameLayout p03d7::Frame() const
{
    FrameLayout f = DrillFrame();
    f.closeCaption = QStringLiteral("Clos&e");
    f.charButtonTw = QRect(0, 5280, 735, 495);
    f.chartTw = QRect(720, 5400, 8415, 375);
    return f;
}

void p03d7::CreateControls()
{
    CreateFrame();
    const QFont buttonFont = VbFont(QStringLiteral("MS Sans Serif"), 9.75);
    const QFont boxFont = VbFont(QStringLiteral("MS Serif"), 13.5);

    QPushButton* start = AddButton(QStringLiteral("Command1"), QStringLiteral("&Start"),
                                   QRect(0, 0, 1095, 495), buttonFont);
    On(start, &QPushButton::clicked, [this] { Command1_Click(); });
    QPushButton* solution = AddButton(QStringLiteral("Command4"), QStringLiteral("Sol&ution"),
                                      QRect(1080, 0, 1095, 495), buttonFont);
    solution->setEnabled(false);
    On(solution, &QPushButton::clicked, [this] { Command4_Click(); });
    QPushButton* next = AddButton(QStringLiteral("Command2"), QStringLiteral("&Next"),
                                  QRect(3600, 4560, 1215, 495), buttonFont);
    next->setEnabled(false);
    On(next, &QPushButton::clicked, [this] { Command2_Click(); });
    SetDefaultButton(next);

    const QString hint = QStringLiteral(
        " If you want to practise with an extended variant  of this exercise, click the "
        "\"Plus\" button:");
    platform::Label* label5 =
        AddLabel(QStringLiteral("Label5"), hint, QRect(6600, 3720, 2535, 1095),
                 VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    label5->setAccessibleName(hint.simplified());
    label5->SetBorder(true);
    label5->setAlignment(Qt::AlignCenter);
    label5->setWordWrap(true);
    platform::SetBackColor(label5, Bgr(0x00C0FFC0));
    // Made after its hint, which reaches down onto its top edge: a label never covers a button.
    QPushButton* plus = AddButton(QStringLiteral("Command9"), QStringLiteral("&Plus"),
                                  QRect(7320, 4800, 735, 495), buttonFont);
    plus->setAccessibleDescription(PlusDescription());
    On(plus, &QPushButton::clicked, [this] { Command9_Click(); });

    platform::MemoBox* log = AddLog(QStringLiteral("Text3"), QRect(240, 1080, 8655, 2535), boxFont,
                                    true, QStringLiteral("Log"));

    // Made before the figures so that it lies behind them.
    auto* plate = new platform::Picture(Client());
    plate->setObjectName(QStringLiteral("Image1"));
    plate->setGeometry(platform::PxRect(60, 3735, 945, 720));
    plate->SetFill(QColor(192, 192, 192));
    plate->SetBorder(true);
    plate->setAccessibleName(QStringLiteral("Plate"));
    plate->setVisible(false);

    platform::Label* figures =
        AddLabel(QStringLiteral("Label8"), QString(), QRect(150, 3840, 750, 495),
                 VbFont(QStringLiteral("MS Sans Serif"), 13.5));
    figures->SetBorder(true);
    figures->setAlignment(Qt::AlignCenter);
    platform::SetBackColor(figures, Bgr(0x00FFFFFF));

    platform::TextBox* answer = AddAnswerBox(QStringLiteral("Text2"), QRect(1080, 3840, 3255, 495),
                                             boxFont, QStringLiteral("Number in words"));
    answer->setAlignment(Qt::AlignCenter);
    platform::SetBackColor(answer, Qt::white);
    platform::SetForeColor(answer, Qt::black);

    platform::TextBox* noun = AddReadOnlyBox(QStringLiteral("Text1"), QRect(4320, 3840, 2175, 495),
                                             boxFont, QStringLiteral("Noun"));
    noun->setAlignment(Qt::AlignCenter);

    const QFont arial = VbFont(QStringLiteral("Arial"), 12);
    // The opener writes "7." here; the name keeps it and says what it is.
    platform::Label* number =
        AddLabel(QStringLiteral("Label7"), QString(), QRect(120, 600, 375, 375), arial);
    number->setAccessibleName(QStringLiteral("Exercise 7."));
    platform::Label* instruction =
        AddLabel(QStringLiteral("Label2"), QStringLiteral("Write the numbers in words."),
                 QRect(480, 600, 4095, 375), arial);
    ui_.Fill({plate, figures, noun, answer, number, instruction});
    FillDrill({start, next, solution, plus, label5, answer, log});
    NameFigures();

    // Start first: it is the only way into a run. The log goes last, since a control put after
    // a scrolling box lands among the box's own parts.
    SetTabOrder({{start, solution, answer, next, noun, plus, CharButton(), CloseButton()},
                 NumberButtons(),
                 {log}});
}

void p03d7::Load()
{
    CenterForm(*this);
    program_.shared.SetTexts();
    Show();
    mnuOntop_Click();
    egylista();
    ketlista();
    harlista();
    DoneCount = 0;
    CurIndex = 0;
    program_.shared.TitleText += QStringLiteral(" 7.");
    SetCaption(program_.shared.TitleText);
}

void p03d7::Entered(int n, bool fromMenu)
{
    ExerciseWindow::Entered(n, fromMenu);
    ui_->number->setText(QStringLiteral("7."));
    ui_->instruction->setText(QStringLiteral("Write the numbers in words:"));
}

void p03d7::egylista()
{
    FillColumn(Prompts, numbers::kItems, &numbers::Item::prompt);
}

void p03d7::ketlista()
{
    FillColumn(Answers, numbers::kItems, &numbers::Item::answer);
}

void p03d7::harlista()
{
    FillColumn(Tails, numbers::kItems, &numbers::Item::tail);
}

void p03d7::Command1_Click()
{
    platform::Trap([&] { Start(); });
}

int p03d7::LastIndex() const
{
    return PlusMode == ItemSet::kPlus ? int(numbers::kCount) - 1 : numbers::kStandardLast;
}

void p03d7::ShowItem(int index)
{
    ui_->figures->setText(platform::At(Prompts, index));
    ui_->noun->setText(platform::At(Tails, index));
    QWidget* plate = ui_->plate;
    plate->setVisible(false);
    if (std::find(kPlateItems.begin(), kPlateItems.end(), index) != kPlateItems.end())
        plate->setVisible(true);
    NameFigures();
    DescribeRow(true);
}

void p03d7::Command2_Click()
{
    platform::Trap([&] {
        sp(QStringLiteral("  "));
        control();
    });
}

void p03d7::sp(const QString& search)
{
    QLineEdit* box = ui_->answer;
    const QString replaced = ReplaceUntilNone(box->text(), search);
    if (replaced != box->text()) box->setText(replaced);
}

void p03d7::control()
{
    Check(TrimBlanks(ui_->answer->text()));
}

QString p03d7::LogEntry() const
{
    return platform::At(Answers, CurIndex) + QStringLiteral(" ") + platform::At(Tails, CurIndex);
}

QString p03d7::Answer() const
{
    return platform::At(Answers, CurIndex);
}

void p03d7::ClearItem()
{
    ui_->figures->clear();
    ui_->noun->clear();
    ui_->answer->clear();
    NameFigures();
}

void p03d7::NameFigures()
{
    QLabel* figures = ui_->figures;
    if (figures->text().isEmpty()) {
        figures->setAccessibleName(QStringLiteral("Figures"));
        return;
    }
    const bool onPlate = !ui_->plate->isHidden();
    figures->setAccessibleName(QStringLiteral("Figures ") + figures->text() +
                               (onPlate ? QStringLiteral(", on a plate") : QString()));
}

void p03d7::DescribeRow(bool itemOnShow)
{
    // The figures as named, then the noun that follows the answer. Set once per item: the box
    // keeps the focus, and a screen reader hears of the new description as a change.
    const QString said =
        itemOnShow ? ui_->figures->accessibleName() + QStringLiteral(", noun ") + ui_->noun->text()
                   : QString();
    ui_->answer->setAccessibleDescription(said);
}
