/*
 * Reads a relay leg's swimmer by the number in a cell and judges a number entered for a leg. The
 * entry points first pass the cell through cellNumber, where 0 means no leg, and then query the
 * swimmer master once. legRowOf and legNameOf only show what is stored, while enterLeg also tests
 * sex and class range. Nothing is written here; the caller stores the number.
 */
#include "competition/RelayLegs.h"

#include "common/AgesAndClasses.h"
#include "competition/HeatLoader.h"
#include "competition/LaneEntry.h"
#include "platform/db/DbLayer.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerStore.h"
#include "meet/StoredDate.h"
#include "meet/SwimmerAge.h"

namespace {

// The callers read these columns by name, so one dropped from the list is missed by the sex, class
// or school reads, not by this query.
Recordset swimmer(qint32 number) {
    return gdbMain.OpenRecordset(QStringLiteral("SELECT 氏名, 学校, 学年, 性別, 生年月日 FROM 選手マスター WHERE 選手番号 = ?"),
                                 {number}, dbOpenSnapshot);
}

bool knownSchool(const QString& school) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM mt1300 WHERE sGaku = ?"), {school.trimmed()},
                                         dbOpenSnapshot);
    return rs.Fields(0).Value().toInt() > 0;
}

QString schoolCell(const HeatEvent& event, const Recordset& rs) {
    return schoolCellOfSwimmer(event, rs.value(QStringLiteral("学校")).toString(), rs.value(QStringLiteral("学年")).toInt(),
                               rs.value(QStringLiteral("生年月日")).toString());
}

QString classWarning(const HeatEvent& event, int mode, const Recordset& rs) {
    // Mode 1 means no entry check, so the class is not even read.
    if (!event.classUse || mode == 1) return {};
    const auto klass = SwimmerStore::classConditions(event.classNo);
    if (!klass) return {};
    SwimmerClassValues me;
    me.birth = rs.value(QStringLiteral("生年月日")).toString().trimmed();
    me.schoolSort = SwimmerStore::schoolSort(rs.value(QStringLiteral("学校")).toString());
    me.grade = rs.value(QStringLiteral("学年")).toInt();
    // Without a computable age the field keeps its default, and the warning is still worked out
    // from the other values.
    if (const auto age = swimmerAge(me.birth, event.referenceDate)) me.age = *age;
    return classConditionWarning(mode, *klass, me, SwimmerStore::schoolSort);
}

}  // namespace

qint32 cellNumber(const QString& cell) {
    // A number of up to nine digits between blanks, as the cells mostly hold, read
    // digit by digit; anything else the long way.
    qsizetype first = 0, last = cell.size();
    while (first < last && cell[first] == u' ') ++first;
    while (last > first && cell[last - 1] == u' ') --last;
    // Nine digits reach at most 999,999,999, which fits a qint32, so the loop cannot overflow.
    if (last - first <= 9) {
        qint32 n = 0;
        qsizetype i = first;
        for (; i < last && cell[i] >= u'0' && cell[i] <= u'9'; ++i) n = n * 10 + (cell[i].unicode() - u'0');
        // A blank cell also ends here, with 0, because the loop has nothing to read. "12a" stops
        // early and falls through to toInt, which gives 0, as it does for a number too large.
        if (i == last) return n;
    }
    return cell.trimmed().toInt();
}

LegCells legRowOf(const HeatEvent& event, const QString& legCell) {
    LegCells cells;
    const qint32 number = cellNumber(legCell);
    if (number == 0) return cells;
    // The number is written back in plain form: " 007 " is shown as "7".
    cells.number = QString::number(number);
    Recordset rs = swimmer(number);
    if (rs.Eof()) return cells;
    cells.name = rs.value(QStringLiteral("氏名")).toString();
    cells.school = schoolCell(event, rs);
    return cells;
}

QString legNameOf(const QString& legCell) {
    const qint32 number = cellNumber(legCell);
    if (number == 0) return QString();
    Recordset rs = swimmer(number);
    return rs.Eof() ? QString() : rs.value(QStringLiteral("氏名")).toString();
}

LegEntry enterLeg(const HeatEvent& event, int entryCheckMode, const QString& numberText) {
    LegEntry entry;
    const qint32 number = cellNumber(numberText);
    // A cleared cell is not an error: the default verdict is Cleared, with empty cells.
    if (number == 0) return entry;
    Recordset rs = swimmer(number);
    if (rs.Eof()) {
        entry.verdict = LegEntry::Refused;
        entry.message = unknownNumberRefusal();
        return entry;
    }
    // An event of sex 3 takes swimmers of either sex.
    if (event.sex != 3 && rs.value(QStringLiteral("性別")).toInt() != event.sex) {
        entry.verdict = LegEntry::Refused;
        entry.message = QStringLiteral("性別が一致しません。");
        return entry;
    }
    entry.verdict = LegEntry::Taken;
    const QString warning = classWarning(event, entryCheckMode, rs);
    // The warning does not change the verdict; the leg stays Taken and the text only tells the
    // operator so.
    if (!warning.isEmpty()) entry.message = warning + QStringLiteral("\r\nこのまま登録することは可能です。");
    entry.cells.number = QString::number(number);
    entry.cells.name = rs.value(QStringLiteral("氏名")).toString();
    // A typed leg shows its school year only for a school that mt1300 knows.
    if (knownSchool(rs.value(QStringLiteral("学校")).toString())) entry.cells.school = schoolCell(event, rs);
    return entry;
}
