// Screens of any pixel density: run at several device pixel ratios
// (QT_SCALE_FACTOR). The windows' text is a strike of the classic face drawn
// in whole device pixels, with the classic line metrics; the surface shows
// each of its pixels where the pointer hits it; boxes measure the same.
#include <QRawFont>
#include <algorithm>

#include "DevicePixels.h"
#include "Font.h"
#include "FormFixture.h"
#include "QtText.h"
#include "WindowFont.h"

using namespace canvas;

namespace {

qreal Ratio() { return qApp->devicePixelRatio(); }

bool Inked(QRgb c) { return qGray(c) < 128; }

// The inked pixels of an image, cropped to their bounding box.
QImage InkOnly(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Inked(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    QImage ink(box.size(), QImage::Format_Mono);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) ink.setPixel(x, y, Inked(image.pixel(box.x() + x, box.y() + y)));
    return ink;
}

// The text as the strike draws it, each pixel a factor x factor square, the
// glyphs at the strike's own advances.
QImage StrikeText(const QString& text, font::Strike strike) {
    const QRawFont raw(FaceFile(), strike.size, QFont::PreferNoHinting);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QImage image(4 * strike.size * int(text.size()) * strike.factor, 2 * strike.size * strike.factor,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    const int k = strike.factor;
    int pen = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QImage alpha = raw.alphaMapForGlyph(glyphs[i], QRawFont::PixelAntialiasing);
        const QPoint corner = raw.boundingRect(glyphs[i]).topLeft().toPoint() + QPoint(pen, strike.size);
        for (int y = 0; y < alpha.height(); ++y)
            for (int x = 0; x < alpha.width(); ++x)
                if (qAlpha(alpha.pixel(x, y)) > 127)
                    for (int dy = 0; dy < k; ++dy)
                        for (int dx = 0; dx < k; ++dx) image.setPixel((corner.x() + x) * k + dx, (corner.y() + y) * k + dy, 0);
        pen += int(advances[i].x());
    }
    return image;
}

// The text as the surface draws it, each pixel a factor x factor square.
QImage SurfaceText(const std::string& text, int factor) {
    Canvas surface;
    surface.TextOut(0, 0, text);
    QImage image(surface.width() * factor, surface.height() * factor, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | surface.pixel(x / factor, y / factor));
    return image;
}

// Canvas pixels coded by their column (red) in one block, by their row
// (green) in another, so a device pixel tells which surface pixel it shows.
constexpr QRect kColumns(0, 0, 40, 30), kRows(60, 0, 30, 40);

void DrawCodes(Canvas& c) {
    for (int x = kColumns.left(); x <= kColumns.right(); ++x) {
        c.setPenColor(Color(x + 1) << 16);
        c.MoveTo(x, kColumns.top());
        c.LineTo(x, kColumns.bottom() + 1);
    }
    for (int y = kRows.top(); y <= kRows.bottom(); ++y) {
        c.setPenColor(Color(y + 1) << 8);
        c.MoveTo(kRows.left(), y);
        c.LineTo(kRows.right() + 1, y);
    }
}

// Sends a pointer event to the main window at a device pixel of it, as the
// window system does: the logical position keeps its fraction.
void SendAtDevicePixel(TForm1& w, QEvent::Type type, QPoint device) {
    const QPointF at = QPointF(device) / Ratio();
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, at, w.mapToGlobal(at), button, buttons, {});
    QApplication::sendEvent(w.windowHandle(), &e);
}

}  // namespace

