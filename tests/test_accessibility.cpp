#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "exercises/verbs/p03d8.h"
#include "frame/mapkey.h"
#include "platform/atspi.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "shell/alap.h"
#include "shell/hatter.h"
#include "shell/program.h"
#include "shell/sobre.h"
#include "support/testapp.h"

using platform::ScriptedRandom;

// Brings a test program to a window in a given state and returns that window.
using Reach = std::function<platform::Form*(TestApp&)>;
Q_DECLARE_METATYPE(Reach)

namespace {

// The role a screen reader expects for each kind of control, or none for plain containers.
bool ExpectedRole(QWidget* w, QAccessible::Role* role)
{
    if (qobject_cast<QAbstractButton*>(w))
        *role = QAccessible::Button;
    else if (qobject_cast<QComboBox*>(w))
        *role = QAccessible::ComboBox;
    else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w))
        *role = QAccessible::EditableText;
    else if (qobject_cast<platform::Picture*>(w))
        *role = QAccessible::Graphic;
    else if (qobject_cast<platform::Notice*>(w))
        *role = QAccessible::Notification;
    else if (qobject_cast<QLabel*>(w))
        *role = QAccessible::StaticText;
    else
        return false;
    return true;
}

// What a label or a read-only box shows, blank runs collapsed; empty for other controls.
QString Shown(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().simplified();
    if (auto* box = qobject_cast<QLineEdit*>(w); box && box->isReadOnly())
        return box->text().simplified();
    if (auto* memo = qobject_cast<QTextEdit*>(w); memo && memo->isReadOnly())
        return memo->toPlainText().simplified();
    return QString();
}

// A box the learner types an answer into: its keys pass the key map.
bool IsAnswerBox(QWidget* w)
{
    auto* box = qobject_cast<platform::TextBox*>(w);
    return box && box->keyPress;
}

// The words of a text, its letters only: a screen reader's name or description may say the
// punctuation and figures a label shows in words of its own ("é ( ; )": "é: semicolon key").
QStringList Words(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QStringList words;
    for (const QRegularExpressionMatch& m : word.globalMatch(text)) words << m.captured();
    return words;
}

// Every word of shown is said, in the order shown.
// Swapped, it asks for every word said among those shown, which fails each row where more is
// said than shown (a role, a name).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
bool ReadsInOrder(const QStringList& shown, const QStringList& said)
{
    qsizetype at = 0;
    for (const QString& w : shown) {
        at = said.indexOf(w, at);
        if (at < 0) return false;
        ++at;
    }
    return true;
}

// What a speech synthesizer reads aloud by name at the screen reader's default punctuation
// level, "left paren gap right paren".
const QRegularExpression kReadAloud(QStringLiteral("[()/;+\\[\\]{}\\\\|`~=_]"));

// An ellipsis or a run of dashes, which the screen reader reads out ("dot dot dot").
bool ReadsOutDots(const QString& name)
{
    static const QRegularExpression dashes(QStringLiteral("(^|\\s)-{2,}(\\s|$)"));
    return name.contains(QStringLiteral("...")) || name.contains(QChar(0x2026)) ||
           name.contains(dashes);
}

// Every control the window shows, as the accessibility bus reads it: its role and a name;
// for a label or read-only box, a name or description that holds what it shows; while an item
// is on show, a description on every open answer box. Returns a line per fault.
QStringList Faults(QWidget* window, bool itemOnShow)
{
    QStringList faults;
    // Its title, as the screen reader says it.
    const QString title = QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name);
    if (ReadsOutDots(title))
        faults << window->objectName() + QStringLiteral(": titled \"%1\"").arg(title);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        QAccessible::Role expected;
        if (!ExpectedRole(w, &expected)) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        const QString id = window->objectName() + "." + w->objectName();
        if (!face) {
            faults << id + ": no accessible interface";
            continue;
        }
        QAccessible::Role role = face->role();
        // Qt reads a push button as a button; a picture button too.
        if (expected == QAccessible::Button &&
            (role == QAccessible::PushButton || role == QAccessible::CheckBox))
            role = QAccessible::Button;
        if (role != expected &&
            !(expected == QAccessible::Button && role == QAccessible::ButtonMenu))
            faults << id + QStringLiteral(": role %1, expected %2").arg(role).arg(expected);
        const QString name = face->text(QAccessible::Name).simplified();
        const QString description = face->text(QAccessible::Description).simplified();
        const QString shown = Shown(w);
        // An empty label reads as nothing, which is what it shows.
        if (name.isEmpty() && !(expected == QAccessible::StaticText && shown.isEmpty()))
            faults << id + ": no name";
        // A box is read through its text interface.
        const QString text =
            (qobject_cast<QTextEdit*>(w) || qobject_cast<QLineEdit*>(w)) && face->textInterface()
                ? face->textInterface()->text(0, face->textInterface()->characterCount())
                : QString();
        if (!shown.isEmpty() && !ReadsInOrder(Words(shown), Words(name)) &&
            !ReadsInOrder(Words(shown), Words(description)) && text.simplified() != shown)
            faults << id + QStringLiteral(": shows \"%1\" but reads \"%2\" / \"%3\"")
                               .arg(shown, name, description);
        // Twice: the text read, then the same again as the description, or the name said and
        // then the same again as the text.
        if (!text.simplified().isEmpty() &&
            (description == text.simplified() || name == text.simplified()))
            faults << id + QStringLiteral(": reads its text \"%1\" twice").arg(text.simplified());
        if (ReadsOutDots(name)) faults << id + QStringLiteral(": named \"%1\"").arg(name);
        for (const QString& said : {name, description}) {
            if (said.contains(kReadAloud))
                faults << id + QStringLiteral(": reads \"%1\", punctuation said aloud").arg(said);
        }
        if (itemOnShow && IsAnswerBox(w) && w->isEnabled() && description.isEmpty())
            faults << id + ": answer box without the item in its description";
    }
    if (QMenuBar* bar = window->findChild<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->text().isEmpty()) faults << window->objectName() + ": unnamed menu";
            if (!action->menu()) continue;
            // Each item as the bridge finds it, named as the screen reader is told.
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(action->menu());
            for (int i = 0; menu && i < menu->childCount(); ++i) {
                QAccessibleInterface* item = menu->child(i);
                const QString mended = platform::MendedAtSpiName(item);
                const QString told = mended.isEmpty() ? item->text(QAccessible::Name) : mended;
                if (told.isEmpty() || ReadsOutDots(told))
                    faults << window->objectName() +
                                  QStringLiteral(": menu item named \"%1\"").arg(told);
            }
        }
    }
    return faults;
}

