/*
 * Draws random whole numbers from a range. Each draw seeds the source afresh, takes one value in
 * [0, 1) and scales it to lo..hi; DrawFilled repeats such draws until its predicate accepts the
 * index.
 */
#include "platform/draw.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/trap.h"

namespace platform {

namespace {

std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

ClockRandom::ClockRandom(Ticks ticks) : ticks_(std::move(ticks))
{
    if (!ticks_)
        ticks_ = [] {
            return static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count());
        };
}

void ClockRandom::Randomize()
{
    state_ = ticks_() ^ (++counter_ * 0xD1B54A32D192ED03ull);
}

double ClockRandom::Rnd()
{
    // The shift leaves 53 bits, as many as a double holds exactly, so the largest result is 1 -
    // 2^-53 and never 1.
    return static_cast<double>(SplitMix(state_) >> 11) * 0x1.0p-53;
}

// For 1..6, an r of 0.5 gives floor(6 * 0.5 + 1) = 4.
int ScaleDraw(double r, int lo, int hi)
{
    // For a range that does not start at 0, an r just below 1 rounds up to hi + 1 once lo is
    // added.
    return std::min(hi, static_cast<int>(std::floor(static_cast<double>(hi - lo + 1) * r + lo)));
}

int DrawIndex(RandomSource& source, int lo, int hi)
{
    source.Randomize();
    return ScaleDraw(source.Rnd(), lo, hi);
}

int DrawFilled(RandomSource& source, int lo, int hi, const std::function<bool(int)>& filled)
{
    // An empty range, lo above hi, finds nothing either and ends in the same error.
    bool anyLeft = false;
    for (int i = lo; i <= hi && !anyLeft; ++i) anyLeft = filled(i);
    if (!anyLeft) throw RuntimeError("No item left in the range");
    int index = 0;
    do {
        index = DrawIndex(source, lo, hi);
    } while (!filled(index));
    return index;
}

}  // namespace platform
