// A TrueType file of bitmap strikes (its EBLC and EBDT tables), read and
// edited glyph by glyph: the program mends a few glyphs of its face before
// Qt ever loads it.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace canvas {

// One glyph of a strike as the face stores it: its box and its pixels.
struct StrikeGlyph {
    int width = 0, height = 0;
    int left = 0;  // box's left edge from the pen
    int top = 0;   // box's top edge above the baseline
    int advance = 0;
    std::vector<std::uint8_t> ink;  // width * height, row by row from the top; 1 is inked
    bool operator==(const StrikeGlyph&) const = default;
    bool inked(int x, int y) const { return ink[std::size_t(y * width + x)] != 0; }
};

// The two glyphs written as one, right's first column over left's last, as
// a face joins "a" and "e" into "æ": each keeps its rows above the baseline,
// the left glyph its left edge, the right one its right side bearing.
StrikeGlyph Joined(const StrikeGlyph& left, const StrikeGlyph& right);

class BitmapFace {
public:
    // Not valid() unless the file holds a character map and bitmap strikes.
    explicit BitmapFace(const QByteArray& file);
    bool valid() const { return valid_; }

    // The strikes' sizes, in pixels per em.
    std::vector<int> strikes() const;
    // The glyph that the Unicode character maps to; 0 when none.
    int glyphIndex(char16_t code) const;
    // The glyph's bitmap in the strike of that size; nullopt when the strike
    // lacks it or stores it in a way this does not read.
    std::optional<StrikeGlyph> glyph(int size, int index) const;
    // Stores a new bitmap for the glyph, every other one kept byte for byte;
    // false (nothing changed) where the strike's index cannot take a bitmap
    // of another length.
    bool setGlyph(int size, int index, const StrikeGlyph& g);

    // The whole file again, with its checksums.
    QByteArray file() const;

private:
    struct Subtable;
    std::vector<Subtable> subtables(int size) const;
    std::optional<Subtable> holding(int size, int index) const;

    std::uint32_t version_ = 0;
    std::map<QByteArray, QByteArray> tables_;  // by tag, in the directory's order
    bool valid_ = false;
};

}  // namespace canvas
