// How a presentation shows the drawing: the part of the surface holding it,
// enlarged uniformly to fill the room the screen leaves for it.
#pragma once

#include <QRect>
#include <QSize>

#include "ImageView.h"

struct PresentationFit {
    SurfaceView view;
    QSize size;  // the surface widget's size, in logical pixels
};

// Shows `content` (surface pixels, edges inclusive) as large as `room`
// allows, with as much of the surface around it as fills the room, never
// past the surface's edges. The whole surface fitted to the room is the
// smallest it gets.
PresentationFit FitToRoom(const QRect& content, const QSize& surface, const QSize& room);
