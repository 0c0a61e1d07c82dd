// Peak memory over a tour of all eight exercises beside two baselines, all on a private Xvfb:
// the one-label window (the floor for a window that shows text) and a bare empty window. The
// tour is this program run with --tour: the real windows with the message boxes recorded
// instead of shown and the clock-seeded draw; it goes from the splash through the main menu
// into each exercise, starts it, answers a few items right and one wrong, closes back to the
// menu and ends there. Each baseline is then left up for as long as that tour took. Each
// child's peak RSS comes from wait4(); the runs take turns.
//
//   bench_tour [-n RUNS] [LABEL [BARE]]
//   bench_tour --tour          (the tour alone, on $DISPLAY)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstring>
#include <functional>

#include "benchkit.h"
#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "exercises/verbs/p03d8.h"
#include "frame/answer.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/services.h"
#include "platform/svgicon.h"
#include "shell/alap.h"
#include "shell/program.h"
#include "support/doubles.h"

namespace {

using bench::Clock;
using bench::Fail;
using bench::Median;

// Right answers per exercise before the one wrong answer that ends its visit.
constexpr int kRightAnswers = 4;

// --- The tour (the child) ---------------------------------------------------------------------

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void WaitUntil(const std::function<bool()>& done, const char* what, int limitMs = 5000)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (Clock::now() > deadline) Fail(std::string("tour: timed out waiting for ") + what);
        Wait(10);
    }
}

void Check(bool ok, const std::string& what)
{
    if (!ok) Fail("tour: " + what);
}

void Key(QWidget* target, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Key by key into the box with the focus, then Return; the answers hold none of the keys the
// key map turns into accented letters, so they are typed as they are written.
void Answer(platform::Form& form, const QString& text)
{
    QWidget* box = QApplication::focusWidget();
    Check(box && box->window() == form.Window(), "no box of the window has the focus");
    for (const QChar c : text) Key(box, Qt::Key_unknown, QString(c));
    Key(box, Qt::Key_Return);
    Wait(20);
}

void Click(platform::Form& form, const char* button)
{
    auto* b = form.Ctl<QAbstractButton>(QString::fromLatin1(button));
    Check(b->isVisible() && b->isEnabled(), std::string(button) + " cannot be clicked");
    b->click();
    Wait(30);
}

// The part of the expected answer that goes into the gap after an editable start: the start
// is corrected first where the answer changes it (szoba -> szobában).
QString Gap(QLineEdit* start, const QString& expected)
{
    const QString shown = TrimBlanks(start->text());
    if (!expected.startsWith(shown)) start->setText(expected.left(shown.size()));
    return expected.mid(shown.size());
}

// One answer box that takes anything but the expected answer.
const QString kWrong = QStringLiteral("zz");

void Open(Program& program, int n)
{
    Click(program.Alap(), qPrintable(QStringLiteral("Button%1").arg(n)));
    platform::Form* w = program.LoadedExercise();
    Check(w != nullptr && w->IsVisible(), "the menu did not open exercise " + std::to_string(n));
    w->Window()->activateWindow();
    WaitUntil([&] { return QApplication::activeWindow() == w->Window(); }, "the exercise window");
}

void Close(Program& program, platform::Form& w)
{
    Click(w, "Command3");
    WaitUntil([&] { return program.Alap().IsVisible() && !program.LoadedExercise(); },
              "the main menu after Close");
    program.Alap().Window()->activateWindow();
    WaitUntil([&] { return QApplication::activeWindow() == program.Alap().Window(); },
              "the main menu");
}

// A right answer brings no box and adds a line to the log. (The first right answer after a
// wrong one need not count towards the run: the windows keep their miss from one visit to
// the next.)
void Right(platform::Form& w, platform::RecordingServices& sys, const char* log,
           const QString& text, int n)
{
    auto* box = w.Ctl<platform::MemoBox>(QString::fromLatin1(log));
    const QString before = box->Text();
    const std::size_t boxes = sys.boxes.size();
    Answer(w, text);
    Check(sys.boxes.size() == boxes && box->Text().size() > before.size(),
          "exercise " + std::to_string(n) + " took no right answer");
}

void WrongOnce(platform::Form& w, platform::RecordingServices& sys)
{
    const std::size_t boxes = sys.boxes.size();
    Answer(w, kWrong);
    Check(sys.boxes.size() == boxes + 1 && sys.boxes.back().style == platform::kExclamation,
          "a wrong answer brought no wrong-answer box");
}

void Suffix(Program& program, platform::RecordingServices& sys, int n)
{
    Open(program, n);
    p03d1& w = program.P03d1();
    Click(w, "Command1");
    for (int i = 0; i < kRightAnswers; ++i)
        Right(w, sys, "Text3", Gap(w.Ctl<QLineEdit>(QStringLiteral("Text1")), w.Expected), n);
    WrongOnce(w, sys);
    Close(program, w);
}

void Sentence(Program& program, platform::RecordingServices& sys, int n)
{
    Open(program, n);
    p03d4& w = program.P03d4();
    Click(w, "Command1");
    for (int i = 0; i < kRightAnswers; ++i) {
        const QString& expected = w.Answers.at(static_cast<std::size_t>(w.CurIndex));
        Right(w, sys, "Text4", Gap(w.Ctl<QLineEdit>(QStringLiteral("Text2")), expected), n);
    }
    WrongOnce(w, sys);
    Close(program, w);
}

void Numbers(Program& program, platform::RecordingServices& sys)
{
    Open(program, 7);
    p03d7& w = program.P03d7();
    Click(w, "Command1");
    for (int i = 0; i < kRightAnswers; ++i)
        Right(w, sys, "Text3", w.Answers.at(static_cast<std::size_t>(w.CurIndex)), 7);
    WrongOnce(w, sys);
    Close(program, w);
}

void Verbs(Program& program, platform::RecordingServices& sys)
{
    Open(program, 8);
    p03d8& w = program.P03d8();
    Click(w, "Command1");
    for (int i = 0; i < kRightAnswers; ++i) {
        const int done = w.DoneCount;
        // The focused gap is the current one.
        Answer(w, w.FormsAlbert.at(static_cast<std::size_t>(program.shared.ExerciseNo)));
        Check(w.DoneCount == done + 1, "exercise 8 took no right answer");
    }
    WrongOnce(w, sys);
    Close(program, w);
}

int Tour(int argc, char** argv)
{
    // Set up as the app's main() does, with the boxes recorded and the draw seeded by the clock.
    platform::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelko"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.pelko"));
    platform::SetAppIconAfterFirstFrame(QStringLiteral(":/assets/pelko.svg"));
    platform::InstallFontSubstitutes();
    platform::RecordingServices sys;
    platform::ClockRandom random;
    Program program(sys, random);

    program.Start();
    WaitUntil([&] { return program.Alap().IsVisible(); }, "the main menu after the splash");
    for (int n = 1; n <= 3; ++n) Suffix(program, sys, n);
    for (int n = 4; n <= 6; ++n) Sentence(program, sys, n);
    Numbers(program, sys);
    Verbs(program, sys);
    Click(program.Alap(), "Command1");  // End
    Check(sys.ended, "End did not end the program");
    return 0;
}