class TestDensity : public QObject {
    Q_OBJECT
private slots:
    void choosesTheStrikeNearestThirteenTimesTheRatio_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("factor");
        QTest::newRow("0.75") << 0.75 << 13 << 1;
        QTest::newRow("1") << 1.0 << 13 << 1;
        QTest::newRow("1.25: 16.25 pixels") << 1.25 << 16 << 1;
        QTest::newRow("1.5: 19.5 pixels") << 1.5 << 20 << 1;
        QTest::newRow("1.75: 22.75 pixels") << 1.75 << 20 << 1;
        QTest::newRow("2") << 2.0 << 13 << 2;
        QTest::newRow("2.5: 32.5 pixels") << 2.5 << 16 << 2;
        QTest::newRow("3") << 3.0 << 13 << 3;
    }
    void choosesTheStrikeNearestThirteenTimesTheRatio() {
        QFETCH(double, ratio);
        QFETCH(int, size);
        QFETCH(int, factor);
        QCOMPARE(font::StrikeFor(ratio), (font::Strike{size, factor}));
    }

    // The layout depends on these: menu bar, labels, editor, dialog.
    void windowTextKeepsTheClassicLineMetrics() {
        FormFixture f;
        for (const QFont& font : {QApplication::font(), f.w.font(), f.d.font(), f.w.Edit1->font()}) {
            const QFontMetrics fm(font);
            QCOMPARE(fm.height(), 13);
            QCOMPARE(fm.ascent(), 11);
            QCOMPARE(fm.descent(), 2);
        }
        QCOMPARE(f.w.font().key() == ClassicFont().key(), Ratio() == 1);
        QCOMPARE(f.w.Label0->font().key(), ClassicFont().key());
        const Size label0 = f.w.MeasureText("Label0");
        QCOMPARE(QSize(label0.width, label0.height), QSize(32, 13));
    }

    // Sharp and evenly spaced: exactly the strike's pixels, enlarged by whole
    // device pixels, at its own advances.
    void windowTextIsTheStrikeInWholeDevicePixels_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("menu") << QString("Fichier  Nouveau");
        QTest::newRow("summary") << QString::fromUtf8("Bientôt la phrase écrite en français.");
        QTest::newRow("dialog") << QString::fromUtf8("féminin masculin Valider Annuler");
        QTest::newRow("œ and Œ") << QString::fromUtf8("Œdipe et sa sœur");
    }
    void windowTextIsTheStrikeInWholeDevicePixels() {
        QFETCH(QString, text);
        FormFixture f;
        QLabel label(text);
        label.setFont(f.w.font());
        label.adjustSize();
        const QImage shown = label.grab().toImage();
        QCOMPARE(InkOnly(shown), InkOnly(StrikeText(text, font::StrikeFor(Ratio()))));
    }

    // The surface measures and draws "sœur" with the glyphs the summary
    // frame draws it with: same width, same pixels, each a factor x factor
    // square where the windows use the 13-pixel strike.
    void oeIsTheSameOnTheSurfaceAndInTheSummary() {
        FormFixture f;
        const std::string word = "s\x9C" "ur";
        f.typeWord(Qt::Key_N, text::ToQString(word));
        QCOMPARE(f.w.MeasureText(word).width, f.w.canvas().TextWidth(word));
        QCOMPARE(f.w.MeasureWithLabel0(word).width, f.w.canvas().TextWidth(word));
        QTest::mouseClick(f.w.Label3, Qt::LeftButton);
        const QString summary = f.w.Label3->caption();
        QVERIFY2(summary.contains(text::ToQString(word)) && !summary.contains('\r'), qPrintable(summary));

        const font::Strike strike = font::StrikeFor(Ratio());
        if (strike.size != 13) QSKIP("the windows draw the 16- or 20-pixel strike at this ratio");
        const std::string bytes = *text::FromQString(summary);
        QCOMPARE(f.w.Label3->fontMetrics().horizontalAdvance(summary), f.w.canvas().TextWidth(bytes));
        const QImage shown = InkOnly(f.w.Label3->grab().toImage());
        QCOMPARE(shown, InkOnly(SurfaceText(bytes, strike.factor)));
        std::string misread = bytes;  // "sæur", as the face alone draws it
        std::replace(misread.begin(), misread.end(), '\x9C', '\xE6');
        QVERIFY(shown != InkOnly(SurfaceText(misread, strike.factor)));
    }

    // Every device pixel over the surface, in the window as it stands (its
    // corner may fall inside a device pixel), shows a surface pixel, and a
    // press, a move and a release there all land on that pixel.
    void pointerLandsOnTheSurfacePixelItShows() {
        FormFixture f;
        DrawCodes(f.w.canvas());
        QPoint down, moved, up;
        // The surface's pointer alone, the window's gestures left out.
        ImageView* view = f.w.Image1;
        QObject::disconnect(view, nullptr, &f.w, nullptr);
        QObject::connect(view, &ImageView::mouseDown, [&](Qt::MouseButton, int x, int y) { down = {x, y}; });
        QObject::connect(view, &ImageView::mouseMove, [&](int x, int y) { moved = {x, y}; });
        QObject::connect(view, &ImageView::mouseUp, [&](Qt::MouseButton, int x, int y) { up = {x, y}; });
        const QImage window = f.w.grab().toImage();
        const QPointF corner = QPointF(f.w.Image1->mapTo(&f.w, QPoint(0, 0))) * Ratio();
        const auto check = [&](QRect block, bool byColumn) {
            const QRect device = QRectF(QPointF(block.topLeft()) * Ratio() + corner, QSizeF(block.size()) * Ratio())
                                     .toAlignedRect().adjusted(1, 1, -1, -1);
            for (int i = 0; i < (byColumn ? device.width() : device.height()); ++i) {
                const QPoint at = byColumn ? QPoint(device.left() + i, device.center().y())
                                           : QPoint(device.center().x(), device.top() + i);
                const QRgb c = window.pixel(at);
                const int shown = (byColumn ? qRed(c) : qGreen(c)) - 1;
                SendAtDevicePixel(f.w, QEvent::MouseButtonPress, at);
                SendAtDevicePixel(f.w, QEvent::MouseMove, at);
                SendAtDevicePixel(f.w, QEvent::MouseButtonRelease, at);
                for (const QPoint& p : {down, moved, up}) QCOMPARE(byColumn ? p.x() : p.y(), shown);
            }
        };
        check(kColumns, true);
        check(kRows, false);
        // Whole ratios show each surface pixel as a ratio x ratio square.
        const int r = qRound(Ratio());
        if (Ratio() == r) {
            const QImage surface = f.w.Image1->grab().toImage();
            for (int x = 0; x < kColumns.width() * r; ++x) QCOMPARE(qRed(surface.pixel(x, 0)) - 1, x / r);
        }
    }

    // The model does not depend on the screen: the boxes of these words are
    // the same at every ratio.
    void boxesMeasureTheSameAtEveryRatio_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::newRow("nom") << int(Qt::Key_N) << QString("chat") << QSize(23, 15);
        QTest::newRow("verbe") << int(Qt::Key_V) << QString("mangeait") << QSize(45, 15);
        QTest::newRow("adjectif") << int(Qt::Key_J) << QString::fromUtf8("écrite") << QSize(28, 15);
        QTest::newRow("adverbe") << int(Qt::Key_A) << QString::fromUtf8("très") << QSize(19, 15);
        QTest::newRow("préposition") << int(Qt::Key_E) << QString("sur") << QSize(16, 15);
    }
    void boxesMeasureTheSameAtEveryRatio() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QSize, box);
        FormFixture f;
        const int z = f.wordAt(10, 20, Qt::Key(key), text);
        const Tzone& zone = f.m.zones[z];
        QCOMPARE(QRect(zone.left, zone.top, zone.width(), zone.height()), QRect(QPoint(10, 20), box));
    }
};

PHRASE_TEST_MAIN(TestDensity)
#include "test_density.moc"
