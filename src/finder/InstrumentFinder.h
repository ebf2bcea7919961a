#pragma once

#include "PortProbe.h"
#include "ports/PortSurvey.h"
#include "ports/PortTexts.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

/// One port's line in the finder's result.
struct FindResult
{
    QString path;
    ProbeVerdict verdict = ProbeVerdict::Silent;
    /// For CannotOpen: why, in the survey's words (or the system's, when the open failed).
    QString reason;
};

/// Answers "which port is the instrument on?" when the technician asks: every port of a survey
/// that can be used and that no other program holds is asked at the same time (PortProbe, each
/// its own port and engine on the event loop), so the answer takes about one reply time-out
/// whatever the number of ports. Ports that cannot be used are reported with the survey's
/// reason and never touched. Nothing here starts by itself.
class InstrumentFinder
{
public:
    /// Makes a closed serial port for the probe of a port.
    using PortMaker = std::function<std::unique_ptr<SerialPort>(const QString &path)>;

    InstrumentFinder(TimerFactory &timers, PortMaker makePort);
    ~InstrumentFinder();

    /// Starts asking the ports of the survey; the results keep the survey's order. A search
    /// under way is cancelled first.
    void start(const PortSurvey &survey, Language language);
    /// Stops every probe and closes its port; the ports not yet answered stay Silent and
    /// cancelled() tells so. onFinished is not called.
    void cancel();

    bool running() const { return m_running; }
    bool cancelled() const { return m_cancelled; }
    const QList<FindResult> &results() const { return m_results; }
    /// The ports where the instrument answered, in the results' order.
    QStringList instruments() const;

    /// Called once from the event loop when every port has given its verdict; the finder may
    /// be destroyed inside it.
    std::function<void()> onFinished;

private:
    void probeEnded();

    TimerFactory &m_timers;
    PortMaker m_makePort;
    std::vector<std::unique_ptr<PortProbe>> m_probes;
    std::vector<int> m_rows; ///< the result row of each probe
    std::unique_ptr<Timer> m_done; ///< reports the end from the event loop, not from a probe
    QList<FindResult> m_results;
    bool m_running = false;
    Language m_language = Language::English; ///< of the reasons of ports that fail
    bool m_cancelled = false;
};
