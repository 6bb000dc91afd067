// The font of the windows' text (menus, labels, editor, dialog) on screens
// of any pixel density. The classic 13-pixel strike is right at a device
// pixel ratio of 1; denser screens get the face's strike nearest to 13 x
// ratio device pixels, enlarged by a whole factor, redrawn as square-pixel
// outlines with the 13-pixel strike's line metrics, so the layout in logical
// pixels stays as it is.
#pragma once

#include <QFont>

namespace font {

// One of the face's strikes, each of its pixels drawn as factor x factor
// device pixels.
struct Strike {
    int size = 13;
    int factor = 1;
    bool operator==(const Strike&) const = default;
};

// The strike whose enlargement comes nearest to 13 x ratio device pixels;
// 13 x 1 at ratios up to 1.
Strike StrikeFor(double ratio);

// The windows' font at that device pixel ratio: the classic font itself up
// to 1, otherwise the face made by PixelOutlines from StrikeFor(ratio), at
// 13 logical pixels, drawn without anti-aliasing or hinting. Built once per
// ratio; a QGuiApplication must exist. Falls back to the classic font when
// the face's file is missing.
QFont WindowFont(double ratio);

// The windows' font for the application's device pixel ratio.
QFont WindowFont();

// The windows' font `factor` times its size (13 x factor logical pixels),
// each pixel of the classic strike a whole square of device pixels at the
// application's device pixel ratio.
QFont EnlargedWindowFont(int factor);

}  // namespace font
