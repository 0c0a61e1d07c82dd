#pragma once

#include <QString>
#include <array>

#include "frame/exercisewindow.h"

class QComboBox;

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
    struct Controls {
        std::array<platform::TextBox*, 10> gaps;    // Text1(0) ... Text1(9)
        std::array<platform::TextBox*, 14> pieces;  // Text2(0) ... Text2(13), the fixed text
        QPushButton* next;                          // Command2
        QPushButton* start;                         // Command1
        QPushButton* solution;                      // Command4
        QComboBox* person;                          // Combo1
    };

    // Each gap's description: the person and the sentence around the gap.
    void DescribeGaps();
    platform::TextBox* Gap(int index) const;
    // Shared::GapIndex, checked; a run-time error when it holds no gap index.
    int CurrentGap() const;
    const QString& Expected(int gap) const;
    int TabIndex(const QWidget* control) const;

    platform::ControlSet<Controls> ui_{*this};
};
