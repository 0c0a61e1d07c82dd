#pragma once

class Program;
namespace platform {
class Form;
}

// Opens exercise n (1-8) from the window `source` and unloads that window: the main menu's
// picture buttons and the exercise windows' "Go to exercise:" buttons take the same steps.
void EnterExercise(Program& program, int n, platform::Form& source);
