// A menu tapped by a finger, whoever opened it.
#pragma once

// A compositor that hides the pointer when a finger touches the screen
// (GNOME's, under Wayland) tells the menu under the finger that the
// pointer left it, between the finger's press and its release; Qt's menu
// then forgets the item the press chose, and the release closes the menu
// choosing nothing. While a finger is down on the open menu, that leave is
// dropped. Installed once for the whole application; the mouse is never
// concerned.
void KeepTouchedMenusChoosing();
