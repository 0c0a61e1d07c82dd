#pragma once

#include "platform/controlset.h"
#include "platform/form.h"

class Program;
class QPushButton;

// The main menu: one picture button per exercise, End, and the Help menu.
class alap : public platform::Form {
    Q_OBJECT
public:
    explicit alap(Program& program);

    void Button_Click(int n);
    void Command1_Click();
    void mnuabout_Click();
    void mnuHow_Click();
    // End takes the focus.
    void FocusEnd();

protected:
    Style FormStyle() const override;
    void CreateControls() override;
    void Load() override;

private:
    struct Controls {
        QPushButton* end;  // Command1
    };

    Program& program_;
    platform::ControlSet<Controls> ui_{*this};
};
