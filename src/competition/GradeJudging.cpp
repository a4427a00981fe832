/*
 * Judges one result row for its grade and its five standards, on the goal and on the split, and
 * writes the outcome. prepareJudgeEvent comes first and gathers what is common to the event;
 * judgeRow then works row by row, and writeJudgedRow stores the result. The optionals in JudgedRow
 * carry the main rule: an unset value leaves its column alone, while a set but empty one clears
 * it.
 */
#include "competition/GradeJudging.h"

#include "common/AgesAndClasses.h"
#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"

#include <QStringList>
#include "platform/db/MeetConnection.h"
#include "meet/GameSetting.h"
#include "swimmers/SwimmerRules.h"
#include "meet/ReferenceDate.h"
#include "meet/StoredDate.h"
#include "meet/SwimmerAge.h"

namespace {

// These are compared with different fields: kRelayTable with iKindTable, kFreestyle and kRelay
// with iKindSort, the distances with iDisSort. kRelay and k200m are both 6 but not
// interchangeable.
constexpr qint16 kRelayTable = 2;
constexpr qint16 kFreestyle = 1;
constexpr qint16 kRelay = 6;
constexpr qint16 k1500m = 7;
constexpr qint16 k200m = 6;  // the longest relay whose first leg has split standards

const QString kNoTime = QStringLiteral("99:99.99");

// Valid for 0 to 9 only; the column names end in full-width digits, so 3 must become ３.
QString wideDigit(int n) { return QString(QChar(u'０' + n)); }

// The grade of an age found: the class the time reaches, or four blanks.
QString gradeOf(std::optional<int> age, qint16 sex, qint16 stroke, qint16 distance, const QString& time) {
    // Without an age the grade is empty, and judgeRow still stores it, so an earlier grade is
    // cleared.
    if (!age) return QString();
    return funGetQClass(qint16(*age), sex, stroke, distance, time);
}

// The age a school type and grade count as; none when the table gives 0 or less.
std::optional<int> schoolAge(const QVariant& school, const QVariant& grade) {
    const qint16 age = funGetGakuAge(funFieldValue(school, 2, 4).toString(), funCInt(vbCStr(grade)));
    if (age <= 0) return std::nullopt;
    return age;
}

std::optional<int> ownSwimmerAge(const JudgeEvent& event, const JudgeRowInput& row) {
    // Ages by school need no event; ages by birth date give none when the event was not found.
    if (!event.byBirthDate) return schoolAge(row.school, row.grade);
    if (!event.found) return std::nullopt;
    return swimmerAge(vbCStr(row.birth), event.referenceDate);
}

QString individualGrade(const JudgeEvent& event, const JudgeRowInput& row) {
    return gradeOf(ownSwimmerAge(event, row), event.ps.性別, event.ps.iKindSort, event.ps.iDisSort,
                   vbCStr(row.goal));
}

// A relay is graded on the split, by the lead-off swimmer's age and own sex.
QString relayGrade(const JudgeEvent& event, const JudgeRowInput& row) {
    const qint32 leadOff = funCLng(vbCStr(row.firstLeg));
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 性別, 生年月日, 学校, 学年 FROM 選手マスター WHERE 選手番号 = ?"), {leadOff},
        dbOpenSnapshot, dbReadOnly);
    if (rs.Eof()) return QString();
    // Stays unset when ages go by birth date and the event was not found or the split is null; the
    // grade is then empty.
    std::optional<int> age;
    if (!event.byBirthDate)
        age = schoolAge(rs.value(QStringLiteral("学校")), rs.value(QStringLiteral("学年")));
    else if (event.found && !isNullValue(row.split))
        age = swimmerAge(vbCStr(rs.value(QStringLiteral("生年月日"))), event.referenceDate);
    const qint16 sex = funFieldValue(rs.value(QStringLiteral("性別")), 1, 0).value<qint16>();
    // The substitute time matters for school ages only: by birth date, a null split has already
    // left the age unset.
    const QString split = isNullValue(row.split) ? kNoTime : vbCStr(row.split);
    return gradeOf(age, sex, event.leadStroke, event.leadDistance, split);
}

bool reaches(const StandardSlot& slot, int n, const JudgeEvent& event, const QString& stroke,
             const QString& distance, const QString& time) {
    // A slot counts only if subGetStdNames filled it with its own number.
    if (slot.number != n) return false;
    return funGetNewRecTime(slot.number, event.ps.クラス番号, event.ps.性別, stroke, distance, time);
}

void judgeStandards(const JudgeEvent& event, const JudgeRowInput& row, JudgedRow& out) {
    // Leaves all standards unset, so the stored ones stay as they are when the event is not found.
    if (!event.found) return;
    for (int n = 1; n <= 5; ++n) {
        const StandardSlot& slot = event.standardSlots[size_t(n - 1)];
        const bool met = reaches(slot, n, event, event.ps.種目, event.ps.距離, vbCStr(row.goal));
        // A standard not reached is set to empty rather than left unset, so one stored for an
        // earlier, faster time disappears. The column gets name and kana, the cell the name alone.
        out.standards[size_t(n - 1)] = met ? slot.name + slot.kana : QString();
        if (met) out.standardCells[size_t(n - 1)] = slot.name;
    }
    // An event without split standards leaves the split columns untouched.
    if (event.splitStroke.isEmpty() && event.splitDistance.isEmpty()) return;
    for (int n = 1; n <= 5; ++n) {
        const StandardSlot& slot = event.standardSlots[size_t(n - 1)];
        // A null split counts as not reached, which clears the split standards.
        const bool met = !isNullValue(row.split) &&
                         reaches(slot, n, event, event.splitStroke, event.splitDistance, vbCStr(row.split));
        out.splitStandards[size_t(n - 1)] = met ? slot.name + slot.kana : QString();
        if (met) out.splitCells[size_t(n - 1)] = slot.name;
    }
}

}  // namespace

