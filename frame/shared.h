#pragma once

#include <QString>

namespace platform {
class Form;
}

// The values that pass between windows. One instance lives in the Host, so a test can start
// each case from a fresh set.
struct Shared {
    // The exercise that the suffix or sentence window runs (1-6). The verb window keeps the
    // index of its current gap (0-9) in the same variable, through GapIndex: it opens on the gap
    // that the value left by the last exercise names, and every way into exercises 1-6 sets the
    // value anew.
    int ExerciseNo = 0;
    QString TitleText;
    QString WrongText;
    QString DoneText;
    QString NewLine;
    int AboutShown = 0;

    void SetTexts();

    // ExerciseNo in its second role: the verb window's current gap.
    int& GapIndex() { return ExerciseNo; }
    int GapIndex() const { return ExerciseNo; }
};

// Centres a window on the screen, in twips, as single-precision divisions; not clamped.
void CenterForm(platform::Form& form);
