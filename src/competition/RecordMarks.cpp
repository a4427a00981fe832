/*
 * Loads the records an event's results are judged against and turns the ones a swim breaks or
 * equals into fixed-width marks. subNewRecSet fills the record lines through GetNewRec, tagging
 * them 0 for the final time and 1 for the split. For a lane, judgeHeatLane gathers the cells with
 * laneMarkInput and hands them to subNewRecMark, which runs a pass per tag and asks recordsReached
 * for the matches. Those matches point into the caller's vector of lines, so it must stay alive
 * and unchanged while they are used.
 */
#include "competition/RecordMarks.h"

#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/TimeText.h"
#include "common/TrappedRun.h"
#include "competition/HeatColumns.h"
#include "competition/RelayLegs.h"
#include "platform/db/DbLayer.h"
#include "common/VbText.h"
#include "meet/ProgSetting.h"

namespace {

// The stroke or distance text of a code; a table that could not be read stops the
// caller (the look-up has shown its error).
QString codeText(qint16 kind, qint16 code) { return shownValue(funGet_CtoS(kind, code)); }

// A reached record takes one chunk, so a mark has room for three; chunks are added in line order,
// which decides who gets that room.
constexpr int kMarkBytes = 30;
constexpr int kChunkBytes = 10;

QString fit(const QString& text, int bytes) { return funFieldValue(text, 2, bytes).toString(); }

// Blank and non-numeric cells read as 0 and so come out as 5, as does 99; "2" stays 2. A swim of
// category 5 matches only record lines of category 5.
int categoryOf(const QString& cell) {
    const int c = cell.trimmed().toInt();
    return c == 99 || c == 0 ? 5 : c;
}

}  // namespace

void GetNewRec(std::vector<NewRecLine>& lines, int use, const QString& stroke, const QString& distance,
               int eventSex, bool classUse) {
    // The LEFT JOIN keeps a record whose group has no row in クラス; its class name is then null.
    QString sql = QStringLiteral(
        "SELECT 新記録.記録区分番号, 新記録.記録名称番号, 新記録名称.記録名称, 新記録名称.カナ, 新記録.記録,"
        " 新記録名称.対象, クラス.クラス名称, 新記録.性別, 新記録.記録保持者, 新記録.所属, 新記録.日付"
        " FROM (新記録 INNER JOIN 新記録名称 ON 新記録.記録名称番号 = 新記録名称.記録名称番号"
        " AND 新記録.記録区分番号 = 新記録名称.記録区分番号) LEFT JOIN クラス ON 新記録名称.記録区分番号 = クラス.番号");
    QVariantList params;
    // A mixed event loads the records of all three sex codes, since its swimmers differ;
    // recordsReached later picks those of the swim's own sex.
    if (eventSex == 3) {
        sql += QStringLiteral(" WHERE 新記録.性別 IN (1,2,3)");
    } else {
        sql += QStringLiteral(" WHERE 新記録.性別 = ?");
        params << eventSex;
    }
    // This order is also the order of the marks: group 0 comes first and so takes the first
    // chunks.
    sql += QStringLiteral(" AND TRIM(新記録.種目) = ? AND TRIM(新記録.距離) = ? AND 新記録.記録区分番号 <= 99"
                          " ORDER BY 新記録.記録区分番号, 新記録.記録名称番号, 新記録.性別");
    // Values bind by position, so these two must follow the sex added above.
    params << stroke.trimmed() << distance.trimmed();
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        NewRecLine line;
        line.group = rs.Fields(0).Value().toInt();
        line.nameNo = rs.Fields(1).Value().toInt();
        line.groupText = line.group == 0 ? QStringLiteral("優先") : QString::number(line.group);
        line.name = rs.Fields(2).Value().toString();
        line.code = rs.Fields(3).Value().toString();
        line.time = funTimeConv(1, rs.Fields(4).Value().toString());
        line.target = rs.Fields(5).Value().toString();
        if (classUse) line.className = rs.Fields(6).Value().toString();
        const int code = shownValue(funGet_StoC(3, line.target));
        // The target's 99 becomes 5, as categoryOf does for the swim, so that both sides of the
        // later comparison use the same code.
        line.category = code == 99 ? 5 : code;
        line.use = use;
        line.sex = rs.Fields(7).Value().toInt();
        line.sexName = funCodeName(3, qint16(line.sex));
        line.holder = storedRecordHolder(vbCStr(rs.Fields(8).Value()), vbCStr(rs.Fields(9).Value()),
                                         vbCStr(rs.Fields(10).Value()));
        lines.push_back(line);
    }
}