StandardSlots subGetStdNames() {
    StandardSlots result;
    for (int n = 1; n <= 5; ++n) {
        // The slot number fixes both keys: slot 3 is read with 300 and 3.
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 記録名称, カナ FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"),
            {100 * n, n}, dbOpenSnapshot, dbReadOnly);
        // A missing or duplicate row leaves this slot unfilled without shifting the others.
        if (rs.RecordCount() != 1) continue;
        StandardSlot& slot = result[size_t(n - 1)];
        slot.number = qint16(n);
        slot.name = funFieldValue(rs.value(QStringLiteral("記録名称")), 2, 10).toString();
        slot.kana = funFieldValue(rs.value(QStringLiteral("カナ")), 2, 2).toString();
    }
    return result;
}

void setSplitAndLeadOff(JudgeEvent& event, const JudgeChoice& choice) {
    // Cleared first, so that an event prepared for another choice keeps nothing of it.
    event.splitStroke.clear();
    event.splitDistance.clear();
    event.leadStroke = 0;
    event.leadDistance = 0;
    if (!event.found) return;
    const qint16 stroke = event.ps.iKindSort;
    const qint16 distance = event.ps.iDisSort;
    const bool relayWithLeg = event.ps.iKindTable == kRelayTable && distance <= k200m;
    if (choice.standards) {
        if (stroke == kFreestyle && distance == k1500m) {
            event.splitStroke = event.ps.種目;
            // Distance texts are padded to five characters, as in the switch below, because they
            // are compared as text in the lookup of the standard.
            event.splitDistance = QStringLiteral(" 800m");
        } else if (relayWithLeg) {
            // The lead-off leg is freestyle in a freestyle relay and backstroke in a medley relay.
            event.splitStroke = stroke == kRelay ? QStringLiteral("自由形") : QStringLiteral("背泳ぎ");
            switch (distance) {
            case 3: event.splitDistance = QStringLiteral("  25m"); break;
            case 4: event.splitDistance = QStringLiteral("  50m"); break;
            case 5: event.splitDistance = QStringLiteral(" 100m"); break;
            case 6: event.splitDistance = QStringLiteral(" 200m"); break;
            default: break;
            }
        }
    }
    if (choice.grade && relayWithLeg) {
        event.leadStroke = stroke == kRelay ? 1 : 2;
        // The leg's code lies two below the relay's: code 5, whose first leg is the 100 m of the
        // switch above, gives 3.
        event.leadDistance = qint16(distance - 2);
    }
}

JudgeEvent prepareJudgeEvent(qint32 eventNumber, const GameSetting& gs, const JudgeChoice& choice) {
    JudgeEvent event;
    event.found = funGetProgSetting(event.ps, eventNumber, kByEventNumber);
    event.byBirthDate = gs.iBaseAge == 1;
    event.referenceDate = meetReferenceDate(gs);
    // Needs `found` and `ps` from funGetProgSetting, so it can't move above that call.
    setSplitAndLeadOff(event, choice);
    if (choice.standards) event.standardSlots = subGetStdNames();
    return event;
}

// A value that is set but empty counts too, since clearing a column is also a write.
bool JudgedRow::writesAnything() const {
    if (grade) return true;
    for (const auto& s : standards)
        if (s) return true;
    for (const auto& s : splitStandards)
        if (s) return true;
    return false;
}

bool judgeClears(const JudgeRowInput& row) {
    if (row.number == 0) return true;
    // The fallback of -1 makes an unreadable status count as non-zero, so such a row is cleared
    // like a null status.
    if (isNullValue(row.status) || funFieldValue(row.status, 1, -1).toInt() != 0) return true;
    return vbTrim(vbCStr(row.goal)).isEmpty();
}

JudgedRow judgeRow(const JudgeEvent& event, const JudgeChoice& choice, const JudgeRowInput& row) {
    JudgedRow out;
    if (!choice.any()) return out;
    // Clearing ignores which judgement was chosen: the grade and both sets of standards are
    // emptied even if only one was asked for.
    if (judgeClears(row)) {
        out.grade = QString();
        out.standards.fill(QString());
        out.splitStandards.fill(QString());
        return out;
    }
    if (choice.grade) {
        out.grade = event.ps.iKindTable == kRelayTable ? relayGrade(event, row) : individualGrade(event, row);
        out.gradeCell = *out.grade;
    }
    if (choice.standards) judgeStandards(event, row, out);
    return out;
}

void writeJudgedRow(qint32 uid, qint32 heat, qint32 lane, const JudgedRow& judged) {
    QStringList sets;
    QVariantList values;
    // Adds the column and its value together, so the placeholders and the values stay in step.
    auto set = [&](const QString& column, const std::optional<QString>& value) {
        if (!value) return;
        sets << column + QStringLiteral(" = ?");
        values << *value;
    };
    set(QStringLiteral("資格級"), judged.grade);
    for (int n = 1; n <= 5; ++n) set(QStringLiteral("標準") + wideDigit(n), judged.standards[size_t(n - 1)]);
    for (int n = 1; n <= 5; ++n)
        set(QStringLiteral("中間標準") + wideDigit(n), judged.splitStandards[size_t(n - 1)]);
    // With nothing set, the statement would have an empty SET list.
    if (sets.isEmpty()) return;
    // The keys are appended last because their placeholders stand in the WHERE clause, after those
    // of SET.
    values << uid << heat << lane;
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE UID = ? AND 組 = ? AND 水路 = ?"),
                    values);
}
