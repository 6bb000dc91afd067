// Pieces shared by the program's accessible interfaces.
#pragma once

#include <QAccessible>

// The interface Qt gives object o (made by the first factory that knows
// it), null for none.
QAccessibleInterface* AccessibleOf(QObject* o);

// Installs factory once, however often asked: a control's or a window's
// constructor asks each time one is made.
void InstallFactoryOnce(QAccessible::InterfaceFactory factory);

// An object of the tree with no widget of its own: no relations, no focus
// inside it, no children and no text to set, unless a subclass has them.
class NodeInterface : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
};
