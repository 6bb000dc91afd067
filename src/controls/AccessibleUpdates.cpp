/*
 * Puts a chain of filters in front of accessibility events: Update asks them in the order they
 * were added, stops at the first that returns true, and otherwise passes the event to Deliver.
 */
#include "AccessibleUpdates.h"

#include <QAccessible>
#include <QList>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

QList<AccessibleUpdateFilter> filters;
QAccessible::UpdateHandler next = nullptr;

// Where Qt itself sends an event while no handler is installed.
void Deliver(QAccessibleEvent* event) {
    if (next) {
        next(event);
        return;
    }
    if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility* bridge = platform->accessibility()) bridge->notifyAccessibilityUpdate(event);
}

void Update(QAccessibleEvent* event) {
    for (const AccessibleUpdateFilter filter : filters)
        if (filter(event)) return;
    Deliver(event);
}

}  // namespace

void InstallAccessibleUpdateFilter(AccessibleUpdateFilter filter) {
    if (filters.contains(filter)) return;
    // Only the first filter installs Update; installing it again would return Update itself as
    // next, and Deliver would then call it without end.
    if (filters.isEmpty()) next = QAccessible::installUpdateHandler(Update);
    filters << filter;
}
