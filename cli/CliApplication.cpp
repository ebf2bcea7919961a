#include "CliApplication.h"

#include <QGuiApplication>

std::unique_ptr<QCoreApplication> CreateApplication(int &argc, char **argv)
{
    // Any word "report" on the line will do: a GUI application costs a command nothing but its
    // start-up, and the command line is parsed only once the application exists.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "report") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}
