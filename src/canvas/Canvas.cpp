#include "Canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <map>
#include <tuple>

#include "Font.h"
#include "Glyphs.h"
#include "QtText.h"

namespace canvas {
namespace {

using i64 = long long;
using u32 = std::uint32_t;
using u128 = unsigned __int128;

constexpr u32 kOpaque = 0xFF000000u;
constexpr u32 kRgb = 0x00FFFFFFu;
constexpr int kW = Canvas::kWidth;
constexpr int kH = Canvas::kHeight;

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

struct Point64 {
    i64 x, y;
};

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

// An inside pixel is outline when an outside pixel is at most w
// 4-neighbour steps away. The inside pixels are the lattice points of a
// convex shape, and the steps to leave a half-plane are fewest straight
// along a row or a column; so the nearest outside pixel lies along the
// pixel's row or column, and the row and column extents suffice.
bool OnOutline(i64 x, i64 y, const Span& row, const Span& col, i64 w) {
    return std::min({x - row.left, row.right - x, y - col.left, col.right - y}) < w;
}

}  // namespace

// An ellipse's pixels for one size and pen width, as runs of outline or
// fill per row, relative to the top-left of its bounding box. The shape does
// not depend on where it stands (EllipseRow only sees offsets), so it is
// worked out once per size.
struct EllipseShape {
    struct Run {
        int x0, x1;  // [x0, x1)
        bool outline;
    };
    std::vector<Run> runs;
    std::vector<std::size_t> rowStart;  // runs of row y: [rowStart[y], rowStart[y + 1])
};

namespace {

// Sizes up to this are kept; larger ones are drawn row by row each time.
constexpr i64 kShapeMax = 1024;
constexpr std::size_t kShapesKept = 64;

EllipseShape BuildShape(i64 a, i64 b, i64 w) {
    EllipseShape shape;
    std::vector<Span> cols(static_cast<std::size_t>(a));
    for (i64 x = 0; x < a; ++x) cols[static_cast<std::size_t>(x)] = EllipseRow(0, b, 0, a, x);
    for (i64 y = 0; y < b; ++y) {
        shape.rowStart.push_back(shape.runs.size());
        const Span s = EllipseRow(0, a, 0, b, y);
        for (i64 x = s.left; x <= s.right; ++x) {
            const Span& col = cols[static_cast<std::size_t>(x)];
            const bool outline = OnOutline(x, y, s, col, w);
            if (shape.runs.size() > shape.rowStart.back() && shape.runs.back().outline == outline)
                shape.runs.back().x1 = static_cast<int>(x + 1);
            else
                shape.runs.push_back({static_cast<int>(x), static_cast<int>(x + 1), outline});
        }
    }
    shape.rowStart.push_back(shape.runs.size());
    return shape;
}

// The shape of a x b with pen width w, or nullptr when too large to keep.
// The canvas lives on the GUI thread, so one table serves every surface.
const EllipseShape* ShapeOf(i64 a, i64 b, i64 w) {
    if (a > kShapeMax || b > kShapeMax) return nullptr;
    static std::map<std::tuple<i64, i64, i64>, EllipseShape> shapes;
    const auto key = std::make_tuple(a, b, std::min(w, std::max(a, b) + 1));  // wider pens outline it all
    auto it = shapes.find(key);
    if (it == shapes.end()) {
        if (shapes.size() >= kShapesKept) shapes.clear();
        it = shapes.emplace(key, BuildShape(a, b, std::get<2>(key))).first;
    }
    return &it->second;
}

}  // namespace

Canvas::Canvas() = default;

void Canvas::create() {
    if (!fontReady_) {
        font_ = ClassicFont();
        glyphs_ = GlyphSet::For(font_);
        fontReady_ = true;
    }
    if (!pixels_.empty()) return;
    pixels_.assign(static_cast<std::size_t>(kW) * kH, kOpaque | clWhite);
    stamps_.assign(pixels_.size(), 0);
    generation_ = 0;
    report(Rect{0, 0, kW, kH});
}

QFont Canvas::measuringFont() const { return fontReady_ ? font_ : ClassicFont(); }

const GlyphSet* Canvas::measuringGlyphs() const { return fontReady_ ? glyphs_ : GlyphSet::For(ClassicFont()); }

Canvas::Batch::Batch(Canvas& c) : c_(c) {
    if (c_.batchDepth_++ > 0) return;
    c_.batchLeft_ = c_.batchTop_ = LLONG_MAX;
    c_.batchRight_ = c_.batchBottom_ = LLONG_MIN;
}

Canvas::Batch::~Batch() {
    if (--c_.batchDepth_ > 0 || c_.batchLeft_ >= c_.batchRight_) return;
    if (c_.onChange)
        c_.onChange(Rect{static_cast<int>(c_.batchLeft_), static_cast<int>(c_.batchTop_),
                         static_cast<int>(c_.batchRight_), static_cast<int>(c_.batchBottom_)});
}

Color Canvas::gapColor() const {
    // The gaps show the background: the brush colour, white when the brush is clear.
    return brush_.style == BrushStyle::Solid ? brush_.color : clWhite;
}

Color Canvas::pixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || x >= kW || y >= kH) return clWhite;
    return pixels_[static_cast<std::size_t>(y) * kW + x] & kRgb;
}

