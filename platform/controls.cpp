#include "platform/controls.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/atspi.h"
#include "platform/fonts.h"
#include "platform/memoboxaccessible.h"
#include "platform/svgicon.h"
#include "platform/trap.h"

namespace platform {

QFont VbFont(const QString& family, double points, bool bold, bool italic)
{
    QFont font(StandInFace(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
#ifdef Q_OS_WIN
    // Drawn by DirectWrite at every scale, as Qt already does above 100 %. At 96 DPI Qt's default
    // is the GDI engine, and GDI renders a face as its gasp table says: Liberation Sans (Arial's
    // stand-in under Wine) asks for crisp one-pixel strokes in regular but smoothing in bold at
    // 11 to 17 pixels, which GDI draws so faint that bold captions look regular.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

void CheckFocusable(QWidget* control)
{
    if (!control || !control->isEnabled() || !control->isVisible())
        throw QuietEnd("Invalid procedure call or argument");
}

void SetFocus(QWidget* control)
{
    CheckFocusable(control);
    control->setFocus(Qt::OtherFocusReason);
}

void UseDarkText(QPalette& palette, std::initializer_list<QPalette::ColorRole> roles)
{
    // Not the style's standard palette: that follows a dark desktop too.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role : roles) {
            if (palette.isBrushSet(group, role)) continue;
            // A disabled box or label keeps its text readable, as SetForeColor keeps it; a
            // disabled button is greyed.
            const bool greyed = group == QPalette::Disabled && role == QPalette::ButtonText;
            palette.setColor(group, role, greyed ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black));
        }
    }
}

void SetBackColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    // The theme's text colour is for the theme's background: on a dark desktop it is near white.
    UseDarkText(palette, {QPalette::Text, QPalette::WindowText, QPalette::ButtonText});
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void SetForeColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    // Disabled boxes keep their colour: a closed gap still shows its answer in red.
    palette.setColor(QPalette::Disabled, QPalette::Text, color);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, color);
    control->setPalette(palette);
}

QString PlainCaption(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i == caption.size()) break;
        plain += caption[i];
    }
    return plain;
}

QString PlainName(const QString& text)
{
    static const QRegularExpression ellipsis(QStringLiteral("(\\.\\.\\.|\u2026)\\s*$"));
    static const QRegularExpression dashes(QStringLiteral("(^|\\s)-{2,}(?=\\s|$)"));
    QString plain = text;
    plain.remove(ellipsis);
    plain.replace(dashes, QStringLiteral(" "));
    return plain.simplified();
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(kTextBoxMaxLength);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (keyPress && text.size() == 1 && text[0].isPrint()) {
        char16_t code = text[0].unicode();
        const char16_t typed = code;
        keyPress(code);
        if (code != typed) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(),
                               QString(QChar(code)), event->isAutoRepeat(),
                               quint16(event->count()));
            QLineEdit::keyPressEvent(&replaced);
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    // A key of an English keyboard that reaches the box as an input method's text (in a
    // browser every typed character does) is mapped as its key press would be. Longer text is
    // a word or a composition of a phone's keyboard, taken as it stands.
    const QString text = event->commitString();
    if (keyPress && text.size() == 1 && text[0].isPrint() && event->preeditString().isEmpty()) {
        char16_t code = text[0].unicode();
        const char16_t typed = code;
        keyPress(code);
        if (code != typed) {
            QInputMethodEvent replaced(event->preeditString(), event->attributes());
            replaced.setCommitString(QString(QChar(code)), event->replacementStart(),
                                     event->replacementLength());
            QLineEdit::inputMethodEvent(&replaced);
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    HoldCaretUntilFocusTold(this);
    const int caret = cursorPosition();
    QLineEdit::focusInEvent(event);
    // QLineEdit selects everything on Tab; these boxes keep the caret where it was.
    if (hasSelectedText()) {
        deselect();
        setCursorPosition(caret);
    }
    if (gotFocus) EndsHere(gotFocus);
}

namespace {

QAccessibleInterface* MemoBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("platform::MemoBox") && object->isWidgetType())
        return new MemoBoxAccessible(static_cast<QTextEdit*>(object));
    return nullptr;
}

}  // namespace

