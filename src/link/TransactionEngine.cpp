#include "TransactionEngine.h"

#include "Lamp.h"
#include "ResponseTimeOut.h"
#include "SerialPort.h"
#include "TransactionObserver.h"
#include "base/Timer.h"
#include "protocol/Frame.h"
#include "protocol/LineCode.h"

#include <algorithm>

TransactionEngine::TransactionEngine(Timer &Timer_KuldVesz, Timer &Timer_KuldVesz_TimeOut,
                                     SerialPort &ComPort1, Lamp &TxLamp, Lamp &RxLamp)
    : m_kuldVesz(Timer_KuldVesz)
    , m_timeOut(Timer_KuldVesz_TimeOut)
    , m_port(ComPort1)
    , m_txLamp(TxLamp)
    , m_rxLamp(RxLamp)
{
    // Timer_KuldVesz ticks into the link that owns the engine (InstrumentLink::step).
    m_timeOut.setOnTick([this] { Timer_KuldVesz_TimeOutTimer(); });
}

void TransactionEngine::StartKuldVesz(int Address, const QString &PayloadText)
{
    // Bytes past the buffer's room are dropped rather than written past its end.
    const QByteArray payload = Frame::PayloadOfText(PayloadText);
    PayloadLength = qint32(payload.size());
    std::copy(payload.cbegin(), payload.cend(), RequestBuffer.begin() + 1 + Frame::RequestHeader);
    RequestAddress = Address;
    RequestBuffer[1] = quint8(Address + Frame::RequestAddressMark);
    KuldVeszResult = 0;
    TryCount = 0;
    ReplyDataLength = 0;
    m_kuldVesz.setEnabled(false);
    m_kuldVesz.setInterval(1);
    KuldVeszState = 1;
    m_port.awaitCharacters(CharactersAwaited());
    m_kuldVesz.setEnabled(true);
}

int TransactionEngine::CompleteRequest()
{
    const QByteArray payload(
        reinterpret_cast<const char *>(&RequestBuffer[1 + Frame::RequestHeader]), PayloadLength);
    const QByteArray frame = Frame::EncodeRequest(RequestAddress, payload);
    std::copy(frame.cbegin(), frame.cend(), RequestBuffer.begin() + 1);
    return int(frame.size());
}

void TransactionEngine::SendFrame(int Length)
{
    const QByteArray line = LineCode::Encode(&RequestBuffer[1], Length);
    // A closed port ignores writes, as the component does; only a refused write darkens TX.
    if (m_port.isOpen() && !m_port.write(line)) {
        m_txLamp.Off();
        return;
    }
    m_txLamp.Light();
}

void TransactionEngine::ComPort1ReceiveCallBack(const QByteArray &Data)
{
    m_rxLamp.Light();
    if (DroppingLateReply()) {
        // Decoded all the same: the nibble carries over to the next bytes as it always does.
        const QByteArray late = LineCode::Decode(Data, RxLowNibble);
        if (Observer)
            Observer->lateReceived(*this, late);
        return;
    }
    if (!RxNibbleReceived) {
        for (const char ch : Data) {
            if (!(quint8(ch) & 0x80)) {
                RxNibbleReceived = true;
                break;
            }
            ++RxOldNibbleBytes;
        }
    }
    const QByteArray decoded = LineCode::Decode(Data, RxLowNibble);
    RxBytes.append(decoded);
    // Over a network a reply may come whole moments after the next request went out: it
    // answers the request before. The line cannot have carried this request and a reply to it
    // yet, so the frame is dropped and the answer is still awaited.
    const int early = NetworkLine && !LineTimePassed && KuldVeszState == 2 ? WholeFrameAtEnd() : 0;
    if (early > 0) {
        RxBytes.chop(early);
        if (Observer)
            Observer->lateReceived(*this, decoded);
    } else if (Observer) {
        Observer->chunkReceived(*this, decoded);
    }
    // A talking device with no transaction waiting would grow RxBytes without end. The engine
    // looks at the count only up to E + 4 <= 254 and at the last E + 4 bytes, so keeping a
    // longer tail changes no decision.
    if (RxBytes.size() > 2 * RxTailKept)
        DropRxBytes(RxBytes.size() - RxTailKept);
    if (!InStep)
        m_port.awaitCharacters(CharactersAwaited());
}

