// Times the suffix window's draw where it works hardest: one item left in the pool of 46, so the
// retry loop seeds and draws about 46 times per item; and the draws of a whole Plus run of
// exercise 3, on the pool alone and answered through Enter in the window. Each stands beside the
// same loop seeded only once, which is what the per-attempt reseeding costs. The two modes run in
// alternating blocks, so a change in the machine's load falls on both; each figure is the median
// over the blocks with its spread.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/inprocess.h"
#include "exercises/suffix/p03d1.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/subscript.h"
#include "shell/alap.h"
#include "shell/program.h"
#include "shell/sobre.h"
#include "support/doubles.h"

namespace {

using bench::Clock;
using bench::MicrosSince;
using bench::Quantile;

// The clock-seeded generator, optionally seeded only the first time, counting attempts.
class BenchRandom : public platform::RandomSource {
public:
    void Randomize() override
    {
        if (reseed || !seeded_) clock_.Randomize();
        seeded_ = true;
    }
    double Rnd() override
    {
        ++attempts;
        return clock_.Rnd();
    }
    bool reseed = true;
    long attempts = 0;

private:
    platform::ClockRandom clock_;
    bool seeded_ = false;
};

// Per-block figures of one mode: time per unit and attempts per unit.
struct Blocks {
    std::vector<double> us;
    long attempts = 0;
    long units = 0;
};

void Report(const char* what, const char* unit, const Blocks& reseeding, const Blocks& once)
{
    for (const auto& [mode, b] : {std::pair{"reseeding every attempt", &reseeding},
                                  std::pair{"seeded once            ", &once}}) {
        std::printf(
            "%s, %s: %zu blocks, %6.1f attempts/%s, median %8.3f us/%s "
            "(quartiles %.3f-%.3f, range %.3f-%.3f)\n",
            what, mode, b->us.size(), double(b->attempts) / double(b->units), unit,
            Quantile(b->us, 0.5), unit, Quantile(b->us, 0.25), Quantile(b->us, 0.75),
            Quantile(b->us, 0.0), Quantile(b->us, 1.0));
    }
    std::printf("%s: reseeding costs %.2fx the seeded-once median\n\n", what,
                Quantile(reseeding.us, 0.5) / Quantile(once.us, 0.5));
}

// One block of worst draws through the window: one item left, a different one each time, and
// the run one short of complete. Time per draw.
double WorstDrawBlock(p03d1& w, int draws)
{
    double us = 0;
    for (int i = 0; i < draws; ++i) {
        const int left = i % 46;
        w.tarlista();
        for (int k = 0; k < 46; ++k)
            if (k != left) platform::At(w.Ex3Prompts, k).clear();
        w.DoneCount = 45;
        w.TargetCount = 46;
        const Clock::time_point start = Clock::now();
        w.Randi();
        us += MicrosSince(start);
    }
    // Back to a window with no run under way, as Start expects it.
    w.DoneCount = 0;
    w.TargetCount = 0;
    return us / draws;
}

// One block of whole Plus runs on the pool alone, as the window's retry loop draws them but
// without its widgets: every item once, each drawn until an unsolved one comes up. Time per run.
double PlusRunBlock(platform::RandomSource& rnd, int runs)
{
    std::array<bool, 46> solved{};
    const Clock::time_point start = Clock::now();
    for (int run = 0; run < runs; ++run) {
        solved.fill(false);
        for (int item = 0; item < 46; ++item) {
            int i = 0;
            do {
                i = platform::DrawIndex(rnd, 0, 45);
            } while (solved[std::size_t(i)]);
            solved[std::size_t(i)] = true;
        }
    }
    return MicrosSince(start) / runs;
}

// One block of whole Plus runs answered through the window, as a learner does: each item's answer
// typed and Enter sent to the suffix box, until the run's completion box. Time per item.
double PlusEnterBlock(p03d1& w, platform::RecordingServices& sys, int runs, long& items)
{
    auto* word = w.Ctl<QLineEdit>(QStringLiteral("Text1"));
    auto* suffix = w.Ctl<QLineEdit>(QStringLiteral("Text2"));
    long done = 0;
    const Clock::time_point start = Clock::now();
    for (int run = 0; run < runs; ++run) {
        sys.boxes.clear();
        w.Command1_Click();
        while (sys.boxes.empty()) {
            word->clear();
            suffix->setText(w.Expected);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(suffix, &enter);
            ++done;
        }
    }
    items += done;
    return MicrosSince(start) / double(done);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::OffscreenUnlessAsked();
    QApplication app(argc, argv);
    qInstallMessageHandler(bench::Quiet);
    bench::InProcess<BenchRandom> run;
    auto& [sys, rnd, program] = run;
    program.Alap().Button_Click(3);
    p03d1& w = program.P03d1();
    w.Command9_Click();  // Plus: all 46 items of exercise 3
    w.Command1_Click();

    const int rounds = 21;
    Blocks worst[2], runs[2], enter[2];  // [0] reseeding, [1] seeded once
    for (int round = 0; round < rounds; ++round) {
        // Which mode goes first alternates too, so neither always runs on a warm cache.
        for (int k = 0; k < 2; ++k) {
            const int mode = (round + k) % 2;
            rnd.reseed = mode == 0;
            rnd.attempts = 0;
            worst[mode].us.push_back(WorstDrawBlock(w, 1000));
            worst[mode].attempts += rnd.attempts;
            worst[mode].units += 1000;
            rnd.attempts = 0;
            runs[mode].us.push_back(PlusRunBlock(rnd, 50));
            runs[mode].attempts += rnd.attempts;
            runs[mode].units += 50;
            rnd.attempts = 0;
            enter[mode].us.push_back(PlusEnterBlock(w, sys, 5, enter[mode].units));
            enter[mode].attempts += rnd.attempts;
        }
    }
    Report("worst draw (one of 46 left), through the window", "draw", worst[0], worst[1]);
    Report("Plus run of 46, draws only", "run", runs[0], runs[1]);
    Report("Plus run of 46, Enter to next item through the window", "item", enter[0], enter[1]);
    return 0;
}
