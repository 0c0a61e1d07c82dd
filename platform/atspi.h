#pragma once

namespace platform {

// Mends what Qt's AT-SPI bridge tells a screen reader wrongly, on the Qt versions that need it
// (see docs/ARCHITECTURE.md, "What a screen reader hears"). Does nothing elsewhere.
void MendAtSpiBridge();

}  // namespace platform
