#pragma once

#include "frame/exercisewindow.h"

class p03d4 : public ExerciseWindow {
    Q_OBJECT
public:
    explicit p03d4(Program& program);

protected:
    FrameLayout Frame() const override;
    void CreateControls() override;
    void Load() override;
};
