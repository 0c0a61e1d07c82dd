// Times the suffix window's draw where it works hardest: one item left in the pool of 46, so
// the retry loop seeds and draws about 46 times per item; and a whole Plus run of exercise 3
// answered through Enter. Each figure stands beside the same loop seeded only once, which is
// what the per-attempt reseeding costs.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <chrono>
#include <cstdio>

#include "exercises/suffix/p03d1.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "shell/alap.h"
#include "shell/program.h"
#include "shell/sobre.h"

namespace {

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

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The offscreen platform reports window features it lacks; they are not figures.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

const char* Mode(bool reseed)
{
    return reseed ? "reseeding every attempt" : "seeded once     ";
}

void WorstDraw(p03d1& w, BenchRandom& rnd, bool reseed, int draws)
{
    rnd.reseed = reseed;
    rnd.attempts = 0;
    double us = 0;
    for (int i = 0; i < draws; ++i) {
        // One item left, a different one each time, and the run one short of complete.
        const int left = i % 46;
        w.tarlista();
        for (int k = 0; k < 46; ++k)
            if (k != left) w.Ex3Prompts[k].clear();
        w.DoneCount = 45;
        w.TargetCount = 46;
        const Clock::time_point start = Clock::now();
        w.Randi();
        us += MicrosSince(start);
    }
    // Back to a window with no run under way, as Start expects it.
    w.DoneCount = 0;
    w.TargetCount = 0;
    std::printf("worst draw, %s: %d draws, %6.1f attempts/draw, %8.2f us/draw\n", Mode(reseed),
                draws, double(rnd.attempts) / draws, us / draws);
}

void PlusRuns(p03d1& w, platform::RecordingServices& sys, BenchRandom& rnd, bool reseed, int runs)
{
    rnd.reseed = reseed;
    rnd.attempts = 0;
    auto* word = w.Ctl<QLineEdit>(QStringLiteral("Text1"));
    auto* suffix = w.Ctl<QLineEdit>(QStringLiteral("Text2"));
    long items = 0;
    const Clock::time_point start = Clock::now();
    for (int run = 0; run < runs; ++run) {
        sys.boxes.clear();
        w.Command1_Click();
        while (sys.boxes.empty()) {
            word->clear();
            suffix->setText(w.Expected);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(suffix, &enter);
            ++items;
        }
    }
    const double us = MicrosSince(start);
    std::printf("Plus run of 46, %s: %ld items, %6.1f attempts/item, %8.2f us/item\n", Mode(reseed),
                items, double(rnd.attempts) / items, us / items);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(Quiet);
    platform::RecordingServices sys;
    BenchRandom rnd;
    Program program(sys, rnd);
    program.Start();
    program.Sobre().Timer1_Timer();
    program.Alap().Button_Click(3);
    p03d1& w = program.P03d1();
    w.Command9_Click();  // Plus: all 46 items of exercise 3
    w.Command1_Click();

    for (bool reseed : {true, false}) WorstDraw(w, rnd, reseed, 20000);
    for (bool reseed : {true, false}) PlusRuns(w, sys, rnd, reseed, 200);
    return 0;
}
