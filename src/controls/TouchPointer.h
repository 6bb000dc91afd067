// A finger or a pen on the surface, turned into the pointer's own steps:
// the presses, moves, releases and double clicks a mouse would give.
#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <optional>

class QTabletEvent;
class QTouchEvent;

// A finger: a tap is a left click, a drag a left drag, a second tap soon
// after a tap nearby a double click. A finger held still for kLongPressMs
// (within the drag distance) presses the right button where it rests: lifted
// there it is a right click, moved on it is a right drag. Until one of these
// is known nothing is pressed. A second finger, or the system cancelling the
// touch, cancels whatever was pressed and ignores the fingers until all are
// lifted.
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
    bool touchEvent(QTouchEvent& e);
    bool tabletEvent(QTabletEvent& e);

private:
    enum class State { Idle, Waiting, Pressed, Ignoring };
    void Begin(QPointF at, quint64 time);
    void FingerMoved(QPointF at);
    void FingerLifted(QPointF at);
    void LongPress();
    void PressLeft(QPointF at, quint64 time, int doubleClickDistance);
    void PressRight(QPointF at);
    void Cancel();
    void Finish();

    Steps steps_;
    QTimer longPress_;
    State state_ = State::Idle;
    Qt::MouseButton button_ = Qt::NoButton;
    bool pen_ = false;                          // the pen's gesture is on
    Qt::MouseButton penButton_ = Qt::NoButton;  // the pen's button that began it
    QPointF start_, last_;
    quint64 startTime_ = 0;
    // The last left press, for a double click.
    std::optional<QPointF> lastPress_;
    quint64 lastPressTime_ = 0;
};
