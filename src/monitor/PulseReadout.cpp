/*
 * Decodes the bytes of a reply into a PulseReadout by fixed position, starting at ReplyData[1].
 */
#include "PulseReadout.h"

namespace {

quint32 uint32At(const std::array<quint8, 251> &ReplyData, int offset)
{
    // The instrument sends multi-byte values least significant byte first.
    const int i = offset + 1;
    // Each byte is widened first, as an int shifted by 24 could run into the sign bit.
    return quint32(ReplyData[i]) | quint32(ReplyData[i + 1]) << 8 | quint32(ReplyData[i + 2]) << 16
        | quint32(ReplyData[i + 3]) << 24;
}

} // namespace

PulseReadout PulseReadout::FromReplyData(const std::array<quint8, 251> &ReplyData)
{
    PulseReadout r;
    r.Status = ReplyData[1];
    r.PulseFlags = ReplyData[2];
    r.OpenFlags = ReplyData[3];
    r.ShortFlags = ReplyData[4];
    r.TimeOutFlags = ReplyData[5];
    r.OverflowFlags = ReplyData[6];
    for (int n = 0; n < 8; ++n) {
        // Offsets count from ReplyData[1]: the counters take elements 7 to 38, the intervals 39 to
        // 70, right before ErrorBits.
        r.Counters[n] = uint32At(ReplyData, 6 + 4 * n);
        r.Intervals[n] = uint32At(ReplyData, 38 + 4 * n);
    }
    r.ErrorBits = ReplyData[71];
    r.LatchedErrorBits = ReplyData[72];
    r.DataSource = ReplyData[73];
    return r;
}
