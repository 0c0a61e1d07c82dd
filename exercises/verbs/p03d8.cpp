#include "exercises/verbs/p03d8.h"

#include "platform/twips.h"
#include "shell/program.h"

using platform::Bgr;
using platform::VbFont;

p03d8::p03d8(Program& program) : ExerciseWindow(program, QStringLiteral("p03d8")) {}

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
    f.numberNames = {"Command5", "Command6", "Command7", "Command8",
                     "Command11", "Command12", "Command13", "Command14"};
    f.own = {false, false, false, false, false, false, false, true};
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
    CreateFrame();

}

void p03d8::Load()
{
    CenterForm(*this);
    program_.shared.SetTexts();
    mnuOntop_Click();
    program_.shared.TitleText += QStringLiteral("  8.");
    SetCaption(program_.shared.TitleText);
    Ctl(QStringLiteral("Command14"))->setEnabled(false);
}
