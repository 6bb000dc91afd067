// What the surface's list tells a screen reader as its words change: the
// focus moved to a word, a word renamed, described anew or added.
#pragma once

class QWidget;

// Announcements about word z of the surface.
void NotifyWordFocused(QWidget* surface, int z);
void NotifyWordRenamed(QWidget* surface, int z);
void NotifyWordDescribed(QWidget* surface, int z);
void NotifyWordsAdded(QWidget* surface, int first, int count);
// Announces the current word once the events already queued (Qt's own
// announcement of the surface taking the focus) have gone out.
void NotifyWordFocusedLater(QWidget* surface);
