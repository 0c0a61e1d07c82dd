#include "platform/application.h"

#include <QPixmapCache>
#include <exception>

#include "platform/altchords.h"
#include "platform/atspi.h"
#include "platform/browser.h"
#include "platform/modal.h"
#include "platform/trap.h"

namespace platform {

Application::Application(int& argc, char** argv) : StartGuard(argc, argv), QApplication(argc, argv)
{
    unpaintable_ = Release();
    // The style keeps every bevel, frame and gradient it draws in the pixmap cache, 10 MB of
    // them by default, which these few small windows redraw in microseconds; over a visit to
    // every exercise the cache grew by more than a megabyte.
    QPixmapCache::setCacheLimit(0);
    // A program that refuses to start (main reads Unpaintable) needs no bridge and no fonts.
    if (!unpaintable_.empty()) return;
    MendAtSpiBridge();
    StartInBrowser();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (IsAltKeyDeliveredAgain(event)) return true;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportCaught("Application::notify", error);
        return false;
    } catch (const Abandoned&) {
        ReportAbandoned("Application::notify");
        return false;
    }
}

}  // namespace platform
