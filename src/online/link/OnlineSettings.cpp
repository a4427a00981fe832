/*
 * Reads the serial link's settings from one INI section, putting fallbacks in place of some blank
 * or zero values, and hands configured device paths to the port object.
 */
#include "online/link/OnlineSettings.h"

#include "common/IniFile.h"
#include "common/ShiftJisText.h"
#include "platform/serial/SerialPortCtl.h"

namespace {
const QString kSection = QStringLiteral("ONLINE");
}

const QString OnlineSettings::kDefaultSettings = QStringLiteral("9600,N,8,2");

OnlineSettings OnlineSettings::read() {
    OnlineSettings s;
    funINIRead(kSection, QStringLiteral("PORT"), s.port);
    funINIRead(kSection, QStringLiteral("Settings"), s.settings);
    if (s.settings.trimmed().isEmpty()) s.settings = kDefaultSettings;
    funINIRead(kSection, QStringLiteral("Interval"), s.interval);
    // A stored 0 cannot be kept as an interval: it becomes the default too.
    if (s.interval == 0) s.interval = kDefaultInterval;
    funINIRead(kSection, QStringLiteral("USE"), s.use);
    return s;
}

qint16 readOnlineInt(const QString& key, qint16 missing) {
    QString text;
    funINIRead(kSection, key, text);
    // Only blank text gives `missing`; a stored "0" is converted like other text.
    return text.trimmed().isEmpty() ? missing : funCInt(text);
}

void applyPortDevices(SerialPortCtl& port) {
    for (int n = 1; n <= 10; ++n) {
        QString path;
        funINIRead(kSection, QStringLiteral("DEVICE%1").arg(n), path);
        path = path.trimmed();
        // A blank DEVICE3 makes no call, so port 3 keeps the device it had.
        if (!path.isEmpty()) port.setDevice(n, path);
    }
}
