#include "exercises/numbers/p03d7.h"

#include "platform/twips.h"
#include "shell/program.h"

using platform::Bgr;
using platform::VbFont;

p03d7::p03d7(Program& program) : ExerciseWindow(program, QStringLiteral("p03d7")) {}

ExerciseWindow::FrameLayout p03d7::Frame() const
{
    FrameLayout f;
    f.background = Bgr(0x00DDDDCE);
    f.closeCaption = QStringLiteral("Clos&e");
    f.closeTw = QRect(2160, 0, 1095, 495);
    f.gotoLabelTw = QRect(4680, 120, 2055, 375);
    f.numberWidthTw = 615;
    f.numberLeftsTw = {6840, 7440, 8040, 8640};
    f.numberNames = {"Command10", "Command5", "Command13", "Command16",
                     "Command7", "Command15", "Command8", "Command14"};
    f.own = {false, false, false, false, false, false, true, false};
    f.closeFocusesEnd = true;
    f.charButtonName = "Command11";
    f.charButtonTw = QRect(0, 5280, 735, 495);
    f.chartName = "Label6";
    f.chartTw = QRect(720, 5400, 8415, 375);
    f.chartFore = Bgr(0x00FF0000);
    f.chartBack = Bgr(0x00FFFFFF);
    f.chartFont = VbFont(QStringLiteral("MS Sans Serif"), 12);
    f.chartLeadingBlank = true;
    f.chartWordWrap = true;
    f.charFocusesText2 = true;
    return f;
}

void p03d7::CreateControls()
{
    CreateFrame();
    const QFont arial = VbFont(QStringLiteral("Arial"), 12);
    AddLabel(QStringLiteral("Label7"), QString(), QRect(120, 600, 375, 375), arial);
    AddLabel(QStringLiteral("Label2"), QStringLiteral("Write the numbers in words."),
             QRect(480, 600, 4095, 375), arial);
    AddAnswerBox(QStringLiteral("Text2"), QRect(1080, 3840, 3255, 495),
                 VbFont(QStringLiteral("MS Serif"), 13.5), QStringLiteral("Number in words"));
}

void p03d7::Load()
{
    CenterForm(*this);
    program_.shared.SetTexts();
    Show();
    mnuOntop_Click();
    program_.shared.TitleText += QStringLiteral(" 7.");
    SetCaption(program_.shared.TitleText);
}