void ShowChart(platform::Form* form)
{
    for (QAbstractButton* b : form->Client()->findChildren<QAbstractButton*>()) {
        if (b->text() == "&Char") b->click();
    }
}

// Exercise n in a run on the given item of lo..hi, with the key chart shown.
// A swapped exercise and item opens another window than the one named, which the test fails on.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
Reach RunOn(int n, int item, int lo, int hi, const char* window, const char* plus = nullptr)
{
    return [=](TestApp& t) {
        t.rnd.Set({ScriptedRandom::For(item, lo, hi)});
        t.OpenExercise(n);
        if (plus) t.Click(window, plus);
        t.Click(window, "Command1");
        platform::Form* form = t.program->FormByName(window);
        ShowChart(form);
        return form;
    };
}

// Exercise n after one item of lo..hi answered right, so that its log holds a line.
Reach OneAnswered(int n, int first, int next, int lo, int hi, const char* window, const char* box,
                  const char* typed)
{
    return [=](TestApp& t) {
        t.rnd.Set({ScriptedRandom::For(first, lo, hi), ScriptedRandom::For(next, lo, hi)});
        t.OpenExercise(n);
        t.Click(window, "Command1");
        t.Type(window, box, keymap::EnglishKeysFor(QString::fromUtf8(typed)));
        t.Enter(window, box);
        return t.program->FormByName(window);
    };
}

Reach Opened(int n, const char* window)
{
    return [=](TestApp& t) {
        t.OpenExercise(n);
        return t.program->FormByName(window);
    };
}

QComboBox* Chooser(TestApp& t)
{
    return t.Ctl<QComboBox>("p03d8", "Combo1");
}

// The state Orca says of a menu's item from what it is told over AT-SPI: the role (Qt's bridge
// tells a menu item as "menu item", unless mended) and the checked bit; the bridge sends no
// checkable bit. Orca says a check menu item checked or not checked, and a plain menu item
// "checked" when it is, and nothing else.
QString StateSaid(QAccessibleInterface* item)
{
    const bool checked = item->state().checked;
    QString role = platform::MendedAtSpiRole(item);
    if (role.isEmpty() && item->role() == QAccessible::MenuItem) role = QStringLiteral("menu item");
    if (role == QStringLiteral("check menu item"))
        return checked ? QStringLiteral("checked") : QStringLiteral("not checked");
    if (role == QStringLiteral("menu item")) return checked ? QStringLiteral("checked") : QString();
    return QStringLiteral("role %1").arg(item->role());
}

// Alt alone, then Down, as a learner reaches the first menu where Alt+O is shared with
// buttons: the menu shown, or nullptr.
QMenu* OpenFirstMenuByKeyboard(QWidget* window)
{
    QTest::keyClick(window, Qt::Key_Alt);
    auto* bar = window->findChild<QMenuBar*>();
    if (!bar || !bar->activeAction()) return nullptr;
    QTest::keyClick(bar, Qt::Key_Down);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
}

// What the program's accessibility handler passes on to Qt's bridge, while `on`: installed
// before the handler, it stands where the bridge's own would.
struct Told {
    QAccessible::Event type;
    QPointer<QObject> object;
};
std::vector<Told> g_told;
bool g_recordTold = false;

void RecordTold(QAccessibleEvent* event)
{
    if (g_recordTold) g_told.push_back({event->type(), event->object()});
}

// The windows' activations and losses of it as Qt's bridge relays them to a screen reader:
// those the platform sent.
class ActivationLog : public QObject {
public:
    ActivationLog() { qApp->installEventFilter(this); }
    ~ActivationLog() override { qApp->removeEventFilter(this); }
    ActivationLog(const ActivationLog&) = delete;
    ActivationLog& operator=(const ActivationLog&) = delete;
    // (activated or lost, window) in order; the window only to tell it from others, as it may
    // be gone.
    std::vector<std::pair<bool, const QObject*>> told;

    // Where the first (activated or lost, of) stands in `told` from `from` on; its size if none.
    std::ptrdiff_t First(bool activated, const QObject* of, std::ptrdiff_t from = 0) const
    {
        const auto at = std::find_if(told.begin() + from, told.end(), [&](const auto& one) {
            return one.first == activated && one.second == of;
        });
        return at - told.begin();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool activated = event->type() == QEvent::WindowActivate;
        if ((activated || event->type() == QEvent::WindowDeactivate) && event->spontaneous())
            told.emplace_back(activated, watched);
        return false;
    }
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWindowReadsWhatItShows_data();
    void everyWindowReadsWhatItShows();
    void answerBoxesTellTheItem_data();
    void answerBoxesTellTheItem();
    void keyChartInWordsTypesEveryLetter_data();
    void keyChartInWordsTypesEveryLetter();
    void personChooserHasANameOfItsOwn();
    void answerBoxesReadTheirText();
    void boxReadsWholeTextByRuns_data();
    void boxReadsWholeTextByRuns();
    void boxReadsAPartOfItsText_data();
    void boxReadsAPartOfItsText();
    void readOnlyBoxRefusesEditsThroughTheReader_data();
    void readOnlyBoxRefusesEditsThroughTheReader();
    void logReadsAsATextEditReads_data();
    void logReadsAsATextEditReads();
    void messageBoxReadsItsTitleAndText_data();
    void messageBoxReadsItsTitleAndText();
    void switchInPlaceTellsTheExerciseOnShow_data();
    void switchInPlaceTellsTheExerciseOnShow();
    void onTopSaysBothStates_data();
    void onTopSaysBothStates();
    void caretToldOnlyWithTheFocus_data();
    void caretToldOnlyWithTheFocus();
    void windowChangeTellsTheActivationFirst_data();
    void windowChangeTellsTheActivationFirst();
    void closedBoxTellsTheActivationFirst();
};

