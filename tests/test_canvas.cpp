// Pixel-level checks of the drawing surface.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>
#include <climits>
#include <functional>
#include <vector>

#include "Canvas.h"

using namespace canvas;

using Op = std::function<void(Canvas&)>;
// Registers Op with Qt's metatype system, so that addColumn can hold one in a data table and
// QFETCH can take it out again. Rows wrap each lambda in Op(...) because the stream operator works
// from the argument's own type, and a bare lambda would not match the column.
Q_DECLARE_METATYPE(Op)

namespace {

constexpr int W = Canvas::kWidth;
constexpr int H = Canvas::kHeight;

// A surface that is not plain white, so that "restored" means something.
void Paint(Canvas& c) {
    // Uses the default black pen, so the ground ends up with black, aqua, fuchsia and white
    // pixels. The last call puts the brush back to white, so drawing code that follows starts from
    // the default brush.
    c.setBrushColor(clAqua);
    c.Rectangle(40, 40, 200, 150);
    c.setBrushColor(clFuchsia);
    c.Ellipse(120, 90, 300, 260);
    c.setBrushColor(clWhite);
}

// Walks a by index and reads b at the same places, so b must be at least as long as a. Callers
// compare surfaces that have already been created, since pixels() is empty before that.
int CountDiffs(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// The window is half-open: x1 and y1 are not counted. Left at the defaults it takes in the whole
// surface.
int CountColor(const Canvas& c, Color col, int x0 = 0, int y0 = 0, int x1 = W, int y1 = H) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += c.pixel(x, y) == col;
    return n;
}

// Bounding box of the pixels that are not white; left > right when none.
Rect InkBox(const Canvas& c) {
    // Starts inside out, so the first inked pixel sets all four sides. Adding 1 on the right and
    // bottom keeps the box half-open: a single pixel at (3, 4) gives {3, 4, 4, 5}.
    Rect r{W, H, 0, 0};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (c.pixel(x, y) != clWhite) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

// MoveTo + four LineTo around [x1, x2) x [y1, y2), as the program draws frames.
void Frame(Canvas& c, int x1, int y1, int x2, int y2) {
    // LineTo leaves out its end pixel, so each side draws its own starting corner and leaves the
    // next corner to the following side. The closing line stops short of (x1, y1), which the first
    // side drew. For 30, 20, 90, 60 that makes 59 + 39 + 59 + 39 = 196 pixels, none touched twice.
    c.MoveTo(x1, y1);
    c.LineTo(x2 - 1, y1);
    c.LineTo(x2 - 1, y2 - 1);
    c.LineTo(x1, y2 - 1);
    c.LineTo(x1, y1);
}

}  // namespace

// QTest runs each private slot as a test. A slot with a _data partner runs once per row of the
// table that partner builds, and reads the row with QFETCH. Every test makes its own Canvas, so
// neither pen, brush nor pixels carry over between rows.
class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void createdOnFirstUse_data();
    void createdOnFirstUse();
    void drawnTwiceRestores_data();
    void drawnTwiceRestores();
    void dottedXorLine();
    void lineToLeavesLastPixel_data();
    void lineToLeavesLastPixel();
    void cornerTouchedOnce();
    void wideLine_data();
    void wideLine();
    void penPosition_data();
    void penPosition();
    void brushCouplings();
    void rectangle_data();
    void rectangle();
    void rectangleMatchesFrame_data();
    void rectangleMatchesFrame();
    void ellipse_data();
    void ellipse();
    void tinyEllipses_data();
    void tinyEllipses();
    void textOut_data();
    void textOut();
    void textIgnoresPenMode();
    void metrics();
    void farCoordinates_data();
    void farCoordinates();
    void changedArea_data();
    void changedArea();
};

// Each row must bring the surface into being yet leave it entirely white, because the test checks
// every pixel afterwards. That is why the drawing rows are degenerate: a line of no length, boxes
// with no width or no height, an empty string.
void TestCanvas::createdOnFirstUse_data() {
    QTest::addColumn<Op>("op");
    QTest::newRow("setPenColor") << Op([](Canvas& c) { c.setPenColor(clRed); });
    QTest::newRow("setPenWidth") << Op([](Canvas& c) { c.setPenWidth(2); });
    QTest::newRow("setPenStyle") << Op([](Canvas& c) { c.setPenStyle(PenStyle::Dot); });
    QTest::newRow("setPenMode") << Op([](Canvas& c) { c.setPenMode(PenMode::Not); });
    QTest::newRow("setBrushColor") << Op([](Canvas& c) { c.setBrushColor(clBlue); });
    QTest::newRow("setBrushStyle") << Op([](Canvas& c) { c.setBrushStyle(BrushStyle::Clear); });
    QTest::newRow("setFont") << Op([](Canvas& c) { c.setFont(c.font()); });
    QTest::newRow("MoveTo") << Op([](Canvas& c) { c.MoveTo(3, 4); });
    QTest::newRow("PenPos") << Op([](Canvas& c) { c.PenPos(); });
    QTest::newRow("zero LineTo") << Op([](Canvas& c) { c.LineTo(0, 0); });
    QTest::newRow("empty Rectangle") << Op([](Canvas& c) { c.Rectangle(5, 5, 5, 9); });
    QTest::newRow("empty Ellipse") << Op([](Canvas& c) { c.Ellipse(5, 5, 9, 5); });
    QTest::newRow("empty TextOut") << Op([](Canvas& c) { c.TextOut(5, 5, ""); });
}

