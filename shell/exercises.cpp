#include "shell/exercises.h"

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/verbs/p03d8.h"

namespace {

template <class Window>
std::unique_ptr<ExerciseWindow> Make(Host& host)
{
    return std::make_unique<Window>(host);
}

const Exercise kExercises[] = {
    {1, Make<p03d1>, true, "Label1", "Put in the correct suffixes. (-ban-ben)",
     ":/assets/button1.svg"},
    {2, Make<p03d1>, true, "Label3", "Put in the correct suffixes. (-n/-on/-en/-ön)",
     ":/assets/button2.svg"},
    {3, Make<p03d1>, true, "Label4", "Put in the correct suffixes. (-t/-ot/-at/-et/-öt)",
     ":/assets/button3.svg"},
    {4, Make<p03d4>, true, "Label2", "Put in the missing suffixes. (Hol?)", ":/assets/button4.svg"},
    {5, Make<p03d4>, true, "Label6", "Put in the missing suffixes. (direct object)",
     ":/assets/button5.svg"},
    {6, Make<p03d4>, true, "Label5", "Put in the missing suffixes. (verbs)",
     ":/assets/button6.svg"},
    // The number and verb windows run one exercise each and leave ExerciseNo as it was: the
    // verb window opens on the gap the value names.
    {7, Make<p03d7>, false, "Label7", "Write the numbers in words.", ":/assets/button7.svg"},
    // The label texts stand as they are, the double blank of Label8 included, on purpose
    // (test_layout pins them).
    {8, Make<p03d8>, false, "Label8", "Put in the  missing verbs.", ":/assets/button8.svg"},
};

}  // namespace

std::span<const Exercise> Exercises()
{
    return kExercises;
}

const Exercise* ExerciseRow(int n)
{
    const std::span<const Exercise> all = Exercises();
    if (n < 1 || std::size_t(n) > all.size()) return nullptr;
    return &all[std::size_t(n - 1)];
}
