#pragma once

#include "base/SystemError.h"

#include <QByteArray>
#include <QString>
#include <functional>

/// The serial port as the program relies on it: 19200 baud, 8 data bits, no parity, one stop
/// bit, no flow control, every character value passed unchanged. Received chunks are
/// delivered in arrival order on the GUI thread; writes queue and return at once.
class SerialPort
{
public:
    virtual ~SerialPort() = default;

    /// Opens the named port. On failure returns false and puts the reason into error; nothing
    /// else changes.
    virtual bool open(const QString &portName, SystemError *error) = 0;
    /// Closes the port; does nothing when it is closed.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// Queues the characters for sending. Returns false when the port refused them.
    virtual bool write(const QByteArray &data) = 0;
    virtual void setDtr(bool on) = 0;
    virtual void setRts(bool on) = 0;

    /// Ends an open() under way that waits for the far end (a network port's connection), as
    /// failed; the other ports' opens never wait, and for them this does nothing.
    virtual void cancelOpen() { }
    /// The network's round trip measured while opening, in milliseconds; -1 for a port with
    /// no network between it and the line.
    virtual int roundTrip() const { return -1; }

    /// The owner can decide nothing new before at least count more characters have come
    /// (count >= 1): the port may hold smaller pieces back until then, so that a reply arriving
    /// a character or two at a time wakes the program a few times rather than at every
    /// character. Held-back characters are delivered by receivePending() whenever the owner is
    /// about to decide anyway. Ports that cannot hold back ignore it.
    virtual void awaitCharacters(int count) { (void)count; }
    /// Delivers at once, through onReceive, what has arrived and was held back; never reports
    /// a loss (the port says that as it always does, once its notifier runs).
    virtual void receivePending() { }

    /// Called with every received chunk (possibly empty).
    std::function<void(const QByteArray &)> onReceive;
    /// Called once when the open port is lost (adapter pulled, device gone), with the reason.
    /// The port is already unusable; the owner closes it.
    std::function<void(const SystemError &)> onLost;
};
