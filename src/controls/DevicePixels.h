// The surface on screens of any pixel density. A device pixel shows the
// surface pixel whose square holds the device pixel's top-left corner, and a
// pointer there maps to that same surface pixel, so what is hit is what is
// seen. At whole ratios each surface pixel is an exact ratio x ratio square;
// at fractional ratios its squares are one device pixel wider or taller here
// and there (nearest pixel, no blur).
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include "Canvas.h"

class QMouseEvent;
class QWidget;

// The surface pixel holding a point in logical coordinates (floor, not round).
QPoint SurfacePixel(QPointF logical);

// The pointer's position in the widget's logical coordinates, with the
// fraction the window system gave. Qt Widgets rounds a widget's position to
// whole logical pixels, which above a ratio of 1 can name the next surface
// pixel; the window's own position of the event keeps the fraction. An event
// sent to the widget directly keeps its own position.
QPointF ExactPosition(const QWidget& widget, const QMouseEvent& e);

// The device pixels `area` of `source` shown at `ratio`, where `area` counts
// from a device pixel lying `fraction` before the picture's top-left corner.
QImage Enlarged(const QImage& source, double ratio, QPointF fraction, QRect area);

// The surface pixels `area` of `surface` as the screen shows them at
// `ratio` with the surface's corner on a device pixel: each device pixel
// showing a surface pixel of the area, and only those. Marked at 96 dots per
// inch times the ratio, so that it prints at the size it has on screen.
QImage DevicePicture(const canvas::Canvas& surface, const canvas::Rect& area, double ratio);
