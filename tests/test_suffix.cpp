/*
 * Plays the suffix exercise window through its controls, as a learner would, and checks what the
 * window, its log and the recorded message boxes show afterwards. The item tables are read into
 * lists, and from these the helpers work out which item is on show, what to type for it and what
 * the log must then hold. A test opens an exercise in its own TestApp, scripts the random draws
 * where it needs a certain item, starts a run, and answers one item or goes on until a message box
 * appears. Recorded boxes stay until they are taken, so a test takes them before it starts another
 * run.
 */
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "exercises/suffix/p03d1.h"
#include "exercises/suffix/suffixitems.h"
#include "frame/mapkey.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "support/cputime.h"
#include "support/testapp.h"

using platform::ScriptedRandom;

namespace {

// The name of the window under test, which the TestApp helpers take to find its controls.
const QString W = QStringLiteral("p03d1");

// One exercise's table as Qt strings. The two lists run in parallel, so an index found in words
// also picks the matching answer. The first `standard` entries are the standard set, and the whole
// list is the Plus set.
struct Items {
    QStringList words;
    QStringList answers;
    int standard = 0;
};

// The array length is a template parameter, so tables of different lengths all end up as the same
// Items type.
template <std::size_t N>
Items Collect(const std::array<suffix::Item, N>& list, int standard)
{
    Items items;
    for (const suffix::Item& item : list) {
        items.words << QString::fromUtf8(item.word);
        items.answers << QString::fromUtf8(item.answer);
    }
    items.standard = standard;
    return items;
}

const Items& ItemsOf(int exercise)
{
    // Built once, at the first call, and shared by all tests afterwards; the lists are const, so
    // no test can change them for another. The exercise must be 1, 2 or 3, as the index is not
    // checked.
    static const Items lists[3] = {Collect(suffix::kEx1Items, suffix::kEx1Standard),
                                   Collect(suffix::kEx2Items, suffix::kEx2Standard),
                                   Collect(suffix::kEx3Items, suffix::kEx3Standard)};
    return lists[exercise - 1];
}

// How many items a run must solve before it is complete. Exercise 1 gives 18 without Plus and 33
// with it; exercise 3 gives 17 and 46.
int SetSize(int exercise, bool plus)
{
    return plus ? int(ItemsOf(exercise).words.size()) : ItemsOf(exercise).standard;
}

// The title of the window's message boxes, for a wrong answer and for the solution as well as for
// the end of a run. It differs from the window's own caption.
QString DoneTitle(int exercise)
{
    return QStringLiteral("Vorsel! ---  3. Lecke: %1").arg(exercise);
}

p03d1& Window(TestApp& t)
{
    return t.program->P03d1();
}
QLineEdit* Box(TestApp& t, const char* name)
{
    return t.Ctl<QLineEdit>(W, name);
}
// The log of accepted answers, each followed by "; ", with a star before the semicolon if a miss
// came first.
QString Log(TestApp& t)
{
    return t.Ctl<platform::MemoBox>(W, "Text3")->Text();
}

// Answers the item on show as a learner would: trims the changing end of the word with
// Backspace, types the rest into the suffix box and presses Enter. Returns the item's index.
int Solve(TestApp& t, int exercise)
{
    const Items& items = ItemsOf(exercise);
    const QString word = Box(t, "Text1")->text();
    // The word on show is the only clue to which item was drawn. An empty box or a word from
    // another exercise gives -1, and nothing is typed.
    const int index = int(items.words.indexOf(word));
    if (index < 0) return -1;
    const QString answer = items.answers[index];
    // Counts the letters the word and its answer share from the start. For szoba and szobában that
    // is 4, so one Backspace removes the last a and "ában" goes into the suffix box. For autó and
    // autóban the whole word is shared and nothing is trimmed.
    int same = 0;
    while (same < word.size() && same < answer.size() && word[same] == answer[same]) ++same;
    for (qsizetype i = same; i < word.size(); ++i)
        QTest::keyClick(Box(t, "Text1"), Qt::Key_Backspace);
    // The text goes in as key presses, so accented letters have to be named by the keys that
    // produce them, such as the apostrophe for á.
    t.Type(W, "Text2", keymap::EnglishKeysFor(answer.mid(same)));
    t.Enter(W, "Text2");
    return index;
}

// The exercise from the main menu, the Plus set if asked for, and Start.
void StartRun(TestApp& t, int exercise, bool plus)
{
    t.OpenExercise(exercise);
    if (plus) t.Click(W, "Command9");
    t.Click(W, "Command1");
}

// Solves every item at its first attempt until a message box shows; the indices in order.
QList<int> RunToBox(TestApp& t, int exercise)
{
    QList<int> solved;
    // A box left over from an earlier step would end this loop before the first item, so callers
    // take the boxes first. The limit of 500, far above the largest set of 46, stops a run that
    // never completes from hanging the test.
    while (t.sys.boxes.empty() && solved.size() < 500) {
        const int index = Solve(t, exercise);
        if (index < 0) break;
        solved << index;
    }
    return solved;
}

// The log expected when each of these items was solved without a miss, in this order. The last
// answer is followed by "; " too, so {13} in exercise 1 gives "szobában; ".
QString LogOf(int exercise, const QList<int>& solved)
{
    QString log;
    for (int i : solved) log += ItemsOf(exercise).answers[i] + QStringLiteral("; ");
    return log;
}

QString AccessibleName(QWidget* w)
{
    // A widget may have no accessible interface; the name is then empty and the comparison fails
    // instead of crashing.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

}  // namespace

// Each test builds its own TestApp, so no window, log or script carries over from one to the next.
// A slot ending in _data supplies the rows for the test of the same name.
class SuffixTest : public QObject {
    Q_OBJECT
private slots:
    void orderStackingAndNames();
    void runCompletesAfterTheWholeSet_data();
    void runCompletesAfterTheWholeSet();
    void itemRightAfterAMissIsStarredAndStays();
    void missSurvives_data();
    void missSurvives();
    void answerCheck_data();
    void answerCheck();
    void wordBoxPutsCaretAtEnd();
    void solutionChangesNothing();
    void switchInPlace_data();
    void switchInPlace();
    void secondSwitchToThree();
    void plusDuringRun();
    void plusSurvivesClosing();
    void exhaustedRangeEndsTheDrawQuietly();
    void clockDrawNeverWaitsForTheClock();
};

void SuffixTest::orderStackingAndNames()
{
    TestApp t;
    t.OpenExercise(1);
    p03d1& w = Window(t);
    // Keyboard focus can only be checked once the window is active, so this wait comes before any
    // look at the focus widget.
    QVERIFY(QTest::qWaitForWindowActive(w.Window()));
    QTRY_COMPARE(QApplication::focusWidget(), w.Ctl("Command1"));

    QStringList chain;
    QWidget* at = w.Ctl("Command1");
    // The focus chain is a ring, so the walk ends when it meets a name already listed, normally
    // Command1 again. Widgets that Tab skips are passed over but not listed. The limit of 40 ends
    // the walk even if the ring never returns to a listed widget.
    for (int i = 0; i < 40 && !chain.contains(at->objectName()); ++i) {
        if (at->focusPolicy() & Qt::TabFocus) chain << at->objectName();
        at = at->nextInFocusChain();
    }
    QCOMPARE(chain.mid(0, 6),
             (QStringList{"Command1", "Text1", "Text2", "Command2", "Command3", "Command4"}));
    QVERIFY(chain.contains("Command6"));

    // "&3" covers "3&a"; the word box lies under the suffix box where they meet.
    QCOMPARE(w.Client()->childAt(w.Ctl("Command13")->geometry().center()), w.Ctl("Command13"));
    auto* word = Box(t, "Text1");
    QVERIFY(word->alignment() & Qt::AlignRight);
    // QRect::right() is the last column inside the box, so the two boxes share one column of
    // pixels, and the next check asks which of them is on top there.
    QCOMPARE(Box(t, "Text2")->x(), word->geometry().right());
    QCOMPARE(w.Client()->childAt(word->geometry().right(), word->geometry().center().y()),
             Box(t, "Text2"));
    QVERIFY(t.Ctl<platform::MemoBox>(W, "Text3")->isReadOnly());
    QCOMPARE(w.DefaultButton(), w.Ctl("Command2"));

    // The label itself shows "-ban/-ben"; the accessible name puts the pattern into words.
    QCOMPARE(AccessibleName(w.Ctl("Label3")), QStringLiteral("Suffixes -ban or -ben"));
}

void SuffixTest::runCompletesAfterTheWholeSet_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<bool>("plus");
    QTest::newRow("exercise 1") << 1 << false;
    QTest::newRow("exercise 2 Plus") << 2 << true;
    QTest::newRow("exercise 3 Plus") << 3 << true;
}