void TestCanvas::createdOnFirstUse() {
    QFETCH(Op, op);
    Canvas c;
    std::vector<Rect> reports;
    // Hooked up before anything touches the canvas, so the report sent on creation is caught as
    // well.
    c.onChange = [&](const Rect& r) { reports.push_back(r); };

    // Reading does not create it.
    QVERIFY(!c.exists());
    QCOMPARE(c.pixel(10, 10), clWhite);
    QVERIFY(!c.exists());
    QVERIFY(c.pixels().empty());
    QVERIFY(reports.empty());

    op(c);
    QVERIFY(c.exists());
    QCOMPARE(c.pixels().size(), std::size_t(W) * H);
    // Looks at the raw stored values, all 32 bits of them, instead of going through pixel().
    for (std::uint32_t p : c.pixels()) QCOMPARE(p, 0xFFFFFFFFu);
    // Creation reports the full surface once, and the operation itself adds nothing, as it changes
    // no pixels.
    QCOMPARE(reports.size(), std::size_t(1));
    QCOMPARE(reports[0].left, 0);
    QCOMPARE(reports[0].top, 0);
    QCOMPARE(reports[0].right, W);
    QCOMPARE(reports[0].bottom, H);
    QCOMPARE(c.TextHeight(), 13);  // the classic font is in place
}

// Not and xor primitives change each pixel once, so drawing twice restores.
void TestCanvas::drawnTwiceRestores_data() {
    QTest::addColumn<Op>("draw");
    QTest::addColumn<int>("changedOnce");  // pixels changed by the first drawing; -1: just some
    // Wraps a drawing in its pen setup, so one Op can be run twice with the same settings. It
    // captures by value because the Op sits in the data table after this function has returned,
    // when references to its locals would dangle.
    const auto notMode = [](int width, PenStyle style, Op body) {
        return Op([=](Canvas& c) {
            c.setPenMode(PenMode::Not);
            c.setPenWidth(width);
            c.setPenStyle(style);
            body(c);
        });
    };
    const Op frame = [](Canvas& c) { Frame(c, 30, 20, 90, 60); };
    // 60x40 outline: every path pixel once, corners included.
    QTest::newRow("frame w1") << notMode(1, PenStyle::Solid, frame) << 2 * 60 + 2 * 38;
    QTest::newRow("frame w2") << notMode(2, PenStyle::Solid, frame) << -1;
    QTest::newRow("frame w3") << notMode(3, PenStyle::Solid, frame) << -1;
    QTest::newRow("frame dotted") << notMode(1, PenStyle::Dot, frame) << 2 * 60 + 2 * 38;
    QTest::newRow("diagonals w2") << notMode(2, PenStyle::Solid, [](Canvas& c) {
        c.MoveTo(10, 10);
        c.LineTo(200, 57);
        c.LineTo(31, 300);
    }) << -1;
    QTest::newRow("rectangle w2 filled") << notMode(2, PenStyle::Solid, [](Canvas& c) {
        c.Rectangle(50, 60, 150, 110);
    }) << 101 * 51;  // the 2-px outline reaches one pixel beyond the top and left
    QTest::newRow("rectangle w2 clear") << notMode(2, PenStyle::Solid, [](Canvas& c) {
        c.setBrushStyle(BrushStyle::Clear);
        c.Rectangle(50, 60, 150, 110);
    }) << -1;
    QTest::newRow("ellipse w1") << notMode(1, PenStyle::Solid, [](Canvas& c) { c.Ellipse(60, 50, 181, 120); })
                                << -1;
    QTest::newRow("ellipse w2 clear") << notMode(2, PenStyle::Solid, [](Canvas& c) {
        c.setBrushStyle(BrushStyle::Clear);
        c.Ellipse(60, 50, 180, 121);
    }) << -1;
    // Xor needs no inversion to cancel out: p ^ k ^ k is p again for any pen or brush colour k.
    // The brush is solid here, so the blue inside is xored along with the red outline.
    QTest::newRow("xor red rectangle w2") << Op([](Canvas& c) {
        c.setPenMode(PenMode::Xor);
        c.setPenColor(clRed);
        c.setPenWidth(2);
        c.setBrushColor(clBlue);
        c.Rectangle(100, 100, 140, 130);
    }) << -1;
}

