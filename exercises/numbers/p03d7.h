#pragma once

#include <QString>
#include <array>

#include "frame/exercisewindow.h"

// Exercise 7: a number in figures (on a grey plate when it names a thing) and the noun after
// it; the learner writes the number in words. A run ends when every item of the set has been
// answered right with no wrong attempt before it.
class p03d7 : public ExerciseWindow {
    Q_OBJECT
public:
    explicit p03d7(Host& program);

    void egylista();
    void ketlista();
    void harlista();
    void Randi();
    void control();
    // Replaces the search text in the answer box by one blank until none is left.
    void sp(const QString& search);
    void Change();

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command9_Click();

    // Kept from one opening to the next; Load resets only DoneCount and CurIndex.
    int CurIndex = 0;
    int DoneCount = 0;
    int TargetCount = 0;
    int Missed = 0;
    int PlusMode = 0;
    std::array<QString, 33> Prompts;
    std::array<QString, 33> Answers;
    std::array<QString, 33> Tails;

protected:
    FrameLayout Frame() const override;
    void CreateControls() override;
    void Load() override;

private:
    void DrawNext(int lo, int hi);
    void ShowWrong();
    void AcceptItem();
    // The figures as a screen reader should say them: the plate changes the answer.
    void NameFigures();
    // The answer box's description: the row of the item on show, or nothing.
    void DescribeRow(bool itemOnShow);
};
