// Exercise 8, the verb gap text, driven through its real widgets: gaps answered by mouse and
// keys, the person picked from the chooser's list, boxes recorded.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>

#include "exercises/verbs/p03d8.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "support/testapp.h"

namespace {

// Window name passed to Ctl, Type, Enter and Click to say which window's controls are meant.
const QString kWindow = QStringLiteral("p03d8");
// Compared character for character with the title of each recorded box, so the leading and doubled
// blanks count.
const QString kTitle = QStringLiteral("  Pelko!  ---  3. lecke:  8.");
const QString kWrong =
    QStringLiteral("Sorry, it's wrong. Try again. Pay attention to the spelling too.");
const QString kDone = QStringLiteral(
    "This exercise has been accomplished. If you want to restart it, click on the \"Restart\" "
    "button.");
// Text colour of a closed gap, one of the three signs IsClosed looks for.
const QColor kRed(255, 0, 0);
// Background of the gaps after a restart; completionAndRestart finds them white when the window
// first opens.
const QColor kLightOrange(255, 224, 192);

// The keys that give each gap's right form through the key map ("besz;l" is "beszél").
const QStringList kAlbertKeys{"", "", "", "", "tanul", "besz;l", "besz;l", "tanul", "-l", "olvas"};
// Index i belongs to gap i, as in the list above. The first four differ most: Albert's text wants
// those gaps left empty, while te's wants "vagy". "-lsz" goes through the key map to "ülsz".
const QStringList kTeKeys{"vagy",     "vagy",     "vagy",    "vagy", "tanulsz",
                          "besz;lsz", "besz;lsz", "tanulsz", "-lsz", "olvasol"};

// Gap 4 is "Text1(4)". readsAsTheTextForEachPerson cuts the number back out by position, so a
// change to this form has to be made there too.
QString GapName(int i)
{
    return QStringLiteral("Text1(%1)").arg(i);
}

// Exercise 8 from the main menu, its window active so that focus events arrive.
bool Open(TestApp& t)
{
    // The result is handed back instead of checked here, because QVERIFY only works in a function
    // that returns void; callers wrap the call in QVERIFY.
    t.OpenExercise(8);
    return QTest::qWaitForWindowActive(t.program->P03d8().Window());
}

platform::TextBox* Gap(TestApp& t, int i)
{
    return t.Ctl<platform::TextBox>(kWindow, GapName(i));
}

QComboBox* Chooser(TestApp& t)
{
    return t.Ctl<QComboBox>(kWindow, QStringLiteral("Combo1"));
}

// The first piece of the sentence tells whose text the window shows: "Ez" for Albert, "Én" or "Te"
// for the others. That can differ from the chooser's entry, because a pick alone does not change
// it.
QString Pronoun(TestApp& t)
{
    return t.Ctl<QLineEdit>(kWindow, QStringLiteral("Text2(0)"))->text();
}

// All three signs have to hold together: disabled, red and 14 point. A reopened gap is enabled,
// black and 12 point, so a gap that was only partly reset does not count as closed.
bool IsClosed(platform::TextBox* gap)
{
    return !gap->isEnabled() && gap->palette().color(QPalette::Text) == kRed &&
           gap->font().pointSizeF() == 14;
}

int ClosedCount(TestApp& t)
{
    int closed = 0;
    // The bool adds 0 or 1.
    for (int i = 0; i < 10; ++i) closed += IsClosed(Gap(t, i));
    return closed;
}

// Into gap i with the mouse, as the learner would.
void ClickInto(TestApp& t, int i)
{
    // The wait matters because the gap that gains the focus becomes the current one, and Next and
    // Solution act on the current gap. A failed QTRY_COMPARE leaves only this helper: the test is
    // marked as failed, but the caller's next lines still run by default.
    QTest::mouseClick(Gap(t, i), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), Gap(t, i));
}

// Enter in the gap acts as Next, so this types and checks in one go. With empty keys the gap is
// checked as it stands. Nothing is cleared first: a gap that still holds a wrong answer must be
// emptied by the caller, as pickingTeHalfway does.
void Answer(TestApp& t, int i, const QString& keys)
{
    ClickInto(t, i);
    t.Type(kWindow, GapName(i), keys);
    t.Enter(kWindow, GapName(i));
}