void AccessibilityTest::initTestCase()
{
    // Before the program's handler is installed, which hands on to the one it found.
    QAccessible::installUpdateHandler(RecordTold);
}

void AccessibilityTest::everyWindowReadsWhatItShows_data()
{
    QTest::addColumn<Reach>("reach");
    QTest::addColumn<bool>("itemOnShow");
    QTest::newRow("splash") << Reach([](TestApp& t) {
        t.program->Start();
        return static_cast<platform::Form*>(&t.program->Sobre());
    }) << false;
    QTest::newRow("about") << Reach([](TestApp& t) {
        t.OpenMainMenu();
        t.program->Alap().mnuabout_Click();
        return static_cast<platform::Form*>(&t.program->Sobre());
    }) << false;
    QTest::newRow("main menu") << Reach([](TestApp& t) {
        t.OpenMainMenu();
        return static_cast<platform::Form*>(&t.program->Alap());
    }) << false;
    QTest::newRow("background") << Reach([](TestApp& t) {
        t.OpenMainMenu();
        return static_cast<platform::Form*>(&t.program->Hatter());
    }) << false;
    QTest::newRow("suffix, opened") << Opened(1, "p03d1") << false;
    QTest::newRow("suffix, exercise 1") << RunOn(1, 13, 0, 17, "p03d1") << true;
    QTest::newRow("suffix, exercise 3 by 3a") << Reach([](TestApp& t) {
        t.rnd.Set({ScriptedRandom::For(5, 0, 16)});
        t.OpenExercise(2);
        t.Click("p03d1", "Command6");
        t.Click("p03d1", "Command1");
        ShowChart(t.program->FormByName("p03d1"));
        return t.program->FormByName("p03d1");
    }) << true;
    QTest::newRow("suffix, one answered")
        << OneAnswered(1, 4, 13, 0, 17, "p03d1", "Text2", "ban") << true;
    QTest::newRow("sentence, opened") << Opened(4, "p03d4") << false;
    QTest::newRow("sentence, exercise 4") << RunOn(4, 2, 0, 11, "p03d4") << true;
    QTest::newRow("sentence, exercise 5") << RunOn(5, 37, 36, 42, "p03d4") << true;
    QTest::newRow("sentence, first person") << RunOn(6, 56, 56, 62, "p03d4") << true;
    QTest::newRow("sentence, second person") << RunOn(6, 57, 56, 62, "p03d4") << true;
    QTest::newRow("sentence, polite") << RunOn(6, 68, 56, 80, "p03d4", "Plus") << true;
    QTest::newRow("numbers, opened") << Opened(7, "p03d7") << false;
    QTest::newRow("numbers, on a plate") << RunOn(7, 0, 0, 15, "p03d7") << true;
    QTest::newRow("numbers, Plus") << RunOn(7, 21, 0, 32, "p03d7", "Command9") << true;
    QTest::newRow("numbers, one answered")
        << OneAnswered(7, 15, 0, 0, 15, "p03d7", "Text2", "ötvenkét") << true;
    QTest::newRow("sentence, one answered")
        << OneAnswered(4, 0, 6, 0, 11, "p03d4", "Text1", "en") << true;
    QTest::newRow("verbs, opened") << Opened(8, "p03d8") << true;
    QTest::newRow("verbs, in a run") << RunOn(8, 0, 0, 0, "p03d8") << true;
}

// Over every window of a run, the chart shown: a screen reader that reads only names and
// descriptions gets at least what each label and read-only box shows.
void AccessibilityTest::everyWindowReadsWhatItShows()
{
    QFETCH(Reach, reach);
    QFETCH(bool, itemOnShow);
    TestApp t;
    platform::Form* form = reach(t);
    t.TakeBoxes();
    QVERIFY(form->Window()->isVisible());
    const QStringList faults = Faults(form->Window(), itemOnShow);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void AccessibilityTest::answerBoxesTellTheItem_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QStringList>(
        "boxes");  // the boxes that tell the item; the first has the focus
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("typed");  // a right answer in the focused box
    QTest::addColumn<QString>("nextFocus");
    QTest::addColumn<QString>("nextSaid");
    const auto draws = [](int first, int next, int lo, int hi) {
        return QList<double>{ScriptedRandom::For(first, lo, hi), ScriptedRandom::For(next, lo, hi)};
    };
    QTest::newRow("suffix") << 1 << "p03d1" << draws(4, 13, 0, 17) << QStringList{"Text2", "Text1"}
                            << QString::fromUtf8("ház, suffix missing -ban or -ben") << "ban"
                            << "Text2"
                            << "szoba, suffix missing -ban or -ben";
    QTest::newRow("suffix, exercise 3")
        << 3 << "p03d1" << draws(0, 1, 0, 16) << QStringList{"Text2", "Text1"}
        << QString::fromUtf8("füzet, suffix missing -t, -ot, -at, -et or -öt") << "et"
        << "Text2" << QString::fromUtf8("tea, suffix missing -t, -ot, -at, -et or -öt");
    QTest::newRow("sentence") << 4 << "p03d4" << draws(0, 6, 0, 11) << QStringList{"Text1", "Text2"}
                              << QString::fromUtf8("A portás a földszint gap áll.") << "en"
                              << "Text1" << QString::fromUtf8("Éva a szoba gap pihen");
    QTest::newRow("sentence, full stop after the gap")
        << 5 << "p03d4" << draws(37, 36, 36, 42) << QStringList{"Text1", "Text2"}
        << QString::fromUtf8("Nem kérek tej gap.") << "et"
        << "Text1" << QString::fromUtf8("Két zsemle gap kérek.");
    QTest::newRow("sentence, person hint")
        << 6 << "p03d4" << draws(57, 58, 56, 62) << QStringList{"Text1", "Text2"}
        << "Nem siet gap? Picture: second person singular"
        << "sz"
        << "Text1" << QString::fromUtf8("Ő is beszél gap angolul.");
    QTest::newRow("numbers") << 7 << "p03d7" << draws(15, 0, 0, 15) << QStringList{"Text2"}
                             << QString::fromUtf8("Figures 52, noun könyv")
                             << QString::fromUtf8("ötvenkét") << "Text2"
                             << "Figures 3, on a plate, noun szoba";
    QTest::newRow("verbs") << 8 << "p03d8" << QList<double>{} << QStringList{"Text1(0)"}
                           << "Person: Albert. Ez Albert gap."
                           << ""
                           << "Text1(1)"
                           << "Person: Albert. Angol gap.";
}

