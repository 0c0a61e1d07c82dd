#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// An icon drawn from an SVG resource by the renderer the program links. Unlike QIcon(file) it
// loads no icon-engine plugin; it keeps each size it has drawn, not the parsed picture.
QIcon SvgIcon(const QString& resource);

// Gives every window of the program the icon from the SVG resource, once the first window has
// been painted: the icon is drawn in four sizes for the window manager, and the first window
// does not wait for that.
void SetAppIconAfterFirstFrame(const QString& resource);

}  // namespace platform
