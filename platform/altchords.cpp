#include "platform/altchords.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QShortcutEvent>

namespace platform {

namespace {

// Never more presses await their second delivery than a learner makes in a moment; a bridge
// that stops delivering again must not make the list grow.
constexpr std::size_t kMostPending = 8;

}  // namespace

bool AltChords::Swallow(const QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        const QKeySequence keys = static_cast<const QShortcutEvent*>(event)->key();
        if (!pending_.empty() && !keys.isEmpty() &&
            keys[0].keyboardModifiers().testFlag(Qt::AltModifier))
            pending_.back() = true;
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    if (static_cast<const QKeyEvent*>(event)->key() != Qt::Key_Alt) return false;
    if (event->spontaneous()) {
        // Without the bridge no press comes again.
        if (!QAccessible::isActive()) return false;
        pending_.push_back(false);
        if (pending_.size() > kMostPending) pending_.pop_front();
        return false;
    }
    if (pending_.empty()) return false;
    const bool chord = pending_.front();
    pending_.pop_front();
    return chord;
}

}  // namespace platform
