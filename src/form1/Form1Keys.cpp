// The surface by keyboard: a current word chosen with the arrows, moved with
// Ctrl+arrows, linked with Space, renamed with F2, its menu opened with the
// Menu key. Each key takes the same steps as the pointer gesture it stands for.
#include <QKeyEvent>
#include <algorithm>
#include <optional>
#include <utility>

#include "Announcements.h"
#include "Form1.h"
#include "SurfaceEvents.h"

namespace {

struct Step {
    i32 dx, dy;
};

// The direction of an arrow key, or none.
std::optional<Step> ArrowOf(int key) {
    switch (key) {
        case Qt::Key_Left: return Step{-1, 0};
        case Qt::Key_Right: return Step{1, 0};
        case Qt::Key_Up: return Step{0, -1};
        case Qt::Key_Down: return Step{0, 1};
        default: return std::nullopt;
    }
}

// How long the keys stay quiet before a move by Ctrl+arrows is said: after
// an arrow is let go (a held key's repeats may come as presses and releases
// alike, flagged as repeats or not), or while it is still held, before its
// first repeat.
constexpr int kQuietAfterReleaseMs = 300;
constexpr int kQuietWhileHeldMs = 1500;

bool IsModifier(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

}  // namespace

// Keys wait while the pointer drives a gesture or a new word is typed.
bool TForm1::Image1KeyDown(const QKeyEvent& e) {
    if (creating || (downZone != NoLink && !keyLink)) return false;
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    const int key = e.key();
    const std::optional<Step> arrow = ArrowOf(key);
    const i32 last = i32(model_.nbMots) - 1;
    const bool move = arrow && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier));
    // Another key: a move not yet said is said before that key acts.
    if (!move && !IsModifier(key)) SayKeyMove();

    if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
        AnnounceSurfaceHelp(Image1);
    } else if (keyLink && key == Qt::Key_Escape && mods == Qt::NoModifier) {
        CancelKeyLink();
    } else if (currentWord == NoLink) {
        return false;
    } else if (arrow && mods == Qt::NoModifier) {
        const i32 forward = arrow->dx + arrow->dy;  // Right and Down go forward
        GoToWord(std::clamp(currentWord + forward, 0, last));
    } else if (key == Qt::Key_Home && mods == Qt::NoModifier) {
        GoToWord(0);
    } else if (key == Qt::Key_End && mods == Qt::NoModifier) {
        GoToWord(last);
    } else if (key == Qt::Key_Space && mods == Qt::NoModifier) {
        LinkKey();
    } else if (move) {
        // A move, a menu or a rename is another task: a connector under way
        // is dropped first, as Escape drops it, and said so.
        CancelKeyLink();
        const i32 by = mods & Qt::ShiftModifier ? 10 : 1;
        MoveCurrentWord(arrow->dx * by, arrow->dy * by);
    } else if ((key == Qt::Key_Menu && mods == Qt::NoModifier) || (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        CancelKeyLink();
        OpenCurrentWordMenu();
    } else if (key == Qt::Key_F2 && mods == Qt::NoModifier) {
        CancelKeyLink();
        StartRename(currentWord);
    } else {
        return false;
    }
    keyCue = true;
    RefreshFocusBox();
    return true;
}

void TForm1::GoToWord(i32 z) {
    SetCurrentWord(z);
    // A connector's loose end follows the current word as the pointer would.
    if (keyLink) Image1MouseMove(model_.zones[z].centreX(), model_.zones[z].centreY());
}

void TForm1::SetCurrentWord(i32 z) {
    if (z == currentWord) return;
    currentWord = z;
    RefreshFocusBox();
    if (Image1->hasFocus()) NotifyWordFocused(Image1, z);
}

// What a left drag of (dx, dy) does once released: the box, or its groupe
// nominal, moves by that much and the surface is redrawn.
void TForm1::MoveCurrentWord(i32 dx, i32 dy) {
    CopyToGhost(currentWord);
    ShiftGhost(dx, dy);
    keyMoveErasedLinks_ |= ApplyMove(currentWord);
    keyMoved = currentWord;
    keyMoveQuiet_.start(kQuietWhileHeldMs);
}

