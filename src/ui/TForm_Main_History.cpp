// The history of what the window did to each instrument: recorded as each operation ends.
#include "TForm_Main.h"
#include "WindowHistory.h"
#include "report/ReportTexts.h"
#include "ui/widgets/SpeedButton.h"

#include <QCoreApplication>

void TForm_Main::SetHistoryProgram()
{
    History->setProgram(QCoreApplication::applicationName(),
                        QString::fromLatin1(ProfileName(profile.id)), VersionText);
}

void TForm_Main::CreateHistory()
{
    History = std::make_unique<WindowHistory>(profile.id, platform.messages, platform.iniPath,
                                              platform.historyPath);
    // The refresh released ends its entries now, or with the readout still in flight.
    connect(SpeedButton_7700FolymatosKiolvasas, &QAbstractButton::toggled, this, [this](bool on) {
        if (!on)
            History->refreshReleased(Operations->RunningOperation() == Operation::ReadPulses);
    });
}

bool TForm_Main::ToolsVisitEntries(QList<HistoryEntry> *entries, QString *reason)
{
    return History->recorder().visitEntries(entries, reason);
}

bool TForm_Main::ToolsChainEnd(qint64 *sequence, QString *hash)
{
    return History->recorder().chainEnd(sequence, hash);
}

void TForm_Main::ToolsReportMade(const OperationRecord &record, const QString &site,
                                 const QString &technician)
{
    History->setProgram(QCoreApplication::applicationName(),
                        QString::fromLatin1(ProfileName(profile.id)), VersionText);
    History->reportMade(record, site, technician);
}

void TForm_Main::RecordOperation(const OperationResult &result)
{
    SetHistoryProgram();
    // A readout while the refresh button is down is part of the continuous refresh: its first
    // and its last are recorded, not each one.
    History->operationEnded(result, ToolsPortInfo(), SpeedButton_7700FolymatosKiolvasas->down());
}

void TForm_Main::RecordPortClosing(bool lost)
{
    SetHistoryProgram();
    // Only an operation whose request went out talked to the instrument.
    const Operation cutShort
        = Operations->AwaitingReply() ? Operations->RunningOperation() : Operation::None;
    History->portClosing(cutShort, lost, ToolsPortInfo(),
                         SpeedButton_7700FolymatosKiolvasas->down());
}
