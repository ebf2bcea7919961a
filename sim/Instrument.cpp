/*
 * Models a pulse-counting instrument on a simulated microsecond clock and answers request payloads
 * from that state. Moving the clock produces the pulses due at each input's rate, and these feed
 * counters, intervals and time-out flags. The settings block in force supplies each input's
 * maximum pulse time and decides whether its wiring faults matter. Error bits are worked out from
 * the inputs on demand, while latch() follows state changes so that passing errors leave a trace.
 * Requests enter through handle(), which gives an empty result for a payload it does not accept.
 */
#include "Instrument.h"

#include <cmath>

namespace {

// Least significant byte first, so 10000 (0x2710) becomes 10 27 00 00.
void appendUInt32(QByteArray &out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

quint32 uint32At(const QByteArray &bytes, int offset)
{
    // Starts from the highest byte; the quint8 cast keeps bytes from 0x80 up from being
    // sign-extended into the result. The caller must make sure that offset + 3 lies inside the
    // array.
    quint32 value = 0;
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | quint8(bytes[offset + k]);
    return value;
}

// Offsets in the settings block.
constexpr int MaxPulseTimeOffset = 8;
// Follows 8 input bytes and 8 four-byte maximum times: 8 + 4 * 8 = 40.
constexpr int ParityOffset = 40;
constexpr int BaudOffset = 41;
constexpr int AddressOffset = 42;
constexpr quint8 ContactInputBit = 0x04;

} // namespace

Instrument::Instrument(bool lostSettings)
    : m_current(FactorySettings())
    , m_factory(FactorySettings())
{
    setRates(DefaultRates());
    if (lostSettings) {
        // A start that found the stored settings gone falls back to the factory block and says
        // so both in the data source and in the error bits, which is what asks the technician
        // for a first initialisation.
        m_dataSource = SettingsLost;
        m_externalErrors = SettingsDamaged;
    }
    // Comes last so that the error bits set for lost settings are already in place.
    latch();
}

QByteArray Instrument::FactorySettings()
{
    // The order of the appends is the block's layout and must agree with the offsets above: 8 + 32
    // + 7 = 47 bytes.
    QByteArray block;
    block.reserve(SettingsSize);
    for (int i = 0; i < InputCount; ++i)
        block.append(char(0)); // NAMUR, debounce on, closings counted
    for (int i = 0; i < InputCount; ++i)
        appendUInt32(block, 10000); // ms between two pulses at most
    block.append(char(1)); // parity none
    block.append(char(8)); // 19200 bit/s
    block.append(char(1)); // MODBUS address
    block.append(char(0)); // no resistors
    block.append(char(100)); // time-out 100 × 10 ms, low byte
    block.append(char(0));
    block.append(char(0)); // no reply delay
    return block;
}

QList<double> Instrument::DefaultRates()
{
    return {0.5, 1, 2, 5, 10, 20, 0, 0.2};
}

int Instrument::index(int input)
{
    Q_ASSERT(input >= 1 && input <= InputCount);
    // Where assertions are compiled out, a number out of range lands on the nearest input: 0 gives
    // index 0.
    return qBound(1, input, InputCount) - 1;
}

void Instrument::setCurrentSettings(const QByteArray &block)
{
    Q_ASSERT(block.size() == SettingsSize);
    if (block.size() != SettingsSize)
        return;
    m_current = block;
    // The new block may carry other maximum times, so the flags are judged again at the present
    // time.
    updateTimeOuts();
    latch();
}

void Instrument::setRate(int input, double pulsesPerSecond)
{
    Input &in = m_inputs[index(input)];
    const bool usable = std::isfinite(pulsesPerSecond) && pulsesPerSecond > 0;
    in.rate = usable ? pulsesPerSecond : 0;
    // 20 pulses per second give 50000 µs. The floor of 1 matters above 2 million per second, where
    // rounding can give 0, which means no pulses at all.
    in.periodUs = usable ? qMax<qint64>(1, std::llround(1e6 / pulsesPerSecond)) : 0;
    // A new rate restarts the rhythm: the first pulse comes one whole period from now.
    in.nextPulseUs = m_nowUs + in.periodUs;
}

void Instrument::setRates(const QList<double> &rates)
{
    for (int i = 0; i < rates.size() && i < InputCount; ++i)
        setRate(i + 1, rates[i]);
}

quint32 Instrument::maxPulseTime(int i) const
{
    return uint32At(m_current, MaxPulseTimeOffset + 4 * i);
}

bool Instrument::faulted(int i) const
{
    // A contact input has no sensor current to watch, so open and short circuits only show
    // (and only swallow pulses) on NAMUR inputs.
    const Input &in = m_inputs[i];
    return (in.open || in.shorted) && !(quint8(m_current[i]) & ContactInputBit);
}

quint8 Instrument::flags(bool Input::*flag) const
{
    quint8 bits = 0;
    for (int i = 0; i < InputCount; ++i)
        if (m_inputs[i].*flag)
            bits |= quint8(1u << i);
    return bits;
}

quint8 Instrument::openFlags() const
{
    quint8 bits = 0;
    for (int i = 0; i < InputCount; ++i)
        if (m_inputs[i].open && faulted(i))
            bits |= quint8(1u << i);
    return bits;
}

quint8 Instrument::shortFlags() const
{
    quint8 bits = 0;
    for (int i = 0; i < InputCount; ++i)
        if (m_inputs[i].shorted && faulted(i))
            bits |= quint8(1u << i);
    return bits;
}

void Instrument::count(Input &in, qint64 atUs)
{
    // The counter wraps to 0 at the limit, and the overflow flag then stays until the counter is
    // written.
    if (++in.counter >= CounterLimit) {
        in.counter = 0;
        in.overflow = true;
    }
    // Rounded to whole milliseconds: 1499 µs gives 1, 1500 µs gives 2. The cap keeps a measured
    // interval distinct from NoInterval, and a first pulse has no predecessor, so it leaves the
    // interval alone.
    if (in.lastPulseUs >= 0)
        in.interval = quint32(qMin<qint64>((atUs - in.lastPulseUs + 500) / 1000, NoInterval - 1));
    in.lastPulseUs = atUs;
    in.supervisedSinceUs = atUs;
    in.pulsed = true;
    in.timedOut = false;
}

void Instrument::advance(qint64 ms)
{
    if (ms > 0)
        advanceTo(now() + ms);
}

void Instrument::advanceTo(qint64 ms)
{
    const qint64 targetUs = ms * 1000;
    if (targetUs <= m_nowUs)
        return;
    for (int i = 0; i < InputCount; ++i) {
        Input &in = m_inputs[i];
        if (in.periodUs <= 0)
            continue;
        const qint64 maxUs = qint64(maxPulseTime(i)) * 1000;
        // Pulses due exactly at the target time are included. A faulted input still steps through
        // its due times, so its pulses are lost rather than delivered later.
        for (; in.nextPulseUs <= targetUs; in.nextPulseUs += in.periodUs) {
            if (faulted(i))
                continue;
            // A wait longer than the maximum that a pulse then ends still counts as a
            // time-out, even though the flag is already clear again when anyone looks.
            if (maxUs > 0 && in.nextPulseUs - in.supervisedSinceUs > maxUs)
                m_latched |= PulseTimeOut;
            count(in, in.nextPulseUs);
        }
    }
    // The clock must move before the time-outs are judged, since they compare against it.
    m_nowUs = targetUs;
    updateTimeOuts();
    latch();
}

void Instrument::updateTimeOuts()
{
    for (int i = 0; i < InputCount; ++i) {
        Input &in = m_inputs[i];
        const qint64 maxUs = qint64(maxPulseTime(i)) * 1000;
        // A maximum of 0 turns supervision off, and a wait of exactly the maximum is not yet a
        // time-out.
        in.timedOut = maxUs > 0 && m_nowUs - in.supervisedSinceUs > maxUs;
    }
}

void Instrument::pulse(int input)
{
    const int i = index(input);
    if (faulted(i))
        return;
    // An extra pulse at the present time; the schedule of the periodic ones is not shifted.
    count(m_inputs[i], m_nowUs);
    latch();
}

void Instrument::setOpen(int input, bool on)
{
    m_inputs[index(input)].open = on;
    latch();
}

void Instrument::setShort(int input, bool on)
{
    m_inputs[index(input)].shorted = on;
    latch();
}

void Instrument::setCounter(int input, quint32 value)
{
    Input &in = m_inputs[index(input)];
    in.counter = value % CounterLimit;
    // Writing a counter is how an overflowed input is put right, so it ends the overflow.
    in.overflow = false;
}

void Instrument::setErrorBits(quint8 bits)
{
    // These three bits are derived from the inputs in errorBits(), so they cannot be forced from
    // outside.
    m_externalErrors = bits & quint8(~(NamurInputError | CounterOverflow | PulseTimeOut));
    latch();
}

quint8 Instrument::errorBits() const
{
    quint8 bits = m_externalErrors;
    if (openFlags() | shortFlags())
        bits |= NamurInputError;
    if (overflowFlags())
        bits |= CounterOverflow;
    if (timeOutFlags())
        bits |= PulseTimeOut;
    return bits;
}

QByteArray Instrument::readout() const
{
    // The order is the reply's format: 6 leading bytes, 8 counters, 8 intervals and 3 closing
    // bytes, 6 + 32 + 32 + 3 = 73.
    QByteArray out;
    out.reserve(ReadoutSize);
    out.append(char(0));
    out.append(char(pulseFlags()));
    out.append(char(openFlags()));
    out.append(char(shortFlags()));
    out.append(char(timeOutFlags()));
    out.append(char(overflowFlags()));
    for (const Input &in : m_inputs)
        appendUInt32(out, in.counter);
    for (const Input &in : m_inputs)
        appendUInt32(out, in.interval);
    out.append(char(errorBits()));
    out.append(char(latchedErrorBits()));
    out.append(char(m_dataSource));
    return out;
}

QByteArray Instrument::takeReadout()
{
    // The copy is taken before the pulse flags are cleared, so each pulse flag is reported by one
    // taken readout.
    const QByteArray out = readout();
    for (Input &in : m_inputs)
        in.pulsed = false;
    return out;
}

QByteArray Instrument::writeSettings(const QByteArray &block)
{
    const quint8 parity = quint8(block[ParityOffset]);
    const quint8 baud = quint8(block[BaudOffset]);
    const quint8 address = quint8(block[AddressOffset]);
    // The fields are checked before the storage failure, so a bad block answers 1 even when
    // writing would fail with 2.
    if (address < 1 || address > 247 || baud < 1 || baud > 9 || parity < 1 || parity > 3)
        return QByteArray(1, char(1));
    if (m_eepromFailure)
        return QByteArray(1, char(2));
    // With m_forgetWrites set, the reply still reports success although the old settings stay in
    // force.
    if (!m_forgetWrites)
        setCurrentSettings(block);
    return QByteArray(1, char(0));
}

QByteArray Instrument::handle(const QByteArray &payload)
{
    if (payload.size() < 2 || quint8(payload[0]) != 4)
        return {};
    const int size = payload.size();
    switch (quint8(payload[1])) {
    case 1:
        if (size != 2)
            return {};
        return QByteArray(1, char(0)) + m_current + char(m_dataSource);
    case 2:
        if (size != 2)
            return {};
        return QByteArray(1, char(0)) + m_factory;
    case 3:
        if (size != 2 + SettingsSize)
            return {};
        return writeSettings(payload.mid(2));
    case 4:
        if (size != 2)
            return {};
        return takeReadout();
    case 5:
        if (size != 2)
            return {};
        m_latched = 0;
        // Latching directly after the clearing lets errors that still exist show up again in this
        // same reply.
        latch();
        return takeReadout();
    case 6: {
        if (size != 3 + 4 * InputCount)
            return {};
        const quint8 mask = quint8(payload[2]);
        // All selected values are checked before any is stored, so a refused request changes no
        // counter. Mask 0x05 selects inputs 1 and 3; values for the others are ignored.
        for (int i = 0; i < InputCount; ++i)
            if ((mask & (1u << i)) && uint32At(payload, 3 + 4 * i) >= CounterLimit)
                return {};
        for (int i = 0; i < InputCount; ++i)
            if (mask & (1u << i))
                setCounter(i + 1, uint32At(payload, 3 + 4 * i));
        latch();
        return takeReadout();
    }
    case 7:
        if (size != 2)
            return {};
        // Other external error bits remain, and the latched bits are not cleared here; command 5
        // does that.
        m_externalErrors &= quint8(~(SettingsDamaged | MeasuredDataLost));
        m_dataSource = Ram1;
        return QByteArray(1, char(0));
    default:
        return {};
    }
}
