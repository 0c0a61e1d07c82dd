#pragma once

#include <QString>
#include <memory>
#include <span>

class ExerciseWindow;
class Host;

// One exercise of the program, a row of the table every list of exercises is made from: the
// main menu's rows, the entry steps, the go-to buttons of every window (their names, and which
// ones a window handles itself), and the program's windows.
struct Exercise {
    int number;
    // The window that runs it; rows that share a window share one maker.
    std::unique_ptr<ExerciseWindow> (*window)(Host&);
    // Entering it sets Shared::ExerciseNo first, for a window that runs several.
    bool numbered;
    // The main menu's label beside the picture button: its control name and its text.
    const char* menuLabel;
    const char* menuCaption;
    // The picture of the main menu's button.
    const char* picture;
    // Its go-to button's control name in the windows that name it, each as "window.control",
    // blank-separated (GotoButtonName).
    const char* gotoNames = "";
};

// Every exercise, numbered from 1 in order.
std::span<const Exercise> Exercises();
// The row of exercise n in `table`; nullptr outside it.
const Exercise* ExerciseRow(std::span<const Exercise> table, int n);
// The control name of the go-to button of exercise `row` in the window named `window`: the name
// the row gives it there, else "Goto" and the number.
QString GotoButtonName(const Exercise& row, const QString& window);
