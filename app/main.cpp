#include "PortList.h"
#include "ProgramIni.h"
#include "QtMessages.h"
#include "QtSerialPort.h"
#include "QtTimer.h"
#include "TForm_Main.h"
#include "WindowPlatform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QtTimerFactory timers;
    QtSerialPort port;
    QtMessages messages;
    WindowPlatform platform {timers,
                             port,
                             messages,
                             QLocale::system(),
                             &PortList::EnumeratePorts,
                             ProgramIni::path(QCoreApplication::applicationFilePath())};

    TForm_Main window(ProfileFor(BuildProfile::TRAVON77_PROFILE), platform);
    messages.setParentWidget(&window);
    window.show();
    return app.exec();
}
