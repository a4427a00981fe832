/*
 * Answers questions about ages, classes and standards with small pure helpers and parameterised
 * queries on the open meet database, gdbMain. The class and the record look-up both leave the
 * final decision to funTimeMeets, so a single comparison rule applies to each. Every look-up opens
 * its own snapshot and keeps nothing afterwards. Nothing here catches a DbError, so callers have
 * to be ready for one.
 */
#include "common/AgesAndClasses.h"

#include <algorithm>

#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "platform/db/MeetConnection.h"

namespace {

const QString kNoTime = QStringLiteral("99:99.99");

}  // namespace

qint32 funCalcAge(const QDate& date1, const QDate& date2) {
    const QDate& earlier = date1 <= date2 ? date1 : date2;
    const QDate& later = date1 <= date2 ? date2 : date1;
    // The year difference is one too high until the anniversary is reached. From 20 May 2010 to 19
    // May 2024 it gives 14, and the day test below lowers it to 13; on 20 May it stays 14.
    qint32 years = later.year() - earlier.year();
    const bool beforeAnniversary =
        later.month() < earlier.month() ||
        (later.month() == earlier.month() && later.day() < earlier.day());
    if (beforeAnniversary) --years;
    return years;
}

bool isUnsetTime(const QString& time) {
    const QString trimmed = vbTrim(time);
    return trimmed.isEmpty() || trimmed == kNoTime;
}

bool funTimeMeets(const QString& time, const QString& standard) {
    // No value from the comparison means the two texts could not be compared, which counts as not
    // met. An equal time gives 0 and meets the standard.
    const std::optional<int> c = funTimeCompare(time, standard);
    return c && *c <= 0;
}

qint16 funMax3(qint16 a, qint16 b, qint16 c) {
    return std::max(std::max(a, b), c);
}

qint16 funGetGakuAge(const QString& school, qint16 grade) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 年齢 FROM 学種年齢 WHERE 学種 = ? AND 学年 = ?"),
                                         {school, grade}, dbOpenSnapshot);
    if (rs.Eof()) return 0;
    return funCInt(vbCStr(rs.value(QStringLiteral("年齢"))));
}

QString funGetQClass(qint16 age, qint16 sex, qint16 stroke, qint16 distance, const QString& time) {
    // The descending class order matters: the loop stops at the first standard met, which is
    // therefore the highest class reached.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT CLASS.クラス, CLASS.タイム FROM CLASS INNER JOIN CLASSAGE"
                       " ON CLASS.性別 = CLASSAGE.性別 AND CLASS.クラス年齢 = CLASSAGE.クラス年齢"
                       " WHERE CLASSAGE.性別 = ? AND CLASSAGE.年齢 = ? AND CLASS.種目 = ? AND CLASS.距離 = ?"
                       " ORDER BY CLASS.クラス DESC"),
        {sex, age, stroke, distance}, dbOpenSnapshot);
    qint16 reached = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant standard = rs.value(QStringLiteral("タイム"));
        // A class without a standard is passed over, so a lower class can still be reached.
        if (isNullValue(standard)) continue;
        if (funTimeMeets(time, vbCStr(standard))) {
            reached = funFieldValue(rs.value(QStringLiteral("クラス")), 1, 0).value<qint16>();
            break;
        }
    }
    if (reached <= 0) return vbSpace(4);
    // The padding counts bytes, with 級 taking two: "3級" gets one leading blank, "10級" already
    // fills the four.
    return funPadB(QString::number(reached) + QStringLiteral("級"), 4);
}

bool funGetNewRecTime(qint16 standard, qint16 classNo, qint16 sex, const QString& stroke,
                      const QString& distance, const QString& time) {
    // The category number joins both arguments: standard 2 of class 5 looks for 205, and without
    // classes (0) for 200.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 記録 FROM 新記録 WHERE 性別 = ? AND TRIM(種目) = ? AND 距離 = ?"
                       " AND 記録区分番号 = ? AND 記録名称番号 = ?"),
        {sex, vbTrim(stroke), distance, 100 * qint32(standard) + classNo, standard}, dbOpenSnapshot);
    // Several matching rows are refused just like none, because it would be unclear which record
    // applies.
    if (rs.RecordCount() != 1) return false;
    return funTimeMeets(time, vbCStr(rs.value(QStringLiteral("記録"))));
}

bool funClassListSet(ListControl list) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 番号, クラス名称 FROM クラス WHERE 番号 <> 0 ORDER BY 番号"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        // The test sits inside the loop so that a table without class rows adds no heading entry.
        // After the first pass the list is no longer empty, so the heading is added once at most.
        if (list.listCount() == 0) {
            const int all = list.addItem(QStringLiteral("全クラス対象"));
            list.setItemData(all, 0);
        }
        const int index = list.addItem(vbTrim(vbCStr(rs.value(QStringLiteral("クラス名称")))));
        list.setItemData(index, rs.value(QStringLiteral("番号")).toInt());
    }
    return list.listCount() > 0;
}
