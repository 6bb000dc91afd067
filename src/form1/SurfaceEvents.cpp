#include "SurfaceEvents.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "WindowReader.h"

namespace {

// Sent whether or not a screen reader listens, as Qt's own widgets send
// theirs: the words announced get their interfaces, a few dozen bytes each.
void Send(QWidget* surface, QAccessible::Event type, int z) {
    if (z < 0) return;
    QAccessibleEvent event(surface, type);
    event.setChild(z);
    QAccessible::updateAccessibility(&event);
}

// Surfaces whose current word is to be announced once the queue empties.
QList<QPointer<QWidget>> pendingFocus;

}  // namespace

void NotifyWordFocused(QWidget* surface, int z) {
    if (!pendingFocus.contains(surface)) Send(surface, QAccessible::Focus, z);
}

void NotifyWordRenamed(QWidget* surface, int z) { Send(surface, QAccessible::NameChanged, z); }
void NotifyWordDescribed(QWidget* surface, int z) { Send(surface, QAccessible::DescriptionChanged, z); }

void NotifyWordsAdded(QWidget* surface, int first, int count) {
    for (int z = first; z < first + count; ++z) Send(surface, QAccessible::ObjectCreated, z);
}

void NotifyWordFocusedLater(QWidget* surface) {
    if (pendingFocus.contains(surface)) return;
    pendingFocus << surface;
    QTimer::singleShot(0, surface, [surface] {
        pendingFocus.removeAll(surface);
        const WindowReader* reader = ReaderOf(surface);
        if (reader && surface->hasFocus()) Send(surface, QAccessible::Focus, reader->currentWord());
    });
}
