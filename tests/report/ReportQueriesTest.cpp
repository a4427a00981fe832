// The shared report queries run on a fixture meet: relay legs in leg order, one heat's
// rows from a lane up, results by heat without the alternates, results by event with
// the class and sex filters, and the selection of the chosen events.
#include <gtest/gtest.h>

#include "KyogiTestSupport.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/QueryDef.h"
#include "report/ReportQueries.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// The query builder reads its class and sex filters from global print parameters. savedParams is
// declared first and so is destroyed last, after the meet and the message boxes.
class ReportQueries : public ::testing::Test {
protected:
    SavedPrintParameters savedParams;
    MeetFixture meet;
    ScriptedMsgBox boxes;

    // Runs a query text with its parameters; one text per row of the chosen columns.
    QStringList rows(const QString& sql, const QVariantMap& params, const QStringList& columns) {
        QueryDef qd = gdbMain.CreateQueryDef(QString(), sql);
        // The parameters must be set before the recordset is opened, since the query runs with the
        // values it has then.
        for (auto it = params.begin(); it != params.end(); ++it) qd.setParameter(it.key(), it.value());
        Recordset rs = qd.OpenRecordset(dbOpenSnapshot);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            // Trimmed, so that padding in the columns does not matter to the expected rows; a Null
            // becomes an empty cell.
            for (const QString& c : columns) cells << rs.Fields(c).Value().toString().trimmed();
            out << cells.join(u'|');
        }
        return out;
    }

    // One mixed 50m event (UID 1) with swimmers in heat 1, an alternate in lane 50 and
    // a second heat.
    void heatMeet() {
        // Goal times run against heat order: 30.00 and 29.00 in heat 1, 28.00 in heat 2. Sorting
        // by time therefore gives a different order from sorting by heat and lane. The names with
        // an apostrophe check that such text passes through unharmed.
        meet.setting(QStringLiteral("クラス分け"), true)
            .addClass({.number = 1, .name = QStringLiteral("一般")})
            .addClass({.number = 3, .name = QStringLiteral("シニア")})
            .addEvent({.uid = 1, .sex = 3, .distance = QStringLiteral("  50m")})
            .addSwimmer({.number = 11, .sex = 1, .name = QStringLiteral("O'Brien"), .kana = QStringLiteral("ｵﾌﾞﾗｲｴﾝ")})
            .addSwimmer({.number = 12, .sex = 2, .name = QStringLiteral("山田花子")})
            .addSwimmer({.number = 13, .sex = 1, .name = QStringLiteral("鈴木一郎")})
            .addSwimmer({.number = 14, .sex = 2, .name = QStringLiteral("控え")})
            .addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = 11, .classNo = 1, .goal = QStringLiteral("   30.00")})
            .addLane({.uid = 1, .heat = 1, .lane = 5, .swimmer = 12, .classNo = 3, .goal = QStringLiteral("   29.00")})
            .addLane({.uid = 1, .heat = 1, .lane = 50, .swimmer = 14, .classNo = 1})
            .addLane({.uid = 1, .heat = 2, .lane = 4, .swimmer = 13, .classNo = 1, .goal = QStringLiteral("   28.00")});
    }
};

TEST_F(ReportQueries, RelayLegsComeInLegOrder) {
    meet.addSwimmer({.number = 21, .name = QStringLiteral("一走")})
        .addSwimmer({.number = 22, .name = QStringLiteral("O'Neil")})
        .addSwimmer({.number = 23, .name = QStringLiteral("三走")});
    const QString sql = funRptQuerySQL(QStringLiteral("RPT03020001"));
    EXPECT_TRUE(sql.startsWith(QStringLiteral("PARAMETERS wNo1 Long,    wNo2 Long,")));
    // The leg number comes from the parameter's position, not from the swimmer number: 22 is
    // passed as wNo1 and comes out as leg 1, ahead of 21. The 0 in wNo4 names no swimmer and adds
    // no row.
    EXPECT_EQ((QStringList{"22|O'Neil|1", "21|一走|2", "23|三走|3"}),
              rows(sql, {{"wNo1", 22}, {"wNo2", 21}, {"wNo3", 23}, {"wNo4", 0}}, {"選手番号", "氏名", "番号"}));
}

TEST_F(ReportQueries, OneHeatFromALaneUpwardWithNames) {
    heatMeet();
    const QString sql = funRptQuerySQL(QStringLiteral("rpt03020002"));
    // wSuiro is a lower bound here: from lane 1 all three rows of heat 1 come, the alternate in
    // lane 50 included, while from 50 only the alternate remains.
    EXPECT_EQ((QStringList{"3|O'Brien", "5|山田花子", "50|控え"}),
              rows(sql, {{"wUID", 1}, {"wKumi", 1}, {"wSuiro", 1}}, {"水路", "氏名"}));
    EXPECT_EQ((QStringList{"50|控え"}), rows(sql, {{"wUID", 1}, {"wKumi", 1}, {"wSuiro", 50}}, {"水路", "氏名"}));
}

TEST_F(ReportQueries, ResultsByHeatLeaveOutLanesAboveTheLaneCount) {
    heatMeet();
    // The lane count is written into the text as a number instead of being a query parameter, so
    // the text has to be built again for another lane count.
    const QString sql = funRptQuerySQL(QStringLiteral("rpt030502"), 8);
    EXPECT_TRUE(sql.contains(QStringLiteral("記録マスター.水路 <= 8 AND")));
    EXPECT_EQ((QStringList{"3|O'Brien|一般", "5|山田花子|シニア"}),
              rows(sql, {{"WUID", 1}, {"WKUMI", 1}}, {"水路", "名称1", "クラス名称"}));
}

