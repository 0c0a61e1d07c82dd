// Every label, box and button of every window readable under the learner's desktop theme: the
// colours each control paints its text and its background with, measured by their contrast.
// Run as it stands, the theme's palette is forced in-process (dark, light, high contrast); run
// with PELKO_DESKTOP_THEME set (tests/e2e/desktop_theme.sh, a display with the desktop's GTK
// theme loaded), the desktop's own palette is the one measured.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "exercises/verbs/p03d8.h"
#include "frame/mapkey.h"
#include "platform/subscript.h"
#include "shell/alap.h"
#include "shell/exercises.h"
#include "support/testapp.h"

namespace {

// The least contrast for text that a reader with low vision still reads.
constexpr double kLeastContrast = 4.5;

double Luminance(const QColor& colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pairs whose two colours the layouts both give, the same under every theme, that read below
// the least contrast: white on the verb window's grey (3.95:1) and the red of a verb form on
// white (4.00:1), in the answer box of exercise 6 and the closed gaps of exercise 8. They stay
// as the layouts give them, and must still reach 3:1; any other pair reaches the least contrast.
struct LayoutPair {
    const char* window;
    const char* control;  // the name, or the start of the names of an array ("Text1(")
    QRgb text;
    QRgb back;
};
constexpr LayoutPair kLayoutPairs[] = {
    {"p03d8", "Label2(0)", 0xffffff, 0x808080},
    {"p03d8", "Label4", 0xffffff, 0x808080},
    {"p03d8", "Text1(", 0xff0000, 0xffffff},
    {"p03d4", "Text1", 0xff0000, 0xffffff},
};
constexpr double kLeastLayoutContrast = 3.0;

bool IsLayoutPair(const QString& window, const QString& control, const QColor& text,
                  const QColor& back)
{
    for (const LayoutPair& pair : kLayoutPairs) {
        const QString name = QString::fromLatin1(pair.control);
        if (window == QLatin1String(pair.window) &&
            (name.endsWith(u'(') ? control.startsWith(name) : control == name) &&
            text.rgb() == (pair.text | 0xff000000) && back.rgb() == (pair.back | 0xff000000))
            return true;
    }
    return false;
}

// The colours a desktop theme gives, named so that no two can be swapped unseen.
struct ThemeColours {
    QColor window, text, base, disabled;
};

// A palette of the kind a desktop theme gives, built from its colours.
QPalette ThemePalette(const ThemeColours& c)
{
    QPalette palette(c.text, c.window, c.window.lighter(130), c.window.darker(130),
                     c.window.darker(115), c.text, c.text, c.base, c.window);
    palette.setColor(QPalette::Button, c.window);
    palette.setColor(QPalette::ButtonText, c.text);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c.disabled);
    return palette;
}

// The themes forced in-process: Adwaita's dark and light colours, and a high-contrast theme of
// light text on black.
QPalette ForcedTheme(const QString& name)
{
    if (name == QLatin1String("dark"))
        return ThemePalette({.window = QColor(0x35, 0x35, 0x35),
                             .text = QColor(0xee, 0xee, 0xec),
                             .base = QColor(0x2d, 0x2d, 0x2d),
                             .disabled = QColor(0x91, 0x91, 0x90)});
    if (name == QLatin1String("light"))
        return ThemePalette({.window = QColor(0xf6, 0xf5, 0xf4),
                             .text = QColor(0x2e, 0x34, 0x36),
                             .base = Qt::white,
                             .disabled = QColor(0x8b, 0x8e, 0x8f)});
    return ThemePalette({.window = Qt::black,
                         .text = Qt::white,
                         .base = Qt::black,
                         .disabled = QColor(0x3f, 0xf2, 0x3f)});
}

// What the control stands on where it does not fill its own background.
QColor BackgroundBehind(const QWidget* control, QPalette::ColorGroup group)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(group, w->backgroundRole());
    }
    return {};
}

struct Colours {
    QColor text;
    QColor back;
};

