#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/verbs/p03d8.h"
#include "frame/exercisewindow.h"
#include "frame/mapkey.h"
#include "platform/draw.h"
#include "shell/alap.h"
#include "shell/hatter.h"
#include "shell/sobre.h"
#include "support/testapp.h"

namespace {

// Both strings are names, not pointers to anything live: window goes to FormByName, and disabled
// is matched against the names that NumberButton returns.
struct Target {
    const char* window;
    const char* disabled;  // the number button the entry disables; "" for none
};

// Where exercise n is held and which button its entry disables.
Target TargetOf(int n)
{
    // Indexed by n - 1, so the row order is the exercise order: TargetOf(5) reads index 4 and
    // gives p03d4 with Command11. Exercises 1 to 3 share one window and 4 to 6 another, so there
    // the disabled button tells which exercise was entered.
    static const Target targets[] = {{"p03d1", "Command10"}, {"p03d1", "Command5"},
                                     {"p03d1", "Command13"}, {"p03d4", "Command7"},
                                     {"p03d4", "Command11"}, {"p03d4", "Command12"},
                                     {"p03d7", "Command8"},  {"p03d8", "Command14"}};
    // n must be from 1 to 8; nothing here checks it.
    return targets[n - 1];
}

// The "Go to exercise:" buttons of each window, by exercise number.
const char* NumberButton(const QString& window, int n)
{
    // Also indexed by n - 1. The button names do not follow the exercise numbers and differ
    // between windows: exercise 4 is Command16 here, Command7 in the sentence table and Command8
    // in the verbs table.
    static const char* const suffix[] = {"Command10", "Command5",  "Command13", "Command16",
                                         "Command7",  "Command15", "Command8",  "Command14"};
    static const char* const sentence[] = {"Command10", "Command5",  "Command6",  "Command7",
                                           "Command11", "Command12", "Command13", "Command14"};
    static const char* const verbs[] = {"Command5",  "Command6",  "Command7",  "Command8",
                                        "Command11", "Command12", "Command13", "Command14"};
    if (window == "p03d4") return sentence[n - 1];
    if (window == "p03d8") return verbs[n - 1];
    // A window name that matches neither test above ends up here too, so a new window with other
    // button names needs its own table and its own line.
    return suffix[n - 1];  // p03d1 and p03d7 share their names
}

// Gives an exercise number that opens the wanted window. A name other than the first three yields
// 8, so a new window must be added to this chain.
int FirstExerciseOf(const QString& window)
{
    return window == "p03d1" ? 1 : window == "p03d4" ? 4 : window == "p03d7" ? 7 : 8;
}

bool IsOwn(const QString& window, int n)
{
    // The QString on one side makes this a comparison of text; two const char pointers would
    // compare addresses. IsOwn("p03d4", 5) is true, IsOwn("p03d7", 5) is false.
    return TargetOf(n).window == window;
}

// Whether the window `other` was still loaded when the window named `name` was first shown.
class LoadedWhenShown : public QObject {
public:
    LoadedWhenShown(const QString& name, const platform::Form& other) : name_(name), other_(other)
    {
        qApp->installEventFilter(this);
    }
    std::optional<bool> loaded;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !loaded && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && watched->objectName() == name_)
            loaded = other_.IsLoaded();
        return false;
    }

private:
    QString name_;
    const platform::Form& other_;
};

// A window whose controls fail to be made while `fail` is set, after its first control and its
// set are made.
class Failing : public platform::Form {
public:
    Failing() : platform::Form(QStringLiteral("failing")) {}
    bool fail = true;
    int loads = 0;
    QPointer<QPushButton> made;
    QPushButton* Button() const { return ui_->button; }

protected:
    Style FormStyle() const override
    {
        Style style;
        style.widthTw = 3000;
        style.heightTw = 2000;
        return style;
    }
    void CreateControls() override
    {
        made = new QPushButton(QStringLiteral("&Start"), Client());
        made->setObjectName(QStringLiteral("Command1"));
        ui_.Fill({made});
        if (fail) throw platform::RuntimeError("Subscript out of range");
    }
    void Load() override { ++loads; }

private:
    struct Controls {
        QPushButton* button;
    };
    platform::ControlSet<Controls> ui_{*this};
};

}  // namespace

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void goToButtons_data();
    void goToButtons();
    void entryIntoThreeFocusesThenDisables();
    void windowsOpenTopmostAndOnTopToggles_data();
    void windowsOpenTopmostAndOnTopToggles();
    void closeReopensMainMenu_data();
    void closeReopensMainMenu();
    void howToTexts_data();
    void howToTexts();
    void aboutFromExerciseWindow();
    void charButtons_data();
    void charButtons();
    void frameCloseUnloadsOnly();
    void logKeepsNewestLineInView();
    void logGrowsByTheEntryAlone_data();
    void logGrowsByTheEntryAlone();
    void clickOnItsWayFromAnUnloadedWindowDoesNothing();
    void handlerOfAnUnloadedWindowReachesNoControl_data();
    void handlerOfAnUnloadedWindowReachesNoControl();
    void keypadEnterAnswersAsReturnDoes_data();
    void keypadEnterAnswersAsReturnDoes();
    void altWithNoAccessKeyTypesNothing_data();
    void altWithNoAccessKeyTypesNothing();
    void controlsThatFailLeaveNoWindow();
};

