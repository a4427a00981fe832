/*
 * Turns a round's text into a number of lanes from the settings. The other functions choose which
 * round's setting applies and end in roundLaneCount; the database is read only for a スイムオフ, whose
 * own text does not tell which round it belongs to.
 */
#include "meet/LaneCounts.h"

#include "common/VbText.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "meet/GameSetting.h"

int roundLaneCount(const GameSetting& gs, const QString& round) {
    if (round == QStringLiteral("予選")) return gs.iLaneCount[1];
    if (round == QStringLiteral("タイム決勝")) return gs.iLaneCount[2];
    if (round == QStringLiteral("準決勝")) return gs.iLaneCount[6];
    if (round == QStringLiteral("決勝") || round == QStringLiteral("Ａ決勝") || round == QStringLiteral("Ｂ決勝"))
        return gs.iLaneCount[3];
    // Untrimmed text lands here too: "予選 " gives 10, not the setting of 予選.
    return 10;
}

int resultLaneCount(const GameSetting& gs, const QString& round) {
    const QString r = round.trimmed();
    return r == QStringLiteral("スイムオフ") ? roundLaneCount(gs, QStringLiteral("決勝")) : roundLaneCount(gs, r);
}

int ririOffLaneCount(const GameSetting& gs, const QString& seededRound) {
    if (seededRound == QStringLiteral("準決勝") || seededRound == QStringLiteral("決勝") ||
        seededRound == QStringLiteral("Ａ決勝") || seededRound == QStringLiteral("Ｂ決勝") ||
        seededRound == QStringLiteral("タイム決勝"))
        return roundLaneCount(gs, seededRound);
    return roundLaneCount(gs, QStringLiteral("予選"));
}

int eventLaneCount(const GameSetting& gs, qint32 uid, const QString& round) {
    if (round != QStringLiteral("スイムオフ")) return roundLaneCount(gs, round);
    // The event is joined to the others with its lYosenUID; 0 is left out, as it would pair
    // unrelated events. Of several matches the lowest UID decides.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT TRIM(p.予決) FROM プログラム AS r INNER JOIN プログラム AS p ON p.lYosenUID = r.lYosenUID"
                       " WHERE r.UID = ? AND r.lYosenUID <> 0 AND p.UID <> r.UID AND TRIM(p.予決) <> 'スイムオフ'"
                       " ORDER BY p.UID"),
        {uid}, dbOpenSnapshot, dbReadOnly);
    // With no match the empty text falls through to the 予選 count.
    return ririOffLaneCount(gs, rs.Eof() ? QString() : vbCStr(rs.Fields(0).Value()));
}
