#include "online/intake/IntakeRecords.h"

#include <QStringList>

#include <optional>

#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "meet/ProgSetting.h"
#include "common/TrappedRun.h"

namespace {

void GetNewRec(std::vector<IntakeRecordRow>& rows, const ProgSetting& prog, int kind, const QString& stroke,
                   const QString& distance) {
    try {
        QVariantList params;
        QString sex = QStringLiteral(" WHERE 新記録.性別 IN (1, 2, 3)");
        if (prog.性別 != 3) {
            sex = QStringLiteral(" WHERE 新記録.性別 = ?");
            params << prog.性別;
        }
        params << stroke.trimmed() << distance.trimmed();
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 新記録.記録区分番号, 新記録.記録名称番号, 新記録名称.記録名称, 新記録名称.カナ, 新記録.記録,"
                           " 新記録名称.対象, クラス.クラス名称, 新記録.性別, 新記録.記録保持者, 新記録.所属, 新記録.日付"
                           " FROM (新記録 INNER JOIN 新記録名称 ON (新記録.記録名称番号 = 新記録名称.記録名称番号)"
                           " AND (新記録.記録区分番号 = 新記録名称.記録区分番号))"
                           " LEFT JOIN クラス ON 新記録名称.記録区分番号 = クラス.番号") +
                sex +
                QStringLiteral(" AND Trim(新記録.種目) = ? AND Trim(新記録.距離) = ? AND 新記録.記録区分番号 <= 99"
                               " ORDER BY 新記録.記録区分番号, 新記録.記録名称番号, 新記録.性別"),
            params, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            IntakeRecordRow r;
            r.group = fieldInt(rs, QStringLiteral("記録区分番号"));
            r.groupText = r.group == 0 ? QStringLiteral("優先") : QString::number(r.group);
            r.className = fieldText(rs, QStringLiteral("クラス名称"));
            r.name = fieldText(rs, QStringLiteral("記録名称"));
            r.kana = fieldText(rs, QStringLiteral("カナ"));
            r.time = funTimeConv(1, fieldText(rs, QStringLiteral("記録")));
            r.target = fieldText(rs, QStringLiteral("対象"));
            r.nameNo = fieldInt(rs, QStringLiteral("記録名称番号"));
            r.category = shownValue(funGet_StoC(3, r.target));
            if (r.category == 99) r.category = 5;
            r.kind = kind;
            r.sexCode = fieldInt(rs, QStringLiteral("性別"));
            r.sexName = funCodeName(3, qint16(r.sexCode));
            r.holder = storedRecordHolder(fieldText(rs, QStringLiteral("記録保持者")), fieldText(rs, QStringLiteral("所属")),
                                          fieldText(rs, QStringLiteral("日付")));
            rows.push_back(r);
        }
    } catch (const DbError& e) {
        throwShown(QStringLiteral("GetNewRec"), e);
    }
}

QString piece(const QString& text) { return funFieldValue(text, 2, 10).toString(); }

}  // namespace

std::vector<IntakeRecordRow> subLoadNewRec(const ProgSetting& prog) {
    std::vector<IntakeRecordRow> rows;
    GetNewRec(rows, prog, 0, prog.種目, prog.距離);
    if (prog.iKindSort == 1 && prog.iDisSort == 7)
        GetNewRec(rows, prog, 1, shownValue(funGet_CtoS(1, 1)), shownValue(funGet_CtoS(2, 6)));
    else if (prog.iKindSort == 6 || prog.iKindSort == 7)
        GetNewRec(rows, prog, 1, shownValue(funGet_CtoS(1, prog.iKindSort == 6 ? 1 : 2)),
                  shownValue(funGet_CtoS(2, qint16(prog.iDisSort - 2))));
    return rows;
}

IntakeStandards subGetStdName() {
    IntakeStandards s;
    for (int n = 1; n <= 5; ++n) {
        try {
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {n * 100, n},
                dbOpenSnapshot);
            if (funRecCount(rs) != 1 || funCInt(fieldText(rs, QStringLiteral("対象"))) != 1) continue;
            s.use[size_t(n)] = n;
            s.name[size_t(n)] = funFieldValue(rs.value(QStringLiteral("記録名称")), 2, 10).toString();
            s.mark[size_t(n)] = funFieldValue(rs.value(QStringLiteral("カナ")), 2, 2).toString();
        } catch (const DbError& e) {
            throwShown(QStringLiteral("subGetStdName"), e);
        }
    }
    return s;
}

int NewRecordMarks::count() const { return funByteLen(names) / 10; }

NewRecordMarks judgeNewRecords(const std::vector<IntakeRecordRow>& rows, int kind, int sexCode, int category,
                               int classNo, const QString& time, const JudgedSwim& swim) {
    NewRecordMarks marks;
    for (const IntakeRecordRow& r : rows) {
        if (r.kind != kind || r.sexCode != sexCode) continue;
        if (r.category != 5 && r.category != category) continue;
        if (classNo >= 0 && r.group != 0 && r.group != classNo) continue;
        // In hundredths, whatever form the time and the record were stored in (a
        // short text is right-aligned first); no time (blank, "99:99.99") on either
        // side makes no mark.
        const RecordReach reach = recordReach(
            funTimeCompare(time.rightJustified(8, u' '), r.time.rightJustified(8, u' ')), swim, r.holder);
        const QString name = r.name.trimmed();
        const QString kana = r.kana.trimmed();
        if (reach == RecordReach::Broken) {
            marks.names += piece(QStringLiteral("新") + name);
            marks.shorts += piece(kana);
        } else if (reach == RecordReach::Equalled) {
            marks.names += piece(QStringLiteral("ﾀｲ") + name);
            marks.shorts += piece(kana.isEmpty() ? QStringLiteral("T") : QStringLiteral("T") + kana.mid(1));
        }
    }
    return marks;
}

QStringList markItems(const QString& marks) {
    QStringList items{QString()};
    if (marks.trimmed().isEmpty()) return items;
    for (int k = 1; k <= funByteLen(marks) / 10; ++k) items << funMidB(marks, (k - 1) * 10 + 1, 10);
    return items;
}
