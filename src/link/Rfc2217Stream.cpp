#include "Rfc2217Stream.h"

namespace {

QByteArray Command(unsigned char verb, unsigned char option)
{
    QByteArray bytes;
    bytes += char(Rfc2217Stream::Iac);
    bytes += char(verb);
    bytes += char(option);
    return bytes;
}

/// One COM port control subnegotiation, its value escaped.
QByteArray Sub(unsigned char command, const QByteArray &value)
{
    QByteArray bytes;
    bytes += char(Rfc2217Stream::Iac);
    bytes += char(Rfc2217Stream::Sb);
    bytes += char(Rfc2217Stream::OptComPort);
    bytes += char(command);
    bytes += Rfc2217Stream::encode(value);
    bytes += char(Rfc2217Stream::Iac);
    bytes += char(Rfc2217Stream::Se);
    return bytes;
}

QByteArray Byte(unsigned char value)
{
    return QByteArray(1, char(value));
}

/// The options the program takes on from the server: binary transmission, and no go-ahead
/// (which only a half-duplex terminal would want). Echo is declined: the line echoes if the
/// instrument does, never the server.
bool AcceptFromServer(unsigned char option)
{
    return option == Rfc2217Stream::OptBinary || option == Rfc2217Stream::OptSuppressGoAhead;
}

/// The options the program agrees to do itself.
bool AgreeToDo(unsigned char option)
{
    return option == Rfc2217Stream::OptBinary || option == Rfc2217Stream::OptComPort
        || option == Rfc2217Stream::OptSuppressGoAhead;
}

} // namespace

QByteArray Rfc2217Stream::start()
{
    m_askedUs[OptComPort] = true;
    m_askedUs[OptBinary] = true;
    m_askedHim[OptBinary] = true;
    return Command(Will, OptComPort) + Command(Will, OptBinary) + Command(Do, OptBinary);
}

QByteArray Rfc2217Stream::lineSettings() const
{
    QByteArray baud(4, '\0');
    baud[0] = char((BaudRate >> 24) & 0xFF);
    baud[1] = char((BaudRate >> 16) & 0xFF);
    baud[2] = char((BaudRate >> 8) & 0xFF);
    baud[3] = char(BaudRate & 0xFF);
    return Sub(SetBaudRate, baud) + Sub(SetDataSize, Byte(8)) + Sub(SetParity, Byte(1))
        + Sub(SetStopSize, Byte(1)) + Sub(SetControl, Byte(NoFlowControl));
}

QByteArray Rfc2217Stream::control(unsigned char value)
{
    return Sub(SetControl, Byte(value));
}

QByteArray Rfc2217Stream::encode(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size() + data.count(char(Iac)));
    for (const char c : data) {
        out += c;
        if (static_cast<unsigned char>(c) == Iac)
            out += c;
    }
    return out;
}

Rfc2217Stream::Decoded Rfc2217Stream::decode(const QByteArray &chunk)
{
    Decoded out;
    out.data.reserve(chunk.size());
    for (const char c : chunk) {
        const auto b = static_cast<unsigned char>(c);
        switch (m_state) {
        case State::Data:
            if (b == Iac) {
                m_state = State::Command;
                break;
            }
            // Outside binary mode a server may send a carriage return as CR NUL (RFC 854);
            // the NUL is no character of the line then.
            if (b == 0 && m_afterCr && !m_him[OptBinary]) {
                m_afterCr = false;
                break;
            }
            m_afterCr = b == '\r';
            out.data += c;
            break;
        case State::Command:
            m_afterCr = false;
            if (b == Iac) {
                out.data += c;
                m_state = State::Data;
            } else if (b == Will || b == Wont || b == Do || b == Dont) {
                m_verb = b;
                m_state = State::Option;
            } else if (b == Sb) {
                m_sub.clear();
                m_subTooLong = false;
                m_state = State::Sub;
            } else {
                // NOP, go-ahead, are-you-there, a stray SE and the like: nothing for the line.
                m_state = State::Data;
            }
            break;
        case State::Option:
            negotiate(m_verb, b, out.answer);
            m_state = State::Data;
            break;
        case State::Sub:
            if (b == Iac) {
                m_state = State::SubIac;
            } else if (m_sub.size() < MaxSubnegotiation) {
                m_sub += c;
            } else {
                m_subTooLong = true;
            }
            break;
        case State::SubIac:
            if (b == Se) {
                if (!m_subTooLong)
                    subnegotiation();
                m_state = State::Data;
            } else if (b == Iac) {
                if (m_sub.size() < MaxSubnegotiation)
                    m_sub += c;
                else
                    m_subTooLong = true;
                m_state = State::Sub;
            } else {
                // A server that forgot the SE: the subnegotiation ends here (RFC 855's
                // lenient reading), and the byte is read as the command it is.
                if (!m_subTooLong)
                    subnegotiation();
                m_state = State::Command;
                const QByteArray rest(1, c);
                const Decoded more = decode(rest);
                out.data += more.data;
                out.answer += more.answer;
            }
            break;
        }
    }
    return out;
}

void Rfc2217Stream::negotiate(unsigned char verb, unsigned char option, QByteArray &answer)
{
    // Answers only what changes an option's state (RFC 854's rule), so two sides never
    // answer each other without end.
    switch (verb) {
    case Do:
        if (m_us[option])
            break;
        if (AgreeToDo(option)) {
            m_us[option] = true;
            if (!m_askedUs[option])
                answer += Command(Will, option);
        } else if (!m_refusedUs[option]) {
            // Said once: a server that asks again and again gets no answer to queue up.
            answer += Command(Wont, option);
            m_refusedUs[option] = true;
        }
        m_askedUs[option] = false;
        if (option == OptComPort)
            m_comPort = ComPort::Accepted;
        break;
    case Dont:
        if (m_us[option] || m_askedUs[option]) {
            if (m_us[option])
                answer += Command(Wont, option);
            m_us[option] = false;
            m_askedUs[option] = false;
        }
        if (option == OptComPort)
            m_comPort = ComPort::Refused;
        break;
    case Will:
        if (m_him[option])
            break;
        if (AcceptFromServer(option)) {
            m_him[option] = true;
            if (!m_askedHim[option])
                answer += Command(Do, option);
        } else if (!m_refusedHim[option]) {
            answer += Command(Dont, option);
            m_refusedHim[option] = true;
        }
        m_askedHim[option] = false;
        break;
    case Wont:
        if (m_him[option] || m_askedHim[option]) {
            if (m_him[option])
                answer += Command(Dont, option);
            m_him[option] = false;
            m_askedHim[option] = false;
        }
        break;
    }
}

void Rfc2217Stream::subnegotiation()
{
    if (m_sub.size() < 2 || static_cast<unsigned char>(m_sub.at(0)) != OptComPort)
        return;
    const auto command = static_cast<unsigned char>(m_sub.at(1));
    const QByteArray value = m_sub.mid(2);
    if (command == ServerOffset + SetBaudRate && value.size() == 4) {
        m_reportedBaud = quint32(static_cast<unsigned char>(value[0])) << 24
            | quint32(static_cast<unsigned char>(value[1])) << 16
            | quint32(static_cast<unsigned char>(value[2])) << 8
            | quint32(static_cast<unsigned char>(value[3]));
    }
    if (command >= ServerOffset + SetBaudRate && command <= ServerOffset + SetStopSize)
        ++m_settingsAnswered;
}
