#pragma once

#include "SerialPort.h"

#include <QObject>

class QSerialPort;

/// The production port: QSerialPort at 19200 8N1, no flow control, raw chunks in arrival
/// order. A resource error or a hang-up (the adapter pulled, the pseudo-terminal gone) is reported
/// once through onLost.
class QtSerialPort : public QObject, public SerialPort
{
    Q_OBJECT

public:
    explicit QtSerialPort(QObject *parent = nullptr);
    ~QtSerialPort() override;

    bool open(const QString &portName, QString *errorText) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray &data) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

private:
    QSerialPort *m_port;
    bool m_lost = false;
};
