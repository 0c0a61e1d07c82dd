// Times each exercise's window opening from the main menu: from the key (Alt+1 ... Alt+8, a real
// X key from xdotool) to the window's activation, both as the program's own events, with the
// accessibility bus on (a session bus of its own, the desktop's bus launcher, Qt's bridge forced
// up) and with none. Each mode runs in a child of its own on a private Xvfb; the modes take turns
// round by round, so a change in the machine's load falls on both. The window is closed again
// by its Close button after each opening.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/benchkit.h"
#include "frame/exercisewindow.h"
#include "platform/application.h"
#include "platform/form.h"
#include "shell/alap.h"
#include "shell/program.h"
#include "shell/sobre.h"
#include "support/doubles.h"

namespace {

constexpr int kRounds = 5;

// The key's arrival and the activation that follows it, in microseconds on one clock.
class Watch : public QObject {
public:
    QWidget* awaited = nullptr;
    qint64 pressedUs = -1;
    qint64 activatedUs = -1;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An access key is a shortcut: it comes as the override question, and its press is
        // never delivered.
        const QEvent::Type type = event->type();
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && pressedUs < 0) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & Qt::AltModifier) && key->key() >= Qt::Key_1 &&
                key->key() <= Qt::Key_8)
                pressedUs = clock.nsecsElapsed() / 1000;
        }
        if (event->type() == QEvent::WindowActivate && watched == awaited && activatedUs < 0)
            activatedUs = clock.nsecsElapsed() / 1000;
        return false;
    }
};

bool WaitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// One mode: every exercise opened kRounds times; prints "n ms ms ..." lines on stderr.
int Child(int argc, char** argv)
{
    platform::Application app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::RecordingServices sys;
    platform::ScriptedRandom rnd;
    Program program(sys, rnd);
    program.Start();
    program.Sobre().Timer1_Timer();
    Watch watch;
    watch.clock.start();
    app.installEventFilter(&watch);
    std::map<int, std::vector<double>> ms;
    for (int round = 0; round < kRounds; ++round) {
        for (int n = 1; n <= 8; ++n) {
            // Each showing of the main menu is a window of its own.
            alap& menu = program.Alap();
            if (!WaitFor([&] { return menu.Window() && menu.Window()->isVisible(); }))
                bench::Fail("no main menu");
            menu.Window()->activateWindow();
            if (!WaitFor([&] { return menu.Window()->isActiveWindow(); }))
                bench::Fail("the main menu is not active");
            // The main menu settled: what the last window's going left is done.
            WaitFor([] { return false; }, 200);
            watch.pressedUs = watch.activatedUs = -1;
            watch.awaited = nullptr;
            const std::string keys = "xdotool key alt+" + std::to_string(n);
            if (std::system(keys.c_str()) != 0) bench::Fail("xdotool failed");
            ExerciseWindow& form = program.WindowOf(n);
            if (!WaitFor([&] { return form.IsLoaded() && form.Window(); }))
                bench::Fail("no window");
            watch.awaited = form.Window();
            if (form.Window()->isActiveWindow() && watch.activatedUs < 0)
                watch.activatedUs = watch.clock.nsecsElapsed() / 1000;
            if (!WaitFor([&] { return watch.activatedUs >= 0; }) || watch.pressedUs < 0)
                bench::Fail("the window was not activated after the key");
            ms[n].push_back(double(watch.activatedUs - watch.pressedUs) / 1000);
            form.Ctl<QPushButton>("Command3")->click();
            WaitFor([&] { return !form.IsLoaded(); });
        }
    }
    for (const auto& [n, values] : ms) {
        std::fprintf(stderr, "%d", n);
        for (double v : values) std::fprintf(stderr, " %.2f", v);
        std::fprintf(stderr, "\n");
    }
    return 0;
}

// Starts a private session bus and the desktop's accessibility bus launcher on it; returns the
// session bus's address.
std::string StartBuses(const std::string& display)
{
    FILE* launch = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    if (!launch) bench::Fail("cannot start dbus-daemon");
    char address[512] = {};
    char pid[32] = {};
    if (!std::fgets(address, sizeof address, launch) || !std::fgets(pid, sizeof pid, launch))
        bench::Fail("dbus-daemon did not start (is the dbus package installed?)");
    pclose(launch);
    std::string bus = address;
    bus.erase(bus.find_last_not_of('\n') + 1);
    static std::string daemonPid;
    daemonPid = pid;
    std::atexit([] { kill(pid_t(std::atoi(daemonPid.c_str())), SIGTERM); });
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    bench::Spawn({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, display);
    for (int i = 0; i < 100; ++i) {
        if (std::system("dbus-send --session --print-reply --dest=org.freedesktop.DBus / "
                        "org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | "
                        "grep -q 'boolean true'") == 0)
            return bus;
        QThread::msleep(50);
    }
    bench::Fail("the accessibility bus launcher did not start (at-spi2-core)");
}

// The child's figures in ms, by exercise.
std::map<int, std::vector<double>> RunChild(const std::string& self, const std::string& display,
                                            const std::string& bus, bool on)
{
    int fds[2];
    if (pipe(fds) != 0) bench::Fail("pipe failed");
    if (on) {
        setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    } else {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    }
    const pid_t pid = fork();
    if (pid < 0) bench::Fail("fork failed");
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("XDG_RUNTIME_DIR", bench::g_runtime.c_str(), 1);
        execl(self.c_str(), self.c_str(), "--child", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, std::size_t(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) bench::Fail("the child failed:\n" + out);
    std::map<int, std::vector<double>> ms;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        at = end == std::string::npos ? out.size() : end + 1;
        char* rest = nullptr;
        const long n = std::strtol(line.c_str(), &rest, 10);
        if (rest == line.c_str() || n < 1 || n > 8) continue;
        for (char* next = rest;; rest = next) {
            const double v = std::strtod(rest, &next);
            if (next == rest) break;
            ms[int(n)].push_back(v);
        }
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::g_name = "bench_open";
    if (argc > 1 && std::string(argv[1]) == "--child") return Child(argc, argv);
    const std::string display = bench::StartXvfb();
    const std::string bus = StartBuses(display);
    std::map<int, std::vector<double>> on;
    std::map<int, std::vector<double>> off;
    for (int turn = 0; turn < 2; ++turn) {
        for (auto& [n, v] : RunChild(argv[0], display, bus, true))
            on[n].insert(on[n].end(), v.begin(), v.end());
        for (auto& [n, v] : RunChild(argv[0], display, bus, false))
            off[n].insert(off[n].end(), v.begin(), v.end());
    }
    std::printf("key to the window's activation, ms (median [min-max] of %d)\n", 2 * kRounds);
    std::printf("exercise  accessibility bus on      no bus\n");
    for (int n = 1; n <= 8; ++n) {
        std::printf("%8d  %s  %s\n", n, bench::Spread(on[n]).c_str(),
                    bench::Spread(off[n]).c_str());
    }
    bench::StopXvfb();
    return 0;
}
