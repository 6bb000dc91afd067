/*
 * Converts between surface pixels and device pixels by nearest pixel, with a small tolerance
 * against rounding errors. Enlarged looks up a source pixel for each device pixel, while
 * DeviceEdge goes the other way, so that DevicePicture can find the device pixels showing an area
 * and enlarge only those.
 */
#include "DevicePixels.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A corner that falls on a pixel's edge belongs to that pixel, whatever the
// last bit of a division by the ratio says.
int Floor(double logical) { return int(std::floor(logical + 1e-6)); }

// At ratio 1.5 and fraction 0, device pixels 0 to 3 show source pixels 0, 0, 1 and 2; positions
// outside the picture repeat its edge pixel.
int SourceIndex(int device, double fraction, double ratio, int size) {
    return std::clamp(Floor((device - fraction) / ratio), 0, size - 1);
}

// The first device pixel showing surface pixel `edge` or one after it.
int DeviceEdge(int edge, double ratio) { return int(std::ceil((edge - 1e-6) * ratio)); }

}  // namespace

QPoint SurfacePixel(QPointF logical) { return {Floor(logical.x()), Floor(logical.y())}; }

QPointF ExactPosition(const QWidget& widget, const QMouseEvent& e) {
    const QPointF exact = e.scenePosition() - QPointF(widget.mapTo(widget.window(), QPoint(0, 0)));
    const QPointF gap = exact - e.position();
    // Rounding to whole pixels moves a position by half a pixel at most; a larger gap means the
    // scene position doesn't match this event's own, which is then kept.
    return std::abs(gap.x()) <= 0.5 && std::abs(gap.y()) <= 0.5 ? exact : e.position();
}

QImage Enlarged(const QImage& source, double ratio, QPointF fraction, QRect area) {
    QImage out(area.size(), QImage::Format_RGB32);
    std::vector<int> columns(size_t(std::max(0, area.width())));
    for (int i = 0; i < area.width(); ++i)
        columns[size_t(i)] = SourceIndex(area.left() + i, fraction.x(), ratio, source.width());
    for (int row = 0; row < area.height(); ++row) {
        const int y = SourceIndex(area.top() + row, fraction.y(), ratio, source.height());
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (size_t i = 0; i < columns.size(); ++i) line[i] = in[columns[i]];
    }
    return out;
}

QImage DevicePicture(const canvas::Canvas& surface, const canvas::Rect& area, double ratio) {
    const QImage source(reinterpret_cast<const uchar*>(surface.pixels().data()), surface.width(),
                        surface.height(), surface.width() * 4, QImage::Format_RGB32);
    // The area's right and bottom are exclusive but QRect's corner is inclusive, hence the minus
    // one: at ratio 1.5, columns 1 up to 3 become device columns 2 to 4.
    const QRect device(QPoint(DeviceEdge(area.left, ratio), DeviceEdge(area.top, ratio)),
                       QPoint(DeviceEdge(area.right, ratio) - 1, DeviceEdge(area.bottom, ratio) - 1));
    QImage picture = Enlarged(source, ratio, QPointF(0, 0), device);
    const int dotsPerMeter = qRound(96 / 0.0254 * ratio);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}
