/*
 * Drives the program through its windows and checks what a user would meet: the splash, the main
 * menu, the eight exercise entries, the about window, the message boxes and the end of the
 * program. Tests that need windows build a TestApp of their own, so settings and loaded windows do
 * not pass from one test to the next. They click controls by form and object name or call the
 * handlers directly, then read back captions, shared values and the boxes handed over by
 * TakeBoxes.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/verbs/p03d8.h"
#include "platform/controls.h"
#include "shell/alap.h"
#include "shell/hatter.h"
#include "shell/projectinfo.h"
#include "shell/sobre.h"
#include "support/testapp.h"

// Qt Test finds the tests through the private slots. A slot ending in _data is not a test itself:
// it fills the table for the slot of the same name without the ending, which then runs once for
// each row, so the two names must change together.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void splashTurnsOnceThenOpensMainMenu();
    void mainMenuCaptionIsAlwaysTheBaseTitle();
    void entryFromMainMenu_data();
    void entryFromMainMenu();
    void exerciseNoKeptOnEntriesSevenAndEight();
    void aboutWhileOpenDoesNotReload();
    void aboutHasOnlyOkToClose();
    void howToMessage();
    void infoMessageLayout();
    void infoTextTerms_data();
    void infoTextTerms();
    void aboutReachesMoreInformationByKeyboard_data();
    void aboutReachesMoreInformationByKeyboard();
    void endEndsTheProgram();
    void backgroundKeepsItsStateWhenTheMenuReturns_data();
    void backgroundKeepsItsStateWhenTheMenuReturns();
};

void ShellTest::splashTurnsOnceThenOpensMainMenu()
{
    TestApp t;
    t.program->Start();
    sobre& s = t.program->Sobre();
    QVERIFY(s.IsVisible());
    QCOMPARE(s.Caption(), QStringLiteral("  About Pelko!"));
    QVERIFY(s.IsTopmost());
    QVERIFY(!s.Ctl(QStringLiteral("Command1"))->isVisible());
    QCOMPARE(s.Window()->cursor().shape(), Qt::WaitCursor);
    // Read before the event loop has had time to tick, so this is the picture the splash begins
    // with. It must match Image3.
    const QString start = s.Ctl<platform::Picture>("Image1")->PictureName();
    QCOMPARE(start, s.Ctl<platform::Picture>("Image3")->PictureName());
    // Real timers: the picture turns at 700 ms, the menu opens at 800 ms. Each is seen at the
    // splash's own ticks (connected after the window's handler, so run after it), not by
    // sampling the clock, which a busy machine may let both ticks pass between.
    int turns = 0;
    // Starts at -1 so that a Timer1 tick that was never seen cannot be taken for a tick seen after
    // zero turns.
    int turnsAtMenu = -1;
    QString shownAfterTurn;
    // The lambdas hold references to this function's locals, so the splash's timers must not tick
    // after the function has returned.
    QObject::connect(s.Ctl<QTimer>("Timer2"), &QTimer::timeout, [&] {
        ++turns;
        shownAfterTurn = s.Ctl<platform::Picture>("Image1")->PictureName();
    });
    // Copies the count at the moment Timer1 ticks. Reading turns after the wait below could not
    // tell which of the two ticks came first.
    QObject::connect(s.Ctl<QTimer>("Timer1"), &QTimer::timeout, [&] { turnsAtMenu = turns; });
    // The 30 seconds are a ceiling for slow machines. The wait runs the event loop, which lets the
    // timers tick, and ends as soon as the menu is visible.
    QTRY_VERIFY_WITH_TIMEOUT(t.program->Alap().IsVisible(), 30000);
    QVERIFY(!s.IsLoaded());
    QCOMPARE(turnsAtMenu, 1);
    QCOMPARE(shownAfterTurn, QStringLiteral(":/assets/turn2.svg"));
    QCOMPARE(t.shared().AboutShown, 1);
    QVERIFY(t.program->Hatter().IsVisible());
    QVERIFY(t.program->Hatter().Window()->isMaximized());
    QCOMPARE(t.program->Hatter().Caption(), QStringLiteral("   P E L K O  !"));
}

void ShellTest::mainMenuCaptionIsAlwaysTheBaseTitle()
{
    TestApp t;
    // Entry 2 puts "2." after the base title. Closing the exercise must bring back the title
    // without it, both in the menu's caption and in the shared text.
    t.OpenExercise(2);
    QCOMPARE(t.program->P03d1().Caption(), QStringLiteral("  Pelko!  ---  3. lecke: 2."));
    t.Click("p03d1", "Command3");
    QVERIFY(!t.program->P03d1().IsLoaded());
    QCOMPARE(t.program->Alap().Caption(), QStringLiteral("  Pelko!  ---  3. lecke:"));
    QCOMPARE(t.shared().TitleText, QStringLiteral("  Pelko!  ---  3. lecke:"));
}

void ShellTest::entryFromMainMenu_data()
{
    // Values in a row are streamed in the order of these columns, and their types must match those
    // named in QFETCH.
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<int>("exerciseNo");
    QTest::newRow("1") << 1 << "p03d1"
                       << "Command10" << 1;
    QTest::newRow("2") << 2 << "p03d1"
                       << "Command5" << 2;
    QTest::newRow("3") << 3 << "p03d1"
                       << "Command13" << 3;
    QTest::newRow("4") << 4 << "p03d4"
                       << "Command7" << 4;
    QTest::newRow("5") << 5 << "p03d4"
                       << "Command11" << 5;
    QTest::newRow("6") << 6 << "p03d4"
                       << "Command12" << 6;
    // Entries 7 and 8 do not set ExerciseNo, so a fresh program still holds 0 here. Entries 1 to 6
    // store their own number.
    QTest::newRow("7") << 7 << "p03d7"
                       << "Command8" << 0;
    QTest::newRow("8") << 8 << "p03d8"
                       << "Command14" << 0;
}

void ShellTest::entryFromMainMenu()
{
    QFETCH(int, n);
    QFETCH(QString, window);
    QFETCH(QString, disabled);
    QFETCH(int, exerciseNo);
    TestApp t;
    t.OpenExercise(n);
    QVERIFY(!t.program->Alap().IsLoaded());
    platform::Form* target = t.program->FormByName(window);
    QVERIFY(target->IsVisible());
    QCOMPARE(t.program->LoadedExercise(), target);
    QCOMPARE(t.shared().ExerciseNo, exerciseNo);
    // Looks at the number buttons alone: a caption of exactly two characters, an ampersand and a
    // digit, such as "&7". Other captions are skipped. Of the number buttons, the one for the
    // entry just opened must be disabled and the rest enabled.
    for (auto* button : target->Client()->findChildren<QAbstractButton*>()) {
        const QString caption = button->text();
        if (caption.size() != 2 || caption[0] != u'&' || !caption[1].isDigit()) continue;
        QCOMPARE(button->isEnabled(), button->objectName() != disabled);
    }
    // Entries 1 to 3 share one window, so the label shows which exercise was loaded: n = 2 reads
    // numbers[1], "2.".
    if (n <= 3) {
        const char* numbers[] = {"1.", "2.", "3."};
        QCOMPARE(target->Ctl<QLabel>("Label7")->text(), QString::fromLatin1(numbers[n - 1]));
    }
    if (n == 7) {
        QCOMPARE(target->Ctl<QLabel>("Label7")->text(), QStringLiteral("7."));
        QCOMPARE(target->Ctl<QLabel>("Label2")->text(),
                 QStringLiteral("Write the numbers in words:"));
    }
}

void ShellTest::exerciseNoKeptOnEntriesSevenAndEight()
{
    TestApp t;
    // Entry 5 leaves a number other than 0, so the check after the move to 7 can tell a kept value
    // from one that was reset.
    t.OpenExercise(5);
    t.Click("p03d4", "Command13");  // "&7"
    QCOMPARE(t.shared().ExerciseNo, 5);
    QVERIFY(!t.program->P03d4().IsLoaded());
    t.Click("p03d7", "Command14");  // "&8"
    QVERIFY(t.program->P03d8().IsVisible());
    QVERIFY(!t.program->P03d7().IsLoaded());
}

void ShellTest::aboutWhileOpenDoesNotReload()
{
    TestApp t;
    t.OpenMainMenu();
    // Opened from the menu, the same form behaves differently from the splash: the button shows,
    // Timer1 stays idle and the cursor is the plain arrow.
    t.program->Alap().mnuabout_Click();
    sobre& s = t.program->Sobre();
    QVERIFY(s.IsVisible());
    QVERIFY(s.Ctl("Command1")->isVisible());
    QVERIFY(!s.Ctl<QTimer>("Timer1")->isActive());
    QCOMPARE(s.Window()->cursor().shape(), Qt::ArrowCursor);
    // Calls the tick handler directly instead of waiting. The picture moves off turn1, so a second
    // load would show itself by going back to it.
    s.Timer2_Timer();
    QCOMPARE(s.Ctl<platform::Picture>("Image1")->PictureName(),
             QStringLiteral(":/assets/turn2.svg"));
    // Kept for comparing pointers: the second click on the menu must leave the same window in
    // place, not build another.
    QMainWindow* window = s.Window();
    t.program->Alap().mnuabout_Click();
    QCOMPARE(s.Window(), window);
    // Not loaded again: the picture cycle goes on where it was.
    QCOMPARE(s.Ctl<platform::Picture>("Image1")->PictureName(),
             QStringLiteral(":/assets/turn2.svg"));
    t.Click("sobre", "Command1");
    QVERIFY(!s.IsLoaded());
    // A new opening starts the cycle again.
    t.program->Alap().mnuabout_Click();
    QCOMPARE(s.Ctl<platform::Picture>("Image1")->PictureName(),
             QStringLiteral(":/assets/turn1.svg"));
}

void ShellTest::aboutHasOnlyOkToClose()
{
    TestApp t;
    t.OpenMainMenu();
    t.program->Alap().mnuabout_Click();
    const Qt::WindowFlags flags = t.program->Sobre().Window()->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    // A close request from outside the form must be refused, so the window is still visible
    // afterwards.
    t.program->Sobre().Window()->close();
    QVERIFY(t.program->Sobre().IsVisible());
    // Access keys reach a button through the shortcuts of the active window, so the key press must
    // wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(t.program->Sobre().Window()));
    // An access key clicks its button after the button's short press animation.
    QTest::keyClick(t.program->Sobre().Window(), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(!t.program->Sobre().IsLoaded());
}

void ShellTest::howToMessage()
{
    TestApp t;
    t.OpenMainMenu();
    t.program->Alap().mnuHow_Click();
    const auto boxes = t.TakeBoxes();
    // A failed QCOMPARE returns from the test, so boxes[0] is not read when no box was shown.
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0].style, platform::kInformation);
    QCOMPARE(boxes[0].title, QStringLiteral("  Pelko!  ---  3. lecke:     How to ..."));
    QCOMPARE(
        boxes[0].text,
        QStringLiteral("Select the exercise you want to work with by clicking on its number. "
                       "(All of them correspond to those in the part D of  \"Pelko Vandrelo!\".)"));
}

void ShellTest::aboutReachesMoreInformationByKeyboard_data()
{
    QTest::addColumn<int>("key");
    // The column holds int, so the key is cast here and cast back to Qt::Key where it is pressed.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// About opens on OK, which says the window's text; Tab goes on to the information picture,
// which Enter or Space opens. On the splash the picture is no tab stop.
void ShellTest::aboutReachesMoreInformationByKeyboard()
{
    QFETCH(int, key);
    TestApp t;
    // Begins at the splash to check the picture's focus policy there, before the same form is
    // opened from the menu.
    t.program->Start();
    QCOMPARE(t.Ctl<platform::Picture>("sobre", "Image2")->focusPolicy(), Qt::NoFocus);
    t.OpenMainMenu();
    t.program->Alap().mnuabout_Click();
    auto* picture = t.Ctl<platform::Picture>("sobre", "Image2");
    auto* ok = t.Ctl<QAbstractButton>("sobre", "Command1");
    QVERIFY(ok->accessibleName().contains(QStringLiteral("Hungarian as a foreign language")));
    // Without an active window QApplication::focusWidget() gives null, and the focus checks below
    // would fail for the wrong reason.
    ok->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ok->window()));
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), picture);
    // Moving the focus must not open anything by itself. This also means that the box found later
    // came from the key.
    QVERIFY(t.TakeBoxes().empty());
    QTest::keyClick(picture, Qt::Key(key));
    const auto boxes = t.TakeBoxes();
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0].title, QStringLiteral("About Pelko!"));
}

void ShellTest::infoMessageLayout()
{
    TestApp t;
    t.OpenMainMenu();
    t.program->Alap().mnuabout_Click();
    t.program->Sobre().Image2_Click();
    const auto boxes = t.TakeBoxes();
    QCOMPARE(boxes.size(), size_t(1));
    QCOMPARE(boxes[0].style, platform::kInformation);
    QCOMPARE(boxes[0].title, QStringLiteral("About Pelko!"));
    // The build's own contact, or none: then no line asks to write.
    const bool contact = projectinfo::kContact[0] != u'\0';
    const QStringList parts = boxes[0].text.split(QStringLiteral("\r\n"));
    // Three parts are a paragraph, an empty line and the licence. A contact adds an empty line,
    // the request and the contact line, which makes six.
    QCOMPARE(parts.size(), contact ? 6 : 3);
    QCOMPARE(boxes[0].text.contains(QStringLiteral("write to")), contact);
    QVERIFY(parts[2].endsWith(
        QStringLiteral("Its source is %1.").arg(QString::fromUtf16(projectinfo::kSourcePlace))));
}

// The paragraphs five spaces in, the licence told truly, and the request for remarks with the
// contact line under it only where there is a contact.
void ShellTest::infoTextTerms_data()
{
    QTest::addColumn<QString>("contact");
    // A null QString counts as empty, so this row takes the three-part path.
    QTest::newRow("no contact") << QString();
    QTest::newRow("a contact") << QStringLiteral("remarks@pelko.test");
}

void ShellTest::infoTextTerms()
{
    QFETCH(QString, contact);
    const QString place = QStringLiteral("in the folder");
    // Called without a window or a TestApp, so both cases can be tested whatever contact the build
    // itself has.
    const QString text = sobre::InfoText(QStringLiteral("\r\n"), {contact, place});
    const QStringList parts = text.split(QStringLiteral("\r\n"));
    QCOMPARE(parts.size(), contact.isEmpty() ? 3 : 6);
    QVERIFY(parts[1].isEmpty());
    // Paragraphs stand at even indexes: 0 and 2, and also 4 with a contact. The step of two passes
    // over the empty lines and the contact line at 5, which has its own indent. The second check
    // makes the indent exactly five spaces, not more.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QVERIFY(parts[i].startsWith(QString(5, u' ')));
        QVERIFY(parts[i][5] != u' ');
    }
    QCOMPARE(parts[2], QString(5, u' ') +
                           QStringLiteral("Pelko! is free software under the GNU General Public "
                                          "License, version 3 or any later version, which allows "
                                          "you to copy it, change it and pass it on. Its source "
                                          "is in the folder."));
    // Indexes 3 to 5 exist only with a contact, so the row without one must stop here.
    if (contact.isEmpty()) return;
    QVERIFY(parts[3].isEmpty());
    // The two conditions together require exactly two spaces after the colon.
    QVERIFY(parts[4].endsWith(QStringLiteral("Please write to:  ")) &&
            !parts[4].endsWith(QStringLiteral("   ")));
    QCOMPARE(parts[5], QString(49, u' ') + contact);
}

void ShellTest::endEndsTheProgram()
{
    TestApp t;
    t.OpenMainMenu();
    t.Click("alap", "Command1");
    // The end is recorded as a flag and the test process goes on, so the background can be checked
    // afterwards.
    QVERIFY(t.sys.ended);
    QVERIFY(!t.program->Hatter().IsLoaded());
}

void ShellTest::backgroundKeepsItsStateWhenTheMenuReturns_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("restored") << Qt::WindowNoState;
    QTest::newRow("minimised") << Qt::WindowMinimized;
}

void ShellTest::backgroundKeepsItsStateWhenTheMenuReturns()
{
    QFETCH(Qt::WindowState, state);
    TestApp t;
    t.OpenExercise(1);
    QMainWindow* background = t.program->Hatter().Window();
    // The background starts maximised, which neither row uses, so maximising it again on the
    // menu's return would be noticed.
    QVERIFY(background->isMaximized());
    background->setWindowState(state);
    // Close loads the main menu again, and its load shows the background once more.
    t.Click("p03d1", "Command3");
    QVERIFY(t.program->Alap().IsVisible());
    QCOMPARE(t.program->Hatter().Window(), background);
    // Qt counts a minimised window as visible, so this holds for both rows.
    QVERIFY(background->isVisible());
    // windowState() returns a set of flags, so the expected state is turned into one. Equality
    // also rules out an added maximised flag.
    QCOMPARE(background->windowState(), Qt::WindowStates(state));
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(ShellTest)
#include "test_shell.moc"