void FrameTest::goToButtons_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("n");
    // Gives 24 rows: five each from p03d1 and p03d4, which hold three exercises, and seven each
    // from p03d7 and p03d8, which hold one.
    for (const char* from : {"p03d1", "p03d4", "p03d7", "p03d8"}) {
        for (int n = 1; n <= 8; ++n) {
            // A jump within the same window is left out because the test expects the window it
            // came from to be unloaded.
            if (IsOwn(from, n)) continue;
            QTest::addRow("%s to %d", from, n) << QString::fromLatin1(from) << n;
        }
    }
}

void FrameTest::goToButtons()
{
    QFETCH(QString, from);
    QFETCH(int, n);
    TestApp t;
    t.OpenExercise(FirstExerciseOf(from));
    const int before = t.shared().ExerciseNo;
    const Target target = TargetOf(n);
    // The new window shows before the old one goes, so the screen is never without one.
    const LoadedWhenShown shown(QString::fromLatin1(target.window), *t.program->FormByName(from));
    t.Click(from, NumberButton(from, n));
    QCOMPARE(shown.loaded, std::optional<bool>(true));
    platform::Form* opened = t.program->FormByName(target.window);
    QVERIFY(opened->IsVisible());
    QVERIFY(!t.program->FormByName(from)->IsLoaded());
    QVERIFY(!t.program->Alap().IsLoaded());
    QCOMPARE(t.program->LoadedExercise(), opened);
    QCOMPARE(t.shared().ExerciseNo, n <= 6 ? n : before);
    for (int k = 1; k <= 8; ++k) {
        const bool shouldBeOff = QString::fromLatin1(NumberButton(target.window, k)) ==
                                 QString::fromLatin1(target.disabled);
        QCOMPARE(opened->Ctl(NumberButton(target.window, k))->isEnabled(), !shouldBeOff);
    }
}

// Checks the order of two steps on entering exercise 3: its button gets the focus first and is
// disabled afterwards.
void FrameTest::entryIntoThreeFocusesThenDisables()
{
    TestApp t;
    t.OpenExercise(7);
    // Focus changes are only reported in an active window, so the test waits for that before it
    // starts to watch.
    QVERIFY(QTest::qWaitForWindowActive(t.program->P03d7().Window()));
    QWidget* focusedWhenDisabled = nullptr;
    // The focus has to be caught as it passes. A disabled button cannot keep it, so asking for the
    // focus widget after the click would no longer show that the button had it.
    QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
        if (now && now->objectName() == "Command13") focusedWhenDisabled = now;
    });
    t.Click("p03d7", "Command13");
    QVERIFY(focusedWhenDisabled);
    QVERIFY(!t.Ctl("p03d1", "Command13")->isEnabled());
    QCOMPARE(t.shared().ExerciseNo, 3);
}

void FrameTest::windowsOpenTopmostAndOnTopToggles_data()
{
    // The shared helper has to supply the columns n and window, which the test fetches by these
    // names.
    ExerciseWindowRows();
}

