// Pointer gestures on the drawing surface and the context menu, driven
// through the main window as a user would: hit testing, moving boxes and
// groups, connector lines, the tailored menu and renaming.
#include <QStyle>
#include <QtTest>

#include "FormFixture.h"
#include "ModelBytes.h"
#include "SurfacePixels.h"

using namespace canvas;

namespace {

// The picture with the move ghost of box z, shifted by d, outlined over it.
Pixels WithGhost(const Pixels& picture, const Tzone& z, QPoint d) {
    // The shift is added to the box's centre and the size stays the box's own, because FrameRect
    // is called here with a centre, not a corner. PenMode::Not inverts what lies under the
    // outline, so the result depends on the picture passed in and not on the colour given.
    return Inverted(picture, [&](Canvas& c, Drawing& drawing) {
        c.setPenMode(PenMode::Not);
        drawing.FrameRect(z.centreX() + d.x(), z.centreY() + d.y(), z.width(), z.height(), clBlack, 1);
    });
}

// All four edges belong to the box, so a box with left 10 and right 50 covers 41 columns. This
// agrees with the hit test rows, where the right edge itself hits and one pixel further misses.
bool Inside(const Tzone& z, int x, int y) {
    return x >= z.left && x <= z.right && y >= z.top && y <= z.bottom;
}

// The picture the redraw after a move gives for the model as it stands (a
// move leaves a solid 1-pixel pen in copy mode for the link lines).
Pixels Redrawn(FormFixture& f) {
    // This draws on the live canvas and changes its pen, it does not work on a copy. Callers
    // therefore store f.pixels() in a variable first: inside one comparison the order of
    // evaluation is not fixed, and the redraw could come before the picture it is meant to check.
    Canvas& c = f.w.canvas();
    c.setPenStyle(PenStyle::Solid);
    c.setPenMode(PenMode::Copy);
    c.setPenWidth(1);
    f.w.drawing().RedrawAll();
    return f.pixels();
}

// Shortcut of "&Nouveau" for each kind, by the names used in the tables.
Qt::Key KeyOf(const QString& kind) {
    static const QMap<QString, Qt::Key> keys = {
        {"verbe", Qt::Key_V}, {"nom", Qt::Key_N},  {"det", Qt::Key_D},  {"adj", Qt::Key_J},
        {"comp", Qt::Key_C},  {"adv", Qt::Key_A},  {"prep", Qt::Key_E}, {"gn", Qt::Key_G},
    };
    // A name that is not in the table gives a zero key instead of an error, so a new kind used in
    // a data row must be added here too.
    return keys.value(kind);
}

// A point on a box: x from its left, right or centre ('l', 'r', 'c'), y from
// its top, bottom or centre ('t', 'b', 'c'), plus an offset.
QPoint PointOn(const Tzone& z, char fromX, int dx, char fromY, int dy) {
    // Any letter other than the two edges falls through to the centre. For example 'r' with dx 1
    // is the first column outside the box, and 'l' with dx 2 is the third column inside it.
    const int x = fromX == 'l' ? z.left : fromX == 'r' ? z.right : z.centreX();
    const int y = fromY == 't' ? z.top : fromY == 'b' ? z.bottom : z.centreY();
    return {x + dx, y + dy};
}

// A point that hits the word: a groupe nominal is hit on its border band only.
QPoint Grip(FormFixture& f, int z) {
    const Tzone& box = f.m.zones[z];
    // One pixel in from the left edge lies in the band of three columns (left to left + 2) that
    // hits a group. The centre of a group would not do, since points inside its band belong to the
    // head noun or to nothing.
    return box.kind == kindGN ? PointOn(box, 'l', 1, 'c', 0) : f.centre(z);
}

// Press and release at one point with no move between them, which is the gesture that opens the
// context menu. The menu is still open on return, so callers hide it or close it with a key before
// going on.
void RightClick(FormFixture& f, QPoint p) {
    f.press(Qt::RightButton, p);
    f.release(Qt::RightButton, p);
}

// Opens the editor on word z as the user does: a double click as Qt delivers
// it (the first click's press and release, then the double-click event and
// its release; QTest::mouseDClick sends only the double-click event), or
// "Modifier" in the context menu opened on the word.
void OpenRename(FormFixture& f, const QString& route, int z) {
    // The plain centre is used and not Grip, so z must be a single word: the centre of a groupe
    // nominal is not on its border band.
    const QPoint p = f.centre(z);
    if (route == "double click") {
        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, p);
        QTest::mouseDClick(f.w.Image1, Qt::LeftButton, {}, p);
        QTest::mouseRelease(f.w.Image1, Qt::LeftButton, {}, p);
    } else {
        // The right click comes first because it is what makes the word the target of the menu.
        // The menu is hidden before the action is triggered, so no popup is left open over the
        // editor. Any route other than "double click" ends up here.
        RightClick(f, p);
        f.w.PopupMenu1->hide();
        f.w.item("Modifier")->trigger();
    }
}

// Every item of the context menu, in its order.
const QStringList kMenuItems = QString(
                                   "Modifier N1 Genre nombre ppTemps Mode N2 Inserer1 mnuadj mnudet "
                                   "mnunom mnuprep mnuGN N3 Ajouter1 ajAdj ajAdv ajNom ajDet ajPrep "
                                   "ajcomp ajPnom ajverbe ajGN")
                                   .split(' ');

// QAction::isVisible tells whether the entry is meant to be shown, not whether its menu is on the
// screen, so entries of closed submenus are found too. The result follows the order of kMenuItems,
// and expected lists must be written in that same order.
QStringList VisibleItems(const TForm1& w) {
    QStringList shown;
    for (const QString& name : kMenuItems)
        if (w.item(name)->isVisible()) shown << name;
    return shown;
}

// Name, caption and position go into one list of strings, so a single comparison catches an entry
// that was renamed, recaptioned, moved, added or lost. A separator has no caption of interest and
// is written as "-".
QStringList Describe(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* a : actions)
        out << a->objectName() + "=" + (a->isSeparator() ? QString("-") : a->text());
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named like another with _data fills the
// table for it, one run per row. Every test builds its own FormFixture, so no words, menu state or
// pen settings pass from one test or row to the next.
class TestGestures : public QObject {
    Q_OBJECT
private slots:
    // ---- Hit testing ----------------------------------------------------

