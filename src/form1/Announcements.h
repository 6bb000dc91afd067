// What the main window says once through its notification (Announcer.h):
// what the keys did to the drawing, a copy made, a rename left.
#pragma once

#include "Speech.h"

class QWidget;
class Sentence;

// A connector started from word `from`, drawn to word `to` or dropped; the
// surface's description tells of one under way. The connectors themselves
// stay out of the tree: they are drawings.
void AnnounceLinkStarted(QWidget* surface, const Sentence& s, int from);
void AnnounceLinked(QWidget* surface, const Sentence& s, int from, int to);
void AnnounceLinkDropped(QWidget* surface);
// A word moved, said with where it landed among the others, in the reading
// order of the boxes, and whether the redraw erased connectors.
void AnnounceMoved(QWidget* surface, const Sentence& s, int z, bool linksErased);
// A new word whose box and others' hide text, said once it is in place.
void AnnounceAddedOver(QWidget* surface, const Sentence& s, int z);
// A redraw with no move said (a click, a drag) erased connectors.
void AnnounceLinksErased(QWidget* surface);
// A rename left for a new word of this kind (a "Nouveau" shortcut typed in
// the rename editor), which the editor, keeping the focus, would not say.
void AnnounceRenameAbandoned(QWidget* surface, int kind);
// What a copy put on the clipboard.
void AnnounceCopied(QWidget* window, Copied what);
// The surface's help, asked for by F1: the surface's description says it
// only on arrival, and a screen reader's "where am I" on a word does not.
void AnnounceSurfaceHelp(QWidget* surface);
// The drawing's colours switched, high contrast or classic.
void AnnounceContrast(QWidget* through, bool high);