void TestCanvas::drawnTwiceRestores() {
    QFETCH(Op, draw);
    QFETCH(int, changedOnce);
    Canvas c;
    Paint(c);
    const auto before = c.pixels();
    draw(c);
    const int changed = CountDiffs(before, c.pixels());
    // Not alters every pixel it hits, so an exact count shows that none was hit an even number of
    // times in one drawing; restoring alone would not show that, as such a pixel also comes back.
    // Rows with -1 need only some change, so that a drawing which does nothing cannot pass.
    if (changedOnce >= 0)
        QCOMPARE(changed, changedOnce);
    else
        QVERIFY(changed > 0);
    draw(c);
    QCOMPARE(CountDiffs(before, c.pixels()), 0);
}

void TestCanvas::dottedXorLine() {
    Canvas c;
    c.setPenMode(PenMode::Xor);
    c.setPenStyle(PenStyle::Dot);
    c.MoveTo(10, 10);
    c.LineTo(40, 10);
    // Pixel (40, 10) is left out by the first line and becomes pixel 0 of this one, so it is an
    // "on" pixel.
    c.LineTo(40, 30);  // the pattern starts afresh at (40, 10)

    // 3 on, 3 off: black xor white leaves the "on" pixels white, the gaps
    // (white xor white) turn black.
    for (int i = 0; i < 30; ++i)
        QCOMPARE(c.pixel(10 + i, 10), i % 6 < 3 ? clWhite : clBlack);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(c.pixel(40, 10 + i), i % 6 < 3 ? clWhite : clBlack);
    // The end of the second line is not drawn. The counts that follow are five gaps of 3 in the 30
    // pixels across and three in the 20 pixels down, whose last two pixels are "on" again.
    QCOMPARE(c.pixel(40, 30), clWhite);
    QCOMPARE(CountColor(c, clBlack), 15 + 9);

    // Going over the same path again must put the gaps on the same pixels, where black xor white
    // gives white. A pattern that did not restart at MoveTo would blacken others instead.
    c.MoveTo(10, 10);
    c.LineTo(40, 10);
    c.LineTo(40, 30);
    QCOMPARE(CountColor(c, clWhite), W * H);

    // In copy mode the same pen shows the usual dotted line.
    c.setPenMode(PenMode::Copy);
    c.MoveTo(100, 50);
    c.LineTo(100, 62);
    for (int i = 0; i < 12; ++i) QCOMPARE(c.pixel(100, 50 + i), i % 6 < 3 ? clBlack : clWhite);
}

void TestCanvas::lineToLeavesLastPixel_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("right") << QPoint(10, 10) << QPoint(50, 10);
    QTest::newRow("left") << QPoint(50, 10) << QPoint(10, 10);
    QTest::newRow("down") << QPoint(10, 10) << QPoint(10, 50);
    QTest::newRow("up") << QPoint(10, 50) << QPoint(10, 10);
    QTest::newRow("diagonal") << QPoint(10, 10) << QPoint(50, 50);
    QTest::newRow("shallow") << QPoint(100, 20) << QPoint(20, 47);
    QTest::newRow("steep") << QPoint(20, 200) << QPoint(33, 100);
    QTest::newRow("zero length") << QPoint(30, 30) << QPoint(30, 30);
}

void TestCanvas::lineToLeavesLastPixel() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    Canvas c;
    c.MoveTo(from.x(), from.y());
    c.LineTo(to.x(), to.y());
    // A one-pixel line has one pixel per step along its longer axis, and the end pixel is left
    // out. The shallow row goes 80 across and 27 down, so 80 pixels are expected; zero length
    // gives 0.
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    QCOMPARE(CountColor(c, clBlack), steps);
    QCOMPARE(c.pixel(to.x(), to.y()), clWhite);
    if (steps > 0) QCOMPARE(c.pixel(from.x(), from.y()), clBlack);
    // The pixels stay within the line's box and form one 8-connected run.
    const Rect box = InkBox(c);
    // With no ink the box is still inside out (left is W, right is 0), so the checks below make
    // sense only when something was drawn.
    if (steps > 0) {
        QVERIFY(box.left >= std::min(from.x(), to.x()) && box.right <= std::max(from.x(), to.x()) + 1);
        QVERIFY(box.top >= std::min(from.y(), to.y()) && box.bottom <= std::max(from.y(), to.y()) + 1);
        // The missing end pixel makes the longer side exactly steps, not steps + 1.
        QCOMPARE(std::max(box.right - box.left, box.bottom - box.top), steps);
    }
}

// On white, Not paints black and a second touch paints white again. Were (15, 5) drawn both as the
// end of the first line and the start of the second, it would come out white. The lines give 10
// pixels each.
void TestCanvas::cornerTouchedOnce() {
    Canvas c;
    c.setPenMode(PenMode::Not);
    c.MoveTo(5, 5);
    c.LineTo(15, 5);
    c.LineTo(15, 15);
    QCOMPARE(c.pixel(15, 5), clBlack);
    QCOMPARE(c.pixel(15, 15), clWhite);
    QCOMPARE(CountColor(c, clBlack), 20);
}