// Opens the chooser's list and clicks the entry.
void Pick(TestApp& t, const QString& entry)
{
    QComboBox* chooser = Chooser(t);
    chooser->showPopup();
    QAbstractItemView* list = chooser->view();
    // The entry's rectangle is only of use once the list is on screen.
    QTRY_VERIFY(list->isVisible());
    // findText gives -1 for an entry that is not there, which makes an invalid index and fails the
    // next check instead of clicking at a meaningless place.
    const QModelIndex item = chooser->model()->index(chooser->findText(entry), 0);
    QVERIFY(item.isValid());
    // An item view takes its mouse events in the viewport, and visualRect is in the viewport's
    // coordinates, so the click is sent there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(chooser->currentText(), entry);
    // The offscreen platform does not hand activation back when a popup closes.
    chooser->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chooser->window()));
}

// The solution the window gives for gap i.
QString SolutionFor(TestApp& t, int i)
{
    // Asking for a solution moves the focus, so gap i is the current gap afterwards.
    ClickInto(t, i);
    t.Click(kWindow, QStringLiteral("Command4"));
    const auto boxes = t.TakeBoxes();
    // A function with a return value cannot use QVERIFY, so a missing or extra box comes back as a
    // marker text that makes the caller's comparison fail and shows why.
    if (boxes.size() != 1) return QStringLiteral("<no single box>");
    // Drops the fixed opening by its length, 25 characters, without checking its wording;
    // startUsesTheChosenPerson compares the full text. An empty solution gives an empty string.
    return boxes[0].text.mid(QStringLiteral("The correct solution is: ").size());
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for its
// namesake, which then runs once per row. Each test builds its own TestApp, so settings, boxes and
// beeps do not carry over from one row or test to the next.
class VerbsTest : public QObject {
    Q_OBJECT
private slots:
    void albertGap_data();
    void albertGap();
    void nextChecksOnlyTheCurrentGap_data();
    void nextChecksOnlyTheCurrentGap();
    void searchWrapsAround_data();
    void searchWrapsAround();
    void tabWalksTheGapsInOrder();
    void beforeStart();
    void startUsesTheChosenPerson_data();
    void startUsesTheChosenPerson();
    void typingIntoTheChooserIsNoPick();
    void chooserStartsOnNoEntry();
    void pickByKeysInTheOpenList_data();
    void pickByKeysInTheOpenList();
    void pickingTeHalfway();
    void completionAndRestart();
    void reopenedWindowStartsAfresh_data();
    void reopenedWindowStartsAfresh();
    void currentGapOutOfRangeEndsQuietly_data();
    void currentGapOutOfRangeEndsQuietly();
    void readsAsTheTextForEachPerson_data();
    void readsAsTheTextForEachPerson();
    void controlsFit();
};

void VerbsTest::albertGap_data()
{
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("right");
    // The gaps 0 to 3 are right when empty, because Albert's sentences go without "van". The rows
    // show what the check forgives, blanks at either end, and what it does not: case, a missing
    // accent, a blank inside the word.
    QTest::newRow("van gap empty") << 0 << "" << true;
    QTest::newRow("van gap blanks") << 3 << "   " << true;
    QTest::newRow("van typed") << 2 << "van" << false;
    QTest::newRow("capital") << 4 << "Tanul" << false;
    QTest::newRow("trailing blanks") << 5 << "besz;l  " << true;
    QTest::newRow("leading blanks") << 6 << "  besz;l" << true;
    QTest::newRow("accent missing") << 6 << "beszel" << false;
    QTest::newRow("u for ü") << 8 << "ul" << false;
    QTest::newRow("mapped ü") << 8 << "-l" << true;
    QTest::newRow("inner blank") << 9 << "ol vas" << false;
}

// A right answer closes the gap silently and moves on; a wrong one beeps once, shows one box and
// leaves gap, text and focus as they were.
void VerbsTest::albertGap()
{
    QFETCH(int, gap);
    QFETCH(QString, keys);
    QFETCH(bool, right);
    TestApp t;
    QVERIFY(Open(t));
    t.Click(kWindow, QStringLiteral("Command1"));
    Answer(t, gap, keys);
    platform::TextBox* box = Gap(t, gap);
    if (right) {
        QVERIFY(IsClosed(box));
        QVERIFY(t.TakeBoxes().empty());
        QCOMPARE(t.sys.beeps, 0);
        // The right rows use gaps 0, 3, 5, 6 and 8, so the next gap is simply gap + 1 and at most
        // 9. The way round from gap 9 to 0 is left to searchWrapsAround.
        QTRY_COMPARE(QApplication::focusWidget(), Gap(t, gap + 1));
        QCOMPARE(t.shared().ExerciseNo, gap + 1);
    } else {
        QVERIFY(box->isEnabled());
        QCOMPARE(t.sys.beeps, 1);
        const auto boxes = t.TakeBoxes();
        QCOMPARE(boxes.size(), size_t(1));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(boxes[0], (platform::RecordedBox{platform::kExclamation, kTitle, kWrong}));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(t.shared().ExerciseNo, gap);
        // Keys and text can be compared directly because no wrong row uses a mapped key such as
        // ";" or "-".
        QCOMPARE(box->text(), keys);  // the wrong text stays
    }
    QCOMPARE(ClosedCount(t), right ? 1 : 0);
}

void VerbsTest::nextChecksOnlyTheCurrentGap_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::newRow("Enter in the gap") << false;
    QTest::newRow("Next clicked with the mouse") << true;
}

