// The in-place word editor.
#pragma once

#include <QLineEdit>
#include <functional>

// Edit1: a borderless line edit that hands Enter and Escape to its owner,
// reports losing the focus, and refuses characters that a word cannot hold
// (anything outside Windows-1252).
class WordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit WordEdit(QWidget* parent);

    std::function<void(char)> onKeyPress;  // 13 for Enter, 27 for Escape
    std::function<void()> onExit;
    // Whether the window's menus take this key before the editor does.
    std::function<bool(const QKeyEvent*)> isMenuShortcut;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};
