#include "platform/application.h"

#include <exception>

#include "platform/modal.h"

namespace platform {

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        return false;
    } catch (const Abandoned&) {
        return false;
    }
}

}  // namespace platform
