#include "support/doubles.h"

#include <cmath>

namespace platform {

void RecordingServices::ShowBox(const BoxContent& box, QWidget*)
{
    boxes.push_back(box);
    if (onBox) onBox(boxes.back());
}

double ScriptedRandom::Rnd()
{
    if (next_ < values_.size()) return values_[next_++];
    // Golden-ratio steps fill [0, 1) evenly, so every bucket of any range is hit soon.
    const double v = std::fmod(0.5 + static_cast<double>(tail_++) * 0.6180339887498949, 1.0);
    return v;
}

void ScriptedRandom::Set(std::vector<double> values)
{
    values_ = std::move(values);
    next_ = 0;
}

double ScriptedRandom::For(int i, int lo, int hi)
{
    return (static_cast<double>(i - lo) + 0.5) / static_cast<double>(hi - lo + 1);
}

}  // namespace platform
