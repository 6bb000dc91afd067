/*
 * Renders each printable Windows-1252 byte once through QPainter, reads the ink back as rows and
 * runs, and answers widths and ready-made text cells from those tables. Both kinds of question go
 * through lookup, which measures a new text and caches the result. A text of two or more bytes
 * must also match Qt's own layout glyph for glyph; a text that fails has width -1 and no cell. The
 * cache changes inside const methods, so even those must be called from one thread at a time.
 */
#include "Glyphs.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QRect>
#include <algorithm>
#include <cstdlib>

#include "Font.h"
#include "QtText.h"

namespace canvas {
namespace {

// Room around a rendered glyph; the strike's glyphs are far smaller.
constexpr int kCell = 64;
// The pen starts this far in from the left, and the ascent line this far down, so ink left of the
// pen or above the ascent still lands in the image.
constexpr int kOrigin = 16;
constexpr std::size_t kTextsKept = 4096;

bool Printable(unsigned char b) {
    return text::IsPrintable(text::DecodeCp1252(std::string(1, static_cast<char>(b)))[0]);
}

// Draws s exactly as the canvas's QPainter path does, black on white.
QImage Render(const QFont& f, const QString& s, int ascent) {
    QImage image(kCell, kCell, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(f);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(QPoint(kOrigin, kOrigin + ascent), s);
    return image;
}

// The ink of one rendered glyph as rows of bits; false when it will not fit.
bool Capture(const QImage& image, int ascent, Glyph& g) {
    int l = kCell, t = kCell, r = -1, b = -1;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
            }
    // A space ends here: it has no rows or runs but still counts as captured, so its advance is
    // used.
    if (r < 0) return true;  // no ink
    // Ink on the image's edge may have been cut off, so the glyph is refused. What passes spans at
    // most columns 1 to 62, which fits the 64 bits of a row.
    if (l == 0 || t == 0 || r == kCell - 1 || b == kCell - 1) return false;
    g.left = l - kOrigin;
    g.top = t - (kOrigin + ascent);
    for (int y = t; y <= b; ++y) {
        std::uint64_t row = 0;
        for (int x = l; x <= r; ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) row |= std::uint64_t{1} << (x - l);
        g.rows.push_back(row);
        // Ink in columns 18 to 20 with l = 18 gives left = 2, row bits 0 to 2 (value 7) and one
        // run with dx 0 and length 3.
        for (int x = 0; x <= r - l; ++x) {
            if (!(row >> x & 1)) continue;
            int e = x;
            while (e + 1 <= r - l && (row >> (e + 1) & 1)) ++e;
            g.runs.push_back({x, y - t, e - x + 1});
            x = e;
        }
    }
    g.inkWidth = r - l + 1;
    return true;
}

}  // namespace

const GlyphSet* GlyphSet::For(const QFont& f) {
    static const GlyphSet* classic = [] {
        const QFont font = ClassicFont();
        // The system's fallback face is not the bitmap strike this was made for.
        if (QFontInfo(font).family() != QStringLiteral("MS Sans Serif")) return static_cast<GlyphSet*>(nullptr);
        return new GlyphSet(font);  // lives as long as the program
    }();
    return classic && f == ClassicFont() ? classic : nullptr;
}

GlyphSet::GlyphSet(const QFont& f) : font_(f) {
    const QFontMetrics fm(f);
    ascent_ = fm.ascent();
    height_ = fm.height();
    const QRawFont raw = QRawFont::fromFont(f);
    for (int b = 0; b < 256; ++b) {
        if (!Printable(static_cast<unsigned char>(b))) continue;
        const QString s = text::ToQString(std::string(1, static_cast<char>(b)));
        Glyph& g = glyphs_[b];
        g.advance = fm.horizontalAdvance(s);
        const QRect box = fm.boundingRect(s);
        g.boxLeft = box.left();
        g.boxTop = box.top();
        g.boxRight = box.left() + box.width();
        g.boxBottom = box.top() + box.height();
        // A character Qt shapes to no glyph at all (the soft hyphen) gets a
        // bounding box far off; it is left to QPainter.
        const bool boxFits = std::abs(box.left()) < kOrigin && std::abs(box.top()) < kCell &&
                             box.width() < kCell && box.height() < kCell;
        // A byte that fails here makes measure return -1 for every text containing it.
        plain_[b] = boxFits && Capture(Render(f, s, ascent_), ascent_, g);
        const QList<quint32> index = raw.glyphIndexesForString(s);
        glyphIndex_[b] = index.size() == 1 ? index[0] : 0;
    }
}

// Whether Qt lays text out as its bytes' own glyphs, each at the sum of the
// advances before it.
bool GlyphSet::glyphByGlyph(const std::string& text) const {
    QTextLayout layout(text::ToQString(text), font_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::size_t at = 0;
    qreal x = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i, ++at) {
            if (at >= text.size()) return false;
            const auto b = static_cast<unsigned char>(text[at]);
            // A kerned or fractional position differs from the running sum of whole advances and
            // fails here.
            if (indexes[i] != glyphIndex_[b] || positions[i].x() != x) return false;
            x += glyphs_[b].advance;
        }
    }
    // Fewer glyphs than bytes, as after a ligature, fails too.
    return at == text.size();
}

GlyphSet::Text& GlyphSet::lookup(const std::string& text) const {
    // The map keeps its elements' addresses when it grows, so these pointers go stale only at the
    // clear below, and both are set again before returning.
    if (last_ && text == *lastKey_) return *last_;
    auto it = texts_.find(text);
    if (it == texts_.end()) {
        if (texts_.size() >= kTextsKept) texts_.clear();
        Text t;
        t.width = measure(text);
        it = texts_.emplace(text, std::move(t)).first;
    }
    lastKey_ = &it->first;
    last_ = &it->second;
    return it->second;
}

long long GlyphSet::measure(const std::string& text) const {
    long long w = 0;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (!plain_[b]) return -1;
        w += glyphs_[b].advance;
    }
    return text.size() < 2 || glyphByGlyph(text) ? w : -1;
}

const std::vector<std::uint32_t>* GlyphSet::whiteCell(const std::string& text, long long widest) const {
    Text& t = lookup(text);
    if (t.width < 0 || t.width > widest) return nullptr;
    if (!t.cellTried) {
        // Set before the drawing, so a text whose ink leaves the cell keeps an empty cell and is
        // not tried again. A text refused above for `widest` is not marked, and a later call with
        // more room can still build it.
        t.cellTried = true;
        std::vector<std::uint32_t> cell(static_cast<std::size_t>(t.width * height_), 0xFFFFFFFFu);
        long long pen = 0;
        for (const char ch : text) {
            const Glyph& g = glyphs_[static_cast<unsigned char>(ch)];
            const long long gx = pen + g.left, gy = ascent_ + g.top;
            pen += g.advance;
            if (g.runs.empty()) continue;
            if (gx < 0 || gy < 0 || gx + g.inkWidth > t.width || gy + static_cast<long long>(g.rows.size()) > height_)
                return nullptr;  // ink outside the cell: drawn glyph by glyph
            // With width 20, gx = 3 and gy = 2, a run at dx 0, dy 1 starts at index (2 + 1) * 20 +
            // 3 = 63.
            for (const Glyph::Run& run : g.runs)
                std::fill_n(cell.begin() + (gy + run.dy) * t.width + gx + run.dx, run.length, 0xFF000000u);
        }
        t.cell = std::move(cell);
    }
    // Empty text has width 0 and so gets nullptr as well. A returned pointer holds until lookup
    // clears the cache.
    return t.cell.empty() ? nullptr : &t.cell;
}

}  // namespace canvas
