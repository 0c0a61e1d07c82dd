#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "platform/controls.h"
#include "platform/services.h"
#include "shell/alap.h"
#include "shell/sobre.h"
#include "support/testapp.h"

namespace {

// The role a screen reader expects for each kind of control, or none for plain containers.
bool ExpectedRole(QWidget* w, QAccessible::Role* role)
{
    if (qobject_cast<QAbstractButton*>(w)) *role = QAccessible::Button;
    else if (qobject_cast<QComboBox*>(w)) *role = QAccessible::ComboBox;
    else if (qobject_cast<QLineEdit*>(w)) *role = QAccessible::EditableText;
    else if (qobject_cast<QTextEdit*>(w)) *role = QAccessible::EditableText;
    else if (qobject_cast<platform::Picture*>(w)) *role = QAccessible::Graphic;
    else if (qobject_cast<QLabel*>(w)) *role = QAccessible::StaticText;
    else return false;
    return true;
}

// Every visible control of the window with its name and role, as the accessibility bus
// reads them; returns a line per fault.
QStringList Faults(QWidget* window)
{
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        QAccessible::Role expected;
        if (!ExpectedRole(w, &expected)) continue;
        // A combo box's own line edit is read as part of the combo box.
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        const QString id = window->objectName() + "." + w->objectName();
        if (!face) {
            faults << id + ": no accessible interface";
            continue;
        }
        QAccessible::Role role = face->role();
        // Qt reads a push button as a button; a picture button too.
        if (expected == QAccessible::Button &&
            (role == QAccessible::PushButton || role == QAccessible::CheckBox))
            role = QAccessible::Button;
        if (role != expected && !(expected == QAccessible::Button && role == QAccessible::ButtonMenu))
            faults << id + QStringLiteral(": role %1, expected %2").arg(role).arg(expected);
        if (face->text(QAccessible::Name).trimmed().isEmpty() &&
            !(expected == QAccessible::StaticText && face->text(QAccessible::Value).isEmpty() &&
              static_cast<QLabel*>(w)->text().isEmpty()))
            faults << id + ": no name";
    }
    if (QMenuBar* bar = window->findChild<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->text().isEmpty()) faults << window->objectName() + ": unnamed menu";
        }
    }
    return faults;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlNamed_data();
    void everyControlNamed();
    void splashAndAboutNamed();
    void answerBoxesReadTheirText();
    void messageBoxReadsItsTitleAndText();
};

void AccessibilityTest::everyControlNamed_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::newRow("main menu") << 0 << "alap";
    QTest::newRow("suffix") << 1 << "p03d1";
    QTest::newRow("sentence") << 4 << "p03d4";
    QTest::newRow("sentence, exercise 6") << 6 << "p03d4";
    QTest::newRow("numbers") << 7 << "p03d7";
    QTest::newRow("verbs") << 8 << "p03d8";
}

void AccessibilityTest::everyControlNamed()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    TestApp t;
    if (n == 0) t.OpenMainMenu(); else t.OpenExercise(n);
    platform::Form* form = t.program->FormByName(window);
    // In the middle of a run too, with the key chart shown and the pictures up.
    if (n != 0) {
        t.Click(window, "Command1");
        for (QAbstractButton* b : form->Client()->findChildren<QAbstractButton*>()) {
            if (b->text() == "&Char") b->click();
        }
        t.TakeBoxes();
    }
    const QStringList faults = Faults(form->Window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void AccessibilityTest::splashAndAboutNamed()
{
    TestApp t;
    t.program->Start();
    QStringList faults = Faults(t.program->Sobre().Window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    t.program->Sobre().Timer1_Timer();
    t.Settle();
    t.program->Alap().mnuabout_Click();
    faults = Faults(t.program->Sobre().Window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void AccessibilityTest::answerBoxesReadTheirText()
{
    TestApp t;
    t.OpenExercise(7);
    auto* box = t.Ctl<QLineEdit>("p03d7", "Text2");
    box->setText(QStringLiteral("a hármas"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QVERIFY(face && face->textInterface());
    QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()),
             QStringLiteral("a hármas"));
}

void AccessibilityTest::messageBoxReadsItsTitleAndText()
{
    platform::QtServices real;
    QString name;
    QString read;
    QTimer::singleShot(50, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QVERIFY(face);
        name = face->text(QAccessible::Name);
        // A screen reader reads the box's text from its label.
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface* child = face->child(i);
            if (child->role() == QAccessible::StaticText) read += child->text(QAccessible::Name);
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    real.MsgBox(platform::kExclamation, QStringLiteral("  Pelko!  ---  3. lecke: 1."),
                QStringLiteral("Sorry, it's wrong. Try again. Pay attention to the spelling too."),
                nullptr);
    QCOMPARE(name, QStringLiteral("  Pelko!  ---  3. lecke: 1."));
    QVERIFY2(read.contains(QStringLiteral("Sorry, it's wrong.")), qPrintable(read));
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
