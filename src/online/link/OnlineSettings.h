#pragma once
// The [ONLINE] keys of ReviVor5.ini that the link to the timing unit is made from.
// Keys are matched without regard to case. DEVICE1 to DEVICE10 name the device of a
// port number in place of its default (see SerialPortCtl).
#include <QString>

class SerialPortCtl;

struct OnlineSettings {
    qint16 port = 0;                                    // PORT: 0 none, 1-10
    QString settings = QStringLiteral("9600,N,8,2");    // Settings
    qint32 interval = 500;                              // Interval, ms
    qint16 use = 0;                                     // USE: 1 online

    static constexpr qint32 kDefaultInterval = 500;
    static const QString kDefaultSettings;

    // Reads the keys; a missing or empty key takes the default above.
    static OnlineSettings read();
};

// An integer key of [ONLINE] (Flash_Use, Flash_Time, ...), or `missing` when the key
// is missing or empty.
qint16 readOnlineInt(const QString& key, qint16 missing);

// Gives the port the devices that [ONLINE] DEVICE1 .. DEVICE10 name.
void applyPortDevices(SerialPortCtl& port);
