// The history of what the window did to each instrument: recorded as each operation ends.
#include "TForm_Main.h"
#include "WindowHistory.h"
#include "report/ReportTexts.h"

#include <QCoreApplication>

void TForm_Main::CreateHistory()
{
    History = std::make_unique<WindowHistory>(profile.id, platform.messages, platform.iniPath,
                                              platform.historyPath);
}

void TForm_Main::OperationEnded(Operation operation, OperationOutcome outcome)
{
    History->setProgram(QCoreApplication::applicationName(), BuildProfileName(profile.id),
                        VersionText);
    // A readout while the refresh timer runs is part of the continuous refresh: its first
    // and its last are recorded, not each one.
    History->operationEnded(operation, outcome, Engine->ReplyData, ToolsPortInfo(),
                            Timer_FolyamatosKiolvasas->enabled());
}
