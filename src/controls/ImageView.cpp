#include "ImageView.h"

#include <QApplication>
#include <QImage>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "DevicePixels.h"
#include "PopupGrab.h"
#include "TouchPointer.h"

namespace {

// The long press's ring: the surface pixels at these distances from its centre.
constexpr int kCueInner = 13, kCueOuter = 16;
// How far a finger reaches at least, whatever its contact the screen gives.
constexpr double kFingerReachMm = 4;

QRect CueArea(QPoint at) {
    return QRect(at - QPoint(kCueOuter, kCueOuter), at + QPoint(kCueOuter, kCueOuter));
}

bool IsTouch(QEvent::Type t) {
    return t == QEvent::TouchBegin || t == QEvent::TouchUpdate || t == QEvent::TouchEnd || t == QEvent::TouchCancel;
}

bool FromTouchScreen(const QTouchEvent& e) {
    return e.device() && e.device()->type() == QInputDevice::DeviceType::TouchScreen;
}

bool TouchScreenAttached() {
    const QList<const QInputDevice*> devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* d) {
        return d->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

}  // namespace

ImageView::ImageView(canvas::Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    canvas_.onChange = [this](const canvas::Rect& r) {
        UpdateSurface(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    };
    // Touch is taken here, not turned into a left button by Qt; the other
    // controls, the menus and the dialog keep Qt's own (a tap is a click).
    // Only where a touch screen is attached: under X11, a window taking
    // touch changes how a context menu opened by its key hands the focus
    // back, and Orca then lost the word after the menu. A touch screen
    // attached later is taken at its first touch (eventFilter).
    const auto pixel = [this](QPointF at) { return ToSurface(at); };
    touch_ = new TouchPointer(
        {.press = [this, pixel](Qt::MouseButton b, QPointF at) {
             pressReach_ = touch_->fingerDown() ? FingerReach(touch_->contact()) : 0;
             emit mouseDown(b, pixel(at).x(), pixel(at).y());
         },
         .move = [this, pixel](QPointF at) {
             emit mouseMove(pixel(at).x(), pixel(at).y());
         },
         .release = [this, pixel](Qt::MouseButton b, QPointF at) {
             emit mouseUp(b, pixel(at).x(), pixel(at).y());
         },
         .doubleClick = [this] { emit dblClick(); },
         .cancel = [this] { emit gestureCancelled(); },
         .cue = [this, pixel](std::optional<QPointF> at) {
             setPressCue(at ? std::optional<QPoint>(pixel(*at)) : std::nullopt);
         }},
        this);
    if (TouchScreenAttached()) TakeTouch();
    qApp->installEventFilter(this);
}

void ImageView::TakeTouch() {
    setAttribute(Qt::WA_AcceptTouchEvents);
    touch_->setHoldClicks(PopupNeedsTouchHeld());
}

// At the screen's physical density (96 dots per inch where it gives none).
int ImageView::FingerReach(qreal contact) const {
    const QScreen* shown = screen();
    double dpi = shown ? shown->physicalDotsPerInch() : 0;
    if (!(dpi > 0) || !std::isfinite(dpi)) dpi = 96;
    // In surface pixels, fewer where a presentation enlarges the surface.
    return int(std::lround(std::max(contact / 2, kFingerReachMm / 25.4 * dpi) / view_.zoom));
}

// Every touch event of the program's windows, before Qt hands it to a
// widget. While the menu a held finger opened is shown, Qt would give that
// finger to the menu as a mouse; it is kept here, and chooses nothing.
bool ImageView::eventFilter(QObject* watched, QEvent* e) {
    if (!IsTouch(e->type()) || !watched->isWindowType()) return QWidget::eventFilter(watched, e);
    auto& touch = static_cast<QTouchEvent&>(*e);
    if (!FromTouchScreen(touch)) return false;
    if (!testAttribute(Qt::WA_AcceptTouchEvents)) TakeTouch();
    if (!isEnabled()) return false;
    touch_->otherTouch(touch);
    if (touch_->holding() && QApplication::activePopupWidget() &&
        watched == static_cast<QObject*>(window()->windowHandle())) {
        touch_->touchEvent(touch, -QPointF(mapTo(window(), QPoint(0, 0))));
        e->accept();
        return true;
    }
    return false;
}

void ImageView::setView(SurfaceView view) {
    if (view == view_) return;
    view_ = view;
    update();
}

QPoint ImageView::ToSurface(QPointF widgetPoint) const {
    return SurfacePixel(QPointF(view_.origin) + widgetPoint / view_.zoom);
}

QRect ImageView::ToWidget(const QRect& surfaceRect) const {
    const QRectF r = QRectF(surfaceRect.translated(-view_.origin));
    return QRectF(r.topLeft() * view_.zoom, r.size() * view_.zoom).toAlignedRect();
}

QPoint ImageView::ToWidget(QPoint surfacePoint) const {
    return (QPointF(surfacePoint - view_.origin) * view_.zoom).toPoint();
}

QRect ImageView::ToScreen(const QRect& surfaceRect) const {
    const QRect r = ToWidget(surfaceRect);
    return QRect(mapToGlobal(r.topLeft()), r.size());
}

QPoint ImageView::ToScreen(QPoint surfacePoint) const { return mapToGlobal(ToWidget(surfacePoint)); }

QRect ImageView::VisibleSurface() const {
    return QRect(view_.origin, ToSurface(QPointF(width(), height()) - QPointF(1e-3, 1e-3)));
}

void ImageView::UpdateSurface(const QRect& surfaceRect) { update(ToWidget(surfaceRect)); }

namespace {

// Inverts these outlines; the dots keep their phase wherever a box lies,
// and a pixel on two outlines is inverted once.
void InvertOutlines(QImage& image, const std::vector<MarkOutline>& outlines) {
    std::vector<QPoint> dots;
    for (const MarkOutline& outline : outlines) {
        const QRect& box = outline.box;
        const auto add = [&](int x, int y) {
            if ((!outline.dotted || (x + y) % 2 == 0) && image.rect().contains(x, y)) dots.emplace_back(x, y);
        };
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

// The picture from `corner` on, sharing the pixels of `image`.
QImage From(const QImage& image, QPoint corner) {
    const QPoint c(std::clamp(corner.x(), 0, image.width() - 1), std::clamp(corner.y(), 0, image.height() - 1));
    return QImage(image.constScanLine(c.y()) + c.x() * 4, image.width() - c.x(), image.height() - c.y(),
                  image.bytesPerLine(), QImage::Format_RGB32);
}

void InvertRing(QImage& image, QPoint centre) {
    const QRect area = CueArea(centre) & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int dx = x - centre.x(), dy = y - centre.y();
            const int d2 = dx * dx + dy * dy;
            if (d2 >= kCueInner * kCueInner && d2 < kCueOuter * kCueOuter)
                image.setPixel(x, y, image.pixel(x, y) ^ 0xFFFFFF);
        }
}

}  // namespace

// The high-contrast focus ring: two solid outlines around the box, one
// pixel of the picture left between it and them.
constexpr int kSolidFocusGap = 1, kSolidFocusWidth = 2;
constexpr int kSolidFocusReach = kSolidFocusGap + kSolidFocusWidth;

void ImageView::setFocusBox(std::optional<QRect> box) {
    if (box == focusBox_) return;
    updateFocusArea();
    focusBox_ = box;
    updateFocusArea();
}

void ImageView::setHighContrastFocus(bool on) {
    if (on == highContrastFocus_) return;
    updateFocusArea();
    highContrastFocus_ = on;
    updateFocusArea();
}

void ImageView::updateFocusArea() {
    if (!focusBox_) return;
    const int reach = highContrastFocus_ ? kSolidFocusReach : 0;
    UpdateSurface(focusBox_->adjusted(-reach, -reach, reach, reach));
}

void ImageView::setLinkSource(std::optional<QRect> box) {
    if (box == linkSource_) return;
    if (linkSource_) UpdateSurface(linkSource_->adjusted(-2, -2, 2, 2));
    linkSource_ = box;
    if (linkSource_) UpdateSurface(linkSource_->adjusted(-2, -2, 2, 2));
}

void ImageView::setPressCue(std::optional<QPoint> at) {
    if (at == pressCue_) return;
    if (pressCue_) UpdateSurface(CueArea(*pressCue_));
    pressCue_ = at;
    if (pressCue_) UpdateSurface(CueArea(*pressCue_));
}

std::vector<MarkOutline> ImageView::Outlines() const {
    std::vector<MarkOutline> outlines;
    if (focusBox_ && !highContrastFocus_) outlines.push_back({*focusBox_, true});
    for (int ring = kSolidFocusGap + 1; focusBox_ && highContrastFocus_ && ring <= kSolidFocusReach; ++ring)
        outlines.push_back({focusBox_->adjusted(-ring, -ring, ring, ring), false});
    if (linkSource_) {
        outlines.push_back({*linkSource_, true});
        outlines.push_back({linkSource_->adjusted(-2, -2, 2, 2), true});
    }
    return outlines;
}

void ImageView::paintEvent(QPaintEvent* e) {
    if (!canvas_.exists()) return;
    QImage image(reinterpret_cast<const uchar*>(canvas_.pixels().data()), canvas_.width(),
                 canvas_.height(), canvas_.width() * 4, QImage::Format_RGB32);
    const std::vector<MarkOutline> outlines = Outlines();
    if (!outlines.empty() || pressCue_) {
        image = image.copy();
        InvertOutlines(image, outlines);
        if (pressCue_) InvertRing(image, *pressCue_);
    }
    QPainter p(this);
    if (view_ != SurfaceView{})
        PaintEnlarged(p, From(image, view_.origin), e->rect());
    else if (devicePixelRatioF() == 1)
        p.drawImage(e->rect(), image, e->rect());
    else
        PaintEnlarged(p, image, e->rect());
}

// Qt's own scaling samples pixel centres, which at fractional ratios is not
// where the pointer lands; the picture is enlarged here, in device pixels.
void ImageView::PaintEnlarged(QPainter& p, const QImage& image, const QRect& dirty) {
    const qreal ratio = devicePixelRatioF() * view_.zoom;
    const QTransform toDevice = p.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
    const QPointF fraction = origin - whole;
    const QRect area = toDevice.mapRect(QRectF(dirty)).toAlignedRect().translated(-whole.toPoint());
    // Device pixels from the whole pixel at or before the picture's corner.
    const qreal dpr = devicePixelRatioF();
    p.setWorldTransform(QTransform(1 / dpr, 0, 0, 1 / dpr, -fraction.x() / dpr, -fraction.y() / dpr));
    p.drawImage(area.topLeft(), Enlarged(image, ratio, fraction, area));
}

// A disabled surface takes no input: QWidget::event refuses it.
bool ImageView::event(QEvent* e) {
    if (!isEnabled()) return QWidget::event(e);
    switch (e->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            e->setAccepted(touch_->touchEvent(*static_cast<QTouchEvent*>(e)));
            return true;
        default: return QWidget::event(e);
    }
}

void ImageView::tabletEvent(QTabletEvent* e) {
    e->setAccepted(touch_->tabletEvent(*e));
}

void ImageView::keyPressEvent(QKeyEvent* e) {
    e->ignore();
    emit keyDown(e);
    if (!e->isAccepted()) QWidget::keyPressEvent(e);
}

void ImageView::keyReleaseEvent(QKeyEvent* e) {
    emit keyUp(*e);
    QWidget::keyReleaseEvent(e);
}

void ImageView::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    emit focusIn(e->reason());
}

void ImageView::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    emit focusOut();
}

void ImageView::mousePressEvent(QMouseEvent* e) {
    pressReach_ = 0;
    const QPoint at = ToSurface(ExactPosition(*this, *e));
    emit mouseDown(e->button(), at.x(), at.y());
}

void ImageView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = ToSurface(ExactPosition(*this, *e));
    emit mouseMove(at.x(), at.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = ToSurface(ExactPosition(*this, *e));
    emit mouseUp(e->button(), at.x(), at.y());
}

// Qt sends a double click in place of the second press; the program expects
// the double click first, then the press. Only the left button double-clicks.
void ImageView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit dblClick();
    mousePressEvent(e);
}
