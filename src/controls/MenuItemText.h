// What a screen reader reads of a menu item beside what the menu shows.
#pragma once

#include <QString>

class QAction;
class QMenu;

// The name a screen reader reads for the item in place of its caption, for
// a caption whose marks it would speak ("Comparatif barre oblique Sup") or
// that names a thing otherwise than the window it opens; the menu keeps
// showing the caption. Empty: the caption is read.
void SetSpokenCaption(QAction* action, const QString& name);
// That name, else the caption without its mnemonic mark.
QString SpokenCaption(const QAction* action);

// The item's keys as GTK's menu items give them to screen readers,
// "mnemonic;path;accelerator": "j;<Alt>n:j;<Control>j" for "Ad&jectif",
// Ctrl+J, in the menu bar's "&Nouveau". Orca reads the accelerator with the
// item and takes nothing from Qt's own form ("Ctrl+J"). Empty for an item
// with no key.
QString GtkKeyBinding(const QAction* action, const QMenu* menu);
