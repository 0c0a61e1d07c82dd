// Launch time and peak memory of the program beside a bare Qt window, both started the same way
// on a private Xvfb. The time runs from fork() to the X server mapping the first top-level window
// (no window manager, so that is the program's own map request); the memory is the child's peak
// RSS from wait4() after it has run a little longer.
//
//   bench_launch [-n RUNS] [--linger MS] [PROGRAM [BARE]]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

pid_t g_xvfb = 0;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench_launch: %s\n", what.c_str());
    if (g_xvfb > 0) kill(g_xvfb, SIGTERM);
    std::exit(1);
}

void Quiet()
{
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO) close(null);
    }
}

// Starts Xvfb on a display number it picks itself and returns ":N".
std::string StartXvfb()
{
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
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - Clock::now()).count();
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) Fail("Xvfb did not start");
        char c;
        if (read(fds[0], &c, 1) != 1) Fail("Xvfb did not start (is the xvfb package installed?)");
        number += c;
    }
    close(fds[0]);
    number.pop_back();
    return ":" + number;
}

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
                      xcb_get_property_value_length(prop));
    free(prop);
    return title;
}

struct Sample {
    double ms = 0;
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
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        Quiet();
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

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

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Series {
    std::string binary;
    std::vector<double> ms, rss;
    std::string title;
};

void Print(const char* label, const Series& s)
{
    std::printf("  %-12s launch median %7.1f ms (min %6.1f, max %6.1f)   peak RSS median %6.1f MiB"
                "   first window \"%s\"\n",
                label, Median(s.ms), *std::min_element(s.ms.begin(), s.ms.end()),
                *std::max_element(s.ms.begin(), s.ms.end()), Median(s.rss) / 1024,
                s.title.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 10;
    int lingerMs = 1000;
    std::vector<std::string> binaries;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-n" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--linger" && i + 1 < argc) {
            lingerMs = std::max(0, std::atoi(argv[++i]));
        } else if (!arg.empty() && arg[0] != '-' && binaries.size() < 2) {
            binaries.push_back(arg);
        } else {
            std::fprintf(stderr, "usage: %s [-n RUNS] [--linger MS] [PROGRAM [BARE]]\n", argv[0]);
            return 2;
        }
    }
    Series program{binaries.size() > 0 ? binaries[0] : PELKO_BINARY, {}, {}, {}};
    Series bare{binaries.size() > 1 ? binaries[1] : BARE_BINARY, {}, {}, {}};

    const std::string display = StartXvfb();
    // One launch of each first, so both are measured with warm file caches; then alternate, so
    // anything that drifts during the run weighs on both alike.
    RunOnce(program.binary, display, 0);
    RunOnce(bare.binary, display, 0);
    for (int i = 0; i < runs; ++i) {
        for (Series* s : {&program, &bare}) {
            const Sample sample = RunOnce(s->binary, display, lingerMs);
            s->ms.push_back(sample.ms);
            s->rss.push_back(static_cast<double>(sample.rssKib));
            s->title = sample.title;
        }
    }
    kill(g_xvfb, SIGTERM);
    waitpid(g_xvfb, nullptr, 0);

    std::printf("%d launches each on a private Xvfb, %d ms after the first window before the kill\n",
                runs, lingerMs);
    Print("program", program);
    Print("bare window", bare);
    std::printf("  ratio        launch %.2f   peak RSS %.2f\n", Median(program.ms) / Median(bare.ms),
                Median(program.rss) / Median(bare.rss));
    return 0;
}
