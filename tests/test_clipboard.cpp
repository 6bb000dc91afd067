// Copying to the clipboard: the keys, where they act and where they leave
// the editor or "Comparatif" alone; the drawing's picture, as the screen
// shows it at each pixel ratio, without the keyboard's or a gesture's marks;
// the summary's text; a blank surface copying nothing.
#include <QClipboard>
#include <QMimeData>
#include <cmath>

#include "FormFixture.h"

namespace {

void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(target, key, mods); }

const QKeyCombination kCopyKeys[] = {Qt::CTRL | Qt::Key_Insert, Qt::CTRL | Qt::SHIFT | Qt::Key_C};

void Copy(QWidget* target, QKeyCombination key) { Key(target, key.key(), key.keyboardModifiers()); }

QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

// A sentence spread over the surface, a connector drawn with the keys, the
// current word still marked on the surface (which has the focus).
void Scene(FormFixture& f) {
    f.wordAt(40, 30, Qt::Key_D, "Les");
    f.wordAt(120, 90, Qt::Key_N, QString::fromUtf8("sœurs"));
    f.wordAt(260, 200, Qt::Key_E, "sur");
    Key(f.w.Image1, Qt::Key_Home);
    Key(f.w.Image1, Qt::Key_Space);
    Key(f.w.Image1, Qt::Key_Right);
    Key(f.w.Image1, Qt::Key_Space);
    QVERIFY(f.w.Image1->hasFocus());
    QVERIFY(f.w.Image1->focusBox());
}

// The first device pixel showing surface pixel `edge`, the surface's corner
// on a device pixel.
int Device(int edge, qreal ratio) { return int(std::ceil(edge * ratio - 1e-9)); }

// The surface as Image1 draws it, with nothing over it, the device pixels of
// the surface's [left, right] x [top, bottom] cut out. A device pixel the
// surface covers only in part at its right or bottom edge (at fractional
// ratios) shows the window there, and is left out.
QImage Shown(FormFixture& f, QRect area) {
    const std::optional<QRect> box = f.w.Image1->focusBox(), source = f.w.Image1->linkSource();
    f.w.Image1->setFocusBox(std::nullopt);
    f.w.Image1->setLinkSource(std::nullopt);
    const QImage shown = f.w.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    f.w.Image1->setFocusBox(box);
    f.w.Image1->setLinkSource(source);
    const qreal r = f.w.Image1->devicePixelRatioF();
    const QRect whole(0, 0, int(473 * r), int(353 * r));
    return shown.copy(QRect(QPoint(Device(area.left(), r), Device(area.top(), r)),
                            QPoint(Device(area.right() + 1, r) - 1, Device(area.bottom() + 1, r) - 1)) &
                      whole);
}

QImage Pasted() { return Clipboard()->image().convertToFormat(QImage::Format_RGB32); }

// Whether the clipboard's picture is the surface as shown there.
bool PastedAsShown(FormFixture& f, QRect area) {
    const QImage shown = Shown(f, area);
    return Pasted().copy(QRect(QPoint(0, 0), shown.size())) == shown;
}

