#pragma once

#include "base/BuildProfile.h"
#include "files/FileStamp.h"
#include "files/OwnFiles.h"
#include "history/HistoryRecorder.h"
#include "history/HistorySender.h"
#include "operations/OperationResult.h"
#include "ports/PortSurvey.h"

#include <QString>
#include <functional>
#include <memory>

class Messages;

/// The window's part in the history: it turns the operations that ended into entries, taking
/// the results from the value the dispatcher made of them, so nothing is
/// asked of the instrument and no display is waited for. The site and technician are the
/// report's remembered ones. A history that cannot be kept is said once in a box, after the
/// operation's own result is shown. Where a shared history server is named, every entry is
/// sent there too, in the background; what an earlier run could not send goes out at the start.
class WindowHistory
{
public:
    /// iniPath: the program INI file with the report's names; path: the history file.
    WindowHistory(BuildProfile profile, Messages &messages, const QString &iniPath,
                  const QString &path);

    /// The program, profile and version named in every entry.
    void setProgram(const QString &program, const QString &profileName, const QString &version);
    /// An operation ended. port: the open port and its adapter; refreshing: whether the
    /// continuous refresh is on, which makes a readout part of it.
    void operationEnded(const OperationResult &result, const PortInfo &port, bool refreshing);
    /// The continuous refresh or the window was stopped: a refresh under way gets its end entry.
    void refreshEnded();
    /// The port is closing, by the technician or because it was lost: cutShort, the operation
    /// whose request went out (None when none), is recorded as cancelled or as the port lost,
    /// and a continuous refresh under way gets its end entry, with the last readout it had.
    void portClosing(Operation cutShort, bool lost, const PortInfo &port, bool refreshing);
    /// The refresh button was released; a readout still in flight is the refresh's last.
    void refreshReleased(bool readoutInFlight);
    /// The port was opened: a visit begins, which its closing ends.
    void visitBegan();
    /// A report was made; its entry names the report's site and technician, which the
    /// visit's earlier entries may not have known.
    void reportMade(const OperationRecord &record, const QString &site, const QString &technician);

    HistoryRecorder &recorder() { return m_recorder; }

private:
    /// The report's names and the port, for the next entries.
    void takeContext(const PortInfo &port);

    // No output of the window may replace the history or the INI file.
    OwnFiles::Mark m_ownHistory;
    OwnFiles::Mark m_ownIni;
    HistoryRecorder m_recorder;
    std::unique_ptr<HistorySender> m_sender;
    Messages &m_messages;
    QString m_iniPath;
    /// The INI file as it was when the report's names were last read from it.
    FileStamp m_iniStamp;
    bool m_namesRead = false;
};
