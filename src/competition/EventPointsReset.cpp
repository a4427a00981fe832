/*
 * Clears an event's points and tells whether it earns any. SWRSTN is keyed by event number and
 * プログラム by UID, so the two arguments must not be swapped.
 */
#include "competition/EventPointsReset.h"

#include "common/FieldValue.h"
#include "platform/db/MeetConnection.h"

void clearEventPoints(qint32 uid, qint32 eventNumber) {
    gdbMain.Execute(QStringLiteral("DELETE FROM SWRSTN WHERE FLDA = ?"), {eventNumber});
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 計算 = 0 WHERE UID = ?"), {uid});
}

QString uncalculatedPointsText(qint32 uid) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT Point FROM プログラム WHERE UID = ?"), {uid},
                                         dbOpenForwardOnly);
    // An event without a programme row gives "" too.
    if (rs.Eof() || funFieldValue(rs.Fields(0).Value(), 1, 0).toInt() == 0) return QString();
    return QStringLiteral("未");
}
