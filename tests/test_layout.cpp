#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include "exercises/numbers/numberitems.h"
#include "exercises/sentence/sentenceitems.h"
#include "exercises/suffix/suffixitems.h"
#include "platform/controls.h"
#include "shell/alap.h"
#include "shell/sobre.h"
#include "support/testapp.h"

namespace {

// Every caption, label and one-line box text of the window shown whole in its fixed place.
QStringList Clipped(QWidget* window)
{
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const QString id = window->objectName() + "." + w->objectName();
        const QFontMetrics metrics(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty()) continue;
            const QRect room = label->contentsRect();
            const QRect needed = metrics.boundingRect(
                room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), text);
            if (needed.width() > room.width() || needed.height() > room.height())
                faults << id + QStringLiteral(": needs %1x%2, has %3x%4 for \"%5\"")
                                   .arg(needed.width()).arg(needed.height())
                                   .arg(room.width()).arg(room.height()).arg(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QString text = platform::PlainCaption(button->text());
            if (text.isEmpty()) continue;
            int needed = metrics.horizontalAdvance(text);
            if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
            if (needed > button->width() - 4)
                faults << id + QStringLiteral(": caption needs %1, has %2").arg(needed).arg(button->width());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // Fixed texts must fit; what the learner types may scroll.
            if (!box->isReadOnly() && box->objectName().startsWith("Text1(")) continue;
            const int needed = metrics.horizontalAdvance(box->text());
            const int room = box->width() - 8;
            if (!box->text().isEmpty() && needed > room)
                faults << id + QStringLiteral(": text needs %1, has %2 for \"%3\"")
                                   .arg(needed).arg(room).arg(box->text());
        }
    }
    return faults;
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void facesCarryHungarianLetters_data();
    void facesCarryHungarianLetters();
    void textsFitTheirPlaces_data();
    void textsFitTheirPlaces();
    void everyItemFitsItsBox_data();
    void everyItemFitsItsBox();
};

void LayoutTest::facesCarryHungarianLetters_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("MS Serif") << "MS Serif" << "Liberation Serif";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
}

void LayoutTest::facesCarryHungarianLetters()
{
    QFETCH(QString, family);
    QFETCH(QString, face);
    TestApp t;  // installs the substitutes
    // The font as the windows make it, and the family as Qt resolves it by itself.
    for (const QFont& font : {platform::VbFont(family, 12), QFont(family)}) {
        const QFontInfo info(font);
        QCOMPARE(info.family(), face);
        const QFontMetrics metrics(font);
        for (const QChar c : QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ"))
            QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    }
}

void LayoutTest::textsFitTheirPlaces_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::newRow("splash") << -1 << "sobre";
    QTest::newRow("main menu") << 0 << "alap";
    for (int n : {1, 2, 3}) QTest::addRow("suffix %d", n) << n << "p03d1";
    for (int n : {4, 5, 6}) QTest::addRow("sentence %d", n) << n << "p03d4";
    QTest::newRow("numbers") << 7 << "p03d7";
    QTest::newRow("verbs") << 8 << "p03d8";
}

void LayoutTest::textsFitTheirPlaces()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    TestApp t;
    if (n < 0) {
        t.program->Start();
    } else if (n == 0) {
        t.OpenMainMenu();
    } else {
        t.OpenExercise(n);
    }
    platform::Form* form = t.program->FormByName(window);
    QStringList faults = Clipped(form->Window());
    if (n > 0) {
        // In a run, with the chart up: every item's texts must fit too.
        t.Click(window, "Command1");
        for (QAbstractButton* b : form->Client()->findChildren<QAbstractButton*>())
            if (b->text() == "&Char") b->click();
        faults << Clipped(form->Window());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void LayoutTest::everyItemFitsItsBox_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("texts");
    QStringList words, prompts, tails, figures, nouns;
    for (const auto& item : suffix::kEx1Items) words << QString::fromUtf8(item.word);
    for (const auto& item : suffix::kEx2Items) words << QString::fromUtf8(item.word);
    for (const auto& item : suffix::kEx3Items) words << QString::fromUtf8(item.word);
    for (const auto& item : sentence::kItems) {
        prompts << QString::fromUtf8(item.prompt);
        tails << " " + QString::fromUtf8(item.tail);
    }
    for (const auto& item : numbers::kItems) {
        figures << QString::fromUtf8(item.prompt);
        nouns << QString::fromUtf8(item.tail);
    }
    QTest::newRow("suffix words") << 1 << "p03d1" << "Text1" << words;
    QTest::newRow("sentence starts") << 4 << "p03d4" << "Text2" << prompts;
    QTest::newRow("sentence rests") << 4 << "p03d4" << "Text3" << tails;
    QTest::newRow("figures") << 7 << "p03d7" << "Label8" << figures;
    QTest::newRow("nouns") << 7 << "p03d7" << "Text1" << nouns;
}

void LayoutTest::everyItemFitsItsBox()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QStringList, texts);
    TestApp t;
    t.OpenExercise(n);
    QWidget* control = t.Ctl(window, box);
    const QFontMetrics metrics(control->font());
    // A box's frame and its text margins take a few pixels on each side.
    const int room = control->width() - 8;
    for (const QString& text : texts)
        QVERIFY2(metrics.horizontalAdvance(text) <= room,
                 qPrintable(QStringLiteral("\"%1\" needs %2 of %3")
                                .arg(text).arg(metrics.horizontalAdvance(text)).arg(room)));
}

QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
