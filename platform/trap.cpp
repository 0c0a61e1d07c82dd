#include "platform/trap.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace platform {
namespace {

// Off unless enabled: some drill routines end through a trapped error by design (focus sent to
// a disabled box), which is no news to the learner's terminal.
Q_LOGGING_CATEGORY(lcHandlers, "pelko.handlers", QtCriticalMsg)

// The error's own class, readable ("platform::RuntimeError", not its mangled name).
QByteArray TypeName(const std::type_info& type)
{
#if __has_include(<cxxabi.h>)
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && name) return QByteArray(name.get());
#endif
    return QByteArray(type.name());
}

}  // namespace

void ReportCaught(const char* where, const std::exception& error)
{
    qCWarning(lcHandlers, "%s caught %s: %s", where, TypeName(typeid(error)).constData(),
              error.what());
}

void ReportAbandoned(const char* where)
{
    qCWarning(lcHandlers,
              "%s caught platform::Abandoned: the handler's window was unloaded "
              "while its box was open",
              where);
}

}  // namespace platform
