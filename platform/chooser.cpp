/*
 * Gives a combo box its own accessible interface and makes the wheel depend on focus. The first
 * box constructed registers a factory with Qt; when an accessibility client later asks about a
 * box, Qt calls that factory, which wraps the widget. The wrapper keeps no copy of the box's
 * state: each query reads the live widget, so a change of editability shows at the next call.
 */
#include "platform/chooser.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWheelEvent>

namespace platform {

namespace {

// The children a screen reader expects of a combo box: the list, and the line edit where it
// is editable; the name from the widget, the value from the text on show.
class ChooserAccessible : public QAccessibleWidget {
public:
    explicit ChooserAccessible(Chooser* chooser) : QAccessibleWidget(chooser, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Box()->isEditable() ? Box()->lineEdit()->text() : Box()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return Box()->isEditable() ? 2 : 1; }

    // The numbering must agree with childCount and indexOfChild: 0 is the list, 1 the line edit,
    // so index 1 on a box that is not editable gives nullptr.
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
        if (index == 1 && Box()->isEditable())
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        if (child->object() == Box()->view()) return 0;
        if (Box()->isEditable() && child->object() == Box()->lineEdit()) return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // lineEdit() is null unless the box is editable, so no separate check is needed; x and y
        // are screen coordinates, hence the mapping.
        QLineEdit* edit = Box()->lineEdit();
        if (edit && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction()) return;
        // Both actions toggle: either one closes a list that is open.
        if (Box()->view()->isVisible())
            Box()->hidePopup();
        else
            Box()->showPopup();
    }

private:
    Chooser* Box() const { return static_cast<Chooser*>(widget()); }
};

QAccessibleInterface* ChooserFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("platform::Chooser") && object->isWidgetType())
        return new ChooserAccessible(static_cast<Chooser*>(object));
    // Null lets Qt go on to other factories.
    return nullptr;
}

}  // namespace

Chooser::Chooser(QWidget* parent) : QComboBox(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(ChooserFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Not WheelFocus: a wheel turn over the list neither takes the focus nor, below, picks.
    setFocusPolicy(Qt::StrongFocus);
}

void Chooser::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        // An ignored event passes to the parent, so a scrolling area around the box can still
        // scroll.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

}  // namespace platform
