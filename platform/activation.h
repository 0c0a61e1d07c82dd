#pragma once

class QWidget;

namespace platform {

// The window `leaving`, about to be hidden while it holds the activation, hands it to `next`
// first, where `next` is on show. On X11 Qt takes the activation from a window as it is hidden,
// and the next window gets it only once the window manager has given it the focus: a screen
// reader, told of the loss first, stood in no window meanwhile, and Orca could take the next
// window for one it had already said and never say its title or text. Handed on first, the next
// window's activation is told before the loss. Elsewhere the platform hands it on as the window
// goes, and this does nothing.
void HandOnActivation(QWidget* leaving, QWidget* next);

}  // namespace platform
