#include "ReferenceCanvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <climits>
#include <cmath>

#include "Font.h"
#include "QtText.h"

namespace canvas {
namespace {

using i64 = long long;
using u32 = std::uint32_t;
using u128 = unsigned __int128;

constexpr u32 kOpaque = 0xFF000000u;
constexpr u32 kRgb = 0x00FFFFFFu;
constexpr int kW = ReferenceCanvas::kWidth;
constexpr int kH = ReferenceCanvas::kHeight;

// Dotted pen: 3 pixels on, 3 off, restarting at each line's start.
constexpr i64 kDotOn = 3;
constexpr i64 kDotPeriod = 6;

// The pen mode applied to one pixel. Every primitive draws through it:
// copy writes the colour, not inverts the destination whatever the colour,
// xor writes destination xor colour.
template <PenMode M>
inline u32 Apply(u32 dst, u32 c) {
    if constexpr (M == PenMode::Copy)
        return kOpaque | (c & kRgb);
    else if constexpr (M == PenMode::Not)
        return dst ^ kRgb;
    else
        return dst ^ (c & kRgb);
}

inline u32 Apply(u32 dst, u32 c, PenMode m) {
    switch (m) {
        case PenMode::Copy: return Apply<PenMode::Copy>(dst, c);
        case PenMode::Not: return Apply<PenMode::Not>(dst, c);
        case PenMode::Xor: return Apply<PenMode::Xor>(dst, c);
    }
    return dst;
}

template <PenMode M>
void ApplyRow(u32* row, const u32* stamps, u32 generation, int xa, int xb, u32 c, bool checked) {
    if (checked) {
        for (int x = xa; x < xb; ++x)
            if (stamps[x] != generation) row[x] = Apply<M>(row[x], c);
    } else {
        for (int x = xa; x < xb; ++x) row[x] = Apply<M>(row[x], c);
    }
}

i64 Clamp(i64 v, i64 lo, i64 hi) { return v < lo ? lo : (v > hi ? hi : v); }

int ToInt(i64 v) { return static_cast<int>(Clamp(v, INT_MIN, INT_MAX)); }

// Extent [left, right] of one row (or column) of an ellipse; empty when left > right.
struct Span {
    i64 left = 1, right = 0;
};

// The pixels of row y whose centres lie within the ellipse inscribed in
// [x1, x2) x [y1, y2). With A = x2 - x1, B = y2 - y1 and, for a pixel,
// X = 2x + 1 - (x1 + x2), Y = 2y + 1 - (y1 + y2) (twice its centre's offset
// from the ellipse centre), the pixel is inside when X²B² + Y²A² <= A²B².
// The test is exact (128-bit) and depends on X² and Y² only, so each row is
// symmetric about the centre and the rows are symmetric top to bottom.
// Called with the axes swapped it gives the columns, consistently.
Span EllipseRow(i64 x1, i64 x2, i64 y1, i64 y2, i64 y) {
    const i64 a = x2 - x1, b = y2 - y1;
    const i64 ya = std::llabs(2 * y + 1 - (y1 + y2));
    if (ya > b) return {};
    const u128 ua = static_cast<u128>(a), ub = static_cast<u128>(b), uy = static_cast<u128>(ya);
    const u128 rhs = ua * ua * (ub * ub - uy * uy);  // A²(B² - Y²) < 2^128
    const u128 b2 = ub * ub;
    // Largest X >= 0 with X²B² <= rhs: estimate, then settle exactly.
    const long double est = static_cast<long double>(a) *
                            std::sqrt(static_cast<long double>(b - ya) * static_cast<long double>(b + ya)) /
                            static_cast<long double>(b);
    i64 q = Clamp(static_cast<i64>(est), 0, a);
    while (q > 0 && static_cast<u128>(q) * static_cast<u128>(q) * b2 > rhs) --q;
    while (q < a && static_cast<u128>(q + 1) * static_cast<u128>(q + 1) * b2 <= rhs) ++q;
    // X has the parity of A + 1.
    if ((q & 1) != ((a + 1) & 1)) --q;
    if (q < 0) return {};
    const i64 s = x1 + x2 - 1;
    return {(s - q) / 2, (s + q) / 2};
}

}  // namespace

ReferenceCanvas::ReferenceCanvas() {
    if (qGuiApp) {
        font_ = ClassicFont();
        fontReady_ = true;
    }
}

void ReferenceCanvas::ensure() {
    if (!fontReady_) {
        font_ = ClassicFont();
        fontReady_ = true;
    }
    if (!pixels_.empty()) return;
    pixels_.assign(static_cast<std::size_t>(kW) * kH, kOpaque | clWhite);
    stamps_.assign(pixels_.size(), 0);
    generation_ = 0;
    if (onChange) onChange(Rect{0, 0, kW, kH});
}

QFont ReferenceCanvas::measuringFont() const { return fontReady_ ? font_ : ClassicFont(); }

Color ReferenceCanvas::gapColor() const {
    // The gaps show the background: the brush colour, white when the brush is clear.
    return brush_.style == BrushStyle::Solid ? brush_.color : clWhite;
}

Color ReferenceCanvas::pixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || x >= kW || y >= kH) return clWhite;
    return pixels_[static_cast<std::size_t>(y) * kW + x] & kRgb;
}

