#pragma once

#include "platform/form.h"

class Program;

// The start-up splash, which later serves as the About window.
class sobre : public platform::Form {
    Q_OBJECT
public:
    explicit sobre(Program& program);

    void Timer1_Timer();
    void Timer2_Timer();
    void Command1_Click();
    void Image2_Click();
    // What every About command does: show the window, stop the splash timer, show OK.
    void ShowAsAbout();

    // The text of the information message.
    QString InfoText() const;

protected:
    Style FormStyle() const override;
    void CreateControls() override;
    void Load() override;
    void OnUnload() override;

private:
    Program& program_;
};
