/*
 * Finds Qt's accessible interface for an object and registers interface factories, remembering
 * each one so repeats are ignored.
 */
#include "AccessibleNode.h"

#include <QList>

QAccessibleInterface* AccessibleOf(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

void InstallFactoryOnce(QAccessible::InterfaceFactory factory) {
    static QList<QAccessible::InterfaceFactory> installed;
    if (installed.contains(factory)) return;
    installed << factory;
    QAccessible::installFactory(factory);
}
