// The surface and the summary frame by keyboard alone: the Tab chain, the
// focus coming back after the editor and the dialog, the current word and
// its focus rectangle, and each key against the pointer gesture it stands
// for, compared pixel for pixel.
#include <QComboBox>
#include <algorithm>
#include <QCryptographicHash>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "FormFixture.h"
#include "SurfacePixels.h"

namespace {

// The event is sent straight to the target, whether or not it holds the focus. A test that cares
// where the focus went must therefore ask for the focus widget itself.
void Key(QWidget* target, int key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(target, Qt::Key(key), mods);
}

// A verb, a groupe nominal with its head noun, and a free adjective, spread
// over the surface; zones 0, 1, 2, 3.
void Scene(FormFixture& f) {
    // The order of these calls fixes the zone numbers that the tests use as literals. Key_G adds
    // two zones, the group as 1 and its noun as 2, so the adjective becomes 3 although it is only
    // the third call.
    f.wordAt(20, 20, Qt::Key_V, "mange");
    f.wordAt(150, 100, Qt::Key_G, "chat");
    f.wordAt(300, 220, Qt::Key_J, "noir");
}

// The surface as shown on screen, at a pixel ratio of 1.
Pixels Shown(const FormFixture& f) {
    // The grab includes whatever the widget paints over its canvas, which f.pixels() leaves out.
    // RGB32 gives each pixel an opaque top byte, so the comparison rests on colour alone.
    const QImage shown = f.w.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Pixels out(std::size_t(shown.width()) * std::size_t(shown.height()));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) out[std::size_t(y) * shown.width() + x] = shown.pixel(x, y);
    return out;
}

// The box of word z grown by `by` pixels on each side, inclusive.
QRect Around(const FormFixture& f, int z, int by) {
    // Both corners passed to QRect are inclusive, like the edges of the zone. A box from 20 to 60
    // grown by 1 runs from 19 to 61 and is 43 pixels wide.
    const Tzone& b = f.m.zones[z];
    return QRect(QPoint(b.left - by, b.top - by), QPoint(b.right + by, b.bottom + by));
}

// The picture with every other pixel of these outlines inverted, as the
// surface shows its marks; a pixel on two outlines is inverted once.
Pixels WithDots(Pixels picture, const std::vector<QRect>& outlines) {
    const int w = canvas::Canvas::kWidth;
    for (int y = 0; y < canvas::Canvas::kHeight; ++y)
        for (int x = 0; x < w; ++x) {
            // True on the one-pixel border only: inside the rectangle but outside the same
            // rectangle shrunk by one pixel on each side.
            const auto on = [&](const QRect& r) { return r.contains(x, y) && !r.adjusted(1, 1, -1, -1).contains(x, y); };
            // The parity is taken from surface coordinates, not from the corner of the outline:
            // (19, 19) is inverted and (20, 19) is not, wherever the outline starts. Asking
            // whether any outline holds the pixel, instead of inverting once per outline, keeps a
            // shared pixel from being inverted back.
            if ((x + y) % 2 == 0 && std::any_of(outlines.begin(), outlines.end(), on))
                picture[std::size_t(y) * w + x] ^= 0xFFFFFF;
        }
    return picture;
}

// What both runs of a comparison end with.
struct Outcome {
    Pixels pixels;
    // The raw bytes of the zone array, so a difference in a field that is never drawn still shows.
    QByteArray zones;
};

