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
#ifdef Q_OS_MACOS
    Q_UNUSED(event);
    return false;
#else
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const QString text = key->text();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !text.isEmpty() && text.front().isPrint();
#endif
}

}  // namespace platform
