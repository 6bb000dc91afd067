// What the surface's list tells a screen reader as its words change: the
// focus moved to a word, a word renamed, described anew or added.
#pragma once

class QWidget;

// Holds back Qt's announcement of the surface itself taking the focus while
// a word is to be announced: the word's own announcement stands for it.
// Once.
void InstallSurfaceFocusFilter();

// Announcements about word z of the surface.
void NotifyWordFocused(QWidget* surface, int z);
void NotifyWordRenamed(QWidget* surface, int z);
void NotifyWordDescribed(QWidget* surface, int z);
void NotifyWordsAdded(QWidget* surface, int first, int count);
// Announces the current word once the events already queued have gone out;
// the surface itself where it has no word (the editor closed on an empty
// sentence), so that the focus is never left on the hidden editor.
void NotifyWordFocusedLater(QWidget* surface);
