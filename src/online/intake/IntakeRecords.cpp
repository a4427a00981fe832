/*
 * Reads the records and standards a heat is judged by, and turns judged times into mark texts. The
 * lines from subLoadNewRec go into judgeNewRecords, which adds one fixed-width piece per record
 * reached to two parallel texts; markItems cuts such a text back into items. Nothing is kept
 * between calls.
 */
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

// count() and markItems find the pieces by dividing by 10 bytes, so a piece of another width would
// shift those after it.
QString piece(const QString& text) { return funFieldValue(text, 2, 10).toString(); }

}  // namespace

std::vector<NewRecLine> subLoadNewRec(const ProgSetting& prog, bool classUse) {
    try {
        return subNewRecSet(prog, classUse);
    } catch (const DbError& e) {
        throwShown(QStringLiteral("GetNewRec"), e);
    }
}

IntakeStandards subGetStdName() {
    IntakeStandards s;
    for (int n = 1; n <= 5; ++n) {
        try {
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {n * 100, n},
                dbOpenSnapshot);
            // A standard counts only with exactly one row whose 対象 is 1; otherwise its slot keeps
            // 0 and empty texts. Standard 3 is looked up as 300 and 3.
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

NewRecordMarks judgeNewRecords(const std::vector<NewRecLine>& lines, int use, int sexCode, int category,
                               int classNo, const QString& time, const JudgedSwim& swim) {
    NewRecordMarks marks;
    for (const auto& [line, reach] : recordsReached(lines, use, sexCode, category, classNo >= 0, classNo, time, swim)) {
        const QString name = line->name.trimmed();
        const QString kana = line->code.trimmed();
        if (reach == RecordReach::Broken) {
            marks.names += piece(QStringLiteral("新") + name);
            marks.shorts += piece(kana);
        } else {
            marks.names += piece(QStringLiteral("ﾀｲ") + name);
            // The T replaces the first character, so ABC becomes TBC; an empty short name still
            // gives a T.
            marks.shorts += piece(kana.isEmpty() ? QStringLiteral("T") : QStringLiteral("T") + kana.mid(1));
        }
    }
    return marks;
}

QStringList markItems(const QString& marks) {
    QStringList items{QString()};
    if (marks.trimmed().isEmpty()) return items;
    // Byte positions start at 1, so piece 2 begins at byte 11. Piece k becomes item k because the
    // empty item holds index 0.
    for (int k = 1; k <= funByteLen(marks) / 10; ++k) items << funMidB(marks, (k - 1) * 10 + 1, 10);
    return items;
}
