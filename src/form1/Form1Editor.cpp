// The in-place word editor: typing a new word on the surface, and renaming one.
#include <utility>

#include "Announcements.h"
#include "Form1.h"
#include "Phrase.h"
#include "QtText.h"
#include "SurfaceEvents.h"

using namespace canvas;

// The change handler runs even when the text is the same, as it does for
// every text the program sets.
void TForm1::SetEdit1Text(const QString& text) {
    if (Edit1->text() == text)
        Edit1Change();
    else
        Edit1->setText(text);
}

// The editor's width for text, as its change handler sets it.
void TForm1::FitEdit1(const QString& text) {
    const Size size = MeasureText(text::FromQString(text).value_or(std::string()));
    editArea_.setWidth(size.width + 15);
    PlaceEdit1();
}

void TForm1::MoveEdit1(i32 x, i32 y) {
    editArea_.moveTo(x, y);
    PlaceEdit1();
}

// Over its place on the surface, as the surface shows it.
void TForm1::PlaceEdit1() {
    Edit1->setGeometry(Image1->ToWidget(editArea_).translated(Image1->pos()));
}

// A screen reader takes the editor for the focus at its first event: were
// the text set first, its caret event would come before the focus and the
// editor would never be announced. The editor is already sized for text,
// so setting it afterwards changes nothing on screen.
void TForm1::FocusThenSetEdit1Text(const QString& text) {
    Edit1->setFocus();
    SetEdit1Text(text);
}

void TForm1::DrawPreviews() {
    const Tzone& box = model_.pending();
    const i32 cx = box.centreX(), cy = box.centreY(), w = box.width(), h = box.height();
    canvas_.setPenMode(PenMode::Not);  // so drawing them again erases them
    if (box.kind == kindGN) {
        drawing_.FrameRect(cx, cy, w - 2, h - 2, clBlue, 1);
        drawing_.FrameRect(cx, cy, w - 8, h - 8, clBlue, 1);
    }
    drawing_.FrameRect(cx, cy, w, h, clBlue, 1);
}

void TForm1::StartNewWord(i32 kind) {
    // A new word ends any rename still open, so Enter cannot go to both; the
    // editor keeps the focus, so a screen reader hears of it only if told.
    const bool renameAbandoned = std::exchange(renaming, false);
    const Point pen = canvas_.PenPos();
    Tzone& box = model_.pending();
    box.left = u16(pen.x);
    box.top = u16(pen.y);
    box.kind = kind;

    FitEdit1(QString());
    box.right = u16(box.left + editArea_.width() + 2);
    box.bottom = u16(box.top + editArea_.height() + 2);
    const int inset = kind == kindGN ? 5 : 1;
    if (kind == kindGN) {
        box.right = u16(box.right + 8);
        box.bottom = u16(box.bottom + 8);
    }
    MoveEdit1(box.left + inset, box.top + inset);
    Edit1->show();
    DrawPreviews();
    FollowDrawing();

    Edit1->setAccessibleName(text::ToQString(NewWordName(kind)));
    FocusThenSetEdit1Text(QString());
    creating = true;
    SetMainMenusEnabled(false);
    if (renameAbandoned) AnnounceRenameAbandoned(Image1, kind);
}

void TForm1::Edit1Change() {
    if (inEditChange) return;
    inEditChange = true;
    canvas_.setPenMode(PenMode::Not);
    if (creating) DrawPreviews();  // erases them

    FitEdit1(Edit1->text());

    if (creating) {
        Tzone& box = model_.pending();
        const int grow = box.kind == kindGN ? 8 : 0;
        box.right = u16(box.left + editArea_.width() + 2 + grow);
        box.bottom = u16(box.top + editArea_.height() + 2 + grow);
        DrawPreviews();
        FollowDrawing();
    }
    inEditChange = false;
}

void TForm1::Edit1KeyPress(char key) {
    if (key != 13 && key != 27) return;
    const bool wasCreating = creating;
    creating = false;
    SetMainMenusEnabled(true);
    // The surface takes the focus back, before the editor hides and would
    // pass it down the Tab chain: a hidden editor keeping it would take the
    // window's shortcuts (Ctrl+V would paste into it, not start a verb).
    Image1->setFocus(Qt::OtherFocusReason);
    Edit1->hide();
    if (key == 27) {
        // Nothing of an abandoned word stays drawn.
        if (wasCreating) DrawPreviews();
        renaming = false;
        return;
    }
    if (renaming) {
        model_.mots[renameZone].text = text::FromQString(Edit1->text()).value_or(std::string());
        // The change handler left the pen inverting; the box is drawn for real.
        canvas_.setPenMode(PenMode::Copy);
        drawing_.DrawZone(renameZone);
        renaming = false;
        WordRenamed(renameZone);
        SetCurrentWord(renameZone);
        RefreshFocusBox();  // the box took the new text's size
    } else if (wasCreating) {
        CommitNewWord();
    }
}

void TForm1::Edit1Exit() {
    if (creating) Edit1->setFocus();
}

void TForm1::StartRename(i32 z) {
    // While a new word is being typed, the editor belongs to it.
    if (creating) return;
    MoveEdit1(model_.zones[z].left + 2, model_.zones[z].top + 2);
    const QString text = text::ToQString(model_.mots[z].text);
    FitEdit1(text);
    Edit1->setAccessibleName("Renommer " + text::ToQString(WordName(model_, u16(z))));
    Edit1->show();
    FocusThenSetEdit1Text(text);
    renaming = true;
    // Clicks while the editor is open change upZone; the text stays this word's.
    renameZone = z;
}

void TForm1::CommitNewWord() {
    DrawPreviews();  // erases them
    canvas_.setPenMode(PenMode::Copy);
    const std::string text = text::FromQString(Edit1->text()).value_or(std::string());
    const u16 z = model_.AddPending(text, MeasureText(text));
    drawing_.DrawAdded(z);
    UpdateNouveauItems();
    NotifyWordsAdded(Image1, z, model_.nbMots - z);
    SentenceChanged();
    SetCurrentWord(z);
    FollowDrawing();
    AnnounceAddedOver(Image1, model_, model_.nbMots - 1);
}
