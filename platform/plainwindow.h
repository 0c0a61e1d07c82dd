#pragma once

#include <QColor>

class QMainWindow;
class QWidget;

namespace platform {

// A window with no controls that shows only its background colour. On X11 the display fills
// it: Qt paints nothing and keeps no backing store for it, which for a maximised window is a
// whole screen of pixels. Elsewhere it is an ordinary window whose client area fills itself.
QMainWindow* NewPlainWindow();
QWidget* NewPlainArea(QMainWindow* window);
// Gives the plain window its colour; call once its client area exists.
void SetPlainColour(QMainWindow* window, QWidget* area, const QColor& colour);

}  // namespace platform
