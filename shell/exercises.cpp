/*
 * Keeps the fixed table of exercises and the look-ups over it. A row ties an exercise's number to
 * the factory of its window, its entry in the main menu and the buttons that lead to it from the
 * exercise windows. Several rows share one window class, so the number is what tells exercises
 * apart.
 */
#include "shell/exercises.h"

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/verbs/p03d8.h"

namespace {

// Gives every window class the same function signature, so a row can hold its factory; the caller
// owns the new window.
template <class Window>
std::unique_ptr<ExerciseWindow> Make(Host& host)
{
    return std::make_unique<Window>(host);
}

// Rows must stand in number order from 1 without gaps: ExerciseRow indexes by position, and the
// main menu places its buttons by number.
const Exercise kExercises[] = {
    {1, Make<p03d1>, true, "Label1", "Put in the correct suffixes. (-ban-ben)",
     ":/assets/button1.svg", "p03d1.Command10 p03d4.Command10 p03d7.Command10 p03d8.Command5"},
    {2, Make<p03d1>, true, "Label3", "Put in the correct suffixes. (-n/-on/-en/-ön)",
     ":/assets/button2.svg", "p03d1.Command5 p03d4.Command5 p03d7.Command5 p03d8.Command6"},
    {3, Make<p03d1>, true, "Label4", "Put in the correct suffixes. (-t/-ot/-at/-et/-öt)",
     ":/assets/button3.svg", "p03d1.Command13 p03d4.Command6 p03d7.Command13 p03d8.Command7"},
    {4, Make<p03d4>, true, "Label2", "Put in the missing suffixes. (Hol?)", ":/assets/button4.svg",
     "p03d1.Command16 p03d4.Command7 p03d7.Command16 p03d8.Command8"},
    {5, Make<p03d4>, true, "Label6", "Put in the missing suffixes. (direct object)",
     ":/assets/button5.svg", "p03d1.Command7 p03d4.Command11 p03d7.Command7 p03d8.Command11"},
    {6, Make<p03d4>, true, "Label5", "Put in the missing suffixes. (verbs)", ":/assets/button6.svg",
     "p03d1.Command15 p03d4.Command12 p03d7.Command15 p03d8.Command12"},
    // The number and verb windows run one exercise each and leave ExerciseNo as it was: the
    // verb window opens on the gap the value names.
    {7, Make<p03d7>, false, "Label7", "Write the numbers in words.", ":/assets/button7.svg",
     "p03d1.Command8 p03d4.Command13 p03d7.Command8 p03d8.Command13"},
    // The label texts stand as they are, the double blank of Label8 included, on purpose
    // (test_layout pins them).
    {8, Make<p03d8>, false, "Label8", "Put in the  missing verbs.", ":/assets/button8.svg",
     "p03d1.Command14 p03d4.Command14 p03d7.Command14 p03d8.Command14"},
};

}  // namespace

std::span<const Exercise> Exercises()
{
    return kExercises;
}

const Exercise* ExerciseRow(std::span<const Exercise> table, int n)
{
    // Testing n < 1 first keeps a negative from becoming a huge unsigned value.
    if (n < 1 || std::size_t(n) > table.size()) return nullptr;
    return &table[std::size_t(n - 1)];
}

QString GotoButtonName(const Exercise& row, const QString& window)
{
    // The dot keeps "p03d1" from matching a longer name such as "p03d10".
    const QString prefix = window + QLatin1Char('.');
    // Row 3 in window "p03d4" matches "p03d4.Command6" and gives "Command6".
    for (const QString& name : QString::fromLatin1(row.gotoNames).split(u' ', Qt::SkipEmptyParts)) {
        if (name.startsWith(prefix)) return name.mid(prefix.size());
    }
    return QStringLiteral("Goto%1").arg(row.number);
}
