#pragma once

#include "frame/exercisewindow.h"

class p03d8 : public ExerciseWindow {
    Q_OBJECT
public:
    explicit p03d8(Program& program);

protected:
    FrameLayout Frame() const override;
    void CreateControls() override;
    void Load() override;
};
