#pragma once

#include <array>

#include "platform/controlset.h"
#include "platform/form.h"

class Host;
class QPushButton;
class QTimer;

namespace platform {
class Picture;
}

// The start-up splash, which later serves as the About window.
class sobre : public platform::Form {
    Q_OBJECT
public:
    explicit sobre(Host& program);

    void Timer1_Timer();
    void Timer2_Timer();
    void Command1_Click();
    void Image2_Click();
    // What every About command does: show the window, stop the splash timer, show OK.
    void ShowAsAbout();
    // What the main menu's About command adds: the pointer reset and OK enabled.
    void ReadyOk();

    // What the information message tells of the project (shell/projectinfo.h.in).
    struct ProjectFacts {
        QString contact;      // empty: no paragraph asks to write, and no address follows
        QString sourcePlace;  // ends "Its source is ..."
    };
    // The text of the information message, the lines NEWLINE apart: this build's, or one with
    // the facts given.
    QString InfoText() const;
    static QString InfoText(const QString& newLine, const ProjectFacts& project);

protected:
    Style FormStyle() const override;
    void CreateControls() override;
    void Load() override;
    void OnUnload() override;

private:
    struct Controls {
        QTimer* toMenu;                           // Timer1: the splash opens the main menu
        QTimer* turner;                           // Timer2: turns the picture
        platform::Picture* turning;               // Image1
        std::array<platform::Picture*, 3> turns;  // Image3, Image4, Image5: its three turns
        QPushButton* ok;                          // Command1
        platform::Picture* info;                  // Image2: More information
    };

    Host& program_;
    platform::ControlSet<Controls> ui_{*this};
};
