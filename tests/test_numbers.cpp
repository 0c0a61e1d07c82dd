/*
 * Drives the numbers exercise through the whole program, as a learner would, and checks its log,
 * boxes, buttons and plate picture. A test builds its own TestApp, scripts the random draws, and
 * only then clicks or types what consumes them, so which item comes next is known. The helpers
 * answer by reading the current item from the window, type on English keys that the program turns
 * into Hungarian letters, and take the recorded message boxes off the list. Items 0 to 15 form the
 * standard set and 0 to 32 the Plus set, and a scripted draw must be made for the set in use.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "exercises/numbers/numberitems.h"
#include "exercises/numbers/p03d7.h"
#include "frame/mapkey.h"
#include "platform/controls.h"
#include "platform/subscript.h"
#include "support/cputime.h"
#include "support/testapp.h"

using platform::RecordedBox;
using platform::ScriptedRandom;

namespace {

const QString W = QStringLiteral("p03d7");
const QString kTitle = QStringLiteral("  Pelko!  ---  3. lecke: 7.");

p03d7& Win(TestApp& t)
{
    return t.program->P03d7();
}
QString Answer(int item)
{
    return QString::fromUtf8(platform::At(numbers::kItems, item).answer);
}
QString Tail(int item)
{
    return QString::fromUtf8(platform::At(numbers::kItems, item).tail);
}
// The random number that makes a draw land on this item. It depends on the size of the set, so a
// number made for the 16 standard items would hit a different one among the 33 of Plus.
double Pick(int item, bool plus)
{
    return ScriptedRandom::For(item, 0, plus ? 32 : 15);
}
// The draws of the first count items, in their order.
std::vector<double> InOrder(int count, bool plus)
{
    std::vector<double> script;
    script.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) script.push_back(Pick(i, plus));
    return script;
}
QString Text(TestApp& t, const char* name)
{
    return t.Ctl<QLineEdit>(W, name)->text();
}
QString Log(TestApp& t)
{
    return t.Ctl<platform::MemoBox>(W, "Text3")->Text();
}
// Tests the control's own hidden flag, so the result does not depend on whether its window is on
// screen.
bool Shown(TestApp& t, const char* name)
{
    return !t.Ctl(W, name)->isHidden();
}

// Keys are given as on an English keyboard: "k;t" arrives as "két" and "h'rmas" as "hármas".
void TypeAndEnter(TestApp& t, const QString& keys)
{
    t.Type(W, "Text2", keys);
    t.Enter(W, "Text2");
}

// Reads the current item at the moment of the call, so it works in whatever order the items are
// drawn.
void AnswerRight(TestApp& t)
{
    TypeAndEnter(t, keymap::EnglishKeysFor(Answer(Win(t).CurIndex)));
}

// One wrong-answer box; then the learner empties the box for the next try.
void AnswerWrong(TestApp& t, const QString& keys)
{
    // The keys must form a wrong answer. A right one would open no box and move on to the next
    // item.
    TypeAndEnter(t, keys);
    QCOMPARE(t.TakeBoxes().size(), size_t(1));
    // The rejected text stays in the box, and the next answer would otherwise be typed on to it.
    t.Ctl<QLineEdit>(W, "Text2")->clear();
}

// Opens the window and starts a run whose first draw is the given item.
void StartOn(TestApp& t, int item, bool plus = false)
{
    // The script is set before Start, which makes the first draw. Plus has to be clicked before
    // Start as well, since it is closed during a run.
    t.rnd.Set({Pick(item, plus)});
    t.OpenExercise(7);
    if (plus) t.Click(W, "Command9");
    t.Click(W, "Command1");
}

// Answers every item right as it is drawn until the completion box; returns how many it took.
int AnswerUntilDone(TestApp& t, const std::function<void(int)>& atItem = {})
{
    // The limit of 40 lies above the 33 items of the larger set, so a run that does not finish
    // ends with -1 instead of looping on.
    for (int n = 1; n <= 40; ++n) {
        if (atItem) atItem(Win(t).CurIndex);
        AnswerRight(t);
        // Any box ends the loop, so the list must be empty at the start. A wrong-answer box would
        // stop it early, which callers notice by the count.
        if (!t.sys.boxes.empty()) return n;
    }
    return -1;
}

// The plate marks a number that names a thing, answered with the article and its -s form.
bool NamesAThing(const QString& answer)
{
    // "a hármas" qualifies, while "a tizenkettedik" has the article but not the final s and so
    // shows no plate.
    return (answer.startsWith(QStringLiteral("a ")) || answer.startsWith(QStringLiteral("az "))) &&
           answer.endsWith(u's');
}

}  // namespace

// Each slot with a _data partner runs once per row of that partner's table. Nothing carries over
// between rows, as the TestApp is created inside the test.
class NumbersTest : public QObject {
    Q_OBJECT
private slots:
    void opensReady();
    void figuresNameThePlate();
    void runCompletesAfterTheWholeSet_data();
    void runCompletesAfterTheWholeSet();
    void answerToItemZero_data();
    void answerToItemZero();
    void spReplacesUntilNoneIsLeft_data();
    void spReplacesUntilNoneIsLeft();
    void missedItemIsStarredAndDrawnAgain();
    void fourWithAndWithoutPlate_data();
    void fourWithAndWithoutPlate();
    void solutionNeitherCountsNorStars();
    void plusAfterACompleteRun();
    void reopeningAfterPlusRunsThePlusSet();
    void missSurvivesReopening();
    void reopeningMidRunNeedsTheWholeSet();
};

void NumbersTest::opensReady()
{
    TestApp t;
    t.OpenExercise(7);
    p03d7& w = Win(t);
    QVERIFY(w.IsVisible());
    QCOMPARE(w.Caption(), kTitle);
    QVERIFY(w.IsTopmost());
    QVERIFY(w.Ctl<QAction>("mnuOntop")->isChecked());
    auto* start = t.Ctl<QPushButton>(W, "Command1");
    QCOMPARE(start->text(), QStringLiteral("&Start"));
    QVERIFY(start->isEnabled());
    // A widget reports focus only in an active window, so activation is awaited before the focus
    // is checked.
    QVERIFY(QTest::qWaitForWindowActive(w.Window()));
    QVERIFY(start->hasFocus());
    QVERIFY(!t.Ctl(W, "Command2")->isEnabled());
    QVERIFY(!t.Ctl(W, "Command4")->isEnabled());
    QVERIFY(!t.Ctl(W, "Command8")->isEnabled());
    QVERIFY(Shown(t, "Command9") && t.Ctl(W, "Command9")->isEnabled());
    QVERIFY(Shown(t, "Label5"));
    QCOMPARE(t.Ctl<QLabel>(W, "Label5")->text(),
             QStringLiteral(" If you want to practise with an extended variant  of this exercise, "
                            "click the \"Plus\" button:"));
    QVERIFY(!Shown(t, "Image1"));
    QCOMPARE(t.Ctl<QLabel>(W, "Label7")->text(), QStringLiteral("7."));
    QCOMPARE(t.Ctl<QLabel>(W, "Label2")->text(), QStringLiteral("Write the numbers in words:"));
    // Next is the default button although it is still disabled at this point.
    QCOMPARE(w.DefaultButton(), t.Ctl(W, "Command2"));
    QVERIFY(t.Ctl<QLineEdit>(W, "Text1")->isReadOnly());
    QVERIFY(t.Ctl<platform::MemoBox>(W, "Text3")->isReadOnly());
}

void NumbersTest::figuresNameThePlate()
{
    TestApp t;
    // Item 22 lies beyond the standard set, hence Plus.
    StartOn(t, 22, true);
    // The plate is what tells "a négyes" from "négy", so a screen reader must hear it.
    QCOMPARE(t.Ctl(W, "Label8")->accessibleName(), QStringLiteral("Figures 4, on a plate"));
}

void NumbersTest::runCompletesAfterTheWholeSet_data()
{
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("plateAfter");
    // The last item decides whether the plate is still on show after the run, so both cases are
    // covered.
    QTest::newRow("standard, last on a plate") << false << 14 << true;
    QTest::newRow("standard, last without plate") << false << 15 << false;
    QTest::newRow("plus, last on a plate") << true << 32 << true;
}

void NumbersTest::runCompletesAfterTheWholeSet()
{
    QFETCH(bool, plus);
    QFETCH(int, last);
    QFETCH(bool, plateAfter);
    const int size = plus ? 33 : 16;
    QList<int> order;
    // All items in table order except the chosen one, which goes to the end.
    for (int i = 0; i < size; ++i)
        if (i != last) order << i;
    order << last;
    // Every draw after the first hits a done item before it finds the next one.
    std::vector<double> script{Pick(order[0], plus)};
    // Two numbers for each later item: the first lands on the item finished at the start and must
    // be rejected, the second is accepted. The standard set thus uses 1 + 2 * 15 = 31 numbers.
    for (int j = 1; j < size; ++j) {
        script.push_back(Pick(order[0], plus));
        script.push_back(Pick(order[j], plus));
    }
    TestApp t;
    t.rnd.Set(script);
    t.OpenExercise(7);
    if (plus) t.Click(W, "Command9");
    t.Click(W, "Command1");
    QVERIFY(!t.Ctl(W, "Command1")->isEnabled());
    // Running: Next and Solution open, Plus closed (hidden too, in the Plus set).
    QVERIFY(t.Ctl(W, "Command2")->isEnabled() && t.Ctl(W, "Command4")->isEnabled());
    QVERIFY(!t.Ctl(W, "Command9")->isEnabled());
    QCOMPARE(Shown(t, "Command9"), !plus);
    QCOMPARE(Shown(t, "Label5"), !plus);

    QString logAtBox;
    QStringList boxesAtBox;
    // Captured while the completion box is up, to prove that the last answer is logged and the
    // fields are emptied before the box opens, not after it.
    t.sys.onBox = [&](const RecordedBox&) {
        logAtBox = Log(t);
        boxesAtBox = {t.Ctl<QLabel>(W, "Label8")->text(), Text(t, "Text1"), Text(t, "Text2")};
    };
    int seen = 0;
    // The callback sees an item before it is answered, so prompt, tail and plate are compared
    // while they are on show.
    const int answered = AnswerUntilDone(t, [&](int item) {
        QCOMPARE(item, order[seen++]);
        QCOMPARE(t.Ctl<QLabel>(W, "Label8")->text(),
                 QString::fromUtf8(platform::At(numbers::kItems, item).prompt));
        QCOMPARE(Text(t, "Text1"), Tail(item));
        QCOMPARE(Shown(t, "Image1"), NamesAThing(Answer(item)));
    });
    QCOMPARE(answered, size);
    QCOMPARE(t.TakeBoxes(),
             (std::vector<RecordedBox>{{platform::kStop, kTitle, t.shared().DoneText}}));
    QVERIFY(
        logAtBox.endsWith(Answer(last) + QStringLiteral(" ") + Tail(last) + QStringLiteral("; ")));
    // One separator per item: nothing was logged twice or left out.
    QCOMPARE(logAtBox.count(QStringLiteral("; ")), size);
    QCOMPARE(boxesAtBox, QStringList({QString(), QString(), QString()}));

    auto* start = t.Ctl<QPushButton>(W, "Command1");
    QCOMPARE(start->text(), QStringLiteral("&Restart"));
    QVERIFY(start->isEnabled() && start->hasFocus());
    QVERIFY(!t.Ctl(W, "Command2")->isEnabled());
    QVERIFY(!t.Ctl(W, "Command4")->isEnabled());
    QCOMPARE(Shown(t, "Command9"), !plus);
    QCOMPARE(Shown(t, "Label5"), !plus);
    // In the Plus set the button is enabled again but stays hidden.
    QVERIFY(t.Ctl(W, "Command9")->isEnabled());
    // The plate keeps the state of the last item; finishing the run does not reset it.
    QCOMPARE(Shown(t, "Image1"), plateAfter);
    QVERIFY(!t.Ctl(W, "Command8")->isEnabled());

    // Restart: every item back in the draw, an empty log, the same set.
    t.rnd.Set({Pick(last, plus)});
    t.Click(W, "Command1");
    QCOMPARE(Win(t).CurIndex, last);
    QCOMPARE(Log(t), QString());
    QVERIFY(t.Ctl(W, "Command2")->isEnabled() && !start->isEnabled());
    QVERIFY(t.Ctl(W, "Text2")->hasFocus());
}

void NumbersTest::answerToItemZero_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("shown");  // the answer box while the wrong-answer box is up
    // Two runs of blanks as long as the box lets them be around "a" and "hármasok".
    const QString blanks((platform::kTextBoxMaxLength - 9) / 2, u' ');
    QTest::newRow("two blanks inside") << QString() << "a  h'rmas" << true << QString();
    QTest::newRow("blanks around") << QString() << "  a h'rmas   " << true << QString();
    // The accent comes as a separate character after the a, and the answer still has to match the
    // composed á.
    QTest::newRow("pasted with a combining accent")
        << QStringLiteral("a ha\u0301rmas") << QString() << true << QString();
    QTest::newRow("capital A") << QString() << "A h'rmas" << false << "A hármas";
    QTest::newRow("a for á") << QString() << "a harmas" << false << "a harmas";
    // The 3, 4 and 2 blanks shrink to one each. The outer ones are not removed, so the box shows a
    // blank at both ends.
    QTest::newRow("runs collapse, ends stay")
        << QString() << "   a    h'rmasok  " << false << " a hármasok ";
    QTest::newRow("a box full of blanks")
        << QStringLiteral("a") + blanks + QStringLiteral("hármasok") + blanks << QString() << false
        << "a hármasok ";
    QTest::newRow("empty") << QString() << QString() << false << QString();
}

void NumbersTest::answerToItemZero()
{
    QFETCH(QString, pasted);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    QFETCH(QString, shown);
    TestApp t;
    StartOn(t, 0);
    QCOMPARE(t.Ctl<QLabel>(W, "Label8")->text(), QStringLiteral("3"));
    QVERIFY(Shown(t, "Image1"));
    // In each row at most one of the two texts is filled, so setting one and typing the other does
    // not mix them.
    t.Ctl<QLineEdit>(W, "Text2")->setText(pasted);
    t.Type(W, "Text2", typed);
    QString atBox;
    // Read while the box is open, which shows that the blanks are collapsed before the learner
    // sees the message.
    t.sys.onBox = [&](const RecordedBox&) { atBox = Text(t, "Text2"); };
    // On the thread's CPU time: a busy machine stretches the wall clock, not the work.
    const std::int64_t cpuStart = ThreadCpuMs();
    t.Enter(W, "Text2");
    QVERIFY2(ThreadCpuMs() - cpuStart < 1000, "the check must not grow badly with the blanks");
    if (right) {
        QVERIFY(t.TakeBoxes().empty());
        QCOMPARE(t.sys.beeps, 0);
        QCOMPARE(Log(t), QStringLiteral("a hármas szoba; "));
        QCOMPARE(Text(t, "Text2"), QString());
        // Item 0 was answered without a miss and is out of the draw, so it cannot come up again in
        // this run.
        QVERIFY(Win(t).CurIndex != 0);
    } else {
        QCOMPARE(
            t.TakeBoxes(),
            (std::vector<RecordedBox>{{platform::kExclamation, kTitle, t.shared().WrongText}}));
        QCOMPARE(t.sys.beeps, 1);
        QCOMPARE(atBox, shown);
        // The text also stays after the box closes, so the learner can correct it.
        QCOMPARE(Text(t, "Text2"), shown);
        QCOMPARE(t.Ctl<QLabel>(W, "Label8")->text(), QStringLiteral("3"));
        QCOMPARE(Log(t), QString());
    }
    QVERIFY(t.Ctl(W, "Text2")->hasFocus());
}

// Covers the replacing method by itself: a match becomes one blank, and the search goes on until
// none is left.
void NumbersTest::spReplacesUntilNoneIsLeft_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("three blanks") << "a      b" << "   " << "a  b";
    QTest::newRow("letters") << "xaaaay" << "aa" << "x  y";
    // The match at the second x gives "x" and two blanks. Now the first x is followed by a blank
    // too and is replaced in turn, leaving two blanks. A single pass over the text would miss that
    // second match.
    QTest::newRow("new blank completes an earlier match") << "xx  " << "x " << "  ";
    // Replacing a blank by a blank would find the same match forever, so this search has to change
    // nothing.
    QTest::newRow("lone blank leaves the text") << "a  b" << " " << "a  b";
    QTest::newRow("empty search leaves the text") << "a  b" << "" << "a  b";
    // clang-format on
}

void NumbersTest::spReplacesUntilNoneIsLeft()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, expected);
    TestApp t;
    t.OpenExercise(7);
    t.Ctl<QLineEdit>(W, "Text2")->setText(text);
    Win(t).sp(search);
    QCOMPARE(Text(t, "Text2"), expected);
}

void NumbersTest::missedItemIsStarredAndDrawnAgain()
{
    TestApp t;
    StartOn(t, 2);
    // The miss is remembered for the item: its next right answer is logged with a star and does
    // not finish it.
    AnswerWrong(t, QStringLiteral("ket"));
    // Drawn again at once: a starred item stays in the draw.
    t.rnd.Set({Pick(2, false)});
    TypeAndEnter(t, QStringLiteral("k;t"));
    QCOMPARE(Log(t), QStringLiteral("két épület*; "));
    QCOMPARE(Win(t).CurIndex, 2);
    QCOMPARE(Text(t, "Text1"), QStringLiteral("épület"));
    // The second right answer is free of a miss and finishes item 2. The number for item 2 is
    // therefore rejected and the one for item 3 taken.
    t.rnd.Set({Pick(2, false), Pick(3, false)});
    TypeAndEnter(t, QStringLiteral("k;t"));
    QCOMPARE(Log(t), QStringLiteral("két épület*; két épület; "));
    QCOMPARE(Win(t).CurIndex, 3);
    QVERIFY(t.TakeBoxes().empty());
}

// Both items show the figure 4, and the plate alone tells which word is wanted. Each is first
// answered with the other's word.
void NumbersTest::fourWithAndWithoutPlate_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("plate");
    QTest::addColumn<QString>("other");
    QTest::newRow("21 without plate") << 21 << false << "a négyes";
    QTest::newRow("22 on a plate") << 22 << true << "négy";
}

void NumbersTest::fourWithAndWithoutPlate()
{
    QFETCH(int, item);
    QFETCH(bool, plate);
    QFETCH(QString, other);
    TestApp t;
    // Items 21 and 22 exist only in the Plus set.
    StartOn(t, item, true);
    QCOMPARE(t.Ctl<QLabel>(W, "Label8")->text(), QStringLiteral("4"));
    QCOMPARE(Text(t, "Text1"), Tail(item));
    QCOMPARE(Shown(t, "Image1"), plate);
    // The twin's word must be refused, though it would be right for the same figure in the other
    // item.
    AnswerWrong(t, keymap::EnglishKeysFor(other));
    TypeAndEnter(t, keymap::EnglishKeysFor(Answer(item)));
    // The star comes from the deliberate miss just before.
    QCOMPARE(Log(t), Answer(item) + QStringLiteral(" ") + Tail(item) + QStringLiteral("*; "));
}

void NumbersTest::solutionNeitherCountsNorStars()
{
    TestApp t;
    StartOn(t, 5);
    // Asking for the solution leaves the item on show and still to be answered.
    t.Click(W, "Command4");
    QCOMPARE(t.TakeBoxes(),
             (std::vector<RecordedBox>{{platform::kExclamation, kTitle,
                                        QStringLiteral("The correct solution is: tíz")}}));
    QVERIFY(t.Ctl(W, "Text2")->hasFocus());
    QCOMPARE(t.Ctl<QLabel>(W, "Label8")->text(), QStringLiteral("10"));
    // Item 5 is offered again and must be rejected: it was finished by the answer, and looking at
    // the solution did not count as a miss.
    t.rnd.Set({Pick(5, false), Pick(6, false)});
    TypeAndEnter(t, QStringLiteral("t`z"));
    QCOMPARE(Log(t), QStringLiteral("tíz pogácsa; "));
    QCOMPARE(Win(t).CurIndex, 6);
}

void NumbersTest::plusAfterACompleteRun()
{
    TestApp t;
    // Items in table order without repeats, so one number serves each draw.
    t.rnd.Set(InOrder(16, false));
    t.OpenExercise(7);
    t.Click(W, "Command1");
    QCOMPARE(AnswerUntilDone(t), 16);
    t.Click(W, "Command9");
    auto* start = t.Ctl<QPushButton>(W, "Command1");
    // Start and not Restart: choosing Plus puts the window back in its ready state, with the log
    // of the finished run gone.
    QCOMPARE(start->text(), QStringLiteral("&Start"));
    QVERIFY(start->isEnabled() && start->hasFocus());
    QCOMPARE(Log(t), QString());
    QVERIFY(!Shown(t, "Command9") && !Shown(t, "Label5"));
    QVERIFY(!t.Ctl(W, "Command2")->isEnabled() && !t.Ctl(W, "Command4")->isEnabled());
    // Item 32 is the last of the Plus set, so reaching it shows that the draw now covers all 33.
    t.rnd.Set({Pick(32, true)});
    t.Click(W, "Command1");
    QCOMPARE(Win(t).CurIndex, 32);
    QCOMPARE(Text(t, "Text1"), QStringLiteral("pénztár"));
}

void NumbersTest::reopeningAfterPlusRunsThePlusSet()
{
    TestApp t;
    t.OpenExercise(7);
    t.Click(W, "Command9");
    QVERIFY(!Shown(t, "Command9") && !Shown(t, "Label5"));
    QVERIFY(t.Ctl(W, "Command1")->hasFocus());
    // Command3 leaves the exercise, and Button7 of the main menu opens it again. The program lives
    // on in between, so the window's earlier state can carry over.
    t.Click(W, "Command3");
    t.Click(QStringLiteral("alap"), QStringLiteral("Button7"));
    QVERIFY(Shown(t, "Command9") && Shown(t, "Label5"));
    // Plus again only hides them: the window is already in its ready state.
    t.Click(W, "Command9");
    QVERIFY(!Shown(t, "Command9") && !Shown(t, "Label5"));
    // All 33 items are scripted and needed; a set that had fallen back to 16 would bring the
    // completion box early.
    t.rnd.Set(InOrder(33, true));
    t.Click(W, "Command1");
    QCOMPARE(AnswerUntilDone(t), 33);
    QVERIFY(!t.Ctl(W, "Command8")->isEnabled());
}

void NumbersTest::missSurvivesReopening()
{
    TestApp t;
    StartOn(t, 3);
    // A miss on item 3, which is left unanswered when the window closes.
    AnswerWrong(t, QStringLiteral("a harmadok"));
    t.Click(W, "Command3");
    t.Click(QStringLiteral("alap"), QStringLiteral("Button7"));
    // Item 7 comes up at Start and again after the first answer. The starred answer leaves it in
    // the draw, so the second number is accepted.
    t.rnd.Set({Pick(7, false), Pick(7, false)});
    t.Click(W, "Command1");
    TypeAndEnter(t, QStringLiteral("a tizenkettedik"));
    // Item 7 was not missed itself. The star is the one still owed from before the window was
    // closed, and it goes to the first right answer afterwards.
    QCOMPARE(Log(t), QStringLiteral("a tizenkettedik magyaróra*; "));
    // Not counted: it is still in the draw.
    QCOMPARE(Win(t).CurIndex, 7);
    TypeAndEnter(t, QStringLiteral("a tizenkettedik"));
    // The star is used up, so the same answer is now logged plain.
    QCOMPARE(Log(t), QStringLiteral("a tizenkettedik magyaróra*; a tizenkettedik magyaróra; "));
}

void NumbersTest::reopeningMidRunNeedsTheWholeSet()
{
    TestApp t;
    t.rnd.Set(InOrder(16, false));
    t.OpenExercise(7);
    t.Click(W, "Command1");
    // Finishes items 0, 1 and 2 and leaves item 3 on show.
    for (int i = 0; i < 3; ++i) AnswerRight(t);
    QCOMPARE(Win(t).DoneCount, 3);
    t.Click(W, "Command3");
    t.Click(QStringLiteral("alap"), QStringLiteral("Button7"));
    // The script starts again at item 0. If the three finished items were still marked, their
    // numbers would be rejected and the count below would fall short of 16.
    t.rnd.Set(InOrder(16, false));
    t.Click(W, "Command1");
    QCOMPARE(AnswerUntilDone(t), 16);
    QCOMPARE(t.TakeBoxes(),
             (std::vector<RecordedBox>{{platform::kStop, kTitle, t.shared().DoneText}}));
}

// Supplies a main with a QApplication, which the widgets need before a test can create them.
QTEST_MAIN(NumbersTest)
#include "test_numbers.moc"
