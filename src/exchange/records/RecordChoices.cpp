/*
 * Reads the lists of record groups and record kinds from the meet's database afresh at each call.
 * Groups begin with the fixed entry 0 ahead of the classes; kinds come from 新記録名称 for the group,
 * or from standardChoices, which is not given the group.
 */
#include "exchange/records/RecordChoices.h"

#include "common/VbText.h"
#include "exchange/achievers/AchieverStandards.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

std::vector<RecordChoice> recordGroupChoices() {
    std::vector<RecordChoice> groups{{0, QStringLiteral("優先")}};
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"),
                                         dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString name = vbTrim(vbCStr(rs.Fields(1).Value()));
        if (!name.isEmpty()) groups.push_back({rs.Fields(0).Value().toInt(), name});
    }
    return groups;
}

QString recordKindText(qint32 number, const QVariant& name) {
    // Number 3 with the name "ABC" gives " 3: ABC"; 123 keeps its three digits.
    return QString::number(number).rightJustified(2, u' ') + QStringLiteral(": ") + vbRTrim(vbCStr(name));
}

std::vector<RecordChoice> recordKindChoices(qint32 group, bool standards) {
    if (standards) return standardChoices();
    std::vector<RecordChoice> kinds;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 記録名称番号, 記録名称 FROM 新記録名称 WHERE 記録区分番号 = ? ORDER BY 記録名称番号"),
        {group}, dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 number = rs.Fields(0).Value().toInt();
        // A blank record name still gets an entry, unlike a blank class name.
        kinds.push_back({number, recordKindText(number, rs.Fields(1).Value())});
    }
    return kinds;
}