// Rows are read from each end until one holds ink, then each row between
// only as far as it could move the left or right edge: a full surface is
// known after a few rows, and even a blank one costs one pass.
std::optional<Rect> Canvas::inkBounds(Color background) const {
    if (pixels_.empty()) return std::nullopt;
    const u32 paper = kOpaque | (background & kRgb);
    const auto row = [&](int y) { return pixels_.data() + static_cast<std::size_t>(y) * kW; };
    const auto inked = [&](int y) {
        return std::any_of(row(y), row(y) + kW, [paper](u32 p) { return p != paper; });
    };
    int top = 0;
    while (top < kH && !inked(top)) ++top;
    if (top == kH) return std::nullopt;
    int bottom = kH;
    while (!inked(bottom - 1)) --bottom;
    int left = kW, right = 0;
    for (int y = top; y < bottom; ++y) {
        const u32* r = row(y);
        for (int x = 0; x < left; ++x)
            if (r[x] != paper) left = x;
        for (int x = kW - 1; x >= right; --x)
            if (r[x] != paper) right = x + 1;
    }
    return Rect{left, top, right, bottom};
}

// ---- state ----------------------------------------------------------------

void Canvas::setPenColor(Color c) {
    ensure();
    pen_.color = c & kRgb;
}

void Canvas::setPenWidth(int w) {
    ensure();
    pen_.width = w;
}

void Canvas::setPenStyle(PenStyle s) {
    ensure();
    pen_.style = s;
}

void Canvas::setPenMode(PenMode m) {
    ensure();
    pen_.mode = m;
}

void Canvas::setBrushColor(Color c) {
    ensure();
    brush_.color = c & kRgb;
    brush_.style = BrushStyle::Solid;
}

void Canvas::setBrushStyle(BrushStyle s) {
    ensure();
    brush_.style = s;
    if (s == BrushStyle::Clear) brush_.color = clWhite;
}

void Canvas::setFont(const QFont& f) {
    ensure();
    font_ = f;
    glyphs_ = GlyphSet::For(f);
}

Point Canvas::PenPos() {
    ensure();
    return penPos_;
}

// ---- per-primitive bookkeeping -----------------------------------------------

void Canvas::begin() {
    if (++generation_ == 0) {  // wrapped: forget every old stamp
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        generation_ = 1;
    }
    dirtyLeft_ = dirtyTop_ = LLONG_MAX;
    dirtyRight_ = dirtyBottom_ = LLONG_MIN;
}

void Canvas::end() {
    if (dirtyLeft_ >= dirtyRight_ || dirtyTop_ >= dirtyBottom_) return;
    report(Rect{static_cast<int>(dirtyLeft_), static_cast<int>(dirtyTop_), static_cast<int>(dirtyRight_),
                static_cast<int>(dirtyBottom_)});
}

void Canvas::report(const Rect& r) {
    if (batchDepth_ > 0) {
        batchLeft_ = std::min<i64>(batchLeft_, r.left);
        batchTop_ = std::min<i64>(batchTop_, r.top);
        batchRight_ = std::max<i64>(batchRight_, r.right);
        batchBottom_ = std::max<i64>(batchBottom_, r.bottom);
    } else if (onChange) {
        onChange(r);
    }
}

void Canvas::touched(i64 x0, i64 y0, i64 x1, i64 y1) {
    dirtyLeft_ = std::min(dirtyLeft_, x0);
    dirtyTop_ = std::min(dirtyTop_, y0);
    dirtyRight_ = std::max(dirtyRight_, x1);
    dirtyBottom_ = std::max(dirtyBottom_, y1);
}

