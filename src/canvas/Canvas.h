// The drawing surface shown by Image1: a persistent 32-bit pixel buffer with
// a pen, a brush, a font and a pen position, drawn on incrementally.
// It knows nothing of words or windows (no Qt Widgets), so it can be tested
// pixel by pixel and benchmarked alone.
#pragma once

#include <QFont>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace canvas {

class GlyphSet;
struct EllipseShape;

// 0xRRGGBB
using Color = std::uint32_t;

constexpr Color clWhite = 0xFFFFFF;
constexpr Color clBlack = 0x000000;
constexpr Color clBlue = 0x0000FF;
constexpr Color clRed = 0xFF0000;
constexpr Color clAqua = 0x00FFFF;
constexpr Color clFuchsia = 0xFF00FF;

enum class PenStyle { Solid, Dot };
enum class PenMode { Copy, Not, Xor };
enum class BrushStyle { Solid, Clear };

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

struct Pen {
    Color color = clBlack;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
};

struct Brush {
    Color color = clWhite;
    BrushStyle style = BrushStyle::Solid;
};

class Canvas {
public:
    static constexpr int kWidth = 473;
    static constexpr int kHeight = 353;

    // Takes the classic font at the first use of the surface: rendering its
    // glyphs is no part of the program's start.
    Canvas();

    // Called with the changed area after every change to the pixels.
    std::function<void(const Rect&)> onChange;

    // While one lives, changes are gathered and reported once, as the area
    // that holds them all, when the outermost one ends.
    class Batch {
    public:
        explicit Batch(Canvas& c);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Canvas& c_;
    };

    // The surface exists from the first use of any operation below
    // (state setters and PenPos included), white when created.
    bool exists() const { return !pixels_.empty(); }
    int width() const { return kWidth; }
    int height() const { return kHeight; }

    // Pixels as 0xRRGGBB; reading does not create the surface (white when absent).
    Color pixel(int x, int y) const;
    // Raw 0xFFRRGGBB rows, kWidth per row; empty before the first use.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // The smallest area holding every pixel not of the background colour;
    // none when there is no such pixel, or no surface yet.
    std::optional<Rect> inkBounds(Color background) const;

    // Pen, brush and font state.
    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    void setPenColor(Color c);
    void setPenWidth(int w);
    void setPenStyle(PenStyle s);
    void setPenMode(PenMode m);
    // Setting the brush colour makes a clear brush solid.
    void setBrushColor(Color c);
    // Setting the style to clear also sets the colour to white.
    void setBrushStyle(BrushStyle s);
    void setFont(const QFont& f);
    // The surface's font: the classic one until another is set.
    QFont font() const { return measuringFont(); }

    // Primitives, with their classic pen-position effects.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // text is Windows-1252 bytes.
    void TextOut(int x, int y, const std::string& text);
    Point PenPos();

    // Width in pixels of text in the canvas font.
    int TextWidth(const std::string& text) const;
    int TextHeight() const;

private:
    // Every operation starts here; the first one takes the font and makes the surface.
    void ensure() {
        if (pixels_.empty() || !fontReady_) create();
    }
    void create();
    // The font used for measuring: the canvas font once set, else the classic one.
    QFont measuringFont() const;
    // Pen width as drawn: at least 1.
    int penWidth() const { return pen_.width < 1 ? 1 : pen_.width; }
    // Colour of the gaps of a dotted pen.
    Color gapColor() const;

    // One primitive: a new generation for the stamps, an empty changed area.
    void begin();
    // Reports the changed area, if any.
    void end();
    void report(const Rect& r);
    // Copy mode with a solid pen: a pixel written twice ends the same, so
    // the per-pixel stamps can be skipped.
    bool plainCopy() const { return pen_.mode == PenMode::Copy && pen_.style == PenStyle::Solid; }
    void touched(long long x0, long long y0, long long x1, long long y1);  // exclusive
    // Applies the pen mode at (x, y) unless outside or already done in this primitive.
    void plot(long long x, long long y, Color c);
    // A pen-width square around (x, y).
    void stamp(long long x, long long y, Color c);
    struct Steps;
    // Bresenham points from (x0, y0) up to but not including (x1, y1).
    void segment(long long x0, long long y0, long long x1, long long y1);
    // The same points in copy mode with a solid pen, without stamps.
    void copySegment(long long x0, long long y0, long long x1, long long y1);
    // Fills columns [xa, xb) of row y; `checked` skips pixels already done.
    void fillRow(int y, int xa, int xb, Color c, bool checked);
    // Copies c over [x0, x1) x [y0, y1), clipped to the surface.
    void copyBox(long long x0, long long y0, long long x1, long long y1, Color c);
    // A line or a one-point square with the pen, on whichever path fits the pen.
    void line(long long x0, long long y0, long long x1, long long y1);
    void dot(long long x, long long y);
    void fillInside(long long x1, long long y1, long long x2, long long y2);
    void drawEllipse(long long x1, long long y1, long long x2, long long y2);
    void drawShape(const EllipseShape& shape, long long x1, long long y1);
    struct Bounds {
        long long l, t, r, b;
    };
    // Clips bounds to the surface; false when nothing is left.
    static bool clip(const Bounds& b, Rect& r);
    // Clips a text's bounds into `changed` and fills its cell [x, x + tw) x
    // [y, y + th) when the brush is solid; false when nothing shows.
    bool textCell(long long x, long long y, long long tw, long long th, const Bounds& ink, Rect& changed);
    // Black ink of the strike's glyphs, pen starting at x on baseline `base`.
    void drawGlyphs(long long x, long long base, const std::string& text);
    void drawTextWithQt(int x, int y, const std::string& text);
    // The glyph set for measuring: the canvas font's once set, else the classic one's.
    const GlyphSet* measuringGlyphs() const;

    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> stamps_;  // generation that last changed each pixel
    std::uint32_t generation_ = 0;
    long long dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = 0, dirtyBottom_ = 0;
    Pen pen_;
    Brush brush_;
    QFont font_;
    const GlyphSet* glyphs_ = nullptr;  // for font_, when it is the classic face
    bool fontReady_ = false;
    int batchDepth_ = 0;
    long long batchLeft_ = 0, batchTop_ = 0, batchRight_ = 0, batchBottom_ = 0;
    Point penPos_;
};

}  // namespace canvas
