/*
 * Picks the SWPSET column for a pair of meet settings from a fixed table.
 */
#include "maintenance/PointSettingTables.h"

QString calculatedFlagColumn(const QVariant& countingCode, const QVariant& countedEvents) {
    if (countingCode.isNull() || countedEvents.isNull()) return QString();
    bool codeOk = false;
    bool optionOk = false;
    const int code = countingCode.toInt(&codeOk);
    const int option = countedEvents.toInt(&optionOk);
    // Null, non-numeric or out-of-range settings give an empty name; 2 and 3 pass and give
    // columns[1][2], FLDH.
    if (!codeOk || !optionOk || code < 1 || code > 4 || option < 1 || option > 3) return QString();
    static const char* const columns[4][3] = {
        {"FLDC", "FLDD", "FLDE"},
        {"FLDF", "FLDG", "FLDH"},
        {"FLDI", "FLDJ", "FLDK"},
        {"FLDK", "FLDM", "FLDN"},
    };
    return QString::fromLatin1(columns[code - 1][option - 1]);
}
