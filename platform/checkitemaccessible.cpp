/*
 * Presents a checkable menu item to assistive technology as a check box without children. MenuOf
 * decides which actions qualify and finds a menu that holds them. Names, state and position are
 * read from the action and its menu at each call, so nothing here needs refreshing when they
 * change. Either pointer may be null, and the methods that dereference one test it first.
 */
#include "platform/checkitemaccessible.h"

#include <QAction>
#include <QMenu>
#include <QStyle>

namespace platform {

namespace {

// The caption as said: "On&Top" is "OnTop", "&&" a plain "&".
QString WithoutAccessMark(const QString& caption)
{
    QString said;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The mark is skipped and the character after it copied unseen, so the second "&" of "&&"
        // survives. A "&" at the very end has nothing after it and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        said += caption[i];
    }
    return said;
}

}  // namespace

CheckItemAccessible::CheckItemAccessible(QMenu* menu, QAction* item) : menu_(menu), item_(item) {}

QMenu* CheckItemAccessible::MenuOf(QObject* object)
{
    auto* item = qobject_cast<QAction*>(object);
    // Separators and items that open a submenu are turned away even when checkable.
    if (!item || !item->isCheckable() || item->isSeparator() || item->menu()) return nullptr;
    for (QObject* owner : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) return menu;
    }
    return nullptr;
}

bool CheckItemAccessible::isValid() const
{
    return menu_ && item_;
}

QObject* CheckItemAccessible::object() const
{
    return item_;
}

QWindow* CheckItemAccessible::window() const
{
    if (!menu_) return nullptr;
    // A menu has no window handle until its native window is created; until then the nearest
    // native ancestor's window answers.
    if (QWindow* own = menu_->windowHandle()) return own;
    const QWidget* native = menu_->nativeParentWidget();
    return native ? native->windowHandle() : nullptr;
}

QAccessibleInterface* CheckItemAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface* CheckItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(menu_);
}

QAccessibleInterface* CheckItemAccessible::child(int) const
{
    return nullptr;
}

int CheckItemAccessible::childCount() const
{
    return 0;
}

int CheckItemAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QString CheckItemAccessible::text(QAccessible::Text t) const
{
    if (!item_) return {};
    switch (t) {
        case QAccessible::Name:
            return WithoutAccessMark(item_->text());
        case QAccessible::Accelerator:
            // A shortcut set on the item wins over the access key in its caption; with none set,
            // "On&Top" gives Alt+T.
            return (item_->shortcut().isEmpty() ? QKeySequence::mnemonic(item_->text())
                                                : item_->shortcut())
                .toString(QKeySequence::NativeText);
        default:
            return {};
    }
}

void CheckItemAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (item_ && t == QAccessible::Name) item_->setText(text);
}

QRect CheckItemAccessible::rect() const
{
    if (!menu_ || !item_) return {};
    // The item's rectangle is relative to the menu: one at (2, 24) in a menu at (100, 200) on the
    // screen is reported at (102, 224).
    return menu_->actionGeometry(item_).translated(menu_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role CheckItemAccessible::role() const
{
    return item_ && item_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
}

QAccessible::State CheckItemAccessible::state() const
{
    QAccessible::State s;
    if (!menu_ || !item_) {
        s.invalid = true;
        return s;
    }
    s.invisible = !menu_->isVisible() || !item_->isVisible();
    // Focus here means the menu's highlighted item, not the widget that has the keyboard focus.
    s.focused = menu_->activeAction() == item_;
    s.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    s.disabled = !item_->isEnabled();
    s.checkable = item_->isCheckable();
    s.checked = item_->isChecked();
    return s;
}

void* CheckItemAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList CheckItemAccessible::actionNames() const
{
    if (!item_) return {};
    return {pressAction(), toggleAction()};
}

void CheckItemAccessible::doAction(const QString& actionName)
{
    if (!item_ || !item_->isEnabled()) return;
    // Both names do the same: trigger() flips the check mark and emits the action's signals, as
    // choosing the item in the menu does.
    if (actionName == pressAction() || actionName == toggleAction()) item_->trigger();
}

QStringList CheckItemAccessible::keyBindingsForAction(const QString&) const
{
    // Only a set shortcut counts here; the caption's access key is told through the Accelerator
    // text alone.
    if (!item_ || item_->shortcut().isEmpty()) return {};
    return {item_->shortcut().toString()};
}

}  // namespace platform
