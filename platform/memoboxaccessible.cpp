/*
 * Answers a screen reader's questions about a QTextEdit and carries out its edits. Offsets count
 * characters through the whole document, with one for each paragraph break. A query works on a
 * copy of the box's text cursor and so leaves the user's caret alone; a method meant to move the
 * caret or the selection hands its copy back with setTextCursor. Places on the screen are found by
 * way of the viewport and the scroll bars, and the methods that change the text leave a read-only
 * box as it is.
 */
#include "platform/memoboxaccessible.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <tuple>

namespace platform {

MemoBoxAccessible::MemoBoxAccessible(QTextEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

// The cast holds because the constructor takes nothing but a QTextEdit.
QTextEdit* MemoBoxAccessible::Box() const
{
    return static_cast<QTextEdit*>(widget());
}

// QTextEdit hands out a copy: moving it changes nothing on the screen until setTextCursor gives it
// back, but text removed or inserted through it changes the document at once.
QTextCursor MemoBoxAccessible::Caret() const
{
    return Box()->textCursor();
}

// The anchor stands at startOffset and the moving end at endOffset, so a selection made from this
// cursor leaves the caret at endOffset. Equal offsets select nothing and give a bare place to
// insert at. QTextCursor refuses a position outside the document and stays where it was.
QTextCursor MemoBoxAccessible::Range(int startOffset, int endOffset) const
{
    QTextCursor cursor = Caret();
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    return cursor;
}

// How far the document's origin lies left of and above the viewport's corner, in pixels.
// characterRect subtracts it to get from the document to the screen, and offsetAtPoint adds it for
// the way back; the two must use the same measure to agree.
QPoint MemoBoxAccessible::Scrolled() const
{
    return {Box()->horizontalScrollBar()->sliderPosition(),
            Box()->verticalScrollBar()->sliderPosition()};
}

QString MemoBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return Box()->toPlainText();
    return QAccessibleWidget::text(t);
}

void MemoBoxAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // As plain text: the box holds no other, and the reader's text is no markup.
    if (!Box()->isReadOnly()) Box()->setPlainText(text);
}

// The base class knows only the widget, so what concerns text is added here. readOnly and editable
// are read from the box at each call and are always opposites.
QAccessible::State MemoBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    state.readOnly = Box()->isReadOnly();
    state.editable = !Box()->isReadOnly();
    return state;
}

// The result leaves as a bare void*, so each cast must first pick the address of the base asked
// for; returning this unconverted could point the caller at the wrong base.
void* MemoBoxAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

// Both offsets are 0 when nothing is selected or the index is not 0. Otherwise the start is the
// smaller one, whichever way the user dragged.
void MemoBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = Caret();
    if (selectionIndex != 0 || !cursor.hasSelection()) return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

// A QTextEdit has one cursor and so at most one selection, which is why 0 is the only index the
// selection methods act on.
int MemoBoxAccessible::selectionCount() const
{
    return Caret().hasSelection() ? 1 : 0;
}

// With room for a single selection, adding one replaces the one that stands.
void MemoBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void MemoBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0) return;
    QTextCursor cursor = Caret();
    // Drops the anchor to the caret's place, so the caret itself does not move.
    cursor.clearSelection();
    Box()->setTextCursor(cursor);
}

// Qt's interface, as QAccessibleTextInterface declares it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void MemoBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) Box()->setTextCursor(Range(startOffset, endOffset));
}

int MemoBoxAccessible::cursorPosition() const
{
    return Caret().position();
}

// Moving without KeepAnchor takes the anchor along, so a standing selection is dropped.
void MemoBoxAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = Caret();
    cursor.setPosition(position);
    Box()->setTextCursor(cursor);
}

// selectedText marks a paragraph break with U+2029, which is exchanged here for a newline. One
// character replaces one, so offsets still fit: paragraphs "ab" and "cd" give "ab\ncd" for 0 to 5.
QString MemoBoxAccessible::text(int startOffset, int endOffset) const
{
    return Range(startOffset, endOffset)
        .selectedText()
        .replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
}

QString MemoBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    QTextCursor cursor = Caret();
    cursor.setPosition(offset);
    // One before the start of the unit around the offset lies in the unit before it, and the
    // second call finds that unit's bounds. By characters, offset 5 has the bounds 5 and 6, the
    // cursor goes to 4, and the answer is 4 to 5.
    cursor.setPosition(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType).first - 1);
    std::tie(*startOffset, *endOffset) =
        QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    return text(*startOffset, *endOffset);
}

QString MemoBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    QTextCursor cursor = Caret();
    cursor.setPosition(offset);
    // A unit's end is exclusive, so it is already the first place of the next unit. By characters,
    // offset 5 leads to 6 and the answer is 6 to 7.
    cursor.setPosition(QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType).second);
    std::tie(*startOffset, *endOffset) =
        QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    return text(*startOffset, *endOffset);
}

