/*
 * Asks the usable ports of a survey side by side and gathers one result row per port. start()
 * lists the rows, then sets off the probes; each ending runs probeEnded(), which copies verdicts
 * into the rows and, once none is pending, arms m_done. The timer's tick destroys the probes and
 * calls onFinished. m_probes and m_rows run in parallel and must be filled and cleared together.
 */
#include "InstrumentFinder.h"

InstrumentFinder::InstrumentFinder(TimerFactory &timers, PortMaker makePort)
    : m_timers(timers)
    , m_makePort(std::move(makePort))
    , m_done(timers.create(QStringLiteral("Timer_Kereses")))
{
    m_done->setEnabled(false);
    m_done->setOnTick([this] {
        m_done->setEnabled(false);
        // The probes are over; their ports were closed as each ended.
        m_probes.clear();
        m_rows.clear();
        // Cleared before the callback, so that a start() made inside onFinished finds no search to
        // cancel.
        m_running = false;
        if (onFinished)
            onFinished();
    });
}

InstrumentFinder::~InstrumentFinder()
{
    m_done->setEnabled(false);
    m_probes.clear();
}

void InstrumentFinder::start(const PortSurvey &survey, Language language)
{
    // Must come before m_results is cleared: cancel() still writes through the old row numbers. It
    // may also set m_cancelled, hence the reset after it.
    cancel();
    m_cancelled = false;
    m_running = true;
    m_language = language;
    m_results.clear();
    for (const PortInfo &port : survey.ports) {
        FindResult result {port.path, ProbeVerdict::CannotOpen, QString()};
        if (!port.canOpen) {
            // Held by another program, or not ours to open: left alone.
            result.reason = PortTexts::Reason(port, language);
            m_results << result;
            continue;
        }
        result.verdict = ProbeVerdict::Silent;
        m_results << result;
        auto probe = std::make_unique<PortProbe>(port.path, m_makePort(port.path), m_timers);
        // The row just added. With three ports of which the second cannot be opened, m_rows
        // becomes {0, 2}.
        m_rows.push_back(int(m_results.size()) - 1);
        PortProbe *p = probe.get();
        m_probes.push_back(std::move(probe));
        // Set before any start(), because a failing open ends the probe inside that call.
        p->onEnded = [this] {
            probeEnded();
        };
    }
    // All are asked before any answer is looked at: the time-outs run side by side.
    for (const auto &probe : m_probes)
        probe->start();
    // With no port to ask, no probe would ever report; this call then arms the timer, so
    // onFinished still comes.
    probeEnded();
}

void InstrumentFinder::cancel()
{
    if (!m_running)
        return;
    m_done->setEnabled(false);
    for (const auto &probe : m_probes)
        probe->stop();
    for (size_t i = 0; i < m_probes.size(); ++i)
        if (m_probes[i]->ended())
            m_results[m_rows[i]].verdict = m_probes[i]->verdict();
    m_probes.clear();
    m_rows.clear();
    m_running = false;
    m_cancelled = true;
}

QStringList InstrumentFinder::instruments() const
{
    QStringList paths;
    for (const FindResult &result : m_results)
        if (result.verdict == ProbeVerdict::Instrument)
            paths << result.path;
    return paths;
}

void InstrumentFinder::probeEnded()
{
    bool all = true;
    // Every ended probe is visited again at each ending; stopping it and copying its verdict twice
    // changes nothing.
    for (size_t i = 0; i < m_probes.size(); ++i) {
        PortProbe &probe = *m_probes[i];
        if (!probe.ended()) {
            all = false;
            continue;
        }
        // Closed at once: the port is free again for the technician's open.
        probe.stop();
        FindResult &result = m_results[m_rows[i]];
        result.verdict = probe.verdict();
        if (result.verdict == ProbeVerdict::CannotOpen)
            result.reason = PortTexts::SystemText(probe.reason(), m_language);
    }
    // This may run inside a probe's own onEnded, where the probe must not be destroyed, so the
    // clearing waits for the tick.
    if (all && m_running && !m_done->enabled())
        m_done->restart(1);
}
