#pragma once

#include <QString>
#include <array>

#include "frame/exercisewindow.h"

// Exercise 8: a short text about a student with ten verb gaps, told about Albert, "én" or "te".
// The current gap is the program-wide Shared::GapIndex, which the gaps' focus handler keeps.
class p03d8 : public ExerciseWindow {
    Q_OBJECT
public:
    explicit p03d8(Host& program);

    void ige1lista();
    void ige2lista();
    void ige3lista();
    void Oke();
    void dodo();
    void Hiba();

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Text1_GotFocus();

    // The window's variables: they outlive its controls.
    int Person = 0;  // 0 Albert, 1 én, 2 te
    std::array<QString, 10> FormsAlbert;
    std::array<QString, 10> FormsEn;
    std::array<QString, 10> FormsTe;
    int DoneCount = 0;

protected:
    FrameLayout Frame() const override;
    void CreateControls() override;
    void Load() override;

private:
    // Each gap's description: the person and the sentence around the gap.
    void DescribeGaps();
    platform::TextBox* Gap(int index) const;
    // Shared::GapIndex, checked; a run-time error when it holds no gap index.
    int CurrentGap() const;
    const QString& Expected(int gap) const;
    int TabIndex(const QWidget* control) const;
};
