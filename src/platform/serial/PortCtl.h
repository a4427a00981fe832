#pragma once
// The serial port as the timing-unit link uses it: open and close, discard what
// waits, write bytes, and take the bytes received. Reading never blocks: the port
// signals readyRead when bytes arrive and the caller takes them with readAll().
// Settings: the port number (mapped to a device by the implementation), baud
// rate, data bits, stop bits and parity (0 none, 1 odd, 2 even).
#include <QByteArray>
#include <QObject>
#include <QString>

class PortCtl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Why an open failed: a number and a text for the operator.
    struct OpenError {
        int number = 0;
        QString description;
    };

    virtual bool isOpen() const = 0;
    // Opens the port with the current settings; false with the reason in error.
    virtual bool open(OpenError& error) = 0;
    virtual void close() = 0;
    // Drops the bytes received and not yet taken.
    virtual void discardInput() = 0;
    // Drops the bytes written and not yet sent.
    virtual void discardOutput() = 0;
    // The number of received bytes waiting to be taken.
    virtual qint64 bytesWaiting() const = 0;
    // Writes the bytes; the number accepted, -1 on failure.
    virtual qint64 write(const QByteArray& bytes) = 0;
    // Takes every byte received so far.
    virtual QByteArray readAll() = 0;

    void setPortNumber(int number) { m_portNumber = number; }
    int portNumber() const { return m_portNumber; }
    void setBaudRate(qint32 baud) { m_baudRate = baud; }
    qint32 baudRate() const { return m_baudRate; }
    void setDataBits(int bits) { m_dataBits = bits; }
    int dataBits() const { return m_dataBits; }
    void setStopBits(int bits) { m_stopBits = bits; }
    int stopBits() const { return m_stopBits; }
    void setParity(int parity) { m_parity = parity; }
    int parity() const { return m_parity; }

signals:
    // Bytes arrived.
    void readyRead();
    // The open port failed (the device went away, a read or write error).
    void failed(const QString& reason);

private:
    int m_portNumber = 0;
    qint32 m_baudRate = 9600;
    int m_dataBits = 8;
    int m_stopBits = 1;
    int m_parity = 0;
};
