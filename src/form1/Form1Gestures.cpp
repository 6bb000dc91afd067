// Pointer gestures on the surface: moving boxes (left or middle button),
// connecting two boxes (right button), renaming by double click.
#include <algorithm>

#include "Announcements.h"
#include "Form1.h"
#include "SurfaceEvents.h"
#include "ZoneAt.h"

using namespace canvas;

namespace {

void Shift(Tzone& z, i32 dx, i32 dy) {
    z.left = u16(z.left + dx);
    z.right = u16(z.right + dx);
    z.top = u16(z.top + dy);
    z.bottom = u16(z.bottom + dy);
}

}  // namespace

// The ghost of a move is the pending box, outlined in not-mode.
void TForm1::DrawGhost(Color colour) {
    const Tzone& ghost = model_.pending();
    drawing_.FrameRect(ghost.centreX(), ghost.centreY(), ghost.width(), ghost.height(), colour, 1);
}

void TForm1::EraseRubberLine() {
    canvas_.MoveTo(anchorX, anchorY);
    canvas_.LineTo(lastX, lastY);
}

bool TForm1::InsideDownZone(i32 x, i32 y) const {
    const Tzone& z = model_.zones[downZone];
    return !(x < z.left || x > z.right || y < z.top || y > z.bottom);
}

// The fixed end of a connector is the pressed box's centre.
void TForm1::StartLink(i32 x, i32 y) {
    canvas_.setPenStyle(PenStyle::Dot);
    canvas_.setPenMode(PenMode::Xor);
    canvas_.setPenWidth(1);
    canvas_.setPenColor(clBlack);
    anchorX = model_.zones[downZone].centreX();
    anchorY = model_.zones[downZone].centreY();
    lastX = x;
    lastY = y;
}

void TForm1::ShiftGhost(i32 dx, i32 dy) {
    Shift(model_.pending(), dx, dy);
}

void TForm1::CopyToGhost(i32 z) {
    const Tzone& pressed = model_.zones[z];
    Tzone& ghost = model_.pending();
    ghost.left = pressed.left;
    ghost.top = pressed.top;
    ghost.right = pressed.right;
    ghost.bottom = pressed.bottom;
}

// While a new word is being typed the surface takes no gesture: a move would
// take over the pending box and its redraw would wipe the word's preview.
void TForm1::Image1MouseDown(Qt::MouseButton button, i32 x, i32 y) {
    PointerOnSurface();
    if (creating) return;
    linkDrag = false;
    downZone = ZoneNear(model_, x, y, Image1->pressReach());
    if (downZone != NoLink) SetCurrentWord(downZone);
    if (button == Qt::RightButton) {
        linkDrag = true;
        leftSource = false;
        if (downZone != NoLink) StartLink(x, y);
        return;
    }
    if (downZone == NoLink) return;
    canvas_.setPenStyle(PenStyle::Solid);
    canvas_.setPenMode(PenMode::Not);
    canvas_.setPenWidth(1);
    CopyToGhost(downZone);
    lastX = x;
    lastY = y;
    DrawGhost(clBlack);
}

void TForm1::Image1MouseMove(i32 x, i32 y) {
    if (downZone == NoLink) return;
    if (linkDrag) {
        // Back inside the box after leaving it, the line follows the pointer
        // as it does outside, so no stray lines are left behind.
        if (!InsideDownZone(x, y) || leftSource) {
            // Until the pointer first leaves the box no line is drawn.
            if (leftSource) EraseRubberLine();
            canvas_.MoveTo(anchorX, anchorY);
            canvas_.LineTo(x, y);
            leftSource = true;
        }
        lastX = x;
        lastY = y;
        return;
    }
    DrawGhost(clBlack);  // erases it
    ShiftGhost(x - lastX, y - lastY);
    DrawGhost(clBlack);
    lastX = x;
    lastY = y;
}

void TForm1::Image1MouseUp(Qt::MouseButton, i32 x, i32 y) {
    if (creating) return;
    // A button held since before Space started a connector: letting it go
    // drops that connector, as a press would, and ends nothing else.
    if (keyLink) {
        CancelKeyLink();
        return;
    }
    upZone = ZoneNear(model_, x, y, Image1->pressReach());
    ReleaseGesture(x, y);
}