std::vector<NewRecLine> subNewRecSet(const ProgSetting& event, bool classUse) {
    std::vector<NewRecLine> lines;
    GetNewRec(lines, 0, event.種目, event.距離, event.性別, classUse);
    if (event.iKindSort == 1 && event.iDisSort == 7) {
        GetNewRec(lines, 1, codeText(1, 1), codeText(2, 6), event.性別, classUse);
    } else if (event.iKindSort == 6) {
        // The leg's distance code is the relay's less two: code 6 looks up code 4.
        GetNewRec(lines, 1, codeText(1, 1), codeText(2, qint16(event.iDisSort - 2)), event.性別, classUse);
    } else if (event.iKindSort == 7) {
        GetNewRec(lines, 1, codeText(1, 2), codeText(2, qint16(event.iDisSort - 2)), event.性別, classUse);
    }
    return lines;
}

std::vector<ReachedRecord> recordsReached(const std::vector<NewRecLine>& lines, int use, int sex, int category,
                                          bool classUse, int classNo, const QString& time, const JudgedSwim& swim) {
    std::vector<ReachedRecord> reached;
    if (time.trimmed().isEmpty()) return reached;
    // In hundredths, whatever form the time and the record were stored in (a short text is
    // right-aligned first).
    const QString own = time.rightJustified(8, u' ');
    for (const NewRecLine& line : lines) {
        // A sex of -1, from a cell without a final digit, equals none of the codes 1 to 3.
        if (line.use != use || line.sex != sex) continue;
        // Without classes the group counts as 0, so it excludes no line. With classes, a swim of
        // class 2 is judged against groups 0 and 2, and a line of group 3 is skipped.
        const int group = classUse ? line.group : 0;
        if ((line.category != 5 && line.category != category) || (group != 0 && group != classNo)) continue;
        const RecordReach reach = recordReach(funTimeCompare(own, line.time.rightJustified(8, u' ')), swim, line.holder);
        if (reach != RecordReach::None) reached.push_back({&line, reach});
    }
    return reached;
}

LaneMarks subNewRecMark(const std::vector<NewRecLine>& lines, const LaneMarkInput& row, bool classUse, bool relay,
                        bool twoPasses) {
    QString print[2];
    QString board;
    // Any other status skips the judging but still returns three padded marks, so marks from an
    // earlier result are overwritten with blanks.
    if (statusOfCell(row.status) == 0) {
        const int c0 = categoryOf(row.entrantSchool);
        const int c1 = categoryOf(row.swimmerSchool);
        // The class number is the text before the first colon: "3:A" gives 3, and a blank cell
        // gives 0, which matches only group 0.
        const int rowClass = classUse ? row.classCell.section(u':', 0, 0).trimmed().toInt() : 0;
        auto sexOf = [](const QString& cell) {
            return cell.isEmpty() || !cell.back().isDigit() ? -1 : cell.back().digitValue();
        };
        const int lastPass = twoPasses ? 1 : 0;
        for (int pass = 0; pass <= lastPass; ++pass) {
            const QString source = pass == 0 ? row.finalTime : row.splitTime;
            if (source.trimmed().isEmpty()) continue;
            // A relay's final time is judged by the team's school kind and sex, its split by those
            // of the swimmer. An individual event uses the entrant's school kind and the swimmer's
            // sex in both passes.
            const int category = pass == 1 && relay ? c1 : c0;
            const int sex = pass == 0 && relay ? sexOf(row.teamSex) : sexOf(row.swimmerSex);
            const JudgedSwim& swim = pass == 0 ? row.finalSwim : row.splitSwim;
            // The pass number doubles as the `use` tag of the lines, so the numbering here and in
            // subNewRecSet must agree.
            for (const auto& [line, reach] : recordsReached(lines, pass, sex, category, classUse, rowClass, source, swim)) {
                const QString name = line->name.trimmed();
                const QString code = line->code.trimmed();
                if (reach == RecordReach::Broken) {
                    print[pass] += fit(name + QStringLiteral("新"), kChunkBytes);
                    if (pass == 0) board += fit(code, kChunkBytes);
                } else {
                    print[pass] += fit(name + QStringLiteral("ﾀｲ"), kChunkBytes);
                    if (pass == 0) {
                        // A tie replaces the last character of the code with T: "WR" becomes "WT",
                        // and an empty code becomes "T".
                        const QString tied = code.isEmpty() ? QStringLiteral("T") : code.left(code.size() - 1) + u'T';
                        board += fit(tied, kChunkBytes);
                    }
                }
            }
        }
    }
    LaneMarks marks;
    marks.print = fit(print[0], kMarkBytes);
    marks.board = fit(board, kMarkBytes);
    marks.split = fit(print[1], kMarkBytes);
    return marks;
}