void FrameTest::windowsOpenTopmostAndOnTopToggles()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    TestApp t;
    t.OpenExercise(n);
    platform::Form* form = t.program->FormByName(window);
    auto* ontop = form->Ctl<QAction>("mnuOntop");
    QVERIFY(form->IsTopmost());
    QVERIFY(ontop->isChecked());
    // Qt hides a window when its flags are changed, and it may come back elsewhere. The position
    // is kept here so that the checks after the toggle can show that the window is still visible
    // and has not moved.
    const QPoint place = form->Window()->pos();
    ontop->trigger();
    QVERIFY(!form->IsTopmost());
    QVERIFY(!ontop->isChecked());
    QVERIFY(form->IsVisible());
    QCOMPARE(form->Window()->pos(), place);
    ontop->trigger();
    QVERIFY(form->IsTopmost());
    QVERIFY(ontop->isChecked());
}

void FrameTest::closeReopensMainMenu_data()
{
    // A data function is an ordinary method, so calling the other one fills this test's table with
    // the same rows.
    windowsOpenTopmostAndOnTopToggles_data();
}

void FrameTest::closeReopensMainMenu()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    TestApp t;
    t.OpenExercise(n);
    t.Click(window, "Command3");
    QVERIFY(!t.program->FormByName(window)->IsLoaded());
    alap& menu = t.program->Alap();
    QVERIFY(menu.IsVisible());
    QCOMPARE(menu.Caption(), QStringLiteral("  Pelko!  ---  3. lecke:"));
    // The focus widget is only set once the menu is the active window, so activation is awaited
    // first and the focus is then polled.
    QVERIFY(QTest::qWaitForWindowActive(menu.Window()));
    QTRY_COMPARE(QApplication::focusWidget(), menu.Ctl("Command1"));
}

void FrameTest::howToTexts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("first");
    // Three of the four windows share this first paragraph; the verbs window has several gaps and
    // words it differently.
    const QString gap = QStringLiteral(
        "Click the \"Start\" button and put your solution in the gap. Then press the \"Enter\" "
        "key. Go on.");
    QTest::newRow("suffix") << 1 << "p03d1" << gap;
    QTest::newRow("sentence") << 6 << "p03d4" << gap;
    QTest::newRow("numbers") << 7 << "p03d7" << gap;
    QTest::newRow("verbs") << 8 << "p03d8"
                           << QStringLiteral(
                                  "Click the \"Start\" button and put your solution in "
                                  "any of the gaps. Then press the \"Enter\" key. Go on.");
}

void FrameTest::howToTexts()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, first);
    TestApp t;
    platform::Form* form = t.OpenExerciseWindow(n, window);
    // Stops the case here if the window did not open, before the pointer is used.
    QVERIFY(form);
    form->Ctl<QAction>("mnuHow")->trigger();
    const auto boxes = t.TakeBoxes();
    // The size is checked before boxes[0] is read; a failed QCOMPARE returns from the test, so an
    // empty list is never indexed.
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0].style, platform::kInformation);
    QCOMPARE(boxes[0].title, form->Caption());
    // The text is compared exactly: the row's first paragraph, a blank line made of two CR LF
    // pairs, then a paragraph that is the same in every window.
    QCOMPARE(boxes[0].text,
             first + "\r\n\r\n" +
                 QStringLiteral("If you want to see how to type the special Hungarian characters "
                                "(á, é etc.) on an English keyboard, click the \"Char\" button. If "
                                "you want that information to desappear, click again."));
    // Of the windows tested, the sentence window alone is checked for moving the focus to its
    // answer box after the message.
    if (window == "p03d4") QTRY_COMPARE(QApplication::focusWidget(), form->Ctl("Text1"));
}

void FrameTest::aboutFromExerciseWindow()
{
    TestApp t;
    t.OpenExercise(4);
    auto* about = t.Ctl<QAction>("p03d4", "mnuAbout");
    about->trigger();
    sobre& s = t.program->Sobre();
    QVERIFY(s.IsVisible());
    QVERIFY(s.Ctl("Command1")->isVisible());
    QVERIFY(!s.Ctl<QTimer>("Timer1")->isActive());
    // The window pointer is kept to show that a second About reuses the open window; a window
    // built anew would have another address.
    QMainWindow* window = s.Window();
    about->trigger();
    QCOMPARE(s.Window(), window);
    // The exercise window stays usable beside it.
    QVERIFY(t.program->P03d4().IsVisible());
}

