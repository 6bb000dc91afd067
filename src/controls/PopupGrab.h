// What the window system asks of a popup opened by a finger.
#pragma once

// Whether a popup opened by a touch must be asked for while that finger is
// still down: GNOME's compositor, mutter (and the desktops built on it),
// grants a popup's grab to a touch only until it lifts, and closes a popup
// asked for later at once. Other compositors and X11 take it after the lift.
bool PopupNeedsTouchHeld();
