#include "platform/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QShortcutEvent>
#include <QWindow>

#include "platform/activation.h"
#include "platform/altchords.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/modal.h"
#include "platform/plainwindow.h"
#include "platform/screen.h"
#include "platform/style.h"
#include "platform/twips.h"

namespace platform {

namespace {

std::vector<Form*> g_forms;
std::function<void()> g_lastWindowGone;
bool g_lastWindowCheckPending = false;

void CheckLastWindow()
{
    g_lastWindowCheckPending = false;
    if (g_forms.empty() || !g_lastWindowGone) return;
    // In a browser the background window left alone (an exercise closed from its frame) is
    // only the page's grey: it takes no keys, and no window manager's key closes it, so the
    // run ends there and the page offers to start again.
    for (const Form* form : g_forms) {
        if (form->IsLoaded() && !(InBrowser() && form->IsPlain())) return;
    }
    const std::function<void()> handler = g_lastWindowGone;
    handler();
}

// The program's windows that asked for the activation or got it, the latest last.
std::vector<QPointer<QWidget>> g_activated;

void Activated(QWidget* window)
{
    std::erase_if(g_activated, [window](const QPointer<QWidget>& w) { return !w || w == window; });
    g_activated.emplace_back(window);
}

// The window the learner goes on in, for one that goes while it holds the activation: the one
// that asked for it or had it last and is still on show.
QWidget* NextActive(const QWidget* leaving)
{
    for (auto at = g_activated.rbegin(); at != g_activated.rend(); ++at) {
        QWidget* next = *at;
        if (next && next != leaving && next->isVisible() && !IsRetired(next)) return next;
    }
    return nullptr;
}

void ActivateRemaining()
{
    if (QApplication::activeWindow()) return;
    for (Form* form : g_forms) {
        if (form->IsVisible() && !form->IsPlain()) {
            form->Window()->activateWindow();
            return;
        }
    }
}

}  // namespace

Form::Form(const QString& name) : name_(name)
{
    g_forms.push_back(this);
}

Form::~Form()
{
    std::erase(g_forms, this);
    delete window_.data();
    for (const QPointer<QMainWindow>& window : retired_) delete window.data();
}

void Form::SetLastWindowGone(std::function<void()> handler)
{
    g_lastWindowGone = std::move(handler);
}

bool Form::IsVisible() const
{
    return window_ && window_->isVisible();
}

void Form::Create()
{
    InstallStyle();
    const Style style = FormStyle();
    widthTw_ = style.widthTw;
    heightTw_ = style.heightTw;
    maximized_ = style.maximized;
    controlBox_ = style.controlBox;
    plain_ = style.plain;

    window_ = style.plain ? NewPlainWindow() : new QMainWindow(nullptr);
    window_->setObjectName(name_);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.minMaxButtons) flags |= Qt::WindowMinMaxButtonsHint;
    // A window of fixed size has a thin frame on Windows, which offers no resizing; other
    // platforms ignore the hint.
    if (!style.maximized) flags |= Qt::MSWindowsFixedSizeDialogHint;
    // A desktop keeps the background window below the others and the keys with the window the
    // learner works in; in a browser, where a click on it raised it over every other window and
    // took the keys from them, the platform is told to.
    if (style.plain && InBrowser())
        flags |= Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus;

    window_->setWindowFlags(flags);
    SetCaption(style.caption);
    // A window with nothing to focus shows behind the others without taking the activation
    // from the window on top of it: each flap of the activation stops a screen reader's speech.
    // On Windows a window shown without the activation shows at its restored size, so there the
    // background window, maximised, takes it and hands it to the window shown next.
    // In a browser the platform activates a window as soon as it is made, before its controls
    // are shown, and the focus passed over the control meant to have it (End in the main menu)
    // to the next one; Show activates the window once its controls stand.
    if ((style.plain && QGuiApplication::platformName() != QLatin1String("windows")) || InBrowser())
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
    if (style.font != QFont()) window_->setFont(style.font);

    client_ = style.plain ? NewPlainArea(window_) : new QWidget(window_);
    client_->setObjectName(name_ + QStringLiteral("_client"));
    if (style.plain) {
        SetPlainColour(window_, client_, style.background);
    } else if (style.background.isValid()) {
        QPalette palette = client_->palette();
        palette.setColor(QPalette::Window, style.background);
        // The labels standing on it; the boxes and buttons keep the theme's own colours.
        UseDarkText(palette, {QPalette::WindowText});
        client_->setPalette(palette);
        client_->setAutoFillBackground(true);
    }
    window_->setCentralWidget(client_);
    if (maximized_) {
        window_->resize(Px(widthTw_), Px(heightTw_));
    } else {
        client_->setFixedSize(Px(widthTw_), Px(heightTw_));
    }
    window_->installEventFilter(this);

    try {
        CreateControls();
    } catch (...) {
        // Half its controls are no window: it is not loaded, and the next Show builds it afresh
        // and runs Load.
        QMainWindow* halfBuilt = window_;
        window_ = nullptr;
        client_ = nullptr;
        default_ = nullptr;
        for (Forgettable* set : sets_) set->Forget();
        halfBuilt->removeEventFilter(this);
        delete halfBuilt;
        throw;
    }
    if (!maximized_) window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    WatchControls();
    Load();
}

