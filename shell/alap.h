#pragma once

#include <span>

#include "platform/controlset.h"
#include "platform/form.h"
#include "shell/exercises.h"

class Host;
class hatter;
class sobre;
class QPushButton;

// The main menu: one picture button per exercise of the table, End, and the Help menu.
class alap : public platform::Form {
    Q_OBJECT
public:
    alap(Host& program, hatter& background, sobre& about, std::span<const Exercise> table);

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

    Host& program_;
    hatter& background_;
    sobre& about_;
    std::span<const Exercise> table_;
    platform::ControlSet<Controls> ui_{*this};
};
