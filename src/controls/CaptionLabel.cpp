#include "CaptionLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setCaption(caption);
    KeepDisabledTextColour();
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

// The style's focus frame may be faint (Fusion's is a pale tint of the
// highlight); in high contrast it is a solid frame in the text's colour,
// and the text keeps a pixel clear of it, focused or not, so that it never
// moves and no letter's edge merges with the frame.
constexpr int kSolidFocusWidth = 2;

void CaptionLabel::setHighContrastFocus(bool on) {
    if (on == highContrastFocus_) return;
    highContrastFocus_ = on;
    setMargin(on ? kSolidFocusWidth + 1 : 0);
    update();
}

void CaptionLabel::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    if (highContrastFocus_) {
        const QColor ink = palette().color(foregroundRole());
        const int w = width(), h = height(), t = kSolidFocusWidth;
        for (const QRect strip : {QRect(0, 0, w, t), QRect(0, h - t, w, t), QRect(0, 0, t, h), QRect(w - t, 0, t, h)})
            p.fillRect(strip, ink);
        return;
    }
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
    if (e->type() == QEvent::PaletteChange) KeepDisabledTextColour();
}

// A label that can take the focus is drawn by Qt's text control, which
// colours a disabled label's text with the palette's Text, where a plain
// label keeps its foreground (the window's black). The frame keeps its
// foreground while the dialog disables the window, as a plain label does;
// only that one colour is set here, the rest still comes from the window.
void CaptionLabel::KeepDisabledTextColour() {
    const QColor foreground = palette().color(QPalette::Disabled, foregroundRole());
    if (palette().color(QPalette::Disabled, QPalette::Text) == foreground) return;
    QPalette own;
    own.setColor(QPalette::Disabled, QPalette::Text, foreground);
    setPalette(own);
}

void CaptionLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}
