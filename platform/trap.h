#pragma once

#include <stdexcept>

namespace platform {

// A run-time error of the window model (for example focus moved to a disabled control).
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a handler that ends quietly on a run-time error, keeping what it had done so far.
template <class F>
void Trap(F&& handler)
{
    try {
        handler();
    } catch (const std::exception&) {
    }
}

}  // namespace platform
