// What the benchmarks share: a private Xvfb and runtime dir, children started on them with
// their output silenced, and the median of a series.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// The benchmark's name in its messages; each sets it first thing in main.
inline const char* g_name = "bench";
inline pid_t g_xvfb = 0;
// The children's XDG_RUNTIME_DIR, so Qt makes no /tmp/runtime-$USER of its own.
inline std::string g_runtime;

inline void StopXvfb()
{
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = 0;
    }
    if (!g_runtime.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(g_runtime, ignored);
        g_runtime.clear();
    }
}

[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", g_name, what.c_str());
    StopXvfb();
    std::exit(1);
}

// Points the standard streams at /dev/null; stderr stays when keepStderr is set.
inline void Quiet(bool keepStderr = false)
{
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        if (!keepStderr) dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO) close(null);
    }
}

// Starts Xvfb on a display number it picks itself and returns ":N"; makes the runtime dir.
inline std::string StartXvfb()
{
    char runtime[] = "/tmp/bench-runtime-XXXXXX";
    if (!mkdtemp(runtime)) Fail("cannot make a runtime dir");
    g_runtime = runtime;
    int fds[2];
    if (pipe(fds) != 0) Fail("pipe failed");
    g_xvfb = fork();
    if (g_xvfb < 0) Fail("fork failed");
    if (g_xvfb == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        Quiet();
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (number.empty() || number.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) Fail("Xvfb did not start");
        char c;
        if (read(fds[0], &c, 1) != 1) Fail("Xvfb did not start (is the xvfb package installed?)");
        number += c;
    }
    close(fds[0]);
    number.pop_back();
    return ":" + number;
}

// Forks and runs argv[0] on the display under Qt's xcb platform; the child dies with the
// benchmark.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::string& display,
                   bool keepStderr = false)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        if (!g_runtime.empty()) setenv("XDG_RUNTIME_DIR", g_runtime.c_str(), 1);
        Quiet(keepStderr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The CPU time (user and system) the running child has used so far, in ms: the sum over its
// threads of the scheduler's run time, which is kept in nanoseconds where /proc/PID/stat counts
// 10 ms ticks. A thread that has already ended is not counted; a Qt program ends none before its
// first window.
inline double CpuMs(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double runNs = 0;
        if (in >> runNs) ns += runNs;
    }
    return ns / 1e6;
}

// A series of figures with its median and spread, as the benchmarks print them.
inline std::string Spread(const std::vector<double>& v, const char* format = "%6.1f")
{
    char buffer[96];
    const std::string f = std::string(format) + " (" + format + " .. " + format + ")";
    std::snprintf(buffer, sizeof buffer, f.c_str(), Median(v),
                  *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    return buffer;
}

}  // namespace bench
