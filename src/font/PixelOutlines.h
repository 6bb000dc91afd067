// A scalable font made of the pixels of a bitmap strike: every inked pixel
// becomes a square outline, so a renderer without anti-aliasing draws the
// strike back exactly, each pixel as a whole square of device pixels when the
// square spans a whole number of them.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace font {

// One character of the strike, in its pixels.
struct PixelGlyph {
    char16_t code = 0;  // Unicode (Basic Multilingual Plane)
    int advance = 0;
    int left = 0;  // bitmap's left edge from the origin
    int top = 0;   // bitmap's top edge above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;  // width * height, row by row from the top; non-zero is inked
};

struct PixelFace {
    QString family;
    int unitsPerEm = 0;
    int pixel = 0;     // font units per strike pixel
    int ascent = 0;    // font units above the baseline (line spacing)
    int descent = 0;   // font units below it, positive
    int baseline = 0;  // font units the strike's baseline sits above the font's
    int advanceBias = 0;  // font units added to every advance
    int underlinePosition = 0, underlineThickness = 0;  // font units, as the post table holds them
    std::vector<PixelGlyph> glyphs;  // ascending codes
};

// The face as a TrueType file, ready for QFontDatabase::addApplicationFontFromData.
QByteArray TrueTypeFile(const PixelFace& face);

}  // namespace font
