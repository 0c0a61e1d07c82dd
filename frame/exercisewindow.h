#pragma once

#include <QAction>
#include <QPushButton>
#include <array>
#include <initializer_list>

#include "platform/controls.h"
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

protected:
    struct FrameLayout {
        QColor background;
        QString closeCaption;
        QRect closeTw;
        QRect gotoLabelTw;
        bool gotoWhite = false;
        int numberWidthTw = 615;
        std::array<int, 4> numberLeftsTw{};
        // Control names of the buttons "&1" ... "&8".
        std::array<const char*, 8> numberNames{};
        // Buttons of the window's own exercises: the window handles their clicks.
        std::array<bool, 8> own{};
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
        // The chart of the suffix and number windows puts the focus into Text2 when it opens.
        bool charFocusesText2 = false;
    };
    virtual FrameLayout Frame() const = 0;
    // Clicks of the window's own number buttons, by exercise number.
    virtual void OwnNumber(int) {}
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
    void SetTabOrder(std::initializer_list<QWidget*> chain);

    // The window's messages, titled with the current title: the wrong-answer beep and box, the
    // completion box, and the solution in the given style.
    void SayWrong();
    void SayDone();
    void SaySolution(platform::MsgStyle style, const QString& answer);

    Host& program_;
};

// The key chart text as the charts show it.
QString KeyChartText(bool leadingBlank);