bool TransactionEngine::DroppingLateReply() const
{
    // Over a network, nothing that comes after the time-out and before the next transmission is
    // examined: the try has had its time, and a reply now may be the one to an earlier request.
    // A local port examines at the tick what has come by then, as specified.
    return NetworkLine && ReplyTimedOut && KuldVeszState != 1;
}

void TransactionEngine::UseNetworkLine(bool network, Timer &lineTime)
{
    NetworkLine = network;
    LineTimePassed = true;
    m_lineTime = &lineTime;
    m_lineTime->setEnabled(false);
    m_lineTime->setOnTick([this] {
        LineTimePassed = true;
        m_lineTime->setEnabled(false);
    });
}

int TransactionEngine::WholeFrameAtEnd() const
{
    const auto *bytes = reinterpret_cast<const quint8 *>(RxBytes.constData());
    const int size = int(RxBytes.size());
    for (int start = qMax(0, RxOldNibbleBytes); start + Frame::ReplyOverhead + 1 <= size; ++start) {
        const int d = bytes[start + 1];
        if (start + d + Frame::ReplyOverhead == size
            && Frame::CheckReply(bytes + start, d, RequestAddress, d) == Frame::Verdict::Accepted)
            return d + Frame::ReplyOverhead;
    }
    return 0;
}

void TransactionEngine::ClearRxBytes()
{
    RxBytes.clear();
    RxNibbleReceived = false;
    RxOldNibbleBytes = 0;
}

void TransactionEngine::DropRxBytes(int count)
{
    RxBytes.remove(0, count);
    RxOldNibbleBytes = qMax(0, RxOldNibbleBytes - count);
}

bool TransactionEngine::StretchIsNew(int D) const
{
    return RxBytes.size() - (D + Frame::ReplyOverhead) >= RxOldNibbleBytes;
}

bool TransactionEngine::Valid(const quint8 *stretch, int D, bool isNew) const
{
    return isNew
        && Frame::IsValid(Frame::CheckReply(stretch, D, RequestAddress, ExpectedDataLength));
}

bool TransactionEngine::CheckReply(int D)
{
    // ReplyData holds 250 bytes; a longer reply can never pass the length test.
    if (D < 0 || D > Frame::MaxData)
        return false;
    const int frameLength = D + Frame::ReplyOverhead;
    // Checked after the copy below, which comes first whatever the verdict.
    const bool isNew = StretchIsNew(D);
    if (RxBytes.size() > frameLength)
        DropRxBytes(RxBytes.size() - frameLength);
    for (int i = 0; i < frameLength && i < RxBytes.size(); ++i)
        ReplyBuffer[1 + i] = quint8(RxBytes[i]);
    for (int i = 1; i <= D; ++i)
        ReplyData[i] = ReplyBuffer[Frame::ReplyDataAt + i];
    return Valid(&ReplyBuffer[1], D, isNew);
}

int TransactionEngine::EchoLength() const
{
    const int L = qMin(RequestLength, int(RequestBuffer.size()) - 1);
    int n = 0;
    while (n < L && n < RxBytes.size() && quint8(RxBytes[n]) == RequestBuffer[1 + n])
        ++n;
    return n == L || n == RxBytes.size() ? n : 0;
}

bool TransactionEngine::ReplyArrived() const
{
    const int E = ExpectedDataLength;
    if (KuldVeszState != 2 || E < 0 || E > Frame::MaxData
        || RxBytes.size() - EchoLength() - Frame::ReplyOverhead < E)
        return false;
    // The stretch CheckReply would take: the last E + 4 bytes, all received after the request.
    const auto *stretch = reinterpret_cast<const quint8 *>(RxBytes.constData())
        + (RxBytes.size() - (E + Frame::ReplyOverhead));
    return Valid(stretch, E, StretchIsNew(E));
}