// The expected areas match a width x width square set down on every point from 10 to 29, reaching
// width / 2 to the left and above. For width 2 that covers 9 to 29 along the line, for width 3 it
// covers 9 to 30.
void TestCanvas::wideLine_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<PenStyle>("style");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<Rect>("covered");
    // From (10, 20) to (30, 20), or from (20, 10) to (20, 30).
    QTest::newRow("w2") << 2 << PenStyle::Solid << false << Rect{9, 19, 30, 21};
    QTest::newRow("w2 vertical") << 2 << PenStyle::Solid << true << Rect{19, 9, 21, 30};
    QTest::newRow("w3") << 3 << PenStyle::Solid << false << Rect{9, 19, 31, 22};
    QTest::newRow("w2 dotted draws solid") << 2 << PenStyle::Dot << false << Rect{9, 19, 30, 21};
    QTest::newRow("w0 as w1") << 0 << PenStyle::Solid << false << Rect{10, 20, 30, 21};
}

void TestCanvas::wideLine() {
    QFETCH(int, width);
    QFETCH(PenStyle, style);
    QFETCH(bool, vertical);
    QFETCH(Rect, covered);
    Canvas c;
    c.setPenWidth(width);
    c.setPenStyle(style);
    if (vertical) {
        c.MoveTo(20, 10);
        c.LineTo(20, 30);
    } else {
        c.MoveTo(10, 20);
        c.LineTo(30, 20);
    }
    const int area = (covered.right - covered.left) * (covered.bottom - covered.top);
    // The same figure is required inside the expected box and over the whole surface. The first
    // check says the box is filled completely, the second that nothing lies outside it.
    QCOMPARE(CountColor(c, clBlack, covered.left, covered.top, covered.right, covered.bottom), area);
    QCOMPARE(CountColor(c, clBlack), area);
}

void TestCanvas::penPosition_data() {
    QTest::addColumn<Op>("op");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("initial") << Op([](Canvas&) {}) << QPoint(0, 0);
    QTest::newRow("MoveTo") << Op([](Canvas& c) { c.MoveTo(17, -4); }) << QPoint(17, -4);
    QTest::newRow("LineTo") << Op([](Canvas& c) { c.LineTo(90, 80); }) << QPoint(90, 80);
    QTest::newRow("zero LineTo") << Op([](Canvas& c) {
        c.MoveTo(5, 6);
        c.LineTo(5, 6);
    }) << QPoint(5, 6);
    // The position is kept in full even far off the surface. Cut to a signed 16-bit number, 65530
    // would read as -6.
    QTest::newRow("far LineTo") << Op([](Canvas& c) { c.LineTo(65530, -200000); }) << QPoint(65530, -200000);
    QTest::newRow("Rectangle") << Op([](Canvas& c) {
        c.MoveTo(7, 8);
        c.Rectangle(20, 20, 60, 60);
    }) << QPoint(7, 8);
    QTest::newRow("Ellipse") << Op([](Canvas& c) {
        c.MoveTo(7, 8);
        c.Ellipse(20, 20, 60, 60);
    }) << QPoint(7, 8);
    // Text moves the pen right by its width and leaves y alone: 100 + 32 = 132. Shapes, in the two
    // rows above, do not move it.
    QTest::newRow("TextOut") << Op([](Canvas& c) {
        c.MoveTo(7, 8);
        c.TextOut(100, 50, "Label0");
    }) << QPoint(132, 50);
    QTest::newRow("TextOut off surface") << Op([](Canvas& c) { c.TextOut(65530, 10, "Label0"); })
                                         << QPoint(65562, 10);
}

void TestCanvas::penPosition() {
    QFETCH(Op, op);
    QFETCH(QPoint, pos);
    Canvas c;
    op(c);
    QCOMPARE(c.PenPos(), (Point{pos.x(), pos.y()}));
}

void TestCanvas::brushCouplings() {
    Canvas c;
    QCOMPARE(c.brush().color, clWhite);
    QCOMPARE(c.brush().style, BrushStyle::Solid);
    QCOMPARE(c.pen().color, clBlack);
    QCOMPARE(c.pen().width, 1);
    QCOMPARE(c.pen().style, PenStyle::Solid);
    QCOMPARE(c.pen().mode, PenMode::Copy);

    c.setBrushColor(clBlue);
    // Clearing the brush also resets its colour to white, so the blue is lost. Code that wants a
    // clear brush must set the style after the colour, because setting a colour makes the brush
    // solid again.
    c.setBrushStyle(BrushStyle::Clear);
    QCOMPARE(c.brush().color, clWhite);
    QCOMPARE(c.brush().style, BrushStyle::Clear);

    c.setBrushColor(clRed);
    QCOMPARE(c.brush().color, clRed);
    QCOMPARE(c.brush().style, BrushStyle::Solid);

    // The gaps of a dotted line follow the brush colour.
    c.setPenStyle(PenStyle::Dot);
    c.MoveTo(10, 10);
    c.LineTo(22, 10);
    // The dots run 3 on, 3 off from x = 10, so 13 is the first gap pixel.
    QCOMPARE(c.pixel(13, 10), clRed);
    QCOMPARE(c.pixel(10, 10), clBlack);
}

