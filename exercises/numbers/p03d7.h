#pragma once

#include "frame/exercisewindow.h"

class p03d7 : public ExerciseWindow {
    Q_OBJECT
public:
    explicit p03d7(Program& program);

protected:
    FrameLayout Frame() const override;
    void CreateControls() override;
    void Load() override;
};
