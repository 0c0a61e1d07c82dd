/*
 * Checks that English keyboard keys turn into accented Hungarian letters, and that typed answers
 * are compared by the intended rules. Some cases call the key map and the answer functions
 * directly. Others open an exercise through TestApp, send key, input-method or clipboard text to a
 * real control and read back what it holds. The documentation cases parse two written tables into
 * the same row form as the live map, so a change to the map must be made in the README and the
 * manual page too.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include "frame/answer.h"
#include "frame/mapkey.h"
#include "platform/controls.h"
#include "support/testapp.h"

namespace {

// The 18 keys of an English keyboard and the letters they give, in chart order.
const QString kTyped = QStringLiteral("';`=0[]-\\\":~+){}_|");
// Paired with kTyped by index: "'" at 0 gives "á" and "[" at 5 gives "ő". Both strings hold nine
// small letters and then their nine capitals, so a capital stands nine places after its small
// letter. An insertion in one string needs its partner at the same place in the other.
const QString kLetters = QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");

// A table row as a reader sees it: letter, key, capital, key with Shift.
using Row = QStringList;

// The rows the map gives: each small letter of the chart with its capital.
QList<Row> RowsOfTheMap()
{
    const std::span<const keymap::Mapping> keys = keymap::Keys();
    QList<Row> rows;
    // Relies on the map listing the small letters first and the capitals after them in the same
    // order. With 18 keys half is 9, so row 0 joins entry 0 with entry 9.
    const std::size_t half = keys.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        rows << Row{QChar(keys[i].letter), QChar(keys[i].typed), QChar(keys[half + i].letter),
                    QChar(keys[half + i].typed)};
    }
    return rows;
}

QString ReadSource(const char* path)
{
    QFile file(QStringLiteral(PELKO_SOURCE_DIR "/") + QLatin1String(path));
    // A file that can't be opened gives an empty string, which the caller reports under the file's
    // name.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// The README's Markdown table: keys in code spans, "|" escaped.
QList<Row> ReadmeRows(const QString& text)
{
    const qsizetype at =
        text.indexOf(QStringLiteral("| Letter | Key | Capital | Key with Shift |"));
    // No header means no rows, and an empty list can't equal the map's nine rows, so a renamed or
    // missing table fails the comparison instead of passing unnoticed.
    if (at < 0) return {};
    QList<Row> rows;
    const QStringList lines = text.mid(at).split(u'\n');
    // Starts at 2 to pass over the header and the Markdown rule under it. The first line without a
    // leading "|" ends the table.
    for (qsizetype i = 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        Row row;
        // The lookbehind splits only at a "|" with no backslash before it, so the escaped "|" that
        // stands for a key stays inside its cell.
        const QStringList cells =
            lines[i].split(QRegularExpression(QStringLiteral("(?<!\\\\)\\|")));
        // The outer pipes leave an empty piece at each end: "| a | b |" splits into four pieces,
        // of which only 1 and 2 are cells.
        for (qsizetype c = 1; c + 1 < cells.size(); ++c) {
            QString cell = cells[c].trimmed().replace(QStringLiteral("\\|"), QStringLiteral("|"));
            // Loops because a backtick as a key needs a double-backtick code span. "`` ` ``" loses
            // its outer pair and becomes "` ` `", then loses the next and becomes "`". The size
            // check stops there, or the key itself would be stripped.
            while (cell.startsWith(u'`') && cell.endsWith(u'`') && cell.size() > 1)
                cell = cell.mid(1, cell.size() - 2).trimmed();
            row << cell;
        }
        rows << row;
    }
    return rows;
}

// The manual page's tbl table, its troff escapes read as man shows them.
QList<Row> ManualRows(const QString& text)
{
    const qsizetype at = text.indexOf(QStringLiteral("Letter%Key%Capital%Key with Shift"));
    if (at < 0) return {};
    const QList<std::pair<QString, QString>> named = {
        {"\\(aq", "'"},  {"\\(dq", "\""}, {"\\(ga", "`"}, {"\\(ti", "~"},
        {"\\(rs", "\\"}, {"\\-", "-"},    {"\\&", ""}};
    QList<Row> rows;
    const QStringList lines = text.mid(at).split(u'\n');
    // "%" separates the columns here. Rows begin two lines after the header's start and run to the
    // ".TE" line that closes a tbl table.
    for (qsizetype i = 2; i < lines.size() && lines[i] != QStringLiteral(".TE"); ++i) {
        Row row;
        // Taken by value because the escapes are replaced in place.
        for (QString cell : lines[i].split(u'%')) {
            for (const auto& [escape, shown] : named) cell.replace(escape, shown);
            // \[uXXXX], and \['x] and \[:x] for a letter with an acute or a diaeresis.
            static const QRegularExpression glyph(QStringLiteral("\\\\\\[(u[0-9A-F]{4}|'.|:.)\\]"));
            // Matches afresh after each replacement, since the letter is shorter than its escape
            // and the old offsets no longer hold.
            for (auto m = glyph.match(cell); m.hasMatch(); m = glyph.match(cell)) {
                const QString name = m.captured(1);
                // "u0151" is read as hexadecimal 0x151, "ő". "'a" becomes "a" followed by U+0301,
                // and form C joins the two into the single character "á", which is how the map
                // holds it.
                const QString letter =
                    name[0] == u'u'
                        ? QString(QChar(char16_t(name.mid(1).toUShort(nullptr, 16))))
                        : (name.mid(1) + (name[0] == u'\'' ? QChar(0x301) : QChar(0x308)))
                              .normalized(QString::NormalizationForm_C);
                cell.replace(m.capturedStart(), m.capturedLength(), letter);
            }
            row << cell;
        }
        rows << row;
    }
    return rows;
}

}  // namespace

// Qt Test runs the private slots as cases. A slot named like another with "_data" added fills the
// table that the other runs over, once per row, so the two names must change together.
class KeyMapTest : public QObject {
    Q_OBJECT
private slots:
    void mapKeyTable();
    void mapKeyLeavesOtherCharacters();
    void chartsComeFromTheMap();
    void writtenTablesMatchTheMap_data();
    void writtenTablesMatchTheMap();
    void typedIntoMappingBoxes_data();
    void typedIntoMappingBoxes();
    void notMappedOutsideAnswerBoxes_data();
    void notMappedOutsideAnswerBoxes();
    void pasteAndInputMethodPassUnchanged();
    void pasteHeldToTheCap_data();
    void pasteHeldToTheCap();
    void compare_data();
    void compare();
    void collapseBlanks_data();
    void collapseBlanks();
};

void KeyMapTest::mapKeyTable()
{
    QCOMPARE(kTyped.size(), 18);
    // The way back, from letters to keys. The tail " a.9" shows that characters without a key in
    // the map come through as they are.
    QCOMPARE(keymap::EnglishKeysFor(kLetters + QStringLiteral(" a.9")),
             kTyped + QStringLiteral(" a.9"));
    for (qsizetype i = 0; i < kTyped.size(); ++i) {
        char16_t code = kTyped[i].unicode();
        keymap::MapKey(code);
        QCOMPARE(QChar(code), kLetters[i]);
    }
    // The double-acute letters, never their Latin-1 look-alikes.
    char16_t o = u'[', u = u'\\', O = u'{', U = u'|';
    keymap::MapKey(o);
    keymap::MapKey(u);
    keymap::MapKey(O);
    keymap::MapKey(U);
    // Compared as code points because the look-alikes are easily confused on screen: "õ" is 0xF5
    // and "û" is 0xFB.
    QCOMPARE(int(o), 0x151);
    QCOMPARE(int(u), 0x171);
    QCOMPARE(int(O), 0x150);
    QCOMPARE(int(U), 0x170);
}

void KeyMapTest::mapKeyLeavesOtherCharacters()
{
    // Leaves out "0" and ")", which the map does change, and includes accented letters: one that
    // is already right must not be mapped again.
    const QString others = QStringLiteral("abcXYZ123456789.,?!/<>@#$%^&*( áéőű\t");
    for (const QChar c : others) {
        char16_t code = c.unicode();
        keymap::MapKey(code);
        QCOMPARE(QChar(code), c);
    }
}

// What the learner sees in every chart and hears of it, letter by letter from the one map.
void KeyMapTest::chartsComeFromTheMap()
{
    QCOMPARE(keymap::Keys().size(), std::size_t(18));
    const QString chart = keymap::KeyChartText(false);
    QCOMPARE(keymap::KeyChartText(true), QStringLiteral(" ") + chart);
    qsizetype from = 0;
    // Said with no "+" or ";", which the synthesizer reads aloud: "É: shift semicolon key".
    const QStringList spoken = keymap::KeyChartInWords().split(QStringLiteral(", "));
    QCOMPARE(spoken.size(), qsizetype(18));
    for (std::size_t i = 0; i < 18; ++i) {
        const keymap::Mapping& key = keymap::Keys()[i];
        QCOMPARE(spoken[qsizetype(i)], QString(QChar(key.letter)) + QStringLiteral(": ") +
                                           QString::fromLatin1(key.key).replace(
                                               QStringLiteral("Shift+"), QStringLiteral("shift ")) +
                                           QStringLiteral(" key"));
        // The printed chart is checked for the nine small letters only; the spoken one is checked
        // for all 18.
        if (i >= 9) continue;
        const QString entry = QStringLiteral("( %1 )").arg(QChar(key.typed));
        // The search goes on from the last entry found, so the chart must also keep the map's
        // order. An entry at position 0 would have no letter in front of it, hence the test for
        // more than 0.
        from = chart.indexOf(entry, from);
        QVERIFY2(from > 0, qPrintable(entry));
        QCOMPARE(chart.left(from).trimmed().right(1), QString(QChar(key.letter)));
    }
}

// The README's and the manual page's tables say what the map does, row for row.
void KeyMapTest::writtenTablesMatchTheMap_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("README") << "README.md";
    QTest::newRow("manual page") << "packaging/pelko.6.in";
}

void KeyMapTest::writtenTablesMatchTheMap()
{
    QFETCH(QString, source);
    // The temporary Latin-1 copy lives until the end of this statement, long enough for ReadSource
    // to use its pointer.
    const QString text = ReadSource(source.toLatin1().constData());
    QVERIFY2(!text.isEmpty(), qPrintable(source));
    const QList<Row> rows =
        source.endsWith(QStringLiteral(".md")) ? ReadmeRows(text) : ManualRows(text);
    QCOMPARE(rows, RowsOfTheMap());
}

void KeyMapTest::typedIntoMappingBoxes_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("suffix word") << 1 << "p03d1"
                                 << "Text1";
    QTest::newRow("suffix ending") << 1 << "p03d1"
                                   << "Text2";
    QTest::newRow("sentence gap") << 4 << "p03d4"
                                  << "Text1";
    QTest::newRow("sentence start") << 4 << "p03d4"
                                    << "Text2";
    QTest::newRow("number words") << 7 << "p03d7"
                                  << "Text2";
    QTest::newRow("verb gap 0") << 8 << "p03d8"
                                << "Text1(0)";
    QTest::newRow("verb gap 9") << 8 << "p03d8"
                                << "Text1(9)";
}

void KeyMapTest::typedIntoMappingBoxes()
{
    QFETCH(int, exercise);
    QFETCH(QString, window);
    QFETCH(QString, box);
    TestApp t;
    t.OpenExercise(exercise);
    auto* edit = t.Ctl<QLineEdit>(window, box);
    edit->clear();
    // Each key as the keyboard sends it: Shift with the upper-case ones.
    const QString shifted = QStringLiteral("\":~+){}_|");
    for (const QChar c : kTyped) {
        QTest::keyClick(edit, c.toLatin1(),
                        shifted.contains(c) ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(edit->text(), kLetters);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("a1.,?!9z"));
    QCOMPARE(edit->text(), QStringLiteral("a1.,?!9z"));
    // Each key as an input method hands it over, as a browser does every typed character: mapped
    // the same. A phone keyboard's word comes whole and stays as it was sent.
    edit->clear();
    // Sends the whole string as one event, so the caller decides whether the box sees a single
    // character or a word.
    const auto commit = [edit](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(edit, &event);
    };
    for (const QChar c : kTyped) commit(c);
    QCOMPARE(edit->text(), kLetters);
    edit->clear();
    // Sent singly, ";" and "0" would become "é" and "ö"; within a longer commit they stay.
    commit(QStringLiteral("ab;0"));
    QCOMPARE(edit->text(), QStringLiteral("ab;0"));
}

void KeyMapTest::notMappedOutsideAnswerBoxes_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("sentence log") << 4 << "p03d4"
                                  << "Text4";
    QTest::newRow("verb piece") << 8 << "p03d8"
                                << "Text2(3)";
    QTest::newRow("person chooser") << 8 << "p03d8"
                                    << "Combo1";
}

void KeyMapTest::notMappedOutsideAnswerBoxes()
{
    QFETCH(int, exercise);
    QFETCH(QString, window);
    QFETCH(QString, box);
    TestApp t;
    t.OpenExercise(exercise);
    QWidget* control = t.Ctl(window, box);
    // Keys must go to the line edit inside the combo box. A combo box that isn't editable has
    // none, and the check below then stops the case.
    if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
    QVERIFY(control);
    // Whatever is not a QLineEdit is cast to MemoBox unchecked, so a new row in the table must
    // name a control of one of these kinds.
    auto text = [control] {
        if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
        return static_cast<platform::MemoBox*>(control)->Text();
    };
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->clear();
    else
        static_cast<platform::MemoBox*>(control)->SetText(QString());
    // An answer box would turn these three keys into "őéö".
    QTest::keyClicks(control, QStringLiteral("[;0"));
    QCOMPARE(text(), QStringLiteral("[;0"));
}

void KeyMapTest::pasteAndInputMethodPassUnchanged()
{
    TestApp t;
    t.OpenExercise(7);
    auto* edit = t.Ctl<QLineEdit>("p03d7", "Text2");
    edit->clear();
    // Four characters that are all mapped keys, so any mapping of pasted text would show.
    QApplication::clipboard()->setText(QStringLiteral("[0;'"));
    edit->paste();
    QCOMPARE(edit->text(), QStringLiteral("[0;'"));
    // A Hungarian layout or a compose key delivers the letter itself; "-" and "0" committed by
    // an input method are text, not key presses, and stay as they are.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ő-0"));
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text(), QStringLiteral("[0;'ő-0"));
}

void KeyMapTest::pasteHeldToTheCap_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("judgedAtEnter");  // a run started, and the wrong-answer box at Enter
    QTest::newRow("suffix") << 1 << "p03d1"
                            << "Text2" << true;
    QTest::newRow("sentence gap") << 4 << "p03d4"
                                  << "Text1" << true;
    QTest::newRow("number words") << 7 << "p03d7"
                                  << "Text2" << true;
    // No run is started for this row, and no message box is looked for after Enter.
    QTest::newRow("verb gap") << 8 << "p03d8"
                              << "Text1(4)" << false;
}

// 32,766 combining marks of two classes taking turns, the text the comparison's normalisation
// reorders longest, pasted into an answer box: it takes the first kTextBoxMaxLength of them, and
// Enter judges that as any wrong answer (bench_log times it).
void KeyMapTest::pasteHeldToTheCap()
{
    QFETCH(int, exercise);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(bool, judgedAtEnter);
    TestApp t;
    t.OpenExercise(exercise);
    if (judgedAtEnter) t.Click(window, QStringLiteral("Command1"));  // a run started
    auto* edit = t.Ctl<QLineEdit>(window, box);
    QVERIFY(edit && edit->isEnabled());
    edit->clear();
    QString marks;
    // U+0301 has combining class 230 and U+0316 has 220. Canonical order wants the lower class
    // first, so the marks stand in the wrong order throughout. 16,383 pairs make the 32,766
    // characters.
    for (int i = 0; i < 16383; ++i) marks += QStringLiteral(u"\u0301\u0316");
    QApplication::clipboard()->setText(marks);
    edit->paste();
    QCOMPARE(edit->text(), marks.left(platform::kTextBoxMaxLength));
    t.Enter(window, box);
    if (judgedAtEnter) {
        // Exactly one box, with the wrong-answer text, shows that the shortened answer was judged
        // once and in the usual way.
        const std::vector<platform::RecordedBox> boxes = t.TakeBoxes();
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].text, t.shared().WrongText);
    }
}

void KeyMapTest::compare_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("same");
    QTest::newRow("plain") << QStringList{"szoba", "ban"} << "szobaban" << true;
    QTest::newRow("split anywhere") << QStringList{"szobá", "ban"} << "szobában" << true;
    QTest::newRow("blanks outside") << QStringList{"  szobá ", "  ban  "} << "szobában" << true;
    QTest::newRow("blank inside") << QStringList{"szo bá", "ban"} << "szobában" << false;
    // Each box is trimmed before joining, so this gives "ahármas", without the blank the expected
    // answer has.
    QTest::newRow("blank between boxes kept out")
        << QStringList{"a ", " hármas"} << "a hármas" << false;
    QTest::newRow("case") << QStringList{"magyarország", "on"} << "Magyarországon" << false;
    QTest::newRow("o and ó") << QStringList{"kolat"} << "kólát" << false;
    QTest::newRow("ö and ő") << QStringList{"lépcsö"} << "lépcső" << false;
    QTest::newRow("Latin-1 õ is not ő") << QStringList{"lépcsõ"} << "lépcső" << false;
    // "o" with U+030B is the decomposed spelling of "ő" and counts as the same letter, whereas "õ"
    // in the row above is a different one.
    QTest::newRow("combining double acute") << QStringList{"lépcso\u030B"} << "lépcső" << true;
    QTest::newRow("combining acute") << QStringList{"ka\u0301ve\u0301t"} << "kávét" << true;
    QTest::newRow("empty answer") << QStringList{"", "   "} << "" << true;
    QTest::newRow("tab is not a blank") << QStringList{"\tvan"} << "van" << false;
}

void KeyMapTest::compare()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, expected);
    QFETCH(bool, same);
    QCOMPARE(SameAnswer(JoinTrimmed(boxes), expected), same);
}

void KeyMapTest::collapseBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("collapsed");
    QTest::newRow("none") << "a hármas"
                          << "a hármas";
    QTest::newRow("inside") << "a    hármas"
                            << "a hármas";
    // Runs at the ends shrink to one blank but are not removed; trimming is a separate step, done
    // when the boxes are joined.
    QTest::newRow("around") << "   két  "
                            << " két ";
    QTest::newRow("several runs") << "a  b   c    d"
                                  << "a b c d";
    QTest::newRow("only blanks") << QString(10000, u' ') << " ";
}

void KeyMapTest::collapseBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, collapsed);
    QCOMPARE(CollapseBlanks(text), collapsed);
}

// Supplies main() with the QApplication that the widgets and the clipboard need. The moc output is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(KeyMapTest)
#include "test_keymap.moc"
