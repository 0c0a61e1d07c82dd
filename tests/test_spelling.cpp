// Every Hungarian word of the item tables and of the verb text, checked by hunspell's hu_HU
// dictionary (scripts/install-deps.sh --test installs both), so a slip in a table fails here.
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "exercises/numbers/numberitems.h"
#include "exercises/sentence/sentenceitems.h"
#include "exercises/suffix/suffixitems.h"
#include "exercises/verbs/p03d8.h"
#include "exercises/verbs/verbforms.h"
#include "support/testapp.h"

namespace {

// Right words the dictionary does not know. Keep it short: each entry is a word no table may
// misspell unnoticed.
const QStringList kAllowed = {
    "Kolbári",          // the university of the verb text, a place name
    "száztizenkettes",  // "room 112": the dictionary knows the number, not its -s form
};

// Each word, with the places it occurs in, e.g. "sentence 29 answer".
using Words = QMap<QString, QStringList>;

// Swapped, the English places would be spelled by the Hungarian dictionary, which fails at once.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void Add(Words& words, const QString& text, const QString& where)
{
    static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
    for (const QString& word : text.split(nonLetters, Qt::SkipEmptyParts)) words[word] << where;
}

template <std::size_t N>
void AddSuffixList(Words& words, const std::array<suffix::Item, N>& items, int exercise)
{
    for (std::size_t i = 0; i < N; ++i) {
        const QString at = QStringLiteral("exercise %1 item %2 ").arg(exercise).arg(i);
        Add(words, QString::fromUtf8(items[i].word), at + "word");
        Add(words, QString::fromUtf8(items[i].answer), at + "answer");
    }
}

void AddForms(Words& words, const std::array<const char*, 10>& forms, const char* person)
{
    for (std::size_t i = 0; i < forms.size(); ++i)
        Add(words, QString::fromUtf8(forms[i]),
            QStringLiteral("verb form %1 of gap %2").arg(person).arg(i));
}

// The pieces of the verb text as the window shows them, with the pronoun of each person.
void AddVerbText(Words& words)
{
    TestApp t;
    t.OpenExercise(8);
    p03d8& w = t.program->P03d8();
    for (int i = 0; i < 14; ++i) {
        const QString name = QStringLiteral("Text2(%1)").arg(i);
        Add(words, w.Ctl<QLineEdit>(name)->text(), "verb text " + name);
    }
    auto* chooser = w.Ctl<QComboBox>(QStringLiteral("Combo1"));
    for (int person = 0; person < chooser->count(); ++person) {
        chooser->setCurrentIndex(person);
        w.Combo1_Click();
        w.Command1_Click();
        Add(words, w.Ctl<QLineEdit>(QStringLiteral("Text2(0)"))->text(),
            "verb text pronoun of " + chooser->itemText(person));
    }
}

Words ItemWords()
{
    Words words;
    AddSuffixList(words, suffix::kEx1Items, 1);
    AddSuffixList(words, suffix::kEx2Items, 2);
    AddSuffixList(words, suffix::kEx3Items, 3);
    for (std::size_t i = 0; i < sentence::kItems.size(); ++i) {
        const QString at = QStringLiteral("sentence %1 ").arg(i);
        Add(words, QString::fromUtf8(sentence::kItems[i].prompt), at + "start");
        Add(words, QString::fromUtf8(sentence::kItems[i].answer), at + "answer");
        Add(words, QString::fromUtf8(sentence::kItems[i].tail), at + "rest");
    }
    // The prompts are figures; the words are in the answers and the nouns.
    for (std::size_t i = 0; i < numbers::kItems.size(); ++i) {
        const QString at = QStringLiteral("number %1 ").arg(i);
        Add(words, QString::fromUtf8(numbers::kItems[i].answer), at + "answer");
        Add(words, QString::fromUtf8(numbers::kItems[i].tail), at + "noun");
    }
    AddForms(words, verbs::kFormsAlbert, "Albert");
    AddForms(words, verbs::kFormsEn, "én");
    AddForms(words, verbs::kFormsTe, "te");
    AddVerbText(words);
    return words;
}

// The words hunspell's hu_HU rejects, or an error text in *error.
QStringList Rejected(const QStringList& words, QString* error)
{
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"),
                   {QStringLiteral("-d"), QStringLiteral("hu_HU"), QStringLiteral("-i"),
                    QStringLiteral("UTF-8"), QStringLiteral("-l")});
    if (!hunspell.waitForStarted()) {
        *error =
            QStringLiteral("hunspell did not start: scripts/install-deps.sh --test installs it");
        return {};
    }
    hunspell.write((words.join(u'\n') + u'\n').toUtf8());
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(60000) || hunspell.exitStatus() != QProcess::NormalExit ||
        hunspell.exitCode() != 0) {
        *error = QStringLiteral("hunspell failed: ") +
                 QString::fromUtf8(hunspell.readAllStandardError()).trimmed();
        return {};
    }
    return QString::fromUtf8(hunspell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

class SpellingTest : public QObject {
    Q_OBJECT
private slots:
    void dictionaryTellsRightFromWrong_data();
    void dictionaryTellsRightFromWrong();
    void everyItemWordIsKnown();
};

// The check below only means something if the dictionary rejects the slips it is there for.
void SpellingTest::dictionaryTellsRightFromWrong_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    QTest::newRow("házban") << QString::fromUtf8("házban") << true;
    QTest::newRow("házben") << QString::fromUtf8("házben") << false;
    QTest::newRow("gyümölcs") << QString::fromUtf8("gyümölcs") << true;
    QTest::newRow("gyömülcs") << QString::fromUtf8("gyömülcs") << false;
}

void SpellingTest::dictionaryTellsRightFromWrong()
{
    QFETCH(QString, word);
    QFETCH(bool, known);
    QString error;
    const QStringList rejected = Rejected({word}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rejected.isEmpty(), known);
}

void SpellingTest::everyItemWordIsKnown()
{
    const Words words = ItemWords();
    QVERIFY(words.size() > 300);
    QString error;
    const QStringList rejected = Rejected(words.keys(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList faults;
    for (const QString& word : rejected)
        if (!kAllowed.contains(word))
            faults << QStringLiteral("\"%1\" in %2").arg(word, words.value(word).join(", "));
    // An entry the dictionary now knows, or that no text uses, only hides a future slip.
    for (const QString& word : kAllowed)
        if (!rejected.contains(word))
            faults << QStringLiteral("\"%1\" needs no allowance").arg(word);
    QVERIFY2(faults.isEmpty(), qPrintable("Rejected by hu_HU:\n" + faults.join(u'\n')));
}

QTEST_MAIN(SpellingTest)
#include "test_spelling.moc"
