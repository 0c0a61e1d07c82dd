// Exercise 7's answers worked out from its figures by a Hungarian number speller of the test's
// own, so that a figure or a word changed in the table (the learner shown "289" and told the
// words for 298 are right) fails with its row.
#include <QSet>
#include <QString>
#include <QtTest>

#include "exercises/numbers/numberitems.h"

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The three forms the table asks for.
enum class Form {
    kCardinal,  // before a noun: "két forint", "harminckét éves"
    kOrdinal,   // "a tizenkettedik"
    kNamed,     // the -s form of a number that names a thing: "a hármas szoba"
};

struct Words {
    const char* cardinal;  // as the last part of a number before a noun
    const char* ordinal;   // as the last part of a longer number
    const char* named;
};

// Index n: the unit n, then the tens, as they end a number. A unit after tens follows the
// tens' joining form (tizen-, huszon-).
const Words kUnits[10] = {
    {"", "", ""},
    {"egy", "egyedik", "egyes"},
    {"két", "kettedik", "kettes"},
    {"három", "harmadik", "hármas"},
    {"négy", "negyedik", "négyes"},
    {"öt", "ötödik", "ötös"},
    {"hat", "hatodik", "hatos"},
    {"hét", "hetedik", "hetes"},
    {"nyolc", "nyolcadik", "nyolcas"},
    {"kilenc", "kilencedik", "kilences"},
};
const Words kTens[10] = {
    {"", "", ""},
    {"tíz", "tizedik", "tízes"},
    {"húsz", "huszadik", "húszas"},
    {"harminc", "harmincadik", "harmincas"},
    {"negyven", "negyvenedik", "negyvenes"},
    {"ötven", "ötvenedik", "ötvenes"},
    {"hatvan", "hatvanadik", "hatvanas"},
    {"hetven", "hetvenedik", "hetvenes"},
    {"nyolcvan", "nyolcvanadik", "nyolcvanas"},
    {"kilencven", "kilencvenedik", "kilencvenes"},
};
const char* const kJoiningTens[10] = {"",      "tizen",  "huszon", "harminc",  "negyven",
                                      "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};
const Words kHundred = {"száz", "századik", "százas"};

const char* Pick(const Words& w, Form form)
{
    return form == Form::kCardinal ? w.cardinal : form == Form::kOrdinal ? w.ordinal : w.named;
}

// 1..999 in words; empty for anything else.
QString Spell(int n, Form form)
{
    if (n < 1 || n > 999) return {};
    // 1. and 2. standing alone have ordinals of their own.
    if (form == Form::kOrdinal && n == 1) return u("első");
    if (form == Form::kOrdinal && n == 2) return u("második");
    const int hundreds = n / 100, tens = n / 10 % 10, units = n % 10;
    QString words;
    if (hundreds > 1) words += u(kUnits[hundreds].cardinal);
    if (hundreds > 0 && tens == 0 && units == 0) return words + u(Pick(kHundred, form));
    if (hundreds > 0) words += u(kHundred.cardinal);
    if (units == 0) return words + u(Pick(kTens[tens], form));
    words += u(kJoiningTens[tens]);
    return words + u(Pick(kUnits[units], form));
}

// "XXI" to 21; 0 for anything that is not a Roman number.
int Roman(const QString& text)
{
    const QString digits = QStringLiteral("IVXLCDM");
    const int values[] = {1, 5, 10, 50, 100, 500, 1000};
    int total = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype d = digits.indexOf(text[i]);
        if (d < 0) return 0;
        const qsizetype next = i + 1 < text.size() ? digits.indexOf(text[i + 1]) : -1;
        total += next > d ? -values[d] : values[d];
    }
    return total;
}

QString WithArticle(const QString& words)
{
    static const QString vowels = u("aáeéiíoóöőuúüű");
    return (vowels.contains(words[0]) ? u("az ") : u("a ")) + words;
}

// What a learner writes for the figures before the noun: a full stop makes an ordinal (Arabic
// or Roman), a plate the -s form, and bare figures the cardinal.
QString Answer(const QString& figures, bool plate)
{
    if (figures.endsWith('.')) {
        const QString number = figures.chopped(1);
        bool arabic = false;
        const int n = number.toInt(&arabic);
        return WithArticle(Spell(arabic ? n : Roman(number), Form::kOrdinal));
    }
    const int n = figures.toInt();
    return plate ? WithArticle(Spell(n, Form::kNamed)) : Spell(n, Form::kCardinal);
}

// The items whose figures stand on a plate in the window.
const QSet<int> kPlates{0, 4, 8, 9, 14, 22, 25, 27, 32};

}  // namespace

class NumberWordsTest : public QObject {
    Q_OBJECT
private slots:
    void spellerKnowsHungarian_data();
    void spellerKnowsHungarian();
    void everyAnswerIsItsFigures_data();
    void everyAnswerIsItsFigures();
};

void NumberWordsTest::spellerKnowsHungarian_data()
{
    QTest::addColumn<QString>("figures");
    QTest::addColumn<bool>("plate");
    QTest::addColumn<QString>("words");
    // Written out by hand, most of them numbers the table does not hold, so the speller is
    // checked apart from the data it checks.
    const struct {
        const char* figures;
        bool plate;
        const char* words;
    } rows[] = {
        {"2", false, "két"},
        {"11", false, "tizenegy"},
        {"20", false, "húsz"},
        {"27", false, "huszonhét"},
        {"40", false, "negyven"},
        {"100", false, "száz"},
        {"106", false, "százhat"},
        {"230", false, "kétszázharminc"},
        {"972", false, "kilencszázhetvenkét"},
        {"1.", false, "az első"},
        {"2.", false, "a második"},
        {"10.", false, "a tizedik"},
        {"11.", false, "a tizenegyedik"},
        {"22.", false, "a huszonkettedik"},
        {"30.", false, "a harmincadik"},
        {"100.", false, "a századik"},
        {"IX.", false, "a kilencedik"},
        {"XIV.", false, "a tizennegyedik"},
        {"XL.", false, "a negyvenedik"},
        {"1", true, "az egyes"},
        {"3", true, "a hármas"},
        {"10", true, "a tízes"},
        {"20", true, "a húszas"},
        {"59", true, "az ötvenkilences"},
        {"100", true, "a százas"},
        {"502", true, "az ötszázkettes"},
    };
    for (const auto& row : rows)
        QTest::addRow("%s%s", row.figures, row.plate ? " on a plate" : "")
            << u(row.figures) << row.plate << u(row.words);
}

void NumberWordsTest::spellerKnowsHungarian()
{
    QFETCH(QString, figures);
    QFETCH(bool, plate);
    QFETCH(QString, words);
    QCOMPARE(Answer(figures, plate), words);
}

void NumberWordsTest::everyAnswerIsItsFigures_data()
{
    QTest::addColumn<QString>("figures");
    QTest::addColumn<bool>("plate");
    QTest::addColumn<QString>("answer");
    for (int i = 0; i < int(numbers::kItems.size()); ++i) {
        const numbers::Item& item = numbers::kItems[size_t(i)];
        QTest::addRow("item %d: %s %s", i, item.prompt, item.tail)
            << u(item.prompt) << kPlates.contains(i) << u(item.answer);
    }
}

void NumberWordsTest::everyAnswerIsItsFigures()
{
    QFETCH(QString, figures);
    QFETCH(bool, plate);
    QFETCH(QString, answer);
    QCOMPARE(answer, Answer(figures, plate));
}

QTEST_APPLESS_MAIN(NumberWordsTest)
#include "test_numberwords.moc"
