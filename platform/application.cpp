#include "platform/application.h"

#include <exception>

namespace platform {

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace platform
