// Drives the real windows through a short, fixed session and saves a picture of each: the
// splash, the main menu, the About window and every exercise window in the middle of a run.
// Run it under a display (scripts/screenshots.sh starts Xvfb); the draw is scripted so the
// pictures show the same items every time.
#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/verbs/p03d8.h"
#include "frame/mapkey.h"
#include "platform/application.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/services.h"
#include "platform/subscript.h"
#include "shell/alap.h"
#include "shell/program.h"
#include "shell/sobre.h"
#include "support/doubles.h"

using platform::ScriptedRandom;

namespace {

// Set once by main before the first picture is taken; Save only reads it.
QString outDir;

// Runs the event loop while it waits, so timers, repaints and window changes go on; a plain sleep
// would hold them up.
void Wait(int ms = 150)
{
    QTest::qWait(ms);
}

// The picture is cut out of the screen by the window's frame rectangle, so the title bar and
// borders are in it. Anything lying over the window would be too, hence the raise and the longer
// wait before the grab. A picture that can't be written ends the run through qFatal.
void Save(platform::Form& form, const QString& name)
{
    QMainWindow* window = form.Window();
    window->raise();
    window->activateWindow();
    Wait(400);
    const QRect frame = window->frameGeometry();
    const QPixmap shot =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (!shot.save(path)) qFatal("cannot write %s", qPrintable(path));
    qInfo("%s", qPrintable(path));
}

// Sets the focus itself, so a button may be clicked between two calls. The keys add to what the
// box already holds; nothing is cleared first.
void Type(platform::Form& form, const char* box, const QString& text)
{
    QWidget* target = form.Ctl(QString::fromLatin1(box));
    target->setFocus();
    QTest::keyClicks(target, keymap::EnglishKeysFor(text));
}

void Enter(platform::Form& form, const char* box)
{
    QTest::keyClick(form.Ctl(QString::fromLatin1(box)), Qt::Key_Return);
    Wait(30);
}

void Click(platform::Form& form, const char* button)
{
    QTest::mouseClick(form.Ctl<QAbstractButton>(QString::fromLatin1(button)), Qt::LeftButton);
    Wait(60);
}

// Five draws are scripted before Start is clicked. Three are answered at once, the fourth after a
// wrong try, and the fifth is left half typed for the picture.
void SuffixRun(Program& program, ScriptedRandom& rnd)
{
    p03d1& w = program.P03d1();
    rnd.Set({ScriptedRandom::For(0, 0, 17), ScriptedRandom::For(10, 0, 17),
             ScriptedRandom::For(4, 0, 17), ScriptedRandom::For(8, 0, 17),
             ScriptedRandom::For(7, 0, 17)});
    Click(w, "Command1");
    for (const char* ending : {"ban", "ben", "ban"}) {
        Type(w, "Text2", QString::fromUtf8(ending));
        Enter(w, "Text2");
    }
    // A wrong first try, then the right one: logged with a star.
    Type(w, "Text2", QStringLiteral("ban"));
    Enter(w, "Text2");
    // Type adds to the box, so a leftover "ban" would turn the second try into "banben".
    w.Ctl<QLineEdit>(QStringLiteral("Text2"))->clear();
    Type(w, "Text2", QStringLiteral("ben"));
    Enter(w, "Text2");
    Click(w, "Command11");
    Type(w, "Text2", QStringLiteral("be"));
    Save(w, QStringLiteral("suffix"));
}

// Two runs in the one window, each with its own script of draws set before its Start.
void SentenceRuns(Program& program, ScriptedRandom& rnd)
{
    p03d4& w = program.P03d4();
    rnd.Set({ScriptedRandom::For(0, 0, 11), ScriptedRandom::For(4, 0, 11),
             ScriptedRandom::For(7, 0, 11), ScriptedRandom::For(10, 0, 11)});
    Click(w, "Command1");
    for (int i = 0; i < 3; ++i) {
        const QString answer = platform::At(w.Answers, w.CurIndex);
        // Only the part of the answer after the prompt is typed: with a prompt of 4 characters and
        // an answer of 10, the last 6. CurIndex is read again on each pass, because the item
        // changes between answers.
        Type(w, "Text1", answer.mid(platform::At(w.Prompts, w.CurIndex).size()));
        Enter(w, "Text1");
    }
    Type(w, "Text1", QStringLiteral("o"));
    Save(w, QStringLiteral("sentence"));

    Click(w, "Command12");  // exercise 6, in place
    rnd.Set({ScriptedRandom::For(56, 56, 62), ScriptedRandom::For(57, 56, 62),
             ScriptedRandom::For(59, 56, 62)});
    // Three draws and two answers, so the picture shows the third item still open.
    Click(w, "Command1");
    for (int i = 0; i < 2; ++i) {
        const QString answer = platform::At(w.Answers, w.CurIndex);
        Type(w, "Text1", answer.mid(platform::At(w.Prompts, w.CurIndex).size()));
        Enter(w, "Text1");
    }
    Save(w, QStringLiteral("sentence-verbs"));
}

// Four draws: three answered in full, with no prompt to skip, and the fourth left at "a he".
void NumbersRun(Program& program, ScriptedRandom& rnd)
{
    p03d7& w = program.P03d7();
    rnd.Set({ScriptedRandom::For(0, 0, 15), ScriptedRandom::For(6, 0, 15),
             ScriptedRandom::For(7, 0, 15), ScriptedRandom::For(9, 0, 15)});
    Click(w, "Command1");
    for (int i = 0; i < 3; ++i) {
        Type(w, "Text2", platform::At(w.Answers, w.CurIndex));
        Enter(w, "Text2");
    }
    Type(w, "Text2", QStringLiteral("a he"));
    Save(w, QStringLiteral("numbers"));
}

// Takes no script of draws: the boxes are filled by gap number, 0 to 5 entered and 6 left half
// typed.
void VerbsRun(Program& program)
{
    p03d8& w = program.P03d8();
    Click(w, "Command1");
    for (int gap = 0; gap < 6; ++gap) {
        const QString box = QStringLiteral("Text1(%1)").arg(gap);
        // The bytes qPrintable points to last only until the end of the statement, so it is called
        // afresh for each use.
        Type(w, qPrintable(box), platform::At(w.FormsAlbert, gap));
        Enter(w, qPrintable(box));
    }
    Type(w, "Text1(6)", QStringLiteral("besz"));
    Click(w, "Command10");
    Save(w, QStringLiteral("verbs"));
}

}  // namespace

