// The main window: the drawing surface, the summary frame, the menus, the
// in-place word editor, the pointer gestures (by mouse, finger or pen) and
// the context menu.
#pragma once

#include <QMainWindow>
#include <QMap>
#include <QTimer>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "CaptionLabel.h"
#include "Drawing.h"
#include "ImageView.h"
#include "Sentence.h"
#include "WordEdit.h"

class QAction;
class QMenu;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    Sentence& model() { return model_; }
    canvas::Canvas& canvas() { return canvas_; }
    Drawing& drawing() { return drawing_; }

    // Components, by their form names.
    ImageView* Image1 = nullptr;
    CaptionLabel* Label3 = nullptr;
    QLabel* Label0 = nullptr;
    WordEdit* Edit1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* Fichier = nullptr;
    QMenu* nxmot = nullptr;
    // Every menu item and separator, by name (NxNom, Modifier, N1, ajGN, ...).
    QAction* item(const QString& name) const { return items_.value(name); }

    // Text measuring through Label0, each text remembered once measured in
    // the window's font; text is Windows-1252 bytes.
    Size MeasureText(const std::string& text);
    // Label0 itself, every time.
    Size MeasureWithLabel0(const std::string& text);

    // Gesture state.
    i32 downZone = NoLink;
    i32 upZone = 0;
    bool linkDrag = false;
    bool leftSource = false;
    i32 lastX = 0, lastY = 0;
    i32 anchorX = 0, anchorY = 0;

    // The keyboard on the surface.
    i32 currentWord = NoLink;  // the word the keys act on; NoLink before any word
    bool keyCue = false;       // a surface key was pressed since the last pointer press
    bool keyLink = false;      // the connector under way was started by Space
    i32 keyMoved = NoLink;     // the word Ctrl+arrows moved, not yet said

    // Editor state.
    bool creating = false;
    bool renaming = false;
    i32 renameZone = NoLink;  // the word an open rename stores into
    bool inEditChange = false;

    // Handlers.
    void FormCreate();
    void FormClose();
    void Label3Click();
    void NxAdjClick() { StartNewWord(kindAdj); }
    void NxAdvClick() { StartNewWord(kindAdv); }
    void NxDegClick() { StartNewWord(kindComp); }
    void NxDetClick() { StartNewWord(kindDet); }
    void NxGNClick() { StartNewWord(kindGN); }
    void NxNomClick() { StartNewWord(kindNom); }
    void NxPrepClick() { StartNewWord(kindPrep); }
    void NxVerbeClick() { StartNewWord(kindVerbe); }
    void Image1MouseDown(Qt::MouseButton button, i32 x, i32 y);
    void Image1MouseMove(i32 x, i32 y);
    void Image1MouseUp(Qt::MouseButton button, i32 x, i32 y);
    void Image1DblClick();
    void Image1GestureCancel();
    bool Image1KeyDown(const QKeyEvent& e);
    void Image1KeyUp(const QKeyEvent& e);
    void Image1FocusIn(Qt::FocusReason reason);
    void Image1FocusOut();
    void ModifierClick();
    void GenreClick();
    void nombreClick();
    void ppTempsClick();
    void ModeClick();
    void Edit1Change();
    void Edit1KeyPress(char key);
    void Edit1Exit();

    // The in-place editor.
    void StartNewWord(i32 kind);
    void StartRename(i32 z);
    void CommitNewWord();

    // Gestures.
    // Moves word z (or its groupe nominal) to the ghost's place and redraws
    // the surface, which erases every connector; true when there were some.
    bool ApplyMove(i32 z);
    void ConnectorsDescribed(const std::vector<std::pair<i32, i32>>& connectors);
    void MoveGroup(i32 g, i32 dx, i32 dy);

    // The word the keys act on, shown with the focus rectangle once a key
    // has been used; announced to a screen reader.
    void SetCurrentWord(i32 z);
    // After the attribute dialog is gone, by whatever path: the focus on
    // the surface.
    void DialogClosed();
    // The attribute dialog's choice: row `row` of attribute dialogKind is
    // word z's new value.
    void AttributeChosen(int z, int dialogKind, int row);
    // Word z's attributes changed (dialog, number toggle).
    void WordAttributesChanged(i32 z);
    void SentenceChanged();

    // Copying, by Ctrl+Insert or Ctrl+Shift+C while no word is typed: the
    // summary from its frame, the drawing's picture from anywhere else.
    void CopyToClipboard();
    // The drawing as copied: the surface's pixels around its ink, at the
    // surface's pixel ratio, without the keyboard's marks or a gesture's
    // ghost or rubber line; null while the surface is blank.
    QImage DrawnPicture();

    // The presentation at the board (F11): the window full screen, the
    // drawing as large as the screen allows, the menus, the editor and the
    // summary at least twice their size. Leaving gives the window back as
    // it was.
    void SetPresentation(bool on);
    bool presenting() const { return presenting_; }
    static constexpr int kPresentationTextFactor = 2;
    // The drawing in the high-contrast palette (HighContrastPalette), with
    // the focus rectangles to match, or in the classic one: the surface is
    // redrawn with the connectors on it. Refused (false) while a word is
    // typed or a gesture is under way; true once the drawing is in the
    // palette asked for. Off at start.
    bool SetHighContrast(bool on);
    bool HighContrast() const { return highContrast_; }
    // Ctrl+Shift+H: the other palette, said to a screen reader.
    void ToggleContrastKey();

    // The context menu.
    // Opened by a key (Menu, Shift+F10), its first item is chosen at once.
    void ShowZoneMenu(i32 z, int screenX, int screenY, bool byKey = false);
    // Shows, hides, captions and checks the items for zone z (or NoLink).
    void TailorZoneMenu(i32 z);

