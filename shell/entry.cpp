#include "shell/entry.h"

#include "frame/exercisewindow.h"
#include "shell/alap.h"
#include "shell/exercises.h"
#include "shell/program.h"

void EnterExercise(Program& program, int n, platform::Form& source)
{
    const Exercise* row = ExerciseRow(n);
    if (!row) return;
    const bool fromMenu = &source == static_cast<platform::Form*>(&program.Alap());
    if (row->numbered) program.shared.ExerciseNo = n;
    ExerciseWindow& target = program.WindowOf(n);
    target.Show();
    target.Entered(n, fromMenu);
    source.Unload();
}