// The four windows differ in the names of button and chart, in whether showing the chart moves the
// focus to Text2, and in whether the chart text starts with a blank.
void FrameTest::charButtons_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<bool>("focusesText2");
    QTest::addColumn<bool>("leadingBlank");
    QTest::newRow("suffix") << 1 << "p03d1"
                            << "Command11"
                            << "Label6" << true << true;
    QTest::newRow("sentence") << 4 << "p03d4"
                              << "Command9"
                              << "Label5" << false << false;
    QTest::newRow("numbers") << 7 << "p03d7"
                             << "Command11"
                             << "Label6" << true << true;
    QTest::newRow("verbs") << 8 << "p03d8"
                           << "Command10"
                           << "Label3" << false << false;
}

void FrameTest::charButtons()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, chart);
    QFETCH(bool, focusesText2);
    QFETCH(bool, leadingBlank);
    TestApp t;
    platform::Form* form = t.OpenExerciseWindow(n, window);
    QVERIFY(form);
    auto* label = form->Ctl<QLabel>(chart);
    QVERIFY(!label->isVisible());
    const QString text = QStringLiteral(
        "á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  ű ( \\ "
        ")");
    // The text is already in the label while it is hidden, so it can be compared before the first
    // click.
    QCOMPARE(label->text(), leadingBlank ? " " + text : text);

    QWidget* other = form->Ctl("Command3");
    // Puts the focus on a control that is neither the button nor Text2, so that a move and the
    // lack of one can be told apart.
    other->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), other);
    // A click that does not take the focus, so only the handler can move it.
    static_cast<QPushButton*>(form->Ctl(button))->click();
    QVERIFY(label->isVisible());
    if (focusesText2)
        QTRY_COMPARE(QApplication::focusWidget(), form->Ctl("Text2"));
    else
        QCOMPARE(QApplication::focusWidget(), other);
    // Showing the chart may have moved the focus, so it is put back. Hiding the chart must leave
    // it alone in all four windows, including the two that moved it before.
    other->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), other);
    static_cast<QPushButton*>(form->Ctl(button))->click();
    QVERIFY(!label->isVisible());
    QCOMPARE(QApplication::focusWidget(), other);
}

// Closing by the window's own frame differs from the Command3 button: the exercise is unloaded,
// but the main menu is not reopened and only the background window is required to stay visible.
void FrameTest::frameCloseUnloadsOnly()
{
    TestApp t;
    t.OpenExercise(7);
    t.program->P03d7().Window()->close();
    t.Settle();
    QVERIFY(!t.program->P03d7().IsLoaded());
    QVERIFY(!t.program->Alap().IsLoaded());
    QVERIFY(t.program->Hatter().IsVisible());
}

void FrameTest::logKeepsNewestLineInView()
{
    TestApp t;
    t.OpenExercise(4);
    auto* log = t.Ctl<platform::MemoBox>("p03d4", "Text4");
    QString text;
    for (int i = 0; i < 60; ++i) text += QStringLiteral("Line %1\r\n").arg(i);
    log->SetText(text);
    // A QTextDocument counts its final paragraph mark, so the last caret position is one less than
    // the character count: an empty document has count 1 and position 0.
    QCOMPARE(log->textCursor().position(), log->document()->characterCount() - 1);
}

// Each row plays one right answer in a window with a log. The scripted draw decides which item is
// asked, so draw, answer and entry belong together and must be changed together.
void FrameTest::logGrowsByTheEntryAlone_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("log");
    QTest::addColumn<double>("draw");
    // The boxes the learner empties, and the one that takes the whole answer.
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("answerBox");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("entry");
    // What the log holds before: a paste into the editable log, earlier entries in a locked
    // one. Neither ends a line, so the entry continues the last one.
    QTest::addColumn<QString>("before");

    QString pasted;
    // Forty full lines make the log long enough to scroll, and the accented letters, leading
    // blanks, no-break space and trailing blank would show if adding an entry altered the text
    // already there.
    for (int i = 0; i < 40; ++i)
        pasted += QStringLiteral("%1. sor: árvíztűrő tükörfúrógép\r\n").arg(i);
    pasted += QStringLiteral("  félbe\u00a0maradt sor ");
    QTest::newRow("suffix") << 1 << "p03d1"
                            << "Text3" << 0.0 << QStringList{"Text1"} << "Text2"
                            << "autóban"
                            << "autóban; "
                            << "ház*; széken; ";
    // The sentence entry is the answer, a blank, the item's tail and a line end. As the pasted
    // text ends without one, the entry must continue its last line.
    QTest::newRow("sentence") << 4 << "p03d4"
                              << "Text4" << platform::ScriptedRandom::For(2, 0, 11)
                              << QStringList{"Text2"} << "Text1"
                              << "A könyv a táskában"
                              << "A könyv a táskában van.\r\n"
                              << pasted;
    // No other box has to be emptied here, hence the empty list.
    QTest::newRow("numbers") << 7 << "p03d7"
                             << "Text3" << platform::ScriptedRandom::For(0, 0, 15) << QStringList{}
                             << "Text2"
                             << "a hármas"
                             << "a hármas szoba; "
                             << "két épület*;";
}