// Both members are copies, so an Outcome can outlive the fixture it was taken from. The
// comparisons below rely on this when they let the first fixture go out of scope.
Outcome OutcomeOf(const FormFixture& f) {
    return {f.pixels(), QByteArray(reinterpret_cast<const char*>(f.m.zones.data()),
                                   qsizetype(f.m.zones.size() * sizeof(Tzone)))};
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own FormFixture, so no words, focus or open menus
// carry over from one test or row to the next.
class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    // The pointer alone, with the keyboard's code in place: every picture
    // along a session of typing, moving, linking, menus, dialog and renaming
    // is the one the program drew before there were surface keys (the
    // digest below was taken from that program), and the screen shows the
    // canvas with nothing over it.
    void thePointerAloneDrawsAsBefore() {
        FormFixture f;
        // On a denser screen the grab is made in device pixels and would no longer have the size
        // of the canvas.
        if (f.w.Image1->devicePixelRatioF() != 1) QSKIP("compares the picture at a pixel ratio of 1");
        QCryptographicHash digest(QCryptographicHash::Sha256);
        int step = 0;
        // Each call feeds the canvas and then the zones into the one running digest, so the final
        // value depends on the number and order of the calls as well as on what is drawn. Adding,
        // removing or moving a step changes the expected digest. QVERIFY2 returns from the lambda
        // only: after a mismatch the test is marked failed but the session goes on.
        const auto seen = [&] {
            const Pixels now = f.pixels();
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(now.data()), qsizetype(now.size() * 4)));
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(f.m.zones.data()),
                                          qsizetype(f.m.zones.size() * sizeof(Tzone))));
            QVERIFY2(Shown(f) == now, qPrintable(QString("step %1 shows more than the canvas").arg(step)));
            ++step;
        };
        const int verbe = f.wordAt(20, 20, Qt::Key_V, "mange");
        seen();
        // This word makes two zones, so gn is the group and gn + 1 is its noun, which the steps
        // below take hold of.
        const int gn = f.wordAt(150, 100, Qt::Key_G, QString::fromUtf8("chèvre"));
        seen();
        const int adj = f.wordAt(300, 220, Qt::Key_J, "noire");
        seen();
        f.press(Qt::LeftButton, f.centre(verbe));
        seen();
        f.move(f.centre(verbe) + QPoint(25, 40));
        seen();
        f.release(Qt::LeftButton, f.centre(verbe) + QPoint(25, 40));
        seen();
        f.drag(Qt::MiddleButton, f.centre(gn + 1), f.centre(gn + 1) + QPoint(-30, 15));
        seen();
        f.press(Qt::RightButton, f.centre(verbe));
        seen();
        // The right button is still down over an empty part of the surface here, so the digest
        // also covers a connector whose loose end is over no word.
        f.move({400, 30});
        seen();
        f.move(f.centre(adj));
        seen();
        f.release(Qt::RightButton, f.centre(adj));
        seen();
        f.press(Qt::RightButton, f.centre(adj));
        f.move({460, 340});
        seen();
        f.release(Qt::RightButton, {460, 340});
        seen();
        // A right press and release on the same spot opens the menu. It is hidden again and its
        // item triggered directly, so the step does not depend on where the menu appears; the
        // command still acts on the word that was right-clicked.
        f.press(Qt::RightButton, f.centre(gn + 1));
        f.release(Qt::RightButton, f.centre(gn + 1));
        f.w.PopupMenu1->hide();
        f.w.item("Genre")->trigger();
        f.d.ComboBox1->setCurrentIndex(1);
        f.d.Button1->click();
        seen();
        // Together these three calls make one whole double click that ends with the button up. It
        // opens the editor on the adjective, and the lines after it fill in and confirm the new
        // text.
        QTest::mouseClick(f.w.Image1, Qt::LeftButton, {}, f.centre(adj));
        QTest::mouseDClick(f.w.Image1, Qt::LeftButton, {}, f.centre(adj));
        QTest::mouseRelease(f.w.Image1, Qt::LeftButton, {}, f.centre(adj));
        f.w.Edit1->setText("grise");
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        seen();
        QTest::mouseClick(f.w.Label3, Qt::LeftButton);
        seen();
        // Checked before the digest because it fails readably: the f shows that the dialog reached
        // the noun, and grise that the rename took effect.
        QCOMPARE(f.w.Label3->caption(), QString::fromUtf8("phrase : mange(?/?)  chèvre(f/s) grise(?/s)"));
        QCOMPARE(digest.result().toHex(), QByteArray("2b1825abf24a230b05e8dd22eff195183daf879fab099889eeadf3c2993eceae"));
    }

    void tabGoesFromTheSurfaceToTheSummary() {
        FormFixture f;
        QCOMPARE(QApplication::focusWidget(), f.w.Image1);
        Key(f.w.Image1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.w.Label3);
        // The chain has just two stops, so a second Tab comes back round to the surface.
        Key(f.w.Label3, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.w.Image1);
        // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
        Key(f.w.Image1, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.w.Label3);
        // A click on the surface brings the focus back.
        f.press(Qt::LeftButton, {400, 300});
        f.release(Qt::LeftButton, {400, 300});
        QCOMPARE(QApplication::focusWidget(), f.w.Image1);
    }

    void focusComesBackToTheSurface_data() {
        // The test reads the route from this text, by its first word, its ending or the whole
        // string. Reword a row only together with the conditions that match it.
        QTest::addColumn<QString>("route");
        for (const char* r : {"Enter after a new word", "Escape from a new word", "Enter after a rename",
                              "Escape from a rename", "Valider", "Annuler", "Escape in the dialog",
                              "dialog closed"})
            QTest::newRow(r) << QString(r);
    }
    void focusComesBackToTheSurface() {
        QFETCH(QString, route);
        FormFixture f;
        const int z = f.wordAt(20, 20, Qt::Key_N, "chat");
        Key(f.w.Image1, Qt::Key_Tab);  // the focus elsewhere first
        if (route.endsWith("new word")) {
            // Sent to the window, not to the surface, since at this point the focus is on the
            // summary.
            Key(&f.w, Qt::Key_N, Qt::ControlModifier);
            FormFixture::type(f.w.Edit1, "x");
            Key(f.w.Edit1, route.startsWith("Enter") ? Qt::Key_Return : Qt::Key_Escape);
        } else if (route.endsWith("rename")) {
            f.w.StartRename(z);
            Key(f.w.Edit1, route.startsWith("Enter") ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            // Stands in for opening the menu on the word: the command takes its target from
            // upZone, so this must be set before the call.
            f.w.upZone = z;
            f.w.GenreClick();
            QVERIFY(f.d.isVisible());
            if (route == "Valider") f.d.Button1->click();
            if (route == "Annuler") f.d.Button2->click();
            // Sent to the combo box inside the dialog, so the test also covers Escape reaching the
            // dialog through the child that has the key.
            if (route == "Escape in the dialog") Key(f.d.ComboBox1, Qt::Key_Escape);
            if (route == "dialog closed") f.d.close();
            QVERIFY(!f.d.isVisible());
        }
        // Asks the window for its own focus child instead of asking the application. That answer
        // does not depend on the window having become active again after the dialog closed.
        QCOMPARE(f.w.focusWidget(), f.w.Image1);
    }

    // A rename keeps its editor's focus when the surface is clicked.
    void aRenameKeepsTheFocus() {
        FormFixture f;
        const int z = f.wordAt(20, 20, Qt::Key_N, "chat");
        f.w.StartRename(z);
        f.press(Qt::LeftButton, {400, 300});
        f.release(Qt::LeftButton, {400, 300});
        QCOMPARE(QApplication::focusWidget(), f.w.Edit1);
    }

    void theCurrentWordFollowsTheKeys() {
        FormFixture f;
        // NoLink also stands for "no current word". The cast is there because QCOMPARE wants the
        // same type on both sides.
        QCOMPARE(f.w.currentWord, i32(NoLink));
        Key(f.w.Image1, Qt::Key_Right);  // nothing to go to
        QCOMPARE(f.w.currentWord, i32(NoLink));
        Scene(f);
        QCOMPARE(f.w.currentWord, 3);  // the word just added
        // Each row starts from where the row before it ended. Right and Down go to the next zone
        // number, Left and Up to the previous one, whatever the positions on the surface. The ends
        // do not wrap: Left at 0 stays at 0, and Right at 3 stays at 3.
        const std::pair<int, int> steps[] = {
            {Qt::Key_Home, 0}, {Qt::Key_Left, 0}, {Qt::Key_Up, 0},     {Qt::Key_Right, 1}, {Qt::Key_Down, 2},
            {Qt::Key_End, 3},  {Qt::Key_Right, 3}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2},    {Qt::Key_Left, 1},
        };
        for (const auto& [key, expected] : steps) {
            Key(f.w.Image1, key);
            QCOMPARE(f.w.currentWord, expected);
        }
        // The word last clicked, with any button.
        f.press(Qt::RightButton, f.centre(3));
        f.release(Qt::RightButton, f.centre(3));
        f.w.PopupMenu1->hide();
        QCOMPARE(f.w.currentWord, 3);
        f.press(Qt::LeftButton, f.centre(0));
        f.release(Qt::LeftButton, f.centre(0));
        QCOMPARE(f.w.currentWord, 0);
        // The word just renamed.
        f.w.StartRename(2);
        // Return with the text untouched still counts as a rename and makes word 2 current, where
        // the click before had left 0.
        Key(f.w.Edit1, Qt::Key_Return);
        QCOMPARE(f.w.currentWord, 2);
    }

    void theFocusRectangleShowsOnlyAfterAKey() {
        FormFixture f;
        if (f.w.Image1->devicePixelRatioF() != 1) QSKIP("compares the picture at a pixel ratio of 1");
        Scene(f);
        // This local has the same name as the namespace canvas. The loops below still compile
        // because a name before :: is looked up among namespaces and types only.
        const Pixels canvas = f.pixels();
        // Typing with Enter is no surface key: nothing shows.
        QCOMPARE(f.w.focusWidget(), f.w.Image1);
        // Having the focus is not enough for the rectangle to show; a key pressed on the surface
        // must come first.
        QCOMPARE(f.w.Image1->focusBox(), std::nullopt);
        COMPARE_PIXELS(Shown(f), canvas);

        // Scene leaves the adjective, zone 3, current, so one step left lands on zone 2, the noun
        // inside the group.
        Key(f.w.Image1, Qt::Key_Left);
        const Tzone& z = f.m.zones[2];
        const QRect outline(QPoint(z.left - 1, z.top - 1), QPoint(z.right + 1, z.bottom + 1));
        QCOMPARE(f.w.Image1->focusBox(), std::optional<QRect>(outline));
        COMPARE_PIXELS(f.pixels(), canvas);  // never drawn into the canvas
        const Pixels shown = Shown(f);
        // Counts the dots so that the loop cannot pass for nothing: an outline lying outside the
        // picture would leave every pixel equal to the canvas and still satisfy each comparison.
        int inverted = 0;
        for (int y = 0; y < canvas::Canvas::kHeight; ++y)
            for (int x = 0; x < canvas::Canvas::kWidth; ++x) {
                const std::size_t i = std::size_t(y) * canvas::Canvas::kWidth + x;
                const bool onOutline = outline.contains(x, y) && !outline.adjusted(1, 1, -1, -1).contains(x, y);
                const bool dot = onOutline && (x + y) % 2 == 0;
                QCOMPARE(shown[i], dot ? canvas[i] ^ 0xFFFFFF : canvas[i]);
                inverted += dot;
            }
        QVERIFY(inverted > 20);

        // Gone with the focus, back with it, gone at a pointer press.
        Key(f.w.Image1, Qt::Key_Tab);
        QCOMPARE(f.w.Image1->focusBox(), std::nullopt);
        COMPARE_PIXELS(Shown(f), canvas);
        Key(f.w.Label3, Qt::Key_Backtab, Qt::ShiftModifier);
        // The rectangle returns with the focus alone, with no further arrow key on the surface.
        QVERIFY(f.w.Image1->focusBox());
        // Checked between press and release, since the press by itself must remove the rectangle.
        // The point is away from every word, so the click changes nothing in the canvas.
        f.press(Qt::LeftButton, {460, 340});
        QCOMPARE(f.w.Image1->focusBox(), std::nullopt);
        f.release(Qt::LeftButton, {460, 340});
        COMPARE_PIXELS(Shown(f), canvas);
    }

    // Each press is one left drag of that distance, released.
    void ctrlArrowsMoveLikeADrag_data() {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        // The distance of a single key press: 1 pixel with Ctrl, 10 with Ctrl+Shift. The test
        // applies it twice.
        QTest::addColumn<QPoint>("distance");
        QTest::newRow("verb right by 1") << 0 << int(Qt::Key_Right) << false << QPoint(1, 0);
        QTest::newRow("verb up by 10") << 0 << int(Qt::Key_Up) << true << QPoint(0, -10);
        QTest::newRow("groupe nominal left by 10") << 1 << int(Qt::Key_Left) << true << QPoint(-10, 0);
        QTest::newRow("head noun down by 1: its group moves") << 2 << int(Qt::Key_Down) << false << QPoint(0, 1);
        QTest::newRow("adjective down by 10") << 3 << int(Qt::Key_Down) << true << QPoint(0, 10);
    }
    void ctrlArrowsMoveLikeADrag() {
        QFETCH(int, word);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QPoint, distance);
        // A group is gripped one pixel inside its left edge, because its centre can fall on the
        // noun it encloses. Other words are gripped at their centre.
        const auto grip = [](FormFixture& f, int z) {
            const Tzone& box = f.m.zones[z];
            return box.kind == kindGN ? QPoint(box.left + 1, box.centreY()) : f.centre(z);
        };
        Outcome dragged;
        {
            // The inner scope destroys this fixture before the keyboard run builds its own, so two
            // windows never compete for the focus.
            FormFixture f;
            Scene(f);
            const QPoint from = grip(f, word);
            f.drag(Qt::LeftButton, from, from + distance);
            // The second drag starts where the first one left the grip. For "verb up by 10" the
            // grip goes from y to y - 10 and then to y - 20, just as two key presses should take
            // it.
            f.drag(Qt::LeftButton, from + distance, from + 2 * distance);
            dragged = OutcomeOf(f);
        }
        FormFixture f;
        Scene(f);
        Key(f.w.Image1, Qt::Key_Home);
        // From word 0, as many steps right as the word's number: none for the verb, three for the
        // adjective.
        for (int i = 0; i < word; ++i) Key(f.w.Image1, Qt::Key_Right);
        const Qt::KeyboardModifiers mods = shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        Key(f.w.Image1, key, mods);
        Key(f.w.Image1, key, mods);
        COMPARE_PIXELS(OutcomeOf(f).pixels, dragged.pixels);
        QCOMPARE(OutcomeOf(f).zones, dragged.zones);
        // Moving a word must not change which word is current.
        QCOMPARE(f.w.currentWord, word);
    }

    // Space, a word, Space again draws what a right drag between them draws.
    void spaceLinksLikeARightDrag() {
        Outcome dragged;
        {
            FormFixture f;
            Scene(f);
            f.press(Qt::RightButton, f.centre(0));
            f.move(f.centre(3));
            f.release(Qt::RightButton, f.centre(3));
            dragged = OutcomeOf(f);
        }
        FormFixture f;
        Scene(f);
        const Pixels before = f.pixels();
        Key(f.w.Image1, Qt::Key_Home);
        Key(f.w.Image1, Qt::Key_Space);
        // The first Space only records the source. Nothing is drawn into the canvas while the
        // current word is still the source itself.
        COMPARE_PIXELS(f.pixels(), before);
        Key(f.w.Image1, Qt::Key_Right);
        Key(f.w.Image1, Qt::Key_End);  // the loose end follows the current word
        // The line went to word 1 before it went to word 3. Comparing with the untouched picture
        // plus a single line proves that the earlier line was fully erased.
        COMPARE_PIXELS(f.pixels(), WithDottedLine(before, f.centre(0), f.centre(3)));
        Key(f.w.Image1, Qt::Key_Space);
        COMPARE_PIXELS(f.pixels(), dragged.pixels);
        QCOMPARE(OutcomeOf(f).zones, dragged.zones);
        QCOMPARE(f.w.upZone, 3);
        // A right release can open a menu, but the Space that ends a connector must not.
        QVERIFY(!QApplication::activePopupWidget());
    }

    // While a connector started by Space is under way, its source word
    // carries a double dotted outline of its own beside the current word's
    // focus rectangle; both are shown over the picture, never drawn into it.
    void aConnectorUnderWayMarksItsSource() {
        FormFixture f;
        if (f.w.Image1->devicePixelRatioF() != 1) QSKIP("compares the picture at a pixel ratio of 1");
        Scene(f);
        const Pixels before = f.pixels();
        Key(f.w.Image1, Qt::Key_Home);
        // Two rings, 1 and 3 pixels outside the box of the source word.
        const std::vector<QRect> source = {Around(f, 0, 1), Around(f, 0, 3)};
        Key(f.w.Image1, Qt::Key_Space);
        COMPARE_PIXELS(f.pixels(), before);
        // The source is still the current word, so its focus rectangle falls exactly on the inner
        // ring. The expected picture has two outlines, not three, and the shared one must not be
        // inverted twice and so vanish.
        COMPARE_PIXELS(Shown(f), WithDots(before, source));
        Key(f.w.Image1, Qt::Key_End);
        const Pixels withLine = f.pixels();
        QVERIFY(withLine != before);
        // With the current word moved to 3, its focus rectangle parts from the source's rings and
        // all three outlines show.
        COMPARE_PIXELS(Shown(f), WithDots(withLine, {source[0], source[1], Around(f, 3, 1)}));
        Key(f.w.Image1, Qt::Key_Escape);
        COMPARE_PIXELS(f.pixels(), before);
        // Escape removes the line and the source's rings but leaves word 3 current, so its focus
        // rectangle stays.
        COMPARE_PIXELS(Shown(f), WithDots(before, {Around(f, 3, 1)}));
        Key(f.w.Image1, Qt::Key_Tab);
        COMPARE_PIXELS(Shown(f), before);
    }

    void aConnectorCancelledLeavesNothing_data() {
        // These strings drive the branches of the test, so a row and the condition that matches it
        // must change together.
        QTest::addColumn<QString>("how");
        for (const char* how : {"Escape", "Space on the first word", "pointer press", "focus elsewhere",
                                "release of a button held since before"})
            QTest::newRow(how) << QString(how);
    }
    void aConnectorCancelledLeavesNothing() {
        QFETCH(QString, how);
        FormFixture f;
        Scene(f);
        const Pixels before = f.pixels();
        // A press on an empty part of the surface does not make the keys wait, so the connector
        // can still be started with the button down. The release further down is then the event
        // that must cancel it.
        if (how.startsWith("release")) f.press(Qt::RightButton, {460, 340});
        Key(f.w.Image1, Qt::Key_Home);
        Key(f.w.Image1, Qt::Key_Space);
        Key(f.w.Image1, Qt::Key_End);
        // Makes sure a line was really drawn; without this, the final comparison would also pass
        // if Space had done nothing.
        QVERIFY(f.pixels() != before);
        if (how == "Escape") Key(f.w.Image1, Qt::Key_Escape);
        if (how == "Space on the first word") {
            // Back on its source, the second Space has no other word to link to, so it ends the
            // connector without making a link.
            Key(f.w.Image1, Qt::Key_Home);
            Key(f.w.Image1, Qt::Key_Space);
        }
        if (how == "pointer press") f.press(Qt::RightButton, {460, 340});
        if (how == "focus elsewhere") Key(f.w.Image1, Qt::Key_Tab);
        if (how.startsWith("release")) f.release(Qt::RightButton, {460, 340});
        COMPARE_PIXELS(f.pixels(), before);
        // The flag is checked besides the picture: if it stayed set with the line erased, the next
        // Space would still be taken as the end of a connector.
        QVERIFY(!f.w.keyLink);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // A move, a menu or a rename while a connector is under way drops the
    // connector first, exactly as Escape would, then does what it does.
    void otherKeysDropAConnectorFirst_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier);
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void otherKeysDropAConnectorFirst() {
        QFETCH(int, key);
        QFETCH(int, mods);
        // What one run leaves behind, taken while the menu or editor is still open.
        struct Seen {
            Outcome outcome;
            bool renaming, menu;
            i32 current;
        };
        // The two runs differ by a single Escape before the key under test. Equal results
        // therefore mean that the key itself dropped the connector and then did its normal work.
        const auto run = [&](bool escapeFirst) -> Seen {
            FormFixture f;
            Scene(f);
            Key(f.w.Image1, Qt::Key_Home);
            Key(f.w.Image1, Qt::Key_Space);
            Key(f.w.Image1, Qt::Key_End);
            if (escapeFirst) Key(f.w.Image1, Qt::Key_Escape);
            Key(f.w.Image1, key, Qt::KeyboardModifiers(mods));
            // Must be read before the menu is hidden on the next line, or menu would be false in
            // both runs and prove nothing.
            const Seen seen{OutcomeOf(f), f.w.renaming, f.w.PopupMenu1->isVisible(), f.w.currentWord};
            f.w.PopupMenu1->hide();
            // The QVERIFY macros contain a bare return, which does not compile in a lambda that
            // returns a value, so the failure is reported by a direct call.
            if (f.w.keyLink) QTest::qFail("the connector is still under way", __FILE__, __LINE__);
            return seen;
        };
        const Seen escaped = run(true);
        const Seen direct = run(false);
        COMPARE_PIXELS(direct.outcome.pixels, escaped.outcome.pixels);
        QCOMPARE(direct.outcome.zones, escaped.outcome.zones);
        QCOMPARE(direct.renaming, escaped.renaming);
        QCOMPARE(direct.menu, escaped.menu);
        // The key acts on the word where the connector's loose end was, 3, not on its source, 0.
        QCOMPARE(direct.current, 3);
    }

    void menuKeysOpenTheWordsMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << false;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << true;
    }
    void menuKeysOpenTheWordsMenu() {
        QFETCH(int, key);
        QFETCH(bool, shift);
        FormFixture f;
        Scene(f);
        QStringList byPointer;
        f.press(Qt::RightButton, f.centre(0));
        f.release(Qt::RightButton, f.centre(0));
        // The names of the visible items only, in menu order: the right click sets the reference
        // that the key's menu must match.
        for (QAction* a : f.w.PopupMenu1->actions())
            if (a->isVisible()) byPointer << a->objectName();
        f.w.PopupMenu1->hide();

        Key(f.w.Image1, Qt::Key_End);
        Key(f.w.Image1, Qt::Key_Home);
        // Deliberately points at another word. The check for 0 below can then pass only if the key
        // sets upZone from the current word.
        f.w.upZone = 3;
        Key(f.w.Image1, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
        // Polls with the event loop running, so the menu may open after the key event has
        // returned.
        QTRY_VERIFY(f.w.PopupMenu1->isVisible());
        QStringList byKey;
        for (QAction* a : f.w.PopupMenu1->actions())
            if (a->isVisible()) byKey << a->objectName();
        QCOMPARE(byKey, byPointer);
        // The same menu item carries a text that depends on the word; for the verb it reads
        // Personne.
        QCOMPARE(f.w.item("nombre")->text(), QString("Personne"));
        QCOMPARE(f.w.upZone, 0);
        QCOMPARE(f.w.PopupMenu1->accessibleName(), QString("mange"));
        const Tzone& box = f.m.zones[0];
        // With no pointer position to use, the menu opens at the centre of the word, converted to
        // screen coordinates.
        QCOMPARE(f.w.PopupMenu1->pos(), f.w.Image1->mapToGlobal(QPoint(box.centreX(), box.centreY())));
        f.w.PopupMenu1->hide();
        // Triggered after the menu has been hidden, so the target word must outlast the menu.
        f.w.item("Modifier")->trigger();
        QVERIFY(f.w.renaming);
        QCOMPARE(f.w.renameZone, 0);
    }

    // Opened by a key, the menu has its first item chosen, so a screen
    // reader speaks it at once; a right click opens it with none.
    void aMenuOpenedByKeyHasItsFirstItemChosen_data() {
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("first");
        QTest::newRow("verb") << 0 << "Modifier";
        QTest::newRow("groupe nominal") << 1 << "Inserer1";
        QTest::newRow("adjective") << 3 << "Modifier";
    }
    void aMenuOpenedByKeyHasItsFirstItemChosen() {
        QFETCH(int, word);
        QFETCH(QString, first);
        FormFixture f;
        Scene(f);
        QMenu* menu = f.w.PopupMenu1;
        const Tzone& box = f.m.zones[word];
        // The same grip as for the drags: just inside the left edge of a group, so that the click
        // does not land on its noun.
        const QPoint grip = box.kind == kindGN ? QPoint(box.left + 1, box.centreY()) : f.centre(word);
        f.press(Qt::RightButton, grip);
        f.release(Qt::RightButton, grip);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->activeAction(), nullptr);
        menu->hide();
        // The right click has already made the word current, so the Menu key needs no arrow keys
        // before it.
        QCOMPARE(f.w.currentWord, word);
        Key(f.w.Image1, Qt::Key_Menu);
        // Waits for both conditions, as the item may be chosen a moment after the menu becomes
        // visible.
        QTRY_VERIFY(menu->isVisible() && menu->activeAction());
        QCOMPARE(menu->activeAction()->objectName(), first);
        menu->hide();
    }

    void f2Renames() {
        FormFixture f;
        Scene(f);
        Key(f.w.Image1, Qt::Key_Home);
        Key(f.w.Image1, Qt::Key_F2);
        QVERIFY(f.w.Edit1->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.w.Edit1);
        QCOMPARE(f.w.Edit1->text(), QString("mange"));
        QCOMPARE(f.w.Edit1->accessibleName(), QString("Renommer mange"));
        // The editor opens with the old text in it. Selecting all of it makes the typed word
        // replace "mange" instead of being added to it.
        f.w.Edit1->selectAll();
        FormFixture::type(f.w.Edit1, "dort");
        Key(f.w.Edit1, Qt::Key_Return);
        QCOMPARE(f.m.mots[0].text, std::string("dort"));
        QCOMPARE(QApplication::focusWidget(), f.w.Image1);
        QCOMPARE(f.w.currentWord, 0);
    }

    // Keys wait while the pointer drives a gesture.
    void keysWaitDuringAPointerGesture() {
        FormFixture f;
        Scene(f);
        f.press(Qt::LeftButton, f.centre(0));
        Key(f.w.Image1, Qt::Key_Right, Qt::ControlModifier);
        Key(f.w.Image1, Qt::Key_Space);
        QVERIFY(!f.w.keyLink);
        f.release(Qt::LeftButton, f.centre(0));
        // The word was placed at x = 20. Had Ctrl+Right been obeyed during the press, the left
        // edge would now be 21.
        QCOMPARE(f.m.zones[0].left, u16(20));
    }

    void enterOrSpaceOnTheSummaryLists_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterOrSpaceOnTheSummaryLists() {
        QFETCH(int, key);
        FormFixture f;
        f.wordAt(20, 20, Qt::Key_N, "chat");
        // Taken while the surface still has the focus, as the reference for the frame that appears
        // on the summary after Tab.
        const QImage unfocused = f.w.Label3->grab().toImage();
        Key(f.w.Image1, Qt::Key_Tab);
        QVERIFY(f.w.Label3->grab().toImage() != unfocused);  // the focus frame
        Key(f.w.Label3, key);
        QCOMPARE(f.w.Label3->caption(), QString("phrase : chat(?/s)"));
    }

    void theMenuBarByKeyboard() {
        FormFixture f;
        Key(&f.w, Qt::Key_F10);
        // F10 sent to the window opens the first menu as a popup. It is hidden before the Alt
        // check so that the bar is grabbed with no menu open.
        QTRY_COMPARE(QApplication::activePopupWidget(), f.w.Fichier);
        f.w.Fichier->hide();

        // Alt alone highlights "&Fichier" where nothing showed before.
        QMenuBar* bar = f.w.menuBar();
        const QImage plain = bar->grab().toImage();
        // Press and release are sent separately because only a tap of Alt, with no other key
        // between them, moves the keyboard to the menu bar.
        QTest::keyPress(&f.w, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(&f.w, Qt::Key_Alt);
        QCOMPARE(bar->activeAction(), f.w.Fichier->menuAction());
        const QImage chosen = bar->grab().toImage();
        QVERIFY(chosen != plain);
        // The pointer over it, with no keyboard, draws it as the style does.
        Key(bar, Qt::Key_Escape);
        QTest::mouseMove(bar, bar->actionGeometry(f.w.Fichier->menuAction()).center());
        QCOMPARE(bar->grab().toImage(), plain);
    }
};

// The test class is declared in a source file, so the moc output included below must come after it
// for its slots to be known to Qt.
PHRASE_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
