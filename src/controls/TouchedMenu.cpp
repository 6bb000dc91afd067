/*
 * An event filter on the whole application remembers the active popup's window when a finger goes
 * down on it, and swallows that window's Leave events until the touch ends or is cancelled.
 */
#include "TouchedMenu.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

class TouchedMenuFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!watched->isWindowType()) return false;
        switch (e->type()) {
            case QEvent::TouchBegin:
                if (QWidget* popup = QApplication::activePopupWidget();
                    popup && popup->windowHandle() == static_cast<QWindow*>(watched))
                    touched_ = static_cast<QWindow*>(watched);
                return false;
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
                if (watched == touched_) touched_ = nullptr;
                return false;
            case QEvent::Leave: return touched_ && watched == touched_;
            default: return false;
        }
    }

private:
    // QPointer turns null if the window is destroyed mid-touch, so no stale address is compared.
    QPointer<QWindow> touched_;  // the open menu a finger is down on
};

}  // namespace

void KeepTouchedMenusChoosing() {
    static TouchedMenuFilter* filter = nullptr;
    // Later calls return here, keeping one filter; qApp must exist by the first.
    if (filter) return;
    filter = new TouchedMenuFilter(qApp);
    qApp->installEventFilter(filter);
}
