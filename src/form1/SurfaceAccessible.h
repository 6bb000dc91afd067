// The main window read by a screen reader: the surface as a list whose
// items are its words (name: the text; description: the kind and attributes
// in words; extent: the box on screen), the summary frame as a button named
// by what it is, and no trace of the hidden measuring label.
#pragma once

#include "Speech.h"

class QMenu;
class QMenuBar;
class QString;
class QWidget;
class Sentence;
class TForm1;

// Makes Qt build the interfaces below; once, before any is asked for.
void InstallSurfaceAccessibility();

// Announcements about word z of the surface.
void NotifyWordFocused(QWidget* surface, int z);
void NotifyWordRenamed(QWidget* surface, int z);
void NotifyWordDescribed(QWidget* surface, int z);
void NotifyWordsAdded(QWidget* surface, int first, int count);
// Announces the current word once the events already queued (Qt's own
// announcement of the surface taking the focus) have gone out.
void NotifyWordFocusedLater(QWidget* surface);

// A menu of the menu bar reached with the arrows (Right, Left) opens with its
// first item active, after which Qt hands the focus back to the window and
// announces that last: a screen reader would read the surface. The menu's
// title is announced after it, then its active item takes the focus again.
// The menu is named by its title.
void KeepMenuBarMenuAnnounced(QMenuBar* bar, QMenu* menu);

// The summary frame's new summary, in words, as its description: a screen
// reader reads it out as the frame is pressed. Only while one listens (the
// words of tens of thousands of words cost as much as the summary itself);
// otherwise the frame has no description.
void NotifySummaryBuilt(QWidget* summary, const Sentence& model);

// What the keys did to the drawing, said once by a screen reader: a
// connector started from word `from`, drawn to word `to` or dropped, a word
// moved. The connectors themselves stay out of the tree: they are drawings.
void AnnounceLinkStarted(QWidget* surface, int from);
void AnnounceLinked(QWidget* surface, int from, int to);
void AnnounceLinkDropped(QWidget* surface);
// Said with where the word landed among the others, in the reading order
// of the boxes.
void AnnounceMoved(QWidget* surface, int z);
// A rename left for a new word of this kind (a "Nouveau" shortcut typed in
// the rename editor), which the editor, keeping the focus, would not say.
void AnnounceRenameAbandoned(QWidget* surface, int kind);

// The attribute dialog's row, in full words, as the keys change it: said
// through the main window's notification, as the dialog's own text field
// is kept silent (DialogAccessible.h).
void AnnounceRow(TForm1* form, const QString& row);

// What a copy put on the clipboard, said once.
void AnnounceCopied(QWidget* window, Copied what);
