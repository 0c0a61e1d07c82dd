#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A uniform source in [0, 1) that is seeded again before every attempt of a draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Randomize() = 0;
    virtual double Rnd() = 0;
};

// Seeds from the clock. A counter is mixed into every seed, so seeding twice within one clock
// tick still moves on to a new value and a retry loop never waits for the clock.
class ClockRandom : public RandomSource {
public:
    using Ticks = std::function<std::uint64_t()>;
    // The steady clock by default; a coarse or frozen clock shows what one tick does.
    explicit ClockRandom(Ticks ticks = {});
    void Randomize() override;
    double Rnd() override;

private:
    Ticks ticks_;
    std::uint64_t state_ = 0;
    std::uint64_t counter_ = 0;
};

// Int((hi - lo + 1) * r + lo) for r in [0, 1), never above hi.
int ScaleDraw(double r, int lo, int hi);

// Seed, take one value and scale it to lo..hi.
int DrawIndex(RandomSource& source, int lo, int hi);

// Draws indexes of lo..hi until one is `filled` (an item still to do). Where none of lo..hi is,
// a run-time error instead of drawing for ever: the counts that keep an item in the range while
// a run is under way have come apart.
int DrawFilled(RandomSource& source, int lo, int hi, const std::function<bool(int)>& filled);

}  // namespace platform
