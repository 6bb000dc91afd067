// The face as the program draws it: œ and Œ of their own in the 13-pixel
// strike, where Debian's face gives them æ's and Æ's glyphs; every other
// glyph of every strike exactly the face's, as FreeType reads it back.
#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <QtTest>

#include "BitmapFace.h"
#include "Cp1252.h"
#include "Font.h"

using namespace canvas;

namespace {

constexpr int kStrikes[] = {13, 16, 20};
constexpr char16_t kOe = u'\u0153', kOeCapital = u'\u0152', kAe = u'\u00E6', kAeCapital = u'\u00C6';

QByteArray OriginalFile() {
    QFile f(QString::fromLatin1(kFontFile));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A glyph as a renderer draws it: where its ink lies, which pixels, how far it advances.
struct Drawn {
    QRectF box;
    QImage ink;
    qreal advance = 0;
    bool operator==(const Drawn&) const = default;
};

Drawn Draw(const QRawFont& raw, char16_t code) {
    const quint32 index = raw.glyphIndexesForString(QString(QChar(code))).value(0);
    const QImage alpha = raw.alphaMapForGlyph(index, QRawFont::PixelAntialiasing);
    QImage ink(alpha.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < alpha.height(); ++y)
        for (int x = 0; x < alpha.width(); ++x) ink.setPixel(x, y, qAlpha(alpha.pixel(x, y)) > 127 ? 0 : 0xFFFFFF);
    return {raw.boundingRect(index), ink, raw.advancesForGlyphIndexes({index}).value(0).x()};
}

// The glyph's pixels, '#' for ink, one string a row.
QStringList Picture(const StrikeGlyph& g) {
    QStringList rows;
    for (int y = 0; y < g.height; ++y) {
        QString row;
        for (int x = 0; x < g.width; ++x) row += g.inked(x, y) ? '#' : '.';
        rows << row;
    }
    return rows;
}

StrikeGlyph Read(const BitmapFace& face, int size, char16_t code) {
    const std::optional<StrikeGlyph> g = face.glyph(size, face.glyphIndex(code));
    return g ? *g : StrikeGlyph{};
}

// Every printable character of Windows-1252.
QString Cp1252Characters() {
    QString all;
    for (int b = 0x20; b <= 0xFF; ++b) {
        const char32_t c = text::DecodeCp1252(std::string(1, char(b)))[0];
        if (text::IsPrintable(c)) all += QChar(char16_t(c));
    }
    return all;
}

}  // namespace

class TestFace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(!OriginalFile().isEmpty(), kFontFile); }

    // The face's own "æ" is "a" and "e" so joined: the program's "œ" follows it.
    void joinsAsTheFaceJoinsAe() {
        const BitmapFace face(OriginalFile());
        QVERIFY(face.valid());
        QCOMPARE(Joined(Read(face, 13, 'a'), Read(face, 13, 'e')), Read(face, 13, kAe));
    }

    void oeIsOThenESharingOneColumn_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("advance");
        QTest::addColumn<QStringList>("picture");
        QTest::newRow("œ") << int(kOe) << 10
                           << QStringList{".###.###.", "#...#...#", "#...#####", "#...#....", "#...#...#", ".###.###."};
        QTest::newRow("Œ") << int(kOeCapital) << 12
                           << QStringList{".#########", "#....#....", "#....#....", "#....#....", "#....####.",
                                          "#....#....", "#....#....", "#....#....", ".#########"};
    }
    void oeIsOThenESharingOneColumn() {
        QFETCH(int, code);
        QFETCH(int, advance);
        QFETCH(QStringList, picture);
        const BitmapFace face(FaceFile());
        const StrikeGlyph oe = Read(face, 13, char16_t(code));
        QCOMPARE(Picture(oe), picture);
        QCOMPARE(oe.advance, advance);
        QCOMPARE(oe.top, picture.size());  // on the baseline
        QCOMPARE(oe.left, 1);
        // And so FreeType draws it.
        const QRawFont raw(FaceFile(), 13, QFont::PreferNoHinting);
        const Drawn drawn = Draw(raw, char16_t(code));
        QCOMPARE(drawn.advance, qreal(advance));
        QCOMPARE(drawn.box, QRectF(1, -picture.size(), picture[0].size(), picture.size()));
    }

    // In each strike, œ and Œ are not æ and Æ.
    void oeIsNotAeInAnyStrike() {
        for (const int size : kStrikes) {
            const QRawFont raw(FaceFile(), size, QFont::PreferNoHinting);
            QVERIFY(raw.isValid());
            QVERIFY2(Draw(raw, kOe).ink != Draw(raw, kAe).ink, qPrintable(QString::number(size)));
            QVERIFY2(Draw(raw, kOeCapital).ink != Draw(raw, kAeCapital).ink, qPrintable(QString::number(size)));
        }
    }

    // Only œ and Œ of the 13-pixel strike differ from the face; the 16- and
    // 20-pixel strikes have their own œ and Œ and are kept whole.
    void everyOtherGlyphIsTheFaces() {
        const QString all = Cp1252Characters();
        for (const int size : kStrikes) {
            const QRawFont face(OriginalFile(), size, QFont::PreferNoHinting);
            const QRawFont program(FaceFile(), size, QFont::PreferNoHinting);
            QCOMPARE(program.ascent(), face.ascent());
            QCOMPARE(program.descent(), face.descent());
            QCOMPARE(program.leading(), face.leading());
            QCOMPARE(program.maxCharWidth(), face.maxCharWidth());
            QCOMPARE(program.averageCharWidth(), face.averageCharWidth());
            for (const QChar c : all) {
                const bool mended = size == 13 && (c == kOe || c == kOeCapital);
                const QString what = QString("%1 at %2 pixels").arg(c).arg(size);
                QCOMPARE(program.glyphIndexesForString(c), face.glyphIndexesForString(c));
                QVERIFY2((Draw(program, c.unicode()) == Draw(face, c.unicode())) != mended, qPrintable(what));
            }
        }
    }

    // A bitmap that grows or shrinks moves the ones stored after it, in its
    // strike and the others, and FreeType still reads every one.
    void aLongerOrShorterBitmapMovesTheOthers_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("longer") << 40 << 30;
        QTest::newRow("shorter") << 1 << 1;
    }
    void aLongerOrShorterBitmapMovesTheOthers() {
        QFETCH(int, width);
        QFETCH(int, height);
        BitmapFace face(OriginalFile());
        StrikeGlyph block{width, height, 0, height, width + 1, std::vector<std::uint8_t>(size_t(width * height), 1)};
        QVERIFY(face.setGlyph(13, face.glyphIndex('e'), block));
        const QByteArray edited = face.file();
        QCOMPARE(Read(BitmapFace(edited), 13, 'e'), block);
        for (const int size : kStrikes) {
            const QRawFont before(OriginalFile(), size, QFont::PreferNoHinting);
            const QRawFont after(edited, size, QFont::PreferNoHinting);
            QVERIFY(after.isValid());
            for (const QChar c : Cp1252Characters())
                if (size != 13 || c != 'e')
                    QVERIFY2(Draw(after, c.unicode()) == Draw(before, c.unicode()),
                             qPrintable(QString("%1 at %2 pixels").arg(c).arg(size)));
        }
        QCOMPARE(Draw(QRawFont(edited, 13, QFont::PreferNoHinting), 'e').box, QRectF(0, -height, width, height));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestFace tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_face.moc"
