#pragma once

class QPoint;
class QRect;

namespace platform {

// The primary screen's size in twips; 0 when there is no screen.
double ScreenWidthTw();
double ScreenHeightTw();
// The primary screen's top-left corner in Qt's coordinates, where a window's place counts from:
// 0, 0 on a single-screen desktop; in a browser the page's own lines above the program's canvas.
QPoint ScreenOrigin();

// A screen's width and height in twips as Qt reports its geometry, whatever that is: a platform
// can report one so large or so scaled that the pixel count does not fit an int, or an empty
// or inverted one. Each is between 0 and the widest an int counts in pixels.
double WidthTw(const QRect& screen);
double HeightTw(const QRect& screen);

}  // namespace platform