// The box with the focus tells the item on show, and tells the next one after Enter without
// the focus moving, except where the drill itself moves on to the next gap.
void AccessibilityTest::answerBoxesTellTheItem()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QList<double>, draws);
    QFETCH(QStringList, boxes);
    QFETCH(QString, said);
    QFETCH(QString, typed);
    QFETCH(QString, nextFocus);
    QFETCH(QString, nextSaid);
    TestApp t;
    t.rnd.Set(std::vector<double>(draws.begin(), draws.end()));
    t.OpenExercise(n);
    t.Click(window, "Command1");
    QWidget* focused = t.Ctl(window, boxes.first());
    QCOMPARE(QApplication::focusWidget(), focused);
    for (const QString& box : boxes) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(t.Ctl(window, box));
        QCOMPARE(face->text(QAccessible::Description), said);
    }
    t.Type(window, boxes.first(), keymap::EnglishKeysFor(typed));
    t.Enter(window, boxes.first());
    QVERIFY(t.TakeBoxes().empty());
    QCOMPARE(QApplication::focusWidget(), t.Ctl(window, nextFocus));
    QCOMPARE(QAccessible::queryAccessibleInterface(t.Ctl(window, nextFocus))
                 ->text(QAccessible::Description),
             nextSaid);
    for (const QString& box : boxes.mid(1))
        QCOMPARE(t.Ctl(window, box)->accessibleDescription(), nextSaid);
}

void AccessibilityTest::keyChartInWordsTypesEveryLetter_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("suffix") << 1 << "p03d1"
                            << "Text2";
    QTest::newRow("sentence") << 4 << "p03d4"
                              << "Text1";
    QTest::newRow("numbers") << 7 << "p03d7"
                             << "Text2";
    QTest::newRow("verbs") << 8 << "p03d8"
                           << "Text1(0)";
}

// The chart and its Char button name each letter's key in words; typing the keys so named on
// an English keyboard gives every Hungarian letter.
void AccessibilityTest::keyChartInWordsTypesEveryLetter()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, box);
    // The US layout: each key by its spoken name, alone and with Shift.
    const QMap<QString, QPair<QChar, QChar>> keys{
        {"apostrophe", {'\'', '"'}},   {"semicolon", {';', ':'}}, {"grave accent", {'`', '~'}},
        {"equals", {'=', '+'}},        {"zero", {'0', ')'}},      {"left bracket", {'[', '{'}},
        {"right bracket", {']', '}'}}, {"hyphen", {'-', '_'}},    {"backslash", {'\\', '|'}},
    };
    TestApp t;
    t.OpenExercise(n);
    platform::Form* form = t.program->FormByName(window);
    ShowChart(form);
    QLabel* chart = nullptr;
    QAbstractButton* charButton = nullptr;
    for (QLabel* label : form->Client()->findChildren<QLabel*>())
        if (label->accessibleName().startsWith("Key chart")) chart = label;
    for (QAbstractButton* b : form->Client()->findChildren<QAbstractButton*>())
        if (b->text() == "&Char") charButton = b;
    QVERIFY(chart && chart->isVisible() && charButton);
    const QRegularExpression entry(QStringLiteral("(\\S): (shift )?([a-z ]+?) key(,|$)"));
    for (const QString& description :
         {chart->accessibleDescription(), charButton->accessibleDescription()}) {
        QString letters;
        QString typedText;
        for (const QRegularExpressionMatch& m : entry.globalMatch(description)) {
            QVERIFY2(keys.contains(m.captured(3)), qPrintable(m.captured(0)));
            const QPair<QChar, QChar> key = keys.value(m.captured(3));
            letters += m.captured(1);
            typedText += m.captured(2).isEmpty() ? key.first : key.second;
        }
        QCOMPARE(letters, QString::fromUtf8("áéíóöőúüűÁÉÍÓÖŐÚÜŰ"));
        auto* answer = t.Ctl<QLineEdit>(window, box);
        answer->clear();
        t.Type(window, box, typedText);
        QCOMPARE(answer->text(), letters);
    }
}

// The chooser says what it chooses, and which person is chosen as its value.
void AccessibilityTest::personChooserHasANameOfItsOwn()
{
    TestApp t;
    t.OpenExercise(8);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Chooser(t));
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Person"));
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("Ki?"));
    QCOMPARE(face->childCount(), 2);
    QAccessibleInterface* edit = face->child(1);
    QVERIFY(edit && edit->object() == Chooser(t)->lineEdit());
    QVERIFY(!edit->text(QAccessible::Name).isEmpty());
    QCOMPARE(face->indexOfChild(edit), 1);

    Chooser(t)->setFocus();
    QTest::keyClick(Chooser(t), Qt::Key_Down);
    QTest::keyClick(Chooser(t), Qt::Key_Down);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Person"));
    QCOMPARE(face->text(QAccessible::Value), QString::fromUtf8("én"));
}