void SuffixTest::runCompletesAfterTheWholeSet()
{
    QFETCH(int, exercise);
    QFETCH(bool, plus);
    TestApp t;
    StartRun(t, exercise, plus);
    p03d1& w = Window(t);
    QVERIFY(QTest::qWaitForWindowActive(w.Window()));
    // The title Start sets shows only on the message boxes.
    const QString caption = QStringLiteral("  Pelko!  ---  3. lecke: %1.").arg(exercise);
    QCOMPARE(w.Caption(), caption);
    QVERIFY(!w.Ctl("Command1")->isEnabled());
    QVERIFY(w.Ctl("Command4")->isEnabled());

    bool buttonsWhileShown = false;
    // The buttons change once the box is closed, so their state has to be caught while it is up:
    // Start still disabled and Next still enabled. The checks after the run expect the reverse.
    t.sys.onBox = [&](const platform::RecordedBox&) {
        buttonsWhileShown = !w.Ctl("Command1")->isEnabled() && w.Ctl("Command2")->isEnabled();
    };
    const QList<int> solved = RunToBox(t, exercise);
    const int size = SetSize(exercise, plus);
    QCOMPARE(solved.size(), size);
    // As many different indices as the set has items means that none was drawn twice. With the
    // largest below the set's size, the run covered exactly the first `size` entries of the table.
    QCOMPARE(QSet<int>(solved.begin(), solved.end()).size(), size);
    QVERIFY(*std::max_element(solved.begin(), solved.end()) < size);
    QCOMPARE(Log(t), LogOf(exercise, solved));
    QCOMPARE(t.TakeBoxes(), (std::vector<platform::RecordedBox>{
                                {platform::kStop, DoneTitle(exercise), t.shared().DoneText}}));
    QCOMPARE(t.sys.beeps, 0);
    QVERIFY(buttonsWhileShown);

    auto* start = t.Ctl<QPushButton>(W, "Command1");
    QVERIFY(start->isEnabled());
    QCOMPARE(start->text(), QStringLiteral("&Restart"));
    QTRY_COMPARE(QApplication::focusWidget(), start);
    QVERIFY(!w.Ctl("Command2")->isEnabled());
    QVERIFY(!w.Ctl("Command4")->isEnabled());
    QCOMPARE(w.Caption(), caption);

    // Restart runs the same set from a full pool and keeps its caption.
    for (int run = 0; run < 2; ++run) {
        t.Click(W, "Command1");
        // Start must empty the log, or the second run's answers would follow the first's.
        QVERIFY(Log(t).isEmpty());
        QCOMPARE(RunToBox(t, exercise).size(), size);
        QCOMPARE(t.TakeBoxes().size(), size_t(1));
        QCOMPARE(start->text(), QStringLiteral("&Restart"));
    }
}

