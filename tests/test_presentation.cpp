// The presentation at the board: the drawing enlarged to fill the screen,
// every gesture still landing where it is seen, and the window given back
// exactly as it was.
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>

#include "FormFixture.h"
#include "PresentationFit.h"
#include "StartOptions.h"

class TestPresentation : public QObject {
    Q_OBJECT
private slots:
    void fitsTheDrawingToTheRoom_data();
    void fitsTheDrawingToTheRoom();
    void showsEachSurfacePixelWhereThePointerFindsIt();
    void repeatsEachPixelAtAWholeZoom();
    void enlargesTheTexts();
    void dragsAndTypesAsInTheWindow();
    void aFingerDragsAndRenamesAsInTheWindow();
    void followsTheDrawingOutOfView();
    void escapeLeavesOnlyWhenNothingIsUnderWay();
    void givesTheWindowBackAsItWas();
    void readsTheCommandLine();
    void aShortSentenceIsReadableFromTheBack_data();
    void aShortSentenceIsReadableFromTheBack();
};

namespace {

QImage SurfaceImage(TForm1& w) {
    return QImage(reinterpret_cast<const uchar*>(w.canvas().pixels().data()), w.canvas().width(),
                  w.canvas().height(), w.canvas().width() * 4, QImage::Format_RGB32);
}

// A sentence of three words along the top of the surface.
void TypeShortSentence(FormFixture& f) {
    f.wordAt(20, 20, Qt::Key_D, "Les");
    f.wordAt(60, 20, Qt::Key_N, "chats");
    f.wordAt(120, 20, Qt::Key_V, "dorment");
}

// Enters the presentation and waits until the window fills the screen.
void Present(FormFixture& f) {
    f.w.SetPresentation(true);
    QTRY_COMPARE(f.w.size(), QGuiApplication::primaryScreen()->size());
    QTRY_COMPARE(f.w.Image1->height() > 0, true);
}

// The middle of a surface pixel in the surface widget.
QPoint Widget(FormFixture& f, QPoint surface) {
    const SurfaceView v = f.w.Image1->view();
    return ((QPointF(surface - v.origin) + QPointF(0.5, 0.5)) * v.zoom).toPoint();
}

}  // namespace

void TestPresentation::fitsTheDrawingToTheRoom_data() {
    QTest::addColumn<QRect>("content");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QSize>("size");
    const QSize hd(1920, 940), projector(1024, 630);
    // The whole surface: fitted by its height on a wide screen.
    QTest::newRow("whole surface, 1080p") << QRect(0, 0, 473, 353) << hd << 940.0 / 353 << QPoint(0, 0)
                                          << QSize(1260, 940);
    // Three words in a corner: enlarged until they fill the width, with as
    // much of the surface below them as the room holds.
    QTest::newRow("short sentence, 1080p") << QRect(0, 0, 240, 60) << hd << 8.0 << QPoint(0, 0)
                                           << QSize(1920, 936);
    QTest::newRow("short sentence, projector") << QRect(0, 0, 240, 60) << projector << 1024.0 / 240
                                               << QPoint(0, 0) << QSize(1024, 627);
    // In the middle: centred on the content, kept inside the surface.
    QTest::newRow("middle") << QRect(200, 150, 100, 50) << QSize(1000, 1000) << 10.0 << QPoint(200, 125)
                            << QSize(1000, 1000);
    QTest::newRow("near the edge") << QRect(400, 300, 73, 53) << QSize(730, 530) << 10.0
                                   << QPoint(400, 300) << QSize(730, 530);
    // Content past the surface counts only where it meets it.
    QTest::newRow("past the edge") << QRect(-50, -50, 1000, 1000) << hd << 940.0 / 353 << QPoint(0, 0)
                                   << QSize(1260, 940);
}

void TestPresentation::fitsTheDrawingToTheRoom() {
    QFETCH(QRect, content);
    QFETCH(QSize, room);
    QFETCH(double, zoom);
    QFETCH(QPoint, origin);
    QFETCH(QSize, size);
    const PresentationFit fit = FitToRoom(content, QSize(473, 353), room);
    QCOMPARE(fit.view.zoom, zoom);
    QCOMPARE(fit.view.origin, origin);
    QCOMPARE(fit.size, size);
}

// Every logical pixel of the enlarged surface shows the surface pixel a
// pointer there finds.
void TestPresentation::showsEachSurfacePixelWhereThePointerFindsIt() {
    FormFixture f;
    TypeShortSentence(f);
    Present(f);
    QVERIFY(f.w.Image1->view().zoom > 1.5);
    const QImage shown = f.w.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage surface = SurfaceImage(f.w);
    QCOMPARE(shown.size(), f.w.Image1->size() * f.w.devicePixelRatioF());
    const qreal dpr = f.w.devicePixelRatioF();
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3) {
            const QPoint at = f.w.Image1->ToSurface(QPointF(x, y) / dpr);
            if (shown.pixel(x, y) != surface.pixel(at))
                QFAIL(qPrintable(QString("device pixel (%1, %2) is not surface pixel (%3, %4)")
                                     .arg(x).arg(y).arg(at.x()).arg(at.y())));
        }
}

