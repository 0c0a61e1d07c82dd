#include "platform/atspi.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "platform/controls.h"
#include "platform/modal.h"
#include "platform/textboxaccessible.h"

#ifdef PELKO_ATSPI
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QEvent>
#include <QGuiApplication>
#include <cstdlib>
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif
#endif

namespace platform {

namespace {

// The control whose focus the screen reader has not heard yet.
QPointer<QObject> focusing;

// Qt's own line-edit interface, which every platform's bridge reads, reports no text-attribute
// runs over the text before Qt 6.5.
QAccessibleInterface* TextBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("platform::TextBox"))
        return new TextBoxAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

#ifdef PELKO_ATSPI
// A launcher that does not answer in this time is taken for none: the program starts anyway.
constexpr int kBusQuestionTimeoutMs = 2000;

QAccessible::UpdateHandler qtHandler = nullptr;
bool sendTextChanges = false;

void Update(QAccessibleEvent* event);

// The bridge's objects on its connection, all under one path.
const QString kObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
constexpr uint kCheckMenuItemRole = 8;  // ATSPI_ROLE_CHECK_MENU_ITEM

// Qt's bridge tells a checkable menu item's role as a plain menu item's, and has no checkable
// state to send: Orca said "OnTop checked." when it was on and only "OnTop." when off. The
// bridge's object on the bus is wrapped, to tell such an item's role as a check menu item, which
// Orca says checked or not checked, and a menu item's name as its plain name (Orca said "About
// dot dot dot"; a menu item's name is its caption, which keeps the dots on the screen); every
// other call goes on to the bridge as it came.
class RoleMender : public QDBusVirtualObject {
public:
    explicit RoleMender(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Only the role and name questions are looked at; a screen reader asks many others at
        // each focus.
        const QString member = message.member();
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            member == QLatin1String("Get") && message.arguments().size() == 2 &&
            message.arguments().at(0).toString() == QLatin1String("org.a11y.atspi.Accessible") &&
            message.arguments().at(1).toString() == QLatin1String("Name")) {
            QAccessibleInterface* object = ObjectAt(message.path());
            const QString name = object && object->isValid() ? MendedAtSpiName(object) : QString();
            if (!name.isEmpty())
                return connection.send(
                    message.createReply(QVariant::fromValue(QDBusVariant(name))));
        }
        const bool roleName = member == QLatin1String("GetRoleName") ||
                              member == QLatin1String("GetLocalizedRoleName");
        if (message.interface() == QLatin1String("org.a11y.atspi.Accessible") &&
            (roleName || member == QLatin1String("GetRole"))) {
            QAccessibleInterface* object = ObjectAt(message.path());
            const QString role = object && object->isValid() ? MendedAtSpiRole(object) : QString();
            if (!role.isEmpty())
                return connection.send(roleName ? message.createReply(role)
                                                : message.createReply(kCheckMenuItemRole));
        }
        return bridge_->handleMessage(message, connection);
    }

private:
    // The bridge's object at the path, named by its id; none for the application's root.
    static QAccessibleInterface* ObjectAt(const QString& path)
    {
        bool numbered = false;
        const QAccessible::Id id = path.section(u'/', -1).toUInt(&numbered);
        return numbered ? QAccessible::accessibleInterface(id) : nullptr;
    }

    QDBusVirtualObject* bridge_;
};

bool rolesSettled = false;

// The bridge puts its objects on the bus once it comes up, which is when a screen reader is
// first found, before it tells of any event: the wrapper goes in at the first event after. A
// bridge whose objects are not one virtual object there is left as it is.
void MendRoles()
{
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected()) return;
    QObject* registered = bus.objectRegisteredAt(kObjectsPath);
    if (!registered) return;
    rolesSettled = true;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (!bridge) return;
    auto* mender = new RoleMender(bridge);  // goes with the bridge's object
    bus.unregisterObject(kObjectsPath);
    if (!bus.registerVirtualObject(kObjectsPath, mender, QDBusConnection::SubPath)) {
        delete mender;
        bus.registerVirtualObject(kObjectsPath, bridge, QDBusConnection::SubPath);
    }
}

