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
// After it: a screen Qt opened but cannot paint on.
std::string UnpaintableScreen(const DisplayPlan& plan);

// Held while the application object is built. Qt's messages wait until it stands, and a
// platform that cannot be opened ends the program with UnopenedPlatform's line and status 1
// instead of Qt's abort. Qt also makes sure of a runtime directory then, creating
// $TMPDIR/runtime-$USER when XDG_RUNTIME_DIR is unset; it is given one that exists, or one of
// the program's own that is gone again once the object stands.
class StartGuard {
public:
    StartGuard(int argc, char** argv);
    ~StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;
    // The application object stands: Qt's messages go out as they come again.
    void Release();

private:
    bool released_ = false;
};

}  // namespace platform
