#include "Widgets.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QValidator>

#include "QtText.h"

ImageView::ImageView(canvas::Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    canvas_.onChange = [this](const canvas::Rect& r) {
        update(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    };
}

void ImageView::paintEvent(QPaintEvent* e) {
    if (!canvas_.exists()) return;
    const QImage image(reinterpret_cast<const uchar*>(canvas_.pixels().data()), canvas_.width(),
                       canvas_.height(), canvas_.width() * 4, QImage::Format_RGB32);
    QPainter p(this);
    p.drawImage(e->rect(), image, e->rect());
}

void ImageView::mousePressEvent(QMouseEvent* e) {
    if (onMouseDown) onMouseDown(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
}

void ImageView::mouseMoveEvent(QMouseEvent* e) {
    if (onMouseMove) onMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void ImageView::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouseUp) onMouseUp(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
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
    QString shown = caption;
    shown.replace(QChar('\r'), QChar('\n'));
    setText(shown);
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
