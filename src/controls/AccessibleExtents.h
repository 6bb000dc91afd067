// Where screen readers and magnifiers are told each object is.
//
// Qt 6.4's AT-SPI bridge answers a Component's extents with the rectangle
// the object gives in logical pixels: on screen, half the real size and
// place at a pixel ratio of 2; in window coordinates, moving only the left
// and top edges by the window's place, so that the width and height grow by
// it. A magnifier following the focus then shows somewhere else than the
// current word.
#pragma once

// Puts a stage in front of the bridge, once it is on the accessibility bus,
// that answers the Component's extents (GetExtents, GetPosition, GetSize)
// of every object in the X server's pixels, on screen or from its window's
// top-left corner, and passes everything else to the bridge.
void KeepAccessibleExtentsTrue();