void TestCanvas::rectangle_data() {
    QTest::addColumn<QRect>("args");  // x1, y1, x2, y2 as left, top, right, bottom
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("width");
    // The QRect only carries four numbers. Built from two points, it hands back the same
    // coordinates through left(), top(), right() and bottom() and does not sort them, which the
    // swapped row relies on.
    QTest::newRow("solid") << QRect(QPoint(20, 30), QPoint(60, 50)) << false << 1;
    QTest::newRow("clear") << QRect(QPoint(20, 30), QPoint(60, 50)) << true << 1;
    QTest::newRow("swapped corners") << QRect(QPoint(60, 50), QPoint(20, 30)) << false << 1;
    QTest::newRow("w2") << QRect(QPoint(20, 30), QPoint(60, 50)) << false << 2;
    QTest::newRow("w3 clear") << QRect(QPoint(20, 30), QPoint(60, 50)) << true << 3;
    QTest::newRow("one column") << QRect(QPoint(20, 30), QPoint(21, 50)) << false << 1;
    QTest::newRow("one pixel") << QRect(QPoint(20, 30), QPoint(21, 31)) << false << 1;
    QTest::newRow("2x2") << QRect(QPoint(20, 30), QPoint(22, 32)) << false << 1;
}

void TestCanvas::rectangle() {
    QFETCH(QRect, args);
    QFETCH(bool, clear);
    QFETCH(int, width);
    Canvas c;
    c.setPenColor(clRed);
    c.setPenWidth(width);
    c.setBrushColor(clBlue);
    if (clear) c.setBrushStyle(BrushStyle::Clear);
    c.Rectangle(args.left(), args.top(), args.right(), args.bottom());

    const int x1 = std::min(args.left(), args.right()), x2 = std::max(args.left(), args.right());
    const int y1 = std::min(args.top(), args.bottom()), y2 = std::max(args.top(), args.bottom());
    // Width 1 gives 0 and 0, width 2 gives 1 and 0, width 3 gives 1 and 1. The two always add up
    // to width - 1, the extra pixels beyond the edge line itself.
    const int grow = width / 2, shrink = (width - 1) / 2;  // outline reach outside / inside
    // The margin of 3 is wider than the reach of any pen in the table, so stray pixels just
    // outside the outline are seen too.
    for (int y = y1 - 3; y < y2 + 3; ++y)
        for (int x = x1 - 3; x < x2 + 3; ++x) {
            const bool outer = x >= x1 - grow && x < x2 + shrink && y >= y1 - grow && y < y2 + shrink;
            // The right and bottom edge lines run at x2 - 1 and y2 - 1, and the pen reaches from
            // there inwards by grow. For width 2 and x from 20 to 60 the outline takes columns 19,
            // 20 and 58, 59, leaving 21 to 57 as inside. One-pixel and 2x2 boxes have no inside at
            // all.
            const bool inner = x > x1 + shrink && x < x2 - 1 - grow && y > y1 + shrink && y < y2 - 1 - grow;
            const Color want = !outer ? clWhite : !inner ? clRed : clear ? clWhite : clBlue;
            if (c.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(c.pixel(x, y), 6, 16)));
        }

    // An empty box draws nothing.
    const auto before = c.pixels();
    // Neither box may leave an outline, even with a wide pen: the first has no width, the second
    // no height.
    c.Rectangle(100, 100, 100, 200);
    c.Rectangle(100, 100, 200, 100);
    QCOMPARE(CountDiffs(before, c.pixels()), 0);
}

// With a clear brush a rectangle is exactly the frame of four lines.
void TestCanvas::rectangleMatchesFrame_data() {
    QTest::addColumn<PenStyle>("style");
    QTest::newRow("solid") << PenStyle::Solid;
    QTest::newRow("dotted") << PenStyle::Dot;
}

void TestCanvas::rectangleMatchesFrame() {
    QFETCH(PenStyle, style);
    Canvas a, b;
    for (Canvas* c : {&a, &b}) {
        c->setPenStyle(style);
        c->setBrushStyle(BrushStyle::Clear);
    }
    // For the dotted row this fixes the path as well: the outline must start at the top left, go
    // round in Frame's order and restart its dots at each corner. The top side has 43 pixels, one
    // more than seven periods of 6, so a pattern carried round the corner would differ.
    a.Rectangle(33, 21, 77, 58);
    Frame(b, 33, 21, 77, 58);
    QCOMPARE(CountDiffs(a.pixels(), b.pixels()), 0);
    // Two blank surfaces would also be equal, so make sure something was drawn.
    QVERIFY(CountColor(a, clBlack) > 0);
}

