// What the program says to a screen reader of its own accord (a connector
// drawn, a word moved, a copy made, the attribute dialog's row): the text
// of a notification, shown anew each time, in a status bar that is the last
// child of the main window's client area. A screen reader speaks a
// notification as it shows, and one in a status bar without the word
// "notification" before it.
#pragma once

#include <QAccessibleWidget>
#include <QList>

class PlainInterface;

// A main window's client area read with that status bar after its own
// children.
class AnnouncingClientInterface : public QAccessibleWidget {
public:
    explicit AnnouncingClientInterface(QWidget* client);
    ~AnnouncingClientInterface() override;

    int childCount() const override;
    QAccessibleInterface* child(int i) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The notification, made at its first use.
    QAccessibleInterface* note() const;

protected:
    // The client area's children as read, before the status bar: all of
    // its widgets' unless a subclass leaves some out.
    virtual QList<QAccessibleInterface*> ownChildren() const;

private:
    QList<QAccessibleInterface*> shown() const;

    mutable PlainInterface* status_ = nullptr;
    mutable PlainInterface* note_ = nullptr;
};

// Speaks through the notification of the main window a widget is in; the
// dialogs, windows of their own, speak through the main window itself.
class Announcer {
public:
    explicit Announcer(QWidget* through) : through_(through) {}

    // Shows the notification anew with this text; nothing while no screen
    // reader listens, or where the window has no notification.
    void Say(const QString& message) const;

private:
    QWidget* through_;
};
