// Word boxes, link lines and the full redraw, checked pixel by pixel.
#include <QtTest>

#include "Drawing.h"

using namespace canvas;

namespace {

struct Scene {
    Sentence s;
    Canvas c;
    Drawing d{s, c, CanvasMeasure(c)};

    Scene() {
        s.ResetCounts();
        s.CreateTables();
    }

    // Commits a word of kind at (left, top) and draws it as the editor does.
    u16 word(i32 kind, const std::string& text, u16 left, u16 top) {
        Tzone& p = s.pending();
        p.left = left;
        p.top = top;
        p.kind = kind;
        const u16 z = s.AddPending(text, d.Measure(text));
        d.DrawAdded(z);
        return z;
    }
    i32 index(u16 z) const { return s.zones[z].index; }
};

// The pixels a lone TextOut of text at (x, y) gives on a white surface.
Color TextPixel(const std::string& text, int x, int y, int px, int py) {
    Canvas c;
    c.TextOut(x, y, text);
    return c.pixel(px, py);
}

}  // namespace

class TestDrawing : public QObject {
    Q_OBJECT
private slots:
    void measuresLikeTheWindowLabel() {
        Canvas c;
        const Size size = CanvasMeasure(c)("Label0");
        QCOMPARE(size.width, 32);
        QCOMPARE(size.height, 13);
    }

    void frameRectWithAnOddWidth() {
        Scene t;
        t.d.FrameRect(50, 50, 7, 5, clBlack, 1);
        // Halves truncate: x from 47 to 53, y from 48 to 52.
        for (auto [x, y] : {std::pair{47, 48}, {53, 48}, {53, 52}, {47, 52}, {50, 48}, {47, 50}})
            QCOMPARE(t.c.pixel(x, y), clBlack);
        for (auto [x, y] : {std::pair{46, 50}, {54, 50}, {50, 47}, {50, 53}, {50, 50}})
            QCOMPARE(t.c.pixel(x, y), clWhite);
        QCOMPARE(t.c.PenPos(), (Point{47, 48}));
    }

    void aNounIsSizedFromItsTextAndFramedInBlue() {
        Scene t;
        const u16 z = t.word(kindNom, "chat", 10, 20);
        const int tw = t.c.TextWidth("chat");
        const Tzone& box = t.s.zones[z];
        QCOMPARE(t.s.mots[z].width, tw);
        QCOMPARE(t.s.mots[z].height, 13);
        QCOMPARE(box.right, u16(10 + tw + 2));
        QCOMPARE(box.bottom, u16(20 + 13 + 2));

        // A 2-pixel blue outline along the box edges (the text's white
        // background, drawn after it, overlaps its inner half on the right and
        // at the bottom, where the box's odd size puts the line one pixel in).
        const int cx = box.centreX(), cy = box.centreY();
        const int hw = box.width() / 2, hh = box.height() / 2;
        for (auto [x, y] : {std::pair{10, cy}, {9, cy}, {cx + hw, cy}, {cx, 20}, {cx, 19}, {cx, cy + hh}})
            QCOMPARE(t.c.pixel(x, y), clBlue);
        for (auto [x, y] : {std::pair{8, cy}, {cx + hw + 1, cy}, {cx, 18}, {cx, cy + hh + 1}})
            QCOMPARE(t.c.pixel(x, y), clWhite);

        // The text at (11, 21) on a white background, as a lone TextOut draws it.
        for (int y = 21; y < 21 + 13; ++y)
            for (int x = 11; x < 11 + tw; ++x)
                QCOMPARE(t.c.pixel(x, y), TextPixel("chat", 11, 21, x, y));
        // The pen is left at the end of the text; the brush clear.
        QCOMPARE(t.c.PenPos(), (Point{11 + tw, 21}));
        QVERIFY(t.c.brush().style == BrushStyle::Clear);
    }

