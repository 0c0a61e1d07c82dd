#pragma once

#include "frame/drill.h"
#include "frame/exercisewindow.h"

// An exercise window that runs a counted drill: the suffix and the number window. Both give the
// controls the drill touches the same names: Start Command1, Next Command2, Solution Command4,
// Plus Command9 with its invitation Label5, the answer box Text2 and the log Text3.
class DrillWindow : public ExerciseWindow, public Drill {
    Q_OBJECT
public:
    DrillWindow(Host& program, const QString& name, const Rules& rules);

    void Command4_Click() { Solution(); }
    void Command9_Click() { Plus(); }

protected:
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
};
