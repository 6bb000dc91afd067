#include "DialogWindowKeeper.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWindow>
#include <utility>

WindowSystem CurrentWindowSystem() {
    return QGuiApplication::platformName().startsWith("wayland") ? WindowSystem::CompositorPlaces
                                                                 : WindowSystem::ProgramPlaces;
}

DialogWindowKeeper::DialogWindowKeeper(QDialog& dialog, QWidget& owner, WindowSystem system)
    : dialog_(dialog), owner_(owner), system_(system) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &DialogWindowKeeper::BringBack);
}

// Under Wayland the compositor may maximise any window (Qt's own title bar
// there offers the button whatever the flags say), and a window that then
// keeps a smaller size breaks the protocol, which ends the program. There
// the dialog takes any size it is given and puts itself back (KeepState,
// OwnSizeSoon); elsewhere its size is fixed.
void DialogWindowKeeper::SetOwnSize() {
    if (compositorPlaces())
        dialog_.setMinimumSize(ownSize());
    else
        dialog_.setFixedSize(ownSize());
    dialog_.resize(ownSize());
}

void DialogWindowKeeper::SetOwnSize(int factor) {
    factor_ = factor;
    SetOwnSize();
}

// Transient for the owner itself (not for a hidden window of Qt's): window
// managers and compositors keep the dialog above it, minimise and restore it
// with it, and list it under it rather than on its own. Set at every show,
// before the window is mapped: Qt makes the dialog's native window anew at
// each show.
void DialogWindowKeeper::Shown() {
    QWindow* owner = owner_.windowHandle();
    dialog_.windowHandle()->setTransientParent(owner);
    for (QWindow* w : {dialog_.windowHandle(), owner})
        connect(w, &QWindow::windowStateChanged, this, &DialogWindowKeeper::KeepState,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    if (compositorPlaces()) {
        connect(dialog_.windowHandle(), &QWindow::windowStateChanged, this, &DialogWindowKeeper::StateRequested,
                Qt::UniqueConnection);
        connect(owner, &QWindow::windowStateChanged, this, &DialogWindowKeeper::OwnerStateRequested,
                Qt::UniqueConnection);
        owner->installEventFilter(this);
    }
}

// Minimizing hides the window without ending the dialog: the owner stays
// disabled until the dialog is really hidden, and while it is hidden only
// to be shown again.
bool DialogWindowKeeper::HiddenForGood(bool spontaneous) {
    if (spontaneous || reopening_) return false;
    ownerState_ = Owner::Shown;
    return true;
}

// The state the window system gives the window reaches it as a spontaneous
// change; the program's own requests do not.
void DialogWindowKeeper::StateConfigured() {
    configured_ = dialog_.windowState();
    OwnSizeSoon();
}

// The dialog is minimised exactly while the owner is, whatever a window
// manager lets the user do, and never stays maximised: the disabled owner is
// never on screen without it. Run once the window system has finished the
// change at hand. A compositor hides the dialog with the owner and shows it
// again with it by itself; one minimised on its own could come back alone,
// so there it is never minimised.
void DialogWindowKeeper::KeepState() {
    if (!dialog_.isVisible()) return;
    const bool withOwner = !compositorPlaces() && owner_.isMinimized();
    const Qt::WindowState wanted = withOwner ? Qt::WindowMinimized : Qt::WindowNoState;
    if (dialog_.windowState() == wanted) return;
    if (compositorPlaces() && dialog_.isMinimized()) {
        ReopenSoon();
        return;
    }
    dialog_.setWindowState(wanted);
    // Under a compositor the dialog put back from maximised kept the
    // keyboard; an activation asked for would only be one more to refuse.
    if (wanted == Qt::WindowNoState && !compositorPlaces()) dialog_.activateWindow();
}

// Qt's own title bar under Wayland asks for a minimised dialog, and Qt takes
// the state back at once (the protocol never says when a window is shown
// again): the dialog comes back at once instead of staying out of reach.
void DialogWindowKeeper::StateRequested(Qt::WindowState state) {
    if (state == Qt::WindowMinimized && dialog_.isVisible()) ReopenSoon();
}

// The owner minimised from Qt's title bar under Wayland. Nothing tells when
// the compositor hides it and shows it again, but the program loses the
// keyboard, then takes it back.
void DialogWindowKeeper::OwnerStateRequested(Qt::WindowState state) {
    if (state == Qt::WindowMinimized) ownerState_ = Owner::Minimising;
}

// The disabled owner took the keyboard (a click on it, or the window
// manager's choice once the dialog is out of sight): the dialog comes back
// over it with the keyboard, so Escape still reaches it. A menu closing
// hands the keyboard back to the window it came from: that is no click of
// the user's.
void DialogWindowKeeper::BringBack(QWindow* focused) {
    const bool fromMenu = std::exchange(menuHadKeyboard_, focused && focused->type() == Qt::Popup);
    if (!dialog_.isVisible() || fromMenu) return;
    if (focused == dialog_.windowHandle()) newWindowHasKeyboard_ = true;
    if (focused == owner_.windowHandle()) {
        away_ = false;
        if (ownerState_ == Owner::Hidden) ownerState_ = Owner::Shown;  // back from out of sight
        if (ReopeningUnderWay()) return;
        QMetaObject::invokeMethod(this, &DialogWindowKeeper::BringForward, Qt::QueuedConnection);
    } else if (compositorPlaces()) {
        KeyboardBackUnderCompositor(focused);
    }
}

// A compositor hands the owner the keyboard as the old dialog goes, and a
// slow one (GNOME Shell) only after the new dialog was asked for, before it
// is shown: that is no doing of the user's, and showing the dialog anew once
// more would only hide it longer.
bool DialogWindowKeeper::ReopeningUnderWay() const {
    constexpr qint64 kNewWindowMs = 2000;
    return compositorPlaces() && reopened_.isValid() && !newWindowHasKeyboard_ &&
           reopened_.elapsed() < kNewWindowMs;
}

// Under Wayland the program losing the keyboard may be its windows going out
// of sight, and the dialog taking it back on its own may leave it below the
// owner (GNOME Shell) or on screen without it (KWin, whose own title bar
// minimises the owner without a word to the program). The owner minimised
// from Qt's title bar is known to be back: the dialog is shown anew over it.
// Where the compositor draws the title bars (no frame of Qt's around the
// owner), the owner is asked for, which brings the dialog back over it once
// it has the keyboard. Where Qt draws them, every minimise from them is
// known, and the keyboard lost and taken back is the compositor's doing (it
// holds the keyboard while it moves the dialog): GNOME Shell would refuse
// the request and post "“Form1” is ready".
void DialogWindowKeeper::KeyboardBackUnderCompositor(QWindow* focused) {
    if (!focused) {
        away_ = true;
        if (ownerState_ == Owner::Minimising) ownerState_ = Owner::Hidden;
        return;
    }
    if (focused != dialog_.windowHandle() || !std::exchange(away_, false)) return;
    QWindow* owner = owner_.windowHandle();
    if (std::exchange(ownerState_, Owner::Shown) == Owner::Hidden)
        ReopenSoon();
    else if (owner->frameMargins().isNull())
        owner->requestActivate();
}

void DialogWindowKeeper::BringForward() {
    if (!dialog_.isVisible()) return;
    if (compositorPlaces()) {
        ReopenSoon();
        return;
    }
    dialog_.raise();
    dialog_.activateWindow();
}

// A click or a key in the disabled owner, which may already hold the
// keyboard, the dialog below it or without it.
bool DialogWindowKeeper::eventFilter(QObject* watched, QEvent* e) {
    if (watched == owner_.windowHandle() && dialog_.isVisible() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)) {
        ownerState_ = Owner::Shown;  // whatever was asked, it is there
        ReopenSoon();
    }
    return QObject::eventFilter(watched, e);
}

