/*
 * Asks the system for the calling thread's processor time, kernel and user together on Windows,
 * and cuts it to whole milliseconds.
 */
#include "support/cputime.h"

#include <QtGlobal>
#include <ctime>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

std::int64_t ThreadCpuMs()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
        return (std::int64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000;  // 100 ns ticks
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
#endif
}
