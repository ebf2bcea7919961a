#pragma once

#include "protocol/Frame.h"

#include <QByteArray>
#include <QString>
#include <array>

class Lamp;
class SerialPort;
class Timer;
class TransactionObserver;

/// One request/response exchange with the instrument at a time, never blocking: each step is
/// one run of TaskKuldVesz on a tick of Timer_KuldVesz. The caller sets ExpectedDataLength
/// and ExtraTimeout, calls StartKuldVesz and polls KuldVeszResult (0 busy, 1 failed, 2 done).
///
/// The buffers are indexed from 1 as the frames are numbered; element 0 is unused.
class TransactionEngine
{
public:
    /// Payload bytes a request can carry (n + 6 <= 256).
    static constexpr int MaxPayload = Frame::MaxPayload;
    /// RxBytes keeps at least this tail while bytes arrive with no transaction waiting.
    static constexpr int RxTailKept = 512;

    TransactionEngine(Timer &Timer_KuldVesz, Timer &Timer_KuldVesz_TimeOut, SerialPort &ComPort1,
                      Lamp &TxLamp, Lamp &RxLamp);

    /// (Re)starts the engine with a new request; a transaction still running is abandoned
    /// without a result. PayloadText holds decimal byte values; every non-digit ends a byte.
    void StartKuldVesz(int Address, const QString &PayloadText);
    /// One step of the engine.
    void TaskKuldVesz();
    /// Runs TaskKuldVesz, again and again while the finished step asks for it.
    void Timer_KuldVeszTimer();
    void Timer_KuldVesz_TimeOutTimer();
    /// Stops a running transaction where it is; KuldVeszResult keeps its value.
    void ResetState();

    /// Line-codes RequestBuffer[1..Length], writes it in one piece and lights the TX lamp.
    void SendFrame(int Length);
    /// Decodes a received chunk into RxBytes and lights the RX lamp (also for an empty chunk).
    void ComPort1ReceiveCallBack(const QByteArray &Data);

    /// Keeps late replies from being taken as answers on a port with a network between the
    /// program and the line (set at each open; off on a local port). lineTime is the link's
    /// timer for the shortest time a reply can take there; it must outlive the engine.
    void UseNetworkLine(bool network, Timer &lineTime);
    /// Whether what arrives now is dropped as a late reply (see ComPort1ReceiveCallBack).
    bool DroppingLateReply() const;

    /// Fills byte 2 and both CRCs of RequestBuffer; returns the frame length.
    int CompleteRequest();
    /// Takes the last D + 4 bytes of RxBytes as a reply into ReplyBuffer and ReplyData and
    /// answers whether address, length and CRC hold, and whether every one of these bytes was
    /// received after RxBytes was last cleared (see RxOldNibbleBytes).
    bool CheckReply(int D);
    /// How many of the bytes received since the request went out are its echo: all of the
    /// request when RxBytes starts with it, or all of RxBytes while they are the request's
    /// start still arriving; else 0. A half-duplex RS-485 adapter hears what it sends, so these
    /// bytes come before every reply on such a line; they are no part of the reply and do not
    /// count towards its length.
    int EchoLength() const;
    /// Whether the reply awaited has come and passes the check that the next step would make:
    /// the transaction is waiting, ExpectedDataLength + 4 bytes have come after any echo, and
    /// the last of them came after the request and hold the right address, length and CRC. Nothing
    /// is taken or changed. For a caller that hears of every received chunk and runs the step at
    /// once instead of on the next tick: the step then decides as the tick would. While it is false
    /// (the reply still arriving behind an echo or noise that already make the stretch long
    /// enough), the decision is the tick's and the time-out's, as without such a caller.
    bool ReplyArrived() const;
    /// The fewest characters that must still come before a step, or ReplyArrived, could see
    /// anything new: 1 unless a reply is awaited. Told to the port after every change, so that
    /// a port able to hold smaller pieces back does (SerialPort::awaitCharacters).
    int CharactersAwaited() const;
    /// The data bytes, the status first, of the stretch the last reply check took:
    /// ReplyData[1..ReplyDataLength].
    QByteArray TakenData() const;

    // Engine state.
    qint32 KuldVeszState = 0;
    quint8 KuldVeszResult = 0;
    qint32 ExpectedDataLength = 0;
    qint32 ExtraTimeout = 0;
    qint32 TryCount = 0;
    qint32 MaxTries = 10;
    qint32 ReplyDataLength = 0;
    bool ReplyTimedOut = false;
    bool RunAgain = false;
    /// Set while Timer_KuldVeszTimer runs: characters delivered then are the step's own.
    bool InStep = false;
    /// A network port is in use (UseNetworkLine).
    bool NetworkLine = false;
    /// Set when the line time of the request and its reply has passed since the request went
    /// out (network port only; always true on a local port).
    bool LineTimePassed = true;

    // Frame buffers.
    std::array<quint8, 257> RequestBuffer {};
    qint32 PayloadLength = 0;
    qint32 RequestAddress = 0;
    qint32 RequestLength = 0; ///< bytes of the request frame last sent (L)
    QByteArray RxBytes;
    quint8 RxLowNibble = 0;
    /// Whether a low-nibble character has come since RxBytes was last cleared.
    bool RxNibbleReceived = false;
    /// Bytes at the start of RxBytes that were made with a low nibble received before RxBytes
    /// was last cleared. The decoder keeps the nibble across exchanges, so a reply that lost its
    /// first character still yields a whole first byte; when the old nibble fits, the stretch
    /// is another reply's, complete but for that character, and its CRC holds. A stretch that
    /// begins with such a byte is not taken: not all of it came after the request.
    qint32 RxOldNibbleBytes = 0;
    std::array<quint8, 256> ReplyBuffer {};
    std::array<quint8, 251> ReplyData {};

    /// Told of every transmission and its outcome when set; it changes nothing here.
    TransactionObserver *Observer = nullptr;

private:
    /// Whether every one of the last D + 4 bytes of RxBytes came after RxBytes was last cleared.
    bool StretchIsNew(int D) const;
    /// The one reply check, for CheckReply and ReplyArrived alike: whether the D + 4 bytes at
    /// stretch are a valid reply to the request (Frame::CheckReply) and, isNew, all came after it.
    bool Valid(const quint8 *stretch, int D, bool isNew) const;
    void ClearRxBytes();
    /// Drops the first count bytes of RxBytes.
    void DropRxBytes(int count);
    /// The length of a whole reply frame from our address (any data length) that ends RxBytes,
    /// every byte of it received after the request; 0 when there is none.
    int WholeFrameAtEnd() const;

    Timer *m_lineTime = nullptr;

    Timer &m_kuldVesz;
    Timer &m_timeOut;
    SerialPort &m_port;
    Lamp &m_txLamp;
    Lamp &m_rxLamp;
};
