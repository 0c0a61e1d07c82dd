#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

namespace platform {

// A checkable item of a drop-down menu as a screen reader reads it. Qt's AT-SPI bridge reports
// every menu item as a plain one, without the checkable state, and Orca then says a checked
// item as "checked" and an unchecked one by its name alone, as if it had no state. This one
// reports a check box while the item is checkable, which the bridge sends with its checked
// state, so either state is said; otherwise it reads, acts and places the item as Qt's does.
class CheckItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CheckItemAccessible(QMenu* menu, QAction* item);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // The menu's item that gets this account, or nullptr where Qt's own serves.
    static QMenu* MenuOf(QObject* object);

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> item_;
};

}  // namespace platform
