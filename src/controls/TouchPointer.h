// A finger or a pen on the surface, turned into the pointer's own steps:
// the presses, moves, releases and double clicks a mouse would give.
#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <optional>

class QEventPoint;
class QTabletEvent;
class QTouchEvent;

// A finger: a tap is a left click, a drag a left drag, a second tap soon
// after a tap nearby a double click. A finger held still for kLongPressMs
// (within the drag distance) presses the right button where it rests: lifted
// there it is a right click, moved on it is a right drag. Until one of these
// is known nothing is pressed. A second finger, or the system cancelling the
// touch, cancels whatever was pressed and ignores the fingers until all are
// lifted; so does a finger anywhere else in the program's windows
// (otherTouch).
// Where a popup can be opened only while its finger is down (holdClicks):
// the finger held on, still within the drag distance, for kLongPressMs
// after the long press, is the right click, given while it is down; the
// rest of that finger is then ignored, and lifting it in place before that
// clicks nothing.
// A pen: the tip is the left button, a barrel button (held as the tip
// touches, or pressed while hovering) the right one.
// One at a time, the pen first: a finger's gesture is given up when the pen
// comes down, and fingers are ignored until it lifts.
class TouchPointer : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    struct Steps {
        std::function<void(Qt::MouseButton, QPointF)> press;
        std::function<void(QPointF)> move;
        std::function<void(Qt::MouseButton, QPointF)> release;
        std::function<void()> doubleClick;  // before the second press, as Qt's double click
        std::function<void()> cancel;       // a pressed button given up
        // Where the held right button is shown under the finger, or nowhere.
        std::function<void(std::optional<QPointF>)> cue;
    };

    explicit TouchPointer(Steps steps, QObject* parent = nullptr);

    // Each returns whether the event was used: an unused touch or tablet
    // event is left for Qt to turn into a mouse event.
    // offset: from the event's points to the surface's coordinates, for an
    // event sent to the surface's window.
    bool touchEvent(QTouchEvent& e, QPointF offset = {});
    bool tabletEvent(QTabletEvent& e);
    // A touch event for any window of the program, before it is delivered.
    void otherTouch(const QTouchEvent& e);

    void setHoldClicks(bool on) { holdClicks_ = on; }
    // The right click given while its finger is still down (holdClicks).
    bool holding() const { return state_ == State::Held; }
    // A finger's gesture is under way (not the pen's, not the mouse's).
    bool fingerDown() const { return !pen_ && state_ != State::Idle && state_ != State::Ignoring; }
    // The diameter of the finger's contact, where the screen reports it.
    qreal contact() const { return contact_; }

private:
    enum class State { Idle, Waiting, Pressed, Held, Ignoring };
    void Begin(const QEventPoint& point, QPointF at, quint64 time);
    void FingerMoved(QPointF at);
    void FingerLifted(QPointF at);
    void LongPress();
    void ClickHeld();
    void PressLeft(QPointF at, quint64 time, int doubleClickDistance);
    void PressRight(QPointF at);
    void Cancel();
    void Finish();

    Steps steps_;
    QTimer longPress_;
    QTimer clickHeld_;
    State state_ = State::Idle;
    Qt::MouseButton button_ = Qt::NoButton;
    bool holdClicks_ = false;
    int finger_ = -1;                           // the gesture's touch point
    qreal contact_ = 0;
    bool pen_ = false;                          // the pen's gesture is on
    Qt::MouseButton penButton_ = Qt::NoButton;  // the pen's button that began it
    QPointF start_, last_;
    quint64 startTime_ = 0;
    // The last left press, for a double click.
    std::optional<QPointF> lastPress_;
    quint64 lastPressTime_ = 0;
};
