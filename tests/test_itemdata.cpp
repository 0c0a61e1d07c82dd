// Checks the built-in exercise data for the slips that hand-typed Hungarian tables invite:
// Latin-1 look-alikes of ő/ű, stray blanks, wrong endings, rows shifted against each other.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <algorithm>

#include "exercises/numbers/numberitems.h"
#include "exercises/sentence/sentenceitems.h"
#include "exercises/suffix/suffixitems.h"
#include "exercises/verbs/verbforms.h"
#include "platform/controls.h"
#include "platform/subscript.h"

namespace {

using IndexSet = QSet<int>;

// The tables hold UTF-8 bytes. Decoding them first means that lengths and cuts count UTF-16 units,
// so ő is one unit and not two bytes.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Pulls one field out of a table through a pointer to member, so the same code serves the suffix,
// sentence and number items. The result keeps the row order, and an index in it is the item's
// index in the table.
template <typename Array, typename Member>
QStringList column(const Array& items, Member member)
{
    QStringList out;
    for (const auto& item : items) out << u(item.*member);
    return out;
}

// For the verb tables, which are plain arrays of strings with no member to name.
template <std::size_t N>
QStringList column(const std::array<const char*, N>& forms)
{
    QStringList out;
    for (const char* s : forms) out << u(s);
    return out;
}

// The predicate gets the index, not the cell, so it can compare several columns of one row.
// Callers compare the resulting set with the expected exceptions, which catches a new offender as
// well as an expected exception that has gone.
IndexSet indicesWhere(const QStringList& cells, auto pred)
{
    IndexSet out;
    for (int i = 0; i < cells.size(); ++i)
        if (pred(i)) out.insert(i);
    return out;
}

// The ending the learner types: the answer less the prompt. The letter a prompt changes (a -> á)
// is one UTF-16 unit either way, so the cut is at the prompt's length in both cases.
QString ending(const QString& prompt, const QString& answer)
{
    // "A könyv a táska" has 15 units, so "A könyv a táskában" gives "ban" although the last a
    // became á. An answer equal to its prompt gives an empty ending.
    return answer.mid(prompt.size());
}

}  // namespace

// Works on the tables alone, with no window. The general rules run over whole columns, and the
// exceptions are listed by index, so inserting or moving a row means updating these index sets as
// well.
class TestItemData : public QObject {
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void cellsAreClean_data();
    void cellsAreClean();
    void suffixItems_data();
    void suffixItems();
    void sentenceEndings_data();
    void sentenceEndings();
    void sentenceStructure();
    void numberPlates();
    void verbForms();
    void particularItems_data();
    void particularItems();
};

// Pins the size of each table and of the standard sets, so a lost or doubled row shows at once. Qt
// Test checks the type of each value against its column, hence the casts of the sizes to int.
void TestItemData::counts_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    QTest::newRow("suffix 1") << int(suffix::kEx1Items.size()) << 33;
    QTest::newRow("suffix 2") << int(suffix::kEx2Items.size()) << 30;
    QTest::newRow("suffix 3") << int(suffix::kEx3Items.size()) << 46;
    QTest::newRow("suffix 1 standard") << suffix::kEx1Standard << 18;
    QTest::newRow("suffix 2 standard") << suffix::kEx2Standard << 22;
    QTest::newRow("suffix 3 standard") << suffix::kEx3Standard << 17;
    QTest::newRow("sentence") << int(sentence::kItems.size()) << 81;
    QTest::newRow("numbers") << int(numbers::kItems.size()) << 33;
    QTest::newRow("verbs Albert") << int(verbs::kFormsAlbert.size()) << 10;
    QTest::newRow("verbs én") << int(verbs::kFormsEn.size()) << 10;
    QTest::newRow("verbs te") << int(verbs::kFormsTe.size()) << 10;
}

void TestItemData::counts()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