// Here the QRect means x, y, width and height, unlike in rectangle_data. Even and odd sizes are
// both present because the axis of symmetry falls between two pixels for one and on a pixel for
// the other.
void TestCanvas::ellipse_data() {
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("width");
    QTest::newRow("even") << QRect(20, 30, 40, 20) << 1;
    QTest::newRow("odd") << QRect(20, 30, 41, 21) << 1;
    QTest::newRow("circle") << QRect(100, 100, 61, 61) << 1;
    QTest::newRow("tall") << QRect(100, 20, 9, 120) << 1;
    QTest::newRow("w2") << QRect(20, 30, 60, 40) << 2;
    QTest::newRow("w3 odd") << QRect(20, 30, 61, 41) << 3;
}

void TestCanvas::ellipse() {
    QFETCH(QRect, box);
    QFETCH(int, width);
    // Width is added to left because QRect::right() is left + width - 1: for 20 and 40 it gives
    // 59, where Ellipse needs 60.
    const int x1 = box.left(), y1 = box.top(), x2 = box.left() + box.width(), y2 = box.top() + box.height();
    Canvas c;
    c.setPenWidth(width);
    c.setBrushColor(clBlue);
    c.Ellipse(x1, y1, x2, y2);

    // It fills its box to the edges and no further.
    const Rect ink = InkBox(c);
    // This holds for the wide pens too. An ellipse keeps its whole outline within the box, whereas
    // a rectangle's wide outline reaches beyond the top and left.
    QCOMPARE(ink.left, x1);
    QCOMPARE(ink.top, y1);
    QCOMPARE(ink.right, x2);
    QCOMPARE(ink.bottom, y2);
    // Corners of the box stay outside.
    QCOMPARE(c.pixel(x1, y1), clWhite);
    QCOMPARE(c.pixel(x2 - 1, y2 - 1), clWhite);

    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            const Color p = c.pixel(x, y);
            QVERIFY(p == clWhite || p == clBlack || p == clBlue);
            // Symmetric left to right and top to bottom.
            QCOMPARE(c.pixel(x1 + x2 - 1 - x, y), p);
            QCOMPARE(c.pixel(x, y1 + y2 - 1 - y), p);
            // The outline is `width` thick: no fill pixel is that close to the outside.
            if (p == clBlue) {
                // Distance is counted in steps across and down, so the neighbourhood is a diamond.
                // Together with the check for black pixels below, this settles the colour of each
                // inked pixel: black if white lies within width steps, blue if not.
                for (int dy = -width; dy <= width; ++dy)
                    for (int dx = -width; dx <= width; ++dx)
                        if (std::abs(dx) + std::abs(dy) <= width) QVERIFY(c.pixel(x + dx, y + dy) != clWhite);
            }
            // Every outline pixel is that close to the outside.
            if (p == clBlack) {
                bool near = false;
                for (int dy = -width; dy <= width; ++dy)
                    for (int dx = -width; dx <= width; ++dx)
                        near = near || (std::abs(dx) + std::abs(dy) <= width && c.pixel(x + dx, y + dy) == clWhite);
                QVERIFY(near);
            }
        }
    // An ellipse that was all outline would pass the loop above without this.
    QVERIFY(CountColor(c, clBlue) > 0);
    // A clear brush leaves the inside alone.
    Canvas d;
    // Both pen and brush are red for the ground, so the black counted later can only come from the
    // ellipse.
    d.setPenWidth(width);
    d.setPenColor(clRed);
    d.setBrushColor(clRed);
    d.Rectangle(x1, y1, x2, y2);
    d.setPenColor(clBlack);
    d.setBrushStyle(BrushStyle::Clear);
    d.Ellipse(x1, y1, x2, y2);
    QCOMPARE(CountColor(d, clBlack), CountColor(c, clBlack));
    QCOMPARE(d.pixel((x1 + x2) / 2, (y1 + y2) / 2), clRed);
}

// At these sizes the ellipse takes its whole box, corners included: 3x3 is 8 outline pixels round
// 1 of fill. Swapped corners are sorted first, and a box with no width or height draws nothing.
void TestCanvas::tinyEllipses_data() {
    QTest::addColumn<QRect>("box");  // x1, y1, x2, y2 as left, top, right, bottom
    QTest::addColumn<int>("outline");
    QTest::addColumn<int>("fill");
    QTest::newRow("1x1") << QRect(QPoint(10, 10), QPoint(11, 11)) << 1 << 0;
    QTest::newRow("2x2") << QRect(QPoint(10, 10), QPoint(12, 12)) << 4 << 0;
    QTest::newRow("1x5") << QRect(QPoint(10, 10), QPoint(11, 15)) << 5 << 0;
    QTest::newRow("3x3") << QRect(QPoint(10, 10), QPoint(13, 13)) << 8 << 1;
    QTest::newRow("swapped 2x2") << QRect(QPoint(12, 12), QPoint(10, 10)) << 4 << 0;
    QTest::newRow("empty width") << QRect(QPoint(10, 10), QPoint(10, 20)) << 0 << 0;
    QTest::newRow("empty height") << QRect(QPoint(10, 10), QPoint(20, 10)) << 0 << 0;
}