void AccessibilityTest::answerBoxesReadTheirText()
{
    TestApp t;
    t.OpenExercise(7);
    auto* box = t.Ctl<QLineEdit>("p03d7", "Text2");
    box->setText(QStringLiteral("a hármas"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QVERIFY(face && face->textInterface());
    QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()),
             QStringLiteral("a hármas"));
}

void AccessibilityTest::boxReadsWholeTextByRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("three letters") << QStringLiteral("qqq");
    QTest::newRow("word") << QStringLiteral("bank");
    QTest::newRow("accents") << QStringLiteral("árvíztűrő");
    QTest::newRow("one letter") << QStringLiteral("ő");
    QTest::newRow("empty") << QString();
}

// A screen reader builds the text it says from the text-attribute runs: each run starts at or
// before its offset and ends after it, and the runs from offset 0 on cover the whole text.
void AccessibilityTest::boxReadsWholeTextByRuns()
{
    QFETCH(QString, text);
    platform::MendAtSpiBridge();
    QWidget window;
    auto* box = new platform::TextBox(&window);
    box->setText(text);
    box->setCursorPosition(1);
    window.show();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QVERIFY(face && face->textInterface());
    QAccessibleTextInterface* read = face->textInterface();
    QCOMPARE(read->characterCount(), int(text.size()));
    QString said;
    for (int offset = 0; offset < read->characterCount();) {
        int start = -1;
        int end = -1;
        read->attributes(offset, &start, &end);
        QVERIFY2(start <= offset && end > offset,
                 qPrintable(QStringLiteral("run %1-%2 at %3").arg(start).arg(end).arg(offset)));
        said += read->text(offset, end);
        offset = end;
    }
    QCOMPARE(said, text);
    QCOMPARE(face->text(QAccessible::Value), text);
    QCOMPARE(read->cursorPosition(), text.isEmpty() ? 0 : 1);
    if (text.size() < 2) return;
    // Each letter lies within the box, the next one to its right.
    const QRect area(box->mapToGlobal(QPoint(0, 0)), box->size());
    QVERIFY(area.contains(read->characterRect(0).center()));
    QVERIFY(read->characterRect(1).left() > read->characterRect(0).left());
    read->setSelection(0, 0, 2);
    int from = -1;
    int to = -1;
    read->selection(0, &from, &to);
    QCOMPARE(std::make_pair(from, to), std::make_pair(0, 2));
    QCOMPARE(box->selectedText(), text.left(2));
}

void AccessibilityTest::boxReadsAPartOfItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("read");
    const QString word = QStringLiteral("árvíztűrő");
    QTest::newRow("from the start") << word << 0 << 3 << QStringLiteral("árv");
    // The word and line reading and the selection ask for ranges inside the text.
    QTest::newRow("inside") << word << 2 << 4 << QStringLiteral("ví");
    QTest::newRow("to the end") << word << 7 << 9 << QStringLiteral("rő");
    QTest::newRow("past the end") << word << 8 << 20 << QStringLiteral("ő");
    QTest::newRow("no length") << word << 4 << 4 << QString();
    QTest::newRow("backwards") << word << 4 << 2 << QString();
}

void AccessibilityTest::boxReadsAPartOfItsText()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, read);
    platform::MendAtSpiBridge();
    QWidget window;
    auto* box = new platform::TextBox(&window);
    box->setText(text);
    window.show();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QVERIFY(face && face->textInterface());
    QCOMPARE(face->textInterface()->text(start, end), read);
}

void AccessibilityTest::readOnlyBoxRefusesEditsThroughTheReader_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("numbers, the noun") << 7 << "p03d7"
                                       << "Text1" << true;
    QTest::newRow("sentence, the rest") << 4 << "p03d4"
                                        << "Text3" << true;
    QTest::newRow("suffix, the log") << 1 << "p03d1"
                                     << "Text3" << true;
    QTest::newRow("numbers, the log") << 7 << "p03d7"
                                      << "Text3" << true;
    // The answer boxes take what a screen reader's editing writes, as the reader expects.
    QTest::newRow("numbers, the answer") << 7 << "p03d7"
                                         << "Text2" << false;
    QTest::newRow("sentence, the gap") << 4 << "p03d4"
                                       << "Text1" << false;
    // The learner may write into the sentence window's log, and so may the reader.
    QTest::newRow("sentence, the log") << 4 << "p03d4"
                                       << "Text4" << false;
}