// One row for each column of text, so a failure names the table and the column. The second value
// lists the indexes where an empty cell is right.
void TestItemData::cellsAreClean_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<IndexSet>("expectedEmpty");
    QTest::newRow("suffix 1 words") << column(suffix::kEx1Items, &suffix::Item::word) << IndexSet{};
    QTest::newRow("suffix 1 answers")
        << column(suffix::kEx1Items, &suffix::Item::answer) << IndexSet{};
    QTest::newRow("suffix 2 words") << column(suffix::kEx2Items, &suffix::Item::word) << IndexSet{};
    QTest::newRow("suffix 2 answers")
        << column(suffix::kEx2Items, &suffix::Item::answer) << IndexSet{};
    QTest::newRow("suffix 3 words") << column(suffix::kEx3Items, &suffix::Item::word) << IndexSet{};
    QTest::newRow("suffix 3 answers")
        << column(suffix::kEx3Items, &suffix::Item::answer) << IndexSet{};
    QTest::newRow("sentence prompts")
        << column(sentence::kItems, &sentence::Item::prompt) << IndexSet{};
    QTest::newRow("sentence answers")
        << column(sentence::kItems, &sentence::Item::answer) << IndexSet{};
    QTest::newRow("sentence tails")
        << column(sentence::kItems, &sentence::Item::tail) << IndexSet{};
    QTest::newRow("numbers prompts")
        << column(numbers::kItems, &numbers::Item::prompt) << IndexSet{};
    QTest::newRow("numbers answers")
        << column(numbers::kItems, &numbers::Item::answer) << IndexSet{};
    QTest::newRow("numbers tails") << column(numbers::kItems, &numbers::Item::tail) << IndexSet{};
    // Hungarian leaves out "is" in the third person, so the first four gaps are empty for Albert.
    // The other two persons need a word in every gap.
    QTest::newRow("verbs Albert") << column(verbs::kFormsAlbert) << IndexSet{0, 1, 2, 3};
    QTest::newRow("verbs én") << column(verbs::kFormsEn) << IndexSet{};
    QTest::newRow("verbs te") << column(verbs::kFormsTe) << IndexSet{};
}

void TestItemData::cellsAreClean()
{
    QFETCH(QStringList, cells);
    QFETCH(IndexSet, expectedEmpty);

    // Compared as sets: a cell that is empty by mistake fails, and so does one of Albert's four
    // gaps if it gets filled.
    QCOMPARE(indicesWhere(cells, [&](int i) { return cells[i].isEmpty(); }), expectedEmpty);
    // Answers are compared exactly after trimming the learner's input, so a stored blank at
    // either end would make an item unsolvable.
    QCOMPARE(indicesWhere(cells, [&](int i) { return cells[i].trimmed() != cells[i]; }),
             IndexSet{});
    // A decomposed accent or a Latin-1 look-alike (õ for ő, û for ű) would never match what
    // the key mapping produces.
    QCOMPARE(indicesWhere(cells,
                          [&](int i) {
                              // Form C joins a letter and its accent into one character. A cell
                              // holding a followed by a combining accent would become shorter and
                              // so differ from its stored form.
                              return cells[i].normalized(QString::NormalizationForm_C) != cells[i];
                          }),
             IndexSet{});
    // Every cell fits an answer box many times over, so the cap on what a box takes is never
    // what stops a learner typing an answer.
    QCOMPARE(indicesWhere(
                 cells, [&](int i) { return cells[i].size() * 20 > platform::kTextBoxMaxLength; }),
             IndexSet{});
    // The escapes keep these four letters from being confused with the right ones, which look
    // nearly the same in many fonts.
    const QString lookAlikes = QStringLiteral(u"\u00F5\u00FB\u00D5\u00DB");  // õ û Õ Û
    QCOMPARE(indicesWhere(cells,
                          [&](int i) {
                              for (QChar c : lookAlikes)
                                  if (cells[i].contains(c)) return true;
                              return false;
                          }),
             IndexSet{});
}

