/*
 * Works out a relay team's category from the school and grade of its four legs and stores it in
 * チームマスター. funTeamAssign reads the swimmers in leg order and stops without writing at the first
 * one not found; relayTeamSchool then settles the category without touching the database.
 */
#include "setup/TeamAssign.h"

#include "common/Messages.h"
#include "common/VbText.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"

namespace {

constexpr int kSubscriptOutOfRange = 9;

QString schoolOfLeg(QString school, qint32 grade) {
    // Grade 3 gives 高校 and grade 4 gives 大学. A missing grade arrives as 0 and so counts as 高校.
    if (school == QStringLiteral("高専")) return grade <= 3 ? QStringLiteral("高校") : QStringLiteral("大学");
    return school;
}

}  // namespace

QString relayTeamSchool(const QString (&schools)[4], const qint32 (&grades)[4]) {
    QString s[4];
    for (int k = 0; k < 4; ++k) s[k] = schoolOfLeg(schools[k], grades[k]);
    // Testing the first leg is enough: a blank school further on differs from it and fails the
    // comparison below.
    if (s[0].trimmed().isEmpty()) return QStringLiteral("一般");
    if (s[0] != s[1] || s[1] != s[2] || s[2] != s[3]) return QStringLiteral("一般");
    return s[0] == QStringLiteral("小学") ? QStringLiteral("学童") : s[0];
}

bool funTeamAssign(qint32 teamNo, std::span<const qint32> legs) {
    // Legs sit at indexes 1 to 4, so five elements are needed before the loop may index them.
    if (legs.size() < 5) {
        showTrappedError(QStringLiteral("funTeamAssign"), kSubscriptOutOfRange,
                         QStringLiteral("インデックスが有効範囲にありません。"));
        return false;
    }
    return runTrapped(QStringLiteral("funTeamAssign"), [&]() -> bool {
        QString schools[4];
        qint32 grades[4] = {};
        for (int k = 1; k <= 4; ++k) {
            Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 学校, 学年 FROM 選手マスター WHERE 選手番号 = ?"),
                                                 {legs[size_t(k)]}, dbOpenSnapshot);
            if (rs.Eof()) return true;  // a leg not filled in: the category stays
            // A swimmer without school or grade counts as none, not as an error.
            const QVariant school = rs.value(QStringLiteral("学校"));
            const QVariant grade = rs.value(QStringLiteral("学年"));
            schools[k - 1] = school.isNull() ? QString() : vbRTrim(school.toString());
            grades[k - 1] = grade.isNull() ? 0 : grade.toInt();
        }
        gdbMain.Execute(QStringLiteral("UPDATE チームマスター SET 学校 = ? WHERE チーム番号 = ?"),
                        {relayTeamSchool(schools, grades), teamNo});
        return true;
    });
}
