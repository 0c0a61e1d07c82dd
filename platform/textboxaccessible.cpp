/*
 * Answers accessibility calls from one QLineEdit, keeping no copy of its state: queries read the
 * box as it stands. interface_cast hands out the text and editing interfaces, through which the
 * other calls arrive. Deleting and inserting both go through replaceText, which checks the range
 * and writes the whole text back. Offsets count QChars from 0, and an end offset is exclusive.
 */
#include "platform/textboxaccessible.h"

#include <QLineEdit>

namespace platform {

TextBoxAccessible::TextBoxAccessible(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

QLineEdit* TextBoxAccessible::Box() const
{
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    return static_cast<QLineEdit*>(widget());
}

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return Box()->text();
    return QAccessibleWidget::text(t);
}

void TextBoxAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    if (!Box()->isReadOnly()) Box()->setText(text);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Box()->isReadOnly();
    state.readOnly = Box()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The result travels as void*, so the pointer must first be converted to the exact base asked
    // for; each base sits at its own address within the object.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // The box has at most one selection, index 0; any other index reports the empty range 0 to 0.
    if (selectionIndex != 0 || !Box()->hasSelectedText()) return;
    *startOffset = Box()->selectionStart();
    *endOffset = *startOffset + Box()->selectionLength();
}

int TextBoxAccessible::selectionCount() const
{
    return Box()->hasSelectedText() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for a single selection, adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) Box()->deselect();
}

// Qt's interface, as QAccessibleTextInterface declares it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length: offsets 2 and 5 become start 2, length 3.
    if (selectionIndex == 0) Box()->setSelection(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::cursorPosition() const
{
    return Box()->cursorPosition();
}

void TextBoxAccessible::setCursorPosition(int position)
{
    Box()->setCursorPosition(position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset < 0 || endOffset < startOffset) return QString();
    // An end past the text is cut off by mid().
    return Box()->text().mid(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::characterCount() const
{
    return int(Box()->text().size());
}

QRect TextBoxAccessible::characterRect(int offset) const
{
    // Measured from the caret, whose place already takes alignment and scrolling into account.
    const QString text = Box()->text();
    if (offset < 0 || offset >= text.size()) return QRect();
    const QFontMetrics metrics = Box()->fontMetrics();
    const QRect caret = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Shifts from the caret by the difference of two text widths: with the caret at 3 and offset
    // 1, x moves left by the width of characters 1 and 2.
    const int x = caret.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(Box()->cursorPosition()));
    const QRect local(x, caret.top(), metrics.horizontalAdvance(text.mid(offset, 1)),
                      caret.height());
    return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int)
{
    // The line edit scrolls to keep its caret visible, so moving the caret brings the start into
    // view.
    Box()->setCursorPosition(startIndex);
}

// Qt's interface, as QAccessibleTextInterface declares it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString TextBoxAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TextBoxAccessible::insertText(int offset, const QString& text)
{
    // An empty range removes nothing, so the text goes in before offset.
    replaceText(offset, offset, text);
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    QString now = Box()->text();
    if (Box()->isReadOnly() || startOffset < 0 || endOffset < startOffset || endOffset > now.size())
        return;
    // With "abcd", offsets 1 and 3 and "X" give "aXd".
    Box()->setText(now.replace(startOffset, endOffset - startOffset, text));
}

}  // namespace platform
