#include "PresentationFit.h"

#include <algorithm>
#include <cmath>

namespace {

// The first surface pixel of a span of `shown` pixels centred on the
// content's, kept inside the surface.
int Origin(int contentFirst, int contentLength, int shown, int surface) {
    const int centred = contentFirst + contentLength / 2 - shown / 2;
    return std::clamp(centred, 0, std::max(0, surface - shown));
}

}  // namespace

PresentationFit FitToRoom(const QRect& content, const QSize& surface, const QSize& room) {
    const QRect inside = content & QRect(QPoint(0, 0), surface);
    const QRect c = inside.isEmpty() ? QRect(QPoint(0, 0), surface) : inside;
    const double zoom = std::min(double(room.width()) / c.width(), double(room.height()) / c.height());
    // Whole surface pixels, as many as the room holds.
    const int shownW = std::min(surface.width(), int(std::floor(room.width() / zoom + 1e-9)));
    const int shownH = std::min(surface.height(), int(std::floor(room.height() / zoom + 1e-9)));
    PresentationFit fit;
    fit.view.origin = QPoint(Origin(c.left(), c.width(), shownW, surface.width()),
                             Origin(c.top(), c.height(), shownH, surface.height()));
    fit.view.zoom = zoom;
    fit.size = QSize(std::min(room.width(), int(std::lround(shownW * zoom))),
                     std::min(room.height(), int(std::lround(shownH * zoom))));
    return fit;
}
