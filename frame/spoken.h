#pragma once

#include <QString>

// A text as a screen reader should say it, for accessible names and descriptions only: at its
// default punctuation level the speech synthesizer reads brackets and slashes aloud. A bracketed
// part loses its brackets ("(gap)": "gap"), and suffixes given as alternatives are listed as
// words ("(-n/-on/-en/-ön)": "-n, -on, -en or -ön"; "(-ban-ben)": "-ban or -ben").
QString ForTheEar(const QString& text);

// What the Plus button does, which the label beside it tells the eye.
QString PlusDescription();
