#include "exercises/sentence/p03d4.h"

#include "platform/twips.h"
#include "shell/program.h"

using platform::Bgr;
using platform::VbFont;

p03d4::p03d4(Program& program) : ExerciseWindow(program, QStringLiteral("p03d4")) {}

ExerciseWindow::FrameLayout p03d4::Frame() const
{
    FrameLayout f;
    f.background = Bgr(0x00808000);
    f.closeCaption = QStringLiteral("Clos&e");
    f.closeTw = QRect(1200, 0, 1215, 495);
    f.gotoLabelTw = QRect(5160, 120, 2055, 375);
    f.gotoWhite = true;
    f.numberWidthTw = 495;
    f.numberLeftsTw = {7320, 7800, 8280, 8760};
    f.numberNames = {"Command10", "Command5", "Command6", "Command7",
                     "Command11", "Command12", "Command13", "Command14"};
    f.own = {false, false, false, true, true, true, false, false};
    f.charButtonName = "Command9";
    f.charButtonTw = QRect(120, 5400, 855, 495);
    f.chartName = "Label5";
    f.chartTw = QRect(960, 5520, 8175, 375);
    f.chartFore = Bgr(0x00000000);
    f.chartBack = Bgr(0x00FFFFFF);
    f.chartFont = VbFont(QStringLiteral("MS Serif"), 12);
    return f;
}

void p03d4::CreateControls()
{
    CreateFrame();

}

void p03d4::Load()
{
    CenterForm(*this);
    program_.shared.SetTexts();
    mnuOntop_Click();
    SetCaption(program_.shared.TitleText + QStringLiteral(" %1.").arg(program_.shared.ExerciseNo));
}