void SuffixTest::itemRightAfterAMissIsStarredAndStays()
{
    TestApp t;
    // The value that makes a draw from 0 to 17 land on 13, the index of szoba in the standard set
    // of 18.
    const double szoba = ScriptedRandom::For(13, 0, 17);
    // szoba; szoba again after the starred answer; szoba once more, now solved, so the draw
    // tries again and lands on ház.
    t.rnd.Set({szoba, szoba, szoba, ScriptedRandom::For(4, 0, 17)});
    StartRun(t, 1, false);
    p03d1& w = Window(t);
    QCOMPARE(Box(t, "Text1")->text(), QStringLiteral("szoba"));

    // The word box still reads szoba, so the two boxes join to "szobaban", without the accent.
    // Entering it twice shows that a repeated miss gives the same box again and leaves both texts
    // alone.
    t.Type(W, "Text2", "ban");
    t.Enter(W, "Text2");
    t.Enter(W, "Text2");
    const platform::RecordedBox wrong{platform::kExclamation, DoneTitle(1), t.shared().WrongText};
    QCOMPARE(t.TakeBoxes(), (std::vector<platform::RecordedBox>{wrong, wrong}));
    QCOMPARE(t.sys.beeps, 2);
    QCOMPARE(Box(t, "Text1")->text(), QStringLiteral("szoba"));
    QCOMPARE(Box(t, "Text2")->text(), QStringLiteral("ban"));
    QCOMPARE(Log(t), QString());

    // Turns szoba into szobá: Backspace takes the last a and the apostrophe key types á. With
    // "ban" still in the suffix box the answer is now right.
    QTest::keyClick(Box(t, "Text1"), Qt::Key_Backspace);
    t.Type(W, "Text1", "'");
    // Next by the mouse, which takes the focus: the next item is typed in the suffix box again.
    QVERIFY(QTest::qWaitForWindowActive(w.Window()));
    t.Click(W, "Command2");
    QTRY_COMPARE(QApplication::focusWidget(), Box(t, "Text2"));
    QCOMPARE(Log(t), QStringLiteral("szobában*; "));
    // A starred answer is logged but not counted, and it clears the miss, so the same item can
    // still be solved plainly.
    QCOMPARE(w.DoneCount, 0);
    QVERIFY(!w.Missed);
    QCOMPARE(Box(t, "Text1")->text(), QStringLiteral("szoba"));
    QCOMPARE(Box(t, "Text2")->text(), QString());

    QCOMPARE(Solve(t, 1), 13);
    QCOMPARE(Log(t), QStringLiteral("szobában*; szobában; "));
    QCOMPARE(w.DoneCount, 1);
    QCOMPARE(Box(t, "Text1")->text(), QStringLiteral("ház"));
    QVERIFY(t.TakeBoxes().empty());
}

