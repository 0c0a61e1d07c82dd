#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw.h"
#include "platform/services.h"

// Test doubles of the program's services and draw; the tests, benchmarks and tools link them,
// the program does not.
namespace platform {

// (style, title, text) of a box, as the learner would have seen it.
using RecordedBox = BoxContent;

// Records every box instead of showing it; the beep is counted and End remembered.
class RecordingServices : public Services {
public:
    void Beep() override { ++beeps; }
    void End() override { ended = true; }

    std::vector<RecordedBox> boxes;
    int beeps = 0;
    bool ended = false;
    // Runs while the box would be on screen: lets a test look at the windows at that moment.
    std::function<void(const RecordedBox&)> onBox;

protected:
    void ShowBox(const BoxContent& box, QWidget* owner) override;
};

// Plays back fixed values, then an evenly spread endless sequence, so a retry loop in a test
// always reaches every index of its range.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values = {}) : values_(std::move(values)) {}
    void Randomize() override {}
    double Rnd() override;
    void Set(std::vector<double> values);
    // The value that Int((hi - lo + 1) * r + lo) turns into index i of lo..hi.
    static double For(int i, int lo, int hi);

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
    std::uint64_t tail_ = 0;
};

}  // namespace platform
