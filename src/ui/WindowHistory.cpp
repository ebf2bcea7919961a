#include "WindowHistory.h"

#include "base/Messages.h"
#include "files/FileStamp.h"
#include "files/ReportDefaults.h"
#include "history/HistoryServer.h"

#include <QTimer>

WindowHistory::WindowHistory(BuildProfile profile, Messages &messages, const QString &iniPath,
                             const QString &path)
    : m_ownHistory(path, OwnFiles::Kind::History, OwnFiles::HistorySuffixes())
    , m_ownIni(iniPath, OwnFiles::Kind::ProgramIni)
    , m_recorder(profile, path)
    , m_messages(messages)
    , m_iniPath(iniPath)
{
    // Said after the operation's own result and box: the history never comes first.
    m_recorder.onUnavailable = [this](const QString &message) {
        QTimer::singleShot(0, [this, message] { m_messages.showError(message); });
    };
    const HistoryServer server = HistoryServer::Configured(iniPath, profile);
    if (server.named()) {
        m_sender = std::make_unique<HistorySender>(profile, path, server);
        m_sender->onUnavailable = m_recorder.onUnavailable;
        m_recorder.onStored = [this] {
            m_sender->send();
        };
        m_sender->send();
    }
}

void WindowHistory::setProgram(const QString &program, const QString &profileName,
                               const QString &version)
{
    m_recorder.context.program = program;
    m_recorder.context.profileName = profileName;
    m_recorder.context.version = version;
}

void WindowHistory::takeContext(const PortInfo &port)
{
    HistoryContext &context = m_recorder.context;
    // Read again only when the file has been written since: an operation ends five times a
    // second during continuous refresh, and parsing the whole file each time was a good part of
    // the window's work then.
    const FileStamp stamp = FileStamp::Of(m_iniPath);
    if (!m_namesRead || stamp != m_iniStamp) {
        const ReportDefaults::Names names = ReportDefaults::Read(m_iniPath);
        context.site = names.site;
        context.technician = names.technician;
        m_iniStamp = stamp;
        m_namesRead = true;
    }
    context.port = port.path;
    context.adapterById = port.byIdPath;
    context.adapterSerial = port.serialNumber;
}

void WindowHistory::operationEnded(const OperationResult &result, const PortInfo &port,
                                   bool refreshing)
{
    takeContext(port);

    const OperationRecord record = OperationRecord::Of(result);
    const Operation operation = result.operation;
    // The readout in flight when the refresh is released is the refresh's last.
    if (operation == Operation::ReadPulses && (refreshing || m_recorder.watching())) {
        m_recorder.beginWatchOnce();
        m_recorder.record(record);
        if (!refreshing)
            m_recorder.endWatch();
        return;
    }
    m_recorder.endWatch();
    m_recorder.record(record);
}

void WindowHistory::portClosing(Operation cutShort, bool lost, const PortInfo &port,
                                bool refreshing)
{
    if (cutShort == Operation::None) {
        m_recorder.endWatch();
        return;
    }
    takeContext(port);
    // As the command line records an operation cut short: what it was and how it ended.
    OperationRecord record;
    record.operation = HistoryOperation::KeyOf(cutShort);
    record.outcome = lost ? HistoryOutcome::PortLost : HistoryOutcome::Cancelled;
    if (cutShort == Operation::ReadPulses && (refreshing || m_recorder.watching())) {
        m_recorder.beginWatchOnce();
        m_recorder.record(record);
    } else {
        m_recorder.endWatch();
        m_recorder.record(record);
    }
    m_recorder.endWatch();
}

void WindowHistory::refreshEnded()
{
    m_recorder.endWatch();
}

void WindowHistory::visitBegan()
{
    m_recorder.beginVisit(QDateTime::currentDateTime());
}

void WindowHistory::reportMade(const OperationRecord &record, const QString &site,
                               const QString &technician)
{
    m_recorder.context.site = site;
    m_recorder.context.technician = technician;
    m_recorder.record(record);
}

void WindowHistory::refreshReleased(bool readoutInFlight)
{
    if (!readoutInFlight)
        m_recorder.endWatch();
}
