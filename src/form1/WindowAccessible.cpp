#include "WindowAccessible.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "AccessibleNode.h"
#include "Announcer.h"
#include "CaptionLabel.h"
#include "Mnemonic.h"
#include "Phrase.h"
#include "QtText.h"
#include "Speech.h"
#include "SurfaceAccessible.h"

namespace {

// The client area shows the surface and the summary frame (the editor is
// read inside the surface); the label that only measures texts is never
// shown and is left out. Last comes the window's notification.
class ClientInterface : public AnnouncingClientInterface {
public:
    using AnnouncingClientInterface::AnnouncingClientInterface;

protected:
    QList<QAccessibleInterface*> ownChildren() const override {
        const WindowReader* reader = ReaderOf(widget());
        QList<QAccessibleInterface*> kids = AnnouncingClientInterface::ownChildren();
        kids.removeIf([reader](const QAccessibleInterface* kid) {
            return kid->object() == reader->measuringLabel() || kid->object() == reader->editor();
        });
        return kids;
    }
};

// The summary frame is a button named by what it is: a click or Enter
// builds the summary. Its description is the last summary built, in words
// (NotifySummaryBuilt), or until then how to build one. The caption on
// screen, the summary abbreviated, is not read: it would say the summary
// twice.
class SummaryInterface : public QAccessibleWidget {
public:
    explicit SummaryInterface(CaptionLabel* w) : QAccessibleWidget(w, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked()"));
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return text::ToQString(SummaryName());
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return text::ToQString(SummaryHelp());
        return QAccessibleWidget::text(t);
    }
    // The same actions, in the same order, whatever the frame's state.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& action) override {
        // Like a click: nothing while the window takes no input (the dialog is shown).
        if (!widget()->isEnabled()) return;
        if (action == pressAction())
            emit static_cast<CaptionLabel*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

bool IsClientArea(QWidget* w) {
    const auto* window = qobject_cast<QMainWindow*>(w->window());
    return window && w == window->centralWidget();
}

// By type: Qt may ask while the window is still putting them in place.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    QWidget* w = qobject_cast<QWidget*>(object);
    if (!w || !ReaderOf(w)) return nullptr;
    if (auto* summary = qobject_cast<CaptionLabel*>(w)) return new SummaryInterface(summary);
    if (IsClientArea(w)) return new ClientInterface(w);
    return nullptr;
}

}  // namespace

void InstallWindowAccessibility(QWidget* window, std::unique_ptr<WindowReader> reader) {
    SetWindowReader(window, std::move(reader));
    InstallFactoryOnce(Factory);
    InstallSurfaceAccessibility();
}

void UninstallWindowAccessibility(QWidget* window) { ForgetWindowReader(window); }

void KeepMenuBarMenuAnnounced(QMenuBar* bar, QMenu* menu) {
    // Named by its title, for a screen reader that says which menu it is in.
    const QString title = WithoutMnemonic(menu->title());
    menu->setAccessibleName(title);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [bar, menu, title] {
        QTimer::singleShot(0, menu, [bar, menu, title] {
            if (!menu->isVisible() || !menu->activeAction()) return;
            // A screen reader reads only the last focus of a burst, and no
            // menu title around an item: the title is said through the
            // window's notification, then the item takes the focus.
            Announcer(bar).Say(title);
            QAccessibleEvent item(menu, QAccessible::Focus);
            item.setChild(int(menu->actions().indexOf(menu->activeAction())));
            QAccessible::updateAccessibility(&item);
        });
    });
}

void NotifySummaryBuilt(QWidget* summary, const Sentence& model) {
    if (!QAccessible::isActive()) {
        summary->setAccessibleDescription(QString());
        return;
    }
    const QString words = text::ToQString(DescribePhrase(model));
    summary->setAccessibleDescription(words);
    Announcer(summary).Say(words);
}

void NotifySummaryStale(QWidget* summary) {
    const QString words = summary->accessibleDescription();
    if (words.isEmpty()) return;
    summary->setAccessibleDescription(text::ToQString(StaleSummaryText()) + ' ' + words);
}
