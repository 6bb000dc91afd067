// The program's one font: the bitmap "MS Sans Serif" face (13-pixel strike)
// shipped by Debian's fonts-wine.
#pragma once

#include <QFont>

namespace canvas {

inline constexpr const char* kFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Loads the face on first call (a QGuiApplication must exist). When the file
// is missing it says so on standard error, naming the package, and returns
// the system's sans-serif font at the same size.
QFont ClassicFont();

}  // namespace canvas
