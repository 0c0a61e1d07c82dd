#include "platform/activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include "platform/modal.h"

namespace platform {

void HandOnActivation(QWidget* leaving, QWidget* next)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (!leaving || !next || next == leaving || QApplication::activeWindow() != leaving) return;
    if (!next->isVisible() || IsRetired(next)) return;
    // Qt 6.5 would have a window activated only by the platform; 6.4 has no other way, and the
    // window manager's focus follows, which Qt then takes for the activation it already has.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(next);
    QT_WARNING_POP
}

}  // namespace platform
