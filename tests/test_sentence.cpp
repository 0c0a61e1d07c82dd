/*
 * Drives the suffix exercise window (exercises 4 to 6) as a learner would, opening it from the
 * main menu, typing, clicking and pressing Enter, then reads back its controls and public fields.
 * Scripted random numbers choose the items, while recorded message boxes and beeps tell how an
 * answer was judged. Start (Command1) draws an item and Enter presses Next (Command2); a right
 * answer adds a line to the log and draws another item until the range is used up. Recorded boxes
 * stay until TakeBoxes removes them, and RunToEnd stops at any box, so they must be taken before
 * another run.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QtTest>

#include "exercises/sentence/p03d4.h"
#include "frame/mapkey.h"
#include "platform/controls.h"
#include "platform/subscript.h"
#include "platform/twips.h"
#include "shell/alap.h"
#include "support/testapp.h"

using platform::ScriptedRandom;

namespace {

const QString kForm = QStringLiteral("p03d4");

// The same object serves before and after the form is closed: stateAcrossClosingAndReopening keeps
// this reference and reads its fields in both states.
p03d4& Window(TestApp& t)
{
    return t.program->P03d4();
}

platform::TextBox* Box(TestApp& t, const char* name)
{
    return t.Ctl<platform::TextBox>(kForm, QString::fromLatin1(name));
}

// Lines in the returned text end in "\r\n", which the tests count or compare as part of the line.
QString Log(TestApp& t)
{
    return t.Ctl<platform::MemoBox>(kForm, "Text4")->Text();
}

// isVisible is false for a child of a hidden window too, so an empty list says something about the
// hints only while the form is open. The names come in the fixed order Image1 to Image3, which
// lets callers compare lists directly.
QStringList VisibleHints(TestApp& t)
{
    QStringList shown;
    for (const char* name : {"Image1", "Image2", "Image3"})
        if (t.Ctl(kForm, QString::fromLatin1(name))->isVisible()) shown << name;
    return shown;
}

// Text is turned into the keystrokes of an English keyboard first, so the box's own key mapping is
// exercised: both an "á" and a plain apostrophe in the text end up as á in the box.
void TypeAsLearner(TestApp& t, const char* box, const QString& text)
{
    t.Type(kForm, QString::fromLatin1(box), keymap::EnglishKeysFor(text));
}

// Opens exercise n from the main menu, chooses the extended set if asked, and waits until the
// window has the focus, so that focus handlers run as on a desktop.
void Open(TestApp& t, int n, bool plus = false)
{
    t.OpenExercise(n);
    QVERIFY(QTest::qWaitForWindowActive(Window(t).Window()));
    if (plus) t.Click(kForm, "Plus");
}

// The learner's way of answering any item: the whole expected text in the sentence start.
void SolveShown(TestApp& t)
{
    // The gap, Text1, is not cleared here, so it must be empty on entry: whatever it holds would
    // be joined to the full answer and make it wrong. Enter then presses Next through the default
    // button.
    Box(t, "Text2")->clear();
    TypeAsLearner(t, "Text2", platform::At(Window(t).Answers, Window(t).CurIndex));
    t.Enter(kForm, "Text1");
}

// Solves the items on show until the completion message; the indices in the order shown.
QList<int> RunToEnd(TestApp& t, int limit)
{
    QList<int> shown;
    // The bound lets one item more than expected through. With a limit of 12, a run that does not
    // end stops at 13 entries, and the caller's size check fails instead of the test hanging.
    while (shown.size() < limit + 1) {
        shown << Window(t).CurIndex;
        SolveShown(t);
        // A wrong-answer box ends the loop as well as the completion message, so callers check
        // IsRunComplete afterwards.
        if (!t.sys.boxes.empty()) break;
    }
    return shown;
}

// Exactly one box may be on record, so a warning shown earlier in the run makes this false even if
// the completion message followed it.
bool IsRunComplete(TestApp& t)
{
    return t.sys.boxes.size() == 1 && t.sys.boxes[0].style == platform::kStop &&
           t.sys.boxes[0].text == t.shared().DoneText;
}

}  // namespace

// Every test builds its own TestApp, so windows, scripted draws and recorded boxes do not carry
// over from one row to the next.
class SentenceTest : public QObject {
    Q_OBJECT
private slots:
    void opensInItsInitialState_data();
    void opensInItsInitialState();
    void runsEveryItemOfItsRangeOnce_data();
    void runsEveryItemOfItsRangeOnce();
    void logLine_data();
    void logLine();
    void itemsAnsweredWithAnEmptyGap_data();
    void itemsAnsweredWithAnEmptyGap();
    void changedLastLetterAndSplits_data();
    void changedLastLetterAndSplits();
    void hintPictureTellsTheForm_data();
    void hintPictureTellsTheForm();
    void restartShowsAtMostOneHint();
    void switchInPlaceMidRunThenStart();
    void plusAfterCompletedRunThenStart();
    void answerBoxColours_data();
    void answerBoxColours();
    void startByAccessKeyFromTheAnswerBox_data();
    void startByAccessKeyFromTheAnswerBox();
    void stateAcrossClosingAndReopening();
    void solutionKeepsTheItem();
    void enterPressesNextOnlyWhileItIsDefault();
    void howToGivesTheGapTheFocus();
    void menuCommandByEnterDuringARun_data();
    void menuCommandByEnterDuringARun();
};

// The named button is the one that switches to the exercise already open; it is disabled while the
// other two can be pressed.
void SentenceTest::opensInItsInitialState_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("disabled");
    QTest::newRow("4") << 4 << "Command7";
    QTest::newRow("5") << 5 << "Command11";
    QTest::newRow("6") << 6 << "Command12";
}

void SentenceTest::opensInItsInitialState()
{
    QFETCH(int, n);
    QFETCH(QString, disabled);
    TestApp t;
    Open(t, n);
    p03d4& w = Window(t);
    QCOMPARE(w.Caption(), QStringLiteral("  Pelko!  ---  3. lecke: %1.").arg(n));
    QCOMPARE(t.Ctl<QLabel>(kForm, "Label2")->text(),
             QStringLiteral("%1. Put in the missing suffixes.").arg(n));
    QVERIFY(w.IsTopmost());
    // Only exercise 4 shows the place pictograms.
    QCOMPARE(t.Ctl(kForm, "Picture1")->isVisible(), n == 4);
    QVERIFY(VisibleHints(t).isEmpty());
    for (const char* name : {"Command7", "Command11", "Command12"})
        QCOMPARE(t.Ctl(kForm, QString::fromLatin1(name))->isEnabled(), name != disabled);

    auto* start = t.Ctl<QPushButton>(kForm, "Command1");
    QCOMPARE(start->text(), QStringLiteral("&Start"));
    QVERIFY(start->isEnabled());
    QVERIFY(!t.Ctl(kForm, "Command2")->isEnabled());
    // Next is the default button from the start although it is disabled, so Enter has no effect
    // until Start enables it.
    QCOMPARE(w.DefaultButton(), t.Ctl<QPushButton>(kForm, "Command2"));
    QVERIFY(!t.Ctl(kForm, "Command8")->isEnabled());
    QVERIFY(t.Ctl(kForm, "Plus")->isEnabled());
    QVERIFY(t.Ctl(kForm, "Label1")->isVisible());
    // Of the three sentence boxes only Text3, which shows the end of the sentence, is closed to
    // typing; the start stays editable because some answers change its last letter.
    QVERIFY(Box(t, "Text3")->isReadOnly());
    QVERIFY(!Box(t, "Text2")->isReadOnly() && !Box(t, "Text1")->isReadOnly());
    QVERIFY(!t.Ctl<platform::MemoBox>(kForm, "Text4")->isReadOnly());
}

// The bounds are inclusive. Each standard range is the beginning of the extended one, as 0 to 11
// is of 0 to 35, and the extended ranges follow each other without gaps from 0 to 80. The code is
// the exercise number for the standard set and 1, 2 or 3 for the extended one.
void SentenceTest::runsEveryItemOfItsRangeOnce_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("rangeCode");
    QTest::newRow("4 standard") << 4 << false << 0 << 11 << 4;
    QTest::newRow("5 standard") << 5 << false << 36 << 42 << 5;
    QTest::newRow("6 standard") << 6 << false << 56 << 62 << 6;
    QTest::newRow("4 extended") << 4 << true << 0 << 35 << 1;
    QTest::newRow("5 extended") << 5 << true << 36 << 55 << 2;
    QTest::newRow("6 extended") << 6 << true << 56 << 80 << 3;
}

void SentenceTest::runsEveryItemOfItsRangeOnce()
{
    QFETCH(int, n);
    QFETCH(bool, plus);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, rangeCode);
    TestApp t;
    Open(t, n, plus);
    // The second draw lands on the item just solved and must be drawn again.
    t.rnd.Set({ScriptedRandom::For(lo, lo, hi), ScriptedRandom::For(lo, lo, hi)});
    t.Click(kForm, "Command1");
    p03d4& w = Window(t);
    QCOMPARE(w.RangeCode, rangeCode);

    bool checkedAtMessage = false;
    // The window is looked at while the message is up, because Start is disabled only until the
    // message is closed. A failed check returns from the lambda before the flag is set, so
    // checkedAtMessage also shows that the callback ran to its end.
    t.sys.onBox = [&](const platform::RecordedBox&) {
        QVERIFY(!t.Ctl(kForm, "Command2")->isEnabled());
        QCOMPARE(w.DefaultButton(), nullptr);
        QVERIFY(!t.Ctl(kForm, "Command1")->isEnabled());
        checkedAtMessage = true;
    };
    const int size = hi - lo + 1;
    const QList<int> shown = RunToEnd(t, size);
    QVERIFY(IsRunComplete(t));
    QVERIFY(checkedAtMessage);
    QCOMPARE(shown.size(), size);
    // Comparing the sorted indices with the full sequence catches a repeated item, a skipped one
    // and one from outside the range in a single step.
    QList<int> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    QList<int> expected;
    for (int i = lo; i <= hi; ++i) expected << i;
    QCOMPARE(sorted, expected);
    // The single beep belongs to the completion message; a wrong answer beeps too, so a higher
    // count would mean that an answer was refused on the way.
    QCOMPARE(t.sys.beeps, 1);
    QCOMPARE(Log(t).count(QStringLiteral("\r\n")), size);

    auto* start = t.Ctl<QPushButton>(kForm, "Command1");
    QCOMPARE(start->text(), QStringLiteral("&Restart"));
    QVERIFY(start->isEnabled());
    QCOMPARE(QApplication::focusWidget(), start);
    QVERIFY(t.Ctl(kForm, "Plus")->isEnabled());
    QVERIFY(!t.Ctl(kForm, "Command8")->isEnabled());
    for (const char* box : {"Text1", "Text2", "Text3"}) QVERIFY(Box(t, box)->text().isEmpty());
    // The counter goes back to 0 when the run ends, not at the next Start.
    QCOMPARE(w.DrawnCount, 0);
    // Every item is unsolved again, in the other exercises too.
    for (const QString& prompt : w.Prompts) QVERIFY(!prompt.isEmpty());
}

// The log line is made of the start, the gap and the end of the sentence. In row 6 the keys "\b'"
// delete the last letter of the start and type á, so with "ban" in the gap the line reads
// "szobában". Rows 0 and 37 leave the start as shown and type only the suffix.
void SentenceTest::logLine_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("startKeys");
    QTest::addColumn<QString>("gapKeys");
    QTest::addColumn<QString>("line");
    QTest::newRow("0: blank before a word")
        << 4 << 0 << ""
        << "en" << QStringLiteral("A portás a földszinten áll.\r\n");
    // The apostrophe key gives á in the sentence start too.
    QTest::newRow("6: no full stop") << 4 << 6 << "\b'"
                                     << "ban" << QStringLiteral("Éva a szobában pihen\r\n");
    QTest::newRow("37: full stop right after") << 5 << 37 << ""
                                               << "et" << QStringLiteral("Nem kérek tejet.\r\n");
}

void SentenceTest::logLine()
{
    QFETCH(int, n);
    QFETCH(int, index);
    QFETCH(QString, startKeys);
    QFETCH(QString, gapKeys);
    QFETCH(QString, line);
    TestApp t;
    Open(t, n);
    // The bounds given to For must be those the window draws from, or the number would land on
    // another item. They cover the standard sets of exercises 4 and 5 only, so a row for exercise
    // 6 would need its own.
    t.rnd.Set({ScriptedRandom::For(index, n == 4 ? 0 : 36, n == 4 ? 11 : 42)});
    t.Click(kForm, "Command1");
    QCOMPARE(Window(t).CurIndex, index);
    TypeAsLearner(t, "Text2", startKeys);
    TypeAsLearner(t, "Text1", gapKeys);
    t.Enter(kForm, "Text1");
    QVERIFY(t.sys.boxes.empty());
    QCOMPARE(Log(t), line);
}

// Items whose shown start is already the full answer. 58 and 62 lie in the standard range 56 to
// 62; the other four are reached only with the extended set, which goes up to 80.
void SentenceTest::itemsAnsweredWithAnEmptyGap_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("plus");
    for (int index : {58, 62}) QTest::addRow("%d", index) << index << false;
    for (int index : {68, 69, 70, 75}) QTest::addRow("%d", index) << index << true;
}

void SentenceTest::itemsAnsweredWithAnEmptyGap()
{
    QFETCH(int, index);
    QFETCH(bool, plus);
    TestApp t;
    Open(t, 6, plus);
    t.rnd.Set({ScriptedRandom::For(index, 56, plus ? 80 : 62)});
    t.Click(kForm, "Command1");
    QCOMPARE(Window(t).CurIndex, index);
    t.Enter(kForm, "Text1");
    QVERIFY(t.sys.boxes.empty());
    // Start drew the first item and the accepted answer drew the second; a refused one would have
    // left the count at 1.
    QCOMPARE(Window(t).DrawnCount, 2);
    QVERIFY(Log(t).startsWith(platform::At(Window(t).Answers, index)));
}

// All rows use item 2, shown as "A könyv a táska", whose answer is "A könyv a táskában". The start
// and the gap are judged as one joined text, so the split may fall anywhere. Blanks at the ends of
// each part are dropped: "  A könyv a tásk " and " ában  " give the right word, but the blank
// inside "b an" stays and makes it wrong. The quotation mark key gives a capital letter, so that
// row fails on case alone.
void SentenceTest::changedLastLetterAndSplits_data()
{
    QTest::addColumn<bool>("clearStart");
    QTest::addColumn<QString>("startKeys");
    QTest::addColumn<QString>("gapKeys");
    QTest::addColumn<bool>("right");
    QTest::newRow("ending alone") << false << ""
                                  << "ban" << false;
    QTest::newRow("last letter changed") << false << "\b'"
                                         << "ban" << true;
    QTest::newRow("all in the start") << true << "A könyv a táskában"
                                      << "" << true;
    QTest::newRow("all in the gap") << true << ""
                                    << "A könyv a táskában" << true;
    QTest::newRow("split inside the word") << true << "A könyv a tás"
                                           << "kában" << true;
    QTest::newRow("blanks around both") << true << "  A könyv a tásk "
                                        << " ában  " << true;
    QTest::newRow("blank inside") << false << "\b'"
                                  << "b an" << false;
    QTest::newRow("wrong case") << false << "\b\""
                                << "ban" << false;
}

void SentenceTest::changedLastLetterAndSplits()
{
    QFETCH(bool, clearStart);
    QFETCH(QString, startKeys);
    QFETCH(QString, gapKeys);
    QFETCH(bool, right);
    TestApp t;
    Open(t, 4);
    t.rnd.Set({ScriptedRandom::For(2, 0, 11)});
    t.Click(kForm, "Command1");
    p03d4& w = Window(t);
    QCOMPARE(w.CurIndex, 2);
    platform::TextBox* text2 = Box(t, "Text2");
    QCOMPARE(text2->text(), QStringLiteral("A könyv a táska"));
    // Coming back into the start puts the caret at its end, ready to change the last letter.
    text2->setCursorPosition(0);
    platform::SetFocus(text2);
    QCOMPARE(text2->cursorPosition(), text2->text().size());
    // Clearing comes after the focus check and before typing, so the typed start replaces the
    // shown one instead of being added to it.
    if (clearStart) text2->clear();
    TypeAsLearner(t, "Text2", startKeys);
    TypeAsLearner(t, "Text1", gapKeys);
    // Saved after typing, since a refused answer has to leave the start as the learner changed it
    // and not put back the shown text.
    const QString start = text2->text();
    t.Enter(kForm, "Text1");

    if (right) {
        QVERIFY(t.sys.boxes.empty());
        QCOMPARE(Log(t), QStringLiteral("A könyv a táskában van.\r\n"));
        QCOMPARE(w.DrawnCount, 2);
        return;
    }
    const auto boxes = t.TakeBoxes();
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0], (platform::RecordedBox{platform::kExclamation, t.shared().TitleText,
                                              t.shared().WrongText}));
    QCOMPARE(t.sys.beeps, 1);
    // Only the gap is emptied after a wrong answer. The item, the start and the end stay and
    // nothing is logged, so the learner can try the same sentence again.
    QVERIFY(Box(t, "Text1")->text().isEmpty());
    QCOMPARE(text2->text(), start);
    QCOMPARE(Box(t, "Text3")->text(), QStringLiteral(" van."));
    QCOMPARE(w.CurIndex, 2);
    QCOMPARE(w.DrawnCount, 1);
    QVERIFY(Log(t).isEmpty());
}

// The wrong form comes first in the test and the right one second, each typed into the gap after
// the unchanged start.
void SentenceTest::hintPictureTellsTheForm_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<QString>("wrongGap");
    QTest::addColumn<QString>("rightGap");
    // Every item of exercise 6: its picture, the ending it asks for, and a form that the
    // picture rules out. Items 67 and 68 differ only in the picture.
    struct Row {
        int index;
        const char* hint;  // nullptr for none
        const char* wrong;
        const char* right;
    };
    // The rows run from 56 to 80 without a gap. Items 67 and 68 show why the picture matters: with
    // Image2 the ending "sz" is right and an empty gap is wrong, while with Image3 it is the other
    // way round.
    const Row rows[] = {
        {56, "Image1", "sz", "ok"}, {57, "Image2", "", "sz"},   {58, nullptr, "ek", ""},
        {59, "Image1", "sz", "ök"}, {60, nullptr, "sz", "ek"},  {61, nullptr, "", "sz"},
        {62, nullptr, "sz", ""},    {63, "Image1", "sz", "ök"}, {64, "Image1", "sz", "ek"},
        {65, "Image2", "", "sz"},   {66, "Image1", "sz", "ok"}, {67, "Image2", "", "sz"},
        {68, "Image3", "sz", ""},   {69, "Image3", "ok", ""},   {70, "Image3", "sz", ""},
        {71, "Image1", "", "ek"},   {72, "Image2", "", "sz"},   {73, "Image2", "ok", "sz"},
        {74, "Image1", "sz", "ok"}, {75, nullptr, "ok", ""},    {76, "Image1", "", "ok"},
        {77, "Image1", "sz", "ek"}, {78, "Image1", "", "ok"},   {79, "Image2", "", "sz"},
        {80, "Image1", "sz", "ek"},
    };
    for (const Row& row : rows)
        QTest::addRow("%d %s", row.index, row.hint ? row.hint : "no picture")
            << row.index << (row.hint ? QStringList{row.hint} : QStringList{})
            << QString::fromUtf8(row.wrong) << QString::fromUtf8(row.right);
}

void SentenceTest::hintPictureTellsTheForm()
{
    QFETCH(int, index);
    QFETCH(QStringList, hints);
    QFETCH(QString, wrongGap);
    QFETCH(QString, rightGap);
    TestApp t;
    Open(t, 6, true);
    // The extended range takes in the standard items too, so one pair of bounds serves every row.
    t.rnd.Set({ScriptedRandom::For(index, 56, 80)});
    t.Click(kForm, "Command1");
    QCOMPARE(VisibleHints(t), hints);
    TypeAsLearner(t, "Text1", wrongGap);
    t.Enter(kForm, "Text1");
    // Taking the box leaves the record empty for the check after the right answer. The gap is
    // empty again by then as well, so the right ending is not added to the wrong one.
    QCOMPARE(t.TakeBoxes().size(), size_t(1));
    TypeAsLearner(t, "Text1", rightGap);
    t.Enter(kForm, "Text1");
    QVERIFY(t.sys.boxes.empty());
    QCOMPARE(Window(t).DrawnCount, 2);
}

void SentenceTest::restartShowsAtMostOneHint()
{
    TestApp t;
    Open(t, 6);
    std::vector<double> order;
    // The draws cover all seven items of the standard set and leave 59 for last, because its
    // Image1 must still be on show when the run ends.
    for (int i : {56, 57, 58, 60, 61, 62, 59}) order.push_back(ScriptedRandom::For(i, 56, 62));
    t.rnd.Set(order);
    t.Click(kForm, "Command1");
    RunToEnd(t, 7);
    QVERIFY(IsRunComplete(t));
    t.TakeBoxes();
    // The hint of the last item stays until the next Start.
    QCOMPARE(VisibleHints(t), QStringList{"Image1"});

    // Item 60 has no picture, so the leftover Image1 must disappear at Start; 57 then has to bring
    // up Image2 alone.
    t.rnd.Set({ScriptedRandom::For(60, 56, 62), ScriptedRandom::For(57, 56, 62)});
    t.Click(kForm, "Command1");
    QVERIFY(Log(t).isEmpty());
    QCOMPARE(Window(t).CurIndex, 60);
    QVERIFY(VisibleHints(t).isEmpty());
    SolveShown(t);
    QCOMPARE(Window(t).CurIndex, 57);
    QCOMPARE(VisibleHints(t), QStringList{"Image2"});
}

void SentenceTest::switchInPlaceMidRunThenStart()
{
    TestApp t;
    Open(t, 4);
    // Start and the two solved items use the draws 0, 1 and 2; the fourth, 3, is used only after
    // the switch to exercise 5.
    t.rnd.Set({ScriptedRandom::For(0, 0, 11), ScriptedRandom::For(1, 0, 11),
               ScriptedRandom::For(2, 0, 11), ScriptedRandom::For(3, 0, 11)});
    t.Click(kForm, "Command1");
    SolveShown(t);
    SolveShown(t);
    p03d4& w = Window(t);
    QCOMPARE(w.CurIndex, 2);

    t.Click(kForm, "Command11");  // "&5"
    QCOMPARE(w.Caption(), QStringLiteral("  Pelko!  ---  3. lecke: 5."));
    QVERIFY(Log(t).isEmpty());
    for (const char* box : {"Text1", "Text2", "Text3"}) QVERIFY(Box(t, box)->text().isEmpty());
    QWidget* start = t.Ctl(kForm, "Command1");
    // The caption has a second ampersand after a switch in place; the accessible name must still
    // be the plain word, since screen readers read that.
    QCOMPARE(qobject_cast<QPushButton*>(start)->text(), QStringLiteral("&Start&"));
    QCOMPARE(QAccessible::queryAccessibleInterface(start)->text(QAccessible::Name),
             QStringLiteral("Start"));
    QVERIFY(!t.Ctl(kForm, "Picture1")->isVisible());
    QVERIFY(!t.Ctl(kForm, "Command11")->isEnabled());
    QVERIFY(t.Ctl(kForm, "Command7")->isEnabled() && t.Ctl(kForm, "Command12")->isEnabled());
    // The run under way goes on in its old range until Start.
    QVERIFY(t.Ctl(kForm, "Command2")->isEnabled() && t.Ctl(kForm, "Command8")->isEnabled());
    // The boxes are empty after the switch, yet item 2 is still the one being judged, so its full
    // answer is accepted and the next draw comes from 0 to 11.
    SolveShown(t);
    QVERIFY(t.sys.boxes.empty());
    QCOMPARE(w.CurIndex, 3);
    QCOMPARE(w.DrawnCount, 4);

    t.Click(kForm, "Command7");  // "&4"
    QVERIFY(t.Ctl(kForm, "Picture1")->isVisible());
    QVERIFY(!t.Ctl(kForm, "Command7")->isEnabled());
    // The script is emptied, so the next run's order is not fixed and the checks below look only
    // at which items came up.
    t.rnd.Set({});
    t.Click(kForm, "Command1");
    QCOMPARE(w.RangeCode, 4);
    // Start begins a new run although the old one, at its fourth draw, never finished: the count
    // is back to 1 and the items already solved come up again.
    QCOMPARE(w.DrawnCount, 1);
    QList<int> shown = RunToEnd(t, 12);
    QVERIFY(IsRunComplete(t));
    // Twelve different indices in a list of twelve, none above 11, mean that the whole standard
    // range was shown and no item came twice.
    QCOMPARE(QSet<int>(shown.begin(), shown.end()).size(), 12);
    QCOMPARE(shown.size(), 12);
    QVERIFY(*std::max_element(shown.begin(), shown.end()) <= 11);
}

void SentenceTest::plusAfterCompletedRunThenStart()
{
    TestApp t;
    Open(t, 5);
    t.Click(kForm, "Command1");
    RunToEnd(t, 7);
    QVERIFY(IsRunComplete(t));
    // Without this the completion message would stay on record: the second RunToEnd would stop
    // after one item, and IsRunComplete would find two boxes.
    t.TakeBoxes();

    t.Click(kForm, "Plus");
    QVERIFY(!t.Ctl(kForm, "Label1")->isVisible());
    QVERIFY(t.Ctl(kForm, "Plus")->isEnabled() && t.Ctl(kForm, "Plus")->isVisible());
    QCOMPARE(t.Ctl<QPushButton>(kForm, "Command1")->text(), QStringLiteral("&Restart"));
    // Choosing the extended set leaves the finished run's log and the "&Restart" caption alone;
    // only the next Start clears the log and changes the range.
    QVERIFY(!Log(t).isEmpty());

    t.Click(kForm, "Command1");
    QVERIFY(Log(t).isEmpty());
    QCOMPARE(Window(t).RangeCode, 2);
    QList<int> shown = RunToEnd(t, 20);
    QVERIFY(IsRunComplete(t));
    QCOMPARE(shown.size(), 20);
    // 40 and 50 are the same sentence, asked twice.
    QCOMPARE(QSet<int>(shown.begin(), shown.end()).size(), 20);
    // Repeats are avoided by index and not by sentence, so both items must leave their own line in
    // the log.
    QCOMPARE(Log(t).count(QStringLiteral("Kérsz gyümölcsöt?\r\n")), 2);
}

void SentenceTest::answerBoxColours_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QColor>("fore");
    QTest::addColumn<QColor>("back");
    const QColor black = platform::Bgr(0x00000000);
    // The lowest byte is the red part, so 0x000000FF is pure red and 0x00C0E0FF is red 255, green
    // 224, blue 192.
    const QColor red = platform::Bgr(0x000000FF);
    QTest::newRow("4") << 4 << false << black << platform::Bgr(0x00C0E0FF);
    QTest::newRow("4 extended") << 4 << true << black << platform::Bgr(0x00C0E0FF);
    QTest::newRow("5") << 5 << false << black << platform::Bgr(0x00C0FFFF);
    QTest::newRow("6") << 6 << false << red << QColor(Qt::white);
    QTest::newRow("6 extended") << 6 << true << red << QColor(Qt::white);
}

void SentenceTest::answerBoxColours()
{
    QFETCH(int, n);
    QFETCH(bool, plus);
    QFETCH(QColor, fore);
    QFETCH(QColor, back);
    TestApp t;
    Open(t, n, plus);
    platform::TextBox* text1 = Box(t, "Text1");
    // The box is white until it gets the focus in a run. For exercise 6 the background stays white
    // afterwards too, so there the text colour alone shows the change.
    QCOMPARE(text1->palette().color(QPalette::Base), QColor(Qt::white));
    t.Click(kForm, "Command1");
    QCOMPARE(QApplication::focusWidget(), text1);
    QCOMPARE(text1->palette().color(QPalette::Text), fore);
    QCOMPARE(text1->palette().color(QPalette::Base), back);
}

void SentenceTest::startByAccessKeyFromTheAnswerBox_data()
{
    QTest::addColumn<int>("switchTo");  // 0: no switch in place before the second Start
    QTest::addColumn<int>("rangeCode");
    QTest::addColumn<QColor>("fore");
    QTest::newRow("6, first run") << 0 << 6 << platform::Bgr(0x000000FF);
    QTest::newRow("4 after a run of 6") << 4 << 4 << platform::Bgr(0x00000000);
}

// Alt+S clicks Start while the answer box keeps the focus, so Qt sends it no focus event;
// the colour must still be that of the run Start begins.
void SentenceTest::startByAccessKeyFromTheAnswerBox()
{
    QFETCH(int, switchTo);
    QFETCH(int, rangeCode);
    QFETCH(QColor, fore);
    TestApp t;
    Open(t, 6);
    p03d4& w = Window(t);
    platform::TextBox* text1 = Box(t, "Text1");
    if (switchTo == 0) {
        // The click puts the focus in the box before the first run, when no colour has been set
        // for it yet.
        QTest::mouseClick(text1, Qt::LeftButton);
    } else {
        t.Click(kForm, "Command1");
        // Confirms that the box is red from the run of exercise 6, so that black at the end can
        // only come from the second Start.
        QCOMPARE(text1->palette().color(QPalette::Text), platform::Bgr(0x000000FF));
        // The digit is the access key of the switch button: 4 gives Alt+4 for "&4". Like Alt+S
        // later, it presses the button without moving the focus from the answer box.
        QTest::keyClick(w.Window(), char('0' + switchTo), Qt::AltModifier);
        // Start is disabled during a run, so its being enabled again tells that the switch has
        // been handled.
        QTRY_VERIFY(t.Ctl(kForm, "Command1")->isEnabled());
    }
    QTRY_COMPARE(QApplication::focusWidget(), text1);
    QTest::keyClick(w.Window(), Qt::Key_S, Qt::AltModifier);
    // Start disables itself when it begins a run, which makes this the sign that the access key
    // arrived; the colour is read only after that.
    QTRY_VERIFY(!t.Ctl(kForm, "Command1")->isEnabled());
    QCOMPARE(w.RangeCode, rangeCode);
    QCOMPARE(QApplication::focusWidget(), text1);
    QCOMPARE(text1->palette().color(QPalette::Text), fore);
}

void SentenceTest::stateAcrossClosingAndReopening()
{
    TestApp t;
    Open(t, 6, true);
    t.Click(kForm, "Command1");
    SolveShown(t);
    p03d4& w = Window(t);
    QCOMPARE(w.RangeCode, 3);
    QCOMPARE(w.DrawnCount, 2);

    t.Click(kForm, "Command3");  // Close
    QVERIFY(!w.IsLoaded());
    // Closing resets the range of the run but keeps the choice of the extended set in PlusMode.
    QCOMPARE(w.RangeCode, 0);
    QCOMPARE(w.PlusMode, ItemSet::kPlus);

    t.Click("alap", "Button4");
    QVERIFY(QTest::qWaitForWindowActive(w.Window()));
    // The label hidden by Plus is visible again, so the reopened window looks as it does for the
    // standard set although PlusMode still holds the extended one.
    QVERIFY(t.Ctl(kForm, "Label1")->isVisible());
    QVERIFY(!t.Ctl(kForm, "Command2")->isEnabled());
    QVERIFY(Log(t).isEmpty());
    // Closed in the extended set, the next run is extended too; the red of exercise 6 is gone.
    platform::SetFocus(Box(t, "Text1"));
    QCOMPARE(Box(t, "Text1")->palette().color(QPalette::Text), QColor(Qt::black));
    // 30 lies outside the standard range 0 to 11, so reaching it proves that the extended set of
    // exercise 4 is in use.
    t.rnd.Set({ScriptedRandom::For(30, 0, 35)});
    t.Click(kForm, "Command1");
    QCOMPARE(w.RangeCode, 1);
    QCOMPARE(w.CurIndex, 30);
    QCOMPARE(w.DrawnCount, 1);
}

void SentenceTest::solutionKeepsTheItem()
{
    TestApp t;
    Open(t, 4);
    t.rnd.Set({ScriptedRandom::For(2, 0, 11)});
    t.Click(kForm, "Command1");
    t.Type(kForm, "Text1", "b");
    t.Click(kForm, "Command8");
    // Asked for twice to show that the solution neither uses up the item nor changes what the next
    // request shows.
    t.Click(kForm, "Command8");
    // The message gives the answer only, up to the suffix; the end of the sentence, " van.", is
    // not part of it.
    const platform::RecordedBox solution{
        platform::kInformation, t.shared().TitleText,
        QStringLiteral("The correct solution is: A könyv a táskában")};
    QCOMPARE(t.TakeBoxes(), (std::vector<platform::RecordedBox>{solution, solution}));
    // The focus returns to the gap with the half-typed "b" still there, so the learner can go on
    // where they stopped.
    QCOMPARE(QApplication::focusWidget(), Box(t, "Text1"));
    QCOMPARE(Box(t, "Text1")->text(), QStringLiteral("b"));
    QCOMPARE(Window(t).CurIndex, 2);
    QCOMPARE(Window(t).DrawnCount, 1);
}

void SentenceTest::enterPressesNextOnlyWhileItIsDefault()
{
    TestApp t;
    Open(t, 5);
    t.Enter(kForm, "Text1");
    QVERIFY(t.sys.boxes.empty());  // Next is still disabled

    t.Click(kForm, "Command1");
    RunToEnd(t, 7);
    QVERIFY(IsRunComplete(t));
    t.TakeBoxes();
    // The completed run leaves the window without a default button, so Enter must do nothing in
    // either box.
    t.Enter(kForm, "Text1");
    t.Enter(kForm, "Text2");
    QVERIFY(t.sys.boxes.empty());

    // Restart makes Next the default again.
    t.Click(kForm, "Command1");
    QCOMPARE(Window(t).DefaultButton(), t.Ctl<QPushButton>(kForm, "Command2"));
    t.Enter(kForm, "Text2");
    // The item was left unanswered, so Next refuses it; that one box is the proof that Enter
    // reached the button.
    QCOMPARE(t.TakeBoxes().size(), size_t(1));
}

void SentenceTest::howToGivesTheGapTheFocus()
{
    TestApp t;
    Open(t, 4);
    // Checked first, because otherwise the gap might have had the focus all along and the last
    // check would prove nothing.
    QVERIFY(QApplication::focusWidget() != Box(t, "Text1"));
    Window(t).mnuHow_Click();
    QCOMPARE(t.TakeBoxes().size(), size_t(1));
    QCOMPARE(QApplication::focusWidget(), Box(t, "Text1"));
}

// "downs" is how many times Down is pressed to reach the command in its menu. The window opens on
// top of the others, so "On Top" turns that off, while "How to..." leaves it on and shows one box.
void SentenceTest::menuCommandByEnterDuringARun_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("howToBoxes");
    QTest::addColumn<bool>("topmost");
    QTest::newRow("How to...") << "mnuHelp" << 1 << 1 << true;
    QTest::newRow("On Top") << "mnuOptions" << 1 << 0 << false;
}

// While Next is the default button, Enter in an open menu still chooses the menu's command.
void SentenceTest::menuCommandByEnterDuringARun()
{
    QFETCH(QString, menu);
    QFETCH(int, downs);
    QFETCH(int, howToBoxes);
    QFETCH(bool, topmost);
    TestApp t;
    Open(t, 4);
    p03d4& w = Window(t);
    t.Click(kForm, "Command1");
    QVERIFY(t.Ctl(kForm, "Command2")->isEnabled());
    auto* popup = w.Window()->findChild<QMenu*>(menu);
    // Making the menu's action active opens its popup without the mouse, and the keys then go to
    // the popup itself.
    w.Window()->menuBar()->setActiveAction(popup->menuAction());
    QTRY_VERIFY(popup->isVisible());
    for (int i = 0; i < downs; ++i) QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    const auto boxes = t.TakeBoxes();
    QCOMPARE(int(boxes.size()), howToBoxes);
    for (const auto& box : boxes) QCOMPARE(box.style, platform::kInformation);
    // A wrong answer would beep and show a box of another style, so silence here means that Enter
    // did not also press Next; the draw count of 1 confirms that the item has not changed.
    QCOMPARE(t.sys.beeps, 0);
    QCOMPARE(w.IsTopmost(), topmost);
    QCOMPARE(w.DrawnCount, 1);
}

QTEST_MAIN(SentenceTest)
#include "test_sentence.moc"
