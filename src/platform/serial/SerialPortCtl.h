#pragma once
// PortCtl over QSerialPort. Port numbers 1 to 10 name devices through a table:
// by default 1-4 are /dev/ttyS0 to /dev/ttyS3 (COM1-COM4 of a PC) and 5-10
// /dev/ttyUSB0 to /dev/ttyUSB5 (USB adapters); any entry may be replaced by a
// device path of the caller's choice (a /dev/serial/by-id/ name, a pty).
// Port 0 names no device.
#include <QHash>
#include <QSerialPort>

#include "platform/serial/PortCtl.h"

class SerialPortCtl final : public PortCtl {
    Q_OBJECT
public:
    explicit SerialPortCtl(QObject* parent = nullptr);
    ~SerialPortCtl() override;

    // The default device of a port number; "" for a number outside 1-10.
    static QString defaultDevice(int number);
    // Replaces the device of a port number.
    void setDevice(int number, const QString& path);
    // The device the port number names now; "" when none.
    QString device(int number) const;

    bool isOpen() const override;
    bool open(OpenError& error) override;
    void close() override;
    void discardInput() override;
    void discardOutput() override;
    qint64 bytesWaiting() const override;
    qint64 write(const QByteArray& bytes) override;
    QByteArray readAll() override;

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QHash<int, QString> m_devices;
};
