// Launch time and peak memory of the program beside three others, all started the same way on a
// private Xvfb and in turn: the one-label window (the floor for a window that shows text), a bare
// empty window, and the same windows as the program's first second drawn by stock widgets
// (same_windows), which tells what the program's memory adds to the toolkit's cost of its content.
// The time runs from fork() to the X server mapping the first top-level window (no window manager,
// so that is the program's own map request); the CPU time is what the child has used by then,
// read as the map arrives, which a busy machine disturbs less than the wall time; the memory is
// the child's peak RSS from wait4() after it has run a little longer.
//
//   bench_launch [-n RUNS] [--linger MS] [PROGRAM [LABEL [BARE [SAME]]]]
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchkit.h"

namespace {

using bench::Clock;
using bench::Fail;
using bench::Median;

std::string WindowTitle(xcb_connection_t* c, xcb_window_t window)
{
    const char name[] = "_NET_WM_NAME";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom) return {};
    xcb_get_property_reply_t* prop = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    free(atom);
    if (!prop) return {};
    std::string title(static_cast<const char*>(xcb_get_property_value(prop)),
                      std::size_t(xcb_get_property_value_length(prop)));
    free(prop);
    return title;
}

struct Sample {
    double ms = 0;
    double cpuMs = 0;
    long rssKib = 0;
    std::string title;
};

Sample RunOnce(const std::string& binary, const std::string& display, int lingerMs)
{
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) Fail("cannot connect to " + display);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so the server watches the root before the program exists.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    while (xcb_generic_event_t* old = xcb_poll_for_event(c)) free(old);

    const auto start = Clock::now();
    const pid_t pid = bench::Spawn({binary}, display);

    Sample s;
    xcb_window_t mapped = XCB_NONE;
    const auto deadline = start + std::chrono::seconds(10);
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    while (mapped == XCB_NONE) {
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
            if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                if (map->event == root && !map->override_redirect && mapped == XCB_NONE) {
                    s.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    s.cpuMs = bench::CpuMs(pid);
                    mapped = map->window;
                }
            }
            free(ev);
        }
        if (mapped != XCB_NONE) break;
        if (xcb_connection_has_error(c)) Fail("lost the X connection");
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid)
            Fail(binary + " exited before it showed a window");
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            Fail(binary + " showed no window within 10 s");
        }
        poll(&p, 1, 20);
    }
    s.title = WindowTitle(c, mapped);

    usleep(static_cast<useconds_t>(lingerMs) * 1000);
    kill(pid, SIGKILL);
    int status;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) Fail("wait4 failed");
    s.rssKib = usage.ru_maxrss;
    xcb_disconnect(c);
    return s;
}

struct Series {
    const char* label;
    std::string binary;
    std::vector<double> ms, cpuMs, rss;
    std::string title;
};

void Print(const Series& s)
{
    std::vector<double> mib;
    for (double kib : s.rss) mib.push_back(kib / 1024);
    std::printf("  %-14s %-30s %-30s %-30s \"%s\"\n", s.label, bench::Spread(s.ms).c_str(),
                bench::Spread(s.cpuMs).c_str(), bench::Spread(mib).c_str(), s.title.c_str());
}

void PrintRatios(const Series& s, const Series& base)
{
    std::printf("  %-29s launch %.2f   CPU to map %.2f   peak RSS %.2f\n",
                (std::string(s.label) + " / " + base.label).c_str(), Median(s.ms) / Median(base.ms),
                Median(s.cpuMs) / Median(base.cpuMs), Median(s.rss) / Median(base.rss));
}

}  // namespace

int main(int argc, char** argv)
{
    bench::g_name = "bench_launch";
    int runs = 9;
    int lingerMs = 1000;
    std::vector<std::string> binaries;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-n" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--linger" && i + 1 < argc) {
            lingerMs = std::max(0, std::atoi(argv[++i]));
        } else if (!arg.empty() && arg[0] != '-' && binaries.size() < 4) {
            binaries.push_back(arg);
        } else {
            std::fprintf(stderr,
                         "usage: %s [-n RUNS] [--linger MS] [PROGRAM [LABEL [BARE [SAME]]]]\n",
                         argv[0]);
            return 2;
        }
    }
    binaries.resize(4);
    Series series[] = {
        {"program", binaries[0].empty() ? PELKO_BINARY : binaries[0], {}, {}, {}, {}},
        {"one-label", binaries[1].empty() ? LABEL_BINARY : binaries[1], {}, {}, {}, {}},
        {"empty window", binaries[2].empty() ? BARE_BINARY : binaries[2], {}, {}, {}, {}},
        {"same windows", binaries[3].empty() ? SAME_BINARY : binaries[3], {}, {}, {}, {}}};

    const std::string display = bench::StartXvfb();
    // One launch of each first, so all are measured with warm file caches; then in turn, so
    // anything that drifts during the run weighs on all alike.
    for (Series& s : series) RunOnce(s.binary, display, 0);
    for (int i = 0; i < runs; ++i) {
        for (Series& s : series) {
            const Sample sample = RunOnce(s.binary, display, lingerMs);
            s.ms.push_back(sample.ms);
            s.cpuMs.push_back(sample.cpuMs);
            s.rss.push_back(static_cast<double>(sample.rssKib));
            s.title = sample.title;
        }
    }
    bench::StopXvfb();

    std::printf(
        "%d launches each in turn on a private Xvfb, %d ms after the first window before "
        "the kill; median (min .. max)\n",
        runs, lingerMs);
    std::printf("  %-14s %-30s %-30s %-30s %s\n", "", "launch to map, ms", "CPU to map, ms",
                "peak RSS, MiB", "first window");
    for (const Series& s : series) Print(s);
    std::printf("median ratios\n");
    PrintRatios(series[0], series[1]);
    PrintRatios(series[0], series[2]);
    // Stock labels placed by hand ask for no size before the map, so the same windows map before
    // any font is loaded and only their memory compares.
    std::printf("  %-29s peak RSS %.2f\n", "program / same windows",
                Median(series[0].rss) / Median(series[3].rss));
    std::printf("  %-29s peak RSS %.2f\n", "same windows / one-label",
                Median(series[3].rss) / Median(series[1].rss));
    return 0;
}
