#pragma once

#include <QTimer>
#include <functional>

#include "platform/trap.h"

class QWidget;

namespace platform {

// Marks the time a modal box is open. While any box is open, form timers hold their ticks and
// unloaded windows wait; when the last box has closed, both are let go from the outer event
// loop.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

bool InModalLoop();

// The window of an unloaded form: hidden and silenced at once, destroyed once no box is open
// and control is back in the outer event loop (a handler or a box of its own may still be on
// the stack).
void Retire(QWidget* window);
bool IsRetired(const QWidget* window);

// Runs once no box is open, from the outer event loop, after the retired windows are gone.
void WhenIdle(std::function<void()> task);

// A window's timer. A tick that falls while a box is open is held and comes once the box has
// closed, so a timer never acts behind a box the learner is reading.
class Timer : public QTimer {
    Q_OBJECT
public:
    explicit Timer(QObject* parent);
    std::function<void()> onTimer;

private:
    friend void ReleaseHeldTicks();
    void Tick();
    bool held_ = false;
};

}  // namespace platform
