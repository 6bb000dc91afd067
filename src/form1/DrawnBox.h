// A word's box in surface pixels (edges inclusive) where the surface draws
// it. Its coordinates are unsigned 16-bit values: a box moved past the left
// or top edge has that edge wrap to near 65535 while the opposite one may
// not, and the canvas then draws the box between the two, whichever is the
// smaller, as it does any rectangle.
#pragma once

#include <QRect>
#include <algorithm>

#include "Records.h"

inline QRect DrawnBox(const Tzone& z) {
    return QRect(QPoint(std::min(z.left, z.right), std::min(z.top, z.bottom)),
                 QPoint(std::max(z.left, z.right), std::max(z.top, z.bottom)));
}
