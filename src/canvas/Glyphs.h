// The classic face's 13-pixel strike rendered once: for every
// Windows-1252 byte its advance and its rows of ink, so text is drawn by
// copying rows and measured by adding advances, with no Qt call per word.
#pragma once

#include <QFont>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace canvas {

struct Glyph {
    int advance = 0;
    // Ink rows from `top` (relative to the baseline) down; bit i of a row is
    // the pixel `left + i` columns right of the pen.
    int left = 0, top = 0;
    std::vector<std::uint64_t> rows;
    // The same ink as runs of pixels, for drawing whole runs at a time.
    struct Run {
        int dx, dy, length;  // from (left, top)
    };
    std::vector<Run> runs;
    int inkWidth = 0;
    // Qt's bounding box of the glyph, relative to the pen on the baseline.
    int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
};

class GlyphSet {
public:
    // The set for f, or nullptr when f is not the classic bitmap face: other
    // faces may kern or place glyphs at fractions of a pixel, so they go
    // through QPainter. Needs a QGuiApplication.
    static const GlyphSet* For(const QFont& f);

    int ascent() const { return ascent_; }
    int height() const { return height_; }
    const Glyph& glyph(unsigned char b) const { return glyphs_[b]; }
    // Width of text when Qt lays it out glyph by glyph (every byte a plain
    // glyph, no ligature such as "..." or "TM", no kerning), else -1.
    // Kept per text, as a sentence repeats its words.
    long long width(const std::string& text) const { return lookup(text).width; }
    // The cell of such a text, black ink on white, 0xFFRRGGBB rows of
    // width(text) pixels; nullptr when its ink leaves the cell or it is
    // wider than `widest`.
    const std::vector<std::uint32_t>* whiteCell(const std::string& text, long long widest) const;

private:
    explicit GlyphSet(const QFont& f);
    struct Text {
        long long width = -1;
        bool cellTried = false;
        std::vector<std::uint32_t> cell;
    };
    Text& lookup(const std::string& text) const;
    bool glyphByGlyph(const std::string& text) const;
    long long measure(const std::string& text) const;

    int ascent_ = 0, height_ = 0;
    std::array<Glyph, 256> glyphs_;
    std::array<bool, 256> plain_{};
    std::array<unsigned, 256> glyphIndex_{};
    QFont font_;
    mutable std::unordered_map<std::string, Text> texts_;
    // The last text asked about: a box's text is measured, then drawn.
    mutable const std::string* lastKey_ = nullptr;
    mutable Text* last_ = nullptr;
};

}  // namespace canvas
