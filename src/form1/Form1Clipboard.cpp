// Copying to the clipboard, for pasting into a worksheet: the drawing's
// picture, or the summary's text. Nothing is written to a file.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "Announcements.h"
#include "DevicePixels.h"
#include "Form1.h"

// No menu item: the keys alone, which the window takes wherever its focus
// is. Ctrl+C stays "Comparatif". While a word is typed the editor keeps
// Ctrl+Insert, as any line edit copies its selection with it.
void TForm1::BuildCopyKeys() {
    auto* copy = new QAction(this);
    copy->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
    connect(copy, &QAction::triggered, this, &TForm1::CopyToClipboard);
    addAction(copy);
}

void TForm1::CopyToClipboard() {
    if (Edit1->isVisible()) return;
    if (Label3->hasFocus()) {
        auto* data = new QMimeData;
        data->setText(Label3->caption().replace(QChar('\r'), QChar('\n')));
        QGuiApplication::clipboard()->setMimeData(data);
        AnnounceCopied(Label3, summary_ == Summary::Stale ? Copied::StaleSummary : Copied::Summary);
        return;
    }
    const QImage picture = DrawnPicture();
    if (picture.isNull()) {
        // The clipboard keeps what it held.
        AnnounceCopied(Image1, Copied::Nothing);
        return;
    }
    // The picture alone: a text beside it is what a word processor would paste.
    auto* data = new QMimeData;
    data->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(data);
    AnnounceCopied(Image1, Copied::Picture);
}

QImage TForm1::DrawnPicture() {
    const canvas::Canvas drawn = WithoutGestureMarks();
    const std::optional<canvas::Rect> area = PictureArea(drawn);
    return area ? DevicePicture(drawn, *area, Image1->devicePixelRatioF()) : QImage();
}

// The focus rectangle and a connector's source are shown over the canvas,
// never in it; a gesture under way has its ghost or rubber line in it,
// inverted, so drawing them again on a copy takes them away.
canvas::Canvas TForm1::WithoutGestureMarks() {
    using namespace canvas;
    Canvas drawn = canvas_;
    drawn.onChange = nullptr;
    if (downZone == NoLink || (linkDrag && !leftSource)) return drawn;
    drawn.setPenWidth(1);
    drawn.setPenColor(clBlack);
    if (linkDrag) {
        drawn.setPenStyle(PenStyle::Dot);
        drawn.setPenMode(PenMode::Xor);
        drawn.MoveTo(anchorX, anchorY);
        drawn.LineTo(lastX, lastY);
    } else {
        const Tzone& ghost = model_.pending();
        drawn.setPenStyle(PenStyle::Solid);
        drawn.setPenMode(PenMode::Not);
        Drawing(model_, drawn, nullptr)
            .FrameRect(ghost.centreX(), ghost.centreY(), ghost.width(), ghost.height(), clBlack, 1);
    }
    return drawn;
}
