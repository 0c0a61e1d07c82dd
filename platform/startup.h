#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace platform {

// Where the windows would go, read before the application object exists: the platform Qt will
// try and the X display it would open there.
struct DisplayPlan {
    QByteArray platform;  // asked for by -platform or QT_QPA_PLATFORM; empty for Qt's own choice
    bool xOnly = false;   // Qt tries the X display and nothing else
    QByteArray xDisplay;  // -display or DISPLAY
};

DisplayPlan PlanDisplay(int argc, char** argv);

// Each returns one line that names why no window can be shown and what to do, or nothing.
// Before the application object: nowhere to show them at all.
std::string MissingDisplay(const DisplayPlan& plan);
// When Qt cannot open the platform; `detail` is what Qt said first.
std::string UnopenedPlatform(const DisplayPlan& plan, const QString& detail);
// After it: no screen at all, a screen Qt opened but cannot paint on, or one scaled (by
// QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS or QT_FONT_DPI) where no window can be drawn.
std::string UnpaintableScreen(const DisplayPlan& plan);

// The program uses no session service of its own. Without DBUS_SESSION_BUS_ADDRESS the first
// part of Qt that asks for the session bus (the accessibility bridge, looking for the
// accessibility bus there) would have libdbus autolaunch one: a dbus-daemon that outlives the
// program, files under $HOME, and seconds of waiting where $HOME cannot be written. So the
// address is set to one that fails at once. Called before the application object exists (the
// StartGuard does); with a session bus it does nothing.
void StayOffAutolaunchedSessionBus();

// Held while the application object is built. Qt's messages wait until it stands, and a
// platform that cannot be opened ends the program with UnopenedPlatform's line and status 1
// instead of Qt's abort. Qt also makes sure of a runtime directory then: where XDG_RUNTIME_DIR
// is unset or names nothing Qt would take (not an absolute path to a folder of the user's own
// with mode 0700), Qt would create one, under the temporary folder, at the root, or relative
// to the working folder, and leave it. It is given the session's own instead, or one of the
// program's that is gone again once the object stands, and the variable is put back as it was.
class StartGuard {
public:
    StartGuard(int argc, char** argv);
    ~StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
    // The application object stands. Returns UnpaintableScreen's line, or nothing; Qt's
    // messages held so far go out then unless there is a line, which is then all that is said,
    // and from here on they go out as they come.
    std::string Release();

private:
    bool released_ = false;
};

}  // namespace platform
