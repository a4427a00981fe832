/*
 * Tells whether an entrant already swam the same time earlier on the same day in the same stroke
 * and distance. One query gathers the entrant's results outside the judged heat; the loop then
 * drops those that differ in status, legs, time or day. What is left is placed by swimOrder, and
 * the first earlier swim ends the search, so the rows need no sorting.
 */
#include "meet/RecordSwim.h"

#include <QDate>

#include <limits>

#include "common/FieldValue.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "meet/ResultStatus.h"
#include "meet/StoredDate.h"

namespace {

// The results of the judged event's stroke and distance swum by its entrant outside its
// heat, with their event's day and number, and the judged event's number.
const QString kSameEntrantSwims = QStringLiteral(
    "SELECT p.日付, p.競技番号, k.UID, k.組, k.水路, k.ゴール, k.中間記録, k.事由入力ステータス,"
    " k.第１泳者, k.第２泳者, k.第３泳者, k.第４泳者, e.競技番号"
    " FROM プログラム e"
    " INNER JOIN プログラム p ON RTRIM(p.種目) = RTRIM(e.種目) AND RTRIM(p.距離) = RTRIM(e.距離)"
    " INNER JOIN 記録マスター k ON k.UID = p.UID"
    " WHERE e.UID = ? AND k.選手番号 = ? AND NOT (k.UID = ? AND k.組 = ?)");

qint32 number(const QVariant& value) { return funFieldValue(value, 1, 0).toInt(); }

}  // namespace

// Members compare in the order given here: on one day, heat 3 of event 12 comes before heat 1 of
// event 30.
SwimOrder swimOrder(const QString& day, qint32 eventNumber, qint32 uid, qint32 heat, qint32 lane) {
    const QDate date = storedDate(day);
    return {date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::max(), eventNumber, uid, heat, lane};
}

bool anEarlierSwimOfItsTime(const SwimResult& swim, const QString& day, const QString& time) {
    if (swim.entrant == 0) return false;
    // The UID is bound twice: to find the judged event, and with the heat to leave that heat out.
    // Other heats of the same event still count.
    Recordset rs = gdbMain.OpenRecordset(kSameEntrantSwims, {swim.uid, swim.entrant, swim.uid, swim.heat},
                                         dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        // Fields are read by position in the SELECT: 5 and 6 are the times, 7 the status, 8 to 11
        // the legs, 12 the judged event's number. A change to that list must be carried through
        // here.
        if (!statusSwum(number(rs.Fields(7).Value()))) continue;
        if (swim.relay) {
            const int legs = swim.split ? 1 : 4;  // a split is the first leg's alone
            bool sameLegs = true;
            for (int k = 0; k < legs; ++k)
                sameLegs = sameLegs && number(rs.Fields(8 + k).Value()) == swim.legs[size_t(k)];
            if (!sameLegs) continue;
        }
        const QString stored = vbCStr(rs.Fields(swim.split ? 6 : 5).Value());
        // A comparison with no time gives nothing, which also differs from 0, so rows without a
        // time are skipped.
        if (funTimeCompare(stored, time) != 0) continue;
        const QString storedDay = vbCStr(rs.Fields(0).Value());
        if (!sameStoredDate(storedDay, day)) continue;
        const SwimOrder other = swimOrder(storedDay, number(rs.Fields(1).Value()), number(rs.Fields(2).Value()),
                                          number(rs.Fields(3).Value()), number(rs.Fields(4).Value()));
        // The day is the same by now, so the event number, UID and heat decide.
        if (other < swimOrder(day, number(rs.Fields(12).Value()), swim.uid, swim.heat, swim.lane)) return true;
    }
    return false;
}
