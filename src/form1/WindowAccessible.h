// The main window read by a screen reader, around its surface
// (SurfaceAccessible.h): the client area with the surface, the summary
// frame as a button named by what it is, no trace of the hidden measuring
// label, and the window's notification last (Announcer.h); the menu bar's
// menus named by their titles.
#pragma once

#include <memory>

#include "WindowReader.h"

class QMenu;
class QMenuBar;
class QWidget;
class Sentence;

// Makes Qt build the window's interfaces and its surface's, which read it
// through reader; before any is asked for. Uninstall as the window goes.
void InstallWindowAccessibility(QWidget* window, std::unique_ptr<WindowReader> reader);
void UninstallWindowAccessibility(QWidget* window);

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
// The sentence changed since: the description says first that the summary
// is out of date.
void NotifySummaryStale(QWidget* summary);