QString MemoBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const
{
    QTextCursor cursor = Caret();
    cursor.setPosition(offset);
    std::tie(*startOffset, *endOffset) =
        QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    return text(*startOffset, *endOffset);
}

// The last position a cursor can take equals the count, without the separator that closes the
// final block: "ab" and "cd" in two paragraphs make 5.
int MemoBoxAccessible::characterCount() const
{
    QTextCursor cursor = Caret();
    cursor.movePosition(QTextCursor::End);
    return cursor.position();
}

namespace {

// The format of the character at the offset in its block; a line's end takes the format of the
// character before it.
QTextCharFormat FormatAt(const QTextBlock& block, int offset)
{
    QTextBlock::iterator it = block.begin();
    // An empty block has no fragment to ask. Leaving here also makes the step back below possible,
    // as at least one fragment then exists.
    if (it.atEnd()) return block.charFormat();
    while (!it.atEnd() && !it.fragment().contains(offset)) ++it;
    if (it.atEnd()) --it;
    return it.fragment().charFormat();
}

}  // namespace

QRect MemoBoxAccessible::characterRect(int offset) const
{
    const QTextBlock block = Box()->document()->findBlock(offset);
    if (!block.isValid()) return QRect();
    const QTextLayout* layout = block.layout();
    // The layout counts from the start of its block, while the offset counts from the start of the
    // document.
    const int inBlock = offset - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid()) return QRect();
    QRect rect;
    const QString character = text(offset, offset + 1);
    // At the document's end no character follows, the text is empty and the rectangle keeps no
    // size.
    if (!character.isEmpty()) {
        const QFontMetrics metrics(FormatAt(block, offset).font());
        const QPointF at = layout->position();
        // The line's top plus its ascent is the baseline; adding the font's descent and taking off
        // its height gives the top of this character's own font. With a line ascent of 20, a
        // descent of 3 and a height of 15 the top is 8 below the line's top, so small letters
        // beside larger ones get a box of their own size.
        rect = QRect(int(at.x() + line.cursorToX(inBlock)),
                     int(at.y() + line.y() + line.ascent() + metrics.descent() - metrics.height()),
                     metrics.horizontalAdvance(character), metrics.height());
        rect.moveTo(Box()->viewport()->mapToGlobal(rect.topLeft()));
    }
    return rect.translated(-Scrolled());
}

// The reverse of characterRect's mapping. ExactHit gives -1 where no text lies under the point,
// instead of the nearest character.
int MemoBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inDocument = Box()->viewport()->mapFromGlobal(point) + Scrolled();
    return Box()->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
}

// Spans a rectangle from the caret's place at startIndex to its place at endIndex and scrolls each
// bar only if the rectangle sticks out on that side. The cursor is never given back, so the user's
// caret stays.
void MemoBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    QTextCursor cursor = Caret();
    cursor.setPosition(startIndex);
    QRect rect = Box()->cursorRect(cursor);
    cursor.setPosition(endIndex);
    rect.setBottomRight(Box()->cursorRect(cursor).bottomRight());
    // In the document's pixels, brought into the viewport by the fewest pixels.
    QScrollBar* across = Box()->horizontalScrollBar();
    QScrollBar* down = Box()->verticalScrollBar();
    // cursorRect counts from the viewport's corner. In document pixels the rectangle stays true
    // after the first bar has moved. With the view 100 high and scrolled to 50, a bottom at 180
    // lies past 150 and sets the bar to 80.
    rect.translate(across->value(), down->value());
    const QSize seen = Box()->viewport()->size();
    if (rect.left() < across->value())
        across->setValue(rect.left());
    else if (rect.right() > across->value() + seen.width())
        across->setValue(rect.right() - seen.width());
    if (rect.top() < down->value())
        down->setValue(rect.top());
    else if (rect.bottom() > down->value() + seen.height())
        down->setValue(rect.bottom() - seen.height());
}

namespace {

QString Rgb(const QColor& color)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// An empty result means no underline, and attributes then leaves out both underline entries.
QString UnderlineStyle(const QTextCharFormat& format)
{
    switch (format.underlineStyle()) {
        case QTextCharFormat::NoUnderline:
            return format.font().underline() ? QStringLiteral("solid") : QString();
        case QTextCharFormat::SingleUnderline:
            return QStringLiteral("solid");
        case QTextCharFormat::DashUnderline:
        case QTextCharFormat::DotLine:
            return QStringLiteral("dash");
        case QTextCharFormat::DashDotLine:
            return QStringLiteral("dot-dash");
        case QTextCharFormat::DashDotDotLine:
            return QStringLiteral("dot-dot-dash");
        case QTextCharFormat::WaveUnderline:
        case QTextCharFormat::SpellCheckUnderline:
            return QStringLiteral("wave");
    }
    return QString();
}

}  // namespace