// The three ways of leaving a run that must not wipe out a miss. The exercise column says whose
// table the next item comes from.
void SuffixTest::missSurvives_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<int>("exercise");
    QTest::newRow("switch to 2") << "Command5" << 2;
    QTest::newRow("Plus") << "Command9" << 1;
    QTest::newRow("closing and reopening") << "Command3" << 1;
}

void SuffixTest::missSurvives()
{
    QFETCH(QString, via);
    QFETCH(int, exercise);
    TestApp t;
    StartRun(t, 1, false);
    t.Type(W, "Text2", "x");
    t.Enter(W, "Text2");
    QCOMPARE(t.TakeBoxes().size(), size_t(1));
    t.Click(W, via);
    // Command3 closes the exercise window, so this row alone has to reopen exercise 1 from the
    // main menu before it can go on.
    if (via == "Command3") t.Click("alap", "Button1");
    QVERIFY(Window(t).Missed);

    t.Click(W, "Command1");
    // This item was never missed itself, yet its answer gets the star: the miss belongs to the
    // window, not to the item. The star uses it up, so the second answer is logged plainly and is
    // the first to count.
    const int first = Solve(t, exercise);
    QVERIFY(first >= 0);
    const QString answer = ItemsOf(exercise).answers[first];
    QCOMPARE(Log(t), answer + QStringLiteral("*; "));
    QCOMPARE(Window(t).DoneCount, 0);
    const int second = Solve(t, exercise);
    QCOMPARE(Log(t), answer + QStringLiteral("*; ") + LogOf(exercise, {second}));
    QCOMPARE(Window(t).DoneCount, 1);
    QVERIFY(t.TakeBoxes().empty());
}