void TestCanvas::tinyEllipses() {
    QFETCH(QRect, box);
    QFETCH(int, outline);
    QFETCH(int, fill);
    Canvas c;
    c.setBrushColor(clBlue);
    c.Ellipse(box.left(), box.top(), box.right(), box.bottom());
    QCOMPARE(CountColor(c, clBlack), outline);
    QCOMPARE(CountColor(c, clBlue), fill);
    // Any pixel that is neither white, black nor blue would break this sum.
    QCOMPARE(W * H - CountColor(c, clWhite), outline + fill);
}

void TestCanvas::textOut_data() {
    QTest::addColumn<bool>("clear");
    QTest::newRow("solid brush") << false;
    QTest::newRow("clear brush") << true;
}

void TestCanvas::textOut() {
    QFETCH(bool, clear);
    Canvas c;
    c.setBrushColor(clAqua);
    // The box is the whole surface, so the black outline sits on its outermost pixels. The
    // interior count further down starts at 1 and stops at W - 1 and H - 1 to keep that black out.
    c.Rectangle(0, 0, W, H);  // pen outline black, aqua inside
    c.setPenColor(clRed);     // text keeps the font colour
    if (clear)
        c.setBrushStyle(BrushStyle::Clear);
    else
        c.setBrushColor(clFuchsia);
    const int x = 100, y = 50, w = 32, h = 13;
    c.TextOut(x, y, "Label0");

    const Color background = clear ? clAqua : clFuchsia;
    const int black = CountColor(c, clBlack, x, y, x + w, y + h);
    QVERIFY(black > 20);
    // Each of the 32 x 13 = 416 cell pixels is either plain background or plain black. Smoothed
    // glyph edges, or letters in the red of the pen, would leave the sum short.
    QCOMPARE(CountColor(c, background, x, y, x + w, y + h) + black, w * h);
    // Nothing outside the cell.
    QCOMPARE(CountColor(c, clAqua, 1, 1, W - 1, H - 1) + CountColor(c, clFuchsia) + black, (W - 2) * (H - 2));
    QCOMPARE(c.PenPos(), (Point{x + w, y}));
}

void TestCanvas::textIgnoresPenMode() {
    Canvas copy, inverted;
    inverted.setPenMode(PenMode::Not);
    for (Canvas* c : {&copy, &inverted}) {
        // Each pass draws one string with a filled cell and one with a clear brush, so both ways
        // of drawing text are compared. The colour comes first because setting it after Clear
        // would make the brush solid.
        c->setBrushColor(clAqua);
        c->TextOut(40, 40, "Label0");
        c->setBrushStyle(BrushStyle::Clear);
        c->TextOut(40, 60, "\xE9t\xE9");
    }
    QCOMPARE(CountDiffs(copy.pixels(), inverted.pixels()), 0);
    QVERIFY(CountColor(copy, clBlack) > 0);
}

void TestCanvas::metrics() {
    Canvas c;
    QCOMPARE(c.TextWidth("Label0"), 32);
    QCOMPARE(c.TextHeight(), 13);
    QCOMPARE(c.TextWidth(""), 0);
    QVERIFY(!c.exists());  // measuring does not create the surface
    // The bytes are Windows-1252: 0x9C is "œ", not a control character.
    const QFontMetrics fm(c.font());
    QCOMPARE(c.TextWidth("c\x9C" "ur"), fm.horizontalAdvance(QStringLiteral("c\u0153ur")));
    // Byte 0xE9 is the same letter in Latin-1 and Windows-1252, so it is the 0x9C case above that
    // tells the two encodings apart.
    QCOMPARE(c.TextWidth("\xE9t\xE9"), fm.horizontalAdvance(QStringLiteral("\u00E9t\u00E9")));
}

