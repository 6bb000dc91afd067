/*
 * Adds a status bar holding one notification after the client area's own children in the
 * accessible tree, and speaks by renaming that notification and sending a show event for it. Both
 * nodes are made together at the first call of note(), so until then the tree reads without them.
 * The count, the child and the index are all answered from the list shown() builds, which keeps
 * the three in agreement.
 */
#include "Announcer.h"

#include <QMainWindow>

#include "AccessibleNode.h"

// An object of the tree with no widget behind it: a role, a name, a parent
// and at most one child.
class PlainInterface : public NodeInterface {
public:
    PlainInterface(QAccessibleInterface* parent, QAccessible::Role role) : parent_(parent), role_(role) {}

    bool isValid() const override { return parent_->isValid(); }
    QWindow* window() const override { return parent_->window(); }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int i) const override { return i == 0 ? child_ : nullptr; }
    int childCount() const override { return child_ ? 1 : 0; }
    // Without the null test, a node that has no child would report a null pointer as its child 0.
    int indexOfChild(const QAccessibleInterface* c) const override { return c && c == child_ ? 0 : -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name_ : QString(); }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Name) name_ = text;
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override { return {}; }

    void setChild(QAccessibleInterface* child) { child_ = child; }

private:
    QAccessibleInterface* parent_;
    QAccessibleInterface* child_ = nullptr;
    QAccessible::Role role_;
    QString name_;
};

AnnouncingClientInterface::AnnouncingClientInterface(QWidget* client)
    : QAccessibleWidget(client, QAccessible::Client) {}

AnnouncingClientInterface::~AnnouncingClientInterface() {
    // Once registered, the nodes belong to Qt's accessibility cache, so they are deleted through
    // it by id and not with delete.
    if (status_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(status_));
    if (note_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(note_));
}

int AnnouncingClientInterface::childCount() const { return int(shown().size()); }

QAccessibleInterface* AnnouncingClientInterface::child(int i) const {
    const QList<QAccessibleInterface*> kids = shown();
    return i >= 0 && i < kids.size() ? kids[i] : nullptr;
}

int AnnouncingClientInterface::indexOfChild(const QAccessibleInterface* child) const {
    return int(shown().indexOf(const_cast<QAccessibleInterface*>(child)));
}

QAccessibleInterface* AnnouncingClientInterface::note() const {
    if (!note_) {
        // The parents run from notification to status bar to client area, so both nodes take their
        // window and validity from the client.
        status_ = new PlainInterface(const_cast<AnnouncingClientInterface*>(this), QAccessible::StatusBar);
        note_ = new PlainInterface(status_, QAccessible::Notification);
        status_->setChild(note_);
        QAccessible::registerAccessibleInterface(status_);
        QAccessible::registerAccessibleInterface(note_);
    }
    return note_;
}

QList<QAccessibleInterface*> AnnouncingClientInterface::ownChildren() const {
    QList<QAccessibleInterface*> kids;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
        if (QAccessibleInterface* kid = QAccessibleWidget::child(i)) kids << kid;
    return kids;
}

QList<QAccessibleInterface*> AnnouncingClientInterface::shown() const {
    QList<QAccessibleInterface*> kids = ownChildren();
    // Added last, so the client's own children keep their indices: with three of them, the status
    // bar is child 3 and the count is 4.
    if (status_) kids << status_;
    return kids;
}

void Announcer::Say(const QString& message) const {
    // Leaving here also keeps note() from making the two nodes while accessibility is inactive.
    if (!QAccessible::isActive()) return;
    auto* window = qobject_cast<QMainWindow*>(through_->window());
    // The cast gives null where the central widget is read through another class of interface, and
    // the message is then dropped.
    auto* client = window ? dynamic_cast<AnnouncingClientInterface*>(AccessibleOf(window->centralWidget())) : nullptr;
    if (!client) return;
    QAccessibleInterface* note = client->note();
    note->setText(QAccessible::Name, message);
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
