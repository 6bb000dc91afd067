/*
 * Turns what happened in the window into spoken sentences: text is composed from the sentence
 * model or a plain argument, then handed as a QString to a temporary Announcer on the given
 * widget. Connector changes first signal that the surface's description changed. Nothing is stored
 * here, so callers update the model first.
 */
#include "Announcements.h"

#include <QAccessible>
#include <QWidget>

#include "Announcer.h"
#include "Overlap.h"
#include "QtText.h"
#include "ReadingOrder.h"

namespace {

void Say(QWidget* through, const std::string& text) { Announcer(through).Say(text::ToQString(text)); }

// The surface's description tells of a connector under way.
void SurfaceDescribed(QWidget* surface) {
    QAccessibleEvent event(surface, QAccessible::DescriptionChanged);
    // The event carries no text: a listener asks for the description again, so the connector's
    // state must already have changed.
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void AnnounceLinkStarted(QWidget* surface, const Sentence& s, int from) {
    SurfaceDescribed(surface);
    Say(surface, LinkStartedText(s, u16(from)));
}

void AnnounceLinked(QWidget* surface, const Sentence& s, int from, int to) {
    SurfaceDescribed(surface);
    Say(surface, LinkedText(s, u16(from), u16(to)));
}

void AnnounceLinkDropped(QWidget* surface) {
    SurfaceDescribed(surface);
    Say(surface, LinkDroppedText());
}

void AnnounceMoved(QWidget* surface, const Sentence& s, int z, bool linksErased) {
    if (!QAccessible::isActive()) return;  // the words are looked through for it
    // Neighbours and overlaps are read from the sentence as it stands, so the move must already be
    // in it.
    const auto [before, after] = Neighbours(s, u16(z));
    Say(surface, MovedText(s, u16(z), before, after, Overlaps(s, u16(z)), linksErased));
}

void AnnounceAddedOver(QWidget* surface, const Sentence& s, int z) {
    if (!QAccessible::isActive()) return;  // the words are looked through for it
    const std::vector<u16> overlaps = Overlaps(s, u16(z));
    // Silent without an overlap, whereas a move is said even when its list is empty.
    if (!overlaps.empty()) Say(surface, AddedOverText(s, u16(z), overlaps));
}

// No isActive test from here on: these texts take no sentence to search.
void AnnounceLinksErased(QWidget* surface) { Say(surface, LinksErasedText()); }

void AnnounceRenameAbandoned(QWidget* surface, int kind) { Say(surface, RenameAbandonedText(kind)); }

void AnnounceCopied(QWidget* window, Copied what) { Say(window, CopiedText(what)); }

void AnnounceSurfaceHelp(QWidget* surface) { Say(surface, SurfaceHelp()); }

void AnnounceContrast(QWidget* through, bool high) { Say(through, ContrastText(high)); }
