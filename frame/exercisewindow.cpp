#include "frame/exercisewindow.h"

#include <QMenuBar>

#include "frame/host.h"
#include "frame/mapkey.h"
#include "platform/services.h"
#include "platform/subscript.h"
#include "platform/twips.h"

using platform::PxRect;

ExerciseWindow::ExerciseWindow(Host& program, const QString& name)
    : platform::Form(name), program_(program)
{
}

platform::Form::Style ExerciseWindow::FormStyle() const
{
    Style style;
    style.widthTw = 9210;
    style.heightTw = 5880;
    style.background = Frame().background;
    style.minMaxButtons = false;
    return style;
}

void ExerciseWindow::CreateFrame()
{
    const FrameLayout frame = Frame();
    QMenuBar* bar = Window()->menuBar();
    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    QAction* ontop = options->addAction(QStringLiteral("On&Top"));
    ontop->setObjectName(QStringLiteral("mnuOntop"));
    ontop->setCheckable(true);
    On(ontop, &QAction::triggered, [this, ontop] {
        // The handler decides from the check mark as it was before the click.
        ontop->setChecked(!ontop->isChecked());
        mnuOntop_Click();
    });
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* how = help->addAction(QStringLiteral("&How to..."));
    how->setObjectName(QStringLiteral("mnuHow"));
    On(how, &QAction::triggered, [this] { mnuHow_Click(); });
    QAction* about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    On(about, &QAction::triggered, [this] { mnuAbout_Click(); });

    const QFont buttonFont = platform::VbFont(QStringLiteral("MS Sans Serif"), 9.75);
    QPushButton* close =
        AddButton(QStringLiteral("Command3"), frame.closeCaption, frame.closeTw, buttonFont);
    On(close, &QPushButton::clicked, [this] { Close_Click(); });

    platform::Label* gotoLabel =
        AddLabel(QStringLiteral("Label4"), QStringLiteral("Go to exercise:"), frame.gotoLabelTw,
                 platform::VbFont(QStringLiteral("Arial"), 12));
    gotoLabel->setAlignment(Qt::AlignCenter);
    if (frame.gotoWhite) platform::SetForeColor(gotoLabel, Qt::white);

    const QFont numberFont = platform::VbFont(QStringLiteral("MS Sans Serif"), 13.5);
    std::vector<QPushButton*> numbers;
    for (int number = 1; number <= program_.ExerciseCount(); ++number) {
        const std::size_t i = std::size_t(number - 1);
        const QRect place(frame.numberLeftsTw[i % 4], 480 * int(i / 4), frame.numberWidthTw, 495);
        const QString name = program_.NumberButtonName(*this, number);
        QPushButton* button = AddButton(name, QStringLiteral("&%1").arg(number), place, numberFont);
        button->setAccessibleName(QStringLiteral("Exercise %1").arg(number));
        numbers.push_back(button);
        if (program_.RunsExercise(*this, number)) {
            On(button, &QPushButton::clicked, [this, number] { OwnNumber(number); });
        } else {
            On(button, &QPushButton::clicked,
               [this, number] { program_.EnterExercise(number, *this); });
        }
    }

    QPushButton* charButton = AddButton(QString::fromLatin1(frame.charButtonName),
                                        QStringLiteral("&Char"), frame.charButtonTw, buttonFont);
    // The chart is no tab stop, so the button that shows it also tells what it holds.
    charButton->setAccessibleDescription(
        QStringLiteral("Shows or hides the key chart, the keys that type the Hungarian letters. ") +
        keymap::KeyChartInWords());
    On(charButton, &QPushButton::clicked, [this] { Char_Click(); });
    const QString chartText = keymap::KeyChartText(frame.chartLeadingBlank);
    platform::Label* chart = AddLabel(QString::fromLatin1(frame.chartName), chartText,
                                      frame.chartTw, frame.chartFont, true);
    // A label's name replaces its text over the accessibility bus. The chart's text is all
    // punctuation, which a speech synthesizer reads by its names: the name only says what it
    // is, and the description says the keys in words. A notice, it is said each time Char
    // shows it, wherever the focus is.
    chart->setAccessibleName(QStringLiteral("Key chart"));
    chart->setAccessibleDescription(keymap::KeyChartInWords());
    chart->setAlignment(Qt::AlignCenter);
    chart->setWordWrap(frame.chartWordWrap);
    chart->SetBorder(true);
    platform::SetForeColor(chart, frame.chartFore);
    platform::SetBackColor(chart, frame.chartBack);
    chart->setVisible(false);
    // The chart meets the button's edge: a label never covers a button it touches.
    charButton->raise();
    frame_.Fill({ontop, close, numbers, charButton, chart});
}

QPushButton* ExerciseWindow::NumberButton(int n) const
{
    return platform::At(frame_->numbers, n - 1);
}

void ExerciseWindow::Entered(int n, bool /*fromMenu*/)
{
    NumberButton(n)->setEnabled(false);
}

void ExerciseWindow::mnuOntop_Click()
{
    QAction* ontop = frame_->ontop;
    const bool wasOn = ontop->isChecked();
    SetTopmost(!wasOn);
    ontop->setChecked(!wasOn);
}