MemoBox::MemoBox(QWidget* parent) : QTextEdit(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(MemoBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (describesText_ && !appending_) setAccessibleDescription(toPlainText().simplified());
        if (changed) EndsHere(changed);
    });
}

QString MemoBox::Text() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

namespace {

// The box holds paragraphs; CR LF and a lone CR each end one, as LF does.
QString WithLineFeeds(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

}  // namespace

void MemoBox::SetText(const QString& text)
{
    setPlainText(WithLineFeeds(text));
}

void MemoBox::AppendText(const QString& text)
{
    const QString shown = WithLineFeeds(text);
    QTextDocument* doc = document();
    // Whether the text so far ends in a blank, so the description's last word ends there.
    const bool wordEnds = doc->isEmpty() || doc->characterAt(doc->characterCount() - 2).isSpace();
    // Setting the whole text anew left nothing to undo; an append leaves nothing either, so
    // Undo never takes back a log entry.
    doc->setUndoRedoEnabled(false);
    appending_ = true;
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    appending_ = false;
    doc->setUndoRedoEnabled(true);
    if (!describesText_) return;
    // The description grows as the whole text's would.
    const QString words = shown.simplified();
    if (words.isEmpty()) return;
    QString description = accessibleDescription();
    if (!description.isEmpty() && (wordEnds || shown.front().isSpace())) description += u' ';
    setAccessibleDescription(description + words);
}

void MemoBox::SetDescribesText(bool on)
{
    describesText_ = on;
    setAccessibleDescription(on ? toPlainText().simplified() : QString());
}

void MemoBox::SetCentred(bool centred)
{
    // The document's own option, not each paragraph's format: it holds for every paragraph,
    // those typed, pasted or added later and those left by clear(), at no cost per change.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void MemoBox::CaretToEnd()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void Label::SetBorder(bool on)
{
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(1);
}

Panel3D::Panel3D(QWidget* parent) : QFrame(parent), caption_(new QLabel(this))
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(caption_);
}

void Panel3D::SetCaption(const QString& caption)
{
    caption_->setText(caption);
    setAccessibleName(caption);
}

QString Panel3D::Caption() const
{
    return caption_->text();
}

namespace {

// Screen readers announce a picture as a graphic with its name, and a notice when it shows.
QAccessibleInterface* OwnAccessible(const QString& className, QObject* object)
{
    if (!object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("platform::Picture"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("platform::Notice"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

void InstallOwnAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(OwnAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

Notice::Notice(QWidget* parent) : Label(parent)
{
    InstallOwnAccessible();
}

Picture::Picture(QWidget* parent) : QWidget(parent)
{
    InstallOwnAccessible();
}

Picture::~Picture() = default;

void Picture::SetPicture(const QString& resource)
{
    // Parsed at the first paint: the pictures that are only held for others are never drawn.
    if (resource != resource_) renderer_.reset();
    resource_ = resource;
    fill_ = QColor();
    update();
}

void Picture::SetFill(const QColor& color)
{
    fill_ = color;
    resource_.clear();
    renderer_.reset();
    update();
}

void Picture::SetBorder(bool on)
{
    border_ = on;
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF area = rect();
    if (fill_.isValid()) painter.fillRect(area, fill_);
    if (!renderer_ && !resource_.isEmpty()) renderer_ = std::make_unique<QSvgRenderer>(resource_);
    if (renderer_) renderer_->render(&painter, border_ ? area.adjusted(1, 1, -1, -1) : area);
    if (border_) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void Picture::SetTabStop(bool on)
{
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void Picture::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (clicked && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        EndsHere(clicked);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Picture::mousePressEvent(QMouseEvent* event)
{
    if (clicked) EndsHere(clicked);
    QWidget::mousePressEvent(event);
}

PictureButton::PictureButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::SetPicture(const QString& resource)
{
    setIcon(SvgIcon(resource));
}

}  // namespace platform