void Canvas::plot(i64 x, i64 y, Color c) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    const std::size_t i = static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x);
    if (stamps_[i] == generation_) return;
    stamps_[i] = generation_;
    pixels_[i] = Apply(pixels_[i], c, pen_.mode);
    touched(x, y, x + 1, y + 1);
}

void Canvas::stamp(i64 x, i64 y, Color c) {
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

// The Bresenham points of a line from (x0, y0) up to but not including
// (x1, y1): point i lies at major = m0 + sm*i and minor = n0 + sn*round(i*dminor/n)
// (halves rounded up). Only the steps ia .. ib, whose pen square can reach
// the surface, need visiting.
struct Canvas::Steps {
    bool xMajor;
    i64 n, m0, n0, sm, sn, dminor, ia, ib;

    Steps(i64 x0, i64 y0, i64 x1, i64 y1, int w) {
        const i64 dx = x1 - x0, dy = y1 - y0;
        const i64 adx = std::llabs(dx), ady = std::llabs(dy);
        n = std::max(adx, ady);  // points 0 .. n-1; the end point is left alone
        xMajor = adx >= ady;
        m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
        sm = (xMajor ? dx : dy) > 0 ? 1 : -1;
        sn = (xMajor ? dy : dx) >= 0 ? 1 : -1;
        dminor = xMajor ? ady : adx;
        const i64 extent = xMajor ? kW : kH;
        const i64 cmin = -((w - 1) / 2), cmax = extent - 1 + w / 2;  // centres that can reach the surface
        ia = std::max<i64>(sm > 0 ? cmin - m0 : m0 - cmax, 0);
        ib = std::min<i64>(sm > 0 ? cmax - m0 : m0 - cmin, n - 1);
    }
    i64 minorStep(i64 i) const {
        return static_cast<i64>((2 * static_cast<__int128>(i) * dminor + n) / (2 * static_cast<__int128>(n)));
    }
};

void Canvas::segment(i64 x0, i64 y0, i64 x1, i64 y1) {
    const int w = penWidth();
    const Steps st(x0, y0, x1, y1, w);
    if (st.n == 0) return;
    const bool dotted = pen_.style == PenStyle::Dot && w <= 1;
    const Color on = pen_.color, off = gapColor();
    const bool xMajor = st.xMajor;
    for (i64 i = st.ia; i <= st.ib; ++i) {
        const i64 major = st.m0 + st.sm * i, minor = st.n0 + st.sn * st.minorStep(i);
        const Color c = !dotted || i % kDotPeriod < kDotOn ? on : off;
        if (xMajor)
            stamp(major, minor, c);
        else
            stamp(minor, major, c);
    }
}

void Canvas::copySegment(i64 x0, i64 y0, i64 x1, i64 y1) {
    const int w = penWidth();
    const Steps st(x0, y0, x1, y1, w);
    if (st.n == 0 || st.ia > st.ib) return;
    const i64 lo = -(w / 2), hi = (w - 1) / 2 + 1;  // the pen square around a point: [lo, hi)
    const Color c = pen_.color;
    if (st.dminor == 0) {
        // A horizontal or vertical line: its squares make one box.
        const i64 a = st.m0 + st.sm * st.ia, b = st.m0 + st.sm * st.ib;
        const i64 mlo = std::min(a, b) + lo, mhi = std::max(a, b) + hi;
        if (st.xMajor)
            copyBox(mlo, st.n0 + lo, mhi, st.n0 + hi, c);
        else
            copyBox(st.n0 + lo, mlo, st.n0 + hi, mhi, c);
        return;
    }
    // The minor step kept as a quotient and remainder of (2*i*dminor + n) / 2n,
    // advanced by adding, gives the same points as Steps::minorStep.
    const i64 twoN = 2 * st.n, twoD = 2 * st.dminor;
    const __int128 num = 2 * static_cast<__int128>(st.ia) * st.dminor + st.n;
    i64 q = static_cast<i64>(num / twoN), rem = static_cast<i64>(num % twoN);
    // Both coordinates move one way only, so when the first and last squares
    // lie inside the surface every square between does: no clipping.
    auto at = [&](i64 i, i64 minorStep) {
        const i64 major = st.m0 + st.sm * i, minor = st.n0 + st.sn * minorStep;
        return st.xMajor ? Point64{major, minor} : Point64{minor, major};
    };
    const Point64 first = at(st.ia, q), last = at(st.ib, st.minorStep(st.ib));
    const bool inside = std::min(first.x, last.x) + lo >= 0 && std::max(first.x, last.x) + hi <= kW &&
                        std::min(first.y, last.y) + lo >= 0 && std::max(first.y, last.y) + hi <= kH;
    if (!inside) {
        for (i64 i = st.ia; i <= st.ib; ++i) {
            const Point64 p = at(i, q);
            copyBox(p.x + lo, p.y + lo, p.x + hi, p.y + hi, c);
            rem += twoD;
            if (rem >= twoN) rem -= twoN, ++q;
        }
        return;
    }
    const u32 v = kOpaque | c;
    auto squares = [&]<int W>() {
        const int w = W > 0 ? W : penWidth();
        for (i64 i = st.ia; i <= st.ib; ++i) {
            const Point64 p = at(i, q);
            u32* corner = pixels_.data() + static_cast<std::size_t>(p.y + lo) * kW + (p.x + lo);
            for (int dy = 0; dy < w; ++dy)
                for (int dx = 0; dx < w; ++dx) corner[dy * kW + dx] = v;
            rem += twoD;
            if (rem >= twoN) rem -= twoN, ++q;
        }
    };
    // The program's widths, unrolled.
    if (w == 1)
        squares.template operator()<1>();
    else if (w == 2)
        squares.template operator()<2>();
    else
        squares.template operator()<0>();
    touched(std::min(first.x, last.x) + lo, std::min(first.y, last.y) + lo, std::max(first.x, last.x) + hi,
            std::max(first.y, last.y) + hi);
}

void Canvas::copyBox(i64 x0, i64 y0, i64 x1, i64 y1, Color c) {
    x0 = std::max<i64>(x0, 0), y0 = std::max<i64>(y0, 0);
    x1 = std::min<i64>(x1, kW), y1 = std::min<i64>(y1, kH);
    if (x0 >= x1 || y0 >= y1) return;
    const u32 v = kOpaque | c;
    u32* row = pixels_.data() + static_cast<std::size_t>(y0) * kW;
    for (i64 y = y0; y < y1; ++y, row += kW)
        for (i64 x = x0; x < x1; ++x) row[x] = v;
    touched(x0, y0, x1, y1);
}

void Canvas::fillRow(int y, int xa, int xb, Color c, bool checked) {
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

void Canvas::MoveTo(int x, int y) {
    ensure();
    penPos_ = {x, y};
}

void Canvas::LineTo(int x, int y) {
    ensure();
    begin();
    line(penPos_.x, penPos_.y, x, y);
    penPos_ = {x, y};
    end();
}

void Canvas::Rectangle(int ax1, int ay1, int ax2, int ay2) {
    ensure();
    const i64 x1 = std::min(ax1, ax2), x2 = std::max(ax1, ax2);
    const i64 y1 = std::min(ay1, ay2), y2 = std::max(ay1, ay2);
    if (x1 == x2 || y1 == y2) return;
    begin();
    const bool fill = brush_.style == BrushStyle::Solid;
    // In copy mode with a solid pen the outline drawn over the fill leaves
    // the same pixels as the fill skipping the outline.
    if (fill && plainCopy()) copyBox(x1, y1, x2, y2, brush_.color);

    // The closed path through the four corner pixels, each side a line of
    // its own (the dotted pattern restarts at each corner).
    const i64 r = x2 - 1, b = y2 - 1;
    if (x1 == r && y1 == b) {
        dot(x1, y1);
    } else {
        line(x1, y1, r, y1);
        line(r, y1, r, b);
        line(r, b, x1, b);
        line(x1, b, x1, y1);
    }
    if (fill && !plainCopy()) fillInside(x1, y1, x2, y2);
    end();
}

void Canvas::line(i64 x0, i64 y0, i64 x1, i64 y1) {
    if (plainCopy())
        copySegment(x0, y0, x1, y1);
    else
        segment(x0, y0, x1, y1);
}

void Canvas::dot(i64 x, i64 y) {
    const i64 lo = -(penWidth() / 2), hi = (penWidth() - 1) / 2 + 1;
    if (plainCopy())
        copyBox(x + lo, y + lo, x + hi, y + hi, pen_.color);
    else
        stamp(x, y, pen_.color);
}

// The fill after the outline, skipping what the outline did. Inside the band
// the outline cannot reach, the rows need no stamp check.
void Canvas::fillInside(i64 x1, i64 y1, i64 x2, i64 y2) {
    const int cx0 = static_cast<int>(std::max<i64>(x1, 0)), cx1 = static_cast<int>(std::min<i64>(x2, kW));
    const int cy0 = static_cast<int>(std::max<i64>(y1, 0)), cy1 = static_cast<int>(std::min<i64>(y2, kH));
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const i64 r = x2 - 1, b = y2 - 1;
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

void Canvas::Ellipse(int ax1, int ay1, int ax2, int ay2) {
    ensure();
    const i64 x1 = std::min(ax1, ax2), x2 = std::max(ax1, ax2);
    const i64 y1 = std::min(ay1, ay2), y2 = std::max(ay1, ay2);
    if (x1 == x2 || y1 == y2) return;
    const i64 cx0 = std::max<i64>(x1, 0), cx1 = std::min<i64>(x2, kW);
    const i64 cy0 = std::max<i64>(y1, 0), cy1 = std::min<i64>(y2, kH);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    begin();
    if (const EllipseShape* shape = ShapeOf(x2 - x1, y2 - y1, penWidth()))
        drawShape(*shape, x1, y1);
    else
        drawEllipse(x1, y1, x2, y2);
    end();
}

void Canvas::drawShape(const EllipseShape& shape, i64 x1, i64 y1) {
    const bool fill = brush_.style == BrushStyle::Solid;
    const i64 rows = static_cast<i64>(shape.rowStart.size()) - 1;
    const i64 ya = std::max<i64>(y1, 0), yb = std::min<i64>(y1 + rows, kH);
    for (i64 y = ya; y < yb; ++y) {
        const std::size_t r = static_cast<std::size_t>(y - y1);
        i64 first = LLONG_MAX, last = LLONG_MIN;
        for (std::size_t k = shape.rowStart[r]; k < shape.rowStart[r + 1]; ++k) {
            const EllipseShape::Run& run = shape.runs[k];
            if (!run.outline && !fill) continue;
            const i64 xa = std::max<i64>(x1 + run.x0, 0), xb = std::min<i64>(x1 + run.x1, kW);
            if (xa >= xb) continue;
            fillRow(static_cast<int>(y), static_cast<int>(xa), static_cast<int>(xb),
                    run.outline ? pen_.color : brush_.color, false);
            first = std::min(first, xa);
            last = xb;
        }
        if (first < last) touched(first, y, last, y + 1);
    }
}

void Canvas::drawEllipse(i64 x1, i64 y1, i64 x2, i64 y2) {
    const i64 cx0 = std::max<i64>(x1, 0), cx1 = std::min<i64>(x2, kW);
    const i64 cy0 = std::max<i64>(y1, 0), cy1 = std::min<i64>(y2, kH);
    const i64 w = penWidth();
    std::vector<Span> cols(static_cast<std::size_t>(cx1 - cx0));
    for (i64 x = cx0; x < cx1; ++x) cols[static_cast<std::size_t>(x - cx0)] = EllipseRow(y1, y2, x1, x2, x);
    auto outline = [&](i64 x, i64 y, const Span& row) {
        return OnOutline(x, y, row, cols[static_cast<std::size_t>(x - cx0)], w);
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
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    ensure();
    // Every byte a plain glyph of the strike: copy its rows; else QPainter.
    const i64 tw = glyphs_ ? glyphs_->width(text) : -1;
    if (tw < 0) {
        drawTextWithQt(x, y, text);
        return;
    }
    penPos_ = {ToInt(x + tw), y};
    const i64 base = i64{y} + glyphs_->ascent();
    // The cell, and the glyphs' own bounds should they overhang it.
    Rect box;
    i64 l = x, t = y, r = x + tw, b = y + glyphs_->height(), pen = x;
    for (const char ch : text) {
        const Glyph& g = glyphs_->glyph(static_cast<unsigned char>(ch));
        l = std::min(l, pen + g.boxLeft), t = std::min(t, base + g.boxTop);
        r = std::max(r, pen + g.boxRight), b = std::max(b, base + g.boxBottom);
        pen += g.advance;
    }
    const i64 th = glyphs_->height();
    // On white, wholly on the surface: the text's cell is copied as it was
    // drawn once, background and ink together.
    if (brush_.style == BrushStyle::Solid && brush_.color == clWhite && x >= 0 && y >= 0 && x + tw <= kW &&
        y + th <= kH) {
        if (const std::vector<u32>* cell = glyphs_->whiteCell(text, kW)) {
            for (i64 row = 0; row < th; ++row)
                std::copy_n(cell->data() + row * tw, tw, pixels_.data() + static_cast<std::size_t>(y + row) * kW + x);
            if (clip({l, t, r, b}, box)) report(box);
            return;
        }
    }
    if (!textCell(x, y, tw, th, {l, t, r, b}, box)) return;
    drawGlyphs(x, base, text);
    report(box);
}

bool Canvas::clip(const Bounds& b, Rect& r) {
    const i64 cl = std::max<i64>(b.l, 0), ct = std::max<i64>(b.t, 0);
    const i64 cr = std::min<i64>(b.r, kW), cb = std::min<i64>(b.b, kH);
    if (cl >= cr || ct >= cb) return false;
    r = Rect{static_cast<int>(cl), static_cast<int>(ct), static_cast<int>(cr), static_cast<int>(cb)};
    return true;
}

bool Canvas::textCell(i64 x, i64 y, i64 tw, i64 th, const Bounds& ink, Rect& changed) {
    if (!clip(ink, changed)) return false;
    // Text is always plain copy, whatever the pen mode.
    if (brush_.style == BrushStyle::Solid) copyBox(x, y, x + tw, y + th, brush_.color);
    return true;
}

void Canvas::drawGlyphs(i64 x, i64 base, const std::string& text) {
    i64 pen = x;
    for (const char ch : text) {
        const Glyph& g = glyphs_->glyph(static_cast<unsigned char>(ch));
        const i64 gx = pen + g.left, gy = base + g.top;
        pen += g.advance;
        if (gx >= kW || gx + g.inkWidth <= 0) continue;  // also keeps the shift below under 64
        if (gx >= 0 && gy >= 0 && gx + g.inkWidth <= kW && gy + static_cast<i64>(g.rows.size()) <= kH) {
            // Wholly on the surface: its runs need no clipping.
            u32* corner = pixels_.data() + static_cast<std::size_t>(gy) * kW + gx;
            for (const Glyph::Run& run : g.runs) {
                std::fill_n(corner + run.dy * kW + run.dx, run.length, kOpaque);  // black ink
            }
            continue;
        }
        const i64 shift = gx < 0 ? -gx : 0;  // columns left of the surface
        for (std::size_t k = 0; k < g.rows.size(); ++k) {
            const i64 py = gy + static_cast<i64>(k);
            if (py < 0 || py >= kH) continue;
            u32* row = pixels_.data() + static_cast<std::size_t>(py) * kW;
            for (std::uint64_t bits = g.rows[k] >> shift; bits != 0; bits &= bits - 1) {
                const i64 px = gx + shift + std::countr_zero(bits);
                if (px >= kW) break;
                row[px] = kOpaque;  // black ink
            }
        }
    }
}

void Canvas::drawTextWithQt(int x, int y, const std::string& text) {
    const QString s = text::ToQString(text);
    const QFontMetrics fm(font_);
    const i64 tw = fm.horizontalAdvance(s), th = fm.height();
    penPos_ = {ToInt(x + tw), y};
    const QRect ink = fm.boundingRect(s);
    const i64 inkTop = i64{y} + fm.ascent() + ink.top();
    const Bounds bounds{std::min<i64>(x, i64{x} + ink.left()), std::min<i64>(y, inkTop),
                        std::max<i64>(x + tw, i64{x} + ink.left() + ink.width()),
                        std::max<i64>(y + th, inkTop + ink.height())};
    Rect box;
    if (!textCell(x, y, tw, th, bounds, box)) return;
    {
        QImage image(reinterpret_cast<uchar*>(pixels_.data()), kW, kH, kW * 4, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(font_);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QPoint(x, y + fm.ascent()), s);
    }
    report(box);
}

int Canvas::TextWidth(const std::string& text) const {
    if (const GlyphSet* g = measuringGlyphs()) {
        const i64 w = g->width(text);
        if (w >= 0) return static_cast<int>(w);
    }
    return QFontMetrics(measuringFont()).horizontalAdvance(text::ToQString(text));
}

int Canvas::TextHeight() const {
    const GlyphSet* g = measuringGlyphs();
    return g ? g->height() : QFontMetrics(measuringFont()).height();
}

}  // namespace canvas