// A screen reader can write into a box through its editing interface (insert, delete, replace,
// set the value). A box that only shows a part of the item, and a locked log, refuses every one
// of them and says so in its state; an answer box and the sentence window's log take them.
void AccessibilityTest::readOnlyBoxRefusesEditsThroughTheReader()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(bool, readOnly);
    platform::MendAtSpiBridge();
    TestApp t;
    t.OpenExercise(n);
    t.Click(window, "Command1");
    auto* edit = t.Ctl(window, box);
    auto* line = qobject_cast<QLineEdit*>(edit);
    auto* log = qobject_cast<platform::MemoBox*>(edit);
    QVERIFY(line || log);
    const auto shown = [&] { return line ? line->text() : log->toPlainText(); };
    // A log holds what the run wrote into it; a one-line box that shows a part of the item
    // already holds it.
    if (log)
        log->SetText(QStringLiteral("ab\r\ncd"));
    else if (!readOnly)
        line->setText(QStringLiteral("ab"));
    const QString before = shown();
    QVERIFY(!before.isEmpty());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(face && face->editableTextInterface());
    QCOMPARE(face->state().readOnly, readOnly);
    QCOMPARE(face->state().editable, !readOnly);
    QAccessibleEditableTextInterface* write = face->editableTextInterface();
    struct Edit {
        const char* name;
        std::function<void()> run;
        std::function<QString(QString)> result;  // what it makes of a box that takes it
    };
    const Edit edits[] = {
        {"insert", [&] { write->insertText(0, QStringLiteral("x")); },
         [](QString s) { return s.prepend(QLatin1Char('x')); }},
        {"delete", [&] { write->deleteText(0, 1); }, [](const QString& s) { return s.mid(1); }},
        {"replace", [&] { write->replaceText(0, 1, QStringLiteral("y")); },
         [](QString s) { return s.replace(0, 1, QStringLiteral("y")); }},
        {"set the value", [&] { face->setText(QAccessible::Value, QStringLiteral("z")); },
         [](const QString&) { return QStringLiteral("z"); }},
    };
    for (const Edit& e : edits) {
        const QString was = shown();
        e.run();
        QVERIFY2(shown() == (readOnly ? was : e.result(was)),
                 qPrintable(QStringLiteral("%1: \"%2\" became \"%3\"")
                                .arg(QLatin1String(e.name), was, shown())));
    }
    if (readOnly) QCOMPARE(shown(), before);
}

void AccessibilityTest::logReadsAsATextEditReads_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("suffix") << 1 << "p03d1"
                            << "Text3";
    QTest::newRow("sentence") << 4 << "p03d4"
                              << "Text4";
    QTest::newRow("numbers") << 7 << "p03d7"
                             << "Text3";
}

namespace {

// All a screen reader reads of a text box, one answer to a line: the box's state and texts, and
// the text interface's answers at offsets over the lines, their ends and the text's end.
QStringList Reads(QAccessibleInterface* face)
{
    // Either account warns of each read that moves before the text's start; the answer counts.
    static QtMessageHandler was = nullptr;
    was = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QLatin1String("QTextCursor::setPosition")))
                was(type, context, message);
        });
    const auto restore = qScopeGuard([] { qInstallMessageHandler(was); });
    QStringList reads;
    const QAccessible::State state = face->state();
    reads << QStringLiteral(
                 "role %1, read-only %2, editable %3, multi-line %4, selectable %5, "
                 "focusable %6, invisible %7, children %8")
                 .arg(int(face->role()))
                 .arg(state.readOnly)
                 .arg(state.editable)
                 .arg(state.multiLine)
                 .arg(state.selectableText)
                 .arg(state.focusable)
                 .arg(state.invisible)
                 .arg(face->childCount());
    for (const QAccessible::Text t :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        reads << QStringLiteral("text %1: %2").arg(int(t)).arg(face->text(t));
    QAccessibleTextInterface* text = face->textInterface();
    if (!text) return reads << QStringLiteral("no text interface");
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    const int count = text->characterCount();
    reads << QStringLiteral("count %1, caret %2, selections %3: %4-%5")
                 .arg(count)
                 .arg(text->cursorPosition())
                 .arg(text->selectionCount())
                 .arg(start)
                 .arg(end);
    QList<int> offsets = {-2, -1, 0, 1, 4, count - 1, count};
    const QString all = face->text(QAccessible::Value);
    for (int at = int(all.indexOf(u'\n')); at >= 0; at = int(all.indexOf(u'\n', at + 1)))
        offsets << at - 1 << at << at + 1;
    for (const int o : offsets) {
        const QString attributes = text->attributes(o, &start, &end);
        reads
            << QStringLiteral("%1: attributes %2-%3 %4").arg(o).arg(start).arg(end).arg(attributes);
        if (o < 0) continue;
        reads << QStringLiteral("%1: text \"%2\", rect %3")
                     .arg(o)
                     .arg(text->text(o, std::min(o + 3, count)))
                     .arg([&] {
                         const QRect r = text->characterRect(o);
                         return QStringLiteral("%1,%2 %3x%4, hit %5")
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(r.isValid() ? text->offsetAtPoint(r.center()) : -9);
                     }());
        for (const auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            const QString at = text->textAtOffset(o, boundary, &start, &end);
            reads << QStringLiteral("%1 %2: at \"%3\" %4-%5")
                         .arg(o)
                         .arg(int(boundary))
                         .arg(at)
                         .arg(start)
                         .arg(end);
            const QString before = text->textBeforeOffset(o, boundary, &start, &end);
            reads << QStringLiteral("%1 %2: before \"%3\" %4-%5")
                         .arg(o)
                         .arg(int(boundary))
                         .arg(before)
                         .arg(start)
                         .arg(end);
            const QString after = text->textAfterOffset(o, boundary, &start, &end);
            reads << QStringLiteral("%1 %2: after \"%3\" %4-%5")
                         .arg(o)
                         .arg(int(boundary))
                         .arg(after)
                         .arg(start)
                         .arg(end);
        }
    }
    return reads;
}

}  // namespace