// wordChanges lists the rows where the word itself changes before the ending, so the answer does
// not begin with the word: utca becomes utcát, index 45 of the third table.
void TestItemData::suffixItems_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("suffixes");
    QTest::addColumn<IndexSet>("wordChanges");
    QTest::newRow("-ban/-ben") << column(suffix::kEx1Items, &suffix::Item::word)
                               << column(suffix::kEx1Items, &suffix::Item::answer)
                               << QStringList{"ban", "ben"} << IndexSet{13, 14, 15, 16, 17, 23, 32};
    // Row 21, Budán, is one of the three changes. Row 22, autó with autón, is not, because its
    // word already ends in a long vowel.
    QTest::newRow("-n/-on/-en/-ön")
        << column(suffix::kEx2Items, &suffix::Item::word)
        << column(suffix::kEx2Items, &suffix::Item::answer) << QStringList{"n", "on", "en", u("ön")}
        << IndexSet{20, 21, 25};
    QTest::newRow("-t/-ot/-at/-et/-öt")
        << column(suffix::kEx3Items, &suffix::Item::word)
        << column(suffix::kEx3Items, &suffix::Item::answer)
        << QStringList{"t", "ot", "at", "et", u("öt")}
        << IndexSet{1, 3, 6, 10, 20, 24, 26, 34, 36, 38, 40, 41, 42, 44, 45};
}

void TestItemData::suffixItems()
{
    // The two lists run in parallel: words[i] and answers[i] come from the same row.
    QFETCH(QStringList, words);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, suffixes);
    QFETCH(IndexSet, wordChanges);

    // A set drops duplicates, so a word entered twice makes it smaller than the list.
    QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), words.size());
    // Must match exactly. A typing slip in an answer usually breaks its common beginning with the
    // word, and its index then turns up here unexpected.
    QCOMPARE(indicesWhere(words, [&](int i) { return !answers[i].startsWith(words[i]); }),
             wordChanges);
    for (int i = 0; i < words.size(); ++i) {
        // A word that stays as it is must be followed by exactly one of the suffixes: gyümölcs has
        // 8 letters, and mid(8) of gyümölcsön is ön. Where the word changes, that cut is not
        // relied on, and the answer only has to end in a suffix.
        const bool ok = wordChanges.contains(i)
                            ? std::any_of(suffixes.begin(), suffixes.end(),
                                          [&](const QString& s) { return answers[i].endsWith(s); })
                            : suffixes.contains(answers[i].mid(words[i].size()));
        // The message carries index and answer, since the loop covers the whole table within one
        // test row and stops at the first failure.
        QVERIFY2(ok, qPrintable(QString("item %1: %2").arg(i).arg(answers[i])));
    }
}

// The three ranges follow one another and cover all 81 items: 36, 20 and 25 of them. Both limits
// are included, so a new sentence shifts the ranges after it.
void TestItemData::sentenceEndings_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("endings");
    QTest::newRow("place suffixes")
        << 0 << 35 << QStringList{"ban", "ben", "n", "on", "en", u("ön")};
    QTest::newRow("direct object") << 36 << 55 << QStringList{"t", "ot", "at", "et", u("öt")};
    // The empty ending allows verb forms that equal the prompt; sentenceStructure lists which ones
    // these are.
    QTest::newRow("verbs") << 56 << 80 << QStringList{"ok", "ek", u("ök"), "sz", ""};
}

void TestItemData::sentenceEndings()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, endings);
    for (int i = first; i <= last; ++i) {
        const QString prompt = u(platform::At(sentence::kItems, i).prompt);
        const QString answer = u(platform::At(sentence::kItems, i).answer);
        // The cut goes by length, so a lengthened final vowel does not disturb it: item 2 still
        // yields ban.
        QVERIFY2(endings.contains(ending(prompt, answer)), qPrintable(QString::number(i)));
    }
}

