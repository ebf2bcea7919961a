#pragma once

#include "SerialPort.h"

#include <QObject>
#include <QStringList>

#include <memory>

/// The production port, the one way the program opens a serial port: 19200 8N1, no flow
/// control, raw chunks in arrival order, a hang-up or a vanished device reported once through
/// onLost. Opening never waits on anything: on POSIX systems the port is opened here without
/// blocking, refused when it is no terminal, taken exclusively, and its lock file is read and
/// made by us (PortLockFile), whatever the lock folder holds; elsewhere Qt's serial port does it.
class SystemSerialPort : public QObject, public SerialPort
{
    Q_OBJECT

public:
    explicit SystemSerialPort(QObject *parent = nullptr);
    ~SystemSerialPort() override;

    bool open(const QString &portName, SystemError *error) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray &data) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;
    void awaitCharacters(int count) override;
    void receivePending() override;

    /// Where lock files are looked for and made (PortLock::Folders() unless set): a test's own
    /// folder in place of the system's.
    void setLockFolders(const QStringList &folders);

private:
    /// Reads until nothing is left; with reportLoss false, an end or error is left to the
    /// notifier, which then finds the descriptor readable and says it.
    void readAvailable(bool reportLoss = true);
    void writePending();
    void reportLost(const SystemError &reason);

    struct Private;
    std::unique_ptr<Private> d;
};
