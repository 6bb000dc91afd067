// The square-pixel outline font: what a renderer reads back from the file.
#include <QGuiApplication>
#include <QRawFont>
#include <QtTest>

#include "PixelOutlines.h"

using namespace font;

namespace {

// An "L" with a notch, sitting on the baseline, one pixel in from the origin.
PixelGlyph Ell(char16_t code) {
    return {code, 5, 1, 4, 3, 4, {1, 0, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1}};
}

// 64 units per pixel, 13 pixels to the em: at 13 pixels each strike pixel is
// one pixel, at 26 two.
PixelFace TestFace() {
    PixelFace face;
    face.family = "Pixel Test";
    face.unitsPerEm = 13 * 64;
    face.pixel = 64;
    face.ascent = 11 * 64;
    face.descent = 2 * 64;
    face.glyphs = {Ell(u'A'), {u'B', 4, 0, 0, 0, 0, {}}, Ell(u'\u00E9')};
    return face;
}

}  // namespace

class TestFont : public QObject {
    Q_OBJECT
private slots:
    void readsBackTheStrike_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("factor");
        QTest::newRow("each pixel one pixel") << 13 << 1;
        QTest::newRow("each pixel a 2 x 2 square") << 26 << 2;
        QTest::newRow("each pixel a 3 x 3 square") << 39 << 3;
    }
    void readsBackTheStrike() {
        QFETCH(int, size);
        QFETCH(int, factor);
        const QRawFont raw(TrueTypeFile(TestFace()), size, QFont::PreferNoHinting);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), QString("Pixel Test"));
        QCOMPARE(raw.ascent(), 11.0 * factor);
        QCOMPARE(raw.descent(), 2.0 * factor);
        for (const QChar c : QString::fromUtf8("ABé")) QVERIFY(raw.supportsCharacter(c));
        QVERIFY(!raw.supportsCharacter(QChar('C')));

        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUtf8("ABé"));
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        QCOMPARE(advances[0].x(), 5.0 * factor);
        QCOMPARE(advances[1].x(), 4.0 * factor);
        for (const quint32 g : {glyphs[0], glyphs[2]}) {
            QCOMPARE(raw.boundingRect(g), QRectF(1 * factor, -4 * factor, 3 * factor, 4 * factor));
            const QImage alpha = raw.alphaMapForGlyph(g, QRawFont::PixelAntialiasing);
            QCOMPARE(alpha.size(), QSize(3 * factor, 4 * factor));
            const PixelGlyph ell = Ell(u'A');
            for (int y = 0; y < alpha.height(); ++y)
                for (int x = 0; x < alpha.width(); ++x)  // no grey: whole pixels only
                    QCOMPARE(qAlpha(alpha.pixel(x, y)), ell.ink[size_t(y / factor * 3 + x / factor)] ? 255 : 0);
        }
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestFont tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_font.moc"
