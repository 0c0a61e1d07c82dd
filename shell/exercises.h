#pragma once

#include <memory>
#include <span>

class ExerciseWindow;
class Host;

// One exercise of the program, a row of the table every list of exercises is made from: the
// main menu's rows, the entry steps, which go-to buttons each window handles itself, and the
// program's windows.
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
};

// Every exercise, numbered from 1 in order.
std::span<const Exercise> Exercises();
// The row of exercise n; nullptr outside the table.
const Exercise* ExerciseRow(int n);
