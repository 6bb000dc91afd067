// A finger and a pen on the surface, each gesture against the mouse gesture
// it stands for: the pictures along the way, the model, the menu or the
// editor it opens must come out the same. Then the menus, the dialog and the
// summary frame by finger. Touch and pen come in through Qt's own input entry
// point, as a screen's or a tablet's events do; the suite runs offscreen and
// on a virtual X server.
#include <private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleHints>
#include <QtTest>

#include "FormFixture.h"
#include "Phrase.h"
#include "SurfacePixels.h"
#include "TouchPointer.h"
#include "ZoneAt.h"

namespace {

QPointingDevice* touchScreen = nullptr;

// Attached at the first call.
QPointingDevice* TouchScreen() {
    if (!touchScreen) touchScreen = QTest::createTouchDevice();
    return touchScreen;
}

QPointingDevice* Pen() {
    static QPointingDevice* device = [] {
        auto* pen = new QPointingDevice("pen", 4242, QInputDevice::DeviceType::Stylus,
                                        QPointingDevice::PointerType::Pen,
                                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
        QWindowSystemInterface::registerInputDevice(pen);
        return pen;
    }();
    return device;
}

// One finger (id 0) on a widget, points in the widget's coordinates, sent
// to its window as a screen sends them.
struct Finger {
    QWidget* on;
    QWindow* window() const { return on->window()->windowHandle(); }
    QPoint inWindow(QPoint p) const { return on->mapTo(on->window(), p); }
    QTest::QTouchEventSequence touch() const { return QTest::touchEvent(window(), TouchScreen()); }
    void down(QPoint p) { touch().press(0, inWindow(p), window()); }
    void move(QPoint p) { touch().move(0, inWindow(p), window()); }
    void up(QPoint p) { touch().release(0, inWindow(p), window()); }
    void tap(QPoint p) {
        down(p);
        up(p);
    }
    // A second finger comes down beside the first, then both are lifted.
    void secondFinger(QPoint first, QPoint second) {
        touch().stationary(0).press(1, inWindow(second), window());
        touch().release(0, inWindow(first), window()).stationary(1);
        touch().release(1, inWindow(second), window());
    }
    // The same, the second finger on another widget, which may be in
    // another window.
    void secondFingerOn(QPoint first, const Finger& other, QPoint second) {
        if (other.window() == window()) {
            touch().stationary(0).press(1, other.inWindow(second), window());
            touch().release(0, inWindow(first), window()).stationary(1);
            touch().release(1, other.inWindow(second), window());
            return;
        }
        QTest::touchEvent(other.window(), TouchScreen()).press(1, other.inWindow(second), other.window());
        up(first);
        QTest::touchEvent(other.window(), TouchScreen()).release(1, other.inWindow(second), other.window());
    }
    void cancel() {
        QWindowSystemInterface::handleTouchCancelEvent<QWindowSystemInterface::SynchronousDelivery>(window(),
                                                                                                   TouchScreen());
    }
};

// A finger whose contact the screen reports, this wide in the widget's
// pixels, at a point of a widget; a screen of its own that reports it.
void WideFinger(QWidget* on, QPoint p, qreal diameter, QEventPoint::State state) {
    static QPointingDevice* screen = QTest::createTouchDevice(
        QInputDevice::DeviceType::TouchScreen, QInputDevice::Capability::Position | QInputDevice::Capability::Area);
    QWindow* window = on->window()->windowHandle();
    QWindowSystemInterface::TouchPoint t;
    t.id = 0;
    t.state = state;
    t.pressure = state == QEventPoint::State::Released ? 0 : 1;
    const QPointF centre = on->mapToGlobal(QPointF(p));
    const QPointF half(diameter / 2, diameter / 2);
    t.area = QHighDpi::toNativePixels(QRectF(centre - half, centre + half), window);
    QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(window, screen, {t});
}

// The pen at a point of a widget with these buttons held (none: lifted).
// The entry point takes the screen's own pixels, as a tablet gives them.
void PenAt(QWidget* on, QPoint p, Qt::MouseButtons buttons) {
    QWindow* window = on->window()->windowHandle();
    const QPointF local = QHighDpi::toNativeLocalPosition(on->mapTo(on->window(), QPointF(p)), window);
    const QPointF global = QHighDpi::toNativeGlobalPosition(on->mapToGlobal(QPointF(p)), window);
    QWindowSystemInterface::handleTabletEvent(window, Pen(), local, global, buttons, buttons ? 0.5 : 0.0, 0, 0, 0,
                                              0, 0);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// What a gesture leaves: the pictures after each move, then the model, the
// state of the gesture and what it opened.
struct Outcome {
    std::vector<Pixels> pictures;
    Pixels last;
    QByteArray model;
    i32 upZone = 0, currentWord = 0, downZone = 0;
    QStringList menu;  // its items, when open
    QPoint menuAt;
    QString editor;  // the editor's text and place, when open
};

// What the sentence holds: its boxes, texts and attributes as the summary
// gives them. The pending box (where a move's ghost was last) and the
// tables' unused entries are left out: two windows' differ.
QByteArray Held(const Sentence& m) {
    QByteArray out(reinterpret_cast<const char*>(m.zones.data()), qsizetype(m.nbMots * sizeof(Tzone)));
    for (int i = 0; i < m.nbMots; ++i) out += QByteArray::fromStdString(m.mots[i].text) + '|';
    return out + QByteArray::fromStdString(BuildPhrase(m));
}

struct Scene {
    FormFixture f;
    QMap<QString, QPoint> at;
    std::unique_ptr<QWidget> other;  // another of the program's windows
    Scene() {
        const int v = f.wordAt(60, 60, Qt::Key_V, "dort");
        const int n = f.wordAt(300, 220, Qt::Key_N, "chat");
        const int g = f.wordAt(150, 250, Qt::Key_G, "le chat");
        at = {{"verbe", f.centre(v)},
              {"verbe+", f.centre(v) + QPoint(2, 1)},
              {"nom", f.centre(n)},
              {"gn", QPoint(f.m.zones[g].left + 1, f.m.zones[g].centreY())},
              {"empty", QPoint(200, 40)},
              {"empty2", QPoint(420, 320)}};
    }
    QWidget* otherWindow() {
        if (!other) {
            other = std::make_unique<QWidget>();
            other->setGeometry(700, 500, 100, 100);
            other->show();
            if (!QTest::qWaitForWindowExposed(other.get())) return nullptr;
        }
        return other.get();
    }
    ~Scene() { f.w.PopupMenu1->hide(); }
};

Outcome Capture(Scene& s, std::vector<Pixels> pictures) {
    Outcome o;
    o.pictures = std::move(pictures);
    o.last = s.f.pixels();
    o.model = Held(s.f.m);
    o.upZone = s.f.w.upZone;
    o.currentWord = s.f.w.currentWord;
    o.downZone = s.f.w.downZone;
    if (s.f.w.PopupMenu1->isVisible()) {
        for (const QAction* a : s.f.w.PopupMenu1->actions()) o.menu << a->objectName();
        o.menuAt = s.f.w.PopupMenu1->pos();
    }
    if (s.f.w.Edit1->isVisible())
        o.editor = QString("%1 at (%2, %3)").arg(s.f.w.Edit1->text()).arg(s.f.w.Edit1->x()).arg(s.f.w.Edit1->y());
    return o;
}

bool HoldRecognised(Scene& s) {
    return QTest::qWaitFor([&] { return s.f.w.Image1->pressCue().has_value(); });
}

// A gesture by one form along the path: pressed at the first point, moved
// through the others, let go at the last; or ended at the last by a second
// finger or the touch cancelled.
void Perform(Scene& s, const QString& form, const QStringList& names, const QString& ending,
             std::vector<Pixels>& pictures) {
    QList<QPoint> path;
    for (const QString& n : names) path << s.at[n];
    FormFixture& f = s.f;
    QWidget* surface = f.w.Image1;
    const QPoint first = path.first(), last = path.last();
    const auto moves = [&](const auto& moveTo) {
        for (qsizetype i = 1; i < path.size(); ++i) {
            moveTo(path[i]);
            pictures.push_back(f.pixels());
        }
    };
    if (form.startsWith("mouse")) {
        const Qt::MouseButton b = form == "mouse right" ? Qt::RightButton : Qt::LeftButton;
        if (form == "mouse double") {
            QTest::mouseClick(surface, Qt::LeftButton, {}, first);
            QTest::mouseDClick(surface, Qt::LeftButton, {}, first);
        } else {
            f.press(b, first);
        }
        moves([&](QPoint p) { f.move(p); });
        f.release(b, last);
    } else if (form.startsWith("finger")) {
        // Only a hold waits for the long press: however loaded the machine,
        // a tap or a drag must not turn into one between two of its events.
        // "menu while held": the right click given while the finger is
        // down, as the surface gives it under GNOME's compositor.
        const bool hold = form.startsWith("finger hold");
        const bool whileHeld = form == "finger hold, menu while held";
        if (!hold) surface->findChild<QTimer*>("longPress")->setInterval(60 * 1000);
        surface->findChild<TouchPointer*>()->setHoldClicks(whileHeld);
        Finger finger{surface};
        if (form == "finger double") finger.tap(first);
        finger.down(first);
        if (form == "finger jitter") finger.move(first + QPoint(2, 1));
        if (hold) {
            QVERIFY2(HoldRecognised(s), "no long press");
            QCOMPARE(*f.w.Image1->pressCue(), first);
        }
        if (whileHeld && path.size() == 1) {
            QVERIFY2(QTest::qWaitFor([&] { return f.w.PopupMenu1->isVisible(); }), "no menu while held");
            QVERIFY(!f.w.Image1->pressCue());
        }
        moves([&](QPoint p) { finger.move(p); });
        if (ending == "second finger")
            finger.secondFinger(last, s.at["empty2"]);
        else if (ending == "second finger on the summary")
            finger.secondFingerOn(last, Finger{f.w.Label3}, {20, 20});
        else if (ending == "second finger on another window")
            finger.secondFingerOn(last, Finger{s.otherWindow()}, {20, 20});
        else if (ending == "cancel")
            finger.cancel();
        else
            finger.up(last);
        QVERIFY(!f.w.Image1->pressCue());
    } else {
        // The tip is the left button; a barrel button, which Qt names the
        // middle or the right button by platform, is held as the tip touches.
        const Qt::MouseButtons held = form == "pen barrel middle" ? Qt::LeftButton | Qt::MiddleButton
                                      : form == "pen barrel right" ? Qt::LeftButton | Qt::RightButton
                                                                   : Qt::LeftButton;
        if (form == "pen double") {
            PenAt(surface, first, held);
            PenAt(surface, first, Qt::NoButton);
        }
        // A hand laid on the board before the pen or as it draws, long
        // enough for a long press.
        Finger hand{surface};
        if (form == "pen, a hand laid first") {
            hand.down(s.at["empty2"]);
            QVERIFY(HoldRecognised(s));
        }
        PenAt(surface, first, held & ~Qt::LeftButton);  // the barrel button first, while hovering
        PenAt(surface, first, held);
        QVERIFY(!f.w.Image1->pressCue());
        if (form == "pen, a hand resting") {
            hand.down(s.at["empty2"]);
            QTest::qWait(TouchPointer::kLongPressMs + 100);
        }
        moves([&](QPoint p) { PenAt(surface, p, held); });
        PenAt(surface, last, held & ~Qt::LeftButton);
        PenAt(surface, last, Qt::NoButton);
        if (form.startsWith("pen, a hand")) hand.up(s.at["empty2"]);
    }
}

Outcome Run(const QString& form, const QStringList& path, const QString& ending = "lift") {
    Scene s;
    std::vector<Pixels> pictures;
    Perform(s, form, path, ending, pictures);
    return Capture(s, std::move(pictures));
}

void CompareOutcomes(const Outcome& touch, const Outcome& mouse) {
    QCOMPARE(touch.pictures.size(), mouse.pictures.size());
    for (std::size_t i = 0; i < touch.pictures.size(); ++i)
        QVERIFY2(touch.pictures[i] == mouse.pictures[i],
                 qPrintable(QString("after move %1: first difference %2")
                                .arg(i + 1)
                                .arg(FirstDifference(touch.pictures[i], mouse.pictures[i]))));
    COMPARE_PIXELS(touch.last, mouse.last);
    QCOMPARE(touch.model, mouse.model);
    QCOMPARE(touch.upZone, mouse.upZone);
    QCOMPARE(touch.currentWord, mouse.currentWord);
    QCOMPARE(touch.downZone, mouse.downZone);
    QCOMPARE(touch.menu, mouse.menu);
    QCOMPARE(touch.menuAt, mouse.menuAt);
    QCOMPARE(touch.editor, mouse.editor);
}

// A tap on a control or a menu, as a finger gives it.
void Tap(QWidget* w, QPoint p) {
    Finger{w}.tap(p);
}

// The session a pupil does at the board: a word through "Nouveau", its
// menu, its gender set in the dialog, then the summary. Each step by mouse
// or by finger; a right click is a long press.
void MenusDialogAndSummary(Scene& s, bool byFinger) {
    FormFixture& f = s.f;
    const auto click = [&](QWidget* w, QPoint p) {
        if (byFinger)
            Tap(w, p);
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, p);
    };
    QMenuBar* bar = f.w.menuBar();
    click(bar, bar->actionGeometry(f.w.nxmot->menuAction()).center());
    QTRY_VERIFY(f.w.nxmot->isVisible());
    click(f.w.nxmot, f.w.nxmot->actionGeometry(f.w.item("NxNom")).center());
    QVERIFY(f.w.creating);
    FormFixture::type(f.w.Edit1, "souris");
    QTest::keyClick(f.w.Edit1, Qt::Key_Return);
    const QPoint word = f.centre(f.m.nbMots - 1);

    if (byFinger) {
        Finger finger{f.w.Image1};
        finger.down(word);
        QVERIFY(HoldRecognised(s));
        finger.up(word);
    } else {
        QTest::mouseClick(f.w.Image1, Qt::RightButton, {}, word);
    }
    QVERIFY(f.w.PopupMenu1->isVisible());
    click(f.w.PopupMenu1, f.w.PopupMenu1->actionGeometry(f.w.item("Genre")).center());
    QTRY_VERIFY(f.d.isVisible());

    QComboBox* box = f.d.ComboBox1;
    click(box, {box->width() - 6, box->height() / 2});
    QTRY_VERIFY(box->view()->isVisible());
    QAbstractItemView* view = box->view();
    const QPoint row = view->visualRect(view->model()->index(2, 0)).center();
    if (!byFinger) QTest::mouseMove(view->viewport(), row);  // a finger comes with no hover
    click(view->viewport(), row);
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentIndex(), 2);
    click(f.d.Button1, f.d.Button1->rect().center());
    QTRY_VERIFY(!f.d.isVisible());
    QVERIFY(f.w.isEnabled());

    click(f.w.Label3, {20, 20});
}

// A table of gestures: each touch or pen form beside its mouse form, along
// a path of the scene's named points.
void GestureColumns() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("mouse");
    QTest::addColumn<QStringList>("path");
}