// At a whole zoom the picture is the window's with each pixel repeated.
void TestPresentation::repeatsEachPixelAtAWholeZoom() {
    FormFixture f;
    TypeShortSentence(f);
    f.w.Image1->setView({QPoint(10, 5), 3});
    const QImage shown = f.w.Image1->grab(QRect(0, 0, 300, 90)).toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = f.w.devicePixelRatioF();
    const QImage expected = SurfaceImage(f.w).copy(10, 5, 100, 30).scaled(
        QSize(300, 90) * dpr, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(shown.size(), expected.size());
    if (dpr == 1) QVERIFY(shown == expected.convertToFormat(QImage::Format_RGB32));
}

void TestPresentation::enlargesTheTexts() {
    FormFixture f;
    const int normal = QFontInfo(f.w.menuBar()->font()).pixelSize();
    f.w.SetPresentation(true);
    QVERIFY(f.w.isFullScreen());
    for (QWidget* w : std::initializer_list<QWidget*>{f.w.menuBar(), f.w.Fichier, f.w.nxmot, f.w.PopupMenu1, f.w.Label3})
        QCOMPARE(QFontInfo(w->font()).pixelSize(), 2 * normal);
    QCOMPARE(QFontInfo(f.d.Button1->font()).pixelSize(), 2 * normal);
    QCOMPARE(f.d.size(), TForm2::kOwnSize * 2);
    QCOMPARE(f.d.Button1->geometry(), QRect(96, 224, 150, 50));
    QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(QFontInfo(f.w.Edit1->font()).pixelSize() >= 2 * normal);
}

// A drag and a new word act on the surface as in the window: the same
// model, whatever the zoom.
void TestPresentation::dragsAndTypesAsInTheWindow() {
    FormFixture f;
    TypeShortSentence(f);
    Present(f);
    QVERIFY(f.w.Image1->view().zoom > 1.5);
    const Tzone before = f.m.zones[1];
    const QPoint from = Widget(f, f.centre(1));
    const QPoint to = Widget(f, f.centre(1) + QPoint(7, 9));
    f.drag(Qt::LeftButton, from, to);
    QCOMPARE(int(f.m.zones[1].left), before.left + 7);
    QCOMPARE(int(f.m.zones[1].top), before.top + 9);

    f.w.canvas().MoveTo(30, 60);
    QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
    const QRect editor = f.w.Edit1->geometry().translated(-f.w.Image1->pos());
    QCOMPARE(editor, f.w.Image1->ToWidget(QRect(31, 61, f.w.MeasureText("").width + 15, 21)));
    FormFixture::type(f.w.Edit1, "noir");
    QCOMPARE(int(f.m.pending().right - f.m.pending().left), f.w.MeasureText("noir").width + 15 + 2);
    QCOMPARE(int(f.m.pending().bottom - f.m.pending().top), 21 + 2);
    QTest::keyClick(f.w.Edit1, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(f.m.mots[f.m.nbMots - 1].text), QString("noir"));
}

// A finger on the enlarged surface: a drag moves the word it lands on, by
// what the finger travelled on the surface; a double tap opens the editor
// over the word.
void TestPresentation::aFingerDragsAndRenamesAsInTheWindow() {
    static QPointingDevice* screen = QTest::createTouchDevice();
    FormFixture f;
    TypeShortSentence(f);
    Present(f);
    QVERIFY(f.w.Image1->view().zoom > 1.5);
    QWindow* window = f.w.windowHandle();
    const auto at = [&](QPoint surface) { return f.w.Image1->mapTo(&f.w, Widget(f, surface)); };
    const Tzone before = f.m.zones[1];
    const QPoint from = f.centre(1), to = f.centre(1) + QPoint(12, 30);
    QTest::touchEvent(window, screen).press(0, at(from), window);
    QTest::touchEvent(window, screen).move(0, at(from + QPoint(6, 15)), window);
    QTest::touchEvent(window, screen).move(0, at(to), window);
    QTest::touchEvent(window, screen).release(0, at(to), window);
    QTRY_COMPARE(int(f.m.zones[1].left), before.left + 12);
    QCOMPARE(int(f.m.zones[1].top), before.top + 30);

    const QPoint word = f.centre(2);
    for (int tap = 0; tap < 2; ++tap) {
        QTest::touchEvent(window, screen).press(0, at(word), window);
        QTest::touchEvent(window, screen).release(0, at(word), window);
    }
    QTRY_VERIFY(f.w.Edit1->isVisible());
    QCOMPARE(f.w.Edit1->text(), QString("dorment"));
    QCOMPARE(f.w.Edit1->geometry().topLeft() - f.w.Image1->pos(),
             f.w.Image1->ToWidget(QRect(f.m.zones[2].left + 2, f.m.zones[2].top + 2, 1, 1)).topLeft());
}

// A word placed outside the part shown brings it into view.
void TestPresentation::followsTheDrawingOutOfView() {
    FormFixture f;
    TypeShortSentence(f);
    Present(f);
    QVERIFY(f.w.Image1->view().zoom > 1.5);
    const int z = f.wordAt(400, 300, Qt::Key_N, "plage");
    QVERIFY(f.w.Image1->VisibleSurface().contains(QRect(f.m.zones[z].left, f.m.zones[z].top, 10, 10)));
    QVERIFY(f.w.Image1->VisibleSurface().contains(QPoint(f.m.zones[0].left, f.m.zones[0].top)));
}

void TestPresentation::escapeLeavesOnlyWhenNothingIsUnderWay() {
    FormFixture f;
    TypeShortSentence(f);
    QTest::keyClick(&f.w, Qt::Key_F11);
    QVERIFY(f.w.presenting());
    // Escape drops the word being typed, and only that.
    QTest::keyClick(&f.w, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(f.w.Edit1, Qt::Key_Escape);
    QVERIFY(f.w.presenting());
    // A connector started by Space: Escape drops it first.
    f.w.Image1->setFocus();
    QTest::keyClick(f.w.Image1, Qt::Key_Home);
    QTest::keyClick(f.w.Image1, Qt::Key_Space);
    QVERIFY(f.w.keyLink);
    QTest::keyClick(f.w.Image1, Qt::Key_Escape);
    QVERIFY(f.w.presenting());
    QTest::keyClick(f.w.Image1, Qt::Key_Escape);
    QVERIFY(!f.w.presenting());
    // Escape in the window does nothing more.
    QTest::keyClick(f.w.Image1, Qt::Key_Escape);
    QVERIFY(!f.w.presenting());
}

// Leaving gives back the window at its place and size, pixel for pixel,
// its connectors and words as they were.
void TestPresentation::givesTheWindowBackAsItWas() {
    FormFixture f;
    TypeShortSentence(f);
    f.drag(Qt::RightButton, f.centre(0), f.centre(1));
    QTest::qWait(50);
    const QRect geometry = f.w.geometry();
    const QImage before = f.w.grab().toImage();
    f.w.SetPresentation(true);
    QTRY_VERIFY(f.w.isFullScreen());
    QTest::qWait(50);
    f.w.SetPresentation(false);
    QTRY_COMPARE(f.w.geometry(), geometry);
    QTest::qWait(50);
    QCOMPARE(f.w.grab().toImage(), before);
    QCOMPARE(f.w.Image1->view(), SurfaceView{});
    QCOMPARE(f.d.size(), TForm2::kOwnSize);
    QCOMPARE(f.d.Button1->geometry(), QRect(48, 112, 75, 25));
    QCOMPARE(f.d.ComboBox1->geometry(), QRect(104, 40, 145, 21));
}

void TestPresentation::readsTheCommandLine() {
    QVERIFY(!ParseStartOptions({}).presentation);
    QVERIFY(ParseStartOptions({"--presentation"}).presentation);
    QVERIFY(ParseStartOptions({"-h"}).help);
    QVERIFY(ParseStartOptions({"--contraste"}).highContrast);
    QCOMPARE(ParseStartOptions({"--presentation", "--zoom"}).unknown, QStringList{"--zoom"});
}

void TestPresentation::aShortSentenceIsReadableFromTheBack_data() {
    QTest::addColumn<QStringList>("words");
    QTest::newRow("three words") << QStringList{"Les", "chats", "dorment"};
    QTest::newRow("ten words") << QString("Ma sœur répare lentement son vieux filet sur la plage").split(' ');
}

// Typed one after the other from the Nouveau menu's keys, as a teacher
// does: each word starts where the last ended.
void TestPresentation::aShortSentenceIsReadableFromTheBack() {
    QFETCH(QStringList, words);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const double least = screen == QSize(1920, 1080) ? 2.5 : screen == QSize(1024, 768) ? 2 : 0;
    if (least == 0) QSKIP("run on a 1920 x 1080 or a 1024 x 768 screen (tests/screens)");
    FormFixture f;
    for (const QString& word : words) f.typeWord(Qt::Key_N, word);
    f.w.SetPresentation(true);
    QTRY_COMPARE(f.w.size(), screen);
    const double zoom = f.w.Image1->view().zoom;
    qInfo("%s: %.2f times on %dx%d", QTest::currentDataTag(), zoom, screen.width(), screen.height());
    QVERIFY2(zoom >= least, qPrintable(QString::number(zoom)));
    QVERIFY(f.w.Image1->VisibleSurface().contains(
        QRect(f.m.zones[0].left, f.m.zones[0].top, 1, 1) | QRect(f.m.zones[f.m.nbMots - 1].right, f.m.zones[f.m.nbMots - 1].bottom, 1, 1)));
}

QTEST_MAIN(TestPresentation)
#include "test_presentation.moc"