void ExerciseWindow::mnuHow_Click()
{
    const Shared& s = program_.shared;
    const QString first =
        Frame().gapsHowTo ? QStringLiteral(
                                "Click the \"Start\" button and put your solution in any of the "
                                "gaps. Then press the \"Enter\" key. Go on.")
                          : QStringLiteral(
                                "Click the \"Start\" button and put your solution in the gap. Then "
                                "press the \"Enter\" key. Go on.");
    // "desappear" is spelled so on purpose: the text stands as the learners know it
    // (test_frame pins it).
    const QString second = QStringLiteral(
        "If you want to see how to type the special Hungarian characters (á, é etc.) on an "
        "English keyboard, click the \"Char\" button. If you want that information to "
        "desappear, click again.");
    program_.sys.MsgBox(platform::kInformation, s.TitleText, first + s.NewLine + s.NewLine + second,
                        Window());
    AfterHowTo();
}

void ExerciseWindow::mnuAbout_Click()
{
    program_.ShowAbout();
}

void ExerciseWindow::Close_Click()
{
    program_.ShowMainMenu(Frame().closeFocusesEnd);
    Unload();
}

void ExerciseWindow::Char_Click()
{
    QWidget* chart = frame_->chart;
    QWidget* focus = ChartFocus();
    if (!focus) {
        chart->setVisible(!chart->isVisible());
        return;
    }
    if (chart->isVisible()) {
        chart->setVisible(false);
        return;
    }
    chart->setVisible(true);
    if (focus->isVisible()) platform::SetFocus(focus);
}

// Name and caption are both texts, but the name is what every test and the screen reader's
// checks find the control by, so a swapped pair fails at once.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QPushButton* ExerciseWindow::AddButton(const QString& name, const QString& caption, QRect tw,
                                       const QFont& font)
{
    auto* button = new QPushButton(caption, Client());
    button->setObjectName(name);
    button->setGeometry(PxRect(tw));
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

platform::TextBox* ExerciseWindow::AddTextBox(const QString& name, QRect tw, const QFont& font,
                                              const QString& accessibleName)
{
    auto* box = new platform::TextBox(Client());
    box->setObjectName(name);
    box->setGeometry(PxRect(tw));
    box->setFont(font);
    box->setAccessibleName(accessibleName);
    return box;
}

platform::TextBox* ExerciseWindow::AddAnswerBox(const QString& name, QRect tw, const QFont& font,
                                                const QString& accessibleName)
{
    platform::TextBox* box = AddTextBox(name, tw, font, accessibleName);
    box->keyPress = [](char16_t& code) { platform::Trap([&] { keymap::MapKey(code); }); };
    return box;
}

platform::TextBox* ExerciseWindow::AddReadOnlyBox(const QString& name, QRect tw, const QFont& font,
                                                  const QString& accessibleName)
{
    platform::TextBox* box = AddTextBox(name, tw, font, accessibleName);
    // What it shows reaches the screen reader as its text: described as well, it was said twice.
    box->setReadOnly(true);
    return box;
}

platform::MemoBox* ExerciseWindow::AddLog(const QString& name, QRect tw, const QFont& font,
                                          bool locked, const QString& accessibleName)
{
    auto* log = new platform::MemoBox(Client());
    log->setObjectName(name);
    log->setGeometry(PxRect(tw));
    log->setFont(font);
    log->setReadOnly(locked);
    log->setAccessibleName(accessibleName);
    // A screen reader reads the log's text through its text interface: described as well, the
    // text was said twice.
    log->SetDescribesText(false);
    log->changed = [log] { log->CaretToEnd(); };
    return log;
}

// As AddButton: a swapped name and caption fails every lookup of the label.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
platform::Label* ExerciseWindow::AddLabel(const QString& name, const QString& caption, QRect tw,
                                          const QFont& font, bool notice)
{
    auto* label = notice ? new platform::Notice(Client()) : new platform::Label(Client());
    label->setObjectName(name);
    label->setText(caption);
    label->setGeometry(PxRect(tw));
    label->setFont(font);
    return label;
}

void ExerciseWindow::SayWrong()
{
    program_.sys.Beep();
    program_.sys.MsgBox(platform::kExclamation, program_.shared.TitleText,
                        program_.shared.WrongText, Window());
}

void ExerciseWindow::SayDone()
{
    program_.sys.MsgBox(platform::kStop, program_.shared.TitleText, program_.shared.DoneText,
                        Window());
}

void ExerciseWindow::SaySolution(platform::MsgStyle style, const QString& answer)
{
    program_.sys.MsgBox(style, program_.shared.TitleText,
                        QStringLiteral("The correct solution is: ") + answer, Window());
}

void ExerciseWindow::SayDrill(Saying saying, platform::MsgStyle solutionStyle,
                              const std::function<QString()>& answer)
{
    switch (saying) {
        case Saying::kWrong:
            SayWrong();
            return;
        case Saying::kDone:
            SayDone();
            return;
        case Saying::kSolution:
            SaySolution(solutionStyle, answer());
            return;
    }
}

void ExerciseWindow::DescribeItem(std::initializer_list<QWidget*> boxes, const QString& said,
                                  QWidget* start, const QString& onStart)
{
    for (QWidget* box : boxes) box->setAccessibleDescription(said);
    // Start's is set only when it changes: each item drawn passes here, and every description
    // set is an event for the screen reader, changed or not.
    if (start->accessibleDescription() != onStart) start->setAccessibleDescription(onStart);
}

void ExerciseWindow::SetTabOrder(std::initializer_list<std::vector<QWidget*>> parts)
{
    QWidget* previous = nullptr;
    for (const std::vector<QWidget*>& part : parts) {
        for (QWidget* next : part) {
            if (previous) QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
}

std::vector<QWidget*> ExerciseWindow::NumberButtons(int first, int last) const
{
    const int end = last == 0 ? program_.ExerciseCount() : last;
    std::vector<QWidget*> buttons;
    for (int n = first; n <= end; ++n) buttons.push_back(NumberButton(n));
    return buttons;
}
