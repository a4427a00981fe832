/*
 * Turns one lane row into the entrant that the intake works with. readIntakeEntrant takes the
 * numbers from the row, then passes the same entrant by reference to the lookups, which fill in
 * their own fields: one swimmer for an individual event, or the team and then up to four legs for
 * a relay. A number with no master row leaves those fields as they were. A database error inside a
 * lookup goes to throwShown under that lookup's name.
 */
#include "online/intake/IntakeEntrants.h"

#include <QDate>

#include "common/AgesAndClasses.h"
#include "common/BodyNames.h"
#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "online/intake/IntakeRules.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"
#include "meet/StoredDate.h"
#include "common/TrappedRun.h"
#include "meet/SwimmerAge.h"

namespace {

// The setting 団体名 picks the table that the number is looked up in; a value other than 1 or 2 gives
// an empty name.
QString bodyName(const GameSetting& game, int number) {
    if (game.団体名 == 1) return shownValue(funGetKamei(number)).trimmed();
    if (game.団体名 == 2) return shownValue(funGetDantai(number)).trimmed();
    return QString();
}

// Disp_Kojin: the swimmer's line (leg 0) or a relay leg's name (leg 1-4; the first leg
// also gives the values the split is judged by).
void Disp_Kojin(IntakeEntrant& e, const GameSetting& game, qint32 number, int leg) {
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"), {number},
                                             dbOpenSnapshot);
        if (rs.Eof()) return;
        // The text is the code's name followed by the code itself, so code 1 ends in the digit 1.
        const QString sex = funCodeName(3, qint16(fieldInt(rs, QStringLiteral("性別")))) +
                            QString::number(fieldInt(rs, QStringLiteral("性別")));
        const QString school = fieldText(rs, QStringLiteral("学校"));
        const QString grade = fieldText(rs, QStringLiteral("学年"));
        const QString category = QString::number(shownValue(funGet_StoC(3, school)));
        const QString age = swimmerAgeText(fieldText(rs, QStringLiteral("生年月日")), meetReferenceDate(game));
        // The age the qualifying grade is judged by: with classes by school grade the
        // age of the school type and grade.
        QString gradeAge = age;
        // A result of 0 means no age was found and becomes blank text, so that 0 is not taken for
        // an age.
        if (game.iBaseAge == 2) {
            const qint16 years = funGetGakuAge(funLeftB(school, 4), funCInt(grade));
            gradeAge = years != 0 ? QString::number(years) : QString();
        }
        // Leg 1 is stored at index 0 and leg 4 at index 3. The return keeps a leg from overwriting
        // the name, category and school that Disp_Team set for the relay; the first leg's category
        // goes to firstCategory only.
        if (leg >= 1) {
            e.legNames[size_t(leg - 1)] = fieldText(rs, QStringLiteral("氏名"));
            if (leg == 1) {
                e.firstCategory = category;
                e.gradeAge = gradeAge;
                e.sex = sex;
            }
            return;
        }
        e.category = category;
        e.firstCategory = category;
        e.school = intakeSwimmerSchool(game.学校, school, grade, age);
        e.gradeAge = gradeAge;
        e.name = fieldText(rs, QStringLiteral("氏名"));
        e.kana = fieldText(rs, QStringLiteral("カナ"));
        // One slot number builds both column names, so the affiliation and its kana belong
        // together: slot 2 reads 所属名称2 and 所属名称2カナ.
        const int slot = funMainShozokuSlot(rs.value(QStringLiteral("主所属")), game.選手使用所属);
        e.affiliation = fieldText(rs, QStringLiteral("所属名称%1").arg(slot));
        e.affiliationKana = fieldText(rs, QStringLiteral("所属名称%1カナ").arg(slot));
        // The column read has to match the lookup that bodyName makes for the same setting: 団体番号
        // for 2, 加盟団体番号 otherwise.
        e.body = bodyName(game, fieldInt(rs, game.団体名 == 2 ? QStringLiteral("団体番号") : QStringLiteral("加盟団体番号")));
        e.sex = sex;
    } catch (const DbError& err) {
        throwShown(QStringLiteral("Disp_Kojin"), err);
    }
}

// Disp_Team: the relay team's line.
void Disp_Team(IntakeEntrant& e, const GameSetting& game, qint32 number) {
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 = ?"), {number},
                                             dbOpenSnapshot);
        if (rs.Eof()) return;
        e.name = fieldText(rs, QStringLiteral("チーム名"));
        e.kana = fieldText(rs, QStringLiteral("ヨミガナ"));
        e.body = bodyName(game, fieldInt(rs, QStringLiteral("加盟団体番号")));
        e.category = QString::number(shownValue(funGet_StoC(3, fieldText(rs, QStringLiteral("学校")))));
        e.school = intakeTeamSchool(game.学校, fieldText(rs, QStringLiteral("学校")));
        const int sex = fieldInt(rs, QStringLiteral("性別"));
        e.teamSex = funCodeName(3, qint16(sex)) + QString::number(sex);
    } catch (const DbError& err) {
        throwShown(QStringLiteral("Disp_Team"), err);
    }
}

}  // namespace

IntakeEntrant readIntakeEntrant(const Recordset& laneRow, const GameSetting& game, bool relay) {
    IntakeEntrant e;
    e.number = fieldInt(laneRow, QStringLiteral("選手番号"));
    // With number 0 nothing is looked up, and the other fields keep their initial values.
    if (e.number == 0) return e;
    e.classNoText = fieldText(laneRow, QStringLiteral("クラス番号"));
    const qint16 classNo = qint16(fieldInt(laneRow, QStringLiteral("クラス番号")));
    if (classNo != 0) e.className = funClassNameByNo(classNo);
    if (!relay) {
        Disp_Kojin(e, game, e.number, 0);
        return e;
    }
    Disp_Team(e, game, e.number);
    for (int j = 1; j <= 4; ++j) {
        const qint32 leg = fieldInt(laneRow, QStringLiteral("第%1泳者").arg(j));
        // A leg number of 0 is stored too, but its name stays unset. If it is the first leg,
        // firstCategory, gradeAge and sex also stay unset; they are not taken from a later leg.
        e.legNumbers[size_t(j - 1)] = leg;
        if (leg != 0) Disp_Kojin(e, game, leg, j);
    }
    // Relays of an age-sum meet show the legs' ages added up; blank when a leg has no age.
    const QDate reference = meetReferenceDate(game);
    // This has to follow Disp_Team, because it replaces the school text set there. A sum of 46
    // shows as 46, while no sum or a sum of 0 clears the text.
    if (game.学校 == 3) {
        const auto& l = e.legNumbers;
        const std::optional<qint16> sum = funCalcYear_Team(reference, l[0], l[1], l[2], l[3]);
        e.school = sum && *sum != 0 ? QString::number(*sum) : QString();
    }
    return e;
}