void SuffixTest::answerCheck_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("backspaces");    // at the end of the word box
    QTest::addColumn<QString>("wordKeys");  // then typed at the end of the word box
    QTest::addColumn<QString>("suffixKeys");
    QTest::addColumn<QString>("pasted");  // then pasted into the suffix box
    QTest::addColumn<bool>("right");
    // Fixes the column types and their order once, so each row below reads as a plain list of
    // values.
    auto row = [](const char* name, int exercise, bool plus, int index, int backspaces,
                  const char* wordKeys, const char* suffixKeys, const QString& pasted, bool right) {
        QTest::newRow(name) << exercise << plus << index << backspaces << QString(wordKeys)
                            << QString(suffixKeys) << pasted << right;
    };
    // The first three rows type the same item in three ways. Only the joined text of both boxes
    // counts: szoba + ban is wrong, szobá + ban is right, and so is an empty word box with all of
    // szobában in the suffix box.
    row("szoba, suffix only", 1, false, 13, 0, "", "ban", "", false);
    row("szoba, word edited", 1, false, 13, 1, "'", "ban", "", true);
    row("szoba, whole word in suffix box", 1, false, 13, 5, "", "szob'ban", "", true);
    // The word's own vowel changes here: híd + at gives "hídat", while the answer is hidat. Two
    // Backspaces leave h, and "id" typed after it makes hid.
    row("híd, suffix only", 3, true, 20, 0, "", "at", "", false);
    row("híd, word edited", 3, true, 20, 2, "id", "at", "", true);
    row("híd, whole word in suffix box", 3, true, 20, 3, "", "hidat", "", true);
    // The blanks typed after the word and before the suffix would fall in the middle of the joined
    // text, so they have to be dropped from each box on its own. The next row shows that a blank
    // inside the suffix is not forgiven.
    row("blanks outside ignored", 2, false, 4, 0, "  ", "  on ", "", true);
    row("blank inside", 2, false, 4, 0, "", "o n", "", false);
    row("small m", 2, false, 4, 12, "", "magyarorsz'gon", "", false);
    // The letter o followed by a combining double acute must count as the single letter ő, so the
    // answer may be pasted in decomposed form.
    row("accent pasted as a combining mark", 1, false, 12, 7, "", "",
        QStringLiteral(u"rendelo\u030Bben"), true);
}

void SuffixTest::answerCheck()
{
    QFETCH(int, exercise);
    QFETCH(bool, plus);
    QFETCH(int, index);
    QFETCH(int, backspaces);
    QFETCH(QString, wordKeys);
    QFETCH(QString, suffixKeys);
    QFETCH(QString, pasted);
    QFETCH(bool, right);
    TestApp t;
    // The draw range has to match the set in use. Index 20 of exercise 3 lies beyond its 17
    // standard items, which is why those rows ask for Plus.
    t.rnd.Set({ScriptedRandom::For(index, 0, SetSize(exercise, plus) - 1)});
    StartRun(t, exercise, plus);
    QCOMPARE(Box(t, "Text1")->text(), ItemsOf(exercise).words[index]);

    for (int i = 0; i < backspaces; ++i) QTest::keyClick(Box(t, "Text1"), Qt::Key_Backspace);
    t.Type(W, "Text1", wordKeys);
    t.Type(W, "Text2", suffixKeys);
    // Inserted directly instead of typed, so no key mapping touches it. An empty string leaves the
    // box as it was.
    Box(t, "Text2")->insert(pasted);
    // Both texts are kept before Enter, so that a wrong answer can be shown to leave them as
    // typed.
    const QString word = Box(t, "Text1")->text();
    const QString suffixText = Box(t, "Text2")->text();
    // Enter is pressed in the word box here, while the other tests press it in the suffix box; it
    // must submit from either.
    t.Enter(W, "Text1");

    const QString answer = ItemsOf(exercise).answers[index];
    if (right) {
        QVERIFY(t.TakeBoxes().empty());
        QCOMPARE(Log(t), answer + QStringLiteral("; "));
        QCOMPARE(Window(t).DoneCount, 1);
    } else {
        QCOMPARE(t.TakeBoxes(),
                 (std::vector<platform::RecordedBox>{
                     {platform::kExclamation, DoneTitle(exercise), t.shared().WrongText}}));
        QCOMPARE(t.sys.beeps, 1);
        QCOMPARE(Log(t), QString());
        QVERIFY(Window(t).Missed);
        QCOMPARE(Box(t, "Text1")->text(), word);
        QCOMPARE(Box(t, "Text2")->text(), suffixText);
    }
}

void SuffixTest::wordBoxPutsCaretAtEnd()
{
    TestApp t;
    t.rnd.Set({ScriptedRandom::For(13, 0, 17)});
    StartRun(t, 1, false);
    QVERIFY(QTest::qWaitForWindowActive(Window(t).Window()));
    QTRY_COMPARE(QApplication::focusWidget(), Box(t, "Text2"));
    // Moves the caret away first, so that finding it at 5, after the last letter of szoba, can
    // only be the effect of entering the box.
    Box(t, "Text1")->setCursorPosition(0);
    QTest::keyClick(Box(t, "Text2"), Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), Box(t, "Text1"));
    QCOMPARE(Box(t, "Text1")->cursorPosition(), 5);
    // A line edit normally selects all its text when Tab brings the focus, and the next key would
    // then replace the whole word.
    QVERIFY(!Box(t, "Text1")->hasSelectedText());
}