LaneMarkInput laneMarkInput(const HeatLane& lane, const LanePlace& place, int splitColumn, bool relay,
                            const QString& day) {
    using namespace heatcol;
    LaneMarkInput in;
    SwimResult result{.uid = place.uid, .heat = place.heat, .lane = place.lane, .entrant = cellNumber(lane[Number]),
                      .relay = relay};
    if (relay) {
        // Each leg cell with a nonzero number costs a query of the swimmer master.
        std::array<QString, 4> legs;
        for (int k = 0; k < 4; ++k) {
            legs[size_t(k)] = legNameOf(lane[Leg1 + k]);
            result.legs[size_t(k)] = cellNumber(lane[Leg1 + k]);
        }
        in.finalSwim.holder = relayRecordHolder(legs, lane[Name], day);
        // The split is the first leg's swim, so its holder is built from that swimmer's name
        // alone, not from all four.
        in.splitSwim.holder = relaySplitRecordHolder(legs[0], lane[Name], day);
    } else {
        in.finalSwim.holder = swimmerRecordHolder(lane[Name], lane[Affiliation], day);
        in.splitSwim.holder = in.finalSwim.holder;
    }
    in.status = lane[Status];
    in.classCell = lane[Class];
    in.entrantSchool = lane[EntrantSchool];
    in.swimmerSchool = lane[SwimmerSchool];
    in.swimmerSex = lane[SwimmerSex];
    in.teamSex = lane[TeamSex];
    in.finalTime = vbRTrim(lane[Goal]);
    // With no split column the time stays empty, and subNewRecMark then skips the second pass even
    // if it is asked for.
    if (splitColumn > 0) in.splitTime = lane[splitColumn];
    in.finalSwim.time = in.finalTime;
    in.finalSwim.result = result;
    in.splitSwim.time = in.splitTime;
    in.splitSwim.result = result;
    // Both swims carry the same event, heat, lane and legs; this flag alone tells their results
    // apart, so it is set after the copy.
    in.splitSwim.result.split = true;
    return in;
}

LaneMarks judgeHeatLane(const std::vector<NewRecLine>& lines, const HeatEvent& event, const ProgSetting& prog,
                        int heat, int lane, const HeatLane& cells) {
    const LaneMarkInput in = laneMarkInput(cells, {event.uid, heat, lane}, splitLapColumn(event.relay(), event.metres),
                                           event.relay(), prog.日付);
    // The 1500 m test repeats the one in subNewRecSet that loads the split lines. Change them
    // together: a pass without lines leaves the split mark blank.
    const bool twoPasses = event.relay() || (prog.iKindSort == 1 && prog.iDisSort == 7);
    return subNewRecMark(lines, in, event.classUse, event.relay(), twoPasses);
}
