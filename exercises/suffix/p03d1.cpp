#include "exercises/suffix/p03d1.h"

#include "platform/twips.h"
#include "shell/program.h"

using platform::Bgr;
using platform::VbFont;

p03d1::p03d1(Program& program) : ExerciseWindow(program, QStringLiteral("p03d1")) {}

ExerciseWindow::FrameLayout p03d1::Frame() const
{
    FrameLayout f;
    f.background = Bgr(0x00DDDDCE);
    f.closeCaption = QStringLiteral("Cl&ose");
    f.closeTw = QRect(2160, 0, 1095, 495);
    f.gotoLabelTw = QRect(4680, 120, 2055, 375);
    f.numberWidthTw = 615;
    f.numberLeftsTw = {6840, 7440, 8040, 8640};
    f.numberNames = {"Command10", "Command5", "Command13", "Command16",
                     "Command7", "Command15", "Command8", "Command14"};
    f.own = {true, true, true, false, false, false, false, false};
    f.closeFocusesEnd = true;
    f.charButtonName = "Command11";
    f.charButtonTw = QRect(120, 5280, 735, 495);
    f.chartName = "Label6";
    f.chartTw = QRect(840, 5400, 8295, 375);
    f.chartFore = Bgr(0x00FF0000);
    f.chartBack = Bgr(0x00FFFFFF);
    f.chartFont = VbFont(QStringLiteral("MS Sans Serif"), 12);
    f.chartLeadingBlank = true;
    f.chartWordWrap = true;
    f.charFocusesText2 = true;
    return f;
}

void p03d1::CreateControls()
{
    CreateFrame();
    const QFont arial = VbFont(QStringLiteral("Arial"), 12);
    AddLabel(QStringLiteral("Label7"), QString(), QRect(120, 600, 375, 375), arial);
    auto* label3 = AddLabel(QStringLiteral("Label3"), QString(), QRect(480, 3840, 2175, 495),
                            VbFont(QStringLiteral("MS Sans Serif"), 13.5));
    label3->SetBorder(true);
    label3->setAlignment(Qt::AlignCenter);
    platform::SetBackColor(label3, Bgr(0x006698CC));
    AddAnswerBox(QStringLiteral("Text2"), QRect(5160, 3840, 735, 495),
                 VbFont(QStringLiteral("MS Serif"), 13.5), QStringLiteral("Suffix"));
}

void p03d1::Load()
{
    CenterForm(*this);
    mnuOntop_Click();
    program_.shared.SetTexts();
    SetCaption(program_.shared.TitleText + QStringLiteral(" %1.").arg(program_.shared.ExerciseNo));
}
