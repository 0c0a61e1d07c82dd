#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace platform {

// A run-time error of the window model or a window: a subscript outside its table, a control
// looked up that is not there, a control reached while its window is not loaded. Caught by a
// trap, it ends the routine, but it is a fault of the program: the fault hook hears of it.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The run-time errors a trapped routine meets in use and is written to end on, quietly; only
// these are no fault:
// - focus moved to a disabled or hidden control (SetFocus), as the verb window's Start does
//   after gap 0 has been answered right;
// - a shared gap number outside the verb window's gaps (p03d8::CurrentGap): the value is the
//   one the other windows keep their exercise number in.
class QuietEnd : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// Called with the log line of every caught failure that is not a QuietEnd (in the program: none;
// the tests fail the test case that caused it).
void SetFaultHook(std::function<void(const QString& line)> hook);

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
