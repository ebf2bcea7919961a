#pragma once

#include <QByteArray>
#include <array>

/// The telnet stream of a serial device server with the COM port control option (RFC 2217),
/// as the program's side of it: what to send to set the line as a local port is set (19200
/// baud, 8 data bits, no parity, one stop bit, DTR on, RTS off), the line's characters
/// escaped on the way out, and only the line's characters taken out of what arrives. Option
/// replies, the server's notifications and any other telnet command never reach the receiver.
/// No sockets here: the network port feeds it and sends what it answers.
class Rfc2217Stream
{
public:
    /// Telnet's command bytes and options (RFC 854, 856, 858, 2217).
    enum : unsigned char {
        Se = 240,
        Sb = 250,
        Will = 251,
        Wont = 252,
        Do = 253,
        Dont = 254,
        Iac = 255,
        OptBinary = 0,
        OptEcho = 1,
        OptSuppressGoAhead = 3,
        OptComPort = 44,
    };
    /// COM port control commands of the client; the server answers each with the command
    /// plus 100.
    enum : unsigned char {
        SetBaudRate = 1,
        SetDataSize = 2,
        SetParity = 3,
        SetStopSize = 4,
        SetControl = 5,
        ServerOffset = 100,
    };
    /// SET-CONTROL values.
    enum : unsigned char {
        NoFlowControl = 1,
        DtrOn = 8,
        DtrOff = 9,
        RtsOn = 11,
        RtsOff = 12,
    };
    static constexpr quint32 BaudRate = 19200;
    /// The longest subnegotiation kept; a longer one is skipped to its end unread.
    static constexpr int MaxSubnegotiation = 64;

    /// Whether the server has taken on the COM port control option.
    enum class ComPort { Asked, Accepted, Refused };

    /// What arrived, taken apart.
    struct Decoded
    {
        QByteArray data; ///< the line's characters
        QByteArray answer; ///< telnet replies to send back to the server, at once
    };

    /// The first words to the server: the COM port control option and binary transmission
    /// both ways, so no character of the line is read as text.
    QByteArray start();
    /// Setting the line: 19200 baud, 8N1, no flow control. Sent once the option is accepted.
    QByteArray lineSettings() const;
    /// Setting one modem line.
    static QByteArray control(unsigned char value);
    /// The line's characters for the server: 0xFF doubled.
    static QByteArray encode(const QByteArray &data);
    /// Takes what arrived from the server; the stream's state carries over between chunks.
    Decoded decode(const QByteArray &chunk);

    ComPort comPort() const { return m_comPort; }
    /// The baud rate the server last reported for the line (0: none reported yet).
    quint32 reportedBaudRate() const { return m_reportedBaud; }
    /// How many of the line settings sent the server has answered.
    int settingsAnswered() const { return m_settingsAnswered; }

private:
    void negotiate(unsigned char verb, unsigned char option, QByteArray &answer);
    void subnegotiation();

    enum class State { Data, Command, Option, Sub, SubIac };
    State m_state = State::Data;
    unsigned char m_verb = 0;
    QByteArray m_sub;
    bool m_subTooLong = false;
    bool m_afterCr = false;
    ComPort m_comPort = ComPort::Asked;
    /// Per option: whether we do it (WILL agreed), whether the server does it (DO agreed),
    /// and whether we have asked and wait for the answer.
    std::array<bool, 256> m_us {};
    std::array<bool, 256> m_him {};
    std::array<bool, 256> m_askedUs {};
    std::array<bool, 256> m_askedHim {};
    /// Per option: whether we have declined to do it, or declined the server's doing it.
    std::array<bool, 256> m_refusedUs {};
    std::array<bool, 256> m_refusedHim {};
    quint32 m_reportedBaud = 0;
    int m_settingsAnswered = 0;
};
