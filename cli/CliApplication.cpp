#include "CliApplication.h"

#include <QGuiApplication>

namespace {

QtMessageHandler ToolkitHandler = nullptr;

/// Without XDG_RUNTIME_DIR the toolkit warns, on every report, that it uses a folder of its
/// own for its runtime files; that is what it should do, and nothing for the technician to
/// mend, so the warning is left out. Every other message goes on as before.
void LeaveOutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext &context,
                                  const QString &message)
{
    if (type == QtWarningMsg
        && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (ToolkitHandler)
        ToolkitHandler(type, context, message);
}

} // namespace

std::unique_ptr<QCoreApplication> CreateApplication(int &argc, char **argv)
{
    // Any word "report" on the line will do: a GUI application costs a command nothing but its
    // start-up, and the command line is parsed only once the application exists.
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "report") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
                ToolkitHandler = qInstallMessageHandler(&LeaveOutRuntimeFolderWarning);
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}