// A log is read as Qt's own account of a text edit reads one of the same text, font, size and
// place (here a twin over it), with the caret at the end and with a selection, scrolled as the
// log scrolls to its last line.
void AccessibilityTest::logReadsAsATextEditReads()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, box);
    platform::MendAtSpiBridge();
    TestApp t;
    t.OpenExercise(n);
    auto* log = t.Ctl<platform::MemoBox>(window, box);
    QString lines;
    for (int i = 1; i <= 14; ++i)
        lines += QStringLiteral("%1. A ház + ban: házban. Ő is ott van!\r\n").arg(i);
    log->SetText(lines);
    QTextEdit twin(log->parentWidget());
    twin.setGeometry(log->geometry());
    twin.setFont(log->font());
    twin.setVerticalScrollBarPolicy(log->verticalScrollBarPolicy());
    twin.setReadOnly(log->isReadOnly());
    twin.document()->setDefaultTextOption(log->document()->defaultTextOption());
    twin.setAccessibleName(log->accessibleName());
    twin.setAccessibleDescription(log->accessibleDescription());
    twin.setPlainText(log->toPlainText());
    twin.show();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(log);
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(&twin);
    QVERIFY(face && own);
    for (const auto& [anchor, caret] : {std::pair{-1, -1}, std::pair{30, 41}}) {
        for (QTextEdit* edit : {static_cast<QTextEdit*>(log), &twin}) {
            QTextCursor cursor = edit->textCursor();
            cursor.movePosition(QTextCursor::End);
            if (anchor >= 0) {
                cursor.setPosition(anchor);
                cursor.setPosition(caret, QTextCursor::KeepAnchor);
            }
            edit->setTextCursor(cursor);
            edit->ensureCursorVisible();
        }
        QCOMPARE(log->verticalScrollBar()->value(), twin.verticalScrollBar()->value());
        QCOMPARE(Reads(face), Reads(own));
    }
}

void AccessibilityTest::messageBoxReadsItsTitleAndText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("said");
    QTest::newRow("an exercise's") << "  Pelko!  ---  3. lecke: 1."
                                   << "Pelko! 3. lecke: 1.";
    QTest::newRow("the suffix window's") << "Vorsel! ---  3. Lecke: 2"
                                         << "Vorsel! 3. Lecke: 2";
    QTest::newRow("How to") << "  Pelko!  ---  3. lecke:     How to ..."
                            << "Pelko! 3. lecke: How to";
}

// Its title said as a plain name, without the runs of blanks, dashes and dots it shows.
void AccessibilityTest::messageBoxReadsItsTitleAndText()
{
    QFETCH(QString, title);
    QFETCH(QString, said);
    LiveServices real;
    RealBoxes boxes;
    QString name;
    QString description;
    QString read;
    boxes.during = [&](QMessageBox* box) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        if (!face) return;
        name = face->text(QAccessible::Name);
        description = face->text(QAccessible::Description);
        // A screen reader reads the box's text from its label.
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface* child = face->child(i);
            if (child->role() == QAccessible::StaticText) read += child->text(QAccessible::Name);
        }
    };
    real.MsgBox(platform::kExclamation, title,
                QStringLiteral("Sorry, it's wrong. Try again. Pay attention to the spelling too."),
                nullptr);
    QVERIFY2(boxes.failure.isEmpty(), qPrintable(boxes.failure));
    QCOMPARE(boxes.seen.size(), size_t(1));
    QCOMPARE(name, said);
    QVERIFY2(read.contains(QStringLiteral("Sorry, it's wrong.")), qPrintable(read));
    // Said once: the label's text only, not again as the box's description.
    QVERIFY2(!description.contains(QStringLiteral("Sorry")), qPrintable(description));
}

void AccessibilityTest::switchInPlaceTellsTheExerciseOnShow_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("started");  // a run under way before the switch
    QTest::addColumn<char>("key");      // the switch's access key
    QTest::addColumn<QString>("said");
    QTest::newRow("suffix, 2 to 1") << 2 << "p03d1" << false << '1'
                                    << "Exercise 1 on show, suffixes -ban or -ben. Press Start.";
    QTest::newRow("suffix, 2 to 1 in a run")
        << 2 << "p03d1" << true << '1' << "Exercise 1 on show, suffixes -ban or -ben. Press Start.";
    QTest::newRow("suffix, 1 to 3a")
        << 1 << "p03d1" << true << 'a'
        << QString::fromUtf8("Exercise 3 on show, suffixes -t, -ot, -at, -et or -öt. Press Start.");
    QTest::newRow("sentence, 5 to 4")
        << 5 << "p03d4" << true << '4' << "Exercise 4 on show. Press Start.";
    QTest::newRow("sentence, 4 to 6")
        << 4 << "p03d4" << false << '6' << "Exercise 6 on show. Press Start.";
}

// A switch by its access key leaves the focus where it was, and the focused control's
// description, which a screen reader says when it changes, tells the exercise now on show,
// never the item shown before it: the answer boxes in a run, Start where the focus waits on it
// (the window just opened, a run completed). Once Start has drawn an item, Start no longer
// says to press it.
void AccessibilityTest::switchInPlaceTellsTheExerciseOnShow()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(bool, started);
    QFETCH(char, key);
    QFETCH(QString, said);
    TestApp t;
    t.OpenExercise(n);
    if (started) t.Click(window, "Command1");
    QMainWindow* frame = t.program->FormByName(window)->Window();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QWidget* focused = frame->focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(),
             started ? QStringLiteral("Text%1").arg(n <= 3 ? 2 : 1) : QStringLiteral("Command1"));
    QTest::keyClick(focused, key, Qt::AltModifier);
    t.Settle();
    QCOMPARE(frame->focusWidget(), focused);
    for (const char* box : {"Text1", "Text2"})
        QCOMPARE(t.Ctl(window, box)->accessibleDescription(), said);
    QCOMPARE(focused->accessibleDescription(), said);
    t.Click(window, "Command1");
    QCOMPARE(t.Ctl(window, "Command1")->accessibleDescription(), QString());
}

void AccessibilityTest::onTopSaysBothStates_data()
{
    ExerciseWindowRows();
}

