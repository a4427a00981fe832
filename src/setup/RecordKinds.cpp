#include "setup/RecordKinds.h"

#include "common/VbText.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

RecordKind kindOf(const Recordset& rs) {
    return {rs.value(QStringLiteral("記録名称")).toString(), rs.value(QStringLiteral("カナ")).toString(),
            rs.value(QStringLiteral("対象")).toString()};
}

void writeKind(int group, int number, const RecordKind& k) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {group, number},
        dbOpenDynaset);
    if (rs.Eof()) rs.AddNew();
    else rs.Edit();
    rs.setValue(QStringLiteral("記録区分番号"), group);
    rs.setValue(QStringLiteral("記録名称番号"), number);
    rs.setValue(QStringLiteral("記録名称"), k.記録名称);
    rs.setValue(QStringLiteral("カナ"), k.カナ);
    rs.setValue(QStringLiteral("対象"), k.対象);
    rs.Update();
}

}  // namespace

GroupKinds loadGroupKinds(int group) {
    GroupKinds out;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? ORDER BY 記録名称番号"), {group},
        dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = rs.value(QStringLiteral("記録名称番号")).toInt();
        if (n < 1 || n > 10) continue;
        const RecordKind k = kindOf(rs);
        if (!vbRTrim(k.記録名称).isEmpty()) out[size_t(n - 1)] = k;
    }
    return out;
}

StandardKinds loadStandardKinds() {
    StandardKinds out;
    for (int n = 1; n <= 5; ++n) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {100 * n, n},
            dbOpenSnapshot);
        if (rs.RecordCount() == 1) out[size_t(n - 1)] = kindOf(rs);
    }
    return out;
}

RecordKind defaultStandardKind(int n) {
    return {QStringLiteral("標準") + QChar(u'０' + n), QStringLiteral("Q%1").arg(n), QStringLiteral("0")};
}

void writeRecordKinds(int group, const std::array<RecordKind, 10>& kinds, const std::array<RecordKind, 5>& standards) {
    for (int r = 1; r <= 10; ++r) writeKind(group, r, kinds[size_t(r - 1)]);
    for (int n = 1; n <= 5; ++n) writeKind(100 * n, n, standards[size_t(n - 1)]);
}
