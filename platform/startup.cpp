#include "platform/startup.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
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

// A value from the environment or the command line as the line may show it: a control character
// there would reach the terminal as it stands, so each is written as \xNN.
QString Shown(const QByteArray& value)
{
    QString shown;
    for (const QChar c : QString::fromLocal8Bit(value)) {
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    return shown;
}

// The scales at which the windows can still be drawn and read, in device pixels to the
// program's pixel: below a quarter the text is less than four pixels high; above eight the
// largest window's backing store alone passes 60 MB (at 1000 a first paint took all memory).
constexpr qreal kMinScale = 0.25;
constexpr qreal kMaxScale = 8;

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
                        .arg(Shown(plan.xDisplay)));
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
                    .arg(Shown(plan.platform), why));
}

namespace {

#if QT_CONFIG(xcb)
// Qt's connection to the X display, once the application object stands on it, or null.
xcb_connection_t* QtConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X screen the display names (":0.1" the second), where Qt opens its windows, or null.
xcb_screen_t* XScreen(xcb_connection_t* c, const DisplayPlan& plan)
{
    int wanted = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(plan.xDisplay.isEmpty() ? nullptr : plan.xDisplay.constData(), &host,
                          &display, &wanted))
        std::free(host);
    auto screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < wanted && screen.rem > 1; ++i) xcb_screen_next(&screen);
    return screen.rem ? screen.data : nullptr;
}
#endif

// An X screen whose root visual Qt has no image format for.
std::string UnpaintableVisual([[maybe_unused]] const DisplayPlan& plan)
{
#if QT_CONFIG(xcb)
    xcb_connection_t* c = QtConnection();
    xcb_screen_t* screen = c ? XScreen(c, plan) : nullptr;
    if (!screen) return {};
    const int depth = screen->root_depth;
    int visualClass = -1;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen->root_visual) visualClass = v.data->_class;
        }
    }
    // What Qt's X backing store paints on: true colour at these depths. On 8-bit grey it has
    // an image format but every paint fails, and the first caret drawn crashes.
    const bool trueColour =
        visualClass == XCB_VISUAL_CLASS_TRUE_COLOR || visualClass == XCB_VISUAL_CLASS_DIRECT_COLOR;
    const QList<int> trueColourDepths{15, 16, 24, 30, 32};
    if (trueColour && trueColourDepths.contains(depth)) return {};
    static const char* const kClasses[] = {"StaticGray",  "GrayScale", "StaticColor",
                                           "PseudoColor", "TrueColor", "DirectColor"};
    const QString kind = visualClass >= 0 && visualClass < 6
                             ? QString::fromLatin1(kClasses[visualClass])
                             : QStringLiteral("an unknown visual");
    return Line(QStringLiteral("cannot draw on the screen of display \"%1\": its colour depth is "
                               "%2 bits per pixel (%3), which Qt cannot paint. Run the X server "
                               "with 24 or 16 bits per pixel (for Xvfb: -screen 0 1280x1024x24).")
                    .arg(Shown(plan.xDisplay))
                    .arg(depth)
                    .arg(kind));
#else
    return {};
#endif
}

}  // namespace

std::string UnpaintableScreen(const DisplayPlan& plan)
{
    if (!qGuiApp) return {};
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Qt opened the platform but found nothing to show on (linuxfb without a framebuffer): the
    // first window shown would abort.
    if (screens.isEmpty()) {
        return Line(QStringLiteral("no screen to show the windows on: the display platform "
                                   "\"%1\" found none. Check QT_QPA_PLATFORM or -platform, or "
                                   "leave both unset to use the desktop's own.")
                        .arg(QGuiApplication::platformName()));
    }
    if (std::string visual = UnpaintableVisual(plan); !visual.empty()) return visual;
    for (const QScreen* screen : screens) {
        const qreal scale = screen->devicePixelRatio();
        if (std::isfinite(scale) && scale >= kMinScale && scale <= kMaxScale) continue;
        return Line(QStringLiteral("cannot draw the windows at a scale of %1 screen pixels to "
                                   "the pixel. Set QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and "
                                   "QT_FONT_DPI to give a scale between %2 and %3, or unset them.")
                        .arg(scale)
                        .arg(kMinScale)
                        .arg(kMaxScale));
    }
    return {};
}