void FrameTest::logGrowsByTheEntryAlone()
{
    QFETCH(int, exercise);
    QFETCH(QString, window);
    QFETCH(QString, log);
    QFETCH(double, draw);
    QFETCH(QStringList, emptied);
    QFETCH(QString, answerBox);
    QFETCH(QString, answer);
    QFETCH(QString, entry);
    QFETCH(QString, before);

    TestApp t;
    // The draw is scripted before Start is clicked, so the first item asked is the one the row
    // expects.
    t.rnd.Set({draw});
    t.OpenExercise(exercise);
    t.Click(window, "Command1");
    auto* box = t.Ctl<platform::MemoBox>(window, log);
    // A locked log refuses a paste, so its earlier content is set by code; an editable one gets it
    // as a learner would, through the clipboard and Ctrl+V.
    if (box->isReadOnly()) {
        box->SetText(before);
    } else {
        QApplication::clipboard()->setText(before);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    // The box's own reading of it: a pasted no-break space reads as a blank.
    const QString held = box->Text();
    QCOMPARE(held, QString(before).replace(u'\u00a0', u' '));
    // The learner has clicked into the log and selected its first word.
    QTextCursor caret(box->document());
    // Leaves a selection at the start of the log. An entry written at the caret would replace the
    // selected word, and the comparison with held + entry would fail.
    caret.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    box->setTextCursor(caret);

    for (const QString& name : emptied) t.Ctl<QLineEdit>(window, name)->clear();
    // The answer is translated into the keys that produce it, since the box maps keys to Hungarian
    // letters: the chart gives the apostrophe for á.
    t.Type(window, answerBox, keymap::EnglishKeysFor(answer));
    t.Enter(window, answerBox);
    // A right answer brings up no message; a box here would mean that the answer was refused.
    QVERIFY(t.sys.boxes.empty());

    QCOMPARE(box->Text(), held + entry);
    // What the learner sees is what the whole text set anew gave: the caret after the entry and
    // in view, nothing to undo, every paragraph aligned as the box aligns; and a locked log's
    // description is its text.
    const auto seen = [box] {
        // The first five strings describe the box as a whole; after them comes one string for each
        // paragraph. The mid(5) below relies on this count, so a new general value must also
        // change that number.
        QStringList state{QString::number(box->textCursor().position()),
                          QString::number(box->textCursor().hasSelection()),
                          QString::number(box->verticalScrollBar()->value()),
                          QString::number(box->document()->isUndoAvailable()),
                          box->accessibleDescription()};
        for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
            // Called for its side effect: Qt lays out paragraphs lazily, and asking for the
            // rectangle makes sure that the layout read on the next line is up to date.
            box->document()->documentLayout()->blockBoundingRect(b);
            state << QString::number(b.layout()->textOption().alignment() & Qt::AlignHCenter);
        }
        return state;
    };
    const QStringList appended = seen();
    // Only the sentence window centres its log; in the others the flag must be zero in every
    // paragraph.
    const QString centred = QString::number(window == "p03d4" ? int(Qt::AlignHCenter) : 0);
    for (const QString& paragraph : appended.mid(5)) QCOMPARE(paragraph, centred);
    QCOMPARE(box->textCursor().position(), box->document()->characterCount() - 1);
    QVERIFY(box->viewport()->rect().contains(box->cursorRect()));
    // Read through its text interface; a description with the same text was said twice.
    QCOMPARE(box->accessibleDescription(), QString());
    // Setting the whole text again gives the state to compare with, so the snapshot of the
    // appended log has to be taken before this call.
    box->SetText(box->Text());
    QCOMPARE(appended, seen());
}

