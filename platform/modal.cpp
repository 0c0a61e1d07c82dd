#include "platform/modal.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace platform {

void ReleaseHeldTicks();

namespace {

int g_depth = 0;
bool g_sweepPosted = false;
std::vector<QPointer<QWidget>> g_retired;
std::vector<QPointer<Timer>> g_held;
std::vector<std::function<void()>> g_idle;

void Sweep();

void PostSweep()
{
    if (g_sweepPosted || !QCoreApplication::instance()) return;
    g_sweepPosted = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &Sweep, Qt::QueuedConnection);
}

void Sweep()
{
    g_sweepPosted = false;
    if (g_depth > 0) return;
    ReleaseHeldTicks();
    if (g_depth > 0) return;  // a tick opened a box: the rest waits for it
    std::vector<QPointer<QWidget>> retired;
    retired.swap(g_retired);
    for (const QPointer<QWidget>& window : retired) delete window.data();
    std::vector<std::function<void()>> idle;
    idle.swap(g_idle);
    for (const auto& task : idle) task();
}

}  // namespace

void ReleaseHeldTicks()
{
    std::vector<QPointer<Timer>> held;
    held.swap(g_held);
    for (const QPointer<Timer>& timer : held) {
        if (timer && timer->held_ && timer->isActive() && !timer->signalsBlocked()) timer->Tick();
    }
}

ModalScope::ModalScope()
{
    ++g_depth;
}

ModalScope::~ModalScope()
{
    if (--g_depth == 0) PostSweep();
}

bool InModalLoop()
{
    return g_depth > 0;
}

// Silences an object and everything under it, except a window of its own (a box still open
// over the retired window must stay usable, or it could never be answered).
void Silence(QObject* object)
{
    object->blockSignals(true);
    if (auto* timer = qobject_cast<QTimer*>(object)) timer->stop();
    for (QObject* child : object->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow()) continue;
        // Its controls take no key or click either.
        if (widget && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
            widget->setEnabled(false);
        Silence(child);
    }
}

void Retire(QWidget* window)
{
    // Nothing in the window may reach a handler any more: not a signal, not a tick, not a key
    // or click already on its way to one of its controls. Retired before it is silenced: what
    // silencing and hiding it change is no news for a screen reader.
    g_retired.emplace_back(window);
    Silence(window);
    window->hide();
    PostSweep();
}

bool IsRetired(const QWidget* window)
{
    for (const QPointer<QWidget>& retired : g_retired) {
        if (retired == window) return true;
    }
    return false;
}

void WhenIdle(std::function<void()> task)
{
    g_idle.push_back(std::move(task));
    PostSweep();
}

Timer::Timer(QObject* parent) : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, [this] { Tick(); });
}

void Timer::Tick()
{
    if (InModalLoop()) {
        if (!held_) g_held.emplace_back(this);
        held_ = true;
        return;
    }
    held_ = false;
    if (onTimer) EndsHere(onTimer);
}

}  // namespace platform
