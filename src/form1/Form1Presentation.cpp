// The presentation at the board: full screen, the drawing enlarged to fill
// it, the texts around it twice their size.
#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <algorithm>

#include "Announcer.h"
#include "DrawnBox.h"
#include "Form1.h"
#include "PresentationFit.h"
#include "QtText.h"
#include "Speech.h"
#include "WindowFont.h"

namespace {

// The menus' and the summary's texts in a presentation, as the dialog's.
constexpr int kTextFactor = TForm1::kPresentationTextFactor;
// Paper kept around the words, and room for the word the pen starts next.
constexpr int kMargin = 8;
constexpr QSize kNextWordRoom(60, 25);
// The drawing is never shown larger than this part of the surface holds,
// so a first word on an empty surface is not blown up to the whole screen.
constexpr QSize kSmallestContent(158, 118);
// Between the drawing and the summary, and below the summary.
constexpr int kGap = 6;

QRect AtLeast(const QRect& r, const QSize& smallest) {
    const QSize grow = smallest - r.size();
    return r.adjusted(-std::max(0, grow.width() / 2), -std::max(0, grow.height() / 2),
                      std::max(0, grow.width() - grow.width() / 2), std::max(0, grow.height() - grow.height() / 2));
}

}  // namespace

void TForm1::BuildPresentationKey() {
    auto* f11 = new QAction(this);
    f11->setShortcut(Qt::Key_F11);
    connect(f11, &QAction::triggered, this, [this] { SetPresentation(!presenting_); });
    addAction(f11);
}

void TForm1::SetPresentation(bool on) {
    if (on == presenting_) return;
    presenting_ = on;
    if (on) {
        normalGeometry_ = geometry();
        normalStates_ = windowState();
        // The larger menu bar must not make the window grow past the
        // screen: a window resized by its layout is no longer full screen.
        clientMinimum_ = centralWidget()->minimumSize();
        centralWidget()->setMinimumSize(0, 0);
        showFullScreen();
        EnlargeTexts(true);
        LayOutPresentation();
    } else {
        EnlargeTexts(false);
        Image1->setView({});
        Image1->setGeometry(kImage1Place);
        Label3->setGeometry(kLabel3Place);
        PlaceEdit1();
        setWindowState(normalStates_);
        centralWidget()->setMinimumSize(clientMinimum_);
        if (!(normalStates_ & (Qt::WindowMaximized | Qt::WindowFullScreen))) setGeometry(normalGeometry_);
    }
    emit presentationChanged(on);
    Announcer(this).Say(text::ToQString(PresentationText(on)));
}

void TForm1::EnlargeTexts(bool on) {
    const QFont font = on ? font::EnlargedWindowFont(kTextFactor) : QFont();
    menuBar()->setFont(font);
    for (QMenu* menu : {Fichier, nxmot}) menu->setFont(font);
    for (const auto& [menu, items] : zoneMenus_) menu->setFont(font);
    Label3->setFont(font);
    Edit1->setFont(font);
}

// The words, the box being typed and room for the next one, with paper
// around them.
QRect TForm1::DrawingContent() {
    const canvas::Point pen = canvas_.PenPos();
    QRect content(QPoint(pen.x, pen.y), kNextWordRoom);
    for (i32 i = 0; i < model_.nbMots; ++i) content |= DrawnBox(model_.zones[i]);
    if (creating) content |= DrawnBox(model_.pending());
    return AtLeast(content.adjusted(-kMargin, -kMargin, kMargin, kMargin), kSmallestContent);
}

void TForm1::LayOutPresentation() {
    QWidget* client = centralWidget();
    const int summaryHeight = QFontMetrics(Label3->font()).lineSpacing() * 4 + 2 * kGap;
    const QSize room(client->width(), std::max(1, client->height() - summaryHeight - 2 * kGap));
    const PresentationFit fit = FitToRoom(DrawingContent(), QSize(canvas_.width(), canvas_.height()), room);
    Image1->setGeometry(QRect(QPoint((room.width() - fit.size.width()) / 2, 0), fit.size));
    Image1->setView(fit.view);
    Label3->setGeometry(kGap, room.height() + kGap, client->width() - 2 * kGap, summaryHeight);
    Edit1->setFont(font::EnlargedWindowFont(std::max(kTextFactor, int(fit.view.zoom))));
    PlaceEdit1();
    RefreshFocusBox();
}

void TForm1::FollowDrawing() {
    if (!presenting_) return;
    const QRect content = DrawingContent() & QRect(0, 0, canvas_.width(), canvas_.height());
    if (!Image1->VisibleSurface().contains(content)) LayOutPresentation();
}

bool TForm1::NothingUnderWay() const {
    return !Edit1->isVisible() && !creating && !renaming && !keyLink && downZone == NoLink;
}

// Keys no control took: Escape ends a presentation.
void TForm1::keyPressEvent(QKeyEvent* e) {
    if (presenting_ && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && NothingUnderWay()) {
        SetPresentation(false);
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (presenting_) LayOutPresentation();
}