void FrameTest::clickOnItsWayFromAnUnloadedWindowDoesNothing()
{
    TestApp t;
    t.OpenExercise(4);
    QMainWindow* window = t.program->P03d4().Window();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Two access keys faster than a button's press animation: the first opens exercise 8 and
    // unloads this window; the second must not act for the window that is gone.
    QTest::keyClick(window, Qt::Key_8, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_1, Qt::AltModifier);
    QTRY_VERIFY(t.program->P03d8().IsLoaded());
    // Gives a late click time to arrive. Without the wait, finding p03d1 unloaded would prove
    // nothing, because the click could still be on its way.
    QTest::qWait(300);
    QVERIFY(!t.program->P03d1().IsLoaded());
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(t.program->LoadedExercise(), static_cast<platform::Form*>(&t.program->P03d8()));
}

// The last column says whether calling Start after the unload lets a run-time error out to the
// caller.
void FrameTest::handlerOfAnUnloadedWindowReachesNoControl_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("escapes");
    // The suffix window's Start is trapped and ends quietly; the sentence window's is not, and
    // the run-time error ends the handler that called it.
    QTest::newRow("suffix") << 1 << "p03d1" << false;
    QTest::newRow("numbers") << 7 << "p03d7" << false;
    QTest::newRow("sentence") << 4 << "p03d4" << true;
}

// A handler still running for a window that has been unloaded (its box was open, or it came
// on its way) finds no controls: the retired window's stay as they were.
void FrameTest::handlerOfAnUnloadedWindowReachesNoControl()
{
    QFETCH(int, exercise);
    QFETCH(QString, window);
    QFETCH(bool, escapes);
    TestApp t;
    t.OpenExercise(exercise);
    QPointer<QPushButton> start = t.Ctl<QPushButton>(window, QStringLiteral("Command1"));
    QPointer<QPushButton> next = t.Ctl<QPushButton>(window, QStringLiteral("Command2"));
    // Close, with no event loop after it, which would destroy the retired window.
    static_cast<ExerciseWindow*>(t.program->FormByName(window))->Close_Click();
    QVERIFY(!t.program->FormByName(window)->IsLoaded());
    QVERIFY(start && next);  // retired, not yet destroyed
    const auto startRun = [&] {
        if (exercise == 1) t.program->P03d1().Command1_Click();
        if (exercise == 4) t.program->P03d4().Command1_Click();
        if (exercise == 7) t.program->P03d7().Command1_Click();
    };
    bool escaped = false;
    const ExpectedFaults reached;
    try {
        startRun();
    } catch (const platform::RuntimeError&) {
        escaped = true;
    }
    QCOMPARE(escaped, escapes);
    // A handler that outlives its window is a fault, not one of the quiet ends.
    QCOMPARE(reached.lines, escapes ? QStringList()
                                    : QStringList{QStringLiteral(
                                          "Trap caught platform::RuntimeError: Form not loaded")});
    QVERIFY(start && next);
    // The retired window disables its children; Next is still disabled in its own right.
    QVERIFY(next->testAttribute(Qt::WA_ForceDisabled));
    QVERIFY(!start->testAttribute(Qt::WA_ForceDisabled));
    QVERIFY(t.TakeBoxes().empty());
}

void FrameTest::keypadEnterAnswersAsReturnDoes_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("answerBox");
    for (int n = 1; n <= 8; ++n) {
        // The answer box has another name in each window: Text2 for exercises 1 to 3 and 7, Text1
        // for 4 to 6, and for 8 the first of the verb gaps, Text1(0).
        const char* box = n <= 3 ? "Text2" : n <= 6 ? "Text1" : n == 7 ? "Text2" : "Text1(0)";
        QTest::addRow("%d", n) << n << QString::fromLatin1(box);
    }
}

