#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "frame/exercisewindow.h"

// The suffix drills, exercises 1-3: a noun is shown in the word box and the learner adds its
// case suffix in the box beside it. The window also switches among its three exercises in place.
class p03d1 : public ExerciseWindow {
    Q_OBJECT
public:
    explicit p03d1(Host& program);

    // Handlers of the window's own buttons.
    void Command1_Click();  // Start / Restart
    void Command2_Click();  // Next
    void Command4_Click();  // Solution
    void Command9_Click();  // Plus
    void Command6_Click();  // "3&a"

    void felir();
    void control();
    void Randi();
    void Change();
    void fals();
    void banlista();
    void banblista();
    void onlista();
    void onblista();
    void tarlista();
    void tarblista();

    // The window's variables: they outlive its controls, so a closed and reopened window
    // finds them as it left them (Load resets only DoneCount and CurIndex).
    int CurIndex = 0;
    int DoneCount = 0;
    int TargetCount = 0;
    int Missed = 0;
    int PlusMode = 0;
    QString Expected;
    QString Given;
    std::array<QString, 33> Ex1Prompts, Ex1Answers;
    std::array<QString, 30> Ex2Prompts, Ex2Answers;
    std::array<QString, 46> Ex3Prompts, Ex3Answers;

protected:
    FrameLayout Frame() const override;
    void CreateControls() override;
    void Load() override;
    // "&1", "&2", "&3": switch to that exercise in place.
    void OwnNumber(int n) override;

private:
    struct Pool {
        std::span<QString> prompts;
        std::span<QString> answers;
    };
    // The pools of ExerciseNo; empty for any other value.
    Pool CurrentPool();
    // Last index of the current exercise's standard or Plus set; -1 outside exercises 1-3.
    int LastIndex() const;

    void DrawNext(std::int16_t lo, std::int16_t hi);
    void AcceptItem();
    void ShowWrong();
    // Both answer boxes tell the word on show and that its suffix is missing; none when empty.
    void DescribeWord(const QString& word);
    void ShowExercise(const QString& number, const QString& pattern, std::uint32_t colour);
};