// Qt 6.4's bridge sends a changed name or description with the object itself as the event's
// data, where a screen reader reads the new text: Orca drops it as "bad content". The event is
// sent here instead, as the bridge would, on the bridge's own connection so that it comes from
// the program's accessible objects, with the text as its data.
bool SendTextChange(QAccessibleInterface* iface, bool name)
{
    const QDBusConnection bus(QStringLiteral("a11y"));  // the bridge's connection, by its name
    if (!bus.isConnected()) return false;
    const QString path =
        iface->role() == QAccessible::Application
            ? QStringLiteral("/org/a11y/atspi/accessible/root")
            : QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    const QString mended = name ? MendedAtSpiName(iface) : QString();
    const QString text = !mended.isEmpty()
                             ? mended
                             : iface->text(name ? QAccessible::Name : QAccessible::Description);
    signal.setArguments(
        {name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description"), 0, 0,
         QVariant::fromValue(QDBusVariant(text)), QVariant::fromValue(QVariantMap())});
    return bus.send(signal);
}

// A question to the desktop's accessibility bus launcher. None is started for it: one not
// running means no screen reader is on.
QDBusMessage LauncherQuestion(const QString& interface, const QString& member)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), interface, member);
    ask.setAutoStartService(false);
    return ask;
}

// Where the accessibility bus is.
QDBusMessage AddressQuestion()
{
    return LauncherQuestion(QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
}

// Qt 6.4's bridge reads whether a screen reader is on once, when it is created, and never
// again; and where the desktop names the accessibility bus on the display, it takes that for
// "on" before it listens to itself, so it waits for a change of status it never sees. Either
// way a program started before the screen reader stayed silent for the whole run. Its bus
// connection (Qt's internal DBusConnection) has what it takes in two slots: serviceRegistered()
// reads the status again, and connectA11yBus() tells the bridge to come up when the status
// read was "on". Both are called here each time the status changes. The connection object has
// no parent to find it by: it is caught as it takes its first child, while the bridge is made.
class StatusFollower : public QObject {
    Q_OBJECT
public:
    QPointer<QObject> connection;

public Q_SLOTS:
    void StatusChanged()
    {
        if (!connection) return;
        QMetaObject::invokeMethod(connection, "serviceRegistered");
        QDBusConnection::sessionBus().callWithCallback(AddressQuestion(), connection,
                                                       SLOT(connectA11yBus(QString)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QMetaObject* meta = watched->metaObject();
        if (event->type() == QEvent::ChildAdded && !connection &&
            qstrcmp(meta->className(), "DBusConnection") == 0 &&
            meta->indexOfSlot("serviceRegistered()") >= 0 &&
            meta->indexOfSlot("connectA11yBus(QString)") >= 0)
            connection = watched;
        return false;
    }
};

// Whether a screen reader is on, as the bus launcher says; false where there is none.
bool ScreenReaderOn()
{
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return true;
    QDBusMessage ask = LauncherQuestion(QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("GetAll"));
    ask.setArguments({QStringLiteral("org.a11y.Status")});
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(ask, QDBus::Block, kBusQuestionTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    const QVariantMap status = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    return status.value(QStringLiteral("IsEnabled")).toBool() ||
           status.value(QStringLiteral("ScreenReaderEnabled")).toBool();
}

// With a screen reader already on, Qt asks for the accessibility bus's address and comes up
// only when the answer is handled, in the event loop, after the first window is shown. On a busy
// machine that came after the first window's activation, which the screen reader then never
// heard (it hears a window's activation only from a bridge that is up). The address is asked
// for here, and the bridge brought up, before any window. Qt's own answer, when it comes,
// finds the bridge up and changes nothing.
void BringUpForRunningScreenReader(QObject* connection)
{
    if (!ScreenReaderOn()) return;
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(AddressQuestion(), QDBus::Block, kBusQuestionTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
    const QString address = reply.arguments().constFirst().toString();
    if (address.isEmpty()) return;
    QMetaObject::invokeMethod(connection, "connectA11yBus", Q_ARG(QString, address));
}

// The accessibility bus the X display names (the root window's AT_SPI_BUS, which the desktop's
// bus launcher sets); empty on another platform or where there is none.
QString AccessibilityBusOfDisplay()
{
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The offscreen platform answers for X11 too, with no connection.
    xcb_connection_t* c = x11 && QGuiApplication::platformName() == QLatin1String("xcb")
                              ? x11->connection()
                              : nullptr;
    if (!c) return {};
    static const char kName[] = "AT_SPI_BUS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);  // 1: only if it exists
    const xcb_atom_t property = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    if (property == XCB_ATOM_NONE) return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, property, XCB_ATOM_STRING, 0, 1024), nullptr);
    QString address;
    if (reply && reply->type == XCB_ATOM_STRING && reply->format == 8) {
        address = QString::fromLatin1(static_cast<const char*>(xcb_get_property_value(reply)),
                                      xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return address;
#else
    return {};
#endif
}

// Whether the program runs without a session bus (the start-up puts "disabled:" where none is
// named, so that none is started).
bool NoSessionBus()
{
    const QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    return session.isEmpty() || session.startsWith("disabled:");
}

void FollowScreenReaderStatus()
{
    if (!qApp) return;
    // Qt 6.4's bridge looks for the accessibility bus only through the session bus (its
    // launcher, then the display's AT_SPI_BUS): without one the program was never heard, and a
    // screen reader's keys (Orca's Where Am I, keypad Enter) reached it as the learner's. For
    // the making of the bridge the display's accessibility bus stands in as its session bus: it
    // finds no launcher there, reads the display's bus, and takes that for a screen reader on,
    // as it does beside a session bus. Qt keeps that connection as the session bus of the run,
    // a bus of the desktop's own, not one started for the program.
    const QString display = NoSessionBus() ? AccessibilityBusOfDisplay() : QString();
    const QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!display.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", display.toLocal8Bit());
    auto* follower = new StatusFollower;
    qApp->installEventFilter(follower);
    QAccessible::isActive();  // the bridge is made on the first question
    qApp->removeEventFilter(follower);
    if (!display.isEmpty()) {
        if (session.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", session);
    }
    if (!follower->connection) {  // made earlier, or not Qt's D-Bus bridge
        delete follower;
        return;
    }
    follower->setParent(qApp);
    if (!display.isEmpty()) {
        // The bridge signals itself on before it listens: signalled again now that it does, it
        // comes up. There is no screen reader's status to follow without a session bus.
        QMetaObject::invokeMethod(follower->connection, "connectA11yBus", Q_ARG(QString, display));
        return;
    }
    BringUpForRunningScreenReader(follower->connection);
    // From any sender: the bus launcher's own name would cost a round trip at start-up.
    QDBusConnection::sessionBus().connect(QString(), QStringLiteral("/org/a11y/bus"),
                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                          QStringLiteral("PropertiesChanged"), follower,
                                          SLOT(StatusChanged()));
}

// A control focused and described anew in the same turn of the event loop: the screen reader
// reads the description with the focus, once it asks, which is after the turn, so it gets the
// new one there. Told of the change as well, it said the new item twice. A changed description
// is held to the end of the turn and told only if its control was not focused meanwhile.
QPointer<QObject> focusedThisTurn;
QList<QPointer<QObject>> describedThisTurn;
bool turnEndPending = false;

void Tell(QAccessibleEvent* event);

void EndTurn()
{
    turnEndPending = false;
    const QList<QPointer<QObject>> described = std::exchange(describedThisTurn, {});
    const QPointer<QObject> focused = std::exchange(focusedThisTurn, nullptr);
    for (const QPointer<QObject>& object : described) {
        if (!object || object == focused) continue;
        QAccessibleEvent change(object, QAccessible::DescriptionChanged);
        Tell(&change);
    }
}

void AtTurnEnd()
{
    if (turnEndPending) return;
    turnEndPending = true;
    QTimer::singleShot(0, qApp, EndTurn);
}

// A control of a window that is not on the screen: one being built, before its first show, or
// one retired. The screen reader reads a window's controls as they stand once the window is
// shown, and works through every event it is told, asking the program about each, before it
// says the window: exercise 8's window, told of its 24 text boxes being filled, named and shown
// and of the window it replaced being disabled (some 230 events), was said a second after the
// key that opened it. Of such a control only its going is told.
bool OffScreen(const QAccessibleEvent* event)
{
    auto* control = qobject_cast<QWidget*>(event->object());
    if (!control || control->isWindow() || event->type() == QAccessible::ObjectDestroyed)
        return false;
    const QWidget* window = control->window();
    const QWindow* handle = window->windowHandle();
    return !handle || !handle->isVisible() || IsRetired(window);
}

bool HasFocus(const QObject* object)
{
    const auto* control = qobject_cast<const QWidget*>(object);
    return !control || control->hasFocus();
}

void Update(QAccessibleEvent* event)
{
    if (!rolesSettled && QAccessible::isActive()) MendRoles();
    if (OffScreen(event)) return;
    const QAccessible::Event type = event->type();
    // A caret moved in a box without the focus (its text set by the program) is news to no one.
    // A busy screen reader that came to it only once the focus had moved into that box took it
    // for the focus move: Orca said nothing of the box, and then dropped its focus as old news.
    if (type == QAccessible::TextCaretMoved && !HasFocus(event->object())) return;
    if (focusing && event->object() == focusing) {
        // Orca takes a caret move in a control it has not heard focused for the focus move: it
        // says only the letter at the caret, then ignores the focus as old news.
        if (type == QAccessible::TextCaretMoved) return;
        if (type == QAccessible::Focus) focusing = nullptr;
    }
    if (type == QAccessible::Focus && event->object()) {
        focusedThisTurn = event->object();
        AtTurnEnd();
    }
    if (type == QAccessible::DescriptionChanged && event->object() && qApp) {
        if (!describedThisTurn.contains(event->object())) describedThisTurn.append(event->object());
        AtTurnEnd();
        return;
    }
    Tell(event);
}

void Tell(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if (sendTextChanges &&
        (type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged)) {
        QAccessibleInterface* iface = event->accessibleInterface();
        if (iface && iface->isValid() && SendTextChange(iface, type == QAccessible::NameChanged))
            return;
    }
    // Everything else goes to the bridge: with the handler out of the way, Qt hands the event
    // on as it does when none is installed.
    QAccessible::installUpdateHandler(qtHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Update);
}
#endif

}  // namespace

void MendAtSpiBridge()
{
#ifndef PELKO_ATSPI
    static const bool installed = [] {
        if (QLibraryInfo::version() < QVersionNumber(6, 5))
            QAccessible::installFactory(TextBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
#else
    static const bool installed = [] {
        // From Qt 6.5 on the bridge sends the new text itself, and a line edit reports its
        // text-attribute runs over the text.
        if (QLibraryInfo::version() < QVersionNumber(6, 5)) {
            sendTextChanges = true;
            QAccessible::installFactory(TextBoxFactory);
        }
        qtHandler = QAccessible::installUpdateHandler(Update);
        FollowScreenReaderStatus();
        return true;
    }();
    Q_UNUSED(installed);
#endif
}

QString MendedAtSpiRole(QAccessibleInterface* object)
{
    if (object->role() == QAccessible::MenuItem && object->state().checkable)
        return QStringLiteral("check menu item");
    return {};
}

QString MendedAtSpiName(QAccessibleInterface* object)
{
    if (object->role() != QAccessible::MenuItem) return {};
    const QString name = object->text(QAccessible::Name);
    const QString plain = PlainName(name);
    return plain != name ? plain : QString();
}

void HoldCaretUntilFocusTold(QObject* control)
{
    focusing = control;
}

}  // namespace platform

#ifdef PELKO_ATSPI
#include "atspi.moc"
#endif
