#pragma once

#include "PortSystem.h"

#include <QHash>
#include <QTemporaryDir>

/// A system side for the port list made in a temporary folder: tty devices with their USB
/// facts, links in /dev and /dev/serial/by-id, lock files, processes with open files, and an
/// opener that answers what the test sets per port (Opened unless told otherwise).
class FakePortSystem
{
public:
    FakePortSystem();

    QTemporaryDir folder;
    /// What the opener answers, by port path; ports not named open.
    QHash<QString, PortOpenResult> outcomes;
    /// The paths the opener was asked for, in order.
    mutable QStringList tried;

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
    /// Says the port fails to open with this outcome and text.
    void fail(const QString &path, PortOpenResult::Outcome outcome, const QString &text);
};
