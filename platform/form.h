#pragma once

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>

#include "platform/trap.h"

namespace platform {

// A window of the program. It exists once for the whole run and keeps its variables (the
// members of the subclass); its controls exist only while it is loaded. Show loads it when
// needed: the controls are created in their initial states, then Load runs. Unload retires the
// window at once (hidden, silenced, its controls disabled), empties its control sets and leaves
// the variables as they are;
// the window and its controls are destroyed later, from the outer event loop once no message box
// is open (platform/modal.h), as the handler that unloads may still be running in one of them.
class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(const QString& name);
    ~Form() override;

    const QString& Name() const { return name_; }
    bool IsLoaded() const { return window_ != nullptr; }
    bool IsVisible() const;
    bool IsPlain() const { return plain_; }
    QMainWindow* Window() const { return window_; }
    // The area the controls' places are measured in, below the menu bar.
    QWidget* Client() const { return client_; }

    void Show();
    void Unload();

    // A control by its name ("Command10", "Text1(3)"); a run-time error if it is not there.
    // The windows reach their own controls through their typed sets (platform/controlset.h);
    // this is for tests and tools, which know the controls by their written names.
    template <class T = QWidget>
    T* Ctl(const QString& name) const
    {
        T* control = client_ ? client_->findChild<T*>(name) : nullptr;
        if (!control && window_) control = window_->findChild<T*>(name);
        if (!control) throw RuntimeError("Control not found: " + name.toStdString());
        return control;
    }

    void SetCaption(const QString& caption);
    QString Caption() const;
    // Left and top of the window on the screen, in twips; the size is fixed by the layout.
    void Move(double leftTw, double topTw);
    int WidthTw() const { return widthTw_; }
    int HeightTw() const { return heightTw_; }
    void SetTopmost(bool on);
    bool IsTopmost() const;
    void SetBusyPointer(bool busy);

    // Runs, from the outer event loop, once an unload has left no window of the program
    // loaded. One program at a time sets it.
    static void SetLastWindowGone(std::function<void()> handler);

    // Connects a control's signal to a handler of the form (a handler takes no arguments).
    template <class Sender, class Signal, class F>
    void On(Sender* sender, Signal signal, F handler)
    {
        connect(sender, signal, this, [handler = std::move(handler)] { EndsHere(handler); });
    }

    // What the form empties when its window is unloaded (a ControlSet).
    class Forgettable {
    public:
        virtual void Forget() = 0;

    protected:
        ~Forgettable() = default;
    };
    void Keep(Forgettable& set) { sets_.push_back(&set); }

    // Enter or Return in any box of the window presses this button while it is enabled.
    void SetDefaultButton(QPushButton* button) { default_ = button; }
    QPushButton* DefaultButton() const { return default_; }
    // Escape in any control of the window presses this button while it is enabled and visible,
    // as it closes a message box.
    void SetCancelButton(QPushButton* button) { cancel_ = button; }

protected:
    struct Style {
        int widthTw = 0;
        int heightTw = 0;
        QColor background;  // invalid: the platform's window colour
        QFont font;
        bool controlBox = true;  // title bar with close button
        bool minMaxButtons = false;
        bool maximized = false;
        // No controls: the window shows only its background, which the display may fill.
        bool plain = false;
        QString caption;
    };
    virtual Style FormStyle() const = 0;
    // Builds the controls in their initial states on the client area (and menus on window()).
    virtual void CreateControls() = 0;
    virtual void Load() {}
    virtual void OnUnload() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Create();
    void WatchControls();
    // In a browser: the window's frame, not its client area, to the place on the screen.
    void PlaceFrame(const QPoint& at);

    QString name_;
    QPointer<QMainWindow> window_;
    // Unloaded windows not yet destroyed; they go with the form at the latest.
    std::vector<QPointer<QMainWindow>> retired_;
    QWidget* client_ = nullptr;
    QPointer<QPushButton> default_;
    QPointer<QPushButton> cancel_;
    std::vector<Forgettable*> sets_;
    // In a browser, where the frame of a window moved before it was shown stands there once
    // it is shown.
    std::optional<QPoint> frameAt_;
    int widthTw_ = 0;
    int heightTw_ = 0;
    bool maximized_ = false;
    bool controlBox_ = true;
    bool plain_ = false;
    bool unloading_ = false;
};

}  // namespace platform