TEST_F(ReportQueries, ResultsByEventTakeTheClassAndSexFilters) {
    heatMeet();
    // In this query wSUIRO is an upper bound, the reverse of the one-heat query: 10 keeps lanes 3,
    // 4 and 5 and drops lane 50.
    const QVariantMap params{{"wUID", 1}, {"wSUIRO", 10}};
    const QStringList columns{"組", "水路", "名称1"};
    // Ordered by the status columns and the time, then heat and lane; the alternate is
    // left out.
    EXPECT_EQ((QStringList{"2|4|鈴木一郎", "1|5|山田花子", "1|3|O'Brien"}),
              rows(funRptQuerySQL(QStringLiteral("RPT030501")), params, columns));

    // The count and the list belong together and are set as a pair, as the list holds only the
    // numbers and the count says how many are chosen.
    giClassListCount = 2;
    gsClassList = QStringLiteral("1,3");
    EXPECT_TRUE(funRptQuerySQL(QStringLiteral("RPT030504"))
                    .contains(QStringLiteral(" AND 記録マスター.選手番号 <> 0  AND 記録マスター.クラス番号 in (1,3) ORDER BY")));
    giClassListCount = 1;
    gsClassList = QStringLiteral("3");
    // Only swimmer 12 swims in class 3, so one row of the three is left.
    EXPECT_EQ((QStringList{"1|5|山田花子"}), rows(funRptQuerySQL(QStringLiteral("RPT030501")), params, columns));

    // Only a mixed event is filtered by sex.
    giClassListCount = 0;
    gsClassList.clear();
    giSexFilter = 1;
    giEventSex = 3;
    const QString mixed = funRptQuerySQL(QStringLiteral("RPT030501"));
    // The condition accepts the sex of either the swimmer or the team, because a result row can
    // belong to a relay team that has no swimmer's sex to compare.
    EXPECT_TRUE(mixed.contains(QStringLiteral(
        "[wSUIRO] AND (選手マスター.性別 = 1 OR チームマスター.性別 = 1 ) AND 記録マスター.選手番号 <> 0 ")));
    // Sex 1 keeps swimmers 13 and 11; 山田花子, with sex 2, drops out.
    EXPECT_EQ((QStringList{"2|4|鈴木一郎", "1|3|O'Brien"}), rows(mixed, params, columns));
    // The sex filter is still 1, but the event itself is no longer mixed, so the condition must
    // vanish.
    giEventSex = 1;
    EXPECT_FALSE(funRptQuerySQL(QStringLiteral("RPT030501")).contains(QStringLiteral("選手マスター.性別 =")));
    // The opposite case: a mixed event with the filter at 0 gets no condition either.
    giEventSex = 3;
    giSexFilter = 0;
    EXPECT_FALSE(funRptQuerySQL(QStringLiteral("RPT030501")).contains(QStringLiteral("選手マスター.性別 =")));
}

TEST_F(ReportQueries, AClassListEntryThatIsNoNumberNeverReachesTheText) {
    giClassListCount = 2;
    // The list becomes part of the SQL text, so each entry between commas must be a number. Here
    // "1" stays and "0) OR (1=1" is dropped whole, which leaves in (1) although the count says 2.
    gsClassList = QStringLiteral("1,0) OR (1=1");
    EXPECT_TRUE(funRptQuerySQL(QStringLiteral("RPT030501")).contains(QStringLiteral("クラス番号 in (1)")));
}

TEST_F(ReportQueries, UnknownNameGivesNoText) { EXPECT_EQ(QString(), funRptQuerySQL(QStringLiteral("RPT999999"))); }

TEST_F(ReportQueries, SelectionListsTheChosenEventsInListOrder) {
    // Event 40 is never selected, so it would appear in the result if the selection were ignored.
    for (int uid : {7, 12, 30, 40}) meet.addEvent({.uid = uid});
    SelectedEventsList list;
    QString sql;
    // The return value is the number of chosen events. With none chosen the text is still valid
    // SQL, because In (Null) matches no row, and callers can open it without a special case.
    EXPECT_EQ(0, funRptSelectSQL(sql, &list));
    EXPECT_TRUE(sql.endsWith(QStringLiteral("WHERE プログラム.UID In (Null)")));
    EXPECT_TRUE(gdbMain.OpenRecordset(sql, dbOpenSnapshot).Eof());

    list.selected = {12, 7, 30};
    EXPECT_EQ(3, funRptSelectSQL(sql, &list));
    // The Null stays at the front and each UID follows it with a comma, in the order of the list
    // and not sorted.
    EXPECT_TRUE(sql.endsWith(QStringLiteral("In (Null,12,7,30)")));
    EXPECT_FALSE(sql.contains(QStringLiteral("ORDER BY")));
    QStringList uids;
    for (Recordset rs = gdbMain.OpenRecordset(sql, dbOpenSnapshot); !rs.Eof(); rs.MoveNext())
        uids << rs.Fields(QStringLiteral("UID")).Value().toString();
    // Without ORDER BY the row order is not fixed, so the UIDs are sorted before comparing. They
    // are sorted as text, which puts "7" after "30".
    uids.sort();
    EXPECT_EQ((QStringList{"12", "30", "7"}), uids);
}

}  // namespace
