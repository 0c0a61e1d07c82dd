/*
 * Builds the program's windows from a table of exercises and routes requests between them. The
 * constructor makes the splash, background and menu windows, then one window per distinct maker in
 * the table, and notes which window runs each exercise number. Later requests by number go through
 * that index. When the last window goes, End() marks the program ended and passes the call on to
 * the services.
 */
#include "shell/program.h"

#include <map>

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/verbs/p03d8.h"
#include "platform/services.h"
#include "platform/subscript.h"
#include "shell/alap.h"
#include "shell/entry.h"
#include "shell/exercises.h"
#include "shell/hatter.h"
#include "shell/sobre.h"

Program::Program(platform::Services& services, platform::RandomSource& random)
    : Program(services, random, Exercises())
{
}

// sobre_ and hatter_ must exist before alap_, whose constructor takes both by reference; the order
// of the members in the class decides this, not the order written here.
Program::Program(platform::Services& services, platform::RandomSource& random,
                 std::span<const Exercise> table)
    : Host(services, random),
      table_(table),
      sobre_(std::make_unique<sobre>(*this)),
      hatter_(std::make_unique<hatter>()),
      alap_(std::make_unique<alap>(*this, *hatter_, *sobre_, table))
{
    // Maps each maker to the index of its window, so rows with the same maker share one window:
    // makers A, A, B give two windows and a windowOf_ of 0, 0, 1.
    std::map<std::unique_ptr<ExerciseWindow> (*)(Host&), std::size_t> made;
    for (const Exercise& row : table_) {
        auto [at, isNew] = made.try_emplace(row.window, exercises_.size());
        if (isNew) exercises_.push_back(row.window(*this));
        windowOf_.push_back(at->second);
    }
    // The program ends with its last window, however that window went.
    platform::Form::SetLastWindowGone([this] { End(); });
}

Program::~Program()
{
    // The callback holds `this`, and the windows are destroyed only after this body, so it is
    // cleared first; a window going away then cannot call End() on a half-destroyed Program.
    platform::Form::SetLastWindowGone(nullptr);
}

void Program::Start()
{
    Sobre().Show();
}

void Program::End()
{
    ended_ = true;
    sys.End();
}

void Program::EnterExercise(int n, platform::Form& source)
{
    // A number outside the table is ignored. The call below needs its `::` because this method
    // hides the free function of the same name.
    const Exercise* row = ExerciseRow(table_, n);
    if (!row) return;
    ::EnterExercise(shared, *row, WindowOf(n), &source == alap_.get(), source);
}

void Program::ShowMainMenu(bool focusEnd)
{
    alap& menu = Alap();
    menu.Show();
    if (focusEnd) menu.FocusEnd();
}

void Program::ShowAbout()
{
    Sobre().ShowAsAbout();
}

std::span<const Exercise> Program::Table() const
{
    return table_;
}

int Program::ExerciseCount() const
{
    return int(windowOf_.size());
}

bool Program::RunsExercise(const platform::Form& window, int n) const
{
    // The range is tested first, so 0 or a number past the table answers false without reaching
    // WindowOf().
    return n >= 1 && n <= ExerciseCount() && &WindowOf(n) == &window;
}

QString Program::NumberButtonName(const platform::Form& window, int n) const
{
    return GotoButtonName(platform::At(table_, n - 1), window.Name());
}

ExerciseWindow& Program::WindowOf(int n) const
{
    return *exercises_.at(platform::At(windowOf_, n - 1));
}

template <class Window>
Window& Program::Find()
{
    // The first match in table order wins; a table with no row for this class ends in the throw
    // below.
    for (const std::unique_ptr<ExerciseWindow>& window : exercises_) {
        if (auto* found = dynamic_cast<Window*>(window.get())) return *found;
    }
    throw platform::RuntimeError("No such window");
}

p03d1& Program::P03d1()
{
    return Find<p03d1>();
}

p03d4& Program::P03d4()
{
    return Find<p03d4>();
}

p03d7& Program::P03d7()
{
    return Find<p03d7>();
}

p03d8& Program::P03d8()
{
    return Find<p03d8>();
}

platform::Form* Program::FormByName(const QString& name)
{
    for (platform::Form* form :
         {static_cast<platform::Form*>(sobre_.get()), static_cast<platform::Form*>(alap_.get()),
          static_cast<platform::Form*>(hatter_.get())}) {
        if (form->Name() == name) return form;
    }
    for (const std::unique_ptr<ExerciseWindow>& form : exercises_) {
        if (form->Name() == name) return form.get();
    }
    return nullptr;
}

std::vector<ExerciseWindow*> Program::ExerciseWindows() const
{
    std::vector<ExerciseWindow*> windows;
    for (const std::unique_ptr<ExerciseWindow>& form : exercises_) windows.push_back(form.get());
    return windows;
}

platform::Form* Program::LoadedExercise()
{
    for (const std::unique_ptr<ExerciseWindow>& form : exercises_) {
        if (form->IsLoaded()) return form.get();
    }
    return nullptr;
}