void SuffixTest::solutionChangesNothing()
{
    TestApp t;
    t.rnd.Set({ScriptedRandom::For(13, 0, 17)});
    StartRun(t, 1, false);
    QVERIFY(QTest::qWaitForWindowActive(Window(t).Window()));
    t.Type(W, "Text2", "ba");
    QTRY_COMPARE(QApplication::focusWidget(), Box(t, "Text2"));
    auto* solution = t.Ctl<QPushButton>(W, "Command4");
    // click() presses the button without moving the focus, so the focus check further down tells
    // whether showing the solution itself moves it.
    solution->click();
    solution->click();
    const platform::RecordedBox shown{platform::kExclamation, DoneTitle(1),
                                      QStringLiteral("The correct solution is: szobában")};
    QCOMPARE(t.TakeBoxes(), (std::vector<platform::RecordedBox>{shown, shown}));
    QCOMPARE(t.sys.beeps, 0);
    QVERIFY(!Window(t).Missed);
    QCOMPARE(Log(t), QString());
    QCOMPARE(Box(t, "Text1")->text(), QStringLiteral("szoba"));
    QCOMPARE(Box(t, "Text2")->text(), QStringLiteral("ba"));
    QCOMPARE(QApplication::focusWidget(), Box(t, "Text2"));

    // The "ba" left in the box would otherwise stand before the letters Solve types and spoil the
    // answer.
    Box(t, "Text2")->clear();
    QCOMPARE(Solve(t, 1), 13);
    // No star: looking at the solution is not a miss.
    QCOMPARE(Log(t), QStringLiteral("szobában; "));
    QCOMPARE(Window(t).DoneCount, 1);
}

void SuffixTest::switchInPlace_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<uint>("colour");
    QTest::newRow("1 to 2") << 1 << "Command5" << 2 << QStringLiteral("-n/-on/-en/-ön")
                            << 0x006698CCu;
    QTest::newRow("2 to 3") << 2 << "Command13" << 3 << QStringLiteral("-t/-ot/-at/-et/-öt")
                            << 0x0080FFFFu;
    QTest::newRow("3 to 1") << 3 << "Command10" << 1 << "-ban/-ben" << 0x006698CCu;
}

void SuffixTest::switchInPlace()
{
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, to);
    QFETCH(QString, pattern);
    QFETCH(uint, colour);
    TestApp t;
    // A Plus run with one item solved gives the switch something to reset: the log, both boxes,
    // the Start button and the larger set.
    StartRun(t, from, true);
    p03d1& w = Window(t);
    Solve(t, from);
    t.Click(W, button);

    QCOMPARE(t.shared().ExerciseNo, to);
    QCOMPARE(w.Caption(), QStringLiteral("  Pelko!  ---  3. lecke: %1.").arg(to));
    QCOMPARE(t.Ctl<QLabel>(W, "Label7")->text(), QStringLiteral("%1.").arg(to));
    auto* label3 = t.Ctl<QLabel>(W, "Label3");
    QCOMPARE(label3->text(), pattern);
    QCOMPARE(label3->palette().color(QPalette::Window), platform::Bgr(colour));
    // Only the button of the exercise now open is disabled.
    for (const char* number : {"Command10", "Command5", "Command13"})
        QCOMPARE(w.Ctl(number)->isEnabled(), button != number);
    auto* start = t.Ctl<QPushButton>(W, "Command1");
    QVERIFY(start->isEnabled());
    QCOMPARE(start->text(), QStringLiteral("&Start"));
    QVERIFY(w.Ctl("Label5")->isVisible() && w.Ctl("Command9")->isVisible());
    QCOMPARE(Log(t), QString());
    QCOMPARE(Box(t, "Text1")->text() + Box(t, "Text2")->text(), QString());
    QCOMPARE(w.PlusMode, ItemSet::kStandard);

    t.Click(W, "Command1");
    // The target is the new exercise's standard size, although the run before the switch used
    // Plus. The word must also come from the new table, which a pool left over from the old
    // exercise would not give.
    QCOMPARE(w.TargetCount, SetSize(to, false));
    QVERIFY(ItemsOf(to).words.indexOf(Box(t, "Text1")->text()) >= 0);
}

