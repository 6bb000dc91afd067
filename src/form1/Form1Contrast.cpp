// The drawing's high-contrast palette, switched by Ctrl+Shift+H ("haut
// contraste") or at start-up.
#include <QAction>
#include <QApplication>

#include "Announcements.h"
#include "Form1.h"

// No menu item: the key alone, taken wherever the window's focus is (the
// surface, the summary frame). Ctrl+H and Ctrl+Shift+H belong to no menu.
void TForm1::BuildContrastKey() {
    auto* contrast = new QAction(this);
    contrast->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    connect(contrast, &QAction::triggered, this, &TForm1::ToggleContrastKey);
    addAction(contrast);
}

// While a word is typed the key does nothing, as it means nothing to the
// editor; the user presses it again once the word is in.
void TForm1::ToggleContrastKey() {
    if (!SetHighContrast(!highContrast_)) return;
    QWidget* focus = QApplication::focusWidget();
    AnnounceContrast(focus && isAncestorOf(focus) ? focus : Image1, highContrast_);
}

// The redraw would wipe the editor's live outline or a gesture's ghost or
// rubber line, and the gesture would then erase by inverting what is no
// longer there: the switch waits for neither and is refused.
bool TForm1::SetHighContrast(bool on) {
    if (on == highContrast_) return true;
    if (!NothingUnderWay()) return false;
    highContrast_ = on;
    drawing_.setPalette(on ? HighContrastPalette() : NormalPalette());
    // A surface never drawn on stays unmade, showing the window behind it.
    if (canvas_.exists()) drawing_.RedrawKeepingConnectors();
    Image1->setHighContrastFocus(on);
    Label3->setHighContrastFocus(on);
    return true;
}
