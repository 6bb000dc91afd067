#include "Glyphs.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "Font.h"
#include "QtText.h"

namespace canvas {
namespace {

// Room around a rendered glyph; the strike's glyphs are far smaller.
constexpr int kCell = 64;
constexpr int kOrigin = 16;

// Control characters are not glyphs: a tab, for one, advances to a tab stop.
bool Printable(unsigned char b) {
    const char32_t c = text::DecodeCp1252(std::string(1, static_cast<char>(b)))[0];
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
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
    if (r < 0) return true;  // no ink
    if (l == 0 || t == 0 || r == kCell - 1 || b == kCell - 1) return false;
    g.left = l - kOrigin;
    g.top = t - (kOrigin + ascent);
    for (int y = t; y <= b; ++y) {
        std::uint64_t row = 0;
        for (int x = l; x <= r; ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) row |= std::uint64_t{1} << (x - l);
        g.rows.push_back(row);
    }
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

GlyphSet::GlyphSet(const QFont& f) {
    const QFontMetrics fm(f);
    ascent_ = fm.ascent();
    height_ = fm.height();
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
        plain_[b] = Capture(Render(f, s, ascent_), ascent_, g);
    }
}

long long GlyphSet::width(const std::string& text) const {
    long long w = 0;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (!plain_[b]) return -1;
        w += glyphs_[b].advance;
    }
    return w;
}

}  // namespace canvas
