#include "Widgets.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QValidator>
#include <cmath>

#include "DevicePixels.h"
#include "QtText.h"

ImageView::ImageView(canvas::Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    canvas_.onChange = [this](const canvas::Rect& r) {
        update(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    };
}

namespace {

// Inverts every other pixel of the outline of box, as a classic focus
// rectangle does; the pattern keeps its phase wherever the box lies.
void InvertDottedOutline(QImage& image, const QRect& box) {
    const QRect inside = image.rect();
    const auto invert = [&](int x, int y) {
        if ((x + y) % 2 == 0 && inside.contains(x, y)) image.setPixel(x, y, image.pixel(x, y) ^ 0xFFFFFF);
    };
    for (int x = box.left(); x <= box.right(); ++x) {
        invert(x, box.top());
        if (box.bottom() != box.top()) invert(x, box.bottom());
    }
    for (int y = box.top() + 1; y < box.bottom(); ++y) {
        invert(box.left(), y);
        if (box.right() != box.left()) invert(box.right(), y);
    }
}

}  // namespace

void ImageView::setFocusBox(std::optional<QRect> box) {
    if (box == focusBox_) return;
    if (focusBox_) update(*focusBox_);
    focusBox_ = box;
    if (focusBox_) update(*focusBox_);
}

void ImageView::paintEvent(QPaintEvent* e) {
    if (!canvas_.exists()) return;
    QImage image(reinterpret_cast<const uchar*>(canvas_.pixels().data()), canvas_.width(),
                 canvas_.height(), canvas_.width() * 4, QImage::Format_RGB32);
    if (focusBox_) {
        image = image.copy();
        InvertDottedOutline(image, *focusBox_);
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

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setCaption(caption);
}

void CaptionLabel::setCaption(const QString& caption) {
    caption_ = caption;
    showCaption();
}

namespace {

// The start of line that reaches past width pixels, with room to spare: a
// few glyphs' widths, so that where it is cut neither ink nor a ligature
// can show.
QStringView VisibleStart(QStringView line, const QFontMetrics& fm, int width) {
    const int reach = width + 4 * fm.maxWidth();
    for (qsizetype n = 64;; n *= 2) {
        if (n >= line.size()) return line;
        if (line[n - 1].isHighSurrogate()) ++n;
        const QStringView start = line.left(n);
        if (fm.horizontalAdvance(start.toString()) > reach) return start;
    }
}

}  // namespace

// The lines the frame can show, each cut well past its right edge: text
// beyond them is cut off anyway, and laying it all out would cost tens of
// milliseconds at every paint of a long summary.
void CaptionLabel::showCaption() {
    const QFontMetrics fm(font());
    const qsizetype maxLines = height() / std::max(fm.lineSpacing(), 1) + 2;
    QString shown;
    qsizetype lines = 0;
    for (const QStringView line : QStringView(caption_).split(QChar('\r'))) {
        if (lines++ == maxLines) break;
        if (lines > 1) shown += QChar('\n');
        shown += VisibleStart(line, fm, width());
    }
    setText(shown);
}

void CaptionLabel::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(e);
}

void CaptionLabel::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

void CaptionLabel::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    showCaption();
}

void CaptionLabel::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) showCaption();
}

void CaptionLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

namespace {

class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return text::FromQString(input) ? Acceptable : Invalid;
    }
};

}  // namespace

WordEdit::WordEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setValidator(new Cp1252Validator(this));
}

// A menu shortcut goes before the editor's own use of the key (Ctrl+A, C,
// V), as a classic menu item's shortcut does.
bool WordEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && isMenuShortcut && isMenuShortcut(static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return true;
    }
    return QLineEdit::event(e);
}

void WordEdit::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    if ((enter || escape) && onKeyPress) {
        onKeyPress(enter ? 13 : 27);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void WordEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (onExit) onExit();
}