// Checks how the prompt, answer and tail of each sentence fit together. The three lists are read
// by the same index.
void TestItemData::sentenceStructure()
{
    const QStringList prompts = column(sentence::kItems, &sentence::Item::prompt);
    const QStringList answers = column(sentence::kItems, &sentence::Item::answer);
    const QStringList tails = column(sentence::kItems, &sentence::Item::tail);

    // The rows whose prompt ends in an a or e that lengthens before the ending. All of them lie
    // below 56, outside the verb group.
    const IndexSet lastLetterChanges{2, 6, 16, 20, 23, 29, 36, 41, 42, 45, 46, 53};
    QCOMPARE(indicesWhere(prompts, [&](int i) { return !answers[i].startsWith(prompts[i]); }),
             lastLetterChanges);
    // Only a final a or e may lengthen; anything else would be a typo the learner can't match.
    for (int i : lastLetterChanges) {
        // For item 2 the stem is "A könyv a tásk", was is "a", and now is the unit at position 14
        // of the answer, "á".
        const QString stem = prompts[i].chopped(1);
        const QString was = prompts[i].right(1);
        const QString now = answers[i].mid(stem.size(), 1);
        QVERIFY2(answers[i].startsWith(stem), qPrintable(QString::number(i)));
        QVERIFY2((was == "a" && now == u("á")) || (was == "e" && now == u("é")),
                 qPrintable(QString::number(i)));
    }
    // Here the verb takes no ending and the learner types the prompt unchanged. All six indexes
    // lie in the verb range, the one that accepts an empty ending.
    QCOMPARE(indicesWhere(prompts, [&](int i) { return answers[i] == prompts[i]; }),
             (IndexSet{58, 62, 68, 69, 70, 75}));

    // Items 40 and 50 are the same sentence on purpose, so no test may demand that the prompts be
    // unique.
    QCOMPARE(prompts[50], prompts[40]);
    QCOMPARE(answers[50], answers[40]);
    QCOMPARE(tails[50], tails[40]);
    // Items 67 and 68 look the same to the learner but want different answers: 68 is the bare form
    // listed above, while 67 takes an ending. A check keyed by prompt and tail alone could not
    // tell them apart.
    QCOMPARE(prompts[68], prompts[67]);
    QCOMPARE(tails[68], tails[67]);
    QVERIFY(answers[68] != answers[67]);

    auto startsWithAny = [&](int i, const QString& chars) {
        // The test for an empty tail must come first, because front() may not be called on an
        // empty string.
        return !tails[i].isEmpty() && chars.contains(tails[i].front());
    };
    // In these 30 items the sentence ends right after the answer, so the tail starts with its full
    // stop or question mark.
    QCOMPARE(indicesWhere(tails, [&](int i) { return startsWithAny(i, ".?"); }).size(), 30);
    QCOMPARE(indicesWhere(tails, [&](int i) { return startsWithAny(i, ","); }), IndexSet{});
    // Every tail closes its sentence with a full stop or question mark, except that of item 6.
    QCOMPARE(indicesWhere(
                 tails, [&](int i) { return !tails[i].endsWith('.') && !tails[i].endsWith('?'); }),
             IndexSet{6});
}

void TestItemData::numberPlates()
{
    // The window keeps the plate items as a fixed index set; it must match the items whose
    // answer is the article with the -s form, or a plate would frame the wrong number.
    const QStringList answers = column(numbers::kItems, &numbers::Item::answer);
    // Both article forms count, a before a consonant and az before a vowel. Item 22, "a négyes",
    // meets both conditions; item 21, "négy", has no article and is left out.
    const IndexSet plateForm = indicesWhere(answers, [&](int i) {
        return (answers[i].startsWith("a ") || answers[i].startsWith("az ")) &&
               answers[i].endsWith('s');
    });
    QCOMPARE(plateForm, (IndexSet{0, 4, 8, 9, 14, 22, 25, 27, 32}));
}

