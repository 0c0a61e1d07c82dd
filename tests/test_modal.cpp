// Windows and real message boxes: what may happen while a box runs its own modal loop (a click
// or timer landing inside it, its window unloaded under it), and the program's end with its
// last window. Each box here is real and answered from inside its loop.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "platform/controls.h"
#include "shell/alap.h"
#include "shell/hatter.h"
#include "shell/sobre.h"
#include "support/testapp.h"

namespace {

const char* WindowOf(int exercise)
{
    return exercise <= 3 ? "p03d1" : "p03d7";
}

// The exercise from the main menu, started, with a wrong answer typed; Enter would show the
// wrong-answer box.
void WrongAnswerReady(TestApp& t, int exercise)
{
    const QString w = QString::fromLatin1(WindowOf(exercise));
    t.OpenExercise(exercise);
    t.Click(w, "Command1");
    t.Type(w, "Text2", QStringLiteral("xq"));
}

// Answers the item on show without typing: the word box emptied, the whole answer in the
// suffix box.
void AnswerRight(TestApp& t)
{
    p03d1& w = t.program->P03d1();
    w.Ctl<QLineEdit>("Text1")->clear();
    w.Ctl<QLineEdit>("Text2")->setText(w.Expected);
    QTest::keyClick(w.Ctl("Text2"), Qt::Key_Return);
}

}  // namespace

class ModalTest : public QObject {
    Q_OBJECT
private slots:
    void accessKeyActsBeforeTheNextKey();
    void windowUnloadedUnderItsBox_data();
    void windowUnloadedUnderItsBox();
    void handlerEndsWhenItsWindowWentDuringTheBox();
    void splashTimerWaitsForTheInfoBox();
    void clickUnderWayDoesNotActAfterABox();
    void programEndsWithItsLastWindow();
};

// Alt+4 and at once Enter: the switch to exercise 4 is done before the Enter is handled, so
// the Enter acts there and no wrong-answer box opens over the window being left.
void ModalTest::accessKeyActsBeforeTheNextKey()
{
    TestApp t(TestApp::Boxes::kReal);
    RealBoxes boxes;
    WrongAnswerReady(t, 3);
    QWidget* answer = t.Ctl("p03d1", "Text2");
    QTest::keyClick(answer, '4', Qt::AltModifier);
    // The Enter goes where the keyboard focus is now, as a real key would.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : answer, Qt::Key_Return);
    TestApp::Settle();
    QVERIFY2(boxes.failure.isEmpty(), qPrintable(boxes.failure));
    QCOMPARE(boxes.seen.size(), size_t(0));
    QCOMPARE(t.live.beeps, 0);
    QVERIFY(t.program->P03d4().IsLoaded());
    QVERIFY(!t.program->P03d1().IsLoaded());
}

void ModalTest::windowUnloadedUnderItsBox_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<bool>("byFrame");
    QTest::newRow("suffix, a go-to click lands in the box") << 3 << false;
    QTest::newRow("numbers, a go-to click lands in the box") << 7 << false;
    QTest::newRow("suffix, closed from its frame") << 3 << true;
}

// The box stays up and readable; its window is hidden at once but destroyed only after the
// box, and the handler that showed the box ends with it.
void ModalTest::windowUnloadedUnderItsBox()
{
    QFETCH(int, exercise);
    QFETCH(bool, byFrame);
    TestApp t(TestApp::Boxes::kReal);
    RealBoxes boxes;
    WrongAnswerReady(t, exercise);
    platform::Form& form = *t.program->FormByName(QString::fromLatin1(WindowOf(exercise)));
    const QPointer<QMainWindow> window = form.Window();
    bool boxStayed = false;
    bool windowHidden = false;
    bool windowAlive = false;
    boxes.during = [&](QMessageBox* box) {
        if (byFrame)
            window->close();
        else
            QTest::mouseClick(form.Ctl<QPushButton>("Command16"), Qt::LeftButton);
        QTest::qWait(20);
        boxStayed = box->isVisible();
        windowHidden = window && !window->isVisible();
        windowAlive = !window.isNull();
    };
    t.Enter(WindowOf(exercise), "Text2");
    QVERIFY2(boxes.failure.isEmpty(), qPrintable(boxes.failure));
    QCOMPARE(boxes.seen.size(), size_t(1));
    QCOMPARE(boxes.seen[0].text, t.shared().WrongText);
    QVERIFY(boxStayed);
    QVERIFY(windowHidden);
    QVERIFY(windowAlive);
    QVERIFY(!form.IsLoaded());
    QTRY_VERIFY(window.isNull());
    QCOMPARE(t.program->P03d4().IsLoaded(), !byFrame);
    QVERIFY(!t.program->Alap().IsLoaded());
}

