#include "TouchPointer.h"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>
#include <QTabletEvent>
#include <QTouchEvent>
#include <algorithm>

namespace {

QStyleHints& Hints() { return *QGuiApplication::styleHints(); }

bool Within(QPointF a, QPointF b, int distance) { return QLineF(a, b).length() <= distance; }

// A barrel button: Qt names it the middle or the right button, by platform.
bool Barrel(Qt::MouseButtons buttons) { return buttons & (Qt::MiddleButton | Qt::RightButton); }

}  // namespace

TouchPointer::TouchPointer(Steps steps, QObject* parent)
    : QObject(parent), steps_(std::move(steps)), longPress_(this) {
    longPress_.setObjectName("longPress");  // found by the random-input tests, which shorten it
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPressMs);
    connect(&longPress_, &QTimer::timeout, this, &TouchPointer::LongPress);
    clickHeld_.setSingleShot(true);
    clickHeld_.setInterval(kLongPressMs);
    connect(&clickHeld_, &QTimer::timeout, this, &TouchPointer::ClickHeld);
}

bool TouchPointer::touchEvent(QTouchEvent& e, QPointF offset) {
    // A touchpad moves the mouse pointer: its touches are left to Qt.
    if (e.device() && e.device()->type() != QInputDevice::DeviceType::TouchScreen) return false;
    // A hand resting on the board while the pen draws is no gesture.
    if (pen_) return true;
    const QList<QEventPoint>& points = e.points();
    if (e.type() == QEvent::TouchCancel) {
        Cancel();
        return true;
    }
    if (points.isEmpty()) return true;
    const QPointF at = points.first().position() + offset;
    if (points.size() > 1 && state_ != State::Idle) {
        // A second finger: the gesture is given up until every finger is lifted.
        Cancel();
        state_ = e.type() == QEvent::TouchEnd ? State::Idle : State::Ignoring;
        return true;
    }
    switch (e.type()) {
        case QEvent::TouchBegin:
            if (points.size() > 1)
                state_ = State::Ignoring;
            else
                Begin(points.first(), at, e.timestamp());
            break;
        case QEvent::TouchUpdate: FingerMoved(at); break;
        case QEvent::TouchEnd:
            FingerLifted(at);
            state_ = State::Idle;
            break;
        default: return false;
    }
    return true;
}

void TouchPointer::Begin(const QEventPoint& point, QPointF at, quint64 time) {
    state_ = State::Waiting;
    finger_ = point.id();
    const QSizeF area = point.ellipseDiameters();
    contact_ = std::max(area.width(), area.height());
    start_ = last_ = at;
    startTime_ = time;
    longPress_.start();
}

// Out of the drag distance before the long press, the left button is
// pressed where the finger came down and the drag goes on from there.
void TouchPointer::FingerMoved(QPointF at) {
    if (clickHeld_.isActive() && !Within(at, start_, Hints().startDragDistance())) clickHeld_.stop();
    if (state_ == State::Waiting && !Within(at, start_, Hints().startDragDistance())) {
        longPress_.stop();
        PressLeft(start_, startTime_, Hints().touchDoubleTapDistance());
    }
    if (state_ != State::Pressed || at == last_) return;
    last_ = at;
    steps_.move(at);
    if (button_ == Qt::RightButton) steps_.cue(at);
}

// A finger lifted before anything was pressed is a tap where it came down.
void TouchPointer::FingerLifted(QPointF at) {
    if (clickHeld_.isActive()) {
        Cancel();
        return;
    }
    if (state_ == State::Waiting) {
        longPress_.stop();
        PressLeft(start_, startTime_, Hints().touchDoubleTapDistance());
        at = start_;
    }
    if (state_ == State::Pressed) {
        if (at != last_) steps_.move(at);
        Finish();
        steps_.release(button_, at);
    }
}

// The finger has stayed within the drag distance of where it came down.
void TouchPointer::LongPress() {
    if (state_ != State::Waiting) return;
    steps_.cue(start_);
    PressRight(start_);
    if (holdClicks_) clickHeld_.start();
}

void TouchPointer::ClickHeld() {
    if (state_ != State::Pressed || button_ != Qt::RightButton) return;
    Finish();
    steps_.release(Qt::RightButton, last_);
    state_ = State::Held;
}

void TouchPointer::PressRight(QPointF at) {
    state_ = State::Pressed;
    button_ = Qt::RightButton;
    lastPress_.reset();  // a right press between two left ones makes no double click
    last_ = at;
    steps_.press(Qt::RightButton, at);
}

// Qt's double click: a second left press within the interval of the first,
// near it; a third press starts anew.
void TouchPointer::PressLeft(QPointF at, quint64 time, int doubleClickDistance) {
    state_ = State::Pressed;
    button_ = Qt::LeftButton;
    const bool second = lastPress_ && time - lastPressTime_ < quint64(Hints().mouseDoubleClickInterval()) &&
                        Within(at, *lastPress_, doubleClickDistance);
    if (second) {
        lastPress_.reset();
        steps_.doubleClick();
    } else {
        lastPress_ = at;
        lastPressTime_ = time;
    }
    last_ = at;
    steps_.press(Qt::LeftButton, at);
}

void TouchPointer::Cancel() {
    longPress_.stop();
    clickHeld_.stop();
    lastPress_.reset();
    if (state_ == State::Pressed) {
        Finish();
        steps_.cancel();
    }
    state_ = State::Idle;
}

void TouchPointer::Finish() {
    state_ = State::Idle;
    if (button_ == Qt::RightButton) steps_.cue(std::nullopt);
}

// A finger other than the gesture's, wherever it lands, gives the gesture
// up as a second finger on the surface does.
void TouchPointer::otherTouch(const QTouchEvent& e) {
    if (pen_ || state_ == State::Idle || state_ == State::Ignoring) return;
    for (const QEventPoint& p : e.points())
        if (p.state() == QEventPoint::State::Pressed && p.id() != finger_) {
            Cancel();
            state_ = State::Ignoring;
            return;
        }
}

// The pen's first button down begins its gesture, the same button up ends
// it; what the other buttons do meanwhile is not a gesture of its own.
bool TouchPointer::tabletEvent(QTabletEvent& e) {
    const QPointF at = e.position();
    switch (e.type()) {
        case QEvent::TabletPress:
            if (pen_) break;
            if (state_ != State::Idle) Cancel();  // a hand laid on the board first is no gesture either
            pen_ = true;
            penButton_ = e.button();
            if (Barrel(e.buttons())) {
                PressRight(at);
            } else {
                PressLeft(at, e.timestamp(), Hints().mouseDoubleClickDistance());
            }
            break;
        case QEvent::TabletMove:
            if (pen_ && at != last_) {
                last_ = at;
                steps_.move(at);
            }
            break;
        case QEvent::TabletRelease:
            if (pen_ && e.button() == penButton_) {
                pen_ = false;
                state_ = State::Idle;
                steps_.release(button_, at);
            }
            break;
        default: return false;
    }
    return true;
}
