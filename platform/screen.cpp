#include "platform/screen.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <climits>

#include "platform/twips.h"

namespace platform {

namespace {

// QRect's own width() and height() count from the two edges in int and overflow on a screen
// that spans more than the int range.
double SpanTw(int first, int last)
{
    const long long pixels = static_cast<long long>(last) - first + 1;
    return Tw(static_cast<int>(std::clamp<long long>(pixels, 0, INT_MAX)));
}

}  // namespace

double WidthTw(const QRect& screen)
{
    return SpanTw(screen.left(), screen.right());
}

double HeightTw(const QRect& screen)
{
    return SpanTw(screen.top(), screen.bottom());
}

double ScreenWidthTw()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? WidthTw(screen->geometry()) : 0.0;
}

double ScreenHeightTw()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? HeightTw(screen->geometry()) : 0.0;
}

}  // namespace platform
