#include "DialogAccessible.h"

#include <QAccessibleWidget>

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

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* dialog = qobject_cast<TForm2*>(object);
    return dialog ? new DialogInterface(dialog) : nullptr;
}

}  // namespace

void InstallDialogAccessibility() {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}
