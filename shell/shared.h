#pragma once

#include <QString>

namespace platform {
class Form;
}

// The values that pass between windows. One instance lives in the Program, so a test can start
// each case from a fresh set.
struct Shared {
    // The exercise that the suffix or sentence window runs (1-6); the verb window keeps the
    // index of its current gap (0-9) here.
    int ExerciseNo = 0;
    QString TitleText;
    QString WrongText;
    QString DoneText;
    QString NewLine;
    int AboutShown = 0;

    void SetTexts();
};

// Centres a window on the screen, in twips, as single-precision divisions; not clamped.
void CenterForm(platform::Form& form);
