#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "frame/drillwindow.h"

// The suffix drills, exercises 1-3: a noun is shown in the word box and the learner adds its
// case suffix in the box beside it. The window also switches among its three exercises in place.
class p03d1 : public DrillWindow {
    Q_OBJECT
public:
    explicit p03d1(Host& program);

    // The drill's rules in this window.
    static const Drill::Rules kRules;

    // Handlers of the window's own buttons.
    void Command1_Click();  // Start / Restart
    void Command2_Click();  // Next
    void Command6_Click();  // "3&a"

    void felir();
    void control();
    void fals();
    void banlista();
    void banblista();
    void onlista();
    void onblista();
    void tarlista();
    void tarblista();

    // The window's variables beside the drill's: they outlive its controls, so a closed and
    // reopened window finds them as it left them (Load resets only DoneCount and CurIndex).
    QString Expected;
    std::array<QString, 33> Ex1Prompts, Ex1Answers;
    std::array<QString, 30> Ex2Prompts, Ex2Answers;
    std::array<QString, 46> Ex3Prompts, Ex3Answers;

protected:
    FrameLayout Frame() const override;
    void CreateControls() override;
    void Load() override;
    // "&1", "&2", "&3": switch to that exercise in place.
    void OwnNumber(int n) override;
    // From the main menu the labels are written once more, as the title routine left them.
    void Entered(int n, bool fromMenu) override;

    std::span<QString> Pool() override { return CurrentPool().prompts; }
    // The lists of ExerciseNo.
    void FillPool() override;
    // The message title tells the exercise of the run.
    void RunStarts() override;
    // Last index of the current exercise's standard or Plus set; -1 outside exercises 1-3.
    int LastIndex() const override;
    void ShowItem(int index) override;
    void ClearItem() override;
    void ClearDescription() override { DescribeWord(QString()); }
    QString LogEntry() const override { return Expected; }
    QString Answer() const override { return Expected; }

private:
    struct Controls {
        QPushButton* again;         // Command6, "3a": exercise 3 without its title
        platform::Label* number;    // Label7, the exercise number
        platform::Label* pattern;   // Label3, the suffixes of the exercise
        platform::TextBox* word;    // Text1, the noun, which the learner may change too
        platform::TextBox* suffix;  // Text2, the drill's answer box
    };

    struct Columns {
        std::span<QString> prompts;
        std::span<QString> answers;
    };
    // The pools of ExerciseNo; empty for any other value.
    Columns CurrentPool();

    // Both answer boxes tell the word on show and that its suffix is missing; none when empty.
    void DescribeWord(const QString& word);
    // After a switch in place: the exercise on show, and that Start begins it.
    void DescribeSwitch(int n);
    // Both answer boxes described as boxes says, and Start as onStart (the focus may wait there).
    void Describe(const QString& boxes, const QString& onStart = {});
    void ShowExercise(const QString& number, const QString& pattern, std::uint32_t colour);

    platform::ControlSet<Controls> ui_{*this};
};
