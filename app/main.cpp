/*
 * Answers from the command line alone when the parse outcome says not to run, printing its output
 * and error text and returning its exit code. Otherwise it builds the services the window works
 * with, passes them in as one platform structure and enters the event loop, whose result becomes
 * the exit code. The services are locals declared before the window, so they are destroyed after
 * it.
 */
#include "base/QtTimer.h"
#include "files/ProgramIni.h"
#include "history/HistoryServer.h"
#include "link/PortByName.h"
#include "link/Transport.h"
#include "ports/PortList.h"
#include "ports/PortSystem.h"
#include "ui/FontConfigPreload.h"
#include "ui/QtMessages.h"
#include "ui/TForm_Main.h"
#include "ui/ToolkitTranslation.h"
#include "ui/WindowCommandLine.h"
#include "ui/WindowPlatform.h"
#include "ui/tools/TechnicianTools.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Parsed before the application object, which needs a display, so that help, version and
    // errors also answer on a terminal without one.
    const BuildProfile profile = BuildProfile::TRAVON77_PROFILE;
    WindowCommandLine commandLine(profile);
    const QCommandLineOption logOption = TechnicianTools::LogOption(profile);
    commandLine.addOption(logOption);
    QStringList arguments;
    // QCoreApplication::arguments() needs an application object, so the list is built by hand
    // here, with the program name as element 0.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const WindowCommandLine::Outcome outcome = commandLine.parse(arguments);
    if (!outcome.run) {
        std::fputs(outcome.output.toLocal8Bit().constData(), stdout);
        std::fputs(outcome.error.toLocal8Bit().constData(), stderr);
        return outcome.exitCode;
    }

    FontConfigPreload fonts;
    QApplication app(argc, argv);
    HistoryServer::KeepDriverWarningsOff();
    // Held until main returns, since a QTranslator takes itself out of the application when it is
    // destroyed.
    const std::unique_ptr<QTranslator> toolkitWords = InstallToolkitTranslation(profile);

    QtTimerFactory timers;
    PortByName port;
    QtMessages messages;
    WindowPlatform platform {timers,
                             port,
                             messages,
                             QLocale::system(),
                             &PortList::EnumeratePorts,
                             ProgramIni::path(QCoreApplication::applicationFilePath())};
    const PortSystem ports = PortSystem::Live();
    platform.portSystem = &ports;
    platform.makeProbePort = &MakePort;

    fonts.wait();
    TForm_Main window(ProfileFor(profile), platform);
    // The platform needs messages before the window exists, so the parent can only be set
    // afterwards.
    messages.setParentWidget(&window);
    window.show();
    // Logging starts before the first readout; a file that cannot be written is said at once.
    if (commandLine.parser().isSet(logOption))
        window.Tools->StartLog(commandLine.parser().value(logOption));
    // The zero timer fires once exec runs; a direct quit before the loop starts would have no
    // effect.
    if (commandLine.parser().isSet(WindowCommandLine::QuitWhenShown))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