    void hitTesting_data() {
        // Each row names a box, a point on it as PointOn takes it, and the box that must be found
        // there. Offsets go in pairs around a limit: 0 on an edge still hits, 1 outside misses.
        QTest::addColumn<QString>("box");
        QTest::addColumn<char>("fromX");
        QTest::addColumn<int>("dx");
        QTest::addColumn<char>("fromY");
        QTest::addColumn<int>("dy");
        QTest::addColumn<QString>("expected");

        QTest::newRow("top-left corner") << "verbe" << 'l' << 0 << 't' << 0 << "verbe";
        QTest::newRow("top-right corner") << "verbe" << 'r' << 0 << 't' << 0 << "verbe";
        QTest::newRow("bottom-right corner") << "verbe" << 'r' << 0 << 'b' << 0 << "verbe";
        QTest::newRow("left of the box") << "verbe" << 'l' << -1 << 'c' << 0 << "none";
        QTest::newRow("right of the box") << "verbe" << 'r' << 1 << 'c' << 0 << "none";
        QTest::newRow("above the box") << "verbe" << 'c' << 0 << 't' << -1 << "none";
        QTest::newRow("below the box") << "verbe" << 'c' << 0 << 'b' << 1 << "none";
        // The band of a group is three pixels wide. Offset 2 is its last column or row and hits,
        // offset 3 in the rows below is the first one past it and falls through to whatever lies
        // inside.
        QTest::newRow("group, left band") << "gn" << 'l' << 2 << 'c' << 0 << "gn";
        QTest::newRow("group, right band") << "gn" << 'r' << -2 << 'c' << 0 << "gn";
        QTest::newRow("group, top band") << "gn" << 'c' << 0 << 't' << 2 << "gn";
        QTest::newRow("group, bottom band") << "gn" << 'c' << 0 << 'b' << -2 << "gn";
        QTest::newRow("group, inside beside its head") << "gn" << 'l' << 3 << 'c' << 0 << "none";
        QTest::newRow("group, inside below its head") << "gn" << 'c' << 0 << 'b' << -3 << "none";
        QTest::newRow("head noun through its group") << "head" << 'c' << 0 << 'c' << 0 << "head";
        // The second noun is created 6 pixels right of and 4 below the first, with the same text
        // and so the same size. Its top-left corner lies in both boxes, its bottom-right corner
        // only in its own.
        QTest::newRow("overlap, lowest index wins") << "second" << 'l' << 0 << 't' << 0 << "first";
        QTest::newRow("overlap, later box alone") << "second" << 'r' << 0 << 'b' << 0 << "second";
    }

