#pragma once

#include <QAction>
#include <QPushButton>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "frame/saying.h"
#include "platform/controls.h"
#include "platform/controlset.h"
#include "platform/form.h"
#include "platform/services.h"

class Host;

// What the four exercise windows share: their size, the Options and Help menus, Close, the
// "Go to exercise:" buttons, the Char button with its key chart, and helpers to build boxes
// whose typed keys pass through the Hungarian key map.
class ExerciseWindow : public platform::Form {
    Q_OBJECT
public:
    ExerciseWindow(Host& program, const QString& name);

    // The frame's handlers; the window's Load calls the On Top handler once.
    void mnuOntop_Click();
    void mnuHow_Click();
    void mnuAbout_Click();
    void Close_Click();
    void Char_Click();

    // The entry steps into exercise n of this window once it is shown (fromMenu: from the main
    // menu's picture button); by default its go-to button n is disabled.
    virtual void Entered(int n, bool fromMenu);
    // The go-to button of exercise n (1..the number of exercises).
    QPushButton* NumberButton(int n) const;

protected:
    struct FrameLayout {
        QColor background;
        QString closeCaption;
        QRect closeTw;
        QRect gotoLabelTw;
        bool gotoWhite = false;
        int numberWidthTw = 615;
        // The go-to grid's columns; its rows are 480 twips apart, as many as the exercises
        // need. The buttons' control names come from the program (Host::NumberButtonName).
        std::array<int, 4> numberLeftsTw{};
        bool closeFocusesEnd = false;
        bool gapsHowTo = false;
        const char* charButtonName = "";
        QRect charButtonTw;
        const char* chartName = "";
        QRect chartTw;
        QColor chartFore;
        QColor chartBack;
        QFont chartFont;
        bool chartLeadingBlank = false;
        bool chartWordWrap = false;
    };
    virtual FrameLayout Frame() const = 0;
    // Clicks of the go-to buttons of the window's own exercises (those the program's table
    // gives this window), by exercise number.
    virtual void OwnNumber(int) {}
    // Where the focus goes when Char shows the chart; nullptr: it stays.
    virtual QWidget* ChartFocus() const { return nullptr; }
    virtual void AfterHowTo() {}

    Style FormStyle() const override;
    // Menus, Close, the go-to label and buttons, the Char button and its hidden chart.
    void CreateFrame();

    QPushButton* AddButton(const QString& name, const QString& caption, QRect tw,
                           const QFont& font);
    // A box that maps typed keys to Hungarian letters.
    platform::TextBox* AddAnswerBox(const QString& name, QRect tw, const QFont& font,
                                    const QString& accessibleName);
    platform::TextBox* AddTextBox(const QString& name, QRect tw, const QFont& font,
                                  const QString& accessibleName);
    // A box that only shows a part of the item; its description follows its text.
    platform::TextBox* AddReadOnlyBox(const QString& name, QRect tw, const QFont& font,
                                      const QString& accessibleName);
    // A log box that keeps its newest line in view after every change.
    platform::MemoBox* AddLog(const QString& name, QRect tw, const QFont& font, bool locked,
                              const QString& accessibleName);
    // A notice is said by a screen reader each time it appears.
    platform::Label* AddLabel(const QString& name, const QString& caption, QRect tw,
                              const QFont& font, bool notice = false);
    // The answer boxes all described as `said`, the item as a screen reader hears it, and Start
    // as `onStart` (what a switch in place told, which the focus may wait on; empty once an item
    // is drawn or the run has ended). The focus stays where it is: a new description on the box
    // with the focus reaches a screen reader as an event of its own.
    void DescribeItem(std::initializer_list<QWidget*> boxes, const QString& said, QWidget* start,
                      const QString& onStart);
    // The tab order along the parts in turn (a part may be NumberButtons()).
    void SetTabOrder(std::initializer_list<std::vector<QWidget*>> parts);
    // The go-to buttons of exercises first to last (0: the last there is), in order.
    std::vector<QWidget*> NumberButtons(int first = 1, int last = 0) const;

    // The frame's controls, once CreateFrame has made them.
    QPushButton* CloseButton() const { return frame_->close; }
    QPushButton* CharButton() const { return frame_->charButton; }
    platform::Label* Chart() const { return frame_->chart; }

    // The window's messages, titled with the current title: the wrong-answer beep and box, the
    // completion box, and the solution in the given style.
    void SayWrong();
    void SayDone();
    void SaySolution(platform::MsgStyle style, const QString& answer);
    // One of them for a drill; the answer is asked for only when it is said.
    void SayDrill(Saying saying, platform::MsgStyle solutionStyle,
                  const std::function<QString()>& answer);

    Host& program_;

private:
    struct FrameControls {
        QAction* ontop;      // mnuOntop
        QPushButton* close;  // Command3
        std::vector<QPushButton*> numbers;
        QPushButton* charButton;
        platform::Label* chart;
    };
    platform::ControlSet<FrameControls> frame_{*this};
};
