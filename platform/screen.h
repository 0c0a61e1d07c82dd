#pragma once

namespace platform {

// The primary screen's size in twips; 0 when there is no screen.
double ScreenWidthTw();
double ScreenHeightTw();

}  // namespace platform
