#include "exercises/verbs/p03d8.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "exercises/verbs/verbforms.h"
#include "frame/answer.h"
#include "frame/host.h"
#include "frame/spoken.h"
#include "platform/chooser.h"
#include "platform/services.h"
#include "platform/subscript.h"
#include "platform/twips.h"

using platform::Bgr;
using platform::TextBox;
using platform::VbFont;

namespace {

const int kGapCount = 10;
const int kRowHeightTw = 435;
const char* const kRestart = "&Restart";
const QColor kChooserGreen = Bgr(0x0000C000);
// The chooser's entries, in the order of Person.
const std::array<const char*, 3> kPersons{"Albert", "én", "te"};

// One box of the gap text, in reading order: a fixed piece (Text2) or a gap (Text1).
struct TextCell {
    int topTw;
    bool gap;
    int index;
    int leftTw;
    int widthTw;
    const char* text;  // pieces only
    bool leftAligned;
};

const TextCell kCells[] = {
    {1680, false, 0, 120, 855, "Ez", false},
    {1680, false, 1, 960, 1215, "Albert", false},
    {1680, true, 0, 2160, 1335, nullptr, false},
    {1680, false, 2, 3480, 1215, ".  Angol", true},
    {1680, true, 1, 4680, 1215, nullptr, false},
    {1680, false, 3, 5880, 1455, ".  21 éves", true},
    {1680, true, 2, 7320, 1335, nullptr, false},
    {1680, false, 4, 8640, 375, ".", false},

    {2280, false, 5, 120, 855, "Diák", false},
    {2280, true, 3, 960, 1335, nullptr, false},
    {2280, false, 6, 2280, 4695, ".  A Kolbári Egyetemen", true},
    {2280, true, 4, 6960, 1575, nullptr, false},
    {2280, false, 7, 8520, 375, ".", false},

    {2880, false, 8, 120, 735, "Nem", false},
    {2880, true, 5, 840, 1575, nullptr, false},
    {2880, false, 9, 2400, 1815, "németül,  de", false},
    {2880, true, 6, 4200, 1455, nullptr, false},
    {2880, false, 10, 5640, 2895, "franciául.  Magyarul", false},

    {3480, true, 7, 120, 1815, nullptr, false},
    {3480, false, 11, 1920, 4575, "Budapesten.   Most a könyvtárban", false},
    {3480, true, 8, 6480, 1215, nullptr, false},
    {3480, false, 12, 7680, 855, ",  és", true},

    {4080, true, 9, 120, 1215, nullptr, false},
    {4080, false, 13, 1320, 375, ".", false},
};

// The pronoun at the head of the text, by person.
const std::array<const char*, 3> kPronouns{"Ez", "Én", "Te"};

QString PieceName(int index)
{
    return QStringLiteral("Text2(%1)").arg(index);
}

void SetFontSize(QWidget* control, double points)
{
    QFont font = control->font();
    font.setPointSizeF(points);
    control->setFont(font);
}

void Fill(std::array<QString, 10>& forms, const std::array<const char*, 10>& table)
{
    for (std::size_t i = 0; i < forms.size(); ++i) forms[i] = QString::fromUtf8(table[i]);
}

}  // namespace

p03d8::p03d8(Host& program) : ExerciseWindow(program, QStringLiteral("p03d8")) {}

ExerciseWindow::FrameLayout p03d8::Frame() const
{
    FrameLayout f;
    f.background = Bgr(0x00808080);
    f.closeCaption = QStringLiteral("Clos&e");
    f.closeTw = QRect(1080, 0, 1095, 495);
    f.gotoLabelTw = QRect(4800, 120, 2055, 375);
    f.gotoWhite = true;
    f.numberWidthTw = 615;
    f.numberLeftsTw = {6840, 7440, 8040, 8640};
    f.gapsHowTo = true;
    f.charButtonName = "Command10";
    f.charButtonTw = QRect(0, 5280, 735, 495);
    f.chartName = "Label3";
    f.chartTw = QRect(720, 5400, 8415, 375);
    f.chartFore = Bgr(0x00C0FFFF);
    f.chartBack = Bgr(0x00404040);
    f.chartFont = VbFont(QStringLiteral("MS Serif"), 13.5);
    return f;
}