// The non-white pixels of the canvas, found the slow way.
QRect InkOf(const canvas::Canvas& c) {
    QRect ink;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) != canvas::clWhite) ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void init() { Clipboard()->clear(); }

    // Either key, on the surface, copies the drawing: the surface as shown
    // around its ink with 8 pixels to spare, at the screen's density, without
    // the focus rectangle; image data alone, no text beside it.
    void eitherKeyCopiesThePictureAsShown_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+Insert") << 0;
        QTest::newRow("Ctrl+Shift+C") << 1;
    }
    void eitherKeyCopiesThePictureAsShown() {
        QFETCH(int, key);
        FormFixture f;
        Scene(f);
        const qsizetype words = f.m.nbMots;
        Copy(f.w.Image1, kCopyKeys[key]);

        const QMimeData* data = Clipboard()->mimeData();
        QVERIFY(data && data->hasImage());
        QVERIFY(!data->hasText());
        for (const QString& format : data->formats()) QVERIFY2(!format.startsWith("text/"), qPrintable(format));

        const QRect ink = InkOf(f.w.canvas());
        const QRect area = ink.adjusted(-8, -8, 8, 8);
        QVERIFY(QRect(0, 0, 473, 353).contains(area));
        const QImage pasted = Pasted();
        const qreal r = f.w.Image1->devicePixelRatioF();
        QCOMPARE(pasted.size(), QSize(Device(area.right() + 1, r) - Device(area.left(), r),
                                      Device(area.bottom() + 1, r) - Device(area.top(), r)));
        QVERIFY(PastedAsShown(f, area));
        // Marked at the screen's density, to paste at the size it is shown.
        QCOMPARE(pasted.dotsPerMeterX(), qRound(96 / 0.0254 * r));
        // Nothing else happened: no word, no editor.
        QCOMPARE(f.m.nbMots, words);
        QVERIFY(!f.w.Edit1->isVisible());
        QVERIFY(f.w.Image1->hasFocus());
    }

    // Ink against the surface's edges: the margin stops there.
    void thePictureStopsAtTheSurfacesEdges() {
        FormFixture f;
        f.wordAt(0, 0, Qt::Key_V, "dort");
        f.wordAt(460, 345, Qt::Key_N, "chat");
        Copy(f.w.Image1, kCopyKeys[0]);
        const QRect all(0, 0, 473, 353);
        QVERIFY(InkOf(f.w.canvas()).adjusted(-8, -8, 8, 8).contains(all));
        QVERIFY(PastedAsShown(f, all));
    }

    // A gesture under way, by key or pointer, has its marks in the canvas;
    // the copy is the drawing without them.
    void aGestureUnderWayIsLeftOut_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("connector by Space") << "space";
        QTest::newRow("connector by the right button") << "right";
        QTest::newRow("move by the left button") << "left";
    }
    void aGestureUnderWayIsLeftOut() {
        QFETCH(QString, gesture);
        FormFixture f;
        Scene(f);
        Copy(f.w.Image1, kCopyKeys[0]);
        const QImage before = Pasted();
        const std::vector<std::uint32_t> pixels = f.pixels();
        Clipboard()->clear();
        if (gesture == "space") {
            Key(f.w.Image1, Qt::Key_Home);
            Key(f.w.Image1, Qt::Key_Space);
            Key(f.w.Image1, Qt::Key_End);
            QVERIFY(f.w.keyLink);
        } else {
            f.press(gesture == "right" ? Qt::RightButton : Qt::LeftButton, f.centre(0));
            f.move(f.centre(2) + QPoint(30, 40));
        }
        QVERIFY(f.pixels() != pixels);
        Copy(f.w.Image1, kCopyKeys[0]);
        QVERIFY(Pasted() == before);
        // The gesture goes on.
        QVERIFY(f.pixels() != pixels);
        QVERIFY(f.w.downZone != NoLink);
    }

    // Nothing drawn, or nothing left on the surface: the clipboard keeps
    // what it held.
    void aBlankSurfaceCopiesNothing_data() {
        QTest::addColumn<bool>("drawn");
        QTest::newRow("never drawn") << false;
        QTest::newRow("drawn blank") << true;
    }
    void aBlankSurfaceCopiesNothing() {
        QFETCH(bool, drawn);
        FormFixture f;
        if (drawn) f.w.drawing().RedrawAll();
        QCOMPARE(f.w.canvas().exists(), drawn);
        Clipboard()->setText("avant");
        for (const QKeyCombination key : kCopyKeys) Copy(&f.w, key);
        QCOMPARE(Clipboard()->text(), QString("avant"));
        QVERIFY(Clipboard()->image().isNull());
    }

    // From the summary frame, its caption as shown, line by line, with œ
    // and the accents as typed; as plain text alone.
    void theSummaryFrameCopiesItsText() {
        FormFixture f;
        Scene(f);
        Key(f.w.Image1, Qt::Key_Tab);
        QVERIFY(f.w.Label3->hasFocus());
        Copy(f.w.Label3, kCopyKeys[0]);
        QCOMPARE(Clipboard()->text(),
                 QString::fromUtf8("Traduction :\nBientôt\n Ce cadre contiendra\n la phrase écrite en français."));
        Key(f.w.Label3, Qt::Key_Return);
        Copy(f.w.Label3, kCopyKeys[1]);
        QCOMPARE(Clipboard()->text(), QString::fromUtf8("phrase : Les(?/s) sœurs(?/s) sur"));
        QCOMPARE(Clipboard()->mimeData()->formats(), QStringList{"text/plain"});
        QCOMPARE(Clipboard()->mimeData()->data("text/plain"), QByteArray("phrase : Les(?/s) s\xC5\x93urs(?/s) sur"));
    }

    // Ctrl+C is still "Comparatif", Ctrl+Shift+C never starts one.
    void ctrlShiftCIsNoComparatif() {
        FormFixture f;
        Key(&f.w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!f.w.Edit1->isVisible());
        QVERIFY(!f.w.creating);
        Key(&f.w, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(f.w.Edit1->isVisible());
        QCOMPARE(f.w.Edit1->accessibleName(), QString("Nouveau comparatif ou superlatif"));
    }

    // While a word is typed, Ctrl+Insert copies the editor's selection, as
    // a line edit does, and Ctrl+Shift+C does nothing; the word goes on.
    void theEditorKeepsCtrlInsert() {
        FormFixture f;
        f.wordAt(40, 30, Qt::Key_D, "Les");
        Key(&f.w, Qt::Key_N, Qt::ControlModifier);
        FormFixture::type(f.w.Edit1, "chats");
        f.w.Edit1->setSelection(1, 3);
        Copy(f.w.Edit1, kCopyKeys[1]);
        QVERIFY(Clipboard()->image().isNull());
        QVERIFY(Clipboard()->text().isEmpty());
        Copy(f.w.Edit1, kCopyKeys[0]);
        QCOMPARE(Clipboard()->text(), QString("hat"));
        QVERIFY(Clipboard()->image().isNull());
        QVERIFY(f.w.Edit1->hasFocus());
        QCOMPARE(f.w.Edit1->text(), QString("chats"));
        QTest::keyClick(f.w.Edit1, Qt::Key_Return);
        QCOMPARE(int(f.m.nbMots), 2);
    }
};

PHRASE_TEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
