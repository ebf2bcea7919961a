/*
 * Turns the request characters a client sends into the reply characters that go back, with faults
 * mixed in. Feeding decodes nibble pairs into a frame held in members, so a request may arrive in
 * pieces over several calls; once its header and payload CRCs hold, the frame is answered. Faults
 * come from a script if one is queued, else from a seeded generator, and are applied in stages: to
 * the data, to the frame's CRC and to the coded line. The static frame builders need no link
 * object.
 */
#include "SimLink.h"

namespace {

constexpr int MaxPayload = 250;

/// The instrument's own CRC-16 (MODBUS: reflected 0xA001, initial 0xFFFF), written apart from
/// the program's so that a fault in one shows against the other.
quint16 Crc16(const quint8 *data, int count)
{
    quint16 crc = 0xFFFF;
    for (int i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// The CRC goes in low byte first. It covers count bytes starting at from, so header and payload
// can each have their own.
void appendCrc(QByteArray &frame, int from, int count)
{
    const quint16 crc = Crc16(reinterpret_cast<const quint8 *>(frame.constData()) + from, count);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
}

// The frame must already hold the two CRC bytes behind the checked range, as there is no bounds
// check here.
bool crcMatches(const QByteArray &frame, int from, int count)
{
    const quint16 crc = Crc16(reinterpret_cast<const quint8 *>(frame.constData()) + from, count);
    return quint8(frame[from + count]) == (crc & 0xFF)
        && quint8(frame[from + count + 1]) == (crc >> 8);
}

} // namespace

SimLink::SimLink(Instrument &instrument, quint32 seed)
    : m_instrument(instrument)
    , m_rng(seed)
{ }

QByteArray SimLink::RequestFrame(const QByteArray &payload, quint8 addressByte)
{
    QByteArray frame;
    frame.append(char(addressByte));
    frame.append(char(payload.size()));
    appendCrc(frame, 0, 2);
    if (!payload.isEmpty()) {
        frame.append(payload);
        // The payload starts at index 4, behind address, length and the two header CRC bytes.
        appendCrc(frame, 4, payload.size());
    }
    return frame;
}

QByteArray SimLink::ReplyFrame(const QByteArray &data)
{
    QByteArray frame;
    frame.append(char(ReplyAddressByte));
    frame.append(char(data.size()));
    frame.append(data);
    appendCrc(frame, 0, frame.size());
    return frame;
}

QByteArray SimLink::Encode(const QByteArray &frame)
{
    // Each byte as two characters, low nibble first, high nibble with bit 7; the first pair
    // carries the start mark, bit 6.
    QByteArray line;
    line.reserve(2 * frame.size());
    for (qsizetype i = 0; i < frame.size(); ++i) {
        const quint8 b = quint8(frame.at(i));
        const quint8 mark = i == 0 ? 0x40 : 0x00;
        // For example, a first byte 0x1F becomes 0x4F, 0xC1, while a later 0x04 becomes 0x04,
        // 0x80.
        line.append(char(mark | (b & 0x0F)));
        line.append(char(mark | 0x80 | (b >> 4)));
    }
    return line;
}

QByteArray SimLink::feed(const QByteArray &chars)
{
    // Stricter than the program's receiver: the instrument only takes a frame that opens with
    // a start mark and keeps the low/high order of every pair, so a stray character spoils
    // the frame instead of shifting it.
    QByteArray out;
    for (const char ch : chars) {
        const quint8 c = quint8(ch);
        // A low nibble with the start mark opens a new frame even in the middle of another; the
        // unfinished one counts as rejected.
        if ((c & 0xF0) == 0x40) {
            if (m_inFrame)
                ++m_rejected;
            m_inFrame = true;
            m_expectHigh = true;
            m_low = c & 0x0F;
            m_frame.clear();
            m_frameChars = QByteArray(1, ch);
            continue;
        }
        if (!m_inFrame)
            continue;
        m_frameChars.append(ch);
        // The high half of the first pair must carry the start mark too, hence 0xC0 instead of
        // 0x80.
        const quint8 highMark = m_frame.isEmpty() ? 0xC0 : 0x80;
        if (m_expectHigh && (c & 0xF0) == highMark) {
            m_frame.append(char(((c & 0x0F) << 4) | m_low));
            m_expectHigh = false;
        } else if (!m_expectHigh && (c & 0xF0) == 0x00) {
            m_low = c & 0x0F;
            m_expectHigh = true;
            continue;
        } else {
            // After a misplaced character the rest is skipped up to the next start mark, so a
            // spoilt frame is counted once.
            m_inFrame = false;
            ++m_rejected;
            continue;
        }

        const int size = m_frame.size();
        if (size < 4)
            continue;
        const int length = quint8(m_frame[1]);
        // The header is checked once, when its fourth byte arrives, before the length is used to
        // find the frame's end.
        if (size == 4 && (!crcMatches(m_frame, 0, 2) || length > MaxPayload)) {
            m_inFrame = false;
            ++m_rejected;
            continue;
        }
        // Six bytes surround a payload: two of header and two CRCs. A length of 2 thus ends the
        // frame at 8 bytes, a length of 0 at 4.
        if ((length == 0 && size == 4) || (length > 0 && size == length + 6)) {
            m_inFrame = false;
            if (length > 0 && !crcMatches(m_frame, 4, length)) {
                ++m_rejected;
                continue;
            }
            frameComplete(out);
        }
    }
    return out;
}

bool SimLink::roll(double chance)
{
    // Every roll takes one number, whatever the chance, so the sequence of faults depends only
    // on the seed and the number of requests.
    const double r = double(m_rng()) / 4294967296.0;
    // r is at least 0 and below 1, so a chance of 0 never hits and a chance of 1 always does.
    return r < chance;
}

QByteArray SimLink::randomChars(int minCount, int maxCount)
{
    // Both ends are included: 1 and 16 give 1 + (0 … 15).
    const int count = minCount + int(m_rng() % quint32(maxCount - minCount + 1));
    QByteArray chars;
    for (int i = 0; i < count; ++i)
        chars.append(char(m_rng() & 0xFF));
    return chars;
}

Faults SimLink::drawFaults()
{
    const Misbehaviour &m = m_misbehaviour;
    Faults faults;
    // The request that starts a burst is its first silent one: with a length of 5, four more
    // follow. No new burst can start until the count is used up.
    if (m_burstLeft == 0 && roll(m.silenceBurst))
        m_burstLeft = qMax(1, m.burstLength);
    if (m_burstLeft > 0) {
        --m_burstLeft;
        faults |= Fault::Silence;
    }
    const std::pair<double, Fault> chances[] = {
        {m.silence, Fault::Silence},
        {m.noise, Fault::NoiseBefore},
        {m.garbage, Fault::GarbageAfter},
        {m.badCrc, Fault::BadCrc},
        {m.statusOnly, Fault::StatusOnly},
        {m.wrongDevice, Fault::WrongDevice},
        {m.echo, Fault::Echo},
    };
    for (const auto &[chance, fault] : chances)
        if (roll(chance))
            faults |= fault;
    return faults;
}

void SimLink::frameComplete(QByteArray &out)
{
    // Such a frame counts as neither handled nor rejected, and uses up no scripted faults.
    if (quint8(m_frame[0]) != RequestAddressByte)
        return; // another device's request
    ++m_handled;

    Exchange exchange;
    exchange.payload = m_frame.mid(4, quint8(m_frame[1]));
    const bool scripted = !m_script.isEmpty();
    Faults faults = scripted ? m_script.takeFirst() : drawFaults();

    // The echo goes out even when the request is then left unanswered.
    if (faults & Fault::Echo)
        out.append(m_frameChars);

    QByteArray data;
    // Silence wins over a wrong device, and in both cases the instrument never gets the request,
    // so it has no effect there.
    if (faults & Fault::Silence)
        data.clear();
    else if (faults & Fault::WrongDevice)
        data = QByteArray(1, char(129));
    else
        data = m_instrument.handle(exchange.payload);
    // The instrument has carried out the request by now; only its answer is shortened.
    if (!data.isEmpty() && (faults & Fault::StatusOnly) && !(faults & Fault::WrongDevice))
        data.truncate(1);

    if (!data.isEmpty()) {
        QByteArray frame = ReplyFrame(data);
        // XOR with a nonzero value always changes the byte, so the CRC is sure to be wrong.
        if (faults & Fault::BadCrc)
            frame[frame.size() - 1] = char(quint8(frame[frame.size() - 1]) ^ 0x5A);
        QByteArray line = Encode(frame);

        bool dropped = false;
        // A script loses exactly one character; otherwise each character takes its own roll.
        if (scripted && (faults & Fault::DropCharacters)) {
            line.remove(int(m_rng() % quint32(line.size())), 1);
            dropped = true;
        } else if (!scripted && m_misbehaviour.drop > 0) {
            QByteArray kept;
            for (const char ch : std::as_const(line)) {
                if (roll(m_misbehaviour.drop))
                    dropped = true;
                else
                    kept.append(ch);
            }
            line = kept;
        }
        // The flag records what really happened, as a drop chance may spare the whole line.
        if (dropped)
            faults |= Fault::DropCharacters;
        else
            faults &= ~Faults(Fault::DropCharacters);

        if (faults & Fault::NoiseBefore)
            out.append(randomChars(1, 16));
        out.append(line);
        if (faults & Fault::GarbageAfter) {
            // At least one high-nibble character, so the garbage really adds a byte behind the
            // reply instead of vanishing in the receiver.
            QByteArray garbage = randomChars(1, 8);
            garbage[garbage.size() - 1] = char(quint8(garbage.back()) | 0x80);
            out.append(garbage);
        }
        exchange.data = data;
        exchange.frame = frame;
        exchange.intact = !(faults & (Fault::BadCrc | Fault::DropCharacters));
    } else {
        // Without a reply these faults had nothing to act on, so the exchange must not report
        // them.
        faults &= ~Faults(Fault::NoiseBefore | Fault::GarbageAfter | Fault::BadCrc
                          | Fault::StatusOnly | Fault::DropCharacters);
    }
    exchange.faults = faults;

    if (!exchange.data.isEmpty() && m_recording)
        m_sent.append(exchange);
    // The callback runs before feed returns the characters to its caller.
    if (onExchange)
        onExchange(exchange);
}

std::function<QByteArray(const QByteArray &)> MakeResponder(SimLink &link,
                                                            std::function<qint64()> now)
{
    // The link is held by reference and must outlive the responder. Time moves first, so the
    // answer reflects pulses due by then.
    return [&link, now](const QByteArray &chars) {
        if (now)
            link.instrument().advanceTo(now());
        return link.feed(chars);
    };
}
