/*
 * Shows and notifies the target window before unloading the source; a row that isn't numbered
 * leaves ExerciseNo unchanged.
 */
#include "shell/entry.h"

#include "frame/exercisewindow.h"
#include "frame/shared.h"
#include "shell/exercises.h"

void EnterExercise(Shared& shared, const Exercise& row, ExerciseWindow& target, bool fromMenu,
                   platform::Form& source)
{
    if (row.numbered) shared.ExerciseNo = row.number;
    target.Show();
    target.Entered(row.number, fromMenu);
    source.Unload();
}