void SuffixTest::secondSwitchToThree()
{
    TestApp t;
    t.OpenExercise(1);
    p03d1& w = Window(t);
    QVERIFY(QTest::qWaitForWindowActive(w.Window()));
    QCOMPARE(w.Ctl("Command6")->geometry(), w.Ctl("Command13")->geometry());
    // Command6 lies exactly under Command13, so the mouse cannot reach it; the test uses its
    // shortcut, Alt+A.
    QTest::keyClick(w.Window(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!w.Ctl("Command6")->isEnabled());

    QCOMPARE(t.shared().ExerciseNo, 3);
    QCOMPARE(t.Ctl<QLabel>(W, "Label7")->text(), QStringLiteral("3."));
    auto* label3 = t.Ctl<QLabel>(W, "Label3");
    QCOMPARE(label3->text(), QStringLiteral("-t/-ot/-at/-et/-öt"));
    QCOMPARE(label3->palette().color(QPalette::Window), platform::Bgr(0x0080FFFF));
    // Unlike the other switches, this one leaves the caption at exercise 1 and the three number
    // buttons enabled, while the number label, pattern, colour and items are those of exercise 3.
    QCOMPARE(w.Caption(), QStringLiteral("  Pelko!  ---  3. lecke: 1."));
    for (const char* number : {"Command10", "Command5", "Command13"})
        QVERIFY2(w.Ctl(number)->isEnabled(), number);

    t.Click(W, "Command1");
    const QList<int> solved = RunToBox(t, 3);
    QCOMPARE(solved.size(), 17);
    QVERIFY(*std::max_element(solved.begin(), solved.end()) < 17);
    QCOMPARE(
        t.TakeBoxes(),
        (std::vector<platform::RecordedBox>{{platform::kStop, DoneTitle(3), t.shared().DoneText}}));
    QCOMPARE(w.Caption(), QStringLiteral("  Pelko!  ---  3. lecke: 1."));
    QVERIFY(!w.Ctl("Command6")->isEnabled());
}

void SuffixTest::plusDuringRun()
{
    TestApp t;
    t.OpenExercise(1);
    p03d1& w = Window(t);
    QVERIFY(QTest::qWaitForWindowActive(w.Window()));
    t.Click(W, "Command1");
    Solve(t, 1);
    Solve(t, 1);
    // Choosing Plus empties both boxes, so the answer of the item on show has to be kept
    // beforehand.
    const QString onShow = w.Expected;
    t.Click(W, "Command9");

    QCOMPARE(Log(t), QString());
    QCOMPARE(Box(t, "Text1")->text() + Box(t, "Text2")->text(), QString());
    QVERIFY(!w.Ctl("Label5")->isVisible() && !w.Ctl("Command9")->isVisible());
    auto* start = t.Ctl<QPushButton>(W, "Command1");
    QVERIFY(start->isEnabled());
    QCOMPARE(start->text(), QStringLiteral("&Start"));
    QTRY_COMPARE(QApplication::focusWidget(), start);
    QVERIFY(w.Ctl("Command2")->isEnabled() && w.Ctl("Command4")->isEnabled());

    // The abandoned item still answers to Next; with no run under way that completes at once.
    t.Type(W, "Text2", keymap::EnglishKeysFor(onShow));
    t.Enter(W, "Text2");
    QCOMPARE(Log(t), onShow + QStringLiteral("; "));
    QCOMPARE(
        t.TakeBoxes(),
        (std::vector<platform::RecordedBox>{{platform::kStop, DoneTitle(1), t.shared().DoneText}}));
    QCOMPARE(start->text(), QStringLiteral("&Restart"));

    // Index 32 is the last of the 33 Plus items and outside the standard 18, so seeing zsemle
    // proves that the larger set is in use.
    t.rnd.Set({ScriptedRandom::For(32, 0, 32)});
    t.Click(W, "Command1");
    QCOMPARE(Box(t, "Text1")->text(), QStringLiteral("zsemle"));
    // All 33 items are still to be solved: neither the two from before Plus nor the abandoned one
    // counts towards this run.
    QCOMPARE(RunToBox(t, 1).size(), 33);
}

void SuffixTest::plusSurvivesClosing()
{
    TestApp t;
    t.OpenExercise(1);
    t.Click(W, "Command9");
    // Closed in the middle of a run: the reopened window counts its next run from nothing.
    t.Click(W, "Command1");
    Solve(t, 1);
    Solve(t, 1);
    t.Click(W, "Command3");
    t.Click("alap", "Button1");
    // Fetched only after reopening, so the checks look at the window now open.
    p03d1& w = Window(t);
    QVERIFY(w.Ctl("Label5")->isVisible() && w.Ctl("Command9")->isVisible());
    t.Click(W, "Command1");
    // The Plus button is on show again, yet the run has 33 items, not 18, so the choice of set
    // outlived the window. The two items solved before closing are not deducted.
    QCOMPARE(RunToBox(t, 1).size(), 33);
    QCOMPARE(
        t.TakeBoxes(),
        (std::vector<platform::RecordedBox>{{platform::kStop, DoneTitle(1), t.shared().DoneText}}));
}

void SuffixTest::exhaustedRangeEndsTheDrawQuietly()
{
    TestApp t;
    // Index 0 is autó, whose answer only needs "ban" added to the unchanged word.
    t.rnd.Set({ScriptedRandom::For(0, 0, 17)});
    StartRun(t, 1, false);
    p03d1& w = Window(t);
    // Counts and pool out of step: nothing left to draw although the run is not complete.
    for (QString& cell : w.Ex1Prompts) cell.clear();
    t.Type(W, "Text2", "ban");
    // Set up before Enter, so that it is already collecting when the fault is reported.
    const ExpectedFaults outOfStep;
    t.Enter(W, "Text2");
    // Quiet for the learner, but a fault of the program the tests hear of.
    QCOMPARE(outOfStep.lines,
             QStringList{"Trap caught platform::RuntimeError: No item left in the range"});
    QCOMPARE(Log(t), QStringLiteral("autóban; "));
    QCOMPARE(w.DoneCount, 1);
    // Neither the box for a wrong answer nor the one for a finished run may appear: the answer was
    // right, but only one item is done.
    QVERIFY(t.TakeBoxes().empty());
}

void SuffixTest::clockDrawNeverWaitsForTheClock()
{
    // Seeded again before every value, all within one clock tick: a coarse clock, as other
    // systems have, stands still for thousands of seeds.
    platform::ClockRandom frozen([] { return std::uint64_t(0x5EED); });
    // Lies outside the range of Rnd, so the first value cannot be taken for a repeat.
    double last = -1;
    for (int i = 0; i < 10000; ++i) {
        frozen.Randomize();
        const double r = frozen.Rnd();
        QVERIFY(r >= 0 && r < 1);
        // Only neighbouring values are compared; a value may come back later, but two in a row
        // would mean that reseeding on an unmoved clock restarts the same sequence.
        QVERIFY2(r != last, qPrintable(QStringLiteral("seed %1 repeats the last value").arg(i)));
        last = r;
    }

    // A whole Plus run of exercise 3 on the program's own draw: its last items are each found
    // among 46 by reseeding before every attempt.
    platform::ClockRandom clock;
    // The clock is declared before the TestApp and so is destroyed after it, which keeps it alive
    // as long as the program built on it.
    TestApp t;
    // Replaces the program with one that draws from the real clock instead of a script. It keeps
    // the same t.sys, so its message boxes are still recorded and can end the run.
    t.program = std::make_unique<Program>(t.sys, clock);
    const std::int64_t cpuStart = ThreadCpuMs();
    StartRun(t, 3, true);
    const QList<int> solved = RunToBox(t, 3);
    // The distinct indices are counted as well as the total, so a repeated item cannot make up for
    // a missing one.
    QCOMPARE(QSet<int>(solved.begin(), solved.end()).size(), 46);
    QCOMPARE(solved.size(), 46);
    QCOMPARE(
        t.TakeBoxes(),
        (std::vector<platform::RecordedBox>{{platform::kStop, DoneTitle(3), t.shared().DoneText}}));
    // A draw that waited for the clock to move would spin here: bounded on the CPU time, which a
    // busy machine does not stretch.
    QVERIFY(ThreadCpuMs() - cpuStart < 20000);
}

// Supplies main() and runs the slots above. The .moc file has to be included here because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(SuffixTest)
#include "test_suffix.moc"
