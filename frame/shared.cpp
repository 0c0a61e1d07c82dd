/*
 * Supplies the message texts and the centred placement that windows share; SetTexts leaves
 * ExerciseNo, NewLine and AboutShown as they stand.
 */
#include "frame/shared.h"

#include "platform/form.h"
#include "platform/screen.h"
#include "platform/twips.h"

void Shared::SetTexts()
{
    WrongText = QStringLiteral("Sorry, it's wrong. Try again. Pay attention to the spelling too.");
    TitleText = QStringLiteral("  Pelko!  ---  3. lecke:");
    DoneText = QStringLiteral(
        "This exercise has been accomplished. If you want to restart it, click on the "
        "\"Restart\" button.");
}

void CenterForm(platform::Form& form)
{
    // A screen 15360 twips wide and a form of 6000 give 4680; a form wider than the screen gives a
    // negative left.
    const float left =
        (static_cast<float>(platform::ScreenWidthTw()) - static_cast<float>(form.WidthTw())) / 2.0f;
    const float top =
        (static_cast<float>(platform::ScreenHeightTw()) - static_cast<float>(form.HeightTw())) /
        2.0f;
    form.Move(left, top);
}