// ---- state ----------------------------------------------------------------

void ReferenceCanvas::setPenColor(Color c) {
    ensure();
    pen_.color = c & kRgb;
}

void ReferenceCanvas::setPenWidth(int w) {
    ensure();
    pen_.width = w;
}

void ReferenceCanvas::setPenStyle(PenStyle s) {
    ensure();
    pen_.style = s;
}

void ReferenceCanvas::setPenMode(PenMode m) {
    ensure();
    pen_.mode = m;
}

void ReferenceCanvas::setBrushColor(Color c) {
    ensure();
    brush_.color = c & kRgb;
    brush_.style = BrushStyle::Solid;
}

void ReferenceCanvas::setBrushStyle(BrushStyle s) {
    ensure();
    brush_.style = s;
    if (s == BrushStyle::Clear) brush_.color = clWhite;
}

void ReferenceCanvas::setFont(const QFont& f) {
    ensure();
    font_ = f;
}

Point ReferenceCanvas::PenPos() {
    ensure();
    return penPos_;
}

// ---- per-primitive bookkeeping -----------------------------------------------

void ReferenceCanvas::begin() {
    if (++generation_ == 0) {  // wrapped: forget every old stamp
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        generation_ = 1;
    }
    dirtyLeft_ = dirtyTop_ = LLONG_MAX;
    dirtyRight_ = dirtyBottom_ = LLONG_MIN;
}

void ReferenceCanvas::end() {
    if (dirtyLeft_ >= dirtyRight_ || dirtyTop_ >= dirtyBottom_) return;
    if (onChange)
        onChange(Rect{static_cast<int>(dirtyLeft_), static_cast<int>(dirtyTop_), static_cast<int>(dirtyRight_),
                      static_cast<int>(dirtyBottom_)});
}

void ReferenceCanvas::touched(i64 x0, i64 y0, i64 x1, i64 y1) {
    dirtyLeft_ = std::min(dirtyLeft_, x0);
    dirtyTop_ = std::min(dirtyTop_, y0);
    dirtyRight_ = std::max(dirtyRight_, x1);
    dirtyBottom_ = std::max(dirtyBottom_, y1);
}

void ReferenceCanvas::plot(i64 x, i64 y, Color c) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    const std::size_t i = static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x);
    if (stamps_[i] == generation_) return;
    stamps_[i] = generation_;
    pixels_[i] = Apply(pixels_[i], c, pen_.mode);
    touched(x, y, x + 1, y + 1);
}

void ReferenceCanvas::stamp(i64 x, i64 y, Color c) {
    const int w = penWidth();
    if (w == 1) {
        plot(x, y, c);
        return;
    }
    // Offsets -(w/2) ... (w-1)/2 on both axes, clipped to the surface.
    const i64 xa = std::max<i64>(x - w / 2, 0), xb = std::min<i64>(x + (w - 1) / 2, kW - 1);
    const i64 ya = std::max<i64>(y - w / 2, 0), yb = std::min<i64>(y + (w - 1) / 2, kH - 1);
    for (i64 py = ya; py <= yb; ++py)
        for (i64 px = xa; px <= xb; ++px) plot(px, py, c);
}