    void hitTesting() {
        QFETCH(QString, box);
        QFETCH(char, fromX);
        QFETCH(int, dx);
        QFETCH(char, fromY);
        QFETCH(int, dy);
        QFETCH(QString, expected);

        FormFixture f;
        QMap<QString, int> zones;
        zones["verbe"] = f.wordAt(100, 40, Qt::Key_V, "dort");
        zones["gn"] = f.wordAt(20, 100, Qt::Key_G, "le chat");
        // Creating a group adds two zones: the group itself, whose number wordAt returns, and its
        // head noun right after it.
        zones["head"] = zones["gn"] + 1;
        zones["first"] = f.wordAt(300, 200, Qt::Key_N, "chat");
        zones["second"] = f.wordAt(306, 204, Qt::Key_N, "chat");
        // "none" is stored as NoLink, so rows that expect no hit go through the same comparison as
        // the others.
        zones["none"] = NoLink;

        // A click sets upZone from the point of its release.
        const QPoint p = PointOn(f.m.zones[zones[box]], fromX, dx, fromY, dy);
        // upZone starts at 0, which is the number of the verb created first. Without this reset
        // the rows expecting "verbe" would pass even if the click never set it.
        f.w.upZone = -1;
        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, p);
        QCOMPARE(f.w.upZone, zones[expected]);
    }

    // ---- Move gesture ---------------------------------------------------

    void movingAFreeWord_data() {
        // Both the left and the middle button drag a box. The kinds listed are those that can
        // belong to a group or a noun as well as those that stand alone; here none of them is
        // linked, so each must move by itself.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("verb, left button") << "verbe" << Qt::LeftButton;
        QTest::newRow("verb, middle button") << "verbe" << Qt::MiddleButton;
        QTest::newRow("noun outside any group") << "nom" << Qt::LeftButton;
        QTest::newRow("determiner of no noun") << "det" << Qt::LeftButton;
        QTest::newRow("adjective of no group") << "adj" << Qt::LeftButton;
        QTest::newRow("comparative") << "comp" << Qt::LeftButton;
        QTest::newRow("adverb") << "adv" << Qt::MiddleButton;
        QTest::newRow("preposition") << "prep" << Qt::LeftButton;
    }

    void movingAFreeWord() {
        QFETCH(QString, kind);
        QFETCH(Qt::MouseButton, button);

        FormFixture f;
        // A bystander, created first so that the dragged word is not zone 0. It must stay where it
        // is.
        const int other = f.wordAt(300, 250, Qt::Key_N, "souris");
        const int z = f.wordAt(100, 60, KeyOf(kind), "mot");
        // Copies, not references: the release changes the zones in place, and the old position is
        // needed afterwards.
        const Tzone was = f.m.zones[z];
        const Tzone otherWas = f.m.zones[other];
        const QPoint from = f.centre(z);
        // Every step below is compared with this one picture plus a single outline. A ghost left
        // over from an earlier step would therefore show up as a difference.
        const Pixels before = f.pixels();

        // The ghost follows the pointer, one outline at a time.
        f.press(button, from);
        // The press alone already draws the ghost, at shift zero, right over the box's own
        // outline.
        COMPARE_PIXELS(f.pixels(), WithGhost(before, was, {}));
        f.move(from + QPoint(12, 4));
        COMPARE_PIXELS(f.pixels(), WithGhost(before, was, {12, 4}));
        f.move(from + QPoint(30, 10));
        COMPARE_PIXELS(f.pixels(), WithGhost(before, was, {30, 10}));
        // The model is untouched while the pointer moves; only the release writes the new
        // position.
        QCOMPARE(f.m.zones[z].left, was.left);
        f.release(button, from + QPoint(30, 10));

        const Tzone& now = f.m.zones[z];
        // Coordinates are stored as u16 but the sum is an int, so it is cast back to give QCOMPARE
        // two values of one type.
        QCOMPARE(now.left, u16(was.left + 30));
        QCOMPARE(now.top, u16(was.top + 10));
        QCOMPARE(now.width(), was.width());
        QCOMPARE(now.height(), was.height());
        QCOMPARE(f.m.zones[other].left, otherWas.left);
        // NoLink here means that no gesture is running any more, so a later pointer move has no
        // box to drag.
        QCOMPARE(f.w.downZone, i32(NoLink));

        // The whole surface was redrawn: no ghost, no outline at the old place.
        const Pixels after = f.pixels();
        // The middle of the old left edge was part of the outline. The box moved 30 pixels to the
        // right, so nothing covers this pixel now and it must be background.
        QCOMPARE(f.w.canvas().pixel(was.left, was.centreY()), clWhite);
        COMPARE_PIXELS(after, Redrawn(f));
    }

    // Each row presses one box and says whether the whole group must follow. The last row has a
    // link too, from a determiner to its noun, but with no group behind it the noun stays and only
    // the determiner moves.
    void movingAGroup_data() {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("groupMoves");
        QTest::newRow("groupe nominal by its border") << "gn" << true;
        QTest::newRow("its head noun") << "head" << true;
        QTest::newRow("determiner of its head noun") << "det" << true;
        QTest::newRow("adjective belonging to it") << "adj" << true;
        QTest::newRow("determiner of a noun in no group") << "freeDet" << false;
    }

    void movingAGroup() {
        QFETCH(QString, pressed);
        QFETCH(bool, groupMoves);

        FormFixture f;
        QMap<QString, int> z;
        z["gn"] = f.wordAt(40, 60, Qt::Key_G, "le chat");
        z["head"] = z["gn"] + 1;
        z["det"] = f.wordAt(200, 200, Qt::Key_D, "le");
        z["adj"] = f.wordAt(300, 200, Qt::Key_J, "noir");
        z["noun"] = f.wordAt(100, 280, Qt::Key_N, "souris");
        z["freeDet"] = f.wordAt(250, 300, Qt::Key_D, "la");
        z["verbe"] = f.wordAt(350, 40, Qt::Key_V, "dort");

        // The links a finished sentence would hold.
        const int g = f.m.zones[z["gn"]].index;
        // Two kinds of number are in play. The values in z count zones, while a zone's index
        // counts within the array of its own kind (gns, dets, adjs, noms). The links between words
        // hold the second kind.
        const u16 det = u16(f.m.zones[z["det"]].index), adj = u16(f.m.zones[z["adj"]].index);
        // The links are set by hand in both directions: the determiner names the group's head noun
        // and the group names the determiner. The adjective and the group name each other in the
        // same way below.
        f.m.dets[det].nom = f.m.gns[g].nom;
        f.m.gns[g].det = det;
        f.m.adjs[adj].gnOwner = u16(g);
        f.m.gns[g].adj = adj;
        // This determiner is tied to a noun that belongs to no group, the case in which a link
        // must not drag anything along.
        f.m.dets[f.m.zones[z["freeDet"]].index].nom = u16(f.m.zones[z["noun"]].index);

        QMap<QString, Tzone> was;
        for (auto it = z.cbegin(); it != z.cend(); ++it) was[it.key()] = f.m.zones[it.value()];

        // Grip and not the centre, because one row presses the group itself, which is hit on its
        // border only.
        const QPoint from = Grip(f, z[pressed]);
        f.drag(Qt::LeftButton, from, from + QPoint(30, 10));

        const QStringList group = {"gn", "head", "det", "adj"};
        for (auto it = z.cbegin(); it != z.cend(); ++it) {
            const QString& name = it.key();
            // The pressed box moves in every row, the other members only when the row says so.
            // Pressing "det" must move gn, head, det and adj and leave noun, freeDet and verbe;
            // pressing "freeDet" must move that box alone.
            const bool moved = name == pressed || (groupMoves && group.contains(name));
            const Tzone& now = f.m.zones[it.value()];
            const Tzone& before = was[name];
            // One loop checks seven boxes, so the message carries the name of the box and what was
            // expected of it. The size is compared as well, since a move that shifted only two of
            // the edges would stretch the box.
            QVERIFY2(now.left == u16(before.left + (moved ? 30 : 0)) &&
                         now.top == u16(before.top + (moved ? 10 : 0)) &&
                         now.width() == before.width() && now.height() == before.height(),
                     qPrintable(name + (moved ? " should have moved by (30, 10)" : " should not have moved")));
        }
        const Pixels after = f.pixels();
        COMPARE_PIXELS(after, Redrawn(f));
    }

    void clickRedrawsOnlyOnABox() {
        FormFixture f;
        const int v = f.wordAt(100, 60, Qt::Key_V, "dort");
        const Tzone was = f.m.zones[v];
        Canvas& c = f.w.canvas();
        // The pen is set in full before the stray line is drawn, so that the line is plain black
        // whatever the drawing of the word left behind.
        c.setPenMode(PenMode::Copy);
        c.setPenStyle(PenStyle::Solid);
        c.setPenColor(clBlack);
        // The line is drawn straight on the canvas and is not in the model. It works as a marker:
        // it stays as long as nothing is redrawn and vanishes with the first full redraw.
        c.MoveTo(400, 300);
        c.LineTo(420, 300);
        const Pixels withStray = f.pixels();

        // A press on empty surface starts no gesture.
        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, QPoint(200, 200));
        COMPARE_PIXELS(f.pixels(), withStray);

        // A click on a box moves it by nothing and redraws everything.
        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, f.centre(v));
        // This point is halfway along the stray line from 400 to 420, so white here means the
        // redraw took place.
        QCOMPARE(c.pixel(410, 300), clWhite);
        QCOMPARE(f.m.zones[v].left, was.left);
        QCOMPARE(f.m.zones[v].top, was.top);
        const Pixels after = f.pixels();
        COMPARE_PIXELS(after, Redrawn(f));
    }

    void dragWrapsCoordinates_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        // The box starts close to the corner, so these shifts take its left or top edge below
        // zero. With left 10, a shift of -40 gives -30, which is kept as 65506 in 16 bits; with
        // top 8, a shift of -30 gives -22, kept as 65514.
        QTest::newRow("past the left edge") << -40 << 0;
        QTest::newRow("past the top edge") << 0 << -30;
        QTest::newRow("past both") << -40 << -30;
    }

    void dragWrapsCoordinates() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        FormFixture f;
        const int v = f.wordAt(10, 8, Qt::Key_V, "dort");
        const Tzone was = f.m.zones[v];
        const QPoint from = f.centre(v);
        f.drag(Qt::LeftButton, from, from + QPoint(dx, dy));

        const Tzone& now = f.m.zones[v];
        // Each edge wraps by itself, so all four are checked. After a shift of -40 the left edge
        // may have wrapped while the right edge, if it was at 40 or more, has not.
        QCOMPARE(now.left, u16(was.left + dx));
        QCOMPARE(now.right, u16(was.right + dx));
        QCOMPARE(now.top, u16(was.top + dy));
        QCOMPARE(now.bottom, u16(was.bottom + dy));
    }

    // ---- Right button: context menu and connector -------------------------

    // Gestures that leave the surface and the model exactly as they were.
    void rightButtonWithoutConnector_data() {
        // Press at the first point, move through the middle ones, release at the last.
        QTest::addColumn<QStringList>("path");
        // In these rows the menu opens when the pointer stays over the same thing from press to
        // release, be it one box or empty surface. Leaving the box once is enough to lose the
        // menu, even if the release is back inside it.
        QTest::addColumn<bool>("menu");
        QTest::newRow("click on a box") << QStringList{"verbe", "verbe"} << true;
        QTest::newRow("moves within the box") << QStringList{"verbe", "verbe+", "verbe corner", "verbe"} << true;
        QTest::newRow("click on empty surface") << QStringList{"empty", "empty"} << true;
        QTest::newRow("drag across empty surface") << QStringList{"empty", "empty2", "empty2"} << true;
        QTest::newRow("drag to empty surface") << QStringList{"verbe", "empty", "empty2", "empty2"} << false;
        QTest::newRow("moves within the box, then to empty surface")
            << QStringList{"verbe", "verbe corner", "empty", "empty"} << false;
        // The path has no second "empty" at its end, so the release is the first event outside the
        // box. The other rows that end on empty surface move there first.
        QTest::newRow("released outside before any move got there")
            << QStringList{"verbe", "verbe corner", "empty"} << false;
        QTest::newRow("leave and come back")
            << QStringList{"verbe", "empty", "empty2", "verbe+", "verbe corner", "verbe corner"} << false;
        // A press on empty surface gives a connector no box to start from, so reaching the noun
        // draws nothing, and the menu stays closed as well.
        QTest::newRow("from empty surface onto a box") << QStringList{"empty", "nom", "nom"} << false;
    }

    void rightButtonWithoutConnector() {
        QFETCH(QStringList, path);
        QFETCH(bool, menu);

        FormFixture f;
        const int v = f.wordAt(60, 60, Qt::Key_V, "dort");
        const int n = f.wordAt(300, 220, Qt::Key_N, "chat");
        const QMap<QString, QPoint> points = {
            {"verbe", f.centre(v)},
            {"verbe+", f.centre(v) + QPoint(3, 1)},
            {"verbe corner", QPoint(f.m.zones[v].right, f.m.zones[v].bottom)},
            {"nom", f.centre(n)},
            {"empty", QPoint(200, 40)},
            {"empty2", QPoint(420, 320)},
        };
        const Pixels before = f.pixels();
        const QByteArray model = ModelBytes(f.m);

        f.press(Qt::RightButton, points[path.first()]);
        // Only the points between the first and the last become moves. A path of two points gives
        // a bare click, one of three gives a single move, and the six of "leave and come back"
        // give four.
        for (qsizetype i = 1; i + 1 < path.size(); ++i) f.move(points[path[i]]);
        f.release(Qt::RightButton, points[path.last()]);

        QCOMPARE(f.w.PopupMenu1->isVisible(), menu);
        f.w.PopupMenu1->hide();
        // The rubber line must be gone whichever way the gesture ended, and the model bytes below
        // show that nothing was recorded either.
        COMPARE_PIXELS(f.pixels(), before);
        QCOMPARE(ModelBytes(f.m), model);
        QCOMPARE(f.w.downZone, i32(NoLink));
    }

    // The rubber line is always the one line from the pressed box's centre to
    // the pointer, also once the pointer is back inside the box.
    void rubberLineFollowsThePointer() {
        FormFixture f;
        const int v = f.wordAt(60, 60, Qt::Key_V, "dort");
        f.wordAt(300, 220, Qt::Key_N, "chat");
        const Pixels before = f.pixels();
        const QPoint anchor = f.centre(v);
        // Back inside, the last point is far enough from the centre for the
        // line to show a gap.
        const QPoint inside(f.m.zones[v].left + 1, f.m.zones[v].top + 1);
        // Two points outside the box, then two inside it. The return is the part that needs care:
        // the line must go on following the pointer and not disappear or stay at its last outside
        // position.
        const QPoint steps[] = {{200, 40}, {420, 320}, f.centre(v) + QPoint(3, 1), inside};

        f.press(Qt::RightButton, anchor);
        // Unlike a left press, which shows the ghost at once, a right press draws nothing until
        // the pointer moves.
        COMPARE_PIXELS(f.pixels(), before);
        for (const QPoint& p : steps) {
            f.move(p);
            // The expected picture is built from the one before the press, with one line added. A
            // line from the previous step that was not erased would fail here.
            COMPARE_PIXELS(f.pixels(), WithDottedLine(before, anchor, p));
        }
        // Guards the test itself: if the line to this inner point changed no pixel, the last step
        // of the loop would pass even with no line drawn.
        QVERIFY(WithDottedLine(before, anchor, inside) != before);
        f.release(Qt::RightButton, inside);
        COMPARE_PIXELS(f.pixels(), before);
    }

    // Here the right drag goes from one word to another, the one ending that leaves a line on the
    // surface. The steps in between must leave no trace, so the expected picture is built from the
    // starting one and not from what the gesture drew.
    void connectorJoinsTheCentres() {
        FormFixture f;
        const int v = f.wordAt(60, 60, Qt::Key_V, "dort");
        const int n = f.wordAt(300, 220, Qt::Key_N, "chat");
        const Pixels before = f.pixels();
        const QByteArray model = ModelBytes(f.m);

        // Released off-centre on the noun: the line still ends at its centre.
        const QPoint onNoun(f.m.zones[n].left + 2, f.m.zones[n].top + 2);
        f.press(Qt::RightButton, f.centre(v));
        f.move(QPoint(200, 300));
        f.move(onNoun);
        f.release(Qt::RightButton, onNoun);

        QVERIFY(!f.w.PopupMenu1->isVisible());
        QCOMPARE(ModelBytes(f.m), model);

        // The dotted line between the centres, with both boxes drawn over it.
        Pixels expected = WithDottedLine(before, f.centre(v), f.centre(n));
        // Pixels holds the surface row by row, so point (x, y) is at y * kWidth + x. Each pixel
        // inside either box takes its value from before the line, which leaves only the stretch
        // between the two boxes.
        for (int y = 0; y < Canvas::kHeight; ++y)
            for (int x = 0; x < Canvas::kWidth; ++x)
                if (Inside(f.m.zones[v], x, y) || Inside(f.m.zones[n], x, y))
                    expected[std::size_t(y) * Canvas::kWidth + x] = before[std::size_t(y) * Canvas::kWidth + x];
        // If the boxes covered the whole line, the comparison below would prove nothing; this
        // makes sure that some dots remain visible between them.
        QVERIFY(expected != before);
        COMPARE_PIXELS(f.pixels(), expected);

        // Not stored: the next move's redraw removes it.
        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, f.centre(v));
        COMPARE_PIXELS(f.pixels(), before);
    }

    void connectorToAGroupKeepsItsBox() {
        FormFixture f;
        const int v = f.wordAt(60, 60, Qt::Key_V, "dort");
        const int g = f.wordAt(200, 200, Qt::Key_G, "le chat");
        const Pixels before = f.pixels();
        const QByteArray model = ModelBytes(f.m);

        // The release must be on the group's border band. Its centre would hit the head noun and
        // join the line to that instead.
        f.drag(Qt::RightButton, f.centre(v), Grip(f, g));

        QCOMPARE(ModelBytes(f.m), model);
        // Its double blue outline, along its edges, is drawn again over the line.
        const Tzone& gn = f.m.zones[g];
        const Canvas& c = f.w.canvas();
        int outline = 0;
        for (int y = gn.top; y <= gn.bottom; ++y)
            for (int x = gn.left; x <= gn.right; ++x) {
                // The frame looked at is three pixels wide on every side, from an edge to two
                // pixels inside it. The line may cross the rest of the group, so the inside is not
                // compared.
                const bool edge = x <= gn.left + 2 || x >= gn.right - 2 || y <= gn.top + 2 || y >= gn.bottom - 2;
                // The mask drops the top byte of the stored pixel, so that only the colour is
                // compared with clBlue. Pixels that were not blue before the drag are skipped, as
                // they are not part of the outline.
                if (!edge || (before[std::size_t(y) * Canvas::kWidth + x] & 0xFFFFFF) != clBlue) continue;
                ++outline;
                QVERIFY2(c.pixel(x, y) == clBlue, qPrintable(QString("outline at (%1, %2)").arg(x).arg(y)));
            }
        // Without a count the loop could pass by finding no blue pixel at all. More than 80 must
        // have been checked, an average of over 20 for each of the four sides.
        QVERIFY(outline > 4 * 20);
    }

    // ---- Context menu -----------------------------------------------------

    void menuStructure() {
        // No right click has happened yet, so these are the captions the menu starts with. The
        // entry "nombre" is the one whose text later depends on the word; menuTailoring covers
        // that.
        FormFixture f;
        QCOMPARE(Describe(f.w.PopupMenu1->actions()),
                 QStringList({"Modifier=Modifier", "N1=-", "Genre=Genre", "nombre=Singulier", "ppTemps=Temps",
                              "Mode=Mode", "N2=-", QString::fromUtf8("Inserer1=Insérer"), "N3=-",
                              "Ajouter1=Ajouter"}));
        QCOMPARE(Describe(f.w.item("Inserer1")->menu()->actions()),
                 QStringList({"mnuadj=Adjectif", QString::fromUtf8("mnudet=Déterminant"), "mnunom=Nom",
                              "mnuprep=Prep", "mnuGN=GN"}));
        QCOMPARE(Describe(f.w.item("Ajouter1")->menu()->actions()),
                 QStringList({"ajAdj=Adjectif", "ajAdv=Adverbe", "ajNom=Nom",
                              QString::fromUtf8("ajDet=Déterminant"), QString::fromUtf8("ajPrep=Préposition"),
                              "ajcomp=Comparatif", "ajPnom=Pronom", "ajverbe=verbe", "ajGN=GN"}));
    }

    void menuTailoring_data() {
        QTest::addColumn<QString>("previous");  // kind right-clicked first, if any
        QTest::addColumn<QString>("kind");      // "empty" for empty surface
        QTest::addColumn<bool>("plural");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("checked");

        // Each list names the visible entries in the order of kMenuItems, with the entries of a
        // submenu right after their parent. A parent can be listed with none of its own: on empty
        // surface and on a verb, Inserer1 is visible but all its mnu entries are hidden.
        const QString word = "Modifier N1 Genre nombre N2 Inserer1 mnuadj mnudet mnunom mnuprep N3 "
                             "Ajouter1 ajAdj ajNom ajDet ajPrep ajPnom ajverbe ajGN";
        const QString empty = "Inserer1 Ajouter1 ajAdj ajAdv ajNom ajDet ajPrep ajcomp ajPnom ajverbe ajGN";
        const QString gn = "Inserer1 mnuadj mnudet mnunom mnuprep N3 Ajouter1 ajAdj ajNom ajDet ajPrep "
                           "ajcomp ajPnom ajverbe ajGN";
        const QString verbe = "Modifier N1 Genre nombre ppTemps Mode N2 Inserer1 Ajouter1 ajAdj ajAdv ajNom "
                              "ajDet ajPrep ajPnom ajGN";
        const QString comp = "nombre N2 Inserer1 mnuadj mnunom N3 Ajouter1 ajPnom";
        const QString adv = "Modifier N1 Inserer1 mnuadj N3 Ajouter1 ajAdv ajPnom ajverbe";
        const QString prep = "Modifier N1 Inserer1 mnuadj mnudet mnunom mnuGN N3 Ajouter1 ajAdj ajNom ajDet "
                             "ajcomp ajPnom ajverbe ajGN";
        const QString degre = QString::fromUtf8("Degré");

        QTest::newRow("empty surface") << "" << "empty" << false << empty << "Singulier" << false;
        QTest::newRow("groupe nominal") << "" << "gn" << false << gn << "Singulier" << false;
        QTest::newRow("verb") << "" << "verbe" << false << verbe << "Personne" << false;
        // For nouns, determiners and adjectives the check mark on "nombre" means singular, so the
        // plural rows expect the same menu with the mark off.
        QTest::newRow("singular noun") << "" << "nom" << false << word << "Singulier" << true;
        QTest::newRow("plural noun") << "" << "nom" << true << word << "Singulier" << false;
        QTest::newRow("singular determiner") << "" << "det" << false << word << "Singulier" << true;
        QTest::newRow("plural adjective") << "" << "adj" << true << word << "Singulier" << false;
        QTest::newRow("comparative") << "" << "comp" << false << comp << degre << false;
        QTest::newRow("adverb") << "" << "adv" << false << adv << "Singulier" << false;
        QTest::newRow("preposition") << "" << "prep" << false << prep << "Singulier" << false;

        // Captions and check marks persist where a kind leaves them alone.
        QTest::newRow("adverb after a verb") << "verbe" << "adv" << false << adv << "Personne" << false;
        QTest::newRow("preposition after a comparative") << "comp" << "prep" << false << prep << degre << false;
        QTest::newRow("empty surface after a singular noun") << "nom" << "empty" << false << empty << "Singulier"
                                                             << true;
        // A group sets the caption but not the mark. After a noun the mark stays on; after a verb,
        // in the next row, "Personne" goes back to "Singulier". An adverb or a preposition leaves
        // both alone, so the caption of the word before remains.
        QTest::newRow("group after a singular noun") << "nom" << "gn" << false << gn << "Singulier" << true;
        QTest::newRow("group after a verb") << "verbe" << "gn" << false << gn << "Singulier" << false;
        // A verb does clear the mark, so the singular noun before it leaves no trace.
        QTest::newRow("verb after a singular noun") << "nom" << "verbe" << false << verbe << "Personne" << false;
        QTest::newRow("plural noun after a singular one") << "nom" << "nom" << true << word << "Singulier"
                                                          << false;
    }

    void menuTailoring() {
        QFETCH(QString, previous);
        QFETCH(QString, kind);
        QFETCH(bool, plural);
        QFETCH(QString, shown);
        QFETCH(QString, caption);
        QFETCH(bool, checked);

        FormFixture f;
        // The first menu is opened and hidden only for what it leaves behind in the captions and
        // marks. Its word is at (20, 20), away from the second one at (200, 150), so each click
        // finds its own box.
        if (!previous.isEmpty()) {
            const int first = f.wordAt(20, 20, KeyOf(previous), "avant");
            RightClick(f, Grip(f, first));
            QVERIFY(f.w.PopupMenu1->isVisible());
            f.w.PopupMenu1->hide();
        }
        QPoint at(420, 320);
        if (kind != "empty") {
            const int z = f.wordAt(200, 150, KeyOf(kind), "mot");
            // A new word is singular, as the rows with the mark on show, so plural is written
            // straight into the model before the menu opens. The flag is in the array of the
            // word's kind, hence the test on the kind first.
            if (plural) {
                const Tzone& box = f.m.zones[z];
                if (box.kind == kindNom) f.m.noms[box.index].singulier = 0;
                if (box.kind == kindDet) f.m.dets[box.index].singulier = 0;
                if (box.kind == kindAdj) f.m.adjs[box.index].singulier = 0;
            }
            at = Grip(f, z);
        }

        RightClick(f, at);
        QVERIFY(f.w.PopupMenu1->isVisible());
        // The entries are read while the menu is open for this word; the next right click would
        // tailor them anew.
        QCOMPARE(VisibleItems(f.w), shown.split(' '));
        QCOMPARE(f.w.item("nombre")->text(), caption);
        QCOMPARE(f.w.item("nombre")->isChecked(), checked);
        f.w.PopupMenu1->hide();
    }

    void submenuItemsDoNothing() {
        FormFixture f;
        const int n = f.wordAt(100, 60, Qt::Key_N, "chat");
        // The right click makes the noun the target and tailors the menu, so the entries are
        // triggered in the state a user would meet them in.
        RightClick(f, f.centre(n));
        f.w.PopupMenu1->hide();
        const Pixels before = f.pixels();
        const QByteArray model = ModelBytes(f.m);

        for (const char* sub : {"Inserer1", "Ajouter1"})
            for (QAction* a : f.w.item(sub)->menu()->actions()) a->trigger();

        COMPARE_PIXELS(f.pixels(), before);
        QCOMPARE(ModelBytes(f.m), model);
        QVERIFY(!f.w.Edit1->isVisible());
        QVERIFY(!f.d.isVisible());
        QVERIFY(f.w.isEnabled());
    }

    // Each opening of a submenu shows it, also after an opening in which it
    // had no item to show.
    void submenusOpenAfterAnEmptyOne_data() {
        QTest::addColumn<QString>("first");  // right-clicked first; "empty" for empty surface
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("submenu");
        QTest::addColumn<bool>("byKey");  // the Right key, or hovering
        // On empty surface and on a verb, Insérer has no visible entry, so in the first three rows
        // the first opening leaves that submenu with nothing to show. The second word gives it
        // entries again, and it must then really open.
        QTest::newRow("Insérer after empty surface, key") << "empty" << "nom" << "Inserer1" << true;
        QTest::newRow("Insérer after empty surface, hover") << "empty" << "nom" << "Inserer1" << false;
        QTest::newRow("Insérer after a verb, key") << "verbe" << "comp" << "Inserer1" << true;
        QTest::newRow("Ajouter after a comparative, key") << "comp" << "nom" << "Ajouter1" << true;
    }

    void submenusOpenAfterAnEmptyOne() {
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(QString, submenu);
        QFETCH(bool, byKey);

        FormFixture f;
        QMap<QString, QPoint> at = {{"empty", QPoint(420, 320)}};
        at["verbe"] = f.centre(f.wordAt(20, 20, Qt::Key_V, "dort"));
        at["comp"] = f.centre(f.wordAt(20, 60, Qt::Key_C, "plus"));
        at["nom"] = f.centre(f.wordAt(20, 100, Qt::Key_N, "chat"));
        QMenu* popup = f.w.PopupMenu1;
        QAction* sub = f.w.item(submenu);

        const auto open = [&](const QString& where) {
            RightClick(f, at[where]);
            QVERIFY(popup->isVisible());
            if (byKey) {
                // The entry is made the current one first, because the Right key opens the submenu
                // of the current entry.
                popup->setActiveAction(sub);
                QTest::keyClick(popup, Qt::Key_Right);
            } else {
                QTest::mouseMove(popup, popup->actionGeometry(sub).center());
                // Long enough for the submenu's delayed opening.
                QTest::qWait(2 * popup->style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, popup) + 50);
            }
        };
        open(first);
        // Escape goes to whichever popup is on top. If the submenu opened, this closes it and the
        // next line closes the menu; if it did not, one Escape closes the menu and the second must
        // not be sent, as no popup is left to take it.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        if (QApplication::activePopupWidget()) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QVERIFY(!popup->isVisible());

        open(then);
        // Shown on the screen, not only marked visible.
        QTRY_VERIFY(sub->menu()->isVisible());
        // The pointer is tested first, since a widget that was never shown may have no window of
        // its own. The window's state is checked besides the widget's because the two can differ.
        QVERIFY(sub->menu()->windowHandle() && sub->menu()->windowHandle()->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), sub->menu());
        // One Escape closes one level, so the submenu has to go before the menu. An open popup
        // would take the input meant for the next row.
        QTest::keyClick(sub->menu(), Qt::Key_Escape);
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // ---- Renaming ---------------------------------------------------------

    void renaming_data() {
        // The two values are the routes OpenRename knows. The table also serves
        // renameRefusedWhileTypingANewWord.
        QTest::addColumn<QString>("route");
        QTest::newRow("double click") << "double click";
        QTest::newRow("Modifier") << "Modifier";
    }

    void renaming() {
        QFETCH(QString, route);
        FormFixture f;
        // The verb takes zone 0, so the noun to rename is zone 1. A rename that used the starting
        // value of upZone would change the verb and be noticed.
        f.wordAt(300, 250, Qt::Key_V, "dort");
        const int n = f.wordAt(100, 80, Qt::Key_N, "chat");
        const Tzone was = f.m.zones[n];

        OpenRename(f, route, n);
        QVERIFY(f.w.renaming);
        QVERIFY(f.w.Edit1->isVisible());
        QCOMPARE(f.w.Edit1->text(), QString("chat"));
        // The editor is placed two pixels inside the top-left corner of the box, not on the
        // corner.
        QCOMPARE(f.w.Edit1->pos(), QPoint(was.left + 2, was.top + 2));

        // The keys are added after the existing text, so "chat" becomes "chaton"; a selected text
        // would have been replaced by "on".
        QTest::keyClicks(f.w.Edit1, "on");
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);

        QVERIFY(!f.w.renaming);
        QVERIFY(!f.w.Edit1->isVisible());
        QCOMPARE(f.m.mots[n].text, std::string("chaton"));
        const Tzone& now = f.m.zones[n];
        // The box is fitted to the new text from its top-left corner, which stays put. The right
        // edge is left + text width + 2, so a text 40 pixels wide in a box at 100 ends at 142; the
        // height follows the same rule.
        const Size size = f.w.MeasureText("chaton");
        QCOMPARE(now.left, was.left);
        QCOMPARE(now.top, was.top);
        QCOMPARE(int(now.right), was.left + size.width + 2);
        QCOMPARE(int(now.bottom), was.top + size.height + 2);
        // The longer word must have widened the box. This fails if the new size was never applied.
        QVERIFY(now.right > was.right);

        // Drawn for real (not inverted): exactly what a full redraw shows.
        QCOMPARE(f.w.canvas().pixel(now.left, now.centreY()), clBlue);
        const Pixels after = f.pixels();
        COMPARE_PIXELS(after, Redrawn(f));
    }

    // The text goes to the word the editor was opened on, whatever the
    // pointer did on the surface before Enter.
    void renameKeepsItsWord_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("meanwhile");
        // Two routes by three distractions give six rows. The row name is built from both texts,
        // so a failure tells which pair it was.
        for (const char* route : {"double click", "Modifier"})
            for (const char* meanwhile : {"left click on empty surface", "right click on empty surface, Escape",
                                          "left click on another word"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(route, meanwhile))) << route << meanwhile;
    }

    void renameKeepsItsWord() {
        QFETCH(QString, route);
        QFETCH(QString, meanwhile);
        FormFixture f;
        const int v = f.wordAt(300, 250, Qt::Key_V, "dort");
        const int n = f.wordAt(100, 80, Qt::Key_N, "chat");
        OpenRename(f, route, n);
        QTest::keyClicks(f.w.Edit1, "on");

        const QPoint empty(420, 320);
        // The table texts double as the selector and are told apart by how they begin, so
        // rewording a row means changing these tests as well. Anything unmatched counts as a click
        // on the other word.
        if (meanwhile.startsWith("left click on empty")) {
            QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, empty);
        } else if (meanwhile.startsWith("right click")) {
            RightClick(f, empty);
            QVERIFY(f.w.PopupMenu1->isVisible());
            // The key goes to the popup, not to the editor, so it closes the menu and leaves the
            // rename running.
            QTest::keyClick(f.w.PopupMenu1, Qt::Key_Escape);
        } else {
            // This click is released on the verb, so the surface now points at another word than
            // the editor does. Enter must still write to the noun.
            QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, f.centre(v));
        }
        QVERIFY(f.w.renaming);
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);

        QCOMPARE(f.m.mots[n].text, std::string("chaton"));
        QCOMPARE(f.m.mots[v].text, std::string("dort"));
        // Still two words: Enter changed the noun and did not add a new one.
        QCOMPARE(int(f.m.nbMots), 2);
    }

    void doubleClickOnEmptySurfaceDoesNothing() {
        FormFixture f;
        f.wordAt(100, 80, Qt::Key_N, "chat");
        const Pixels before = f.pixels();
        const QByteArray model = ModelBytes(f.m);

        // upZone starts at 0, the noun: the first click of the double click
        // is what makes the target nothing.
        QCOMPARE(f.w.upZone, 0);
        const QPoint empty(300, 250);
        // The click, the double-click event and its release are sent in the order OpenRename uses,
        // so the only difference from a rename is the place.
        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, empty);
        QTest::mouseDClick(f.w.Image1, Qt::LeftButton, {}, empty);
        QTest::mouseRelease(f.w.Image1, Qt::LeftButton, {}, empty);

        QVERIFY(!f.w.renaming);
        QVERIFY(!f.w.Edit1->isVisible());
        COMPARE_PIXELS(f.pixels(), before);
        QCOMPARE(ModelBytes(f.m), model);
    }

    // A click while a new word is typed leaves upZone as it was: at start it
    // names zone 0, which holds no word yet. A double click that follows
    // must not open the editor on it.
    void doubleClickBeforeAnyWordDoesNothing() {
        FormFixture f;
        const QPoint p(200, 150);
        // Ctrl+N starts a new noun, which is what makes the surface ignore the click that follows.
        // Escape then gives the word up, so the model is still empty at the double click.
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, p);
        QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
        // The double-click event is sent without a click before it. Once typing has ended, an
        // ordinary click would set upZone to nothing on release and the case under test would not
        // arise.
        QTest::mouseDClick(f.w.Image1, Qt::LeftButton, {}, p);
        QTest::mouseRelease(f.w.Image1, Qt::LeftButton, {}, p);
        QVERIFY(!f.w.renaming);
        QVERIFY(f.w.Edit1->isHidden());
    }

    void renameRefusedWhileTypingANewWord_data() { renaming_data(); }

    void renameRefusedWhileTypingANewWord() {
        QFETCH(QString, route);
        FormFixture f;
        const int v = f.wordAt(60, 60, Qt::Key_V, "dort");
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClicks(f.w.Edit1, "x");
        QVERIFY(f.w.creating);

        // With the double click the surface gets the events; with "Modifier" the action is
        // triggered directly, even though no menu opens while typing. Both ways must be refused.
        OpenRename(f, route, v);
        QVERIFY(!f.w.renaming);
        // The half-typed text is still there, so the refused rename did not load the verb's text
        // into the shared editor.
        QCOMPARE(f.w.Edit1->text(), QString("x"));

        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        // Enter finishes the word that was being typed: it becomes word 1, a noun as Ctrl+N asked,
        // and the verb keeps its text.
        QCOMPARE(int(f.m.nbMots), 2);
        QCOMPARE(f.m.mots[v].text, std::string("dort"));
        QCOMPARE(f.m.mots[1].text, std::string("x"));
        QCOMPARE(f.m.zones[1].kind, kindNom);
    }

    // The editor owns the pending box while a word is typed: the surface
    // takes no gesture, so the preview stays exact and is erased on Enter.
    void surfaceIgnoresGesturesWhileTypingANewWord() {
        FormFixture f;
        const int v = f.wordAt(60, 60, Qt::Key_V, "dort");
        const Tzone verb = f.m.zones[v];
        // The new word is placed at the canvas's pen position. Setting it here puts the box clear
        // of the verb and gives a known left edge to check after Enter.
        f.w.canvas().MoveTo(200, 200);
        QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClicks(f.w.Edit1, "chat");
        const Pixels withPreview = f.pixels();

        // The three gestures the surface knows are tried in turn on the verb: a move, a drag to
        // empty surface and a click for the menu. Outside typing each would have a visible effect,
        // at least while it lasts.
        f.drag(Qt::LeftButton, f.centre(v), f.centre(v) + QPoint(40, 30));
        f.drag(Qt::RightButton, f.centre(v), QPoint(300, 300));
        f.press(Qt::RightButton, f.centre(v));
        f.release(Qt::RightButton, f.centre(v));
        QVERIFY(!f.w.PopupMenu1->isVisible());
        QCOMPARE(f.m.zones[v].left, verb.left);
        COMPARE_PIXELS(f.pixels(), withPreview);

        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        // The box lands where the pen was set before the gestures, so none of them moved that
        // position.
        QCOMPARE(f.m.zones[1].left, u16(200));
        // Nothing but the two boxes: a full redraw changes no pixel.
        const Pixels committed = f.pixels();
        COMPARE_PIXELS(committed, Redrawn(f));
    }

    void onlyTheLeftButtonDoubleClicks() {
        FormFixture f;
        const int n = f.wordAt(100, 80, Qt::Key_N, "chat");
        // The middle button drags a box as the left one does, so it gets the same events on the
        // word as a real rename. Only the button differs, and the editor must stay closed.
        QTest::mouseClick(f.w.Image1, Qt::MiddleButton, {}, f.centre(n));
        QTest::mouseDClick(f.w.Image1, Qt::MiddleButton, {}, f.centre(n));
        QTest::mouseRelease(f.w.Image1, Qt::MiddleButton, {}, f.centre(n));
        QVERIFY(!f.w.renaming);
        QVERIFY(f.w.Edit1->isHidden());
    }
};

// The class with Q_OBJECT is declared in this .cpp and not in a header, so the code moc makes for
// it is included below, after the class it refers to.
PHRASE_TEST_MAIN(TestGestures)
#include "test_gestures.moc"
