/*
 * Copies the pulse record from its fixed offsets into a struct, joining the four-byte counters and
 * intervals into numbers. Neither length nor status is checked here; Reply::Decode tests both
 * before it calls FromBytes.
 */
#include "PulseReadout.h"

#include "Bytes.h"

PulseReadout PulseReadout::FromBytes(const quint8 *record)
{
    PulseReadout r;
    r.Status = record[StatusAt];
    r.PulseFlags = record[PulseFlagsAt];
    r.OpenFlags = record[OpenFlagsAt];
    r.ShortFlags = record[ShortFlagsAt];
    r.TimeOutFlags = record[TimeOutFlagsAt];
    r.OverflowFlags = record[OverflowFlagsAt];
    for (int n = 0; n < 8; ++n) {
        r.Counters[n] = Protocol::UInt32At(record + CountersAt + 4 * n);
        r.Intervals[n] = Protocol::UInt32At(record + IntervalsAt + 4 * n);
    }
    r.ErrorBits = record[ErrorBitsAt];
    r.LatchedErrorBits = record[LatchedErrorBitsAt];
    r.DataSource = record[DataSourceAt];
    return r;
}
