#pragma once

#include <QString>

#include "frame/shared.h"

namespace platform {
class Form;
class RandomSource;
class Services;
}  // namespace platform

// The program as the exercise windows see it: the shared values, the services they talk to the
// learner through, the draw, and the ways to the windows above them. The shell implements it,
// so that the windows below it need not know one another.
class Host {
public:
    Host(platform::Services& services, platform::RandomSource& random) : sys(services), rnd(random)
    {
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Shared shared;
    platform::Services& sys;
    platform::RandomSource& rnd;

    // The entry steps into exercise n (1..ExerciseCount()) from the window `source`, which they
    // unload.
    virtual void EnterExercise(int n, platform::Form& source) = 0;
    // Shows the main menu; with focusEnd its End button takes the focus.
    virtual void ShowMainMenu(bool focusEnd) = 0;
    // Ends the program at once through the services.
    virtual void End() = 0;
    // Shows the About window the way every About command does.
    virtual void ShowAbout() = 0;
    // How many exercises there are (numbered from 1), and whether `window` runs exercise n.
    virtual int ExerciseCount() const = 0;
    virtual bool RunsExercise(const platform::Form& window, int n) const = 0;
    // The control name of the go-to button of exercise n in `window`.
    virtual QString NumberButtonName(const platform::Form& window, int n) const = 0;

protected:
    ~Host() = default;
};