void Form::WatchControls()
{
    for (QWidget* control : window_->findChildren<QWidget*>()) control->installEventFilter(this);
}

void Form::Show()
{
    if (!window_) Create();
    if (!window_) return;  // Load unloaded the window again
    // A window already on show only comes forward: the state the learner gave it stays.
    if (!window_->isVisible()) {
        // Not show(): in a web browser that shows every window full screen, with no frame.
        if (maximized_)
            window_->showMaximized();
        else
            window_->setVisible(true);
        if (frameAt_ && !maximized_) PlaceFrame(*frameAt_);
        frameAt_.reset();
    }
    window_->raise();
    if (!plain_) {
        window_->activateWindow();
        Activated(window_);
    }
}

void Form::Unload()
{
    if (!window_ || unloading_) return;
    unloading_ = true;
    OnUnload();
    QMainWindow* window = window_;
    window_ = nullptr;
    client_ = nullptr;
    default_ = nullptr;
    cancel_ = nullptr;
    frameAt_.reset();
    for (Forgettable* set : sets_) set->Forget();
    window->removeEventFilter(this);
    std::erase_if(retired_, [](const QPointer<QMainWindow>& gone) { return gone.isNull(); });
    retired_.emplace_back(window);
    HandOnActivation(window, NextActive(window));
    // The handler that unloads may be running in one of the window's own controls, or a box
    // of the window may still be open.
    Retire(window);
    unloading_ = false;
    // A desktop's window manager hands the activation on when the active window goes; the web
    // platform hands it to no window, and the keys typed next (after About) reached none.
    if (InBrowser()) WhenIdle(ActivateRemaining);
    if (!g_lastWindowCheckPending) {
        g_lastWindowCheckPending = true;
        WhenIdle(CheckLastWindow);
    }
}

void Form::SetCaption(const QString& caption)
{
    if (!window_) return;
    window_->setWindowTitle(caption);
    // Said by the screen reader as a plain name, without the runs of blanks and dashes it shows.
    window_->setAccessibleName(PlainName(caption));
}

QString Form::Caption() const
{
    return window_ ? window_->windowTitle() : QString();
}

void Form::Move(double leftTw, double topTw)
{
    // The place counts from the screen's corner, which in a browser is not Qt's 0, 0: the page's
    // help line stands above the canvas, and a window moved to the bare place stood its height
    // too high, its client area where its frame belonged.
    if (!window_) return;
    const QPoint at = ScreenOrigin() + QPoint(Px(leftTw), Px(topTw));
    if (!InBrowser()) {
        window_->move(at);
    } else if (window_->isVisible() && !maximized_) {
        PlaceFrame(at);
    } else {
        // The web platform measures a window's frame on the page, where a window not on show
        // has none: moved now, its client area took the place meant for its frame. Show puts
        // the frame there once it stands.
        window_->move(at);
        frameAt_ = at;
    }
}

void Form::PlaceFrame(const QPoint& at)
{
    // The web platform takes any place it is given as the client area's, and the widget keeps
    // the frame it had while hidden (none) until the platform moves it: the client area goes
    // inside the frame as the page lays it out.
    const QWindow* handle = window_->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    window_->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window_->size()));
}

void Form::SetTopmost(bool on)
{
    if (!window_) return;
    // Changing the flag on the QWidget of a shown window hides and moves it; the QWindow
    // keeps it in place.
    if (QWindow* handle = window_->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, on);
    else
        window_->setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

bool Form::IsTopmost() const
{
    if (!window_) return false;
    if (QWindow* handle = window_->windowHandle())
        return handle->flags().testFlag(Qt::WindowStaysOnTopHint);
    return window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void Form::SetBusyPointer(bool busy)
{
    if (!window_) return;
    if (busy)
        window_->setCursor(Qt::WaitCursor);
    else
        window_->unsetCursor();
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && watched == window_) Activated(window_);
    // The type first: while the window is being destroyed its QPointer must not be read.
    if (event->type() == QEvent::Close && watched == window_) {
        // A window without a control box cannot be closed from its frame (nor by Alt+F4);
        // any other window closed that way is unloaded.
        if (!controlBox_) {
            event->ignore();
            return true;
        }
        Unload();
        return false;
    }
    // What an access key did not take types nothing.
    if (IsStrayAltLetter(event)) return true;
    const bool shortcut = event->type() == QEvent::Shortcut;
    bool escape = false;
    if (!shortcut) {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        escape = key->key() == Qt::Key_Escape;
        if (!escape && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
            return false;
    }
    // Another window's events are not the form's: an open menu or drop-down list takes Enter
    // and Escape itself, and a window already unloaded acts no more.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!window_ || !widget || widget->window() != window_) return false;
    if (escape) {
        if (!cancel_ || !cancel_->isEnabled() || !cancel_->isVisible()) return false;
        cancel_->click();
        return true;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (shortcut) {
        // A button's access key clicks at once instead of after a press animation: a key typed
        // right after it must find the click done, not have it land in a box that key opens.
        if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous()) return false;
        if (button->isEnabled()) button->click();
        return true;
    }
    // A focused button takes Enter itself; otherwise the default button does.
    if (button) {
        if (button->isEnabled()) button->click();
        return true;
    }
    if (default_ && default_->isEnabled() && default_->isVisible()) {
        default_->click();
        return true;
    }
    return false;
}

}  // namespace platform
