// Times Enter to the next item with a long log. Exercise 4's log takes typing and pastes, so the
// learner can make it as long as they like: it is timed after logs of 0, 1 MB and 10 MB (a
// million characters is taken as a megabyte). The logs of exercises 1 and 7 grow only by answers:
// they are timed empty, after 2,000 entries (a long afternoon) and after 1 MB, which no learner
// reaches. Each Enter is timed to the next item on show, as bench_draw times it, and again to the
// window painted anew. The log is filled afresh before each block of answers; the sizes take
// turns block by block, so a change in the machine's load falls on all of them, and each figure
// is the median over the blocks with its spread. Last, Enter on an answer box holding all it
// takes of the text the comparison's normalisation reorders longest: combining marks of two
// classes taking turns, pasted.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/inprocess.h"
#include "exercises/numbers/p03d7.h"
#include "exercises/sentence/p03d4.h"
#include "exercises/suffix/p03d1.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "shell/alap.h"
#include "shell/program.h"
#include "shell/sobre.h"
#include "support/doubles.h"

namespace {

using bench::Clock;
using bench::MicrosSince;
using bench::Quantile;

// A log of about `chars` characters made of `piece` repeated.
QString Filled(const QString& piece, int chars)
{
    QString text;
    text.reserve(chars + piece.size());
    while (text.size() < chars) text += piece;
    return text;
}

// One window under test: where its log is, what a long log of it is made of, and how a learner
// puts the right answer of the item on show into its boxes; returns the box Enter goes to.
struct Window {
    const char* name;
    int exercise;
    QString logName;
    QString filler;
    std::function<ExerciseWindow&(Program&)> form;
    std::function<QLineEdit*(Program&)> answer;
};

struct Size {
    QString label;
    int chars;
};

struct Figures {
    std::vector<double> toItem, toPaint;  // per block: µs per Enter
};

// The window open, through the main menu as a learner comes to it, and a fresh run started.
void StartRun(Program& program, const Window& w)
{
    ExerciseWindow& form = w.form(program);
    if (!form.IsLoaded()) {
        platform::Form* other = program.LoadedExercise();
        program.Alap().Show();
        if (other) other->Unload();
        program.Alap().Button_Click(w.exercise);
    }
    form.Ctl<QPushButton>(QStringLiteral("Command1"))->click();
}

// Fills the log, then answers `items` items through Enter; adds the block's means.
void Block(Program& program, const Window& w, const Size& size, int items, Figures& figures)
{
    StartRun(program, w);
    auto* log = w.form(program).Ctl<platform::MemoBox>(w.logName);
    log->SetText(Filled(w.filler, size.chars));
    QCoreApplication::processEvents();
    double toItem = 0, toPaint = 0;
    for (int i = 0; i < items; ++i) {
        QLineEdit* box = w.answer(program);
        const Clock::time_point start = Clock::now();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        toItem += MicrosSince(start);
        QCoreApplication::processEvents();
        toPaint += MicrosSince(start);
    }
    figures.toItem.push_back(toItem / items);
    figures.toPaint.push_back(toPaint / items);
}

void Report(const Window& w, const std::vector<Size>& sizes, const std::vector<Figures>& figures)
{
    const double item0 = Quantile(figures[0].toItem, 0.5);
    const double paint0 = Quantile(figures[0].toPaint, 0.5);
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        const Figures& f = figures[s];
        const double item = Quantile(f.toItem, 0.5);
        const double paint = Quantile(f.toPaint, 0.5);
        std::printf(
            "exercise %d (%s), log of %-13s: %zu blocks; Enter to next item median %9.1f us "
            "(quartiles %.1f-%.1f), %5.2fx the empty log's; to the window painted %9.1f us "
            "(quartiles %.1f-%.1f), %5.2fx\n",
            w.exercise, w.name, qPrintable(sizes[s].label), f.toItem.size(), item,
            Quantile(f.toItem, 0.25), Quantile(f.toItem, 0.75), item / item0, paint,
            Quantile(f.toPaint, 0.25), Quantile(f.toPaint, 0.75), paint / paint0);
    }
    std::printf("\n");
}

