#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/twips.h"

namespace platform {

double ScreenWidthTw()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? Tw(screen->geometry().width()) : 0.0;
}

double ScreenHeightTw()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? Tw(screen->geometry().height()) : 0.0;
}

}  // namespace platform
