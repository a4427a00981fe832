/*
 * Reads the staged achiever rows from the work database, condenses them by SQL to one line per
 * competitor, event kind and special flag, and completes each line from the meet database.
 * readAchieverLines drives it: it loads the standards into a map keyed by event kind, walks the
 * staged rows once in group order, and looks up the swimmer or team of each row through a per-call
 * cache. The group values carried from row to row depend on the ORDER BY of the staged query. The
 * remaining functions turn a finished line or team into values for printing.
 */
#include "reports/AchieverListData.h"

#include <map>

#include "common/AgesAndClasses.h"
#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "common/WorkDatabase.h"
#include "exchange/achievers/AchieverStaging.h"
#include "exchange/achievers/AchieverStandards.h"
#include "meet/SwimmerAge.h"
#include "platform/db/DbLayer.h"

namespace achieverlist {

namespace {

// A competitor staged both with and without 特殊 in one event gives two lines, because the flag is
// part of the GROUP BY. The column order after ORDER BY must keep the four group columns first, or
// a group would open more than once.
const QString kStagedSql = QStringLiteral(
    "SELECT 選手番号, 性別, 種目, 距離, クラス, 特殊, MIN(タイム) AS 突破タイム FROM ＳＣＭＳＹＳ出"
    " GROUP BY 選手番号, 性別, 種目, 距離, クラス, 特殊"
    " ORDER BY 性別, 種目, 距離, クラス, MIN(タイム), 選手番号 DESC");

// The LEFT JOIN keeps a swimmer whose school has no row in mt1300; sGakuR is then Null. RTRIM on
// both sides lets names padded with blanks match.
const QString kSwimmerSql = QStringLiteral(
    "SELECT 選手マスター.氏名, 選手マスター.主所属, 選手マスター.所属名称１, 選手マスター.所属名称２,"
    " 選手マスター.所属名称３, 選手マスター.学年, 選手マスター.生年月日, mt1300.sGakuR"
    " FROM 選手マスター LEFT JOIN mt1300 ON RTRIM(選手マスター.学校) = RTRIM(mt1300.sGaku)"
    " WHERE 選手マスター.選手番号 = ?");

const QString kTeamSql = QStringLiteral(
    "SELECT チーム名, 学校, 第１泳者, 第２泳者, 第３泳者, 第４泳者 FROM チームマスター WHERE チーム番号 = ?");

std::optional<Swimmer> readSwimmer(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(kSwimmerSql, {number}, dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    Swimmer s;
    s.name = rs.value(QStringLiteral("氏名"));
    s.mainSlot = rs.value(QStringLiteral("主所属"));
    s.affiliations[0] = rs.value(QStringLiteral("所属名称１"));
    s.affiliations[1] = rs.value(QStringLiteral("所属名称２"));
    s.affiliations[2] = rs.value(QStringLiteral("所属名称３"));
    s.schoolGrade = rs.value(QStringLiteral("学年"));
    s.birth = rs.value(QStringLiteral("生年月日"));
    s.schoolShort = rs.value(QStringLiteral("sGakuR"));
    return s;
}

std::optional<Team> readTeam(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(kTeamSql, {number}, dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    Team t;
    t.name = rs.value(QStringLiteral("チーム名"));
    t.school = rs.value(QStringLiteral("学校"));
    // Read by position: the legs are columns 2 to 5 of kTeamSql, so a column added before them
    // there shifts all four.
    for (int i = 0; i < 4; ++i) t.legs[i] = rs.Fields(2 + i).Value();
    return t;
}

// The standards of the record group by event kind: the first row of a kind, when it
// holds a time.
std::map<QString, QString> standardsOf(qint32 recordGroup, bool classes) {
    std::map<QString, QString> standards;
    // emplace leaves an existing entry alone, so of several rows of one kind that hold a time the
    // first stays. A recordGroup of 300 asks for the standards of number 3.
    for (const StandardRow& row : standardRows(recordGroup / 100, classes))
        if (!isUnsetTime(row.time)) standards.emplace(row.kind.key(), row.time);
    return standards;
}

}  // namespace

int Line::strokeCode() const { return funCInt(stroke); }

bool Line::emptyBest() const { return best.isNull() || vbCStr(best).isEmpty(); }

std::vector<Line> readAchieverLines(qint32 recordGroup, bool classes) {
    std::vector<Line> lines;
    if (!gdbTemp.isOpen()) openWorkDatabase();
    if (!gdbTemp.TableExists(kStagingTable)) return lines;
    const std::map<QString, QString> standards = standardsOf(recordGroup, classes);
    std::map<qint32, std::optional<Swimmer>> swimmers;
    std::map<qint32, std::optional<Team>> teams;
    // The group kept from line to line: a Null column never counts as a change.
    QString kept[4];
    for (Recordset rs = gdbTemp.OpenRecordset(kStagedSql, QVariantList{}, dbOpenSnapshot); !rs.Eof(); rs.MoveNext()) {
        Line line;
        line.key = funFieldValue(rs.value(QStringLiteral("選手番号")), 2, 5).toString();
        line.team = isTeamKey(line.key);
        line.number = keyNumber(line.key);
        const QVariant group[4] = {rs.value(QStringLiteral("性別")), rs.value(QStringLiteral("種目")),
                                   rs.value(QStringLiteral("距離")), rs.value(QStringLiteral("クラス"))};
        for (int i = 0; i < 4; ++i) {
            // Example: after a row 1, 2, 3, 4 a row 1, 2, 5, Null changes only the distance. It
            // opens a group, and its class stays 4 from the row before.
            if (group[i].isNull() || group[i].toString() == kept[i]) continue;
            kept[i] = group[i].toString();
            line.opensGroup = true;
        }
        line.sex = kept[0];
        line.stroke = kept[1];
        line.distance = kept[2];
        line.klass = kept[3];
        line.special = rs.value(QStringLiteral("特殊")).toBool();
        line.best = rs.value(QStringLiteral("突破タイム"));
        // The distance goes in before the stroke here, unlike in Line. Without classes the lookup
        // uses class " 1" whatever class was staged.
        const EventKind kind{line.sex, line.distance, line.stroke, classes ? line.klass : QStringLiteral(" 1")};
        const auto standard = standards.find(kind.key());
        if (standard != standards.end()) line.standard = standard->second;
        if (line.team) {
            auto found = teams.find(line.number);
            // A number not found is cached too, as an empty optional, so a competitor with several
            // lines costs one query.
            if (found == teams.end()) found = teams.emplace(line.number, readTeam(line.number)).first;
            line.teamRow = found->second;
        } else {
            auto found = swimmers.find(line.number);
            if (found == swimmers.end()) found = swimmers.emplace(line.number, readSwimmer(line.number)).first;
            line.swimmer = found->second;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<qint16> teamAgeTotal(const Team& team, const QDate& reference) {
    // A Null leg must stop here, since toInt would turn it into swimmer number 0.
    for (const QVariant& leg : team.legs)
        if (leg.isNull()) return std::nullopt;
    return funCalcYear_Team(reference, team.legs[0].toInt(), team.legs[1].toInt(), team.legs[2].toInt(),
                            team.legs[3].toInt());
}

QString bestTimeText(const QVariant& best) {
    return funTimeConv(7, funTimeConv(3, funFieldValue(best, 2, 9).toString()));
}

QString achieverTitle(qint16 outKind) {
    if (outKind == 0) return QStringLiteral("標準記録突破者");
    if (outKind == 1) return QStringLiteral("標準記録未突破者");
    return {};
}

}  // namespace achieverlist
