#include "SurfaceEvents.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "AccessibleUpdates.h"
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

// The object the focus was last announced on.
QPointer<QObject> lastFocus;

// Qt announces the surface itself each time it takes the focus back (from
// its editor, a menu, the dialog, the summary): a screen reader then reads
// the list anew, its name, its size and its help, before the word, or not,
// depending on how soon the word's announcement reaches it. Where a word's
// announcement follows, that one is held back and the word's stands for
// it: the help is read where the pupil arrives on an empty surface, and on
// request.
bool HoldBackSurfaceFocus(QAccessibleEvent* event) {
    if (!QAccessible::isActive() || event->type() != QAccessible::Focus) return false;
    const QObject* before = std::exchange(lastFocus, event->object());
    auto* surface = qobject_cast<QWidget*>(event->object());
    const WindowReader* reader = surface ? ReaderOf(surface) : nullptr;
    if (!reader || surface != reader->surface() || event->child() >= 0) return false;
    // The word's announcement already on its way (the surface's own focus
    // handler asks for it), or the editor's first word about to be.
    const bool fromEditor = before && before == reader->editor();
    if (!pendingFocus.contains(surface) && !fromEditor) return false;
    NotifyWordFocusedLater(surface);
    return true;
}

}  // namespace

void InstallSurfaceFocusFilter() { InstallAccessibleUpdateFilter(HoldBackSurfaceFocus); }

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
        if (!reader || !surface->hasFocus()) return;
        if (const int z = reader->currentWord(); z < reader->sentence().nbMots) {
            Send(surface, QAccessible::Focus, z);
        } else {
            QAccessibleEvent itself(surface, QAccessible::Focus);
            QAccessible::updateAccessibility(&itself);
        }
    });
}
