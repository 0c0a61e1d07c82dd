#pragma once

#include <QString>
#include <QTest>
#include <memory>

#include "platform/draw.h"
#include "platform/form.h"
#include "platform/services.h"
#include "shell/program.h"

// Drops the offscreen platform's warnings about window features it lacks.
void QuietOffscreenWarnings();

// A fresh program for one test case: recorded message boxes, a scripted draw, and helpers to
// reach the windows the way a learner would.
struct TestApp {
    TestApp();
    ~TestApp();

    platform::RecordingServices sys;
    platform::ScriptedRandom rnd;
    std::unique_ptr<Program> program;

    Shared& shared() { return program->shared; }
    // Skips the splash: the main menu as it stands after start-up.
    void OpenMainMenu();
    // The main menu, then its picture button n.
    void OpenExercise(int n);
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
