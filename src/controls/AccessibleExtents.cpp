#include "AccessibleExtents.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>

namespace {

// The bridge's connection to the accessibility bus, and where it serves its
// objects (one path below this one for each).
const QString BusName = QStringLiteral("a11y");
const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString ComponentName = QStringLiteral("org.a11y.atspi.Component");
constexpr uint WindowCoordinates = 1;  // ATSPI_COORD_TYPE_WINDOW
constexpr uint ParentCoordinates = 2;  // ATSPI_COORD_TYPE_PARENT

// The object a path names, null for the application's root or a path the
// bridge does not give.
QAccessibleInterface* InterfaceAt(const QString& path) {
    if (!path.startsWith(ObjectsPath + u'/')) return nullptr;
    bool number = false;
    const uint id = path.mid(ObjectsPath.size() + 1).toUInt(&number);
    return number ? QAccessible::accessibleInterface(QAccessible::Id(id)) : nullptr;
}

// AT-SPI's rectangle: a structure of four integers.
QVariant Box(const QRect& r) {
    QDBusArgument box;
    box.beginStructure();
    box << r.x() << r.y() << r.width() << r.height();
    box.endStructure();
    return QVariant::fromValue(box);
}

// The object on screen in the X server's pixels: its logical place in its
// window at the window's scale, from the window's place as the X server has
// it (the window's logical place is rounded at fractional ones). None for
// an object of no shown window; an object with no box has none anywhere.
std::optional<QRect> ScreenExtents(QAccessibleInterface* object) {
    const QWindow* window = object->window();
    if (!window || !window->handle()) return std::nullopt;
    const QRect logical = object->rect();
    if (logical.isNull()) return logical;
    const qreal scale = QHighDpiScaling::factor(window);
    const QPointF inside = QPointF(logical.topLeft() - window->geometry().topLeft()) * scale;
    const QRect box = QRectF(inside, QSizeF(logical.size()) * scale).toRect();
    return box.translated(window->handle()->geometry().topLeft());
}

// The tree's window holding the object, as the bridge finds it: the object
// itself or its nearest ancestor of that role.
QAccessibleInterface* WindowOf(QAccessibleInterface* object) {
    while (object && object->role() != QAccessible::Window) object = object->parent();
    return object;
}

// What the coordinates count from: the screen's corner, the window's, or
// the parent's.
QPoint Origin(QAccessibleInterface* object, uint coordinates) {
    QAccessibleInterface* from = coordinates == WindowCoordinates   ? WindowOf(object)
                                 : coordinates == ParentCoordinates ? object->parent()
                                                                    : nullptr;
    const std::optional<QRect> box = from ? ScreenExtents(from) : std::nullopt;
    return box ? box->topLeft() : QPoint();
}

class ExtentsStage : public QDBusVirtualObject {
public:
    explicit ExtentsStage(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_->introspect(path); }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        return answerExtents(message, connection) || bridge_->handleMessage(message, connection);
    }

private:
    bool answerExtents(const QDBusMessage& message, const QDBusConnection& connection) const {
        if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != ComponentName) return false;
        const QString& call = message.member();
        if (call != u"GetExtents" && call != u"GetPosition" && call != u"GetSize") return false;
        QAccessibleInterface* object = InterfaceAt(message.path());
        if (!object || !object->isValid()) return false;
        const std::optional<QRect> screen = ScreenExtents(object);
        if (!screen) return false;
        const uint coordinates = message.arguments().value(0).toUInt();
        const QRect r = screen->isNull() ? *screen : screen->translated(-Origin(object, coordinates));
        QDBusMessage reply = message.createReply();
        if (call == u"GetExtents") reply << Box(r);
        if (call == u"GetPosition") reply << r.x() << r.y();
        if (call == u"GetSize") reply << r.width() << r.height();
        return connection.send(reply);
    }

    QDBusVirtualObject* bridge_;
};

// Once the bridge serves its objects; again harmless.
void PutStageInFront() {
    QDBusConnection bus(BusName);
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(ObjectsPath));
    if (!bus.isConnected() || !bridge || dynamic_cast<ExtentsStage*>(bridge)) return;
    bus.unregisterObject(ObjectsPath);
    if (!bus.registerVirtualObject(ObjectsPath, new ExtentsStage(bridge), QDBusConnection::SubPath))
        bus.registerVirtualObject(ObjectsPath, bridge, QDBusConnection::SubPath);
}

// The bridge turns accessibility on, then registers its objects: the stage
// follows once that is done.
class BridgeWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) QTimer::singleShot(0, qApp, PutStageInFront);
    }
};

}  // namespace

void KeepAccessibleExtentsTrue() {
    static BridgeWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive()) QTimer::singleShot(0, qApp, PutStageInFront);
}
