#include "platform/atspi.h"

#include <QAccessible>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QVersionNumber>

#include "platform/textboxaccessible.h"

#ifdef PELKO_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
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
QAccessible::UpdateHandler qtHandler = nullptr;
bool sendTextChanges = false;

void Update(QAccessibleEvent* event);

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
    const QString text = iface->text(name ? QAccessible::Name : QAccessible::Description);
    signal.setArguments(
        {name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description"), 0, 0,
         QVariant::fromValue(QDBusVariant(text)), QVariant::fromValue(QVariantMap())});
    return bus.send(signal);
}

void Update(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if (focusing && event->object() == focusing) {
        // Orca takes a caret move in a control it has not heard focused for the focus move: it
        // says only the letter at the caret, then ignores the focus as old news.
        if (type == QAccessible::TextCaretMoved) return;
        if (type == QAccessible::Focus) focusing = nullptr;
    }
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
        return true;
    }();
    Q_UNUSED(installed);
#endif
}

void HoldCaretUntilFocusTold(QObject* control)
{
    focusing = control;
}

}  // namespace platform