signals:
    // A context menu item asks for attribute dialogKind (Attributes.h) of
    // word z; byKeyboard when the menu was opened or chosen from by keys.
    void attributeDialogRequested(int z, int dialogKind, bool byKeyboard);
    // A close refused while the window is disabled (the dialog is shown).
    void closeRefused();
    // The presentation began or ended.
    void presentationChanged(bool on);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildMainMenu();
    void BuildPopupMenu();
    void BuildKeyboardMenuBar();
    void BuildCopyKeys();
    void BuildPresentationKey();
    // The presentation's layout, fitted to the drawing; laid out again when
    // the drawing grows out of view.
    void LayOutPresentation();
    void FollowDrawing();
    QRect DrawingContent();
    void EnlargeTexts(bool on);
    // No word typed, no gesture or connector under way: Escape has nothing
    // else to end, and the drawing may be redrawn.
    bool NothingUnderWay() const;
    void BuildContrastKey();
    QAction* AddItem(QMenu* menu, const QString& name, const QString& caption);
    void SetMainMenusEnabled(bool enabled);
    // Whether the context menu's last opening or choice came from the keyboard.
    bool MenuUsedByKeyboard() const;
    void RequestDialog(i32 dialogKind);
    void UpdateNouveauItems();

    void SetEdit1Text(const QString& text);
    void FitEdit1(const QString& text);
    void MoveEdit1(i32 x, i32 y);
    void PlaceEdit1();
    void FocusThenSetEdit1Text(const QString& text);
    // The editor's previews around the pending box, drawn in not-mode.
    void DrawPreviews();
    void DrawGhost(canvas::Color colour);
    void EraseRubberLine();
    bool InsideDownZone(i32 x, i32 y) const;
    void CopyToGhost(i32 z);
    void ShiftGhost(i32 dx, i32 dy);
    void StartLink(i32 x, i32 y);
    void ReleaseGesture(i32 x, i32 y);
    void PointerOnSurface();

    // The surface keys.
    void GoToWord(i32 z);
    void MoveCurrentWord(i32 dx, i32 dy);
    void OpenCurrentWordMenu();
    void LinkKey();
    void CancelKeyLink();
    void RefreshFocusBox();
    std::optional<QRect> MarkAround(i32 z) const;
    void WordRenamed(i32 z);
    void SayKeyMove();

    // A copy of the canvas without the ghost or rubber line of a gesture under way.
    canvas::Canvas WithoutGestureMarks();

    Sentence model_;
    canvas::Canvas canvas_;
    MeasureCache measured_{[this](const std::string& t) { return MeasureWithLabel0(t); }};
    QFont measuredFont_;
    Drawing drawing_;
    QMap<QString, QAction*> items_;
    // The context menu and its submenus, each with all of its items in order.
    std::vector<std::pair<QMenu*, QList<QAction*>>> zoneMenus_;
    bool menuOpenedByKey_ = false;
    bool menuChoiceByKey_ = false;
    // A move by Ctrl+arrows is said once the keys have been quiet a while.
    QTimer keyMoveQuiet_;
    bool keyMoveErasedLinks_ = false;  // by the key moves not yet said
    // The summary frame's caption: never built, the sentence as it is, or
    // built before the sentence last changed.
    enum class Summary { None, Current, Stale } summary_ = Summary::None;
    // The surface's and the summary frame's places in the window.
    static constexpr QRect kImage1Place{0, 0, 473, 353};
    static constexpr QRect kLabel3Place{0, 360, 473, 73};
    // The editor's place and size in surface pixels.
    QRect editArea_{520, 296, 121, 21};
    bool presenting_ = false;
    QRect normalGeometry_;  // the window's, to go back to
    QSize clientMinimum_;
    Qt::WindowStates normalStates_;
    bool highContrast_ = false;
};
