/*
 * Reads the five standards and their rows from the meet database. standardChoices makes the choice
 * list, and standardRows gives the times of one standard, with the table's texts and numbers
 * turned into the same codes of EventKind that staged rows carry. Both find their records through
 * standardCategory.
 */
#include "exchange/achievers/AchieverStandards.h"

#include "common/FieldValue.h"
#include "common/OldSystemCodes.h"
#include "common/VbText.h"
#include "platform/db/MeetConnection.h"

std::vector<RecordChoice> standardChoices() {
    std::vector<RecordChoice> out;
    for (qint32 n = 1; n <= 5; ++n) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 記録名称 FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"),
            {standardCategory(n), n}, dbOpenForwardOnly);
        // A standard without a name row still gets a choice, so the list has five items whatever
        // the table holds.
        out.push_back({n, recordKindText(n, rs.Eof() ? QVariant(QStringLiteral("標準記録") + QString::number(n))
                                                     : rs.Fields(0).Value())});
    }
    return out;
}

QString standardChoiceName(const QString& itemText) { return itemText.mid(4); }

std::vector<StandardRow> standardRows(int number, bool classes) {
    const int category = standardCategory(number);
    // The class range starts one above the group itself: for standard 2 it is 201 to 299, and 200
    // is read only without classes.
    Recordset rs = classes
        ? gdbMain.OpenRecordset(QStringLiteral("SELECT 記録区分番号, 性別, 種目, 距離, 記録 FROM 新記録"
                                               " WHERE 記録区分番号 BETWEEN ? AND ?"),
                                {category + 1, category + 99}, dbOpenSnapshot)
        : gdbMain.OpenRecordset(QStringLiteral("SELECT 記録区分番号, 性別, 種目, 距離, 記録 FROM 新記録"
                                               " WHERE 記録区分番号 = ?"),
                                {category}, dbOpenSnapshot);
    std::vector<StandardRow> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto field = [&](int i) { return rs.Fields(i).Value(); };
        StandardRow row;
        row.kind.sex = QString::number(funFieldValue(field(1), 1, 0).toInt());
        row.kind.distance = QString::number(funCodeOfText(4, funFieldValue(field(3), 2, 5).toString()));
        row.kind.stroke = QString::number(funCodeOfText(2, funFieldValue(field(2), 2, 14).toString()));
        // The class is what remains above the group: 203 less 200 gives " 3".
        row.kind.klass = classes ? classText(funFieldValue(field(0), 1, 100).toInt() - category) : QStringLiteral(" 1");
        row.time = funFieldValue(field(4), 2, 8).toString();
        rows.push_back(row);
    }
    return rows;
}
