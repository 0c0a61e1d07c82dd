// The draw at the top of its range, in every window that draws: the largest value below 1 must
// give the last item of the range, never one past it.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cmath>

#include "exercises/numbers/numberitems.h"
#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/sentence/sentenceitems.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/suffix/suffixitems.h"
#include "support/testapp.h"

namespace {

// The text a window shows for the item it has drawn.
QString Shown(TestApp& t, const QString& window)
{
    // Each window shows its item in a different control. Names other than the first two fall
    // through to p03d7's label, so a new window needs its own branch here and in CurIndex.
    if (window == "p03d1") return t.Ctl<QLineEdit>(window, "Text1")->text();
    if (window == "p03d4") return t.Ctl<QLineEdit>(window, "Text2")->text();
    return t.Ctl<QLabel>(window, "Label8")->text();
}

int CurIndex(TestApp& t, const QString& window)
{
    // Reads the index from the window object itself, apart from the displayed text, so the test
    // can compare the two separately.
    if (window == "p03d1") return t.program->P03d1().CurIndex;
    if (window == "p03d4") return t.program->P03d4().CurIndex;
    return t.program->P03d7().CurIndex;
}

}  // namespace

class DrawTest : public QObject {
    Q_OBJECT
private slots:
    void topValueDrawsTheLastItem_data();
    void topValueDrawsTheLastItem();
};

void DrawTest::topValueDrawsTheLastItem_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("plusButton");
    QTest::addColumn<int>("hi");
    QTest::addColumn<QString>("prompt");
    struct Row {
        int n;
        bool plus;
        // The last index the draw may give, inclusive, counted in the whole item table and not
        // from the start of the exercise's range.
        int hi;
        const char* prompt;
    };
    // The suffix bounds follow from the tables' sizes, but the sentence and number bounds are
    // written out, so they must be changed by hand when those ranges move.
    const Row rows[] = {
        {1, false, suffix::kEx1Standard - 1, suffix::kEx1Items[suffix::kEx1Standard - 1].word},
        {1, true, int(suffix::kEx1Items.size()) - 1, suffix::kEx1Items.back().word},
        {2, false, suffix::kEx2Standard - 1, suffix::kEx2Items[suffix::kEx2Standard - 1].word},
        {2, true, int(suffix::kEx2Items.size()) - 1, suffix::kEx2Items.back().word},
        {3, false, suffix::kEx3Standard - 1, suffix::kEx3Items[suffix::kEx3Standard - 1].word},
        {3, true, int(suffix::kEx3Items.size()) - 1, suffix::kEx3Items.back().word},
        {4, false, 11, sentence::kItems[11].prompt},
        {4, true, 35, sentence::kItems[35].prompt},
        {5, false, 42, sentence::kItems[42].prompt},
        {5, true, 55, sentence::kItems[55].prompt},
        {6, false, 62, sentence::kItems[62].prompt},
        {6, true, 80, sentence::kItems[80].prompt},
        {7, false, 15, numbers::kItems[15].prompt},
        {7, true, 32, numbers::kItems[32].prompt},
    };
    for (const Row& row : rows) {
        // Exercises 1 to 3 open p03d1, 4 to 6 p03d4 and 7 p03d7. Only the sentence window calls
        // its button "Plus"; the others use "Command9".
        const bool sentence = row.n >= 4 && row.n <= 6;
        const char* window = row.n <= 3 ? "p03d1" : sentence ? "p03d4" : "p03d7";
        QTest::addRow("%d %s", row.n, row.plus ? "Plus" : "standard")
            << row.n << row.plus << window << (sentence ? "Plus" : "Command9") << row.hi
            << QString::fromUtf8(row.prompt);
    }
}

void DrawTest::topValueDrawsTheLastItem()
{
    QFETCH(int, n);
    QFETCH(bool, plus);
    QFETCH(QString, window);
    QFETCH(QString, plusButton);
    QFETCH(int, hi);
    QFETCH(QString, prompt);
    TestApp t;
    t.OpenExercise(n);
    // Plus comes before Command1 because it selects the longer range that the first draw then
    // uses.
    if (plus) t.Click(window, plusButton);
    // The largest double below 1. For a range such as 36..42, seven times this value is still just
    // under 7, but adding 36 before cutting off the fraction rounds to exactly 43, one past the
    // end. Cutting off first gives 6, and so 42.
    t.rnd.Set({std::nextafter(1.0, 0.0)});
    t.Click(window, "Command1");
    // The index shows that the draw stayed in range; the text then shows that the same item
    // reached the screen.
    QCOMPARE(CurIndex(t, window), hi);
    QCOMPARE(Shown(t, window), prompt);
}

QTEST_MAIN(DrawTest)
#include "test_draw.moc"
