#pragma once

struct Exercise;
struct Shared;
class ExerciseWindow;
namespace platform {
class Form;
}

// Opens exercise `row` in its window `target` from the window `source` (fromMenu: the main
// menu) and unloads `source`: the main menu's picture buttons and the exercise windows' "Go to
// exercise:" buttons take the same steps.
void EnterExercise(Shared& shared, const Exercise& row, ExerciseWindow& target, bool fromMenu,
                   platform::Form& source);
