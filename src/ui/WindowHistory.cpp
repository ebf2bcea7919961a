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

void WindowHistory::payloadSent(const QString &payload)
{
    m_payload = payload;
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

void WindowHistory::operationEnded(Operation operation, OperationOutcome outcome,
                                   const Protocol::ReplyBytes &reply, const PortInfo &port,
                                   bool refreshing)
{
    takeContext(port);

    OperationRecord record = OperationRecord::Ended(operation, outcome, reply);
    const bool done = outcome == OperationOutcome::Done;
    switch (operation) {
    case Operation::ReadSettings:
    case Operation::ReadFactoryDefaults:
    case Operation::ReadSettingsForComparison:
        if (done)
            record.takeSettings(reply, operation == Operation::ReadSettings);
        break;
    case Operation::WriteSettings:
        record.settingsBlock = OperationRecord::BlockOfPayload(m_payload);
        break;
    case Operation::WriteCounters: {
        // "4,6,", the mask, then the eight values of four bytes each, lowest first.
        const QStringList values = m_payload.split(QLatin1Char(','));
        if (values.size() == 3 + 32) {
            record.counterMask = quint8(values[2].toUInt());
            for (int n = 0; n < 8; ++n) {
                quint32 value = 0;
                for (int b = 3; b >= 0; --b)
                    value = (value << 8) | (values[3 + 4 * n + b].toUInt() & 0xFF);
                record.counterValues[n] = value;
            }
        }
        [[fallthrough]];
    }
    case Operation::ReadPulses:
    case Operation::ClearLatchedErrors:
        if (done) {
            record.readout = PulseReadout::FromBytes(&reply[1]);
            record.readoutTime = QDateTime::currentDateTime();
        }
        break;
    case Operation::FirstInitialisation:
    case Operation::None:
        break;
    }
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