void StayOffAutolaunchedSessionBus()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    // An address type libdbus does not know: every connection to the session bus fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

namespace {

struct Held {
    QtMsgType type;
    std::optional<QByteArray> category;  // none for a message without one (qErrnoWarning's)
    QString text;
};

// The guard's state, reached from the message handler; one application object is built at a
// time.
struct Start {
    DisplayPlan plan;
    std::vector<Held> held;
    QtMessageHandler previous = nullptr;
    bool runtimeDirLent = false;
    std::optional<QByteArray> givenRuntimeDir;  // XDG_RUNTIME_DIR as it was, if it was set
    QByteArray ownRuntimeDir;
};
Start* start = nullptr;

// The runtime directory lent to Qt given back: the program's own removed, the variable as it
// was.
void RestoreRuntimeDir()
{
#if defined(Q_OS_UNIX)
    if (!start->runtimeDirLent) return;
    start->runtimeDirLent = false;
    // Only while empty: whatever something else has put there is not the program's to delete.
    if (!start->ownRuntimeDir.isEmpty()) ::rmdir(start->ownRuntimeDir.constData());
    start->ownRuntimeDir.clear();
    if (start->givenRuntimeDir)
        qputenv("XDG_RUNTIME_DIR", *start->givenRuntimeDir);
    else
        qunsetenv("XDG_RUNTIME_DIR");
#endif
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt could not open the platform and would abort, advising a reinstall.
        QString detail;
        for (const Held& h : start->held) {
            if (h.category && h.category->startsWith("qt.qpa")) {
                detail = h.text;
                break;
            }
        }
        const std::string line = UnopenedPlatform(start->plan, detail);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        RestoreRuntimeDir();
        // Nothing of the half-built application object may run on the way out.
        std::_Exit(1);
    }
    std::optional<QByteArray> category;
    if (context.category) category = QByteArray(context.category);
    start->held.push_back({type, category, text});
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
// What Qt takes as a runtime directory without creating one: a folder, not a link to one, of
// the user's own with mode 0700. Qt also takes a relative path, which then means a folder
// relative to the working one, created if missing; the program takes only an absolute one.
bool UsableRuntimeDir(const QByteArray& path)
{
    struct stat info {};
    return path.startsWith('/') && ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}
#endif

// Qt wants a runtime directory while the application object is built (it looks for a sandbox's
// file there) and, without a usable XDG_RUNTIME_DIR, creates one.
void ProvideRuntimeDir()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        start->givenRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
        if (UsableRuntimeDir(*start->givenRuntimeDir)) return;
    }
    // The session's own, where the login manager keeps it, is the right one and exists.
    const QByteArray session = "/run/user/" + QByteArray::number(::geteuid());
    if (UsableRuntimeDir(session)) {
        start->runtimeDirLent = true;
        qputenv("XDG_RUNTIME_DIR", session);
        return;
    }
    // Else one of the program's own in the temporary folder, or in /tmp where TMPDIR names
    // none (Qt would then take the root).
    QByteArray temp = qgetenv("TMPDIR");
    for (const QByteArray& folder : {temp, QByteArray("/tmp")}) {
        if (!folder.startsWith('/')) continue;
        QByteArray dir = folder + "/pelko-XXXXXX";
        if (!::mkdtemp(dir.data())) continue;
        start->runtimeDirLent = true;
        start->ownRuntimeDir = dir;
        qputenv("XDG_RUNTIME_DIR", dir);
        return;
    }
    // Nowhere to make one: Qt cannot create one there either.
#endif
}

}  // namespace

StartGuard::StartGuard(int argc, char** argv)
{
    start = new Start;
    start->plan = PlanDisplay(argc, argv);
    ProvideRuntimeDir();
    StayOffAutolaunchedSessionBus();
    start->previous = qInstallMessageHandler(Hold);
}

StartGuard::~StartGuard()
{
    Release();
}

std::string StartGuard::Release()
{
    if (released_) return {};
    released_ = true;
    std::string problem = UnpaintableScreen(start->plan);
    qInstallMessageHandler(start->previous);
    RestoreRuntimeDir();
    for (const Held& h : start->held) {
        if (!problem.empty()) break;
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         h.category ? h.category->constData() : nullptr);
        if (start->previous) start->previous(h.type, context, h.text);
    }
    delete start;
    start = nullptr;
    return problem;
}

}  // namespace platform
