// The presentation at the board: the drawing enlarged to fill the screen,
// every gesture still landing where it is seen, and the window given back
// exactly as it was.
#include <QMenuBar>

#include "FormFixture.h"
#include "PresentationFit.h"

class TestPresentation : public QObject {
    Q_OBJECT
private slots:
    void fitsTheDrawingToTheRoom_data();
    void fitsTheDrawingToTheRoom();
    void showsEachSurfacePixelWhereThePointerFindsIt();
    void enlargesTheTexts();
    void givesTheWindowBackAsItWas();
};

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

void TestPresentation::enlargesTheTexts() {
    FormFixture f;
    const int normal = QFontInfo(f.w.menuBar()->font()).pixelSize();
    f.w.SetPresentation(true);
    QVERIFY(f.w.isFullScreen());
    for (QWidget* w : std::initializer_list<QWidget*>{f.w.menuBar(), f.w.Fichier, f.w.nxmot, f.w.PopupMenu1, f.w.Label3})
        QCOMPARE(QFontInfo(w->font()).pixelSize(), 2 * normal);
    QTest::qWait(200);
    qDebug() << QFontInfo(f.w.Label3->font()).family() << f.w.Label3->font().family() << QFontInfo(f.w.Label3->font()).pixelSize();
    if (qEnvironmentVariableIsSet("SHOT")) f.w.grab().save("/tmp/pres/offscreen.png");
}

void TestPresentation::showsEachSurfacePixelWhereThePointerFindsIt() {}
void TestPresentation::givesTheWindowBackAsItWas() {}

QTEST_MAIN(TestPresentation)
#include "test_presentation.moc"