// An exception out of a developer tool's main ends it through std::terminate, which names the
// exception: as good a report as a handler here would give.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    platform::InstallFontSubstitutes();
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outDir);

    // The services and the draw are declared before the program that is given them, so they are
    // destroyed after it.
    platform::RecordingServices sys;
    ScriptedRandom rnd;
    Program program(sys, rnd);
    program.Start();
    // Taken before the wait for the main menu, while the splash is still up. The same window
    // serves as the About window further down.
    Save(program.Sobre(), QStringLiteral("splash"));
    while (!program.Alap().IsVisible()) Wait(20);
    Save(program.Alap(), QStringLiteral("main-menu"));
    program.Alap().mnuabout_Click();
    Save(program.Sobre(), QStringLiteral("about"));
    Click(program.Sobre(), "Command1");

    // From here the order is fixed: each run leaves its window open, and the next exercise is
    // entered by a button on that window.
    Click(program.Alap(), "Button1");
    SuffixRun(program, rnd);
    Click(program.P03d1(), "Command16");  // "&4"
    SentenceRuns(program, rnd);
    Click(program.P03d4(), "Command13");  // "&7"
    NumbersRun(program, rnd);
    Click(program.P03d7(), "Command14");  // "&8"
    VerbsRun(program);
    return 0;
}
