#pragma once

class QRect;

namespace platform {

// The primary screen's size in twips; 0 when there is no screen.
double ScreenWidthTw();
double ScreenHeightTw();

// A screen's width and height in twips as Qt reports its geometry, whatever that is: a platform
// can report one so large or so scaled that the pixel count does not fit an int, or an empty
// or inverted one. Each is between 0 and the widest an int counts in pixels.
double WidthTw(const QRect& screen);
double HeightTw(const QRect& screen);

}  // namespace platform
