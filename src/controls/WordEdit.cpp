#include "WordEdit.h"

#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include "QtText.h"

namespace {

class Cp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return text::FromQString(input) ? Acceptable : Invalid;
    }
};

}  // namespace

WordEdit::WordEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setValidator(new Cp1252Validator(this));
}

// A menu shortcut goes before the editor's own use of the key (Ctrl+A, C,
// V), as a classic menu item's shortcut does.
bool WordEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && IsMenuShortcut(static_cast<QKeyEvent*>(e)->keyCombination())) {
        e->ignore();
        return true;
    }
    return QLineEdit::event(e);
}

void WordEdit::GiveShortcutsTo(const QMenu* menu) {
    shortcutMenu_ = menu;
}

// Never while the menu is disabled (a new word is being typed).
bool WordEdit::IsMenuShortcut(QKeyCombination key) const {
    if (!shortcutMenu_ || !shortcutMenu_->menuAction()->isEnabled()) return false;
    for (const QAction* a : shortcutMenu_->actions())
        if (a->isEnabled() && a->shortcut() == QKeySequence(key)) return true;
    return false;
}

void WordEdit::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    if (enter || escape) {
        emit keyPressed(enter ? 13 : 27);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void WordEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    emit exited();
}
