#pragma once

#include <QString>

namespace platform {

// Maps the faces the layouts ask for to installed fonts that carry every Hungarian letter
// (ő and ű among them) with metrics close to the originals.
// Does nothing where the system has the original faces (Windows, macOS).
void InstallFontSubstitutes();

// Whether this system lacks the faces the layouts name, so stand-ins take their place.
bool NeedsStandIns();

// The face that stands first for the family among its substitutes, or the family itself when
// it has none. Asking for that face by its own name keeps the lookup to one face: a family that
// is not installed, or a list of several, sends Qt to fontconfig to sort every face on the
// system for fallbacks.
QString StandInFace(const QString& family);

}  // namespace platform