// --- The measurement (the parent) -------------------------------------------------------------

struct Sample {
    double seconds = 0;
    double rssMib = 0;
};

// Waits for the child; its peak RSS, and its exit status in *status.
double PeakRssMib(pid_t pid, int* status)
{
    rusage usage{};
    if (wait4(pid, status, 0, &usage) != pid) Fail("wait4 failed");
    return double(usage.ru_maxrss) / 1024.0;
}

Sample RunTour(const std::string& self, const std::string& display)
{
    const auto start = Clock::now();
    // Its stderr stays: a tour that goes wrong says why.
    const pid_t pid = bench::Spawn({self, "--tour"}, display, true);
    int status = 0;
    Sample s;
    s.rssMib = PeakRssMib(pid, &status);
    s.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("the tour failed (wait status " + std::to_string(status) + ")");
    return s;
}

Sample RunBaseline(const std::string& binary, const std::string& display, double seconds)
{
    const pid_t pid = bench::Spawn({binary}, display);
    usleep(static_cast<useconds_t>(seconds * 1e6));
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) Fail(binary + " ended by itself");
    kill(pid, SIGKILL);
    Sample s;
    s.rssMib = PeakRssMib(pid, &status);
    s.seconds = seconds;
    return s;
}

}  // namespace

// An exception out of a developer tool's main ends it through std::terminate, which names the
// exception: as good a report as a handler here would give.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    bench::g_name = "bench_tour";
    if (argc > 1 && std::strcmp(argv[1], "--tour") == 0) return Tour(argc, argv);

    int runs = 5;
    std::vector<std::string> baselines;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-n" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!arg.empty() && arg[0] != '-' && baselines.size() < 2) {
            baselines.push_back(arg);
        } else {
            std::fprintf(stderr, "usage: %s [-n RUNS] [LABEL [BARE]]\n       %s --tour\n", argv[0],
                         argv[0]);
            return 2;
        }
    }
    baselines.resize(2);
    const std::string label = baselines[0].empty() ? LABEL_BINARY : baselines[0];
    const std::string bare = baselines[1].empty() ? BARE_BINARY : baselines[1];
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) Fail("cannot find this program's own path");
    self[len] = '\0';

    const std::string display = bench::StartXvfb();
    // One of each first, so all are measured with warm file caches.
    {
        const double seconds = RunTour(self, display).seconds;
        RunBaseline(label, display, seconds);
        RunBaseline(bare, display, seconds);
    }
    std::vector<double> tourRss, labelRss, bareRss, seconds;
    for (int i = 0; i < runs; ++i) {
        const Sample tour = RunTour(self, display);
        tourRss.push_back(tour.rssMib);
        labelRss.push_back(RunBaseline(label, display, tour.seconds).rssMib);
        bareRss.push_back(RunBaseline(bare, display, tour.seconds).rssMib);
        seconds.push_back(tour.seconds);
    }
    bench::StopXvfb();

    std::printf(
        "%d tours of the eight exercises on a private Xvfb, each followed by the baselines "
        "up as long; median (min .. max)\n",
        runs);
    std::printf("  %-14s peak RSS %s MiB   tour %s s\n", "tour", bench::Spread(tourRss).c_str(),
                bench::Spread(seconds, "%.2f").c_str());
    std::printf("  %-14s peak RSS %s MiB\n", "one-label", bench::Spread(labelRss).c_str());
    std::printf("  %-14s peak RSS %s MiB\n", "empty window", bench::Spread(bareRss).c_str());
    std::printf("median ratios\n  %-14s peak RSS %.2f\n  %-14s peak RSS %.2f\n", "/ one-label",
                Median(tourRss) / Median(labelRss), "/ empty window",
                Median(tourRss) / Median(bareRss));
    return 0;
}