// Enter on the box Enter goes to, filled by a paste of 32,766 combining marks (it keeps what its
// cap lets in): a wrong answer, judged `times` times.
void FullBoxOfMarks(Program& program, const Window& w, int times)
{
    QString marks;
    while (marks.size() < 32766) marks += QStringLiteral(u"\u0301\u0316");
    StartRun(program, w);
    std::vector<double> toJudged;
    qsizetype held = 0;
    for (int i = 0; i < times; ++i) {
        QLineEdit* box = w.answer(program);
        box->clear();
        QApplication::clipboard()->setText(marks);
        box->paste();
        held = box->text().size();
        const Clock::time_point start = Clock::now();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        toJudged.push_back(MicrosSince(start));
        QCoreApplication::processEvents();
    }
    std::printf(
        "exercise %d (%s), Enter on a box holding %lld of %lld pasted combining marks: "
        "median %.1f us (quartiles %.1f-%.1f) over %d\n",
        w.exercise, w.name, static_cast<long long>(held), static_cast<long long>(marks.size()),
        Quantile(toJudged, 0.5), Quantile(toJudged, 0.25), Quantile(toJudged, 0.75), times);
}

}  // namespace

// An exception out of a developer tool's main ends it through std::terminate, which names the
// exception: as good a report as a handler here would give.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv)
{
    bench::OffscreenUnlessAsked();
    QApplication app(argc, argv);
    qInstallMessageHandler(bench::Quiet);
    bench::InProcess<platform::ClockRandom> run;
    auto& [sys, rnd, program] = run;

    const std::vector<Window> windows{
        {"sentences, editable log", 4, QStringLiteral("Text4"),
         QStringLiteral("A könyv a táskában van.\r\n"),
         [](Program& p) -> ExerciseWindow& { return p.P03d4(); },
         [](Program& p) {
             p03d4& w = p.P03d4();
             w.Ctl<QLineEdit>(QStringLiteral("Text2"))->clear();
             auto* gap = w.Ctl<QLineEdit>(QStringLiteral("Text1"));
             gap->setText(w.Answers.at(std::size_t(w.CurIndex)));
             return gap;
         }},
        {"suffixes, locked log", 1, QStringLiteral("Text3"), QStringLiteral("autóban; "),
         [](Program& p) -> ExerciseWindow& { return p.P03d1(); },
         [](Program& p) {
             p03d1& w = p.P03d1();
             w.Ctl<QLineEdit>(QStringLiteral("Text1"))->clear();
             auto* suffix = w.Ctl<QLineEdit>(QStringLiteral("Text2"));
             suffix->setText(w.Expected);
             return suffix;
         }},
        {"numbers, locked log", 7, QStringLiteral("Text3"), QStringLiteral("a hármas szoba; "),
         [](Program& p) -> ExerciseWindow& { return p.P03d7(); },
         [](Program& p) {
             p03d7& w = p.P03d7();
             auto* answer = w.Ctl<QLineEdit>(QStringLiteral("Text2"));
             answer->setText(w.Answers.at(std::size_t(w.CurIndex)));
             return answer;
         }},
    };

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int items = 10;  // fewer than any standard set holds, so no run ends within a block
    for (const Window& w : windows) {
        const std::vector<Size> sizes =
            w.exercise == 4
                ? std::vector<Size>{{"0", 0}, {"1 MB", 1'000'000}, {"10 MB", 10'000'000}}
                : std::vector<Size>{{"0", 0},
                                    {"2,000 entries", 2000 * int(w.filler.size())},
                                    {"1 MB", 1'000'000}};
        std::vector<Figures> figures(sizes.size());
        // A first block untimed, so that no size pays for the window's first run.
        Figures warmUp;
        Block(program, w, sizes[0], items, warmUp);
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t k = 0; k < sizes.size(); ++k) {
                const std::size_t s = (std::size_t(round) + k) % sizes.size();
                Block(program, w, sizes[s], items, figures[s]);
            }
        }
        Report(w, sizes, figures);
    }
    for (const Window& w : windows) FullBoxOfMarks(program, w, rounds * items);
    return 0;
}