// A held arrow's repeats may come as press and release pairs, flagged as
// repeats or not: the move is said once no press has followed a release
// for a while, so once after the last repeat.
void TForm1::Image1KeyUp(const QKeyEvent& e) {
    if (keyMoved != NoLink && ArrowOf(e.key())) keyMoveQuiet_.start(kQuietAfterReleaseMs);
}

// A screen reader hears where the word moved to, once.
void TForm1::SayKeyMove() {
    keyMoveQuiet_.stop();
    const i32 z = std::exchange(keyMoved, NoLink);
    const bool linksErased = std::exchange(keyMoveErasedLinks_, false);
    if (z != NoLink) AnnounceMoved(Image1, model_, z, linksErased);
}

// The menu of a right click inside the current word's box, at its centre.
void TForm1::OpenCurrentWordMenu() {
    upZone = currentWord;
    const Tzone& box = model_.zones[currentWord];
    const QPoint screen = Image1->ToScreen(QPoint(box.centreX(), box.centreY()));
    ShowZoneMenu(currentWord, screen.x(), screen.y(), true);
}

// Space starts a connector from the current word, as a right press on it
// does, and ends it on another word as a right release there does. Space
// again on the first word drops it.
void TForm1::LinkKey() {
    const Tzone& box = model_.zones[currentWord];
    if (!keyLink) {
        downZone = currentWord;
        linkDrag = true;
        leftSource = false;
        keyLink = true;
        StartLink(box.centreX(), box.centreY());
        RefreshFocusBox();
        AnnounceLinkStarted(Image1, model_, downZone);
        return;
    }
    if (currentWord == downZone) {
        CancelKeyLink();
        return;
    }
    const i32 from = downZone;
    keyLink = false;
    upZone = currentWord;
    ReleaseGesture(box.centreX(), box.centreY());
    RefreshFocusBox();
    AnnounceLinked(Image1, model_, from, upZone);
}

// As a right release over empty surface: the rubber line is erased.
void TForm1::CancelKeyLink() {
    if (!keyLink) return;
    keyLink = false;
    upZone = NoLink;
    ReleaseGesture(lastX, lastY);
    RefreshFocusBox();
    AnnounceLinkDropped(Image1);
}

// The box just outside word z's, as its marks outline it.
std::optional<QRect> TForm1::MarkAround(i32 z) const {
    const Tzone& box = model_.zones[z];
    const QRect outside(QPoint(box.left - 1, box.top - 1), QPoint(box.right + 1, box.bottom + 1));
    return outside.isValid() ? std::optional<QRect>(outside) : std::nullopt;
}

// The current word's focus rectangle, and the mark of a connector's source
// while one started by Space is under way.
void TForm1::RefreshFocusBox() {
    const bool shown = keyCue && currentWord != NoLink && Image1->hasFocus();
    Image1->setFocusBox(shown ? MarkAround(currentWord) : std::nullopt);
    Image1->setLinkSource(keyLink && Image1->hasFocus() ? MarkAround(downZone) : std::nullopt);
}

void TForm1::PointerOnSurface() {
    CancelKeyLink();
    keyCue = false;
    RefreshFocusBox();
    if (!Edit1->isVisible()) Image1->setFocus(Qt::MouseFocusReason);
}

void TForm1::Image1FocusIn(Qt::FocusReason reason) {
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) keyCue = true;
    RefreshFocusBox();
    // The word is announced after this handler returns, in place of Qt's
    // announcement of the surface itself (SurfaceEvents.h).
    if (currentWord != NoLink) NotifyWordFocusedLater(Image1);
}

void TForm1::Image1FocusOut() {
    SayKeyMove();  // before the focus is announced elsewhere
    CancelKeyLink();
    RefreshFocusBox();
}

void TForm1::WordAttributesChanged(i32 z) {
    NotifyWordDescribed(Image1, z);
    SentenceChanged();
}

// A renamed word, and the groupe nominal named after it, read anew.
void TForm1::WordRenamed(i32 z) {
    SentenceChanged();
    NotifyWordRenamed(Image1, z);
    const u16 group = model_.GroupOf(z);
    if (group != NoLink && model_.gns[group].zone != z) NotifyWordRenamed(Image1, model_.gns[group].zone);
    FollowDrawing();
}
