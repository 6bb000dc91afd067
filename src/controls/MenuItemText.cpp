#include "MenuItemText.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

#include "Mnemonic.h"

namespace {

constexpr char kSpokenCaption[] = "spokenCaption";

// A caption's mnemonic, lower-case as GTK names a key.
QString MnemonicKey(const QString& caption) {
    return MnemonicLetter(caption).toLower();
}

// A key as GTK names it: "j", "F10"; other keys keep Qt's name.
QString GtkKeyName(Qt::Key key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(char16_t(key)).toLower();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QChar(char16_t(key));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return "F" + QString::number(key - Qt::Key_F1 + 1);
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

// A shortcut's first key as a GTK accelerator: "<Control>j".
QString GtkAccelerator(const QKeySequence& shortcut) {
    if (shortcut.isEmpty()) return {};
    const QKeyCombination key = shortcut[0];
    const Qt::KeyboardModifiers mods = key.keyboardModifiers();
    QString name;
    if (mods & Qt::ControlModifier) name += "<Control>";
    if (mods & Qt::ShiftModifier) name += "<Shift>";
    if (mods & Qt::AltModifier) name += "<Alt>";
    if (mods & Qt::MetaModifier) name += "<Super>";
    return name + GtkKeyName(key.key());
}

// The keys that reach the item from the window: Alt and the menu bar's
// mnemonic, then the item's, "<Alt>n:j"; empty for a menu not in a menu bar.
QString MnemonicPath(const QString& mnemonic, const QMenu* menu) {
    if (mnemonic.isEmpty() || !menu) return {};
    const QAction* title = menu->menuAction();
    for (const QObject* o : title->associatedObjects()) {
        if (!qobject_cast<const QMenuBar*>(o)) continue;
        const QString titleKey = MnemonicKey(title->text());
        return titleKey.isEmpty() ? QString() : "<Alt>" + titleKey + ":" + mnemonic;
    }
    return {};
}

}  // namespace

void SetSpokenCaption(QAction* action, const QString& name) {
    action->setProperty(kSpokenCaption, name.isEmpty() ? QVariant() : QVariant(name));
}

QString SpokenCaption(const QAction* action) {
    const QString spoken = action->property(kSpokenCaption).toString();
    return spoken.isEmpty() ? WithoutMnemonic(action->text()) : spoken;
}

QString GtkKeyBinding(const QAction* action, const QMenu* menu) {
    const QString mnemonic = MnemonicKey(action->text());
    const QString accelerator = GtkAccelerator(action->shortcut());
    if (mnemonic.isEmpty() && accelerator.isEmpty()) return {};
    return mnemonic + ";" + MnemonicPath(mnemonic, menu) + ";" + accelerator;
}