// Gap 6 holds a wrong text while gap 7 is checked. Only gap 7 may close, and the wrong text must
// bring no box until gap 6 is itself the current gap.
void VerbsTest::nextChecksOnlyTheCurrentGap()
{
    QFETCH(bool, mouse);
    TestApp t;
    QVERIFY(Open(t));
    t.Click(kWindow, QStringLiteral("Command1"));
    // With the mouse the gap number goes unused: the window has to know by itself which gap was
    // current before the button was clicked.
    auto check = [&](int gap) {
        if (mouse)
            t.Click(kWindow, QStringLiteral("Command2"));
        else
            t.Enter(kWindow, GapName(gap));
    };
    ClickInto(t, 6);
    t.Type(kWindow, GapName(6), QStringLiteral("xyz"));
    ClickInto(t, 7);
    t.Type(kWindow, GapName(7), QStringLiteral("tanul"));
    check(7);
    QVERIFY(IsClosed(Gap(t, 7)));
    QCOMPARE(Gap(t, 6)->text(), QStringLiteral("xyz"));
    QCOMPARE(ClosedCount(t), 1);
    QVERIFY(t.TakeBoxes().empty());
    QTRY_COMPARE(QApplication::focusWidget(), Gap(t, 8));

    // Back in gap 6 the same "xyz" is now checked, giving the one box that was held back before.
    ClickInto(t, 6);
    check(6);
    QCOMPARE(t.TakeBoxes().size(), size_t(1));
    QCOMPARE(t.shared().ExerciseNo, 6);
    QTRY_COMPARE(QApplication::focusWidget(), Gap(t, 6));
    QCOMPARE(Gap(t, 6)->text(), QStringLiteral("xyz"));
}

// After answered[k] is closed, focusAfter[k] must be current. In the last row, closing 9 wraps to
// 0 and passes the closed 0 and 1 to reach 2; closing 7 then passes 8, 9, 0 and 1 and lands on 2
// again.
void VerbsTest::searchWrapsAround_data()
{
    QTest::addColumn<QList<int>>("answered");
    QTest::addColumn<QList<int>>("focusAfter");
    QTest::newRow("after gap 9") << QList<int>{9} << QList<int>{0};
    QTest::newRow("over closed gaps ahead") << QList<int>{5, 3, 4} << QList<int>{6, 4, 6};
    QTest::newRow("over closed gaps after the wrap")
        << QList<int>{0, 1, 8, 9, 7} << QList<int>{1, 2, 9, 2, 2};
}

void VerbsTest::searchWrapsAround()
{
    QFETCH(QList<int>, answered);
    QFETCH(QList<int>, focusAfter);
    TestApp t;
    QVERIFY(Open(t));
    t.Click(kWindow, QStringLiteral("Command1"));
    for (qsizetype k = 0; k < answered.size(); ++k) {
        // The keys are looked up by gap number, not by k, since the gaps are answered out of
        // order.
        Answer(t, answered[k], kAlbertKeys[answered[k]]);
        QVERIFY(IsClosed(Gap(t, answered[k])));
        QCOMPARE(t.shared().ExerciseNo, focusAfter[k]);
        QTRY_COMPARE(QApplication::focusWidget(), Gap(t, focusAfter[k]));
    }
}

void VerbsTest::tabWalksTheGapsInOrder()
{
    TestApp t;
    QVERIFY(Open(t));
    // An empty box has no selection and its caret is at 0 whatever happens, so the gaps are filled
    // before the walk.
    for (int i = 0; i < 10; ++i) Gap(t, i)->setText(QStringLiteral("x%1").arg(i));
    t.Click(kWindow, QStringLiteral("Command1"));
    QTRY_COMPARE(QApplication::focusWidget(), Gap(t, 0));
    QCOMPARE(t.shared().ExerciseNo, 0);
    for (int i = 1; i < 10; ++i) {
        // The key goes to whatever holds the focus, so one wrong step in the tab order shows at
        // once in the next comparison.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), Gap(t, i));
        QCOMPARE(t.shared().ExerciseNo, i);
        // The caret goes to the end instead of Qt's select-all on Tab.
        QVERIFY(!Gap(t, i)->hasSelectedText());
        QCOMPARE(Gap(t, i)->cursorPosition(), Gap(t, i)->text().size());
    }
    // Past the last gap the current gap stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), t.Ctl(kWindow, QStringLiteral("Command2")));
    QCOMPARE(t.shared().ExerciseNo, 9);
}

