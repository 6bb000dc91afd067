// The drawing surface as first written: every primitive point by point with
// per-pixel bookkeeping, text through QPainter. Kept in the tests as the
// straightforward model the fast canvas is compared against.
#pragma once

#include "Canvas.h"

namespace canvas {

class ReferenceCanvas {
public:
    static constexpr int kWidth = 473;
    static constexpr int kHeight = 353;

    // Takes the classic font at once when a QGuiApplication exists, otherwise
    // at the first use of the surface.
    ReferenceCanvas();

    // Called with the changed area after every change to the pixels.
    std::function<void(const Rect&)> onChange;

    // The surface exists from the first use of any operation below
    // (state setters and PenPos included), white when created.
    bool exists() const { return !pixels_.empty(); }
    int width() const { return kWidth; }
    int height() const { return kHeight; }

    // Pixels as 0xRRGGBB; reading does not create the surface (white when absent).
    Color pixel(int x, int y) const;
    // Raw 0xFFRRGGBB rows, kWidth per row; empty before the first use.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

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
    const QFont& font() const { return font_; }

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
    void ensure();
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
    void touched(long long x0, long long y0, long long x1, long long y1);  // exclusive
    // Applies the pen mode at (x, y) unless outside or already done in this primitive.
    void plot(long long x, long long y, Color c);
    // A pen-width square around (x, y).
    void stamp(long long x, long long y, Color c);
    // Bresenham points from (x0, y0) up to but not including (x1, y1).
    void segment(long long x0, long long y0, long long x1, long long y1);
    // Fills columns [xa, xb) of row y; `checked` skips pixels already done.
    void fillRow(int y, int xa, int xb, Color c, bool checked);

    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> stamps_;  // generation that last changed each pixel
    std::uint32_t generation_ = 0;
    long long dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = 0, dirtyBottom_ = 0;
    Pen pen_;
    Brush brush_;
    QFont font_;
    bool fontReady_ = false;
    Point penPos_;
};

}  // namespace canvas
