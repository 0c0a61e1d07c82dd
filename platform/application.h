#pragma once

#include <QApplication>

namespace platform {

// The application object. A run-time error that escapes an event handler ends that handler
// alone instead of the whole program, and so does a handler abandoned with its window.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
