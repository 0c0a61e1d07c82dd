#pragma once

#include <QApplication>
#include <string>

#include "platform/startup.h"

namespace platform {

// The application object. A run-time error that escapes an event handler ends that handler
// alone instead of the whole program, and so does a handler abandoned with its window. A display
// platform that cannot be opened ends the program with one line and status 1 (StartGuard).
class Application : private StartGuard, public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // The one line that says why no window can be shown on what Qt opened (UnpaintableScreen),
    // or nothing; nothing else has been said then.
    const std::string& Unpaintable() const { return unpaintable_; }

private:
    std::string unpaintable_;
};

}  // namespace platform
