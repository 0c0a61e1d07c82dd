#include "platform/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/val.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__

namespace {

// Calls a function of the page's own script (web/index.html), if the page has it.
void CallPage(const char* name, const QString& text = QString())
{
    emscripten::val page = emscripten::val::global("pelkoPage");
    if (page.isUndefined() || page[name].isUndefined()) return;
    page.call<void>(name, text.toStdString());
}

// What is said, gathered over one turn of the event loop and written at once, so that a focus
// and the description set with it reach the live region together.
QStringList g_pending;

void Say(const QString& text)
{
    const QString said = text.simplified();
    if (said.isEmpty() || (!g_pending.isEmpty() && g_pending.last() == said)) return;
    if (g_pending.isEmpty()) {
        QTimer::singleShot(0, [] {
            const QString all = g_pending.join(QStringLiteral(". "));
            g_pending.clear();
            CallPage("say", all);
        });
    }
    g_pending.append(said);
}

QString RoleWord(QAccessible::Role role)
{
    switch (role) {
        case QAccessible::PushButton:
            return QStringLiteral("button");
        case QAccessible::EditableText:
            return QStringLiteral("edit");
        case QAccessible::ComboBox:
            return QStringLiteral("combo box");
        case QAccessible::CheckBox:
            return QStringLiteral("check box");
        case QAccessible::RadioButton:
            return QStringLiteral("radio button");
        case QAccessible::MenuItem:
            return QStringLiteral("menu item");
        case QAccessible::PageTab:
            return QStringLiteral("tab");
        default:
            return {};
    }
}

// A control as a screen reader says it on focus: name, role, its state, its text, its
// description.
QString Described(QAccessibleInterface* iface)
{
    QStringList parts{iface->text(QAccessible::Name), RoleWord(iface->role())};
    // Both states said, as for a check box: an item said by its name alone reads as unchecked
    // only to one who knows it can be checked.
    if (const QAccessible::State state = iface->state(); state.checkable)
        parts << (state.checked ? QStringLiteral("checked") : QStringLiteral("not checked"));
    if (iface->role() == QAccessible::EditableText || iface->role() == QAccessible::ComboBox)
        parts << iface->text(QAccessible::Value);
    const QString description = iface->text(QAccessible::Description);
    if (description != parts.first()) parts << description;
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

bool IsFocused(QAccessibleInterface* iface)
{
    return iface->state().focused;
}

void Update(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface || !iface->isValid()) return;
    switch (event->type()) {
        case QAccessible::Focus:
            Say(Described(iface));
            break;
        case QAccessible::NameChanged:
            if (IsFocused(iface)) Say(iface->text(QAccessible::Name));
            break;
        case QAccessible::DescriptionChanged:
            if (IsFocused(iface)) Say(iface->text(QAccessible::Description));
            break;
        case QAccessible::Alert:
            // A message box: its title, then its text.
            Say(iface->text(QAccessible::Name) + QStringLiteral(". ") +
                iface->text(QAccessible::Value));
            break;
        case QAccessible::ObjectShow:
            // A notice (the key chart) is said whenever it appears, wherever the focus is.
            if (iface->role() == QAccessible::Notification) {
                Say(iface->text(QAccessible::Name) + QStringLiteral(". ") +
                    iface->text(QAccessible::Description));
            }
            break;
        default:
            break;
    }
}

void RegisterFaces()
{
    QDirIterator faces(QStringLiteral(":/fonts"), {QStringLiteral("Liberation*.ttf")});
    while (faces.hasNext()) QFontDatabase::addApplicationFont(faces.next());
    // Menus and message boxes in the face and size that Linux gives them, not the web
    // platform's Bitstream Vera at 12 points, which has no ő or ű.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

}  // namespace

void StartInBrowser()
{
    RegisterFaces();
    // The web platform has no accessibility bridge, and so no screen reader ever switches Qt's
    // accessibility on: the page's live region stands in for one.
    if (QPlatformAccessibility* a11y =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        a11y->setActive(true);
    QAccessible::installUpdateHandler(Update);
    CallPage("started");
}

void EndInBrowser()
{
    CallPage("ended");
}

bool InBrowser()
{
    return true;
}

#else

void StartInBrowser() {}
void EndInBrowser() {}
bool InBrowser()
{
    return false;
}

#endif

}  // namespace platform