// The end of a gesture at (x, y), released over upZone.
void TForm1::ReleaseGesture(i32 x, i32 y) {
    if (linkDrag) {
        if (upZone == downZone && !leftSource) {
            const QPoint screen = Image1->ToScreen(QPoint(x, y));
            ShowZoneMenu(downZone, screen.x(), screen.y());
        } else if (downZone != NoLink) {
            // A rubber line is on the surface only once the pointer has been
            // seen outside the box; a release elsewhere with no move reported
            // there has none to erase.
            if (leftSource) EraseRubberLine();
            canvas_.setBrushColor(clWhite);
            if (upZone != NoLink && upZone != downZone) {
                lastX = model_.zones[upZone].centreX();
                lastY = model_.zones[upZone].centreY();
                drawing_.DrawConnector(downZone, upZone);
                ConnectorsDescribed({{downZone, upZone}});
            }
        }
    } else if (downZone != NoLink) {
        DrawGhost(clBlue);  // still in not-mode: erases it
        // The connectors go with the redraw; a sighted user sees them go.
        if (ApplyMove(downZone)) AnnounceLinksErased(Image1);
    }
    downZone = NoLink;
}

bool TForm1::ApplyMove(i32 z) {
    canvas_.setPenStyle(PenStyle::Solid);
    canvas_.setPenMode(PenMode::Copy);
    canvas_.setPenWidth(1);
    const Tzone ghost = model_.pending();
    Tzone& box = model_.zones[z];
    const i32 dx = i32(ghost.left) - i32(box.left);
    const i32 dy = i32(ghost.top) - i32(box.top);

    const u16 group = model_.GroupOf(z);
    if (group != NoLink) {
        MoveGroup(group, dx, dy);
    } else {
        box.left = ghost.left;
        box.top = ghost.top;
        box.right = ghost.right;
        box.bottom = ghost.bottom;
    }
    const std::vector<std::pair<i32, i32>> erased = drawing_.connectors();
    drawing_.RedrawAll();
    ConnectorsDescribed(erased);
    // A focus rectangle shown again by the keyboard during a drag (Tab,
    // Shift+Tab) follows the word it marks.
    RefreshFocusBox();
    FollowDrawing();
    return !erased.empty();
}

void TForm1::MoveGroup(i32 g, i32 dx, i32 dy) {
    const Tgn& gn = model_.gns[g];
    Shift(model_.zones[gn.zone], dx, dy);
    const auto moveMember = [&](u16 link, const auto& table) {
        if (link == NoLink) return;
        const u16 z = table[link].zone;
        Shift(model_.zones[z], dx, dy);
        drawing_.DrawZone(z);
    };
    moveMember(gn.nom, model_.noms);
    moveMember(gn.det, model_.dets);
    moveMember(gn.adj, model_.adjs);
    drawing_.DrawGNOutline(gn.zone);
}

// A finger's gesture given up (a second finger, the touch cancelled by the
// system): what it drew is erased and nothing moves, joins or opens, as if
// it had never begun. A connector under way is dropped as a right release
// over empty surface drops it.
void TForm1::Image1GestureCancel() {
    if (creating) return;
    if (keyLink) {
        CancelKeyLink();
        return;
    }
    if (downZone == NoLink) return;
    if (linkDrag) {
        upZone = NoLink;
        ReleaseGesture(lastX, lastY);
        return;
    }
    DrawGhost(clBlack);  // in not-mode: erases it
    downZone = NoLink;
}

// upZone may still hold its start value 0 before any word exists (a release
// while a new word is typed does not set it); NoLink is never below nbMots.
void TForm1::Image1DblClick() {
    if (upZone < model_.nbMots) StartRename(upZone);
}

// The words at either end of these connectors are read anew: their
// descriptions say what they are linked to while the lines are drawn.
void TForm1::ConnectorsDescribed(const std::vector<std::pair<i32, i32>>& connectors) {
    std::vector<i32> words;
    for (const auto& [a, b] : connectors) words.insert(words.end(), {a, b});
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    for (const i32 z : words) NotifyWordDescribed(Image1, z);
}
