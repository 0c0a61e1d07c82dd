
#include "platform/application.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/services.h"
#include "platform/svgicon.h"
#include "shell/program.h"

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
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
