#pragma once

#include "Instrument.h"

#include <QByteArray>
#include <QFlags>
#include <QList>

#include <functional>
#include <random>

/// Ways the simulated instrument can spoil its answer to one request.
enum class Fault : quint16 {
    None = 0,
    Silence = 0x001, ///< the request goes unanswered
    NoiseBefore = 0x002, ///< random characters precede the reply
    GarbageAfter = 0x004, ///< random characters follow the reply
    BadCrc = 0x008, ///< the reply's CRC is wrong
    StatusOnly = 0x010, ///< the reply carries the status byte alone
    WrongDevice = 0x020, ///< a status-only reply with status 129, as from another device
    Echo = 0x040, ///< the request's characters come back before the reply
    DropCharacters = 0x080, ///< characters of the reply are lost
};
Q_DECLARE_FLAGS(Faults, Fault)
Q_DECLARE_OPERATORS_FOR_FLAGS(Faults)

/// Chances (0 … 1) of each fault per answered request; drop is per reply character.
struct Misbehaviour
{
    double silence = 0;
    double noise = 0;
    double garbage = 0;
    double badCrc = 0;
    double statusOnly = 0;
    double wrongDevice = 0;
    double echo = 0;
    double drop = 0;
    /// Chance that a request starts a burst of burstLength unanswered requests.
    double silenceBurst = 0;
    int burstLength = 5;
};

/// One request the instrument heard, and what went back.
struct Exchange
{
    QByteArray payload; ///< the request's payload
    Faults faults; ///< the faults applied to the answer
    QByteArray data; ///< the reply's data bytes, status first; empty when nothing was sent
    QByteArray frame; ///< the reply frame as put on the line (a spoilt CRC included)
    bool intact = false; ///< the frame went out whole and with its right CRC
};

/// The instrument's end of the line: decodes the characters the program sends, checks the
/// request frames, lets the Instrument answer those addressed to it and returns the
/// line-coded reply frames, spoilt on request. Repeatable: the same seed, options and input
/// give the same output.
class SimLink
{
public:
    static constexpr quint8 RequestAddressByte = 0x1F; ///< address 15 + 16
    static constexpr quint8 ReplyAddressByte = 0x8F; ///< address 15 + 128

    explicit SimLink(Instrument &instrument, quint32 seed = 1);

    Instrument &instrument() { return m_instrument; }

    /// Takes received characters in chunks of any size; returns the characters to send back
    /// (several frames, noise or nothing).
    QByteArray feed(const QByteArray &chars);

    void setMisbehaviour(const Misbehaviour &misbehaviour) { m_misbehaviour = misbehaviour; }
    const Misbehaviour &misbehaviour() const { return m_misbehaviour; }
    /// The next handled request gets exactly these faults (no random ones); calls queue up.
    void scriptFaults(Faults faults) { m_script.append(faults); }

    /// Every reply frame sent, in order (kept while recording is on).
    const QList<Exchange> &sentReplies() const { return m_sent; }
    void setRecording(bool on) { m_recording = on; }
    /// Called for every request addressed to the instrument with a good frame.
    std::function<void(const Exchange &)> onExchange;

    /// Requests addressed to the instrument with good CRCs, and frames thrown away as broken.
    int handledRequests() const { return m_handled; }
    int rejectedFrames() const { return m_rejected; }

    /// The bytes of a request frame: address byte, length, header CRC, payload, payload CRC
    /// (no payload CRC for an empty payload).
    static QByteArray RequestFrame(const QByteArray &payload,
                                   quint8 addressByte = RequestAddressByte);
    /// The bytes of a reply frame: 0x8F, data length, data, CRC over all of them.
    static QByteArray ReplyFrame(const QByteArray &data);
    /// The line characters of a frame.
    static QByteArray Encode(const QByteArray &frame);

private:
    void frameComplete(QByteArray &out);
    Faults drawFaults();
    bool roll(double chance);
    QByteArray randomChars(int minCount, int maxCount);

    Instrument &m_instrument;
    Misbehaviour m_misbehaviour;
    std::mt19937 m_rng;
    QList<Faults> m_script;
    int m_burstLeft = 0;

    // Frame being received.
    bool m_inFrame = false;
    bool m_expectHigh = false;
    quint8 m_low = 0;
    QByteArray m_frame;
    QByteArray m_frameChars;

    QList<Exchange> m_sent;
    bool m_recording = true;
    int m_handled = 0;
    int m_rejected = 0;
};

/// A responder for an in-memory port: hands what the program writes to the link and returns
/// the answer. With now given, the instrument's time is first moved on to now() (e.g. a
/// virtual clock's), so pulses count while the test's time passes.
std::function<QByteArray(const QByteArray &)> MakeResponder(SimLink &link,
                                                            std::function<qint64()> now = {});