void VerbsTest::beforeStart()
{
    TestApp t;
    QVERIFY(Open(t));
    QVERIFY(!t.Ctl(kWindow, QStringLiteral("Command2"))->isEnabled());
    QVERIFY(!t.Ctl(kWindow, QStringLiteral("Command4"))->isEnabled());
    QVERIFY(!t.Ctl(kWindow, QStringLiteral("Command14"))->isEnabled());
    QCOMPARE(Chooser(t)->currentText(), QStringLiteral("Ki?"));
    // Three entries, one per person: "Ki?" is only text in the edit field, not an entry that could
    // be picked.
    QCOMPARE(Chooser(t)->count(), 3);
    // Before Start, Enter in a gap must check nothing, so even Albert's right form stays open and
    // brings no box.
    Answer(t, 4, QStringLiteral("tanul"));
    QCOMPARE(Gap(t, 4)->text(), QStringLiteral("tanul"));
    QVERIFY(Gap(t, 4)->isEnabled());
    QVERIFY(t.TakeBoxes().empty());
    Pick(t, QString::fromUtf8("én"));
    // A pick changes no piece of the text before Start.
    QCOMPARE(Pronoun(t), QStringLiteral("Ez"));
    QCOMPARE(Gap(t, 4)->text(), QStringLiteral("tanul"));
}

// The solution column is the one for gap 0, which is empty for Albert, so his box ends right after
// the colon and blank. "Albert again" shows that the last pick before Start counts.
void VerbsTest::startUsesTheChosenPerson_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("pronoun");
    QTest::addColumn<QString>("solution");
    QTest::newRow("no pick") << QStringList{} << "Ez"
                             << "";
    QTest::newRow("Albert again") << QStringList{"te", "Albert"} << "Ez"
                                  << "";
    QTest::newRow("en") << QStringList{QString::fromUtf8("én")} << QString::fromUtf8("Én")
                        << "vagyok";
    QTest::newRow("te") << QStringList{"te"} << "Te"
                        << "vagy";
}

void VerbsTest::startUsesTheChosenPerson()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, pronoun);
    QFETCH(QString, solution);
    TestApp t;
    QVERIFY(Open(t));
    for (const QString& person : picks) Pick(t, person);
    t.Click(kWindow, QStringLiteral("Command1"));
    QCOMPARE(Pronoun(t), pronoun);
    QVERIFY(t.Ctl(kWindow, QStringLiteral("Command2"))->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), Gap(t, 0));
    t.Click(kWindow, QStringLiteral("Command4"));
    const auto boxes = t.TakeBoxes();
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0], (platform::RecordedBox{platform::kExclamation, kTitle,
                                              "The correct solution is: " + solution}));
    // The solution box must leave the learner in the gap that was asked about.
    QTRY_COMPARE(QApplication::focusWidget(), Gap(t, 0));
}

// Only choosing an entry counts as a pick. Text typed into the edit field, even when it matches an
// entry and is followed by Enter, must leave Albert's text in force.
void VerbsTest::typingIntoTheChooserIsNoPick()
{
    TestApp t;
    QVERIFY(Open(t));
    QComboBox* chooser = Chooser(t);
    // Before Start, Enter reaches the chooser's edit field itself.
    QTest::mouseClick(chooser->lineEdit(), Qt::LeftButton);
    chooser->lineEdit()->selectAll();
    t.Type(kWindow, QStringLiteral("Combo1"), QStringLiteral("te"));
    t.Enter(kWindow, QStringLiteral("Combo1"));
    // An editable QComboBox by default adds typed text to its list on Return, so the count would
    // become 4 if that were left on.
    QCOMPARE(chooser->count(), 3);
    t.Click(kWindow, QStringLiteral("Command1"));  // the edit field loses the focus
    QCOMPARE(Pronoun(t), QStringLiteral("Ez"));

    // Once Next is on, Enter in the edit field presses it for the current gap.
    ClickInto(t, 4);
    t.Type(kWindow, GapName(4), QStringLiteral("tanul"));
    // Moving into the chooser takes the focus from gap 4 but leaves it the current gap, which is
    // why Enter here still checks it.
    QTest::mouseClick(chooser->lineEdit(), Qt::LeftButton);
    chooser->lineEdit()->selectAll();
    t.Type(kWindow, QStringLiteral("Combo1"), QStringLiteral("te"));
    t.Enter(kWindow, QStringLiteral("Combo1"));
    QVERIFY(IsClosed(Gap(t, 4)));  // Albert's "tanul", not te's "tanulsz"
    QVERIFY(t.TakeBoxes().empty());
    QCOMPARE(chooser->count(), 3);
}

