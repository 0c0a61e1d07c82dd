// A ninth exercise added as the table's row and a small window of its own: everything that
// counts exercises follows the table, with nothing else written for it.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QtTest>
#include <set>
#include <vector>

#include "frame/exercisewindow.h"
#include "frame/host.h"
#include "frame/shared.h"
#include "platform/twips.h"
#include "shell/alap.h"
#include "shell/exercises.h"
#include "support/testapp.h"

namespace {

// The smallest exercise window: Start, and the frame.
class Ninth : public ExerciseWindow {
public:
    explicit Ninth(Host& program) : ExerciseWindow(program, QStringLiteral("p03d9")) {}

protected:
    FrameLayout Frame() const override
    {
        FrameLayout f;
        f.background = Qt::white;
        f.closeCaption = QStringLiteral("Cl&ose");
        f.closeTw = QRect(2160, 0, 1095, 495);
        f.gotoLabelTw = QRect(4680, 120, 2055, 375);
        f.numberLeftsTw = {6840, 7440, 8040, 8640};
        f.charButtonName = "Command11";
        f.charButtonTw = QRect(0, 5280, 735, 495);
        f.chartName = "Label6";
        f.chartTw = QRect(960, 5280, 8175, 495);
        return f;
    }
    void CreateControls() override
    {
        QPushButton* start = AddButton(QStringLiteral("Command1"), QStringLiteral("&Start"),
                                       QRect(0, 0, 1095, 495), QFont());
        CreateFrame();
        SetTabOrder({{start, CloseButton()}, NumberButtons(), {CharButton()}});
    }
    void Load() override
    {
        program_.shared.SetTexts();
        Show();
    }
};

std::unique_ptr<ExerciseWindow> MakeNinth(Host& program)
{
    return std::make_unique<Ninth>(program);
}

// The program's table with the ninth row after it.
std::vector<Exercise> NineRows()
{
    std::vector<Exercise> rows(Exercises().begin(), Exercises().end());
    rows.push_back(
        {9, MakeNinth, false, "Label9", "A ninth exercise.", ":/assets/button1.svg", ""});
    return rows;
}

// The window's tab stops by name, in the order the Tab key reaches them from its first go-to
// button.
QStringList TabStops(ExerciseWindow& window)
{
    QStringList stops;
    QWidget* first = window.NumberButton(1);
    QWidget* at = first;
    do {
        if (at->focusPolicy() & Qt::TabFocus) stops << at->objectName();
        at = at->nextInFocusChain();
    } while (at != first);
    return stops;
}

}  // namespace

class TableTest : public QObject {
    Q_OBJECT
private slots:
    void mainMenuHasARowPerExercise();
    void everyWindowHasAGoToButtonPerExercise_data();
    void everyWindowHasAGoToButtonPerExercise();
    void testsTakeTheNewWindow();
};

void TableTest::mainMenuHasARowPerExercise()
{
    const std::vector<Exercise> rows = NineRows();
    TestApp eight;
    eight.OpenMainMenu();
    const int eightHigh = eight.program->Alap().Window()->height();
    const QRect eightEnd = eight.Ctl("alap", "Command1")->geometry();
    TestApp nine(rows);
    QCOMPARE(nine.program->ExerciseCount(), 9);
    nine.OpenMainMenu();
    // One row more, 600 twips, and End below it.
    QCOMPARE(nine.program->Alap().Window()->height(), eightHigh + platform::Px(600));
    QCOMPARE(nine.Ctl("alap", "Command1")->geometry(), eightEnd.translated(0, platform::Px(600)));
    QCOMPARE(nine.Ctl("alap", "Button9")->geometry(), platform::PxRect(360, 5880, 1095, 510));
    QCOMPARE(nine.Ctl<QLabel>("alap", "Label9")->text(), QStringLiteral("A ninth exercise."));
    nine.Click("alap", "Button9");
    QVERIFY(nine.program->FormByName("p03d9")->IsVisible());
    QVERIFY(!nine.program->Alap().IsLoaded());
}

void TableTest::everyWindowHasAGoToButtonPerExercise_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    const std::vector<Exercise> rows = NineRows();
    const TestApp t(rows);
    for (const auto& [n, window] : ExerciseWindowsOf(*t.program))
        QTest::newRow(qPrintable(window)) << n << window;
}

// Nine go-to buttons in every window, each named, in the grid's third row for the ninth, all
// reached by Tab in order, and each entering its exercise.
void TableTest::everyWindowHasAGoToButtonPerExercise()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    const std::vector<Exercise> rows = NineRows();
    TestApp t(rows);
    t.OpenExercise(n);
    auto* form = dynamic_cast<ExerciseWindow*>(t.program->FormByName(window));
    QVERIFY(form && form->IsVisible());
    std::set<QString> names;
    for (int k = 1; k <= 9; ++k) {
        QPushButton* button = form->NumberButton(k);
        QCOMPARE(button->text(), QStringLiteral("&%1").arg(k));
        QCOMPARE(button->accessibleName(), QStringLiteral("Exercise %1").arg(k));
        QCOMPARE(button->objectName(), GotoButtonName(rows[std::size_t(k - 1)], window));
        names.insert(button->objectName());
    }
    QCOMPARE(names.size(), std::size_t(9));
    QCOMPARE(form->NumberButton(9)->y(), platform::Px(960));
    QCOMPARE(form->NumberButton(9)->x(), form->NumberButton(1)->x());
    // Tab reaches the ninth right after the eighth, the rest as in the window of eight.
    QStringList expected;
    if (window == "p03d9") {
        for (int k = 1; k <= 9; ++k) expected << form->NumberButton(k)->objectName();
        expected += QStringList{"Command11", "Command1", "Command3"};
    } else {
        TestApp eight;
        eight.OpenExercise(n);
        auto* same = dynamic_cast<ExerciseWindow*>(eight.program->FormByName(window));
        QVERIFY(same);
        expected = TabStops(*same);
        expected.insert(expected.indexOf(same->NumberButton(8)->objectName()) + 1, "Goto9");
    }
    QCOMPARE(TabStops(*form), expected);
    // To the ninth, or from it to the first.
    const int to = window == "p03d9" ? 1 : 9;
    QTest::mouseClick(form->NumberButton(to), Qt::LeftButton);
    t.Settle();
    QVERIFY(!form->IsLoaded());
    ExerciseWindow& opened = t.program->WindowOf(to);
    QVERIFY(opened.IsVisible());
    QVERIFY(!opened.NumberButton(to)->isEnabled());
}

// The tests' tables of windows are made from the program's: the ninth window is among them.
void TableTest::testsTakeTheNewWindow()
{
    const std::vector<Exercise> rows = NineRows();
    const TestApp t(rows);
    const std::vector<std::pair<int, QString>> windows = ExerciseWindowsOf(*t.program);
    QCOMPARE(windows.size(), std::size_t(5));
    QCOMPARE(windows.back(), (std::pair<int, QString>(9, QStringLiteral("p03d9"))));
}

PELKO_TEST_MAIN(TableTest)
#include "test_table.moc"
