#pragma once

#include <QString>

class QWidget;

namespace platform {

enum MsgStyle { kStop = 16, kExclamation = 48, kInformation = 64 };

// What one message box shows, in the order every box is asked for.
struct BoxContent {
    MsgStyle style;
    QString title;
    QString text;
    bool operator==(const BoxContent&) const = default;
};

// The one door to modal message boxes, the beep and the end of the program, so that tests can
// record what the learner would have seen instead of opening real dialogs.
class Services {
public:
    virtual ~Services() = default;
    // Modal: returns only after the box has been closed. Should the owner's window be unloaded
    // meanwhile, it throws Abandoned instead, ending the handler that showed the box.
    void MsgBox(MsgStyle style, const QString& title, const QString& text, QWidget* owner);
    virtual void Beep() = 0;
    // Ends the program at once; no window handler runs after it.
    virtual void End() = 0;

protected:
    virtual void ShowBox(const BoxContent& content, QWidget* owner) = 0;
};

class QtServices : public Services {
public:
    void Beep() override;
    void End() override;

protected:
    void ShowBox(const BoxContent& content, QWidget* owner) override;
};

}  // namespace platform
