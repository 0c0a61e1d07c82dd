#pragma once

// Helpers of the benchmarks that time the program's own windows in this process, offscreen.

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <vector>

#include "shell/program.h"
#include "shell/sobre.h"
#include "support/doubles.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MicrosSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The offscreen platform reports window features it lacks; they are not figures.
inline void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The q-quantile of the values, between the two nearest.
inline double Quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const std::size_t below = std::size_t(at);
    const std::size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (v[above] - v[below]) * (at - double(below));
}

// The offscreen platform unless another is asked for; before the application object.
inline void OffscreenUnlessAsked()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The program with its boxes recorded, at the main menu as after the splash.
template <class Random>
struct InProcess {
    platform::RecordingServices sys;
    Random rnd;
    Program program{sys, rnd};
    InProcess()
    {
        program.Start();
        program.Sobre().Timer1_Timer();
    }
};

}  // namespace bench
