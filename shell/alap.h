#pragma once

#include "platform/form.h"

class Program;

// The main menu: one picture button per exercise, End, and the Help menu.
class alap : public platform::Form {
    Q_OBJECT
public:
    explicit alap(Program& program);

    void Button_Click(int n);
    void Command1_Click();
    void mnuabout_Click();
    void mnuHow_Click();

protected:
    Style FormStyle() const override;
    void CreateControls() override;
    void Load() override;

private:
    Program& program_;
};
