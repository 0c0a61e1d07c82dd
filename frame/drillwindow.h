#pragma once

#include "frame/drill.h"
#include "frame/exercisewindow.h"

// An exercise window that runs a counted drill: the suffix and the number window. Both give the
// controls the drill touches the same names: Start Command1, Next Command2, Solution Command4,
// Plus Command9 with its invitation Label5, the answer box Text2 and the log Text3; each window
// hands them over in its CreateControls (FillDrill).
class DrillWindow : public ExerciseWindow, public Drill {
    Q_OBJECT
public:
    DrillWindow(Host& program, const QString& name, const Rules& rules);

    void Command4_Click() { Solution(); }
    void Command9_Click() { Plus(); }

protected:
    // The controls the drill touches.
    struct DrillControls {
        QPushButton* start;
        QPushButton* next;
        QPushButton* solution;
        QPushButton* plus;
        platform::Label* invitation;  // Plus's
        platform::TextBox* answer;
        platform::MemoBox* log;
    };
    void FillDrill(const DrillControls& controls) { drill_.Fill(controls); }
    const DrillControls& DrillUi() const { return drill_.Get(); }
    // Char puts the focus into the answer box when it shows the chart.
    QWidget* ChartFocus() const override { return drill_->answer; }

    // The frame of both windows; each adds its Close caption, its own number buttons and the
    // places of its Char button and chart.
    static FrameLayout DrillFrame();

    void SetEnabled(Part part, bool enabled) override;
    void SetStartCaption(const QString& caption) override;
    void Focus(Part part) override;
    void ShowPlus(bool shown) override;
    void AppendLog(const QString& text) override;
    void ClearLog() override;
    void Say(Message message) override;

private:
    QWidget* Control(Part part) const;

    platform::ControlSet<DrillControls> drill_{*this};
};
