#include "platform/altchords.h"

#include <QAccessible>
#include <QKeyEvent>

namespace platform {

bool IsAltKeyDeliveredAgain(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return (type == QEvent::KeyPress || type == QEvent::KeyRelease) && !event->spontaneous() &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt && QAccessible::isActive();
}

bool IsStrayAltLetter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const QString text = key->text();
    if (!modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::ControlModifier) ||
        text.size() != 1 || !text.front().isPrint())
        return false;
    // Alt left the key's own character (Qt names a key by its capital): a missed command. A
    // key that Alt made another letter (macOS's Option) typed that letter on purpose.
    return key->key() == int(text.front().toUpper().unicode());
}

}  // namespace platform
