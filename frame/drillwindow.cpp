/*
 * Carries out what the drill's hooks ask on the window's own controls: each Part is resolved to a
 * widget through Control, and messages go to the frame's shared boxes. The controls must have been
 * handed over by FillDrill before a hook runs.
 */
#include "frame/drillwindow.h"

#include "frame/host.h"
#include "platform/services.h"
#include "platform/twips.h"

// Drill copies the rules, but their spans still point at the caller's switch arrays, which must
// outlive the window, as must the program's random source.
DrillWindow::DrillWindow(Host& program, const QString& name, const Rules& rules)
    : ExerciseWindow(program, name), Drill(rules, program.rnd)
{
}

ExerciseWindow::FrameLayout DrillWindow::DrillFrame()
{
    FrameLayout f;
    f.background = platform::Bgr(0x00DDDDCE);
    f.closeTw = QRect(2160, 0, 1095, 495);
    f.gotoLabelTw = QRect(4680, 120, 2055, 375);
    f.numberWidthTw = 615;
    // Columns stand 600 twips apart under buttons 615 wide, so neighbours overlap by 15: the first
    // ends at 7455, the second starts at 7440.
    f.numberLeftsTw = {6840, 7440, 8040, 8640};
    f.closeFocusesEnd = true;
    f.charButtonName = "Command11";
    f.chartName = "Label6";
    f.chartFore = platform::Bgr(0x00FF0000);
    f.chartBack = platform::Bgr(0x00FFFFFF);
    f.chartFont = platform::VbFont(QStringLiteral("MS Sans Serif"), 12);
    f.chartLeadingBlank = true;
    f.chartWordWrap = true;
    return f;
}

QWidget* DrillWindow::Control(Part part) const
{
    switch (part) {
        case Part::kStart:
            return drill_->start;
        case Part::kNext:
            return drill_->next;
        case Part::kSolution:
            return drill_->solution;
        case Part::kPlus:
            return drill_->plus;
        case Part::kAnswer:
            return drill_->answer;
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // of an unhandled Part.
    throw platform::RuntimeError("No such control");
}

void DrillWindow::SetEnabled(Part part, bool enabled)
{
    Control(part)->setEnabled(enabled);
}

void DrillWindow::SetStartCaption(const QString& caption)
{
    drill_->start->setText(caption);
}

void DrillWindow::Focus(Part part)
{
    platform::SetFocus(Control(part));
}

void DrillWindow::ShowPlus(bool shown)
{
    drill_->invitation->setVisible(shown);
    drill_->plus->setVisible(shown);
}

void DrillWindow::AppendLog(const QString& text)
{
    drill_->log->AppendText(text);
}

void DrillWindow::ClearLog()
{
    drill_->log->SetText(QString());
}

void DrillWindow::Say(Message message)
{
    // The style applies to the solution box alone, and Answer() runs only for that message.
    SayDrill(message, platform::kExclamation, [this] { return Answer(); });
}
