// Keeps an always-on-top dialog reachable over its disabled owner under
// every window system: minimised exactly with it, never left maximised, and
// brought back over it with the keyboard whenever the owner takes it. Under
// a Wayland compositor, which may refuse to raise, activate or restore a
// window, that means showing the dialog anew.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSize>

class QDialog;
class QEvent;
class QLineEdit;
class QWidget;
class QWindow;

// Who places, raises and activates the windows: the program itself (X11,
// and Qt's offscreen tests), or a Wayland compositor, which may refuse.
enum class WindowSystem { ProgramPlaces, CompositorPlaces };
WindowSystem CurrentWindowSystem();

class DialogWindowKeeper : public QObject {
    Q_OBJECT
public:
    DialogWindowKeeper(QDialog& dialog, QWidget& owner, WindowSystem system);

    // The classic 281 x 188 window's client area: the dialog's one size.
    static constexpr QSize kOwnSize{273, 161};

    // The dialog's text field, whose cursor and selection a reopening keeps.
    void KeepTextOf(QLineEdit* field) { field_ = field; }

    bool compositorPlaces() const { return system_ == WindowSystem::CompositorPlaces; }
    // Sizes the dialog: fixed, or under a compositor any size it is given.
    void SetOwnSize();
    // Its size `factor` times the classic one, its texts enlarged as much
    // (a presentation at the board); 1 gives the classic size back.
    void SetOwnSize(int factor);
    QSize ownSize() const { return kOwnSize * factor_; }

    // Called from the dialog's own event handlers.
    void Shown();
    // Whether the dialog's hiding is the end of its showing: neither the
    // window system's doing nor a reopening.
    bool HiddenForGood(bool spontaneous);
    void Resized() { OwnSizeSoon(); }
    // A change of window state the window system gave the dialog.
    void StateConfigured();

    // Over the owner with the keyboard, wherever it was.
    void BringForward();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int factor_ = 1;
    // Minimised with the owner, otherwise neither minimised nor maximised.
    void KeepState();
    // Over the owner again, with the keyboard, once the owner has it.
    void BringBack(QWindow* focused);
    void KeyboardBackUnderCompositor(QWindow* focused);
    // The window's own state requests (Qt's title bar under Wayland).
    void StateRequested(Qt::WindowState state);
    void OwnerStateRequested(Qt::WindowState state);
    // Back to its own size once the window system allows it.
    void OwnSizeSoon();
    // Hidden and shown again with the same list, row and focus, the owner
    // kept disabled: a compositor gives a new window of the focused program
    // the keyboard and puts it on top, where it may refuse to raise or
    // activate one already shown, or to restore a minimised one.
    void Reopen();
    void ReopenSoon();
    bool ReopeningUnderWay() const;

    QDialog& dialog_;
    QWidget& owner_;
    const WindowSystem system_;
    QLineEdit* field_ = nullptr;
    bool reopening_ = false;     // hidden only to be shown again at once
    bool reopenQueued_ = false;  // one reopening at a time
    bool menuHadKeyboard_ = false;
    bool away_ = false;          // the program lost the keyboard while the dialog was shown
    // Under Wayland, where the owner is, as far as the program can tell.
    enum class Owner { Shown, Minimising, Hidden } ownerState_ = Owner::Shown;
    QElapsedTimer reopened_;     // since the last reopening
    bool newWindowHasKeyboard_ = false;  // the dialog shown anew took the keyboard
    Qt::WindowStates configured_;  // as the window system last gave it
};
