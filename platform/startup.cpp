#include "platform/startup.h"

#include <QGuiApplication>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

// The value after a Qt option such as -platform (Qt takes --platform too), or nothing.
QByteArray OptionValue(int argc, char** argv, const char* option)
{
    const QByteArray single = QByteArray("-") + option;
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == single || arg == "-" + single) return QByteArray(argv[i + 1]);
    }
    return {};
}

std::string Line(const QString& text)
{
    return ("pelko: " + text).toStdString();
}

}  // namespace

DisplayPlan PlanDisplay(int argc, char** argv)
{
    DisplayPlan plan;
    plan.platform = OptionValue(argc, argv, "platform");
    if (plan.platform.isEmpty()) plan.platform = qgetenv("QT_QPA_PLATFORM");
    plan.xDisplay = OptionValue(argc, argv, "display");
    if (plan.xDisplay.isEmpty()) plan.xDisplay = qgetenv("DISPLAY");
    if (!plan.platform.isEmpty()) {
        plan.xOnly = !plan.platform.contains(';') && plan.platform.split(':').first() == "xcb";
    } else {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID) && !defined(Q_OS_WASM)
        // Qt's own choice here: Wayland first in a Wayland session, then the X display. (A web
        // browser has neither: the windows go onto the page.)
        plan.xOnly = !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
                     qgetenv("XDG_SESSION_TYPE") != "wayland";
#endif
    }
    return plan;
}

std::string MissingDisplay(const DisplayPlan& plan)
{
    if (!plan.xOnly || !plan.xDisplay.isEmpty()) return {};
    return Line(QStringLiteral(
        "no display to show the windows on: DISPLAY is not set. Start Pelko! from a desktop "
        "session, or set DISPLAY to a running X server (for example DISPLAY=:0)."));
}

std::string UnopenedPlatform(const DisplayPlan& plan, const QString& detail)
{
    if (plan.xOnly) {
        return Line(QStringLiteral("cannot open the X display \"%1\": no X server answers there, "
                                   "or it refused the connection. Check DISPLAY, or start "
                                   "Pelko! from a desktop session.")
                        .arg(QString::fromLocal8Bit(plan.xDisplay)));
    }
    QString why = detail.trimmed();
    if (why.endsWith(u'.')) why.chop(1);
    if (why.isEmpty()) why = QStringLiteral("no platform plugin could be started");
    if (plan.platform.isEmpty()) {
        return Line(QStringLiteral("no display platform could be opened (%1). Start Pelko! from "
                                   "a desktop session.")
                        .arg(why));
    }
    return Line(QStringLiteral("cannot open the display platform \"%1\" (%2). Check "
                               "QT_QPA_PLATFORM or -platform, or leave both unset to use the "
                               "desktop's own.")
                    .arg(QString::fromLocal8Bit(plan.platform), why));
}

std::string UnpaintableScreen([[maybe_unused]] const DisplayPlan& plan)
{
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return {};
    xcb_connection_t* c = x11->connection();
    int wanted = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(plan.xDisplay.isEmpty() ? nullptr : plan.xDisplay.constData(), &host,
                          &display, &wanted))
        std::free(host);
    auto screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < wanted && screen.rem > 1; ++i) xcb_screen_next(&screen);
    if (!screen.rem) return {};
    const int depth = screen.data->root_depth;
    int visualClass = -1;
    for (auto d = xcb_screen_allowed_depths_iterator(screen.data); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen.data->root_visual) visualClass = v.data->_class;
        }
    }
    // What Qt's X backing store has an image format for: true colour at these depths, and
    // 8-bit grey.
    const bool trueColour =
        visualClass == XCB_VISUAL_CLASS_TRUE_COLOR || visualClass == XCB_VISUAL_CLASS_DIRECT_COLOR;
    const bool grey =
        visualClass == XCB_VISUAL_CLASS_STATIC_GRAY || visualClass == XCB_VISUAL_CLASS_GRAY_SCALE;
    const QList<int> trueColourDepths{15, 16, 24, 30, 32};
    if ((trueColour && trueColourDepths.contains(depth)) || (grey && depth == 8)) return {};
    static const char* const kClasses[] = {"StaticGray",  "GrayScale", "StaticColor",
                                           "PseudoColor", "TrueColor", "DirectColor"};
    const QString kind = visualClass >= 0 && visualClass < 6
                             ? QString::fromLatin1(kClasses[visualClass])
                             : QStringLiteral("an unknown visual");
    return Line(QStringLiteral("cannot draw on the screen of display \"%1\": its colour depth is "
                               "%2 bits per pixel (%3), which Qt cannot paint. Run the X server "
                               "with 24 or 16 bits per pixel (for Xvfb: -screen 0 1280x1024x24).")
                    .arg(QString::fromLocal8Bit(plan.xDisplay))
                    .arg(depth)
                    .arg(kind));
#else
    return {};
#endif
}

namespace {

struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The guard's state, reached from the message handler; one application object is built at a
// time.
struct Start {
    DisplayPlan plan;
    std::vector<Held> held;
    QtMessageHandler previous = nullptr;
    QByteArray ownRuntimeDir;
};
Start* start = nullptr;

void RemoveOwnRuntimeDir()
{
#if defined(Q_OS_UNIX)
    if (start->ownRuntimeDir.isEmpty()) return;
    // Only while empty: whatever something else has put there is not the program's to delete.
    ::rmdir(start->ownRuntimeDir.constData());
    qunsetenv("XDG_RUNTIME_DIR");
    start->ownRuntimeDir.clear();
#endif
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt could not open the platform and would abort, advising a reinstall.
        QString detail;
        for (const Held& h : start->held) {
            if (h.category.startsWith("qt.qpa")) {
                detail = h.text;
                break;
            }
        }
        const std::string line = UnopenedPlatform(start->plan, detail);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        RemoveOwnRuntimeDir();
        // Nothing of the half-built application object may run on the way out.
        std::_Exit(1);
    }
    start->held.push_back({type, QByteArray(context.category), text});
}

// Qt wants a runtime directory while the application object is built (it looks for a sandbox's
// file there) and, without XDG_RUNTIME_DIR, creates one under the temporary folder.
void ProvideRuntimeDir()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    // The session's own, where the login manager keeps it, is the right one and exists.
    const QByteArray session = "/run/user/" + QByteArray::number(::geteuid());
    struct stat info {};
    if (::stat(session.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700) {
        qputenv("XDG_RUNTIME_DIR", session);
        return;
    }
    QByteArray temp = qgetenv("TMPDIR");
    if (temp.isEmpty()) temp = "/tmp";
    QByteArray dir = temp + "/pelko-XXXXXX";
    if (!::mkdtemp(dir.data())) return;  // a read-only folder: Qt cannot create one either
    start->ownRuntimeDir = dir;
    qputenv("XDG_RUNTIME_DIR", dir);
#endif
}

}  // namespace

StartGuard::StartGuard(int argc, char** argv)
{
    start = new Start;
    start->plan = PlanDisplay(argc, argv);
    ProvideRuntimeDir();
    start->previous = qInstallMessageHandler(Hold);
}

StartGuard::~StartGuard()
{
    Release();
}

void StartGuard::Release()
{
    if (released_) return;
    released_ = true;
    qInstallMessageHandler(start->previous);
    RemoveOwnRuntimeDir();
    for (const Held& h : start->held) {
        const QMessageLogContext context(nullptr, 0, nullptr, h.category.constData());
        if (start->previous) start->previous(h.type, context, h.text);
    }
    delete start;
    start = nullptr;
}

}  // namespace platform
