#include "DialogAccessible.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "AccessibleNode.h"
#include "Form2.h"

namespace {

// Qt's own interface for a dialog, with a description read from the
// controls each time it is asked for.
class DialogInterface : public QAccessibleWidget {
public:
    explicit DialogInterface(TForm2* w) : QAccessibleWidget(w, QAccessible::Dialog) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return static_cast<const TForm2*>(widget())->SpokenDescription();
        return QAccessibleWidget::text(t);
    }
};

// The list's text field, with no text of its own for a screen reader: Orca
// would read each row's text as it is put there ("3ème plur"), and an
// unselection of it ("Texte désélectionné"), where the row is said in full
// words through the main window (Announcer). The list itself is read with
// its row.
class ListFieldInterface : public QAccessibleWidget {
public:
    explicit ListFieldInterface(QLineEdit* w) : QAccessibleWidget(w, QAccessible::EditableText) {}
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* dialog = qobject_cast<TForm2*>(object)) return new DialogInterface(dialog);
    auto* field = qobject_cast<QLineEdit*>(object);
    auto* list = field ? qobject_cast<QComboBox*>(field->parent()) : nullptr;
    if (list && qobject_cast<TForm2*>(list->parent())) return new ListFieldInterface(field);
    return nullptr;
}

}  // namespace

void InstallDialogAccessibility() {
    InstallFactoryOnce(Factory);
}