void TestItemData::verbForms()
{
    // These are the four gaps that are empty for Albert: where he needs no verb, the first person
    // has vagyok and the second vagy.
    for (std::size_t g = 0; g < 4; ++g) {
        QCOMPARE(u(verbs::kFormsEn[g]), u("vagyok"));
        QCOMPARE(u(verbs::kFormsTe[g]), u("vagy"));
    }
    // Every other gap takes the stem the third person shows, plus a personal ending.
    for (std::size_t g = 4; g < 10; ++g) {
        // The third person singular has no ending of its own here, so Albert's form serves as the
        // stem for the other two.
        const QString stem = u(verbs::kFormsAlbert[g]);
        QVERIFY2(u(verbs::kFormsEn[g]).startsWith(stem), qPrintable(QString::number(g)));
        QVERIFY2(u(verbs::kFormsTe[g]).startsWith(stem), qPrintable(QString::number(g)));
        // startsWith is also true for two equal strings, so this makes sure that an ending really
        // follows the stem.
        QVERIFY(u(verbs::kFormsEn[g]) != stem && u(verbs::kFormsTe[g]) != stem);
    }
}

// Pins single cells by value. The other tests check form and counts and would not notice a row
// that is well formed but stands in the wrong place.
void TestItemData::particularItems_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // Last items of the standard sets: the sizes above only mean something if the rows line up.
    QTest::newRow("suffix 1 last standard")
        << u(suffix::kEx1Items[suffix::kEx1Standard - 1].word) << u("utca");
    QTest::newRow("suffix 2 last standard")
        << u(suffix::kEx2Items[suffix::kEx2Standard - 1].answer) << u("Budán");
    // The index is the standard size less one: with 17 standard items this is row 16.
    QTest::newRow("suffix 3 last standard")
        << u(suffix::kEx3Items[suffix::kEx3Standard - 1].word) << u("föld");
    // The last of the 46 rows, far beyond the standard 17, so a shift anywhere in the third table
    // shows here.
    QTest::newRow("suffix 3 #45 word") << u(suffix::kEx3Items[45].word) << u("utca");
    QTest::newRow("suffix 3 #45 answer") << u(suffix::kEx3Items[45].answer) << u("utcát");
    QTest::newRow("suffix 2 #22 word") << u(suffix::kEx2Items[22].word) << u("autó");
    QTest::newRow("suffix 2 #22 answer") << u(suffix::kEx2Items[22].answer) << u("autón");
    QTest::newRow("suffix 2 #18 word") << u(suffix::kEx2Items[18].word) << u("gyümölcs");
    QTest::newRow("suffix 2 #18 answer") << u(suffix::kEx2Items[18].answer) << u("gyümölcsön");
    // Rows 21 and 22 share the prompt 4 but want négy and "a négyes". If the answers slipped by
    // one row, the prompts alone would not show it.
    QTest::newRow("numbers #21 prompt") << u(numbers::kItems[21].prompt) << u("4");
    QTest::newRow("numbers #21 answer") << u(numbers::kItems[21].answer) << u("négy");
    QTest::newRow("numbers #22 prompt") << u(numbers::kItems[22].prompt) << u("4");
    QTest::newRow("numbers #22 answer") << u(numbers::kItems[22].answer) << u("a négyes");
    // All three fields of one row are pinned, which ties the sentence columns to each other.
    QTest::newRow("sentence #2 prompt") << u(sentence::kItems[2].prompt) << u("A könyv a táska");
    QTest::newRow("sentence #2 answer") << u(sentence::kItems[2].answer) << u("A könyv a táskában");
    QTest::newRow("sentence #2 tail") << u(sentence::kItems[2].tail) << u("van.");
}

void TestItemData::particularItems()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// The tests read only constant data and strings, so no application object is created.
QTEST_APPLESS_MAIN(TestItemData)
#include "test_itemdata.moc"
