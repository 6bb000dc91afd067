// The surface by keyboard: a current word chosen with the arrows, moved with
// Ctrl+arrows, linked with Space, renamed with F2, its menu opened with the
// Menu key. Each key takes the same steps as the pointer gesture it stands for.
#include <QKeyEvent>
#include <algorithm>
#include <optional>

#include "Form1.h"
#include "SurfaceAccessible.h"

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

}  // namespace

// Keys wait while the pointer drives a gesture or a new word is typed.
bool TForm1::Image1KeyDown(const QKeyEvent& e) {
    if (creating || (downZone != NoLink && !keyLink)) return false;
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    const int key = e.key();
    const std::optional<Step> arrow = ArrowOf(key);
    const i32 last = i32(model_.nbMots) - 1;

    if (keyLink && key == Qt::Key_Escape && mods == Qt::NoModifier) {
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
    } else if (arrow && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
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
    ApplyMove(currentWord);
    keyMoved = true;
}

// Once the arrow is let go (not at each repeat), a screen reader confirms
// the move, briefly.
void TForm1::Image1KeyUp(const QKeyEvent& e) {
    if (!keyMoved || e.isAutoRepeat() || !ArrowOf(e.key())) return;
    keyMoved = false;
    if (currentWord != NoLink) AnnounceMoved(Image1, currentWord);
}

// The menu of a right click inside the current word's box, at its centre.
void TForm1::OpenCurrentWordMenu() {
    upZone = currentWord;
    const Tzone& box = model_.zones[currentWord];
    const QPoint screen = Image1->mapToGlobal(QPoint(box.centreX(), box.centreY()));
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
        AnnounceLinkStarted(Image1, downZone);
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
    AnnounceLinked(Image1, from, upZone);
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
    // Qt announces the surface itself once this handler returns; the word
    // is announced after it.
    if (currentWord != NoLink) NotifyWordFocusedLater(Image1);
}

void TForm1::Image1FocusOut() {
    CancelKeyLink();
    RefreshFocusBox();
}

void TForm1::WordAttributesChanged(i32 z) {
    NotifyWordDescribed(Image1, z);
}

// A renamed word, and the groupe nominal named after it, read anew.
void TForm1::WordRenamed(i32 z) {
    NotifyWordRenamed(Image1, z);
    const u16 group = GroupOf(z);
    if (group != NoLink && model_.gns[group].zone != z) NotifyWordRenamed(Image1, model_.gns[group].zone);
}
