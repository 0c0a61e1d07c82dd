#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <initializer_list>
#include <memory>

class QSvgRenderer;

namespace platform {

// A font as the layouts name it ("MS Serif", 13.5, bold); substitutes supply the faces.
QFont VbFont(const QString& family, double points, bool bold = true, bool italic = false);

// Moves the focus. A disabled or hidden control cannot take it: that is a RuntimeError, which
// ends a trapped handler at that point.
void SetFocus(QWidget* control);
// Fails as SetFocus would on the control, without moving the focus.
void CheckFocusable(QWidget* control);

// A background the layout fixes. Its text takes the colour the layout gives (SetForeColor,
// before or after) or else the platform's dark text, never the desktop theme's, which may be
// near white.
void SetBackColor(QWidget* control, const QColor& color);
void SetForeColor(QWidget* control, const QColor& color);
// Gives the roles not yet set in the palette the platform's dark text (black) in every colour
// group, whatever the desktop's theme.
void UseDarkText(QPalette& palette, std::initializer_list<QPalette::ColorRole> roles);

// The caption without its access-key marker, as a screen reader should say it.
QString PlainCaption(const QString& caption);
// A caption or title as a screen reader is to say it, where a plain name serves: no ellipsis
// at its end ("About..."), no run of dashes standing between blanks ("Pelko!  ---  3. lecke"),
// each run of blanks as one and none at the ends. The speech synthesizer reads those aloud.
QString PlainName(const QString& text);

// A one-line box. Typed characters pass the key hook before insertion; text pasted or committed
// by an input method does not. Unlike QLineEdit it keeps its caret when it gets the focus.
// The most a text box takes, typed or pasted, in UTF-16 units: no answer comes near it (the
// longest is a short sentence of some thirty letters), and Enter compares any text up to it
// within a frame, where 32,766 alternating combining marks took the comparison's normalisation
// 2.7 s (and the caret blinking over them half the processor).
inline constexpr int kTextBoxMaxLength = 1000;

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);
    // The character about to be inserted, by reference: the hook may replace it.
    std::function<void(char16_t&)> keyPress;
    std::function<void()> gotFocus;
    void SetSelStart(int position) { setCursorPosition(position); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// A multi-line box with a vertical scroll bar, holding its text with CR LF line breaks.
class MemoBox : public QTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent);
    QString Text() const;
    void SetText(const QString& text);
    // Adds text after the last character, at the cost of the text added, whatever the box holds.
    // Text() afterwards is the old Text() followed by it.
    void AppendText(const QString& text);
    void SetCentred(bool centred);
    // For a read-only box: its text, blank runs collapsed, is its accessible description, the
    // only part a screen reader that reads names and descriptions gets of it.
    void SetDescribesText(bool on);
    // The change event: runs after every change of the text.
    std::function<void()> changed;
    // Caret after the last character, bringing the newest line into view.
    void CaretToEnd();

private:
    bool describesText_ = false;
    bool appending_ = false;
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);
    void SetBorder(bool on);
};

// A label that a screen reader announces each time it appears, as a notification.
class Notice : public Label {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);
};

// A raised 3-D panel with an optional centred caption.
class Panel3D : public QFrame {
    Q_OBJECT
public:
    explicit Panel3D(QWidget* parent);
    void SetCaption(const QString& caption);
    QString Caption() const;

private:
    QLabel* caption_;
};

// A picture stretched over its box: an SVG resource, or a plain fill.
class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent);
    ~Picture() override;
    void SetPicture(const QString& resource);
    QString PictureName() const { return resource_; }
    void SetFill(const QColor& color);
    void SetBorder(bool on);
    std::function<void()> clicked;
    // A picture that does something when clicked is also a tab stop, clicked by Enter or Space,
    // with a focus frame while it has the focus.
    void SetTabStop(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString resource_;
    // Parsed once per picture, at its first paint, not at every paint.
    std::unique_ptr<QSvgRenderer> renderer_;
    QColor fill_;
    bool border_ = false;
};

// A push button with a picture beside its caption; the caption's "&" gives the access key.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent);
    void SetPicture(const QString& resource);
};

}  // namespace platform
