#pragma once

#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "frame/host.h"
#include "shell/exercises.h"

class sobre;
class alap;
class hatter;
class ExerciseWindow;
class p03d1;
class p03d4;
class p03d7;
class p03d8;

// The whole program: the shared values, the services it talks to the learner through, and each
// window once (the exercise windows as the table of exercises, shell/exercises.h, lists them).
// The app makes one; a test makes a fresh one for every case, and may give it a table of its own.
class Program final : public Host {
public:
    Program(platform::Services& services, platform::RandomSource& random);
    Program(platform::Services& services, platform::RandomSource& random,
            std::span<const Exercise> table);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Opens the start-up splash.
    void Start();
    void End() override;
    bool Ended() const { return ended_; }

    void EnterExercise(int n, platform::Form& source) override;
    void ShowMainMenu(bool focusEnd) override;
    void ShowAbout() override;
    int ExerciseCount() const override;
    bool RunsExercise(const platform::Form& window, int n) const override;
    QString NumberButtonName(const platform::Form& window, int n) const override;
    // The table the program was made from. Out of line: Emscripten's libc++ weighs span's range
    // constructor on the copy, which needs Exercise complete.
    std::span<const Exercise> Table() const;

    sobre& Sobre() { return *sobre_; }
    alap& Alap() { return *alap_; }
    hatter& Hatter() { return *hatter_; }
    // The window that runs exercise n (1..ExerciseCount()).
    ExerciseWindow& WindowOf(int n) const;
    // The exercise windows by their classes, for tests and tools.
    p03d1& P03d1();
    p03d4& P03d4();
    p03d7& P03d7();
    p03d8& P03d8();
    // The window by its name ("alap", "p03d1", ...); nullptr for an unknown name.
    platform::Form* FormByName(const QString& name);
    // The exercise window that is loaded, if any.
    platform::Form* LoadedExercise();
    // Each exercise window once, in the order of the table.
    std::vector<ExerciseWindow*> ExerciseWindows() const;

private:
    template <class Window>
    Window& Find();

    std::span<const Exercise> table_;
    std::unique_ptr<sobre> sobre_;
    std::unique_ptr<hatter> hatter_;
    std::unique_ptr<alap> alap_;
    // Each exercise window once, in the order of the table.
    std::vector<std::unique_ptr<ExerciseWindow>> exercises_;
    // The index into exercises_ of each exercise's window, by exercise number - 1.
    std::vector<std::size_t> windowOf_;
    bool ended_ = false;
};