void ReferenceCanvas::segment(i64 x0, i64 y0, i64 x1, i64 y1) {
    const i64 dx = x1 - x0, dy = y1 - y0;
    const i64 adx = std::llabs(dx), ady = std::llabs(dy);
    const i64 n = std::max(adx, ady);  // points 0 .. n-1; the end point is left alone
    if (n == 0) return;
    const int w = penWidth();
    const bool dotted = pen_.style == PenStyle::Dot && w <= 1;
    const Color on = pen_.color, off = gapColor();

    // Point i lies at major = m0 + sm*i and minor = n0 + sn*round(i*dminor/n)
    // (halves rounded up): the Bresenham points in closed form, so only the
    // steps whose square can reach the surface are visited.
    const bool xMajor = adx >= ady;
    const i64 m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const i64 sm = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const i64 sn = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const i64 dminor = xMajor ? ady : adx;
    const i64 extent = xMajor ? kW : kH;
    const i64 cmin = -((w - 1) / 2), cmax = extent - 1 + w / 2;  // centres that can reach the surface
    i64 ia = sm > 0 ? cmin - m0 : m0 - cmax;
    i64 ib = sm > 0 ? cmax - m0 : m0 - cmin;
    ia = std::max<i64>(ia, 0);
    ib = std::min<i64>(ib, n - 1);
    for (i64 i = ia; i <= ib; ++i) {
        const i64 minorStep =
            static_cast<i64>((2 * static_cast<__int128>(i) * dminor + n) / (2 * static_cast<__int128>(n)));
        const i64 major = m0 + sm * i, minor = n0 + sn * minorStep;
        const Color c = !dotted || i % kDotPeriod < kDotOn ? on : off;
        if (xMajor)
            stamp(major, minor, c);
        else
            stamp(minor, major, c);
    }
}

void ReferenceCanvas::fillRow(int y, int xa, int xb, Color c, bool checked) {
    if (xa >= xb) return;
    u32* row = pixels_.data() + static_cast<std::size_t>(y) * kW;
    const u32* st = stamps_.data() + static_cast<std::size_t>(y) * kW;
    switch (pen_.mode) {
        case PenMode::Copy: ApplyRow<PenMode::Copy>(row, st, generation_, xa, xb, c, checked); break;
        case PenMode::Not: ApplyRow<PenMode::Not>(row, st, generation_, xa, xb, c, checked); break;
        case PenMode::Xor: ApplyRow<PenMode::Xor>(row, st, generation_, xa, xb, c, checked); break;
    }
}

// ---- primitives -----------------------------------------------------------------

void ReferenceCanvas::MoveTo(int x, int y) {
    ensure();
    penPos_ = {x, y};
}

void ReferenceCanvas::LineTo(int x, int y) {
    ensure();
    begin();
    segment(penPos_.x, penPos_.y, x, y);
    penPos_ = {x, y};
    end();
}

void ReferenceCanvas::Rectangle(int ax1, int ay1, int ax2, int ay2) {
    ensure();
    const i64 x1 = std::min(ax1, ax2), x2 = std::max(ax1, ax2);
    const i64 y1 = std::min(ay1, ay2), y2 = std::max(ay1, ay2);
    if (x1 == x2 || y1 == y2) return;
    begin();

    // Outline first: the closed path through the four corner pixels, each
    // side a line of its own (the dotted pattern restarts at each corner).
    const i64 r = x2 - 1, b = y2 - 1;
    if (x1 == r && y1 == b) {
        stamp(x1, y1, pen_.color);
    } else {
        segment(x1, y1, r, y1);
        segment(r, y1, r, b);
        segment(r, b, x1, b);
        segment(x1, b, x1, y1);
    }

    // Then the fill, skipping what the outline did. Inside the band the
    // outline cannot reach, the rows need no stamp check.
    if (brush_.style == BrushStyle::Solid) {
        const int cx0 = static_cast<int>(std::max<i64>(x1, 0)), cx1 = static_cast<int>(std::min<i64>(x2, kW));
        const int cy0 = static_cast<int>(std::max<i64>(y1, 0)), cy1 = static_cast<int>(std::min<i64>(y2, kH));
        if (cx0 < cx1 && cy0 < cy1) {
            const int w = penWidth();
            const i64 inL = x1 + (w - 1) / 2 + 1, inR = r - w / 2;  // [inL, inR) beyond the outline
            const i64 inT = y1 + (w - 1) / 2 + 1, inB = b - w / 2;
            const int a = static_cast<int>(Clamp(inL, cx0, cx1));
            const int z = static_cast<int>(Clamp(inR, a, cx1));
            for (int y = cy0; y < cy1; ++y) {
                if (y >= inT && y < inB) {
                    fillRow(y, cx0, a, brush_.color, true);
                    fillRow(y, a, z, brush_.color, false);
                    fillRow(y, z, cx1, brush_.color, true);
                } else {
                    fillRow(y, cx0, cx1, brush_.color, true);
                }
            }
            touched(cx0, cy0, cx1, cy1);
        }
    }
    end();
}