// Turns the mouse wheel one notch down over the chooser's middle.
void WheelDown(QComboBox* chooser)
{
    // The event carries the position twice, in the chooser's coordinates and in the screen's. The
    // angle is in eighths of a degree, so -120 is 15 degrees, one usual notch, towards the user.
    const QPointF at = chooser->rect().center();
    QWheelEvent turn(at, chooser->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chooser, &turn);
}

// "Ki?" with no entry current: the first Down key picks the first person, and a wheel turn
// over the chooser picks only once it has the focus.
void VerbsTest::chooserStartsOnNoEntry()
{
    TestApp t;
    QVERIFY(Open(t));
    p03d8& w = t.program->P03d8();
    QComboBox* chooser = Chooser(t);
    QCOMPARE(chooser->currentIndex(), -1);
    QCOMPARE(chooser->currentText(), QStringLiteral("Ki?"));

    w.Person = 2;  // so that a stray pick of Albert shows
    QVERIFY(!chooser->hasFocus());
    // Without the focus the wheel must change neither the text nor Person, and must not bring the
    // focus along either.
    WheelDown(chooser);
    QVERIFY(!chooser->hasFocus());
    QCOMPARE(chooser->currentText(), QStringLiteral("Ki?"));
    QCOMPARE(w.Person, 2);

    chooser->setFocus();
    // From index -1 one step down is index 0. Person follows the entry's index: Albert 0, "én" 1,
    // "te" 2.
    QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(chooser->currentText(), QStringLiteral("Albert"));
    QCOMPARE(w.Person, 0);
    WheelDown(chooser);
    QCOMPARE(chooser->currentText(), QString::fromUtf8("én"));
    QCOMPARE(w.Person, 1);
}

void VerbsTest::pickByKeysInTheOpenList_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("person");
    // No Down key is needed for Albert: with no entry current, the opened list already has its
    // cursor on the first one.
    QTest::newRow("Albert") << 0 << "Albert" << 0;
    QTest::newRow("en") << 1 << QString::fromUtf8("én") << 1;
    QTest::newRow("te") << 2 << "te" << 2;
}

// Enter in the chooser's open list picks the entry under the cursor and does not press Next,
// although Next is the default button during the run.
void VerbsTest::pickByKeysInTheOpenList()
{
    QFETCH(int, downs);
    QFETCH(QString, entry);
    QFETCH(int, person);
    TestApp t;
    QVERIFY(Open(t));
    t.Click(kWindow, QStringLiteral("Command1"));
    QVERIFY(t.Ctl(kWindow, QStringLiteral("Command2"))->isEnabled());
    QComboBox* chooser = Chooser(t);
    chooser->showPopup();
    QAbstractItemView* list = chooser->view();
    QTRY_VERIFY(list->isVisible());
    // The keys go to the list, which is a window of its own while it is open, and not to the
    // chooser.
    for (int i = 0; i < downs; ++i) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(chooser->currentText(), entry);
    QCOMPARE(t.program->P03d8().Person, person);
    QVERIFY(t.TakeBoxes().empty());
    QCOMPARE(t.sys.beeps, 0);
    // Had Enter reached Next too, the empty gap 0 would have closed for Albert, or brought a beep
    // and a box for the others. The checks together catch both cases.
    QCOMPARE(ClosedCount(t), 0);
    QCOMPARE(t.shared().ExerciseNo, 0);
}