// The Options menu opened by keyboard, On Top focused: read as the bridge reads the menu's
// item, it says its state both ways, and its access key and Enter still turn it over.
void AccessibilityTest::onTopSaysBothStates()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    TestApp t;
    platform::Form* form = t.OpenExerciseWindow(n, window);
    QVERIFY(form);
    auto* ontop = form->Ctl<QAction>("mnuOntop");
    // The window opens on top.
    for (const auto& [on, key] : {std::pair{true, Qt::Key_T}, std::pair{false, Qt::Key_Return}}) {
        QMenu* menu = OpenFirstMenuByKeyboard(form->Window());
        QVERIFY(menu);
        QCOMPARE(menu->activeAction(), ontop);
        // As the bridge finds it: the menu's child, then by its id on the bus.
        QAccessibleInterface* child =
            QAccessible::queryAccessibleInterface(menu)->child(int(menu->actions().indexOf(ontop)));
        QVERIFY(child);
        QAccessibleInterface* item = QAccessible::accessibleInterface(QAccessible::uniqueId(child));
        QVERIFY(item && item->isValid());
        QCOMPARE(item->object(), ontop);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("OnTop"));
        QVERIFY(item->state().focused);
        QCOMPARE(StateSaid(item), on ? QStringLiteral("checked") : QStringLiteral("not checked"));
        QTest::keyClick(menu, key);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(ontop->isChecked(), !on);
        QCOMPARE(form->IsTopmost(), !on);
    }
}

void AccessibilityTest::caretToldOnlyWithTheFocus_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("suffix, the word") << 1 << "p03d1"
                                      << "Text1";
    QTest::newRow("sentence, the rest") << 4 << "p03d4"
                                        << "Text3";
    QTest::newRow("numbers, the noun") << 7 << "p03d7"
                                       << "Text1";
}

// Start writes the item into a box the learner is not in. The screen reader is told no caret
// move of that box: read late, once the learner had gone into the box, Orca took it for the focus
// move and said nothing of the box. Gone into by Shift+Tab, the box's focus is told, and no caret
// move of it before that.
void AccessibilityTest::caretToldOnlyWithTheFocus()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, box);
    platform::MendAtSpiBridge();
    // Qt tells nothing while no bridge is on: on_display.sh runs this on a display with the
    // accessibility bus.
    if (!QAccessible::isActive()) QSKIP("no accessibility bridge on");
    TestApp t;
    platform::Form* form = t.OpenExerciseWindow(n, window);
    QVERIFY(form);
    QWidget* shown = t.Ctl(window, box);
    const auto toldOf = [&] {
        std::vector<QAccessible::Event> told;
        for (const Told& event : g_told) {
            if (event.object == shown &&
                (event.type == QAccessible::TextCaretMoved || event.type == QAccessible::Focus))
                told.push_back(event.type);
        }
        return told;
    };
    g_told.clear();
    g_recordTold = true;
    t.Click(window, "Command1");
    t.Settle();
    QVERIFY(!qobject_cast<QLineEdit*>(shown)->text().isEmpty());
    QVERIFY(!shown->hasFocus());
    QCOMPARE(toldOf(), std::vector<QAccessible::Event>());
    QWidget* focused = form->Window()->focusWidget();
    while (focused && focused != shown) {
        QTest::keyClick(focused, Qt::Key_Backtab);
        t.Settle();
        QWidget* next = form->Window()->focusWidget();
        if (next == focused) break;
        focused = next;
    }
    g_recordTold = false;
    QCOMPARE(focused, shown);
    const std::vector<QAccessible::Event> told = toldOf();
    QVERIFY(!told.empty());
    QCOMPARE(told.front(), QAccessible::Focus);
}

void AccessibilityTest::windowChangeTellsTheActivationFirst_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("next");
    QTest::newRow("numbers to verbs") << 7 << "p03d7" << 8 << "p03d8";
    QTest::newRow("suffix to sentence") << 1 << "p03d1" << 4 << "p03d4";
}

// The learner goes from one exercise window to another: the screen reader is told that the
// next window has the activation before it is told that the window left lost it. Told the loss
// first, it stands in no window until the window manager has focused the next one; Orca then
// could take the next window for one it had said already and never say its title.
void AccessibilityTest::windowChangeTellsTheActivationFirst()
{
    QFETCH(int, from);
    QFETCH(QString, window);
    QFETCH(int, to);
    QFETCH(QString, next);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the activation waits for a window manager only on X11: on_display.sh runs this");
    TestApp t;
    platform::Form* form = t.OpenExerciseWindow(from, window);
    QVERIFY(form);
    const QObject* left = form->Window();
    ActivationLog log;
    t.program->EnterExercise(to, *form);
    QMainWindow* entered = t.program->FormByName(next)->Window();
    QVERIFY(QTest::qWaitForWindowActive(entered));
    const auto activated = log.First(true, entered);
    QVERIFY(activated < std::ssize(log.told));
    QVERIFY2(activated < log.First(false, left),
             "the window left lost the activation before the next one had it");
}

// A wrong answer's box closed by OK: its window is told it has the activation back before the
// box is told it lost it, as on a window change.
void AccessibilityTest::closedBoxTellsTheActivationFirst()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the activation waits for a window manager only on X11: on_display.sh runs this");
    TestApp t(TestApp::Boxes::kReal);
    RealBoxes boxes;
    const QObject* box = nullptr;
    boxes.during = [&](QMessageBox* open) {
        box = open;
        // The learner reads it once it has the activation, not as soon as it shows.
        QVERIFY(QTest::qWaitFor([open] { return QApplication::activeWindow() == open; }));
    };
    platform::Form* form = t.OpenExerciseWindow(7, "p03d7");
    QVERIFY(form);
    t.Click("p03d7", "Command1");
    QWidget* answer = t.Ctl("p03d7", "Text2");
    ActivationLog log;
    QTest::keyClicks(answer, "qqq");
    QTest::keyClick(answer, Qt::Key_Return);
    QVERIFY2(boxes.failure.isEmpty(), qPrintable(boxes.failure));
    QCOMPARE(boxes.seen.size(), size_t(1));
    QVERIFY(QTest::qWaitForWindowActive(form->Window()));
    const auto opened = log.First(true, box);
    QVERIFY(opened < std::ssize(log.told));
    const auto back = log.First(true, form->Window(), opened);
    QVERIFY(back < std::ssize(log.told));
    QVERIFY2(back < log.First(false, box, opened),
             "the box lost the activation before its window had it back");
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
