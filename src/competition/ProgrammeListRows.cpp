/*
 * Builds the display texts of the programme list from two queries. The first reduces 記録マスター to one
 * ゴール value per event, held in a hash by UID; the second walks プログラム in list order and looks each
 * event up in that hash. Whether a UID is in the hash, and whether its value is blank, decides the
 * seeded and results columns, so no query is run per event.
 */
#include "competition/ProgrammeListRows.h"

#include <QHash>
#include <QVariant>

#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/VbText.h"
#include "platform/db/MeetConnection.h"
#include "shell/IProgrammeList.h"

namespace {

// Per event with record rows (of every event, or of the one given): the greatest ゴール
// (Null when every one is Null).
QHash<qint32, QVariant> goalsByEvent(std::optional<qint32> uid) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT UID, MAX(ゴール) AS ゴール FROM 記録マスター") +
            (uid ? QStringLiteral(" WHERE UID = ?") : QString()) + QStringLiteral(" GROUP BY UID"),
        uid ? QVariantList{*uid} : QVariantList{}, dbOpenForwardOnly);
    QHash<qint32, QVariant> goals;
    for (; !rs.Eof(); rs.MoveNext())
        goals.insert(rs.value(QStringLiteral("UID")).toInt(), rs.value(QStringLiteral("ゴール")));
    return goals;
}

}  // namespace

std::vector<QStringList> programmeListRows(bool useClasses, std::optional<qint32> uid) {
    const QHash<qint32, QVariant> goals = goalsByEvent(uid);
    // The LEFT JOIN keeps an event whose class number has no row in クラス; its class name is then
    // Null and the class column stays empty.
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT プログラム.*, クラス.クラス名称"
                                                        " FROM プログラム LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号") +
                                             (uid ? QStringLiteral(" WHERE プログラム.UID = ?") : QString()) +
                                             QStringLiteral(" ORDER BY 競技番号, UID"),
                                         uid ? QVariantList{*uid} : QVariantList{}, dbOpenForwardOnly);
    std::vector<QStringList> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Sized up to the last column used, so a column skipped below stays an empty string.
        QStringList row(kListPrintNumber + 1);
        // Hides the optional parameter of the same name: from here on uid is the event of the
        // current row.
        const qint32 uid = rs.value(QStringLiteral("UID")).toInt();
        row[kListUid] = QString::number(uid);
        row[kListEventNumber] = vbCStr(rs.value(QStringLiteral("競技番号")));
        row[kListSex] = funMojiOut(QStringLiteral("性別"), rs.value(QStringLiteral("性別")));
        row[kListStroke] = vbCStr(rs.value(QStringLiteral("種目")));
        row[kListDistance] = vbCStr(rs.value(QStringLiteral("距離")));
        row[kListRound] = vbCStr(rs.value(QStringLiteral("予決")));
        const QString className = vbCStr(rs.value(QStringLiteral("クラス名称")));
        if (useClasses && !className.trimmed().isEmpty())
            row[kListClass] = vbCStr(rs.value(QStringLiteral("クラス番号"))) + u':' + className;
        row[kListHeats] = vbCStr(rs.value(QStringLiteral("組")));
        const auto goal = goals.constFind(uid);
        if (goal == goals.constEnd()) {
            row[kListSeeded] = QStringLiteral("未");
        } else {
            row[kListSeeded] = QStringLiteral("済");
            // MAX passes over Null, so one lane with a ゴール text is enough for 済: lanes of Null,
            // Null and "58.21" give "58.21". An event without record rows leaves this column
            // empty, not 未.
            row[kListResults] = vbCStr(*goal).trimmed().isEmpty() ? QStringLiteral("未") : QStringLiteral("済");
        }
        // An event whose Point comes out as 0 shows neither 済 nor 未 for its points.
        if (funFieldValue(rs.value(QStringLiteral("Point")), 1, 0).toInt() != 0)
            row[kListPoints] = rs.value(QStringLiteral("計算")).toBool() ? QStringLiteral("済") : QStringLiteral("未");
        row[kListPrintNumber] = vbCStr(rs.value(QStringLiteral("印刷用番号")));
        rows.push_back(row);
    }
    return rows;
}
