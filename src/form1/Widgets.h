// The small widgets of the main window: the drawing surface, the clickable
// summary frame and the in-place word editor.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>

#include "Canvas.h"

class QPainter;

// Image1: shows the canvas (nothing before its first use, so the window's
// background shows through) and forwards the pointer in surface coordinates.
// Above a device pixel ratio of 1 it shows and hit-tests as DevicePixels says.
class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(canvas::Canvas& canvas, QWidget* parent);

    std::function<void(Qt::MouseButton, int, int)> onMouseDown;
    std::function<void(int, int)> onMouseMove;
    std::function<void(Qt::MouseButton, int, int)> onMouseUp;
    std::function<void()> onDblClick;
    // A key on the surface; true when the surface used it.
    std::function<bool(const QKeyEvent&)> onKeyDown;
    std::function<void(Qt::FocusReason)> onFocusIn;
    std::function<void()> onFocusOut;

    // The keyboard's focus rectangle: a dotted outline around this box (in
    // surface pixels, inclusive), inverted over the picture when shown and
    // never written into the canvas, so it leaves nothing behind.
    void setFocusBox(std::optional<QRect> box);
    std::optional<QRect> focusBox() const { return focusBox_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void PaintEnlarged(QPainter& p, const QImage& image, const QRect& dirty);

    canvas::Canvas& canvas_;
    std::optional<QRect> focusBox_;
};

// A label whose caption may hold carriage returns: they break lines on
// screen while the caption keeps them. Text sits top-left, unwrapped. Only
// what the frame can show is handed to QLabel, so a caption of hundreds of
// thousands of characters is set and painted as fast as a short one.
// Reached by Tab, it shows the style's focus frame; Enter or Space clicks it.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    CaptionLabel(const QString& caption, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void showCaption();

    QString caption_;
    bool pressed_ = false;
};

// Edit1: a borderless line edit that hands Enter and Escape to its owner,
// reports losing the focus, and refuses characters that a word cannot hold
// (anything outside Windows-1252).
class WordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit WordEdit(QWidget* parent);

    std::function<void(char)> onKeyPress;  // 13 for Enter, 27 for Escape
    std::function<void()> onExit;
    // Whether the window's menus take this key before the editor does.
    std::function<bool(const QKeyEvent*)> isMenuShortcut;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
