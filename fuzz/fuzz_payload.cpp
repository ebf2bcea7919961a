// The payload text of a request: any text, read as UTF-8 or as raw UTF-16, becomes a frame
// that the instrument's side of the line takes as a good request.
//
// Input: a mode byte (bit 0: the rest is UTF-16 rather than UTF-8), then the text.

#include "FuzzSupport.h"
#include "protocol/Frame.h"
#include "sim/Instrument.h"
#include "sim/SimLink.h"

#include <cstdint>

namespace {

/// The payload bytes the text stands for: every character that is not an ASCII digit ends a
/// byte, the text is closed by one more such character, values wrap modulo 256, and bytes past
/// the buffer's room are dropped.
QByteArray expectedPayload(const QString &text)
{
    QByteArray payload;
    if (text.isEmpty())
        return payload;
    unsigned v = 0;
    for (const QChar ch : text + QLatin1Char(',')) {
        const char16_t u = ch.unicode();
        if (u >= u'0' && u <= u'9') {
            v = (v * 10 + (u - u'0')) % 256;
        } else {
            if (payload.size() < Frame::MaxPayload)
                payload.append(char(v));
            v = 0;
        }
    }
    return payload;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool utf16 = data[0] & 1;
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const int restSize = int(size - 1);
    const QString text = utf16
        ? QString(reinterpret_cast<const QChar *>(QByteArray(rest, restSize).constData()),
                  restSize / 2)
        : QString::fromUtf8(rest, restSize);

    FuzzEngine f;
    TransactionEngine &engine = f.engine;
    engine.StartKuldVesz(15, text);
    const int L = engine.CompleteRequest();

    const QByteArray payload = expectedPayload(text);
    FUZZ_CHECK(engine.PayloadLength == payload.size());
    FUZZ_CHECK(L == (payload.isEmpty() ? 4 : payload.size() + 6));
    const QByteArray frame(reinterpret_cast<const char *>(&engine.RequestBuffer[1]), L);
    FUZZ_CHECK(frame == SimLink::RequestFrame(payload));

    // Sent on the line, the instrument reads it as one good request addressed to it.
    engine.ExpectedDataLength = 73;
    engine.Timer_KuldVeszTimer();
    FUZZ_CHECK(f.port.writes == 1);
    FUZZ_CHECK(f.port.lastWrite == SimLink::Encode(frame));
    Instrument instrument;
    SimLink link(instrument);
    link.feed(f.port.lastWrite);
    FUZZ_CHECK(link.handledRequests() == 1);
    FUZZ_CHECK(link.rejectedFrames() == 0);
    FUZZ_CHECK(link.sentReplies().isEmpty() || link.sentReplies().first().payload == payload);
    return 0;
}
