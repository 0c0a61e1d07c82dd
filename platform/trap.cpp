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

std::function<void(const QString&)>& FaultHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

}  // namespace

void SetFaultHook(std::function<void(const QString& line)> hook)
{
    FaultHook() = std::move(hook);
}

void ReportCaught(const char* where, const std::exception& error)
{
    const QString line =
        QStringLiteral("%1 caught %2: %3")
            .arg(QLatin1String(where), QString::fromLatin1(TypeName(typeid(error))),
                 QString::fromLocal8Bit(error.what()));
    qCWarning(lcHandlers, "%s", qPrintable(line));
    if (dynamic_cast<const QuietEnd*>(&error) == nullptr && FaultHook()) FaultHook()(line);
}

void ReportAbandoned(const char* where)
{
    qCWarning(lcHandlers,
              "%s caught platform::Abandoned: the handler's window was unloaded "
              "while its box was open",
              where);
}

}  // namespace platform
