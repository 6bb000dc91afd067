// The program's one font: the bitmap "MS Sans Serif" face (13-pixel strike)
// shipped by Debian's fonts-wine.
#pragma once

#include <QByteArray>
#include <QFont>

namespace canvas {

inline constexpr const char* kFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// The face's file as the program draws it, read once: wherever a strike
// gives œ and Œ the very glyphs of æ and Æ, they get glyphs of their own,
// "o" and "e", "O" and "E" joined as that strike joins "a" and "e" into "æ".
// Every other byte of every glyph is the face's. Empty when the file is missing.
QByteArray FaceFile();

// Loads the face on first call (a QGuiApplication must exist). When the file
// is missing it says so on standard error, naming the package, and returns
// the system's sans-serif font at the same size.
QFont ClassicFont();

}  // namespace canvas
