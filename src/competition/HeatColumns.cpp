/*
 * Turns distances into lap columns and back, and status, sex and time values into cell text and
 * back. All of it rests on lap k standing in column 12 + k.
 */
#include "competition/HeatColumns.h"

#include "common/CodeTables.h"

int lapColumnCount(int distanceMetres) { return distanceMetres / kLapUnit + 1; }

// For 100 m: 5 lap columns, so column 16, which lapCaption names "100m".
int fullDistanceLapColumn(int lapColumnCount) { return lapColumnCount + 11; }

QString lapCaption(int col) { return QString::number(kLapUnit * (col - 12)) + QStringLiteral("m"); }

int splitLapColumn(bool relay, int distanceMetres) {
    // A 200 m relay gives 12 + 200 / 25 / 4 = 14, the 50 m column.
    if (relay) return 12 + distanceMetres / kLapUnit / 4;
    if (distanceMetres > 800) return 12 + 800 / kLapUnit;
    return 0;
}

QStringList statusItems() {
    return {QStringLiteral("0:"),       QStringLiteral("1:棄権"),     QStringLiteral("2:失格"),
            QStringLiteral("3:途中棄権"), QStringLiteral("4:OPEN"),     QStringLiteral("5:OP(失格)"),
            QStringLiteral("6:OP(棄権)")};
}

QStringList dqLegItems() {
    return {QStringLiteral("   "), QStringLiteral("1人目"), QStringLiteral("2人目"), QStringLiteral("3人目"),
            QStringLiteral("4人目")};
}

int statusOfCell(const QString& cell) {
    const QString t = cell.trimmed();
    // Text without a leading digit counts as status 0.
    if (t.isEmpty() || !t.at(0).isDigit()) return 0;
    return t.section(u':', 0, 0).toInt();
}

QString sexCellText(int sex) { return funCodeName(3, qint16(sex)) + QString::number(sex); }

int sexOfCell(const QString& cell) {
    if (cell.isEmpty() || !cell.back().isDigit()) return 0;
    return cell.back().digitValue();
}

QString shownTime(const QString& stored) {
    if (stored.trimmed() == QStringLiteral("99:99.99")) return QString();
    QString t = stored;
    return t.replace(u'#', u'0');
}