// The colours the control paints its text and its background with; none for a control that
// shows no text of its own.
std::optional<Colours> PaintedColours(const QWidget* control, QPalette::ColorGroup group)
{
    const QPalette& p = control->palette();
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control))
        return Colours{p.color(group, QPalette::Text), p.color(group, QPalette::Base)};
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (button->text().isEmpty()) return std::nullopt;
        return Colours{p.color(group, QPalette::ButtonText), p.color(group, QPalette::Button)};
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        // An editable list shows its text in its line edit.
        if (combo->isEditable()) return std::nullopt;
        return Colours{p.color(group, QPalette::ButtonText), p.color(group, QPalette::Button)};
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().trimmed().isEmpty()) return std::nullopt;
        return Colours{p.color(group, label->foregroundRole()), BackgroundBehind(label, group)};
    }
    return std::nullopt;
}

// The control's written name; a part of a control (the line edit of a list) by its owner's.
QString NameOf(const QWidget* control)
{
    if (!control->objectName().isEmpty() || !control->parentWidget()) return control->objectName();
    return NameOf(control->parentWidget()) + QStringLiteral(" > ") +
           QString::fromLatin1(control->metaObject()->className());
}

// Every control of the window whose text reads below the least contrast, with its colours. A
// disabled button or label is greyed as the platform greys it; a disabled box still shows the
// answer it holds.
QStringList Unreadable(const platform::Form& form)
{
    QStringList faults;
    QMainWindow* window = form.Window();
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window)) continue;
        const bool box =
            qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control);
        if (!control->isEnabled() && !box) continue;
        const std::vector<QPalette::ColorGroup> groups =
            control->isEnabled() ? std::vector{QPalette::Active, QPalette::Inactive}
                                 : std::vector{QPalette::Disabled};
        for (const QPalette::ColorGroup group : groups) {
            const std::optional<Colours> colours = PaintedColours(control, group);
            if (!colours) continue;
            const double contrast = Contrast(colours->text, colours->back);
            const double least =
                IsLayoutPair(form.Name(), NameOf(control), colours->text, colours->back)
                    ? kLeastLayoutContrast
                    : kLeastContrast;
            if (contrast < least)
                faults << QStringLiteral("%1.%2 (%3): %4 on %5, %6:1")
                              .arg(form.Name(), NameOf(control))
                              .arg(QLatin1String(group == QPalette::Active     ? "active"
                                                 : group == QPalette::Inactive ? "inactive"
                                                                               : "disabled"))
                              .arg(colours->text.name(), colours->back.name())
                              .arg(contrast, 0, 'f', 2);
        }
    }
    return faults;
}

// The window of state n as a learner sees it in the middle of a run, the key chart shown:
// -1 the About window, 0 the main menu, else exercise n.
platform::Form* ShowInUse(TestApp& t, int n)
{
    t.OpenMainMenu();
    if (n < 0) {
        t.program->Alap().mnuabout_Click();
        return t.program->FormByName(QStringLiteral("sobre"));
    }
    if (n == 0) return t.program->FormByName(QStringLiteral("alap"));
    t.OpenExercise(n);
    platform::Form* form = t.program->LoadedExercise();
    if (!form || !QTest::qWaitForWindowActive(form->Window())) return nullptr;
    const QString name = form->Name();
    t.Click(name, QStringLiteral("Command1"));  // Start
    if (name == QLatin1String("p03d8")) {
        // Five gaps answered (closed, in red), a sixth half typed.
        const auto& forms = t.program->P03d8().FormsAlbert;
        for (int gap = 0; gap < 5; ++gap) {
            const QString box = QStringLiteral("Text1(%1)").arg(gap);
            t.Type(name, box, keymap::EnglishKeysFor(platform::At(forms, gap)));
            t.Enter(name, box);
        }
        t.Type(name, QStringLiteral("Text1(5)"), QStringLiteral("besz"));
    }
    // The key chart shown, by the frame's Char button, whatever the window names it.
    for (QPushButton* button : form->Window()->findChildren<QPushButton*>()) {
        if (button->text() != QLatin1String("&Char")) continue;
        QTest::mouseClick(button, Qt::LeftButton);
        TestApp::Settle();
        return form;
    }
    return nullptr;
}

}  // namespace

class ThemeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyTextReadsOnItsBackground_data();
    void everyTextReadsOnItsBackground();
    void theThemeColoursWhatTheLayoutsLeaveFree_data();
    void theThemeColoursWhatTheLayoutsLeaveFree();

private:
    QPalette desktop_;
};

void ThemeTest::initTestCase()
{
    desktop_ = QApplication::palette();
    const QByteArray theme = qgetenv("PELKO_DESKTOP_THEME");
    if (theme.isEmpty()) return;
    // The desktop's theme must be what gives the colours, or the run proves nothing.
    const bool dark = theme == "dark";
    QVERIFY2((desktop_.color(QPalette::Window).lightness() < 128) == dark,
             qPrintable(QStringLiteral("the desktop theme gave window colour %1")
                            .arg(desktop_.color(QPalette::Window).name())));
    // Qt 6.4 takes no colours from a light GTK theme, only the dark mode of a dark one; the
    // icon theme shows that GTK's settings are read.
    QVERIFY2(QIcon::themeName() != QLatin1String("hicolor"), "the desktop theme was not loaded");
}

void ThemeTest::cleanup()
{
    QApplication::setPalette(desktop_);
}

void ThemeTest::everyTextReadsOnItsBackground_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("n");  // -1 the About window, 0 the main menu, else the exercise
    const QStringList themes = qEnvironmentVariableIsSet("PELKO_DESKTOP_THEME")
                                   ? QStringList{QStringLiteral("desktop")}
                                   : QStringList{QStringLiteral("dark"), QStringLiteral("light"),
                                                 QStringLiteral("high contrast")};
    for (const QString& theme : themes) {
        for (int n = -1; n <= static_cast<int>(Exercises().size()); ++n)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(theme).arg(n))) << theme << n;
    }
}

void ThemeTest::everyTextReadsOnItsBackground()
{
    QFETCH(QString, theme);
    QFETCH(int, n);
    if (theme != QLatin1String("desktop")) QApplication::setPalette(ForcedTheme(theme));
    TestApp t;
    platform::Form* form = ShowInUse(t, n);
    QVERIFY(form && form->IsVisible());
    const QStringList faults = Unreadable(*form);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void ThemeTest::theThemeColoursWhatTheLayoutsLeaveFree_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPalette::ColorRole>("text");
    QTest::addColumn<QPalette::ColorRole>("back");
    QTest::newRow("main menu label") << 0 << "Label1" << QPalette::WindowText << QPalette::Window;
    QTest::newRow("main menu End") << 0 << "Command1" << QPalette::ButtonText << QPalette::Button;
    QTest::newRow("word box") << 1 << "Text1" << QPalette::Text << QPalette::Base;
    QTest::newRow("Close") << 1 << "Command3" << QPalette::ButtonText << QPalette::Button;
    QTest::newRow("text piece") << 8 << "Text2(1)" << QPalette::Text << QPalette::Base;
}

void ThemeTest::theThemeColoursWhatTheLayoutsLeaveFree()
{
    QFETCH(int, n);
    QFETCH(QString, control);
    QFETCH(QPalette::ColorRole, text);
    QFETCH(QPalette::ColorRole, back);
    const QPalette theme = ForcedTheme(QStringLiteral("dark"));
    QApplication::setPalette(theme);
    TestApp t;
    platform::Form* form = ShowInUse(t, n);
    QVERIFY(form && form->IsVisible());
    const QWidget* w = form->Ctl(control);
    QCOMPARE(w->palette().color(text), theme.color(text));
    QCOMPARE(w->palette().color(back), theme.color(back));
}

PELKO_TEST_MAIN(ThemeTest)
#include "test_theme.moc"