void p03d8::CreateControls()
{
    platform::Label* instruction =
        AddLabel(QStringLiteral("Label2(0)"), QStringLiteral("8.  Put in the missing verbs."),
                 {120, 600, 4455, 375}, VbFont(QStringLiteral("MS Sans Serif"), 9.75));
    instruction->setAccessibleName(instruction->text());
    platform::SetForeColor(instruction, Qt::white);
    platform::Label* verbs =
        AddLabel(QStringLiteral("Label1"), QString::fromUtf8("beszél, olvas, tanul, ül, (van)"),
                 {360, 1080, 8415, 375}, VbFont(QStringLiteral("MS Serif"), 12));
    verbs->setAccessibleName(ForTheEar(verbs->text()));
    verbs->setAlignment(Qt::AlignCenter);
    verbs->SetBorder(true);
    platform::SetForeColor(verbs, Qt::white);
    platform::SetBackColor(verbs, Bgr(0x00404040));

    // The gaps are created before every other tab stop: Qt's focus chain starts at the window,
    // so gap 0 becomes the first stop, and the focus handler reads gap i from stop i.
    const QFont gapFont = VbFont(QStringLiteral("MS Serif"), 12);
    std::array<TextBox*, kGapCount> gaps{};
    for (const TextCell& cell : kCells) {
        if (!cell.gap) continue;
        TextBox* gap = AddAnswerBox(QStringLiteral("Text1(%1)").arg(cell.index),
                                    {cell.leftTw, cell.topTw, cell.widthTw, kRowHeightTw}, gapFont,
                                    QStringLiteral("Gap %1").arg(cell.index + 1));
        gap->setAlignment(Qt::AlignCenter);
        platform::SetBackColor(gap, Qt::white);
        platform::SetForeColor(gap, Qt::black);
        gap->gotFocus = [this] { Text1_GotFocus(); };
        platform::At(gaps, cell.index) = gap;
    }

    const QFont buttonFont = VbFont(QStringLiteral("MS Sans Serif"), 9.75);
    QPushButton* next = AddButton(QStringLiteral("Command2"), QStringLiteral("&Next"),
                                  {3720, 4800, 1095, 495}, buttonFont);
    next->setEnabled(false);
    On(next, &QPushButton::clicked, [this] { Command2_Click(); });
    SetDefaultButton(next);
    QPushButton* start = AddButton(QStringLiteral("Command1"), QStringLiteral("&Start"),
                                   {0, 0, 1095, 495}, buttonFont);
    On(start, &QPushButton::clicked, [this] { Command1_Click(); });
    // The window opens on Start: a gap taking the focus at opening would make itself the
    // current gap, and the window is to open on the gap index as it stands.
    start->setFocus();
    QPushButton* solution = AddButton(QStringLiteral("Command4"), QStringLiteral("Sol&ution"),
                                      {2160, 0, 1095, 495}, buttonFont);
    solution->setEnabled(false);
    On(solution, &QPushButton::clicked, [this] { Command4_Click(); });

    auto* chooser = new platform::Chooser(Client());
    chooser->setObjectName(QStringLiteral("Combo1"));
    chooser->setGeometry(platform::PxRect(3600, 600, 1455, 420));
    chooser->setFont(VbFont(QStringLiteral("MS Serif"), 12));
    chooser->setAccessibleName(QStringLiteral("Person"));
    chooser->setEditable(true);
    chooser->setInsertPolicy(QComboBox::NoInsert);
    // Only a pick from the list chooses a person: no completion, and Qt's own turning of a
    // typed entry name into a pick when editing finishes is cut off.
    chooser->setCompleter(nullptr);
    disconnect(chooser->lineEdit(), &QLineEdit::editingFinished, chooser, nullptr);
    chooser->lineEdit()->setAccessibleName(QStringLiteral("Person"));
    chooser->setEditText(QStringLiteral("Ki?"));
    platform::SetBackColor(chooser, kChooserGreen);
    On(chooser, &QComboBox::activated, [this] { Combo1_Click(); });

    const QFont pieceFont = VbFont(QStringLiteral("MS Serif"), 13.5);
    std::array<TextBox*, 14> pieces{};
    for (const TextCell& cell : kCells) {
        if (cell.gap) continue;
        // The line break after each piece's text is left out: a one-line QLineEdit keeps it
        // and shows it as two blanks, which push centred text aside and get read out.
        const QString text = QString::fromUtf8(cell.text);
        // Named for its place, as a screen reader says its text after the name. No tab stop: each
        // gap's description says its sentence, pieces and all, and the pieces a listener would
        // otherwise Tab through come between the chooser and Close.
        TextBox* piece =
            AddTextBox(PieceName(cell.index), {cell.leftTw, cell.topTw, cell.widthTw, kRowHeightTw},
                       pieceFont, QStringLiteral("Piece %1 of the text").arg(cell.index + 1));
        piece->setText(text);
        piece->setFocusPolicy(Qt::ClickFocus);
        piece->setAlignment(cell.leftAligned ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        platform::At(pieces, cell.index) = piece;
    }
    platform::SetBackColor(pieces[0], kChooserGreen);
    ui_.Fill({gaps, pieces, next, start, solution, chooser});

    SetTabOrder({{gaps.begin(), gaps.end()},
                 {next, start, solution, chooser},
                 {pieces.begin(), pieces.end()}});
    // The frame's buttons follow as the last stops.
    CreateFrame();
}

void p03d8::Load()
{
    CenterForm(*this);
    program_.shared.SetTexts();
    mnuOntop_Click();
    QComboBox* chooser = ui_->person;
    // Qt makes the first entry added to an empty list the current one; with none current the
    // chooser keeps its "Ki?" and the first Down key gives the first entry.
    const QString asked = chooser->currentText();
    for (const char* person : kPersons) chooser->addItem(QString::fromUtf8(person));
    chooser->setCurrentIndex(-1);
    chooser->setEditText(asked);
    Person = 0;
    DoneCount = 0;
    ige3lista();
    DescribeGaps();
    // Two blanks before the 8, unlike the other windows' one: on purpose (test_verbs' kTitle).
    program_.shared.TitleText += QStringLiteral("  8.");
    SetCaption(program_.shared.TitleText);
    NumberButton(8)->setEnabled(false);
}

void p03d8::ige1lista()
{
    Fill(FormsEn, verbs::kFormsEn);
}

void p03d8::ige2lista()
{
    Fill(FormsTe, verbs::kFormsTe);
}

void p03d8::ige3lista()
{
    Fill(FormsAlbert, verbs::kFormsAlbert);
}

void p03d8::Combo1_Click()
{
    platform::Trap([&] {
        const QString picked = ui_->person->currentText();
        if (picked == QString::fromUtf8(kPersons[0])) {
            Person = 0;
            ige3lista();
        } else if (picked == QString::fromUtf8(kPersons[1])) {
            Person = 1;
            ige1lista();
        } else if (picked == QString::fromUtf8(kPersons[2])) {
            Person = 2;
            ige2lista();
        } else {
            return;
        }
        DescribeGaps();
    });
}

void p03d8::Command1_Click()
{
    platform::Trap([&] {
        QPushButton* start = ui_->start;
        if (start->text() == QLatin1String(kRestart)) {
            for (int i = 0; i < kGapCount; ++i) {
                TextBox* gap = Gap(i);
                platform::SetForeColor(gap, Qt::black);
                SetFontSize(gap, 12);
                gap->setEnabled(true);
                gap->clear();
                platform::SetBackColor(gap, Bgr(0x00C0E0FF));
            }
            DoneCount = 0;
        }
        // A gap 0 already answered cannot take the focus: Start ends here.
        platform::CheckFocusable(Gap(0));
        const QString pronoun = QString::fromUtf8(platform::At(kPronouns, Person));
        ui_->pieces[0]->setText(pronoun);
        // Told before the focus comes, the sentence is said once, with the focus.
        DescribeGaps();
        platform::SetFocus(Gap(0));
        ui_->next->setEnabled(true);
        ui_->solution->setEnabled(true);
    });
}

void p03d8::Text1_GotFocus()
{
    platform::Trap([&] {
        program_.shared.GapIndex() = TabIndex(QApplication::focusWidget());
        TextBox* gap = Gap(program_.shared.GapIndex());
        gap->end(false);  // the caret after its text
    });
}

void p03d8::Command2_Click()
{
    platform::Trap([&] {
        const int g = CurrentGap();
        if (SameAnswer(TrimBlanks(Gap(g)->text()), Expected(g)))
            Oke();
        else
            Hiba();
    });
}

void p03d8::Oke()
{
    TextBox* gap = Gap(CurrentGap());
    // Qt hands the focus of a box being disabled on to the next box, whose focus handler
    // would move the current gap before dodo sets out from it.
    if (gap->hasFocus()) gap->clearFocus();
    platform::SetForeColor(gap, Bgr(0x000000FF));
    SetFontSize(gap, 14);
    gap->setEnabled(false);
    ++DoneCount;
    if (DoneCount != kGapCount) {
        dodo();
        return;
    }
    SayDone();
    ui_->start->setText(QString::fromLatin1(kRestart));
    ui_->next->setEnabled(false);
    ui_->solution->setEnabled(false);
}

void p03d8::dodo()
{
    const int from = CurrentGap();
    for (int step = 1; step <= kGapCount; ++step) {
        const int g = (from + step) % kGapCount;
        if (!Gap(g)->isEnabled()) continue;
        program_.shared.GapIndex() = g;
        platform::SetFocus(Gap(g));
        return;
    }
}

void p03d8::Hiba()
{
    SayWrong();
    platform::SetFocus(Gap(CurrentGap()));
}

void p03d8::Command4_Click()
{
    platform::Trap([&] {
        const int g = CurrentGap();
        SaySolution(platform::kExclamation, Expected(g));
        platform::SetFocus(Gap(g));
    });
}

void p03d8::DescribeGaps()
{
    // The text in reading order, each gap as a mark of its own, cut into sentences.
    const auto mark = [](int gap) { return QChar(0xE000 + gap); };
    QString text;
    for (const TextCell& cell : kCells) {
        text += u' ';
        text +=
            cell.gap ? QString(mark(cell.index)) : platform::At(ui_->pieces, cell.index)->text();
    }
    text = text.simplified();
    text.replace(QStringLiteral(" ."), QStringLiteral("."));
    text.replace(QStringLiteral(" ,"), QStringLiteral(","));
    const QStringList sentences = text.split(QStringLiteral(". "));
    const QString person =
        QStringLiteral("Person: %1. ").arg(QString::fromUtf8(platform::At(kPersons, Person)));
    for (int g = 0; g < kGapCount; ++g) {
        for (qsizetype i = 0; i < sentences.size(); ++i) {
            if (!sentences[i].contains(mark(g))) continue;
            QString said = sentences[i];
            if (i + 1 < sentences.size()) said += u'.';
            for (int other = 0; other < kGapCount; ++other) {
                said.replace(mark(other), other == g ? QStringLiteral("(gap)")
                                                     : QStringLiteral("(gap %1)").arg(other + 1));
            }
            said = ForTheEar(person + said);
            // Set again unchanged, a focused gap's sentence would be said a second time.
            if (Gap(g)->accessibleDescription() != said) Gap(g)->setAccessibleDescription(said);
        }
    }
}

TextBox* p03d8::Gap(int index) const
{
    return platform::At(ui_->gaps, index);
}

int p03d8::CurrentGap() const
{
    // The value is shared with the other windows: outside 0-9 it names no gap.
    const int g = program_.shared.GapIndex();
    if (g < 0 || g >= kGapCount) throw platform::QuietEnd("Subscript out of range");
    return g;
}

const QString& p03d8::Expected(int gap) const
{
    const std::array<const std::array<QString, 10>*, 3> forms{&FormsAlbert, &FormsEn, &FormsTe};
    return platform::At(*platform::At(forms, Person), gap);
}

int p03d8::TabIndex(const QWidget* control) const
{
    // Qt's focus chain runs through every widget of the window; only tab stops count.
    QWidget* first = Gap(0);
    int place = 0;
    QWidget* w = first;
    do {
        if (w == control) return place;
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) ++place;
        w = w->nextInFocusChain();
    } while (w != first);
    throw platform::RuntimeError("Control is not a tab stop");
}