    void boxColoursByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("colour");
        QTest::newRow("verbe") << kindVerbe << uint(clRed);
        QTest::newRow("nom") << kindNom << uint(clBlue);
        QTest::newRow("determinant") << kindDet << uint(clBlue);
        QTest::newRow("adjectif") << kindAdj << uint(clBlue);
        QTest::newRow("adverbe") << kindAdv << uint(clFuchsia);
    }
    void boxColoursByKind() {
        QFETCH(int, kind);
        QFETCH(uint, colour);
        Scene t;
        const u16 z = t.word(kind, "mot", 30, 30);
        QCOMPARE(t.c.pixel(30, t.s.zones[z].centreY()), Color(colour));
    }

    // An ellipse 8 wider and 7 taller than the box, one pixel lower, filled white.
    void ellipseKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("colour");
        QTest::newRow("preposition") << kindPrep << uint(clBlue);
        QTest::newRow("comparatif") << kindComp << uint(clAqua);
    }
    void ellipseKinds() {
        QFETCH(int, kind);
        QFETCH(uint, colour);
        Scene t;
        // Whatever lay under the word is covered by the ellipse's fill.
        t.c.setBrushColor(clRed);
        t.c.setPenColor(clRed);
        t.c.Rectangle(80, 80, 200, 160);
        const u16 z = t.word(kind, "sur", 100, 100);
        const Tzone& box = t.s.zones[z];
        const int cx = box.centreX(), cy = box.centreY() + 1;
        const int w = box.width() + 8, h = box.height() + 7;
        const int x1 = cx - w / 2, x2 = cx + w / 2, y1 = cy - h / 2, y2 = cy + h / 2;

        // Its extent: exactly x1 .. x2 - 1 by y1 .. y2 - 1.
        int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
        for (int y = 80; y < 160; ++y)
            for (int x = 80; x < 200; ++x)
                if (t.c.pixel(x, y) != clRed) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        QCOMPARE(minX, x1);
        QCOMPARE(maxX, x2 - 1);
        QCOMPARE(minY, y1);
        QCOMPARE(maxY, y2 - 1);
        QCOMPARE(t.c.pixel(cx, y1), Color(colour));
        QCOMPARE(t.c.pixel(x1, cy), Color(colour));
        // Inside the outline and outside the text: white fill.
        QCOMPARE(t.c.pixel(x1 + 2, cy), clWhite);
        QCOMPARE(t.c.pixel(cx, y1 + 2), clWhite);
    }

    void aGroupeNominalKeepsItsBoxWhenDrawnAgain() {
        Scene t;
        const u16 g = t.word(kindGN, "le chat", 100, 100);
        const Tzone before = t.s.zones[g];
        t.c.setBrushColor(clWhite);
        t.c.Rectangle(0, 0, 473, 353);  // a clean surface
        t.c.setPenMode(PenMode::Copy);
        t.d.DrawZone(g);
        const Tzone& box = t.s.zones[g];
        QCOMPARE(box.right, before.right);
        QCOMPARE(box.bottom, before.bottom);
        // The double blue outline: the box's own, and one a pixel inside it.
        const int cx = box.centreX(), cy = box.centreY();
        const int hw = box.width() / 2, hw2 = (box.width() - 2) / 2;
        QCOMPARE(t.c.pixel(cx - hw, cy), clBlue);
        QCOMPARE(t.c.pixel(cx - hw2, cy), clBlue);
        QCOMPARE(t.c.pixel(cx - hw2 + 1, cy), clWhite);
        QCOMPARE(t.c.pixel(cx - hw - 1, cy), clWhite);
    }

    void redrawOfNothingIsAWhiteSurface() {
        Scene t;
        t.c.setPenColor(clRed);
        t.c.MoveTo(0, 0);
        t.c.LineTo(400, 300);
        t.c.setPenWidth(2);
        t.d.RedrawAll();
        for (Color p : t.c.pixels()) QCOMPARE(p & 0xFFFFFF, clWhite);
        // Pen width is the caller's; the brush ends solid white.
        QCOMPARE(t.c.pen().width, 2);
        QVERIFY(t.c.brush().style == BrushStyle::Solid);
        QCOMPARE(t.c.brush().color, clWhite);
    }

    // A copy of the drawing takes its ink, anything not white, with 8
    // pixels around it where the surface has them. Pixels far apart on
    // different rows check that each edge is found whichever row holds it.
    void thePictureAreaIsTheInkWithAMargin_data() {
        QTest::addColumn<QList<QPoint>>("ink");
        QTest::addColumn<Color>("colour");
        QTest::addColumn<QRect>("area");  // empty: nothing to copy
        QTest::newRow("blank") << QList<QPoint>{} << clBlack << QRect();
        QTest::newRow("one pixel") << QList<QPoint>{{100, 50}} << clBlack << QRect(92, 42, 17, 17);
        QTest::newRow("nearly white is ink") << QList<QPoint>{{100, 50}} << Color(0xFFFFFE) << QRect(92, 42, 17, 17);
        QTest::newRow("top left corner") << QList<QPoint>{{0, 0}} << clRed << QRect(0, 0, 9, 9);
        QTest::newRow("bottom right corner") << QList<QPoint>{{472, 352}} << clRed << QRect(464, 344, 9, 9);
        QTest::newRow("each edge on its own row")
            << QList<QPoint>{{200, 10}, {5, 100}, {461, 300}, {300, 340}} << clBlue << QRect(0, 2, 470, 347);
        QTest::newRow("left edge found late") << QList<QPoint>{{200, 20}, {150, 21}, {30, 200}} << clBlue
                                              << QRect(22, 12, 187, 197);
    }
    void thePictureAreaIsTheInkWithAMargin() {
        QFETCH(QList<QPoint>, ink);
        QFETCH(Color, colour);
        QFETCH(QRect, area);
        Scene t;
        t.d.RedrawAll();
        t.c.setPenColor(colour);
        for (const QPoint p : ink) {
            t.c.MoveTo(p.x(), p.y());
            t.c.LineTo(p.x() + 1, p.y());
        }
        const std::optional<Rect> got = PictureArea(t.c);
        QCOMPARE(got.has_value(), !area.isEmpty());
        if (got) QCOMPARE(QRect(QPoint(got->left, got->top), QPoint(got->right - 1, got->bottom - 1)), area);
    }

    void aSurfaceNeverDrawnHasNothingToCopy() {
        Canvas c;
        QVERIFY(!PictureArea(c));
        QVERIFY(!c.exists());
    }

    // One stored link of each kind: a black line between the two centres.
    void storedLinksAreDrawn_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("field");
        QTest::newRow("verbe gnLink1") << kindVerbe << kindGN << "gnLink1";
        QTest::newRow("verbe gnLink2") << kindVerbe << kindGN << "gnLink2";
        QTest::newRow("nom det") << kindNom << kindDet << "det";
        QTest::newRow("nom adj") << kindNom << kindAdj << "adj";
        QTest::newRow("nom gn") << kindNom << kindGN << "gn";
        QTest::newRow("det nom") << kindDet << kindNom << "nom";
        QTest::newRow("adj gn") << kindAdj << kindGN << "gn";
        QTest::newRow("adj nom") << kindAdj << kindNom << "nom";
        QTest::newRow("adj comp") << kindAdj << kindComp << "comp";
        QTest::newRow("comp adj") << kindComp << kindAdj << "adj";
        QTest::newRow("prep nom1") << kindPrep << kindNom << "nom1";
        QTest::newRow("prep nom2") << kindPrep << kindNom << "nom2";
        QTest::newRow("nom gnOwner: not drawn") << kindNom << kindGN << "gnOwner";
        QTest::newRow("adv link: not drawn") << kindAdv << kindNom << "link";
    }
    void storedLinksAreDrawn() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, field);
        Scene t;
        const u16 a = t.word(from, "a", 20, 20);
        const u16 b = t.word(to, "b", 300, 220);  // a group brings its noun at index b + 1
        const u16 target = u16(t.index(b));
        const i32 r = t.index(a);
        u16* link = nullptr;
        switch (from) {
            case kindVerbe: link = field == "gnLink1" ? &t.s.verbes[r].gnLink1 : &t.s.verbes[r].gnLink2; break;
            case kindNom:
                link = field == "det" ? &t.s.noms[r].det
                       : field == "adj" ? &t.s.noms[r].adj
                       : field == "gn"  ? &t.s.noms[r].gn
                                        : &t.s.noms[r].gnOwner;
                break;
            case kindDet: link = &t.s.dets[r].nom; break;
            case kindAdj:
                link = field == "gn" ? &t.s.adjs[r].gn : field == "nom" ? &t.s.adjs[r].nom : &t.s.adjs[r].comp;
                break;
            case kindComp: link = &t.s.comps[r].adj; break;
            case kindPrep: link = field == "nom1" ? &t.s.preps[r].nom1 : &t.s.preps[r].nom2; break;
            case kindAdv: link = &t.s.advs[r].link; break;
        }
        *link = target;
        t.c.setPenMode(PenMode::Copy);
        t.c.setPenWidth(1);
        t.d.RedrawAll();

        const bool drawn = field != "gnOwner" && field != "link";
        const int mx = (t.s.zones[a].centreX() + t.s.zones[b].centreX()) / 2;
        const int my = (t.s.zones[a].centreY() + t.s.zones[b].centreY()) / 2;
        // Somewhere along the middle of the line there is a black pixel.
        bool black = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) black |= t.c.pixel(mx + dx, my + dy) == clBlack;
        QCOMPARE(black, drawn);
    }

    void aLinkStoredOnBothWordsIsDrawnOnce() {
        // Drawn twice in copy mode it is the same line.
        Scene t;
        const u16 n = t.word(kindNom, "chat", 20, 20);
        const u16 d = t.word(kindDet, "le", 300, 200);
        t.s.noms[t.index(n)].det = u16(t.index(d));
        t.c.setPenMode(PenMode::Copy);
        t.d.RedrawAll();
        const std::vector<std::uint32_t> once = t.c.pixels();
        t.s.dets[t.index(d)].nom = u16(t.index(n));
        t.d.RedrawAll();
        QVERIFY(t.c.pixels() == once);
    }

    // The window is told once per redraw, whatever the number of words.
    // The words a word's connectors join it to: each once, in the order
    // drawn, from either end; none once a redraw has wiped the lines.
    void connectorsOfAWord() {
        Scene t;
        t.d.ConnectorDrawn(0, 1);
        t.d.ConnectorDrawn(2, 0);
        t.d.ConnectorDrawn(1, 0);
        QCOMPARE(t.d.ConnectorsOf(0), (std::vector<u16>{1, 2}));
        QCOMPARE(t.d.ConnectorsOf(2), (std::vector<u16>{0}));
        QVERIFY(t.d.ConnectorsOf(3).empty());
        t.d.RedrawAll();
        QVERIFY(t.d.ConnectorsOf(0).empty());
    }

    void aRedrawReportsOneChange() {
        Scene t;
        t.word(kindNom, "chat", 20, 20);
        t.word(kindPrep, "sur", 300, 200);
        std::vector<Rect> reports;
        t.c.onChange = [&](const Rect& r) { reports.push_back(r); };
        t.d.RedrawAll();
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE((std::array{reports[0].left, reports[0].top, reports[0].right, reports[0].bottom}),
                 (std::array{0, 0, Canvas::kWidth, Canvas::kHeight}));
    }

    void aGroupeNominalHidesWhatLiesUnderIt() {
        Scene t;
        const u16 n = t.word(kindNom, "chat", 10, 100);
        const u16 d = t.word(kindDet, "le", 400, 100);
        const u16 g = t.word(kindGN, "souris", 150, 60);
        t.s.zones[g].right = 300;  // wide enough to cross the line
        t.s.zones[g].bottom = 160;
        t.s.noms[t.index(n)].det = u16(t.index(d));
        t.c.setPenMode(PenMode::Copy);
        t.c.setPenWidth(1);
        t.d.RedrawAll();
        const int y = t.s.zones[n].centreY();
        QCOMPARE(t.c.pixel(100, y), clBlack);  // the line, outside the group
        QCOMPARE(t.c.pixel(280, y), clWhite);  // hidden by the group's fill
        QCOMPARE(t.c.pixel(150, y), clBlue);   // its 2-pixel border
        QCOMPARE(t.c.pixel(149, y), clBlue);
        QCOMPARE(t.c.pixel(151, y), clWhite);
        // The head noun, created after its group, is drawn over the fill.
        QCOMPARE(t.c.pixel(t.s.zones[g + 1].left, t.s.zones[g + 1].centreY()), clBlue);
    }
};

QTEST_MAIN(TestDrawing)
#include "test_drawing.moc"
