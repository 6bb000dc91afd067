// The high-contrast palette in the window: switched by Ctrl+Shift+H from the
// surface or the summary frame, never while a word is typed or a gesture is
// under way; the drawing redrawn in it with its connectors; the focus
// rectangles measured against what surrounds them.
#include <QtTest>
#include <cmath>

#include "FormFixture.h"
#include "SurfacePixels.h"

using namespace canvas;

namespace {

double Luminance(QRgb c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// WCAG 2 contrast ratio.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A word of each colour, none overlapping, and two connectors whose lines
// cross no other box: zones 0 to 7 (the groupe nominal is 4, its noun 5).
std::vector<int> Scene(FormFixture& f) {
    return {f.wordAt(20, 20, Qt::Key_V, "mange"),    f.wordAt(20, 120, Qt::Key_N, "chat"),
            f.wordAt(20, 220, Qt::Key_A, "bien"),    f.wordAt(200, 20, Qt::Key_C, "plus"),
            f.wordAt(200, 120, Qt::Key_G, "souris"), f.wordAt(380, 20, Qt::Key_E, "sur"),
            f.wordAt(380, 220, Qt::Key_D, "la")};
}

void Connect(FormFixture& f, int a, int b) { f.drag(Qt::RightButton, f.centre(a), f.centre(b)); }

// The classic picture with each classic colour given its high-contrast one.
Pixels Recoloured(Pixels picture) {
    const Palette& from = NormalPalette();
    const Palette& to = HighContrastPalette();
    for (std::uint32_t& p : picture) {
        const Color c = p & 0xFFFFFF;
        const Color n = c == from.verbe ? to.verbe
                        : c == from.nom ? to.nom
                        : c == from.adverbe ? to.adverbe
                        : c == from.comparatif ? to.comparatif
                                               : c;
        p = (p & 0xFF000000) | n;
    }
    return picture;
}

QImage Shown(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The pixels of the outline of r, inclusive.
std::vector<QPoint> Ring(const QRect& r) {
    std::vector<QPoint> ring;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (x == r.left() || x == r.right() || y == r.top() || y == r.bottom()) ring.emplace_back(x, y);
    return ring;
}

}  // namespace

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    // The high-contrast picture is the classic one with each colour swapped,
    // connectors, links, text and pen position kept; switching back gives
    // the classic picture again, pixel for pixel. The switch is a full
    // redraw, which draws a groupe nominal as a click on a word does.
    void switchingRecoloursAndKeepsTheConnectors() {
        FormFixture f;
        const std::vector<int> z = Scene(f);
        f.drag(Qt::LeftButton, f.centre(z[0]), f.centre(z[0]));
        Connect(f, z[0], z[1]);
        Connect(f, z[3], z[5]);
        const Pixels classic = f.pixels();
        const auto connectors = f.w.drawing().connectors();
        QCOMPARE(connectors.size(), std::size_t(2));
        const Point pen = f.w.canvas().PenPos();

        QVERIFY(!f.w.HighContrast());
        QVERIFY(f.w.SetHighContrast(true));
        QVERIFY(f.w.HighContrast());
        QVERIFY(f.w.drawing().connectors() == connectors);
        QVERIFY(f.pixels() == Recoloured(classic));
        QCOMPARE(f.w.canvas().PenPos(), pen);

        QVERIFY(f.w.SetHighContrast(false));
        QVERIFY(f.pixels() == classic);
        QVERIFY(f.w.drawing().connectors() == connectors);

        // Words drawn, moved and linked in high contrast come in its colours.
        QVERIFY(f.w.SetHighContrast(true));
        const int verbe = f.wordAt(200, 300, Qt::Key_V, "dort");
        QCOMPARE(f.w.canvas().pixel(200, f.centre(verbe).y()), HighContrastPalette().verbe);
        f.drag(Qt::LeftButton, f.centre(verbe), f.centre(verbe) + QPoint(40, 0));
        QCOMPARE(f.w.canvas().pixel(240, f.centre(verbe).y()), HighContrastPalette().verbe);
    }

    // A surface never drawn on stays unmade: the window's colour shows.
    void aBlankSurfaceStaysUnmade() {
        FormFixture f;
        QVERIFY(f.w.SetHighContrast(true));
        QVERIFY(!f.w.canvas().exists());
    }

    // The key, from the surface and from the summary frame; while a word is
    // typed or a gesture is under way, neither it nor the call switch.
    void theKeyTogglesExceptWhileBusy() {
        FormFixture f;
        Scene(f);
        f.w.Image1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.w.Image1, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.w.HighContrast());
        f.w.Label3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.w.Label3, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!f.w.HighContrast());

        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f.w.Edit1->isVisible());
        const Pixels typing = f.pixels();
        QTest::keyClick(f.w.Edit1, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!f.w.SetHighContrast(true));
        QVERIFY(!f.w.HighContrast());
        QVERIFY(f.pixels() == typing);
        QVERIFY(f.w.Edit1->hasFocus());
        QTest::keyClick(f.w.Edit1, Qt::Key_Escape);

        f.press(Qt::LeftButton, f.centre(0));
        f.move(f.centre(0) + QPoint(10, 10));
        QVERIFY(!f.w.SetHighContrast(true));
        f.release(Qt::LeftButton, f.centre(0) + QPoint(10, 10));
        QVERIFY(f.w.SetHighContrast(true));
    }

    // The focus rectangle in high contrast: two solid rings one pixel clear
    // of the word's outline, each pixel at least 3:1 against what it
    // covers and against the paper on both sides of it.
    void theSurfaceFocusStandsOutInHighContrast() {
        FormFixture f;
        if (f.w.Image1->devicePixelRatioF() != 1) QSKIP("measures the picture at a pixel ratio of 1");
        const int nom = f.wordAt(100, 100, Qt::Key_N, "chat");
        QVERIFY(f.w.SetHighContrast(true));
        f.w.Image1->setFocus(Qt::TabFocusReason);
        const QImage unfocused = Shown(f.w.Image1);
        QTest::keyClick(f.w.Image1, Qt::Key_Home);  // the focus rectangle shown
        QVERIFY(f.w.Image1->focusBox());
        const QImage focused = Shown(f.w.Image1);

        const Tzone& b = f.m.zones[nom];
        const QRect box(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x) changed += focused.pixel(x, y) != unfocused.pixel(x, y);
        std::vector<QPoint> ring = Ring(box.adjusted(-3, -3, 3, 3));
        for (const QPoint p : Ring(box.adjusted(-4, -4, 4, 4))) ring.push_back(p);
        QCOMPARE(changed, int(ring.size()));
        for (const QPoint p : ring) QVERIFY(Contrast(focused.pixel(p), unfocused.pixel(p)) >= 3);
        // The paper left between the rings and the outline, and around them.
        for (const QPoint p : Ring(box.adjusted(-2, -2, 2, 2))) QCOMPARE(focused.pixel(p) & 0xFFFFFF, 0xFFFFFFu);
        for (const QPoint p : Ring(box.adjusted(-5, -5, 5, 5))) QCOMPARE(focused.pixel(p) & 0xFFFFFF, 0xFFFFFFu);
        for (const QPoint p : ring) QVERIFY(Contrast(focused.pixel(p), 0xFFFFFFFF) >= 3);

        // Back in the classic colours, the classic dotted rectangle.
        QVERIFY(f.w.SetHighContrast(false));
        QCOMPARE(f.w.Image1->focusBox(), std::optional<QRect>(box.adjusted(-1, -1, 1, 1)));
        QVERIFY(!f.w.Image1->highContrastFocus());
    }

    // The summary frame's focus in high contrast: two solid pixels of black
    // along its edges, on the window's pale yellow, covering none of the
    // text, which keeps its place whether the frame has the focus or not.
    void theSummaryFocusStandsOutInHighContrast() {
        FormFixture f;
        if (f.w.Label3->devicePixelRatioF() != 1) QSKIP("measures the picture at a pixel ratio of 1");
        f.w.Label3->setCaption(QString::fromUtf8("Bientôt\rBientôt"));
        QVERIFY(f.w.SetHighContrast(true));
        const QImage unfocused = Shown(f.w.Label3);
        f.w.Label3->setFocus(Qt::TabFocusReason);
        const QImage focused = Shown(f.w.Label3);
        const QRgb paper = unfocused.pixel(0, 0);
        QVERIFY(Contrast(paper, 0xFFFFFFE1) < 1.01);  // the window's colour

        std::vector<QPoint> ring = Ring(focused.rect());
        for (const QPoint p : Ring(focused.rect().adjusted(1, 1, -1, -1))) ring.push_back(p);
        for (const QPoint p : ring) {
            QCOMPARE(unfocused.pixel(p), paper);
            QVERIFY(Contrast(focused.pixel(p), paper) >= 3);
        }
        for (const QPoint p : Ring(focused.rect().adjusted(2, 2, -2, -2))) QCOMPARE(focused.pixel(p), paper);
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x) changed += focused.pixel(x, y) != unfocused.pixel(x, y);
        QCOMPARE(changed, int(ring.size()));
    }
};

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