// A pick during a run changes at once which answers are right, but not what is already on the
// window: closed gaps keep Albert's forms and the pronoun waits for a start that goes through.
void VerbsTest::pickingTeHalfway()
{
    TestApp t;
    QVERIFY(Open(t));
    t.Click(kWindow, QStringLiteral("Command1"));
    for (int i = 0; i < 5; ++i) Answer(t, i, kAlbertKeys[i]);
    Pick(t, QStringLiteral("te"));
    for (int i = 0; i < 5; ++i) QVERIFY(IsClosed(Gap(t, i)));
    QCOMPARE(Gap(t, 4)->text(), QStringLiteral("tanul"));
    QCOMPARE(Pronoun(t), QStringLiteral("Ez"));

    // "beszél" was right until the pick; now te's "beszélsz" is wanted, so it must be refused.
    Answer(t, 5, kAlbertKeys[5]);
    QCOMPARE(t.TakeBoxes().size(), size_t(1));
    QVERIFY(!IsClosed(Gap(t, 5)));
    // Answer adds to what the gap holds, so the refused text has to go first.
    Gap(t, 5)->clear();
    Answer(t, 5, kTeKeys[5]);
    QVERIFY(IsClosed(Gap(t, 5)));

    // Start with its first caption cannot put the focus into the closed gap 0 and ends there:
    // the pronoun stays.
    t.Click(kWindow, QStringLiteral("Command1"));
    QCOMPARE(Pronoun(t), QStringLiteral("Ez"));
    QVERIFY(t.TakeBoxes().empty());

    // Gaps closed before and after the pick count together towards the ten, so the end box comes
    // although the forms are mixed.
    for (int i = 6; i < 10; ++i) Answer(t, i, kTeKeys[i]);
    const auto boxes = t.TakeBoxes();
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0], (platform::RecordedBox{platform::kStop, kTitle, kDone}));
    // After completion the same button restarts: the gaps open again, nothing stops it at gap 0,
    // and te's text appears at last.
    t.Click(kWindow, QStringLiteral("Command1"));
    QCOMPARE(Pronoun(t), QStringLiteral("Te"));
}

void VerbsTest::completionAndRestart()
{
    TestApp t;
    QVERIFY(Open(t));
    auto* start = t.Ctl<QPushButton>(kWindow, QStringLiteral("Command1"));
    QWidget* next = t.Ctl(kWindow, QStringLiteral("Command2"));
    QWidget* solution = t.Ctl(kWindow, QStringLiteral("Command4"));
    QWidget* eight = t.Ctl(kWindow, QStringLiteral("Command14"));
    QCOMPARE(Gap(t, 0)->palette().color(QPalette::Base), QColor(Qt::white));
    // Starts at -1 so that a box that never came cannot be mistaken for one that came with no gap
    // closed.
    int closedAtBox = -1;
    QString captionAtBox;
    // Runs when a box is recorded and notes the window's state at that moment, which cannot be
    // seen any more once the click or key has returned.
    t.sys.onBox = [&](const platform::RecordedBox&) {
        closedAtBox = ClosedCount(t);
        captionAtBox = start->text();
    };
    t.Click(kWindow, QStringLiteral("Command1"));
    for (int i = 0; i < 10; ++i) Answer(t, i, kAlbertKeys[i]);
    const auto boxes = t.TakeBoxes();
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0], (platform::RecordedBox{platform::kStop, kTitle, kDone}));
    QCOMPARE(closedAtBox, 10);
    // The caption changes only after the box: "&Start" while it shows, "&Restart" afterwards.
    QCOMPARE(captionAtBox, QStringLiteral("&Start"));
    QCOMPARE(start->text(), QStringLiteral("&Restart"));
    QVERIFY(start->isEnabled() && !next->isEnabled() && !solution->isEnabled());
    QVERIFY(!eight->isEnabled());

    // Restart has to undo each sign of a closed gap, empty the texts and switch Next and Solution
    // back on.
    t.Click(kWindow, QStringLiteral("Command1"));
    for (int i = 0; i < 10; ++i) {
        platform::TextBox* gap = Gap(t, i);
        QVERIFY(gap->isEnabled());
        QVERIFY(gap->text().isEmpty());
        QCOMPARE(gap->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(gap->font().pointSizeF(), 12.0);
        QCOMPARE(gap->palette().color(QPalette::Base), kLightOrange);
    }
    QVERIFY(next->isEnabled() && solution->isEnabled() && !eight->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), Gap(t, 0));

    // Restart in the middle of a run starts the count over as well.
    for (int i = 0; i < 3; ++i) Answer(t, i, kAlbertKeys[i]);
    t.Click(kWindow, QStringLiteral("Command1"));
    QCOMPARE(ClosedCount(t), 0);
    for (int i = 0; i < 10; ++i) Answer(t, i, kAlbertKeys[i]);
    QCOMPARE(t.TakeBoxes().size(), size_t(1));
    // If the three answers before the restart still counted, the box would come after the seventh
    // gap and this would be 7.
    QCOMPARE(closedAtBox, 10);
    QVERIFY(!eight->isEnabled());
}