// IAccessible2's text attributes of the run the offset is in: the fragment, within its block.
QString MemoBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    if (offset == -2) offset = cursorPosition();  // the caret
    const int count = characterCount();
    // The end has no character of its own, so it stands for the last one: with 5 characters, -1
    // and 5 both become 4. In an empty box 0 becomes -1, which the next check turns away.
    if (offset == -1 || offset == count) offset = count - 1;
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    QTextCursor cursor = Caret();
    cursor.setPosition(offset);
    const QTextBlock block = cursor.block();
    const int blockStart = block.position();
    // A block's length includes its closing separator, so this end is one past the separator.
    const int blockEnd = blockStart + block.length();
    QTextBlock::iterator it = block.begin();
    int afterLast = blockStart;
    // Fragments and the offset both count from the document's start. A separator is in no
    // fragment, so its run goes from the last fragment's end to the block's end: for "abc" in a
    // block at 10, offset 13 gives 13 to 14, with the block's own character format.
    while (!it.atEnd() && !it.fragment().contains(offset)) {
        afterLast = it.fragment().position() + it.fragment().length();
        ++it;
    }
    QTextCharFormat format = block.charFormat();
    *startOffset = afterLast;
    *endOffset = blockEnd;
    if (!it.atEnd()) {
        const QTextFragment fragment = it.fragment();
        format = fragment.charFormat();
        *startOffset = std::max(fragment.position(), blockStart);
        *endOffset = std::min(fragment.position() + fragment.length(), blockEnd);
    }
    const QFont font = format.font();
    // In Qt's own order.
    QString said;
    // Writes one name:value; pair, such as font-style:normal; and drops a pair without a value.
    const auto add = [&said](const char* name, const QString& value) {
        if (!value.isEmpty()) said += QLatin1String(name) + u':' + value + u';';
    };
    QString family = font.family();
    // The backslash must come first: after the others it would double the backslashes they had
    // just put in. The name a:b becomes a\:b.
    for (const char16_t special : {u'\\', u':', u',', u'=', u';', u'"'})
        family.replace(QChar(special), QStringLiteral("\\") + QChar(special));
    if (!family.isEmpty()) add("font-family", u'"' + family + u'"');
    if (const int points = font.pointSize(); points != 0)
        add("font-size", QStringLiteral("%1pt").arg(points));
    add("font-weight",
        font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"));
    add("font-style", font.style() == QFont::StyleItalic    ? QStringLiteral("italic")
                      : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                            : QStringLiteral("normal"));
    const QString underline = UnderlineStyle(format);
    add("text-underline-style", underline);
    if (!underline.isEmpty()) add("text-underline-type", QStringLiteral("single"));
    if (block.textDirection() == Qt::RightToLeft) add("writing-mode", QStringLiteral("rl"));
    const QTextCharFormat::VerticalAlignment vertical = format.verticalAlignment();
    add("text-position", vertical == QTextCharFormat::AlignSubScript ? QStringLiteral("sub")
                         : vertical == QTextCharFormat::AlignSuperScript
                             ? QStringLiteral("super")
                             : QStringLiteral("baseline"));
    // A brush that is not solid has no single colour to name, so the entry is left out; the same
    // goes for the text colour below.
    if (format.background().style() == Qt::SolidPattern)
        add("background-color", Rgb(format.background().color()));
    if (format.foreground().style() == Qt::SolidPattern)
        add("color", Rgb(format.foreground().color()));
    // The mask takes off the vertical flags and AlignAbsolute, which would keep the value from
    // matching a case.
    switch (cursor.blockFormat().alignment() &
            (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
        case Qt::AlignLeft:
            add("text-align", QStringLiteral("left"));
            break;
        case Qt::AlignRight:
            add("text-align", QStringLiteral("right"));
            break;
        case Qt::AlignHCenter:
            add("text-align", QStringLiteral("center"));
            break;
        case Qt::AlignJustify:
            add("text-align", QStringLiteral("justify"));
            break;
        default:
            break;
    }
    return said;
}

// Works through a cursor of its own, so the edit joins the box's undo history, which setPlainText
// would clear.
void MemoBoxAccessible::deleteText(int startOffset, int endOffset)
{
    if (!Box()->isReadOnly()) Range(startOffset, endOffset).removeSelectedText();
}

void MemoBoxAccessible::insertText(int offset, const QString& text)
{
    if (!Box()->isReadOnly()) Range(offset, offset).insertText(text);
}

void MemoBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (Box()->isReadOnly()) return;
    QTextCursor cursor = Range(startOffset, endOffset);
    // Removal leaves the cursor at the gap, so the new text lands where the old one stood.
    cursor.removeSelectedText();
    cursor.insertText(text);
}

}  // namespace platform
