#include "platform/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/val.h>
#include <private/qaccessiblebridgeutils_p.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>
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
// and the description set with it reach the live region together. A focus that moves on within
// the turn takes the place of what was to be said of the control it left (the main menu's End,
// on the way from the Help menu to About's OK), as a screen reader cuts that short. A focused
// control is said as it stands when the turn ends: a right answer moves the focus back to the
// answer box and then describes the next item, and only the next item is the box's now.
struct Said {
    QString text;               // empty for a focus: the control is said once the turn ends
    QPointer<QObject> control;  // the focused control it is of, if any
    int child = -1;             // the item of control that has the focus (a menu's), if any
};
std::vector<Said> g_pending;
bool g_sayPosted = false;
bool g_ended = false;
// The window whose control was said last: a focus in another window says that window's title
// first, as a desktop screen reader does when a window opens. Message boxes and menus say
// their own title or none, and leave it.
QPointer<QWidget> g_window;

QString Described(QAccessibleInterface* iface);

// The title to say before a focus in window, if that window is new to the learner.
QString NewWindowTitle(QWidget* window)
{
    if (!window || window == g_window || qobject_cast<QMessageBox*>(window) ||
        window->windowType() == Qt::Popup)
        return {};
    g_window = window;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    return iface ? iface->text(QAccessible::Name).simplified() : QString();
}

void SayPending()
{
    g_sayPosted = false;
    QStringList all;
    QString title;
    for (const Said& s : std::exchange(g_pending, {})) {
        QString text = s.text;
        if (text.isEmpty() && s.control) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(s.control);
            if (iface && s.child >= 0) iface = iface->child(s.child);
            if (!iface || !iface->isValid()) continue;
            if (auto* widget = qobject_cast<QWidget*>(s.control.data()))
                title = NewWindowTitle(widget->window());
            text = Described(iface).simplified();
        }
        if (!text.isEmpty() && (all.isEmpty() || all.back() != text)) all << text;
    }
    // The title in a paragraph of its own, before what is said in its window.
    if (!title.isEmpty()) CallPage("say", title);
    if (!all.isEmpty()) CallPage("say", all.join(QStringLiteral(". ")));
}

void Post(Said said)
{
    if (!g_sayPosted) {
        g_sayPosted = true;
        QTimer::singleShot(0, SayPending);
    }
    g_pending.push_back(std::move(said));
}

void Say(const QString& text, QObject* control = nullptr)
{
    const QString said = text.simplified();
    if (g_ended || said.isEmpty() || (!g_pending.empty() && g_pending.back().text == said)) return;
    Post({said, control, -1});
}

// The focus moved to object: what was to be said of the control it left goes.
void SayFocus(QObject* object, int child)
{
    if (g_ended) return;
    std::erase_if(g_pending, [](const Said& s) { return !s.control.isNull(); });
    Post({QString(), object, child});
}

