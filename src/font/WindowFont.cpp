#include "WindowFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "Font.h"
#include "PixelOutlines.h"

namespace font {

namespace {

constexpr int kStrikes[] = {13, 16, 20};
constexpr int kLineHeight = 13, kAscent = 11;  // the 13-pixel strike's, in logical pixels

PixelGlyph Glyph(const QRawFont& raw, char16_t code) {
    PixelGlyph g;
    const quint32 index = raw.glyphIndexesForString(QString(QChar(code))).value(0);
    const QImage alpha = raw.alphaMapForGlyph(index, QRawFont::PixelAntialiasing);
    const QRectF box = raw.boundingRect(index);
    g.code = code;
    g.advance = int(std::lround(raw.advancesForGlyphIndexes({index}).value(0).x()));
    g.left = int(std::lround(box.x()));
    g.top = int(std::lround(-box.y()));
    g.width = alpha.width();
    g.height = alpha.height();
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) g.ink.push_back(qAlpha(alpha.pixel(x, y)) > 127);
    return g;
}

// Every character a word or a caption can hold: the Windows-1252 set.
std::vector<PixelGlyph> Glyphs(const QRawFont& raw) {
    std::vector<PixelGlyph> glyphs;
    std::string bytes;
    for (int b = 0x20; b <= 0xFF; ++b) bytes += char(b);
    std::u32string codes = text::DecodeCp1252(bytes);
    std::sort(codes.begin(), codes.end());
    for (const char32_t c : codes)
        if (text::IsPrintable(c) && raw.supportsCharacter(c)) glyphs.push_back(Glyph(raw, char16_t(c)));
    return glyphs;
}

// The em is 13 logical pixels and the line keeps the classic ascent and
// height. When a strike pixel is a whole number of logical pixels, 64 font
// units per logical pixel make every size exact. Otherwise Qt places glyphs
// at advances cut to 1/64 logical pixel and then at the device pixel below:
// the units are 256 per device pixel, and each advance gains that cut, so the
// glyphs of a line of some 50 characters land where the strike puts them.
PixelFace Face(const QRawFont& raw, Strike strike, double ratio) {
    PixelFace face;
    const double logicalPixel = strike.factor / ratio;  // one strike pixel, in logical pixels
    const bool whole = logicalPixel == std::floor(logicalPixel);
    const double perLogical = whole ? 64 : 256 * ratio;
    face.family = QStringLiteral("MS Sans Serif %1 x%2 at %3").arg(strike.size).arg(strike.factor).arg(ratio);
    face.unitsPerEm = int(std::lround(kLineHeight * perLogical));
    face.pixel = int(std::lround(perLogical * logicalPixel));
    face.advanceBias = whole ? 0 : int(std::ceil(perLogical / 64));
    face.ascent = int(std::lround(kAscent * perLogical));
    face.descent = face.unitsPerEm - face.ascent;
    // Mnemonic underlines where the classic font has them.
    const QFontMetricsF classic(canvas::ClassicFont());
    face.underlinePosition = int(std::lround(-classic.underlinePos() * perLogical));
    face.underlineThickness = int(std::lround(classic.lineWidth() * perLogical));
    // The strike's own line, centred on the classic one.
    const int strikeAscent = int(std::lround(raw.ascent())) * face.pixel;
    const int strikeHeight = strike.size * face.pixel;
    face.baseline = face.ascent - (face.unitsPerEm - strikeHeight) / 2 - strikeAscent;
    face.glyphs = Glyphs(raw);
    return face;
}

QFont MakeWindowFont(double ratio) {
    const Strike strike = StrikeFor(ratio);
    const QRawFont raw(canvas::FaceFile(), strike.size, QFont::PreferNoHinting);
    if (!raw.isValid()) return canvas::ClassicFont();
    const int id = QFontDatabase::addApplicationFontFromData(TrueTypeFile(Face(raw, strike, ratio)));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return canvas::ClassicFont();
    QFont f(families.first());
    f.setPixelSize(kLineHeight);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace

Strike StrikeFor(double ratio) {
    Strike best;
    if (ratio <= 1) return best;
    const double target = kLineHeight * ratio;
    double bestMiss = target;
    for (const int size : kStrikes) {
        const int factor = std::max(1, int(std::lround(target / size)));
        const double miss = std::abs(factor * size - target);
        if (miss < bestMiss) best = {size, factor}, bestMiss = miss;
    }
    return best;
}

QFont WindowFont(double ratio) {
    if (ratio <= 1) return canvas::ClassicFont();
    static QHash<double, QFont> fonts;
    if (!fonts.contains(ratio)) fonts.insert(ratio, MakeWindowFont(ratio));
    return fonts.value(ratio);
}

QFont WindowFont() { return WindowFont(qGuiApp->devicePixelRatio()); }

QFont EnlargedWindowFont(int factor) {
    if (factor <= 1) return WindowFont();
    QFont f = WindowFont(qGuiApp->devicePixelRatio() * factor);
    f.setPixelSize(kLineHeight * factor);
    return f;
}

}  // namespace font