// The last right answer shows the completion box; meanwhile the learner's earlier clicks take
// them to exercise 4 and back to a fresh exercise 1. What the handler would have done after
// the box (Restart, counts reset) must not land on the fresh window.
void ModalTest::handlerEndsWhenItsWindowWentDuringTheBox()
{
    TestApp t(TestApp::Boxes::kReal);
    RealBoxes boxes;
    t.OpenExercise(1);
    t.Click("p03d1", "Command1");
    boxes.during = [&](QMessageBox*) {
        QTest::mouseClick(t.Ctl<QPushButton>("p03d1", "Command16"), Qt::LeftButton);
        QTest::mouseClick(t.Ctl<QPushButton>("p03d4", "Command10"), Qt::LeftButton);
    };
    for (int i = 0; i < 100 && boxes.seen.empty(); ++i) AnswerRight(t);
    TestApp::Settle();
    QVERIFY2(boxes.failure.isEmpty(), qPrintable(boxes.failure));
    QCOMPARE(boxes.seen.size(), size_t(1));
    QCOMPARE(boxes.seen[0].text, t.shared().DoneText);
    p03d1& fresh = t.program->P03d1();
    QVERIFY(fresh.IsLoaded());
    QVERIFY(!t.program->P03d4().IsLoaded());
    QCOMPARE(fresh.Ctl<QPushButton>("Command1")->text(), QStringLiteral("&Start"));
    QVERIFY(fresh.Ctl("Command1")->isEnabled());
}

// The splash's timer falls due while its information box is open: the box stays readable
// until its OK, then the main menu comes and the splash goes.
void ModalTest::splashTimerWaitsForTheInfoBox()
{
    TestApp t(TestApp::Boxes::kReal);
    RealBoxes boxes;
    bool menuDuringBox = true;
    bool splashDuringBox = false;
    bool boxStayed = false;
    bool menuTickFell = false;
    boxes.during = [&](QMessageBox* box) {
        // Until the splash's own 800 ms tick has fallen (and been held), however long that
        // takes on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(menuTickFell, 30000);
        menuDuringBox = t.program->Alap().IsLoaded();
        splashDuringBox = t.program->Sobre().IsVisible();
        boxStayed = box->isVisible();
    };
    t.program->Start();
    QObject::connect(t.Ctl<QTimer>("sobre", "Timer1"), &QTimer::timeout,
                     [&] { menuTickFell = true; });
    QTest::mouseClick(t.Ctl("sobre", "Image2"), Qt::LeftButton);
    QVERIFY2(boxes.failure.isEmpty(), qPrintable(boxes.failure));
    QCOMPARE(boxes.seen.size(), size_t(1));
    QVERIFY(boxStayed);
    QVERIFY(!menuDuringBox);
    QVERIFY(splashDuringBox);
    QTRY_VERIFY(t.program->Alap().IsVisible());
    QTRY_VERIFY(!t.program->Sobre().IsLoaded());
    QTest::qWait(1000);
    QVERIFY(t.program->Alap().IsVisible());
    QVERIFY(!t.program->Sobre().IsLoaded());
    QVERIFY(!t.live.ended);
}

// A button held down when a box opens does not click when it is released after the box: it
// loses its press with the focus, which the box takes.
void ModalTest::clickUnderWayDoesNotActAfterABox()
{
    TestApp t(TestApp::Boxes::kReal);
    RealBoxes boxes;
    t.OpenMainMenu();
    auto* four = t.Ctl<QAbstractButton>("alap", "Button4");
    QTest::mousePress(four, Qt::LeftButton);
    t.program->Alap().mnuHow_Click();
    QCOMPARE(boxes.seen.size(), size_t(1));
    QTest::mouseRelease(four, Qt::LeftButton);
    TestApp::Settle();
    QVERIFY(t.program->Alap().IsLoaded());
    QVERIFY(!t.program->P03d4().IsLoaded());
}

// About open from the main menu; the background window and the main menu closed from their
// frames; OK in About leaves no window, and the program ends.
void ModalTest::programEndsWithItsLastWindow()
{
    TestApp t;
    t.OpenMainMenu();
    t.program->Alap().mnuabout_Click();
    t.program->Hatter().Window()->close();
    t.program->Alap().Window()->close();
    TestApp::Settle();
    QVERIFY(t.program->Sobre().IsVisible());
    QVERIFY(!t.sys.ended);
    t.Click("sobre", "Command1");
    QTRY_VERIFY(t.sys.ended);
}

PELKO_TEST_MAIN(ModalTest)
#include "test_modal.moc"
