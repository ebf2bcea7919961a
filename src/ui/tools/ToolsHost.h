#pragma once

#include "files/SettingsPage.h"
#include "history/HistoryEntry.h"
#include "history/HistoryRecord.h"
#include "monitor/PulseDisplay.h"
#include "ports/PortSurvey.h"

/// What the technician's tools see of the main window, as the dispatcher sees it through its
/// own host: the port's state, the settings page shown, and the dispatcher's read of the
/// instrument's settings for comparison. The readouts and the settings read come to the tools
/// as calls from the window.
class ToolsHost
{
public:
    virtual ~ToolsHost() = default;
    /// Whether the serial port is open.
    virtual bool ToolsPortOpen() const = 0;
    /// The settings page as the window shows it.
    virtual SettingsPage ToolsSettingsPage() const = 0;
    /// Starts reading the instrument's settings for comparison; false while another operation
    /// runs.
    virtual bool ToolsStartComparison() = 0;
    /// Whether that reading is still going on.
    virtual bool ToolsComparisonRunning() const = 0;

    // For the commissioning report.
    /// The open port and what the last port survey knows of its adapter; the path alone where
    /// the survey knows nothing of it.
    virtual PortInfo ToolsPortInfo() const { return {}; }
    /// Starts a pulse readout, shown on the pulse page like any other; false while another
    /// operation runs.
    virtual bool ToolsStartReadout() { return false; }
    /// Whether that readout is still going on.
    virtual bool ToolsReadoutRunning() const { return false; }
    /// The settings file last opened into the page; empty when none was.
    virtual QString ToolsLastSettingsFile() const { return {}; }
    /// The unit the pulse page shows the intervals in.
    virtual IntervalUnit ToolsIntervalUnit() const { return IntervalUnit::Ms; }
    /// The history's entries of the visit under way (since the port was opened), oldest
    /// first; false with the reason when the history cannot be read, or with none when there
    /// is no history.
    virtual bool ToolsVisitEntries(QList<HistoryEntry> *, QString *) { return false; }
    /// The history's chain end now (its last entry's number and hash); false when unknown.
    virtual bool ToolsChainEnd(qint64 *, QString *) { return false; }
    /// A report was made: its entry, named for the report's site and technician.
    virtual void ToolsReportMade(const OperationRecord &, const QString & /*site*/,
                                 const QString & /*technician*/)
    { }

    // For the instrument finder.
    /// A fresh look at the ports, for the instrument finder.
    virtual PortSurvey ToolsSurveyPorts() = 0;
    /// Selects the port's entry in the port list, as if the technician had picked it; never
    /// opens it. False when the list has no such entry.
    virtual bool ToolsSelectPort(const QString &path) = 0;

    // For the network ports.
    /// The network ports the technician added to the port list, in its order.
    virtual QStringList ToolsNetworkPorts() const { return {}; }
    /// Adds a network port to the port list, or sets the margin of the one of that name;
    /// margin -1: measured when it opens. Answers whether the list has it now.
    virtual bool ToolsAddNetworkPort(const QString &, int) { return false; }
    /// Takes a network port off the list; false for the open port's.
    virtual bool ToolsRemoveNetworkPort(const QString &) { return false; }
    /// The margin on the response time-out of the open port: -1 for none (a local port),
    /// and the round trip it was measured from (-1: set by the technician).
    struct ResponseMargin
    {
        int milliseconds = -1;
        int roundTrip = -1;
    };
    virtual ResponseMargin ToolsResponseMargin() const { return {}; }
};
