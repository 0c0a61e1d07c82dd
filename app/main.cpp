#include <cstdio>

#include "platform/application.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/services.h"
#include "platform/startup.h"
#include "platform/svgicon.h"
#include "shell/program.h"

int main(int argc, char** argv)
{
    // Where no window can be shown, one line says why and what to do, before any window,
    // instead of the toolkit's abort or a crash on the first paint.
    const platform::DisplayPlan plan = platform::PlanDisplay(argc, argv);
    if (const std::string problem = platform::MissingDisplay(plan); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    platform::Application app(argc, argv);
    if (!app.Unpaintable().empty()) {
        std::fprintf(stderr, "%s\n", app.Unpaintable().c_str());
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("pelko"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.pelko"));
    // The program decides when it ends (with its last window), not the toolkit.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::SetAppIconAfterFirstFrame(QStringLiteral(":/assets/pelko.svg"));
    platform::InstallFontSubstitutes();

    platform::QtServices services;
    platform::ClockRandom random;
    Program program(services, random);
    program.Start();
    return QApplication::exec();
}
