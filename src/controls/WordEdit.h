// The in-place word editor.
#pragma once

#include <QLineEdit>
#include <QPointer>

class QMenu;

// Edit1: a borderless line edit that hands Enter and Escape to its owner,
// reports losing the focus, and refuses characters that a word cannot hold
// (anything outside Windows-1252).
class WordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit WordEdit(QWidget* parent);

    // The shortcuts of this menu's enabled items go before the editor's
    // own use of their keys, while the menu is enabled.
    void GiveShortcutsTo(const QMenu* menu);

signals:
    void keyPressed(char key);  // 13 for Enter, 27 for Escape
    void exited();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool IsMenuShortcut(QKeyCombination key) const;

    QPointer<const QMenu> shortcutMenu_;
};
