// A control's context menu, read by a screen reader as a part of the control.
#pragma once

#include <QMenu>
#include <QPointer>

// A menu is a window of its own, which Qt's accessibility reads as a child
// of the application. Coming back from such a menu to the control, a screen
// reader takes the focus as coming from another window: Orca names the main
// window and every container of the control again before the control
// itself. This menu's accessible parent is the control it belongs to (its
// owner), as other toolkits give a context menu the widget it is attached
// to, so the menu and the focus it leaves and goes back to share that
// control. Its items are read as Qt reads a menu's items; it draws and acts
// as any QMenu.
class ContextMenu : public QMenu {
    Q_OBJECT
public:
    ContextMenu(QWidget* owner, QWidget* parent);

    QWidget* owner() const { return owner_; }
    // The context menu of owner while it is shown, else null.
    static ContextMenu* ShownFor(const QWidget* owner);

private:
    QPointer<QWidget> owner_;
};

// Every menu's items read as this menu's are: with their keys in the form
// screen readers take (GtkKeyBinding) and their spoken captions
// (SetSpokenCaption). Once, before Qt makes any item's interface.
void InstallMenuItemAccessibility();
