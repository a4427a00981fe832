/*
 * Holds the scoreboard settings that other code shares and reads its numbers and line lists from
 * the INI file.
 */
#include "online/scoreboard/DenkoLines.h"

#include "common/IniFile.h"
#include "common/ShiftJisText.h"

qint16 giDenkoLine = 0;
qint16 giDenkoHyu = 0;
QString gsDenkoVenue;

QList<DenkoLine> readDenkoLines(const QString& prefix) {
    QList<DenkoLine> lines;
    for (int n = 1; n <= 10; ++n) {
        QString value;
        funINIRead(QStringLiteral("Denko"), prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), value);
        // A gap does not end the list: with only 01 and 03 set, two lines come back, in key order.
        if (value.isEmpty()) continue;
        lines.append({funStrField(value, 1, QStringLiteral(",")), funCInt(funStrField(value, 2, QStringLiteral(",")))});
    }
    return lines;
}

qint16 readDenkoInt(const QString& key) {
    qint16 value = 0;
    funINIRead(QStringLiteral("Denko"), key, value);
    return value;
}