// Each row leaves something behind that could leak into the next opening: closed gaps with their
// count, a picked person, or both.
void VerbsTest::reopenedWindowStartsAfresh_data()
{
    QTest::addColumn<QString>("pick");  // "" for none
    QTest::addColumn<int>("answered");  // right gaps before closing; -1 for no Start
    QTest::newRow("closed mid-run") << "" << 3;
    QTest::newRow("closed after a pick") << "te" << -1;
    QTest::newRow("closed mid-run after a pick") << "te" << 3;
}

void VerbsTest::reopenedWindowStartsAfresh()
{
    QFETCH(QString, pick);
    QFETCH(int, answered);
    TestApp t;
    QVERIFY(Open(t));
    if (!pick.isEmpty()) Pick(t, pick);
    if (answered >= 0) {
        t.Click(kWindow, QStringLiteral("Command1"));
        // The answers must fit the picked person, otherwise gap 0 would already be refused: te
        // wants "vagy" where Albert wants nothing.
        const QStringList& keys = pick.isEmpty() ? kAlbertKeys : kTeKeys;
        for (int i = 0; i < answered; ++i) Answer(t, i, keys[i]);
        QCOMPARE(ClosedCount(t), answered);
    }
    // Command3 closes the window, and Button8 on the main menu opens it again within the same
    // program, so state kept between openings would show.
    t.Click(kWindow, QStringLiteral("Command3"));
    t.Click(QStringLiteral("alap"), QStringLiteral("Button8"));
    QVERIFY(QTest::qWaitForWindowActive(t.program->P03d8().Window()));

    // As at the first opening: no person picked, so Albert's text, and all ten gaps to do.
    QCOMPARE(Chooser(t)->currentText(), QStringLiteral("Ki?"));
    int closedAtBox = -1;
    t.sys.onBox = [&](const platform::RecordedBox&) { closedAtBox = ClosedCount(t); };
    t.Click(kWindow, QStringLiteral("Command1"));
    QCOMPARE(Pronoun(t), QStringLiteral("Ez"));
    // Albert's keys test for both leftovers. With te still picked, the empty gap 0 would bring a
    // beep and an extra box; with three gaps still counted, the end box would come with 7 closed
    // instead of 10.
    for (int i = 0; i < 10; ++i) Answer(t, i, kAlbertKeys[i]);
    QCOMPARE(t.TakeBoxes(), (std::vector<platform::RecordedBox>{{platform::kStop, kTitle, kDone}}));
    QCOMPARE(closedAtBox, 10);
    QCOMPARE(t.sys.beeps, 0);
}

// Gaps run from 0 to 9, so 10 and -1 lie just outside at either end, and 12 lies further out.
void VerbsTest::currentGapOutOfRangeEndsQuietly_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("exerciseNo");
    QTest::newRow("Next, 10") << "Command2" << 10;
    QTest::newRow("Next, -1") << "Command2" << -1;
    QTest::newRow("Solution, 12") << "Command4" << 12;
}

void VerbsTest::currentGapOutOfRangeEndsQuietly()
{
    QFETCH(QString, button);
    QFETCH(int, exerciseNo);
    TestApp t;
    QVERIFY(Open(t));
    t.Click(kWindow, QStringLiteral("Command1"));
    // A gap that gains the focus writes its own number into ExerciseNo, so the focus is taken away
    // before the number is set by hand.
    Gap(t, 0)->clearFocus();
    t.shared().ExerciseNo = exerciseNo;
    t.Click(kWindow, button);
    QVERIFY(t.TakeBoxes().empty());
    QCOMPARE(t.sys.beeps, 0);
    QCOMPARE(ClosedCount(t), 0);
    // An unchanged number also shows that no gap was given the focus on the way.
    QCOMPARE(t.shared().ExerciseNo, exerciseNo);
    QVERIFY(t.program->P03d8().IsVisible());
}

