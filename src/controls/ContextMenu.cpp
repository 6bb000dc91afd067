#include "ContextMenu.h"

#include <QAccessibleWidget>
#include <QMenuBar>
#include <QStyle>
#include <algorithm>

#include "AccessibleNode.h"
#include "MenuItemText.h"
#include "Mnemonic.h"

namespace {

// The key that chooses an item: its shortcut, else Alt and its mnemonic.
QString KeyOf(const QAction* action) {
    if (!action->shortcut().isEmpty()) return action->shortcut().toString();
    const QString letter = MnemonicLetter(action->text());
    return letter.isEmpty() ? QString() : QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + letter;
}

// One item of a menu, read as Qt reads a menu's items: its caption, its
// place in the menu, its states (the active item focused), pressed or
// opening its submenu.
class ItemInterface : public NodeInterface, public QAccessibleActionInterface {
public:
    ItemInterface(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return AccessibleOf(menu_); }
    // A submenu is its item's one child.
    int childCount() const override { return submenu() ? 1 : 0; }
    QAccessibleInterface* child(int i) const override {
        return i == 0 && submenu() ? AccessibleOf(submenu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        return c && submenu() && c->object() == submenu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* c = child(0);
        return c && c->rect().contains(x, y) ? c : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return SpokenCaption(action_);
        if (t == QAccessible::Accelerator) return KeyOf(action_);
        return {};
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = menu_->actionGeometry(action_);
        return QRect(menu_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.invisible = !menu_->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible();
        s.focused = menu_->activeAction() == action_;
        s.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, menu_);
        s.disabled = action_->isSeparator() || !action_->isEnabled();
        s.checked = action_->isChecked();
        s.checkable = action_->isCheckable();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        if (!action_ || action_->isSeparator()) return {};
        return {submenu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!isValid() || !action_->isEnabled()) return;
        if (name == pressAction())
            action_->trigger();
        else if (name == showMenuAction() && submenu() && submenu()->isVisible())
            submenu()->hide();
        else if (name == showMenuAction())
            menu_->setActiveAction(action_);
    }
    // In the form screen readers take from other toolkits: Orca reads no
    // key from Qt's own ("Ctrl+J").
    QStringList keyBindingsForAction(const QString& name) const override {
        const QString keys = isValid() && actionNames().contains(name) ? GtkKeyBinding(action_, menu_) : QString();
        return keys.isEmpty() ? QStringList() : QStringList{keys};
    }

private:
    QMenu* submenu() const { return action_ ? action_->menu() : nullptr; }

    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// The item's interface: the one Qt may already have made (a submenu asks
// for its item in its parent menu), or one of ours, kept until the item
// goes.
QAccessibleInterface* ItemOf(QMenu* menu, QAction* action) {
    if (QAccessibleInterface* made = AccessibleOf(action)) return made;
    QAccessibleInterface* item = new ItemInterface(menu, action);
    QAccessible::registerAccessibleInterface(item);
    return item;
}

// The menu, its items read as Qt reads a menu's, inside its owner.
class MenuInterface : public QAccessibleWidget {
public:
    explicit MenuInterface(ContextMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QAccessibleInterface* parent() const override {
        return menu()->owner() ? AccessibleOf(menu()->owner()) : QAccessibleWidget::parent();
    }
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface* child(int i) const override {
        const QList<QAction*> items = menu()->actions();
        return i >= 0 && i < items.size() ? ItemOf(menu(), items[i]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        auto* action = c ? qobject_cast<QAction*>(c->object()) : nullptr;
        return action ? int(menu()->actions().indexOf(action)) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? ItemOf(menu(), action) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        const QString s = QAccessibleWidget::text(t);
        return s.isEmpty() && t == QAccessible::Name ? menu()->windowTitle() : s;
    }

private:
    ContextMenu* menu() const { return static_cast<ContextMenu*>(widget()); }
};

// Asked first with the most derived class's name, so Qt's own factory,
// which knows QMenu, never sees a ContextMenu.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* menu = qobject_cast<ContextMenu*>(object);
    return menu ? new MenuInterface(menu) : nullptr;
}

// The menu an item is in; none for other actions, nor for a menu bar's
// titles, which the menu bar's overflow menu may hold too.
QMenu* MenuHolding(QAction* action) {
    const QList<QObject*> holders = action->associatedObjects();
    if (std::any_of(holders.begin(), holders.end(), [](QObject* o) { return qobject_cast<QMenuBar*>(o); }))
        return nullptr;
    for (QObject* o : holders)
        if (auto* menu = qobject_cast<QMenu*>(o); menu && menu->actions().contains(action)) return menu;
    return nullptr;
}

// Qt's menus ask for an item's interface before making their own.
QAccessibleInterface* ItemFactory(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    QMenu* menu = action ? MenuHolding(action) : nullptr;
    return menu ? new ItemInterface(menu, action) : nullptr;
}

}  // namespace

ContextMenu::ContextMenu(QWidget* owner, QWidget* parent) : QMenu(parent), owner_(owner) {
    InstallFactoryOnce(Factory);
    InstallMenuItemAccessibility();
}

ContextMenu* ContextMenu::ShownFor(const QWidget* owner) {
    if (!owner) return nullptr;
    for (ContextMenu* menu : owner->window()->findChildren<ContextMenu*>())
        if (menu->owner() == owner && menu->isVisible()) return menu;
    return nullptr;
}

void InstallMenuItemAccessibility() {
    InstallFactoryOnce(ItemFactory);
}