void TestCanvas::farCoordinates_data() {
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("inked");  // non-white pixels afterwards; -1: some
    QTest::newRow("line far out") << Op([](Canvas& c) {
        c.MoveTo(65530, 65530);
        c.LineTo(-200000, 65530);
    }) << 0;
    QTest::newRow("line across") << Op([](Canvas& c) {
        c.MoveTo(-200000, 100);
        c.LineTo(200000, 100);
    }) << W;
    // The line passes through the points (i, i), so the smaller side of the surface limits the
    // count. Expecting H therefore relies on the surface being at least as wide as it is high.
    QTest::newRow("diagonal across") << Op([](Canvas& c) {
        c.MoveTo(-200000, -200000);
        c.LineTo(200000, 200000);
    }) << H;
    QTest::newRow("wide line across") << Op([](Canvas& c) {
        c.setPenWidth(4);
        c.MoveTo(-150000, 50);
        c.LineTo(190000, 50);
    }) << 4 * W;
    // The width of this box, INT_MAX - INT_MIN, does not fit in an int, and neither does pushing
    // its edges outwards. The outline lies far off the surface, so what shows is the blue fill.
    QTest::newRow("huge rectangle") << Op([](Canvas& c) {
        c.setBrushColor(clBlue);
        c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    }) << W * H;
    // Cut to 16 bits, 65530 and 65600 would become -6 and 64, and the box would appear in the top
    // left corner. No ink means the coordinates were used in full.
    QTest::newRow("rectangle far away") << Op([](Canvas& c) { c.Rectangle(65530, 65530, 65600, 65600); }) << 0;
    QTest::newRow("huge ellipse") << Op([](Canvas& c) {
        c.setBrushColor(clBlue);
        c.setPenWidth(100000);
        c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    }) << W * H;
    QTest::newRow("ellipse far away") << Op([](Canvas& c) { c.Ellipse(-70000, 65530, -60000, 70000); }) << 0;
    QTest::newRow("ellipse overlapping edge") << Op([](Canvas& c) { c.Ellipse(-50, -50, 50, 50); }) << -1;
    QTest::newRow("text far away") << Op([](Canvas& c) { c.TextOut(65530, -65530, "Label0"); }) << 0;
    QTest::newRow("text at the edge") << Op([](Canvas& c) { c.TextOut(W - 10, H - 5, "Label0"); }) << -1;
}

void TestCanvas::farCoordinates() {
    QFETCH(Op, op);
    QFETCH(int, inked);
    Canvas c;
    op(c);
    const int n = W * H - CountColor(c, clWhite);
    if (inked >= 0)
        QCOMPARE(n, inked);
    else
        QVERIFY(n > 0);
}

void TestCanvas::changedArea_data() {
    QTest::addColumn<Op>("op");
    QTest::addColumn<QList<QRect>>("reports");
    // Turns a half-open box into a QRect, whose right and bottom are inclusive. The listener in
    // changedArea converts the same way, so the two lists can be compared directly.
    const auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr - 1, b - 1)); };
    QTest::newRow("line") << Op([](Canvas& c) {
        c.MoveTo(10, 20);
        c.LineTo(30, 20);
    }) << QList<QRect>{r(10, 20, 30, 21)};
    QTest::newRow("w2 line") << Op([](Canvas& c) {
        c.setPenWidth(2);
        c.MoveTo(10, 20);
        c.LineTo(10, 40);
    }) << QList<QRect>{r(9, 19, 11, 40)};
    QTest::newRow("zero line, state") << Op([](Canvas& c) {
        c.MoveTo(10, 20);
        c.LineTo(10, 20);
        c.setPenColor(clRed);
        c.PenPos();
    }) << QList<QRect>{};
    // The report is cut to the surface: -5 to 10 becomes 0 to 10.
    QTest::newRow("clipped rectangle") << Op([](Canvas& c) { c.Rectangle(-5, -5, 10, 10); })
                                       << QList<QRect>{r(0, 0, 10, 10)};
    QTest::newRow("ellipse") << Op([](Canvas& c) { c.Ellipse(20, 30, 60, 50); }) << QList<QRect>{r(20, 30, 60, 50)};
    QTest::newRow("text") << Op([](Canvas& c) { c.TextOut(100, 200, "Label0"); })
                          << QList<QRect>{r(100, 200, 132, 213)};
    QTest::newRow("two lines") << Op([](Canvas& c) {
        c.LineTo(0, 3);
        c.LineTo(5, 3);
    }) << QList<QRect>{r(0, 0, 1, 3), r(0, 3, 5, 4)};
    // A Batch holds reports back for as long as it lives. The end of the inner one sends nothing;
    // when outer goes, a single report covers both lines, (0, 0, 1, 3) and (0, 3, 5, 4) joined to
    // (0, 0, 5, 4). The MoveTo draws nothing and so does not stretch the box.
    QTest::newRow("two lines in nested batches") << Op([](Canvas& c) {
        const Canvas::Batch outer(c);
        {
            const Canvas::Batch inner(c);
            c.LineTo(0, 3);
        }
        c.LineTo(5, 3);
        c.MoveTo(100, 100);
    }) << QList<QRect>{r(0, 0, 5, 4)};
    QTest::newRow("empty batch") << Op([](Canvas& c) { const Canvas::Batch b(c); }) << QList<QRect>{};
}

void TestCanvas::changedArea() {
    QFETCH(Op, op);
    QFETCH(QList<QRect>, reports);
    Canvas c;
    c.PenPos();  // created before listening
    QList<QRect> got;
    c.onChange = [&](const Rect& r) { got.append(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1))); };
    op(c);
    // Compares number and order as well as the boxes, so an extra, missing or split report fails.
    QCOMPARE(got, reports);
}

// Supplies main() with a Qt application object, which the font work in these tests needs. The moc
// include after it has to stay, because a Q_OBJECT class defined in a .cpp file gets its generated
// code from there.
QTEST_MAIN(TestCanvas)
#include "test_canvas.moc"
