#pragma once

#include "ports/PortSystem.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

/// A system side for the port list made in a temporary folder: tty devices with their USB
/// facts, links in /dev and /dev/serial/by-id, lock files, processes with open files, real
/// pseudo-terminals for links to lead to, and an access check that answers what the test sets
/// per port (the real check on the fake's files otherwise, which finds vanished devices and
/// dangling links). It also sees every open of a file in its /dev.
class FakePortSystem
{
public:
    FakePortSystem();
    ~FakePortSystem();
    FakePortSystem(const FakePortSystem &) = delete;
    FakePortSystem &operator=(const FakePortSystem &) = delete;

    QTemporaryDir folder;
    /// What the access check answers, by port path (an error number).
    QHash<QString, int> errors;
    /// The paths whose access was asked, in order.
    mutable QStringList asked;

    /// The files of the fake's /dev opened since the last call, by path under the root; the
    /// fake's own writing of its files is not counted.
    QStringList opened();

    /// The seam pointing here, with the runtime folder <root>/run/travon77 made 0700.
    PortSystem system() const;
    QString root() const { return folder.path(); }
    QString runtimeFolder() const { return root() + QStringLiteral("/run/travon77"); }

    /// USB facts of an adapter; empty fields are left out.
    struct Usb
    {
        QString vendor, product; ///< hex, "0403"
        QString manufacturer, description, serial;
    };
    /// A serial device of the tty class with its device file, e.g. addTty("ttyUSB0", usb).
    void addTty(const QString &name, const Usb &usb = {}, const QString &uartType = QString());
    /// A link at a system path (under the root) leading to target, as the system names it.
    void addLink(const QString &systemPath, const QString &target);
    /// A link in the runtime folder to a pseudo-terminal.
    void addSimulated(const QString &name, const QString &target);
    /// A file at a system path with the given content.
    void addFile(const QString &systemPath, const QByteArray &content);
    /// A process with its name and the device paths it has open.
    void addProcess(qint64 pid, const QString &comm, const QStringList &openDevices = {});
    /// Removes a system path (a device pulled, a link removed).
    void remove(const QString &systemPath);
    /// Says the access check of the port fails with this error number (EACCES, EIO, ...).
    void deny(const QString &path, int error);
    /// A new pseudo-terminal, open until the fake ends; answers its terminal's path.
    QString pseudoTerminal();
    /// Closes a pseudo-terminal of pseudoTerminal(): its path is gone. The access check keeps
    /// answering so for links to it, even when a test running beside this one is given the
    /// same terminal number.
    void closePseudoTerminal(const QString &path);

private:
    int m_watch = -1; ///< inotify descriptor watching the fake's /dev for opens
    QHash<QString, int> m_terminals; ///< pseudo-terminal path -> its master descriptor
    QSet<QString> m_closed; ///< pseudo-terminal paths closed by closePseudoTerminal()
};
