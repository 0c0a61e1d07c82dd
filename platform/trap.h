#pragma once

#include <exception>
#include <stdexcept>
#include <type_traits>

namespace platform {

// A run-time error of the window model (for example focus moved to a disabled control).
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown out of a message box whose window was unloaded while the box was open: the handler
// that showed the box ends, quietly. Not a std::exception, so that Trap lets it pass.
struct Abandoned {};
static_assert(!std::is_base_of_v<std::exception, Abandoned>,
              "Trap must let an abandoned box through to the handler's outer end");

// A failure that ended a handler, reported through the logging category "pelko.handlers" (off
// unless QT_LOGGING_RULES turns it on), so that a broken handler is not just "nothing happens".
// `where` names the catcher.
void ReportCaught(const char* where, const std::exception& error);
void ReportAbandoned(const char* where);

// Runs a handler that ends quietly on a run-time error, keeping what it had done so far.
template <class F>
void Trap(F&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ReportCaught("Trap", error);
    }
}

// Runs an event handler where the toolkit calls it. A run-time error escaping the handler, or
// its box abandoned with its window, ends the handler here: no exception unwinds through the
// toolkit's own code, which would skip its clean-up.
template <class F>
void EndsHere(F&& handler)
{
    try {
        Trap(handler);
    } catch (const Abandoned&) {
        ReportAbandoned("EndsHere");
    }
}

}  // namespace platform
