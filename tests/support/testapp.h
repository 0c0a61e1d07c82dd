#pragma once

#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>
#include <span>

#include "platform/application.h"
#include "platform/draw.h"
#include "platform/form.h"
#include "platform/services.h"
#include "shell/exercises.h"
#include "shell/program.h"
#include "support/doubles.h"
#include "support/realboxes.h"

// A fault caught in a handler (anything but a platform::QuietEnd) fails the test case that is
// running, with the caught error's message. Every test binary starts so.
void FailTestsOnFaults();

// While one stands, the faults caught in handlers are kept in `lines` instead of failing the test
// case: for a test that plants one.
struct ExpectedFaults {
    ExpectedFaults();
    ~ExpectedFaults();
    ExpectedFaults(const ExpectedFaults&) = delete;
    ExpectedFaults& operator=(const ExpectedFaults&) = delete;
    QStringList lines;
};

// Drops the offscreen platform's warnings about window features it lacks.
void QuietOffscreenWarnings();

// Before the application starts: the offscreen platform configured by `json` (its screens),
// written to a folder of this binary's own, which becomes the working folder.
void UseOffscreenConfig(const QByteArray& json);

// A fresh program for one test case: recorded message boxes, a scripted draw, and helpers to
// reach the windows the way a learner would.
struct TestApp {
    enum class Boxes { kRecorded, kReal };
    explicit TestApp(Boxes boxes = Boxes::kRecorded);
    // A program made from a table of exercises of the test's own.
    explicit TestApp(std::span<const Exercise> table);
    ~TestApp();

    platform::RecordingServices sys;
    // The program's services when it runs with real boxes.
    LiveServices live;
    platform::ScriptedRandom rnd;
    std::unique_ptr<Program> program;

    Shared& shared() { return program->shared; }
    // Skips the splash: the main menu as it stands after start-up.
    void OpenMainMenu();
    // The main menu, then its picture button n.
    void OpenExercise(int n);
    // OpenExercise(n), then the window named window once it is active; nullptr if it never is.
    platform::Form* OpenExerciseWindow(int n, const QString& window);
    // Lets deferred deletions and activation settle.
    static void Settle();

    template <class T = QWidget>
    T* Ctl(const QString& form, const QString& name)
    {
        return program->FormByName(form)->Ctl<T>(name);
    }
    // Clicks a button by name as the learner would (it must be visible and enabled).
    void Click(const QString& form, const QString& name);
    // Types text into a control key by key, so the key hooks see each character.
    void Type(const QString& form, const QString& name, const QString& text);
    void Enter(const QString& form, const QString& name);
    // Titles and texts of recorded boxes since the last call.
    std::vector<platform::RecordedBox> TakeBoxes();
};

// Each exercise window of `program` once, in the order of its table, with the exercise that
// opens it in a test: the second of its exercises where it runs several, so that the entry
// into a window's first exercise is not the only one the tests take.
std::vector<std::pair<int, QString>> ExerciseWindowsOf(const Program& program);

// A data table's rows, one exercise opening each exercise window of the program's table, named
// by the window: columns "n" (the exercise) and "window" (its window's name).
void ExerciseWindowRows();

// QTEST_MAIN with the program's own application object, which ends a handler whose window went
// away under its box, as the program does.
#define PELKO_TEST_MAIN(TestObject)              \
    int main(int argc, char** argv)              \
    {                                            \
        platform::Application app(argc, argv);   \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject test;                         \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&test, argc, argv);  \
    }
