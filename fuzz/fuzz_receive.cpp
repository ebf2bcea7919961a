// Received characters in chunks of any size and at any moment of a transaction, the engine's
// ticks and time-outs among them, then the reply check with a length of any value.
//
// Input: E (byte 0, taken modulo 251), a flag byte for the extra time-out, D (bytes 2-3, a
// signed 16-bit number, least significant byte first), then a script of steps: 0xFF a tick of
// Timer_KuldVesz, 0xFE the response time-out, 0xFD a new transaction, 0xFC the port starts or
// stops refusing writes; any other byte c is a received chunk of the next c % 128 bytes.

#include "FuzzSupport.h"
#include "protocol/LineCode.h"
#include "sim/SimLink.h"

#include <cstdint>

namespace {

constexpr int Address = 15;

/// The reply the engine holds as ReplyData[1..D].
QByteArray replyData(const TransactionEngine &engine, int D)
{
    return QByteArray(reinterpret_cast<const char *>(&engine.ReplyData[1]), D);
}

/// Whether the bytes end with a whole reply frame of D data bytes from the instrument.
bool endsWithReply(const QByteArray &bytes, int D)
{
    if (D < 0 || D > 250 || bytes.size() < D + 4)
        return false;
    const QByteArray tail = bytes.right(D + 4);
    return tail == SimLink::ReplyFrame(tail.mid(2, D));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    FuzzEngine f;
    TransactionEngine &engine = f.engine;
    const int E = data[0] % 251;
    const int X = (data[1] & 1) ? 1000 : 0;
    const int D = int(int16_t(uint16_t(data[2] | (data[3] << 8))));

    // What the engine should hold: every byte decoded since its last transmission, decoded
    // from the characters in one piece rather than in the chunks the port delivered.
    QByteArray chars;
    quint8 lowAtClear = 0; // the receiver's low nibble outlives a transmission
    int writesSeen = 0;
    auto start = [&] {
        engine.ExpectedDataLength = E;
        engine.ExtraTimeout = X;
        engine.StartKuldVesz(Address, QStringLiteral("4,4"));
    };
    start();

    size_t at = 4;
    while (at < size) {
        const uint8_t c = data[at++];
        if (c == 0xFF) {
            const bool busy = engine.KuldVeszResult == 0;
            engine.Timer_KuldVeszTimer();
            if (f.port.writes != writesSeen) {
                writesSeen = f.port.writes;
                chars.clear();
                lowAtClear = engine.RxLowNibble;
            }
            FUZZ_CHECK(engine.TryCount <= engine.MaxTries);
            if (busy && engine.KuldVeszResult == 2) {
                // Accepted on this tick: what came in must end with exactly that reply.
                const int d = engine.ReplyDataLength;
                quint8 low = lowAtClear;
                const QByteArray decoded = LineCode::Decode(chars, low);
                FUZZ_CHECK(d == E || d == 1);
                FUZZ_CHECK(endsWithReply(decoded, d));
                FUZZ_CHECK(decoded.endsWith(SimLink::ReplyFrame(replyData(engine, d))));
            }
        } else if (c == 0xFE) {
            engine.Timer_KuldVesz_TimeOutTimer();
        } else if (c == 0xFD) {
            start();
        } else if (c == 0xFC) {
            f.port.refuse = !f.port.refuse;
        } else {
            const size_t n = std::min<size_t>(c % 128, size - at);
            const QByteArray chunk(reinterpret_cast<const char *>(data + at), int(n));
            at += n;
            engine.ComPort1ReceiveCallBack(chunk);
            chars += chunk;
        }
        FUZZ_CHECK(engine.RxBytes.size() <= 2 * TransactionEngine::RxTailKept);
    }

    // Chunk boundaries change nothing, and the engine keeps a tail of what was decoded.
    quint8 low = lowAtClear;
    const QByteArray decoded = LineCode::Decode(chars, low);
    FUZZ_CHECK(low == engine.RxLowNibble);
    FUZZ_CHECK(decoded.size() <= chars.size());
    FUZZ_CHECK(decoded.endsWith(engine.RxBytes));

    // The check accepts exactly the stretches that are whole replies to this address. (The
    // engine only asks once D + 4 bytes are there; with fewer, older bytes fill the gap.)
    const QByteArray rx = engine.RxBytes;
    const bool valid = engine.CheckReply(D);
    if (D < 0 || D > 250) {
        FUZZ_CHECK(!valid);
    } else if (rx.size() >= D + 4) {
        FUZZ_CHECK(valid == endsWithReply(rx, D));
        if (valid)
            FUZZ_CHECK(rx.endsWith(SimLink::ReplyFrame(replyData(engine, D))));
    }
    return 0;
}
