#pragma once

namespace platform {

// Maps the faces the layouts ask for to installed fonts that carry every Hungarian letter
// (ő and ű among them) with metrics close to the originals.
void InstallFontSubstitutes();

}  // namespace platform
