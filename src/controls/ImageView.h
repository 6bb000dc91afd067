// The drawing surface's widget.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "Canvas.h"

class QPainter;
class TouchPointer;

// The part of the surface the widget shows, and how large: surface pixel
// `origin` at the widget's top-left corner, each surface pixel `zoom`
// logical pixels wide. The window shows it whole at its own size; a
// presentation enlarges part of it.
struct SurfaceView {
    QPoint origin;
    double zoom = 1;
    bool operator==(const SurfaceView&) const = default;
};

// An outline inverted over the picture: every other pixel of it, as a
// classic focus rectangle is, or every pixel.
struct MarkOutline {
    QRect box;
    bool dotted;
};

// Image1: shows the canvas (nothing before its first use, so the window's
// background shows through) and forwards the pointer in surface coordinates.
// Above a device pixel ratio of 1 it shows and hit-tests as DevicePixels says.
// A finger or a pen reaches it as the pointer does (TouchPointer).
// A finger anywhere in the program's windows is watched (eventFilter): a
// second one cancels the surface's gesture, and the first touch of a touch
// screen attached after the start makes the surface take touch.
class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(canvas::Canvas& canvas, QWidget* parent);

    void setView(SurfaceView view);
    SurfaceView view() const { return view_; }
    // The surface pixel under a point of the widget (logical coordinates).
    QPoint ToSurface(QPointF widgetPoint) const;
    // Where surface pixels (edges inclusive) or a surface point lie in the
    // widget, and on screen.
    QRect ToWidget(const QRect& surfaceRect) const;
    QPoint ToWidget(QPoint surfacePoint) const;
    QRect ToScreen(const QRect& surfaceRect) const;
    QPoint ToScreen(QPoint surfacePoint) const;
    // The surface pixels the widget shows.
    QRect VisibleSurface() const;

    // The keyboard's focus rectangle: a dotted outline around this box (in
    // surface pixels, inclusive), inverted over the picture when shown and
    // never written into the canvas, so it leaves nothing behind.
    void setFocusBox(std::optional<QRect> box);
    std::optional<QRect> focusBox() const { return focusBox_; }
    // In high contrast the focus rectangle is two solid inverted outlines
    // one pixel outside that box, clear of the word's own outline, so it
    // stands out from the paper and from the outline alike.
    void setHighContrastFocus(bool on);
    bool highContrastFocus() const { return highContrastFocus_; }
    // The source of a connector under way, marked the same way by two
    // dotted outlines: this box and one two pixels further out.
    void setLinkSource(std::optional<QRect> box);
    std::optional<QRect> linkSource() const { return linkSource_; }
    // The right button held by a finger's long press: a ring inverted over
    // the picture around this surface point, never written into the canvas.
    std::optional<QPoint> pressCue() const { return pressCue_; }
    // How far from the press under way, in surface pixels, a box is still
    // taken when none is under it: a finger's contact; 0 for the mouse and
    // the pen, which hit exactly.
    int pressReach() const { return pressReach_; }

signals:
    // The pointer, a finger or a pen, in surface pixels.
    void mouseDown(Qt::MouseButton button, int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);
    void dblClick();
    // A finger's or a pen's gesture given up after its press: a second
    // finger, or the system cancelling the touch.
    void gestureCancelled();
    // A key on the surface, handed in ignored: a listener that uses it
    // accepts it; one left ignored goes on to the window.
    void keyDown(QKeyEvent* e);
    void keyUp(const QKeyEvent& e);
    void focusIn(Qt::FocusReason reason);
    void focusOut();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void tabletEvent(QTabletEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void PaintEnlarged(QPainter& p, const QImage& image, const QRect& dirty);
    std::vector<MarkOutline> Outlines() const;
    void updateFocusArea();
    void setPressCue(std::optional<QPoint> at);
    void UpdateSurface(const QRect& surfaceRect);
    void TakeTouch();
    int FingerReach(qreal contact) const;

    canvas::Canvas& canvas_;
    SurfaceView view_;
    std::optional<QRect> focusBox_;
    bool highContrastFocus_ = false;
    std::optional<QRect> linkSource_;
    std::optional<QPoint> pressCue_;
    int pressReach_ = 0;
    TouchPointer* touch_;
};