// Whole sentences as a reader would see them, with the gaps filled in. Albert's row has no word
// where the others have "vagyok" or "vagy".
void VerbsTest::readsAsTheTextForEachPerson_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("text");
    QTest::newRow("Albert") << "Albert"
                            << QString::fromUtf8(
                                   "Ez Albert. Angol. 21 éves. Diák. A Kolbári Egyetemen tanul. "
                                   "Nem beszél németül, de beszél franciául. Magyarul tanul "
                                   "Budapesten. Most a könyvtárban ül, és olvas.");
    QTest::newRow("en") << QString::fromUtf8("én")
                        << QString::fromUtf8(
                               "Én Albert vagyok. Angol vagyok. 21 éves vagyok. Diák vagyok. A "
                               "Kolbári Egyetemen tanulok. Nem beszélek németül, de beszélek "
                               "franciául. Magyarul tanulok Budapesten. Most a könyvtárban ülök, "
                               "és olvasok.");
    QTest::newRow("te") << "te"
                        << QString::fromUtf8(
                               "Te Albert vagy. Angol vagy. 21 éves vagy. Diák vagy. A Kolbári "
                               "Egyetemen tanulsz. Nem beszélsz németül, de beszélsz franciául. "
                               "Magyarul tanulsz Budapesten. Most a könyvtárban ülsz, és olvasol.");
}

void VerbsTest::readsAsTheTextForEachPerson()
{
    QFETCH(QString, person);
    QFETCH(QString, text);
    TestApp t;
    QVERIFY(Open(t));
    Pick(t, person);
    t.Click(kWindow, QStringLiteral("Command1"));
    // The pieces and the gaps' solutions in reading order: row by row, left to right.
    QList<QLineEdit*> boxes;
    for (auto* box : t.program->P03d8().Client()->findChildren<QLineEdit*>()) {
        // The search goes through all levels and so also finds the chooser's own edit field; the
        // name keeps it out. The 24 left are the ten gaps and fourteen fixed pieces.
        if (box->objectName().startsWith(QLatin1String("Text"))) boxes << box;
    }
    QCOMPARE(boxes.size(), 24);
    // Compares y first and x only when y is equal, so the boxes of one row must share exactly the
    // same y to be read in order.
    std::sort(boxes.begin(), boxes.end(), [](QLineEdit* a, QLineEdit* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList words;
    for (QLineEdit* box : boxes) {
        const QString name = box->objectName();
        if (name.startsWith(QLatin1String("Text2"))) {
            words << box->text();
        } else {
            // "Text1(" is 6 characters and the closing bracket one more: for "Text1(4)", of size
            // 8, mid(6, 1) gives "4".
            words << SolutionFor(t, name.mid(6, name.size() - 7).toInt());
        }
    }
    // An empty solution leaves two blanks in a row, which simplified folds into one. "Albert", ""
    // and "." become "Albert ." here, and the next line removes the blank before the full stop to
    // give "Albert."
    QString read = words.join(u' ').simplified();
    read.replace(QRegularExpression(QStringLiteral(" ([.,])")), QStringLiteral("\\1"));
    QCOMPARE(read, text);
}

void VerbsTest::controlsFit()
{
    TestApp t;
    QVERIFY(Open(t));
    QWidget* client = t.program->P03d8().Client();
    // Direct children only, so that each geometry is in the client's own coordinates and the edit
    // field inside the chooser is left out.
    const QList<QWidget*> controls = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Inside its frame and QLineEdit's own 2-pixel margins, the whole text and its height.
    auto fits = [client](QLineEdit* box) {
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        const QFontMetrics metrics = box->fontMetrics();
        // With a frame of 2, a box 100 wide has 100 - 4 - 4 = 92 pixels for its text. The font is
        // read from the box at each call, so the larger type of a closed gap is measured as it is.
        return client->rect().contains(box->geometry()) &&
               metrics.horizontalAdvance(box->text()) <= box->width() - 2 * frame - 4 &&
               metrics.height() <= box->height() - 2 * frame;
    };
    // First pass, before Start: each line edit with the text it has when the window opens.
    for (QWidget* control : controls) {
        if (auto* box = qobject_cast<QLineEdit*>(control))
            QVERIFY2(fits(box), qPrintable(control->objectName()));
    }
    // The longest forms, in the larger type of closed gaps.
    Pick(t, QString::fromUtf8("én"));
    t.Click(kWindow, QStringLiteral("Command1"));
    // The key "0" stands for "ö" here, so "-l0k" gives "ülök".
    const QStringList enKeys{"vagyok",   "vagyok",   "vagyok",  "vagyok", "tanulok",
                             "besz;lek", "besz;lek", "tanulok", "-l0k",   "olvasok"};
    for (int i = 0; i < 10; ++i) Answer(t, i, enKeys[i]);
    // If an answer were refused, its gap would keep the smaller type and the size check below
    // would prove too little.
    QCOMPARE(ClosedCount(t), 10);
    for (int i = 0; i < 10; ++i) QVERIFY2(fits(Gap(t, i)), qPrintable(GapName(i)));
}

// Supplies a main function that creates the QApplication the widgets need. The .moc file is
// included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(VerbsTest)
#include "test_verbs.moc"
