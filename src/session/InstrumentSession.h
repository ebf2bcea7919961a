#pragma once

#include "base/Messages.h"
#include "base/Timer.h"
#include "files/SettingsPage.h"
#include "history/HistoryRecord.h"
#include "link/InstrumentLink.h"
#include "link/MarginTimer.h"
#include "link/PortByName.h"
#include "operations/Dispatcher.h"
#include "protocol/PulseReadout.h"

#include <QEventLoop>
#include <QString>
#include <memory>
#include <optional>

struct MessageTexts;

/// The instrument on a serial port, driven the way the window drives it: the same transaction
/// engine with its retries, time-outs and reply checks on real timers and the real serial
/// port, and the same dispatcher and first-initialisation macro. Each operation runs to its
/// end in a local event loop.
///
/// One thing is faster than in the window: the engine's step runs as soon as a reply has come
/// whole and passes its check (TransactionEngine::ReplyArrived) and as soon as a request is
/// started, instead of on the next tick of its timer, and the dispatcher evaluates a result at
/// once instead of on its next 20 ms tick. The steps decide exactly as they would on the tick;
/// a reply that does not pass yet is left to the tick and the time-out.
class InstrumentSession : private DispatcherHost, private Messages
{
public:
    explicit InstrumentSession(const MessageTexts &texts);
    ~InstrumentSession() override;

    /// Opens the port at 19200 8N1: a local serial port, or a serial device server's
    /// ("tcp://HOST:PORT", "rfc2217://HOST:PORT"). On failure returns false with the reason.
    bool open(const QString &path, SystemError *reason);
    /// The margin added to every response time-out on a network port, in milliseconds; -1
    /// (the default): from the round trip measured while opening. Local ports have none.
    void setExtraTimeout(int milliseconds) { m_extraTimeout = milliseconds; }
    /// The margin in use on the open port (0 on a local port).
    int networkMargin() const { return m_timeOut ? m_timeOut->margin() : 0; }

    OperationOutcome readSettings(bool factory);
    /// Writes a page that validation has accepted.
    OperationOutcome writeSettings(const SettingsPage &page);
    OperationOutcome readPulses();
    OperationOutcome clearErrors();
    /// Writes the counters whose bit is set in mask.
    OperationOutcome writeCounters(quint8 mask, const std::array<quint32, 8> &values);
    /// The window's first-initialisation macro: initialise, read settings, read pulses.
    OperationOutcome firstInitialisation();

    /// Ends the operation under way with Interrupted as soon as the event loop runs; safe to
    /// call from a handler run by the event loop (not from a signal handler).
    void interrupt();

    /// Shows the engine's every transmission and its outcome to observer (nullptr: none).
    void setObserver(TransactionObserver *observer) { m_link->setObserver(observer); }

    /// Whether any request has gone out to the instrument.
    bool sentAnything() const { return m_sentAnything; }
    /// Whether a request that changes the instrument (write settings, clear errors, write
    /// counters, first initialisation) has gone out: the instrument may have carried it out,
    /// whatever became of its reply.
    bool sentWrite() const { return m_sentWrite; }

    /// Called when the port is lost, also between operations (a watch's pause).
    std::function<void()> onPortLost;
    /// Told of every operation that talked to the instrument once it has ended and its result
    /// is taken: each step of the first initialisation on its own, an operation cut short by
    /// an interruption or a lost port with that outcome. Nothing is sent for it.
    std::function<void(const OperationRecord &)> onOperationRecorded;

    /// The message of the last failure as the window would show it (line breaks kept).
    QString message() const { return m_message; }
    /// Why the port was lost, for PortLost.
    SystemError lostReason() const { return m_lostReason; }
    /// The status byte of the last reply.
    quint8 status() const { return m_status; }

    /// Results of the last operations that delivered them.
    std::optional<SettingsPage> settings;
    std::optional<quint8> dataSource; ///< only with the current settings
    std::optional<PulseReadout> readout;

private:
    OperationOutcome run(const std::function<void()> &request);
    void afterEngineStep();
    void advance();
    /// Hands the ended operation's record over, if there is one.
    void flushRecord();

    // DispatcherHost
    QString WriteSettingsPayload() override;
    QString CounterWritePayload() override;
    /// Where the session takes every operation that ended: its record, its results and how
    /// the request as a whole went.
    void OperationFinished(const OperationResult &result) override;

    // Messages
    void showError(const QString &text) override { m_message = text; }
    void showInformation(const QString &) override { }
    QString askSaveFileName(const FileDialogSetup &) override { return QString(); }
    QString askOpenFileName(const FileDialogSetup &) override { return QString(); }

    /// The port as the link sees it: every transmission passes here. None goes out once
    /// SIGINT or SIGTERM has arrived, even before the event loop has heard of it. Received
    /// chunks pass through to the link.
    class GuardedPort : public SerialPort
    {
    public:
        explicit GuardedPort(InstrumentSession &session);
        bool open(const QString &portName, SystemError *error) override;
        void close() override;
        bool isOpen() const override;
        bool write(const QByteArray &data) override;
        void setDtr(bool on) override;
        void setRts(bool on) override;
        void awaitCharacters(int count) override;
        void receivePending() override;

    private:
        InstrumentSession &m_session;
    };

    PortByName m_port;
    GuardedPort m_guardedPort {*this};
    std::unique_ptr<InstrumentLink> m_link;
    /// The link's response time-out, which takes a network port's margin.
    MarginTimer *m_timeOut = nullptr;
    int m_extraTimeout = -1;
    std::unique_ptr<Dispatcher> m_dispatcher;
    QEventLoop m_loop;
    QString m_payload;
    QString m_message;
    bool m_running = false;
    bool m_lost = false;
    SystemError m_lostReason;
    bool m_sentAnything = false;
    bool m_sentWrite = false;
    bool m_interrupted = false;
    OperationOutcome m_failure = OperationOutcome::Done;
    // The history's view of the operations: the one that ended, waiting for its result; the
    // status of the last reply; whether the operation under way has sent anything; and the
    // operation an interruption or a lost port cut short.
    std::optional<OperationRecord> m_record;
    Protocol::Request m_cutShortRequest; ///< what the operation cut short sent
    quint8 m_status = 0;
    bool m_operationSent = false;
    Operation m_cutShort = Operation::None;
};