// A change to the focused control, said unless its focus is still to be said this turn (which
// says it as it is now).
void SayChange(QObject* object, const QString& text)
{
    if (std::any_of(g_pending.begin(), g_pending.end(),
                    [object](const Said& s) { return s.text.isEmpty() && s.control == object; }))
        return;
    Say(text, object);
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

// A control as a screen reader says it on focus: the labels it is labelled by (a main-menu
// button's text beside it), name, role, its state, its text, its description.
QString Described(QAccessibleInterface* iface)
{
    QStringList parts;
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        if (label && label->isValid()) parts << label->text(QAccessible::Name);
    const QString name = iface->text(QAccessible::Name);
    parts << name << RoleWord(iface->role());
    // Both states said, as for a check box: an item said by its name alone reads as unchecked
    // only to one who knows it can be checked.
    if (const QAccessible::State state = iface->state(); state.checkable)
        parts << (state.checked ? QStringLiteral("checked") : QStringLiteral("not checked"));
    const QString description = iface->text(QAccessible::Description);
    // A box's text, unless its description begins with it (the word box, described by the item
    // whose word it shows): said once, within the description.
    if (iface->role() == QAccessible::EditableText || iface->role() == QAccessible::ComboBox) {
        const QString value = iface->text(QAccessible::Value);
        if (description != value && !description.startsWith(value + QStringLiteral(", ")))
            parts << value;
    }
    if (description != name) parts << description;
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// The platform's mirror of the controls names a button by its own name alone. The page is told
// the mirrored labels it is labelled by (a main-menu button's text beside it), to name it by
// them first, as a desktop screen reader does by the relation.
void TellLabels(QAccessibleInterface* iface)
{
    QStringList ids{QAccessibleBridgeUtils::accessibleId(iface)};
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        if (label && label->isValid()) ids << QAccessibleBridgeUtils::accessibleId(label);
    if (ids.size() > 1) CallPage("labelled", ids.join(QLatin1Char(' ')));
}

bool IsFocused(QAccessibleInterface* iface)
{
    return iface->state().focused;
}

QPlatformAccessibility* PlatformAccessibility()
{
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
}

void Update(QAccessibleEvent* event)
{
    // The platform's own handler first: it keeps the page's mirror of the controls up to date,
    // which a handler installed in its place would leave empty for every later window.
    if (QPlatformAccessibility* a11y = PlatformAccessibility())
        a11y->notifyAccessibilityUpdate(event);
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface || !iface->isValid()) return;
    switch (event->type()) {
        case QAccessible::Focus:
            SayFocus(event->object(), event->child());
            break;
        case QAccessible::NameChanged:
            if (IsFocused(iface)) SayChange(event->object(), iface->text(QAccessible::Name));
            break;
        case QAccessible::DescriptionChanged:
            if (IsFocused(iface)) SayChange(event->object(), iface->text(QAccessible::Description));
            break;
        case QAccessible::ValueChanged:
            // A chooser moved by Down or Up says what it now shows.
            if (iface->role() == QAccessible::ComboBox && IsFocused(iface))
                SayChange(event->object(), iface->text(QAccessible::Value));
            break;
        case QAccessible::TextInserted:
            // What the box got, not the key that was pressed (the key map makes á of the
            // apostrophe key): the page's text field, which the screen reader echoes, is told.
            if (IsFocused(iface)) {
                CallPage("typed", static_cast<QAccessibleTextInsertEvent*>(event)->textInserted());
            }
            break;
        case QAccessible::TextRemoved:
            if (IsFocused(iface))
                CallPage("erased", static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved());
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
            if (iface->role() == QAccessible::Button) TellLabels(iface);
            break;
        default:
            break;
    }
}

// A window that is not maximised is kept inside the screen, the page's program area: whole
// where it fits (the page makes the area as large as the largest window), else with its top
// left corner in view, and back at its own place once the screen is large enough again. A window
// moved by the program, or left where the page was larger before it shrank (a phone turned, the
// page zoomed), would stand partly outside, its controls out of reach.
void KeepInView(QWidget* window)
{
    if (!window->isVisible() || window->isMaximized() || window->isFullScreen() ||
        window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return;
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // Where the program or the learner put it; a window still where it was last kept goes back
    // towards that place when the screen grows again.
    QPoint wanted = frame.topLeft();
    const QVariant kept = window->property("pelkoKeptAt");
    if (kept.isValid() && kept.toPoint() == wanted)
        wanted = window->property("pelkoWanted").toPoint();
    const QPoint to(std::max(area.left(), std::min(wanted.x(), area.right() + 1 - frame.width())),
                    std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - frame.height())));
    window->setProperty("pelkoWanted", wanted);
    window->setProperty("pelkoKeptAt", to);
    if (to != frame.topLeft()) window->move(to);
}

void KeepAllInView()
{
    for (QWidget* window : QApplication::topLevelWidgets()) KeepInView(window);
}

// The web platform listens to the page's hidden text field once for every window, and each
// listener ends the event's dispatch only after its key has been handled. A key that opens a
// modal box suspends its handler there (the nested loop waits for the browser), so the next
// window's listener handed the program the same key again: the Enter that opened a wrong
// answer's box closed it at once. A page event that opened a modal window is marked, and its
// keys, handed over again, are dropped.
class PageEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Nothing is posted once the program ends: a timer left behind fired into the page after
        // the program was gone (a memory fault when the windows closing activated the
        // background).
        if (g_ended) return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            // Its frame stands only once the page has laid it out.
            QTimer::singleShot(0, static_cast<QWidget*>(watched),
                               [watched] { KeepInView(static_cast<QWidget*>(watched)); });
            return false;
        }
        if (type == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            auto* window = static_cast<QWidget*>(watched);
            if (!window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
                lastActive_ = window;
            } else {
                // The platform activates any window whose caption is pressed, even one that
                // takes no focus (the background): the window the learner was in gets it back.
                QTimer::singleShot(0, this, [this] {
                    if (lastActive_ && lastActive_->isVisible()) lastActive_->activateWindow();
                });
            }
            return false;
        }
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease ||
                         type == QEvent::ShortcutOverride || type == QEvent::Shortcut;
        if (!key && type != QEvent::WindowBlocked) return false;
        emscripten::val dom = emscripten::val::global("event");
        if (dom.isUndefined() || dom.isNull() || dom["key"].isUndefined()) return false;
        if (type == QEvent::WindowBlocked) {
            dom.set("pelkoOpenedModal", true);
            return false;
        }
        if (!event->spontaneous() && (type == QEvent::KeyPress || type == QEvent::KeyRelease))
            return false;
        if (dom["pelkoOpenedModal"].as<bool>()) {
            dom.call<void>("preventDefault");
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> lastActive_;
};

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
    // Qt's accessibility is on from the start: the page's live region says what a desktop
    // screen reader would (the platform's mirror of the controls, switched on from the page,
    // follows no focus and says no box).
    if (QPlatformAccessibility* a11y = PlatformAccessibility()) a11y->setActive(true);
    QAccessible::installUpdateHandler(Update);
    qApp->installEventFilter(new PageEvents(qApp));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, &KeepAllInView);
    CallPage("started");
}

void EndInBrowser()
{
    g_ended = true;
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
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