// Many learners press the keypad's Enter, which Qt tells apart from Return: the same wrong
// answer, sent once with each key, must get the same reaction: the beep, sounding as its box
// opens, and the box.
void FrameTest::keypadEnterAnswersAsReturnDoes()
{
    QFETCH(int, exercise);
    QFETCH(QString, answerBox);
    const QString window = QString::fromLatin1(TargetOf(exercise).window);
    struct Outcome {
        std::vector<platform::RecordedBox> boxes;
        int beeps;
        QString left;                 // what the answer box holds afterwards
        std::vector<int> beepsAtBox;  // the beeps sounded by the time each box is on screen
    };
    const auto answer = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        TestApp t;
        std::vector<int> beepsAtBox;
        t.sys.onBox = [&](const platform::RecordedBox&) { beepsAtBox.push_back(t.sys.beeps); };
        t.OpenExercise(exercise);
        t.Click(window, "Command1");
        t.Type(window, answerBox, QStringLiteral("xq"));
        QTest::keyClick(t.Ctl(window, answerBox), key, modifiers);
        TestApp::Settle();
        return Outcome{t.TakeBoxes(), t.sys.beeps, t.Ctl<QLineEdit>(window, answerBox)->text(),
                       beepsAtBox};
    };
    const Outcome byReturn = answer(Qt::Key_Return, Qt::NoModifier);
    QCOMPARE(byReturn.boxes.size(), size_t(1));  // Return answers: a wrong answer has its box
    QCOMPARE(byReturn.beepsAtBox, std::vector<int>{1});
    QCOMPARE(byReturn.beeps, 1);
    const Outcome byKeypad = answer(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(byKeypad.boxes, byReturn.boxes);
    QCOMPARE(byKeypad.beeps, byReturn.beeps);
    QCOMPARE(byKeypad.beepsAtBox, byReturn.beepsAtBox);
    QCOMPARE(byKeypad.left, byReturn.left);
}

void FrameTest::altWithNoAccessKeyTypesNothing_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("answerBox");
    QTest::addColumn<QString>("strays");  // keys that are no access key in the window
    QTest::addColumn<int>("away");        // the exercise an access key then goes to
    // "0" is a key of the key map, which would have made it "ö"; in exercise 1 Close is Alt+O.
    QTest::newRow("1") << 1 << "Text2"
                       << "ekd0K" << 8;
    QTest::newRow("4") << 4 << "Text1"
                       << "kd0K" << 1;
    QTest::newRow("7") << 7 << "Text2"
                       << "kd0K" << 1;
    QTest::newRow("8") << 8 << "Text1(0)"
                       << "kd0K" << 1;
}

// A missed access key (Alt and a letter that none is) types nothing into the answer, and beeps
// no more than a wrong answer would; an access key still does its job.
void FrameTest::altWithNoAccessKeyTypesNothing()
{
    QFETCH(int, exercise);
    QFETCH(QString, answerBox);
    QFETCH(QString, strays);
    QFETCH(int, away);
    const QString window = QString::fromLatin1(TargetOf(exercise).window);
    TestApp t;
    t.OpenExercise(exercise);
    QVERIFY(QTest::qWaitForWindowActive(t.program->FormByName(window)->Window()));
    t.Click(window, "Command1");
    t.Type(window, answerBox, QStringLiteral("xq"));
    auto* box = t.Ctl<QLineEdit>(window, answerBox);
    for (const QChar stray : strays) {
        const Qt::KeyboardModifiers shift = stray.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(box, stray.toLatin1(), Qt::AltModifier | shift);
    }
    TestApp::Settle();
    QCOMPARE(box->text(), QStringLiteral("xq"));
    QCOMPARE(box->cursorPosition(), 2);
    QCOMPARE(t.sys.beeps, 0);
    QVERIFY(t.TakeBoxes().empty());
    QCOMPARE(t.program->LoadedExercise(), t.program->FormByName(window));
    // A letter Alt gives in its own right, as Option+D gives "∂" on a Mac, is typed.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_D, QStringLiteral("∂"), Qt::AltModifier);
    QCOMPARE(box->text(), QStringLiteral("xq∂"));
    QTest::keyClick(box, char('0' + away), Qt::AltModifier);
    QTRY_COMPARE(t.program->LoadedExercise(),
                 t.program->FormByName(QString::fromLatin1(TargetOf(away).window)));
}

// A window whose controls fail to be made is not left loaded and half-built: the error goes on
// to the caller, and the next Show builds the window whole and runs Load.
void FrameTest::controlsThatFailLeaveNoWindow()
{
    QuietOffscreenWarnings();
    Failing form;
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, form.Show());
    QVERIFY(!form.IsLoaded());
    QVERIFY(!form.Window());
    QVERIFY(!form.made);  // the half-built window is gone with its controls
    QVERIFY_THROWS_EXCEPTION(platform::RuntimeError, form.Button());
    QCOMPARE(form.loads, 0);
    form.fail = false;
    form.Show();
    QVERIFY(form.IsVisible());
    QCOMPARE(form.loads, 1);
    QCOMPARE(form.Button(), form.made.data());
    form.Unload();
    TestApp::Settle();
}

// The macro creates the QApplication that widgets need and then runs the slots.
QTEST_MAIN(FrameTest)
#include "test_frame.moc"