// Once the event at hand is handled: hiding a window from inside its own
// title bar's handler would do harm. One gesture reaches the program as
// several events (the owner's taking the keyboard, then the press that gave
// it), often after the dialog was shown again: they bring it back once.
void DialogWindowKeeper::ReopenSoon() {
    constexpr qint64 kOneGestureMs = 400;
    if (reopenQueued_ || (reopened_.isValid() && reopened_.elapsed() < kOneGestureMs)) return;
    reopenQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            reopenQueued_ = false;
            // Not for an owner going out of sight: the compositor would
            // place and stack the new dialog for a hidden window.
            if (ownerState_ == Owner::Shown) Reopen();
        },
        Qt::QueuedConnection);
}

void DialogWindowKeeper::Reopen() {
    if (!dialog_.isVisible()) return;
    QWidget* focus = dialog_.focusWidget();
    // Qt's dialog gives its focused widget a Tab's focus as it shows, which
    // selects the field's whole text: the text is put back as it was.
    const int cursor = field_ ? field_->cursorPosition() : 0;
    const int selectionStart = field_ ? field_->selectionStart() : -1;
    const int selectionLength = field_ ? field_->selectionLength() : 0;
    reopened_.start();
    newWindowHasKeyboard_ = false;
    reopening_ = true;
    dialog_.hide();
    reopening_ = false;
    // Qt may still hold the minimised state it asked for: the new window
    // would be asked to minimise at once.
    dialog_.windowHandle()->setWindowStates(Qt::WindowNoState);
    dialog_.setWindowState(Qt::WindowNoState);
    // The focus is put back while the dialog is hidden: it takes it as the
    // compositor hands the new window the keyboard. Put back later, Qt would
    // ask the compositor to activate the window, and each request it does not
    // grant at once shows as a busy cursor or a notification (GNOME Shell).
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    dialog_.show();
    if (field_) {
        if (selectionLength > 0)
            field_->setSelection(selectionStart, selectionLength);
        else
            field_->setCursorPosition(cursor);
    }
    // Where the window system still counts the dialog's window as holding
    // the keyboard, Qt sees no change and would leave its widgets without it.
    if (QGuiApplication::focusWindow() == dialog_.windowHandle() && QApplication::activeWindow() != &dialog_)
        QApplication::setActiveWindow(&dialog_);
}

// Under Wayland a compositor's configure may carry a maximised size after
// the dialog was put back, however late it comes: once the compositor has
// said the dialog is neither maximised nor full screen, it goes back to its
// own size. Not before: asking for the normal state is no answer to a
// maximised configure, and a window giving another size than the one its
// compositor last configured it with breaks the protocol (weston ends the
// program).
void DialogWindowKeeper::OwnSizeSoon() {
    if (!compositorPlaces() || dialog_.size() == ownSize()) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!(configured_ & (Qt::WindowMaximized | Qt::WindowFullScreen)) && dialog_.size() != ownSize())
                dialog_.resize(ownSize());
        },
        Qt::QueuedConnection);
}
