#include "ImageView.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "DevicePixels.h"

ImageView::ImageView(canvas::Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    canvas_.onChange = [this](const canvas::Rect& r) {
        update(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    };
}

namespace {

// Inverts every other pixel of these outlines, as a classic focus rectangle
// does; the pattern keeps its phase wherever a box lies, and a pixel on two
// outlines is inverted once.
void InvertDottedOutlines(QImage& image, const std::vector<QRect>& boxes) {
    std::vector<QPoint> dots;
    const auto add = [&](int x, int y) {
        if ((x + y) % 2 == 0 && image.rect().contains(x, y)) dots.emplace_back(x, y);
    };
    for (const QRect& box : boxes) {
        for (int x = box.left(); x <= box.right(); ++x) {
            add(x, box.top());
            if (box.bottom() != box.top()) add(x, box.bottom());
        }
        for (int y = box.top() + 1; y < box.bottom(); ++y) {
            add(box.left(), y);
            if (box.right() != box.left()) add(box.right(), y);
        }
    }
    const auto before = [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); };
    std::sort(dots.begin(), dots.end(), before);
    dots.erase(std::unique(dots.begin(), dots.end()), dots.end());
    for (const QPoint d : dots) image.setPixel(d, image.pixel(d) ^ 0xFFFFFF);
}

}  // namespace

void ImageView::setFocusBox(std::optional<QRect> box) {
    if (box == focusBox_) return;
    if (focusBox_) update(*focusBox_);
    focusBox_ = box;
    if (focusBox_) update(*focusBox_);
}

void ImageView::setLinkSource(std::optional<QRect> box) {
    if (box == linkSource_) return;
    if (linkSource_) update(linkSource_->adjusted(-2, -2, 2, 2));
    linkSource_ = box;
    if (linkSource_) update(linkSource_->adjusted(-2, -2, 2, 2));
}

std::vector<QRect> ImageView::Outlines() const {
    std::vector<QRect> boxes;
    if (focusBox_) boxes.push_back(*focusBox_);
    if (linkSource_) {
        boxes.push_back(*linkSource_);
        boxes.push_back(linkSource_->adjusted(-2, -2, 2, 2));
    }
    return boxes;
}

void ImageView::paintEvent(QPaintEvent* e) {
    if (!canvas_.exists()) return;
    QImage image(reinterpret_cast<const uchar*>(canvas_.pixels().data()), canvas_.width(),
                 canvas_.height(), canvas_.width() * 4, QImage::Format_RGB32);
    const std::vector<QRect> outlines = Outlines();
    if (!outlines.empty()) {
        image = image.copy();
        InvertDottedOutlines(image, outlines);
    }
    QPainter p(this);
    if (devicePixelRatioF() == 1)
        p.drawImage(e->rect(), image, e->rect());
    else
        PaintEnlarged(p, image, e->rect());
}

// Qt's own scaling samples pixel centres, which at fractional ratios is not
// where the pointer lands; the picture is enlarged here, in device pixels.
void ImageView::PaintEnlarged(QPainter& p, const QImage& image, const QRect& dirty) {
    const qreal ratio = devicePixelRatioF();
    const QTransform toDevice = p.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
    const QPointF fraction = origin - whole;
    const QRect area = toDevice.mapRect(QRectF(dirty)).toAlignedRect().translated(-whole.toPoint());
    // Device pixels from the whole pixel at or before the picture's corner.
    p.setWorldTransform(QTransform(1 / ratio, 0, 0, 1 / ratio, -fraction.x() / ratio, -fraction.y() / ratio));
    p.drawImage(area.topLeft(), Enlarged(image, ratio, fraction, area));
}

void ImageView::keyPressEvent(QKeyEvent* e) {
    if (!onKeyDown || !onKeyDown(*e)) QWidget::keyPressEvent(e);
}

void ImageView::keyReleaseEvent(QKeyEvent* e) {
    if (onKeyUp) onKeyUp(*e);
    QWidget::keyReleaseEvent(e);
}

void ImageView::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    if (onFocusIn) onFocusIn(e->reason());
}

void ImageView::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    if (onFocusOut) onFocusOut();
}

void ImageView::mousePressEvent(QMouseEvent* e) {
    const QPoint at = SurfacePixel(ExactPosition(*this, *e));
    if (onMouseDown) onMouseDown(e->button(), at.x(), at.y());
}

void ImageView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = SurfacePixel(ExactPosition(*this, *e));
    if (onMouseMove) onMouseMove(at.x(), at.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = SurfacePixel(ExactPosition(*this, *e));
    if (onMouseUp) onMouseUp(e->button(), at.x(), at.y());
}

// Qt sends a double click in place of the second press; the program expects
// the double click first, then the press. Only the left button double-clicks.
void ImageView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onDblClick) onDblClick();
    mousePressEvent(e);
}
