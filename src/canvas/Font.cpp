/*
 * Reads the bitmap face from disk, gives its joined letters glyphs of their own where a strike
 * reuses another letter's, and registers the resulting bytes with Qt. ClassicFont gets its data
 * from FaceFile, and both keep their result in a function-local static, so the work is done on the
 * first call only. A missing file travels through as an empty array and ends in the sans-serif
 * fallback.
 */
#include "Font.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

#include "BitmapFace.h"

namespace canvas {

namespace {

// A joined letter, the one the face may have drawn in its place, and its two halves.
struct Join {
    char16_t letter, mistaken, left, right;
};
constexpr Join kJoins[] = {{u'\u0153', u'\u00E6', u'o', u'e'}, {u'\u0152', u'\u00C6', u'O', u'E'}};

// Debian's face draws "sœur" as "sæur" in its 13-pixel strike.
QByteArray WithOwnJoinedLetters(const QByteArray& file) {
    BitmapFace face(file);
    bool changed = false;
    for (const int size : face.strikes())
        for (const Join& j : kJoins) {
            const int index = face.glyphIndex(j.letter);
            const auto glyph = face.glyph(size, index), mistaken = face.glyph(size, face.glyphIndex(j.mistaken));
            const auto left = face.glyph(size, face.glyphIndex(j.left));
            const auto right = face.glyph(size, face.glyphIndex(j.right));
            // A strike that lacks one of the glyphs, or already tells the two letters apart, is
            // left alone. setGlyph stands left of || so that it still runs once changed is true.
            if (glyph && glyph == mistaken && left && right)
                changed = face.setGlyph(size, index, Joined(*left, *right)) || changed;
        }
    return changed ? face.file() : file;
}

}  // namespace

QByteArray FaceFile() {
    static const QByteArray file = [] {
        QFile f(QString::fromLatin1(kFontFile));
        return f.open(QIODevice::ReadOnly) ? WithOwnJoinedLetters(f.readAll()) : QByteArray();
    }();
    return file;
}

QFont ClassicFont() {
    static const QFont font = [] {
        QFont f;
        const QByteArray file = FaceFile();
        // Qt also returns -1 for data it cannot load, so that case reaches the same fallback.
        const int id = file.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(file);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            std::fprintf(stderr,
                         "phrase: font file %s not found (Debian package fonts-wine); "
                         "using the system's sans-serif font\n",
                         kFontFile);
            f = QFont(QStringLiteral("sans-serif"));
            f.setStyleHint(QFont::SansSerif);
        } else {
            f = QFont(families.first());
        }
        // Height -11 in the classic forms: the 13-pixel strike (ascent 11, descent 2).
        f.setPixelSize(13);
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    return font;
}

}  // namespace canvas