void ReferenceCanvas::Ellipse(int ax1, int ay1, int ax2, int ay2) {
    ensure();
    const i64 x1 = std::min(ax1, ax2), x2 = std::max(ax1, ax2);
    const i64 y1 = std::min(ay1, ay2), y2 = std::max(ay1, ay2);
    if (x1 == x2 || y1 == y2) return;
    const i64 cx0 = std::max<i64>(x1, 0), cx1 = std::min<i64>(x2, kW);
    const i64 cy0 = std::max<i64>(y1, 0), cy1 = std::min<i64>(y2, kH);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    begin();

    // An inside pixel is outline when an outside pixel is at most w
    // 4-neighbour steps away. The inside pixels are the lattice points of a
    // convex shape, and the steps to leave a half-plane are fewest straight
    // along a row or a column; so the nearest outside pixel lies along the
    // pixel's row or column, and the row and column extents suffice.
    const i64 w = penWidth();
    std::vector<Span> cols(static_cast<std::size_t>(cx1 - cx0));
    for (i64 x = cx0; x < cx1; ++x) cols[static_cast<std::size_t>(x - cx0)] = EllipseRow(y1, y2, x1, x2, x);
    auto outline = [&](i64 x, i64 y, const Span& row) {
        const Span& col = cols[static_cast<std::size_t>(x - cx0)];
        return std::min({x - row.left, row.right - x, y - col.left, col.right - y}) < w;
    };

    const bool fill = brush_.style == BrushStyle::Solid;
    const PenMode mode = pen_.mode;
    for (i64 y = cy0; y < cy1; ++y) {
        const Span s = EllipseRow(x1, x2, y1, y2, y);
        const i64 xa = std::max(s.left, cx0), xb = std::min(s.right, cx1 - 1);
        if (xa > xb) continue;
        u32* row = pixels_.data() + static_cast<std::size_t>(y) * kW;
        i64 first = LLONG_MAX, last = LLONG_MIN;
        for (i64 x = xa; x <= xb; ++x) {
            if (outline(x, y, s)) {
                row[x] = Apply(row[x], pen_.color, mode);
            } else if (fill) {
                row[x] = Apply(row[x], brush_.color, mode);
            } else {
                continue;
            }
            first = std::min(first, x);
            last = x;
        }
        if (first <= last) touched(first, y, last + 1, y + 1);
    }
    end();
}

void ReferenceCanvas::TextOut(int x, int y, const std::string& text) {
    ensure();
    const QString s = text::ToQString(text);
    const QFontMetrics fm(font_);
    const i64 tw = fm.horizontalAdvance(s), th = fm.height();
    penPos_ = {ToInt(x + tw), y};

    // The cell, and the glyphs' own bounds should they overhang it.
    const QRect ink = fm.boundingRect(s);
    const i64 l = std::min<i64>(x, i64{x} + ink.left());
    const i64 t = std::min<i64>(y, i64{y} + fm.ascent() + ink.top());
    const i64 r = std::max<i64>(x + tw, i64{x} + ink.left() + ink.width());
    const i64 b = std::max<i64>(y + th, i64{y} + fm.ascent() + ink.top() + ink.height());
    const i64 cl = std::max<i64>(l, 0), ct = std::max<i64>(t, 0);
    const i64 cr = std::min<i64>(r, kW), cb = std::min<i64>(b, kH);
    if (cl >= cr || ct >= cb) return;

    // Text is always plain copy, whatever the pen mode.
    if (brush_.style == BrushStyle::Solid) {
        const u32 bg = kOpaque | brush_.color;
        const i64 fx0 = std::max<i64>(x, 0), fx1 = std::min<i64>(x + tw, kW);
        for (i64 py = std::max<i64>(y, 0); py < std::min<i64>(y + th, kH); ++py)
            for (i64 px = fx0; px < fx1; ++px) pixels_[static_cast<std::size_t>(py) * kW + px] = bg;
    }
    {
        QImage image(reinterpret_cast<uchar*>(pixels_.data()), kW, kH, kW * 4, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(font_);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QPoint(x, y + fm.ascent()), s);
    }
    if (onChange)
        onChange(Rect{static_cast<int>(cl), static_cast<int>(ct), static_cast<int>(cr), static_cast<int>(cb)});
}

int ReferenceCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(measuringFont()).horizontalAdvance(text::ToQString(text));
}

int ReferenceCanvas::TextHeight() const { return QFontMetrics(measuringFont()).height(); }

}  // namespace canvas
