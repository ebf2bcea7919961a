#pragma once

#include "HistoryServer.h"
#include "base/BuildProfile.h"

#include <QString>
#include <functional>
#include <memory>

class QObject;
class QThreadPool;

/// What one send did.
struct HistorySendResult
{
    bool ok = false;
    int sent = 0; ///< entries that went out
    /// Entries the server cannot hold (a NUL character in a text): kept here only.
    int heldBack = 0;
    /// The local history could not be read: its recorder says why, not the sender.
    bool localFault = false;
    /// The send was asked to stop (the command ends) before everything had gone out.
    bool stopped = false;
    /// Entries still to be sent after this send (held back ones too); -1 when not known.
    qint64 waiting = -1;
    QString reason; ///< why the send stopped, when not ok
};

/// Sends the entries of the local history to the team's shared copy on a server. The local
/// store is written first and stays the one that counts: the sender reads from it what is not
/// yet marked as sent, stores it on the server, and then marks it, in a worker thread with
/// connections of its own, so neither the window nor an operation waits for the server. An
/// entry sent twice (a mark lost to a crash, two programs sending the same file) is stored
/// once, by its identity. A server that cannot be reached or refuses is said once until a send
/// goes through again; the entries stay pending and go out with the next send.
class HistorySender
{
public:
    /// localPath: the local history; reasons in the words of profile.
    HistorySender(BuildProfile profile, const QString &localPath, const HistoryServer &server);
    /// Waits up to stopWait for a send under way; one that takes longer is left to end with
    /// the program, its entries still pending.
    ~HistorySender();
    HistorySender(const HistorySender &) = delete;
    HistorySender &operator=(const HistorySender &) = delete;

    /// Told in the sender's thread the whole sentence that says the history was not sent and
    /// why, once until a send goes through again.
    std::function<void(const QString &message)> onUnavailable;
    /// Told in the sender's thread after each send that went through.
    std::function<void(int sent)> onSent;
    /// Entries per transaction on the server: a send cut short keeps what went before.
    int batch = 200;
    /// How long the destructor waits for a send under way, ms.
    int stopWait = 2000;

    /// Sends what is pending, in the background, and returns at once. Sends asked while one
    /// waits to start are that one.
    void send();
    /// Waits up to ms for the sends asked so far, then tells what they found. True when all
    /// have ended.
    bool wait(int ms);
    /// The program is about to end: the sends go on for up to ms, then stop after the batch
    /// under way (lastBatch ms more at most). Tells, once, how many entries are still waiting,
    /// or that the server has not answered when a send is still under way at the end.
    void finish(int ms, int lastBatch = 1000);

    /// One send in the calling thread: what the local history at localPath has not yet marked
    /// as sent to server goes there, oldest first, batch entries at a time, so that what is
    /// kept in memory stays small however much waits. stop, when given, is asked before each
    /// batch; a send it stops says how many entries are still waiting. Nothing is asked of the
    /// server when nothing is pending.
    static HistorySendResult SendPending(BuildProfile profile, const QString &localPath,
                                         const HistoryServer &server, int batch,
                                         const std::function<bool()> &stop = {});

private:
    struct State;
    void ended(const HistorySendResult &result);
    void tell(const QString &message);

    BuildProfile m_profile;
    QString m_localPath;
    HistoryServer m_server;
    std::shared_ptr<State> m_state;
    std::unique_ptr<QThreadPool> m_pool;
    std::unique_ptr<QObject> m_relay;
    bool m_told = false;
    bool m_toldHeldBack = false;
    bool m_toldWaiting = false;
};