void GestureRow(const char* name, const char* form, const char* mouse, const char* path) {
    QTest::newRow(name) << form << mouse << QString(path).split(' ');
}

}  // namespace

class TestTouch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The surface takes touch where a touch screen is attached when it
        // is made: attach one first, as a screen is before the program starts.
        TouchScreen();
        // The long press is told from a drag by the drag distance: every
        // step of the paths below goes beyond it, "verbe+" stays within.
        QVERIFY(QGuiApplication::styleHints()->startDragDistance() < 20);
        QVERIFY(QGuiApplication::styleHints()->startDragDistance() > 2);
    }

    void init() { TouchScreen(); }

    // A touch screen attached after the program started (a board's cable
    // plugged in late): its first touch makes the surface take touch, and
    // each gesture is as for one attached at the start.
    void attachedLater_data() {
        GestureColumns();
        const auto row = GestureRow;
        row("tap on a word", "finger", "mouse left", "verbe");
        row("double tap on a word: rename", "finger double", "mouse double", "nom");
        row("long press on a word: its menu", "finger hold", "mouse right", "verbe");
        row("long press, dragged to a word: connector", "finger hold", "mouse right", "verbe empty nom");
    }

    void attachedLater() {
        QFETCH(QString, form);
        QFETCH(QString, mouse);
        QFETCH(QStringList, path);
        const Outcome expected = Run(mouse, path);
        delete touchScreen;
        touchScreen = nullptr;
        Scene s;
        QVERIFY(!s.f.w.Image1->testAttribute(Qt::WA_AcceptTouchEvents));
        TouchScreen();
        std::vector<Pixels> pictures;
        Perform(s, form, path, "lift", pictures);
        if (QTest::currentTestFailed()) return;
        CompareOutcomes(Capture(s, std::move(pictures)), expected);
    }

    // A finger that lands beside a box, within 4 mm of it at the screen's
    // density or within its contact's radius, takes it; the mouse and the
    // pen there take nothing.
    void aFingerTakesTheNearestBox_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("beyond");  // pixels beyond 4 mm
        QTest::addColumn<bool>("taken");
        QTest::newRow("finger within its reach") << "finger" << -1 << true;
        QTest::newRow("finger at its reach") << "finger" << 0 << true;
        QTest::newRow("finger beyond its reach") << "finger" << 1 << false;
        QTest::newRow("finger with a contact wider than 8 mm") << "finger wide" << 6 << true;
        QTest::newRow("mouse beside the box") << "mouse left" << -4 << false;
        QTest::newRow("pen beside the box") << "pen" << -4 << false;
    }

    void aFingerTakesTheNearestBox() {
        QFETCH(QString, form);
        QFETCH(int, beyond);
        QFETCH(bool, taken);
        Scene s;
        FormFixture& f = s.f;
        const QScreen* screen = f.w.Image1->screen();
        const int reach = qRound(4 / 25.4 * (screen->physicalDotsPerInch() > 0 ? screen->physicalDotsPerInch() : 96));
        QVERIFY(reach > 4);
        const i32 verbe = ZoneAt(f.m, s.at["verbe"].x(), s.at["verbe"].y());
        const Tzone box = f.m.zones[verbe];
        // Right of the verb's box, level with its centre, and a drag from there.
        s.at["beside"] = QPoint(box.right + reach + beyond, box.centreY());
        QCOMPARE(ZoneAt(f.m, s.at["beside"].x(), s.at["beside"].y()), NoLink);
        f.w.currentWord = NoLink;
        std::vector<Pixels> pictures;
        if (form == "finger wide") {
            // Its radius reaching 2 pixels past the box.
            const qreal contact = 2 * (reach + beyond + 2);
            WideFinger(f.w.Image1, s.at["beside"], contact, QEventPoint::State::Pressed);
            WideFinger(f.w.Image1, s.at["empty2"], contact, QEventPoint::State::Updated);
            WideFinger(f.w.Image1, s.at["empty2"], contact, QEventPoint::State::Released);
        } else {
            Perform(s, form, {"beside", "empty2"}, "lift", pictures);
        }
        if (QTest::currentTestFailed()) return;
        const Tzone after = f.m.zones[verbe];
        const QPoint moved(after.left - box.left, after.top - box.top);
        QCOMPARE(moved, taken ? s.at["empty2"] - s.at["beside"] : QPoint());
        QCOMPARE(f.w.currentWord, taken ? verbe : i32(NoLink));
    }

    // Each gesture's touch or pen form against its mouse form.
    void sameAsTheMouse_data() {
        GestureColumns();
        const auto row = GestureRow;
        row("tap on a word", "finger", "mouse left", "verbe");
        row("tap on empty surface", "finger", "mouse left", "empty");
        row("tap with a jitter within the drag distance", "finger jitter", "mouse left", "verbe");
        row("drag a word", "finger", "mouse left", "verbe empty empty2");
        row("drag a groupe nominal by its border", "finger", "mouse left", "gn empty2");
        row("drag across empty surface", "finger", "mouse left", "empty empty2");
        row("double tap on a word: rename", "finger double", "mouse double", "nom");
        row("double tap on empty surface", "finger double", "mouse double", "empty");
        row("long press on a word: its menu", "finger hold", "mouse right", "verbe");
        row("long press with a jitter", "finger hold", "mouse right", "verbe verbe+");
        row("long press on a groupe nominal", "finger hold", "mouse right", "gn");
        row("long press on empty surface", "finger hold", "mouse right", "empty");
        row("long press, dragged to a word: connector", "finger hold", "mouse right", "verbe empty nom");
        row("long press, dragged onto a groupe nominal", "finger hold", "mouse right", "nom empty gn");
        row("long press, dragged to empty surface", "finger hold", "mouse right", "verbe empty empty2");
        row("long press, out of the box and back", "finger hold", "mouse right", "verbe empty verbe+");
        row("long press, menu while held, on a word", "finger hold, menu while held", "mouse right", "verbe");
        row("long press, menu while held, on empty surface", "finger hold, menu while held", "mouse right", "empty");
        row("long press, menu while held, dragged to a word: connector", "finger hold, menu while held", "mouse right",
            "verbe empty nom");
        row("long press, menu while held, dragged to empty surface", "finger hold, menu while held", "mouse right",
            "verbe empty empty2");
        row("pen tip tap", "pen", "mouse left", "verbe");
        row("pen tip drag", "pen", "mouse left", "verbe empty empty2");
        row("pen double tap: rename", "pen double", "mouse double", "nom");
        row("pen tip drag, a hand resting on the board", "pen, a hand resting", "mouse left", "verbe empty nom");
        row("pen tip drag, a hand laid on the board first", "pen, a hand laid first", "mouse left", "verbe empty nom");
        row("pen barrel (middle) on a word: its menu", "pen barrel middle", "mouse right", "verbe");
        row("pen barrel (right) on empty surface", "pen barrel right", "mouse right", "empty");
        row("pen barrel (middle) dragged to a word: connector", "pen barrel middle", "mouse right", "verbe empty nom");
        row("pen barrel (right) dragged to empty surface", "pen barrel right", "mouse right", "verbe empty2");
    }

    void sameAsTheMouse() {
        QFETCH(QString, form);
        QFETCH(QString, mouse);
        QFETCH(QStringList, path);
        const Outcome expected = Run(mouse, path);
        const Outcome got = Run(form, path);
        if (QTest::currentTestFailed()) return;
        CompareOutcomes(got, expected);
    }

    // A second finger, or the touch cancelled by the system, ends a gesture
    // with nothing left of it: no ghost, rubber line, connector, move, menu
    // or editor. The next gesture is whole again.
    void endedCleanly_data() {
        GestureColumns();
        QTest::addColumn<QString>("ending");
        for (const char* ending :
             {"second finger", "second finger on the summary", "second finger on another window", "cancel"}) {
            const auto row = [&](const char* name, const char* form, const char* mouse, const char* path) {
                QTest::newRow(qPrintable(QString("%1, %2").arg(name, ending)))
                    << form << mouse << QString(path).split(' ') << QString(ending);
            };
            row("finger down, nothing pressed yet", "finger", "mouse left", "verbe");
            row("drag with its ghost", "finger", "mouse left", "verbe empty empty2");
            row("drag of a groupe nominal", "finger", "mouse left", "gn empty2");
            row("long press held on a word", "finger hold", "mouse right", "verbe");
            row("long press held on empty surface", "finger hold", "mouse right", "empty");
            row("long press with its rubber line", "finger hold", "mouse right", "verbe empty nom");
        }
    }

    void endedCleanly() {
        QFETCH(QString, form);
        QFETCH(QString, mouse);
        QFETCH(QStringList, path);
        QFETCH(QString, ending);
        Scene s;
        const Pixels before = s.f.pixels();
        const QByteArray model = Held(s.f.m);
        std::vector<Pixels> pictures;
        Perform(s, form, path, ending, pictures);
        if (QTest::currentTestFailed()) return;
        if (pictures.size() > 1) QVERIFY(pictures.back() != before);  // something was drawn meanwhile

        COMPARE_PIXELS(s.f.pixels(), before);
        QCOMPARE(Held(s.f.m), model);
        QCOMPARE(s.f.w.downZone, i32(NoLink));
        QVERIFY(!s.f.w.PopupMenu1->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(s.f.w.Edit1->isHidden());
        QVERIFY(!s.f.w.Image1->pressCue());

        // Then the same gesture, let go, does what its mouse form does.
        pictures.clear();
        Perform(s, form, path, "lift", pictures);
        const Outcome after = Capture(s, std::move(pictures));
        CompareOutcomes(after, Run(mouse, path));
    }

    // The long press's cue: a ring around the finger, inverted over the
    // picture on screen, following the finger while the right button is
    // held; never in the canvas, gone when the finger lifts.
    void longPressCue() {
        Scene s;
        FormFixture& f = s.f;
        const QPoint at = s.at["empty"];
        const QPoint ring = at + QPoint(14, 0);
        const auto onScreen = [&](QPoint p) {
            const QImage shown = f.w.Image1->grab().toImage();
            const qreal ratio = shown.devicePixelRatio();
            return shown.pixel(int(p.x() * ratio), int(p.y() * ratio)) & 0xFFFFFF;
        };
        Finger finger{f.w.Image1};
        finger.down(at);
        QVERIFY(!f.w.Image1->pressCue());  // not before the long press
        QVERIFY(HoldRecognised(s));
        QCOMPARE(onScreen(ring), 0u);
        QCOMPARE(onScreen(at), 0xFFFFFFu);  // the finger's own point is left clear
        QCOMPARE(f.w.canvas().pixel(ring.x(), ring.y()), canvas::clWhite);

        finger.move(at + QPoint(0, 40));
        QCOMPARE(*f.w.Image1->pressCue(), at + QPoint(0, 40));
        QCOMPARE(onScreen(ring), 0xFFFFFFu);
        QCOMPARE(onScreen(ring + QPoint(0, 40)), 0u);
        finger.up(at + QPoint(0, 40));
        QVERIFY(!f.w.Image1->pressCue());
        QCOMPARE(onScreen(ring + QPoint(0, 40)), 0xFFFFFFu);
        QVERIFY(f.w.PopupMenu1->isVisible());  // a right click on empty surface
    }

    // Where the menu comes only while the finger is down (GNOME's
    // compositor): a finger lifted in place after the long press's ring but
    // before the menu clicks nothing, and leaves nothing.
    void liftedBeforeTheMenuWhileHeld() {
        Scene s;
        FormFixture& f = s.f;
        const Pixels before = f.pixels();
        const QByteArray model = Held(f.m);
        f.w.Image1->findChild<TouchPointer*>()->setHoldClicks(true);
        Finger finger{f.w.Image1};
        finger.down(s.at["verbe"]);
        QVERIFY(HoldRecognised(s));
        finger.up(s.at["verbe"]);
        QTest::qWait(TouchPointer::kLongPressMs + 100);
        QVERIFY(!f.w.PopupMenu1->isVisible());
        QVERIFY(!f.w.Image1->pressCue());
        QCOMPARE(f.w.downZone, i32(NoLink));
        COMPARE_PIXELS(f.pixels(), before);
        QCOMPARE(Held(f.m), model);
    }

    // A finger that moves beyond the drag distance before the long press is
    // a left drag: no cue, no right button afterwards however long it stays.
    void dragNeverTurnsIntoALongPress() {
        Scene s;
        Finger finger{s.f.w.Image1};
        const QPoint from = s.at["verbe"];
        finger.down(from);
        finger.move(from + QPoint(30, 0));
        QTest::qWait(TouchPointer::kLongPressMs + 200);
        QVERIFY(!s.f.w.Image1->pressCue());
        QVERIFY(!s.f.w.linkDrag);
        finger.up(from + QPoint(30, 0));
        QVERIFY(!s.f.w.PopupMenu1->isVisible());
    }

    // Where a click does nothing, a finger does nothing: the surface takes
    // no gesture while the dialog is shown.
    void noGestureUnderTheDialog() {
        Scene s;
        FormFixture& f = s.f;
        QTest::mouseClick(f.w.Image1, Qt::RightButton, {}, s.at["nom"]);
        f.w.PopupMenu1->hide();
        f.w.item("Genre")->trigger();
        QVERIFY(f.d.isVisible());
        const Pixels before = f.pixels();
        const QByteArray model = Held(f.m);

        Finger finger{f.w.Image1};
        const QPoint at = s.at["verbe"];
        finger.down(at);
        QTest::qWait(TouchPointer::kLongPressMs + 100);
        QVERIFY(!f.w.Image1->pressCue());
        finger.move(at + QPoint(40, 30));
        finger.up(at + QPoint(40, 30));
        finger.tap(at);
        finger.tap(at);

        QVERIFY(!f.w.PopupMenu1->isVisible());
        QVERIFY(f.w.Edit1->isHidden());
        QCOMPARE(f.w.downZone, i32(NoLink));
        COMPARE_PIXELS(f.pixels(), before);
        QCOMPARE(Held(f.m), model);
        QVERIFY(f.d.isVisible());
    }

    // GNOME's compositor tells a menu the pointer left it when a finger
    // touches it: a menu opened by the mouse still takes a tap on an item.
    void tapOnAMenuOpenedByTheMouse() {
        Scene s;
        FormFixture& f = s.f;
        QTest::mouseClick(f.w.Image1, Qt::RightButton, {}, s.at["nom"]);
        QMenu* menu = f.w.PopupMenu1;
        QVERIFY(menu->isVisible());
        QTest::mouseMove(menu, menu->actionGeometry(f.w.item("Modifier")).center());
        const QPoint genre = menu->actionGeometry(f.w.item("Genre")).center();
        Finger finger{menu};
        finger.down(genre);
        QWindowSystemInterface::handleLeaveEvent<QWindowSystemInterface::SynchronousDelivery>(menu->windowHandle());
        finger.up(genre);
        QTRY_VERIFY(f.d.isVisible());
        QVERIFY(!menu->isVisible());
    }

    // The menus, the dialog's list and button and the summary frame take a
    // tap as a click (Qt's own mouse events from the touch): the session by
    // finger ends as the one by mouse.
    void menusDialogAndSummaryByFinger() {
        Scene byMouse;
        MenusDialogAndSummary(byMouse, false);
        Scene byFinger;
        MenusDialogAndSummary(byFinger, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Held(byFinger.f.m), Held(byMouse.f.m));
        QCOMPARE(byFinger.f.w.Label3->caption(), byMouse.f.w.Label3->caption());
        QVERIFY(byFinger.f.w.Label3->caption().contains("souris"));
        COMPARE_PIXELS(byFinger.f.pixels(), byMouse.f.pixels());
    }
};

// Offscreen unless a platform is given (the virtual X server's run).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseClassicFont(app);
    UseFrenchQtTexts(app);
    TestTouch tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_touch.moc"
