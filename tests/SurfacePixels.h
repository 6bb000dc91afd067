// Pictures of the surface for tests that compare it pixel by pixel: what a
// drawing step would change, and where two pictures first differ.
#pragma once

#include <QString>
#include <QtTest>
#include <vector>

#include "Canvas.h"
#include "Drawing.h"

using Pixels = std::vector<std::uint32_t>;

// The picture with the pixels inverted that `draw` changes on a white surface.
template <class Draw>
Pixels Inverted(const Pixels& picture, Draw draw) {
    using namespace canvas;
    Sentence none;
    Canvas scratch;
    Drawing drawing(none, scratch, CanvasMeasure(scratch));
    draw(scratch, drawing);
    Pixels out = picture;
    for (int y = 0; y < scratch.height(); ++y)
        for (int x = 0; x < scratch.width(); ++x)
            if (scratch.pixel(x, y) != clWhite) out[std::size_t(y) * scratch.width() + x] ^= 0xFFFFFF;
    return out;
}

// The picture with a dotted exclusive-or line from a to b drawn over it, as
// the connector pen draws it: the dots leave pixels alone, the gaps invert them.
inline Pixels WithDottedLine(const Pixels& picture, QPoint a, QPoint b) {
    using namespace canvas;
    return Inverted(picture, [&](Canvas& c, Drawing&) {
        c.setPenStyle(PenStyle::Dot);
        c.setPenMode(PenMode::Xor);
        c.setPenWidth(1);
        c.setPenColor(clBlack);
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
    });
}

// Coordinates of the first differing pixel, for a readable failure.
inline QString FirstDifference(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return QString("(%1, %2): %3 vs %4")
                .arg(i % canvas::Canvas::kWidth)
                .arg(i / canvas::Canvas::kWidth)
                .arg(a[i] & 0xFFFFFF, 6, 16, QChar('0'))
                .arg(b[i] & 0xFFFFFF, 6, 16, QChar('0'));
    return "none";
}

#define COMPARE_PIXELS(actual, expected) \
    QVERIFY2((actual) == (expected), qPrintable("first difference " + FirstDifference(actual, expected)))
