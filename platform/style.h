#pragma once

namespace platform {

// Puts the program's style in place before the first window: the platform's own, except that a
// menu bar's overflow button gets a picture drawn by the linked renderer. The style would load
// it from a PNG file at every menu bar's creation, and reading any image file makes Qt load and
// ask every image-format plugin installed.
void InstallStyle();

}  // namespace platform
