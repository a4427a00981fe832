/*
 * Drives a QSerialPort behind the PortCtl interface. open() turns the port number into a device
 * path, opens it, and only then applies baud rate, data bits, stop bits and parity with flow
 * control off. Incoming data is announced by passing readyRead on, and the caller fetches it with
 * readAll(). Errors take two ways: open() returns its own through its argument, while those on an
 * open port arrive in onError() and leave as failed().
 */
#include "platform/serial/SerialPortCtl.h"

namespace {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 10;
constexpr int kFirstUsbPort = 5;

// Error numbers reported when a port does not open.
constexpr int kErrNoDevice = 8002;
// Used for PermissionError, which Qt reports both for a port held by another process and for
// missing access rights.
constexpr int kErrBusy = 8005;
constexpr int kErrSettings = 8010;
constexpr int kErrOther = 8015;

// The three converters accept any number: what they don't know becomes no parity, one stop bit or
// eight data bits.
QSerialPort::Parity toParity(int parity) {
    switch (parity) {
    case 1: return QSerialPort::OddParity;
    case 2: return QSerialPort::EvenParity;
    default: return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits toStopBits(int bits) {
    return bits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop;
}

QSerialPort::DataBits toDataBits(int bits) {
    switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    default: return QSerialPort::Data8;
    }
}

}  // namespace

SerialPortCtl::SerialPortCtl(QObject* parent) : PortCtl(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &PortCtl::readyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPortCtl::onError);
}

SerialPortCtl::~SerialPortCtl() { m_port.close(); }

QString SerialPortCtl::defaultDevice(int number) {
    if (number < kFirstPort || number > kLastPort) return QString();
    // Both device families count from 0: number 3 gives /dev/ttyS2, and number 7 gives 7 - 5 = 2,
    // so /dev/ttyUSB2.
    if (number < kFirstUsbPort) return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    return QStringLiteral("/dev/ttyUSB%1").arg(number - kFirstUsbPort);
}

// Takes effect at the next successful open(), since a port already open keeps its device. An entry
// outside 1 to 10 is stored, but device() never returns it.
void SerialPortCtl::setDevice(int number, const QString& path) { m_devices.insert(number, path); }

QString SerialPortCtl::device(int number) const {
    if (number < kFirstPort || number > kLastPort) return QString();
    return m_devices.value(number, defaultDevice(number));
}

bool SerialPortCtl::isOpen() const { return m_port.isOpen(); }

bool SerialPortCtl::open(OpenError& error) {
    // A port already open is left as it is, so settings changed since then need a close() first.
    if (m_port.isOpen()) return true;
    const QString path = device(portNumber());
    if (path.isEmpty()) {
        error = {kErrNoDevice, QStringLiteral("ポート番号 %1 に対応する装置がありません。").arg(portNumber())};
        return false;
    }
    m_port.setPortName(path);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const int number = m_port.error() == QSerialPort::DeviceNotFoundError ? kErrNoDevice
                           : m_port.error() == QSerialPort::PermissionError ? kErrBusy
                                                                            : kErrOther;
        error = {number, QStringLiteral("%1 を開けません。(%2)").arg(path, m_port.errorString())};
        m_port.clearError();
        return false;
    }
    // The && chain stops at the first setting refused, and a port with only some settings applied
    // is closed again below.
    const bool set = m_port.setBaudRate(baudRate()) && m_port.setDataBits(toDataBits(dataBits())) &&
                     m_port.setStopBits(toStopBits(stopBits())) && m_port.setParity(toParity(parity())) &&
                     m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        error = {kErrSettings, QStringLiteral("%1 の通信設定ができません。(%2)").arg(path, m_port.errorString())};
        m_port.close();
        m_port.clearError();
        return false;
    }
    return true;
}

void SerialPortCtl::close() {
    if (m_port.isOpen()) m_port.close();
}

void SerialPortCtl::discardInput() {
    if (!m_port.isOpen()) return;
    m_port.clear(QSerialPort::Input);
    // Takes out whatever is still readable after the clear, so that bytesWaiting() starts again
    // from nothing.
    m_port.readAll();
}

void SerialPortCtl::discardOutput() {
    if (m_port.isOpen()) m_port.clear(QSerialPort::Output);
}

qint64 SerialPortCtl::bytesWaiting() const { return m_port.isOpen() ? m_port.bytesAvailable() : 0; }

qint64 SerialPortCtl::write(const QByteArray& bytes) {
    if (!m_port.isOpen()) return -1;
    return m_port.write(bytes);
}

QByteArray SerialPortCtl::readAll() { return m_port.isOpen() ? m_port.readAll() : QByteArray(); }

void SerialPortCtl::onError(QSerialPort::SerialPortError error) {
    // NoError is skipped because clearing an error can itself signal it.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) return;
    if (!m_port.isOpen()) return;  // open failures are reported by open()
    // Read before clearError(), which resets the text.
    const QString reason = m_port.errorString();
    m_port.clearError();
    emit failed(reason);
}