int TransactionEngine::CharactersAwaited() const
{
    if (KuldVeszState != 2)
        return 1;
    // A byte takes one character at least (a high nibble alone makes one). The step decides
    // once 5 bytes have come after the echo (a status reply, at the time-out) and once E + 4
    // have (the reply, at once for ReplyArrived); the link monitor times a reply by its last
    // chunk, so each of these moments wakes the program. Until the echo is whole, a byte that
    // breaks it makes every received byte count.
    const int L = qMin(RequestLength, int(RequestBuffer.size()) - 1);
    const int echo = EchoLength();
    const int counted = int(RxBytes.size()) - (echo == L ? echo : 0);
    int awaited = 0;
    for (const int decides : {5, ExpectedDataLength + 4}) {
        if (counted < decides && (awaited == 0 || decides - counted < awaited))
            awaited = decides - counted;
    }
    return awaited > 0 ? awaited : 1;
}

QByteArray TransactionEngine::TakenData() const
{
    const int D = qBound(0, ReplyDataLength, Frame::MaxData);
    return QByteArray(reinterpret_cast<const char *>(&ReplyData[1]), D);
}

void TransactionEngine::TaskKuldVesz()
{
    RunAgain = false;
    switch (KuldVeszState) {
    case 1: {
        const int L = CompleteRequest();
        RequestLength = L;
        ClearRxBytes();
        m_kuldVesz.restart(50);
        m_timeOut.restart(ResponseTimeOutMs(L, ExpectedDataLength, ExtraTimeout));
        ReplyTimedOut = false;
        if (NetworkLine && m_lineTime) {
            LineTimePassed = false;
            m_lineTime->restart(int(FrameLineMs(L) + FrameLineMs(ExpectedDataLength + 4)));
        }
        SendFrame(L);
        if (Observer)
            Observer->requestSent(*this, L);
        KuldVeszState = 2;
        break;
    }
    case 2: {
        // The echo of the request is no part of the reply: counted, it would make the bytes
        // seem enough while the reply is still arriving, and the check would fail the try.
        const int R = RxBytes.size() - EchoLength();
        const int E = ExpectedDataLength;
        if (R - 4 < E && !ReplyTimedOut)
            break;
        ++TryCount;
        // The check trims RxBytes; the observer sees the try's bytes as they came.
        const QByteArray received = Observer ? RxBytes : QByteArray();
        int D;
        if (R - 4 >= E) {
            D = E;
        } else if (R >= 5) {
            D = 1;
        } else {
            if (Observer)
                Observer->tryEnded(*this, received, false);
            KuldVeszState = 3;
            RunAgain = true;
            break;
        }
        ReplyDataLength = D;
        const bool accepted = CheckReply(D);
        if (Observer)
            Observer->tryEnded(*this, received, accepted);
        if (!accepted) {
            KuldVeszState = 3;
            RunAgain = true;
            break;
        }
        m_kuldVesz.setEnabled(false);
        KuldVeszState = 0;
        KuldVeszResult = 2;
        break;
    }
    case 3:
        if (TryCount < MaxTries) {
            KuldVeszState = 1;
            RunAgain = true;
        } else {
            m_kuldVesz.setEnabled(false);
            KuldVeszState = 0;
            KuldVeszResult = 1;
        }
        break;
    default:
        break;
    }
}

void TransactionEngine::Timer_KuldVeszTimer()
{
    // What the port held back comes first, so the step decides on everything that came.
    const bool outer = InStep;
    InStep = true;
    m_port.receivePending();
    do {
        TaskKuldVesz();
    } while (RunAgain);
    InStep = outer;
    m_port.awaitCharacters(CharactersAwaited());
}

void TransactionEngine::Timer_KuldVesz_TimeOutTimer()
{
    ReplyTimedOut = true;
}

void TransactionEngine::ResetState()
{
    KuldVeszState = 0;
    m_port.awaitCharacters(1);
}
