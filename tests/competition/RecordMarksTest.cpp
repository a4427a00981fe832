// The record marks of a lane row: records loaded for the event, then broken, equalled,
// withheld from results that are not normal, never earned against a record without a
// time, limited to three, by class and school category, and the split of a relay; an
// equal time kept new for the swim that set the record, and for no other.
#include <gtest/gtest.h>

#include <array>

#include "common/CodeTables.h"
#include "common/TrappedRun.h"
#include "competition/HeatColumns.h"
#include "competition/RecordMarks.h"
#include "meet/ProgSetting.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

QString pad(const QString& text, int bytes = 30) {
    QString t = text;
    int width = 0;
    for (QChar ch : t) width += ch.unicode() < 0x80 || (ch.unicode() >= 0xFF61 && ch.unicode() <= 0xFF9F) ? 1 : 2;
    return t + QString(bytes - width, u' ');
}

class RecordMarksTest : public ::testing::Test {
protected:
    void SetUp() override { meet.exec(QStringLiteral("DELETE FROM 新記録名称")); }
    void kind(int group, int nameNo, const QString& name, const QString& code, const QString& target = QString()) {
        meet.insert(QStringLiteral("新記録名称"), {{"記録区分番号", group}, {"記録名称番号", nameNo}, {"記録名称", name},
                                                   {"カナ", code}, {"対象", target}});
    }
    // A record value; `holder` adds its 記録保持者, 所属 and 日付.
    void record(int group, int nameNo, int sex, const QString& stroke, const QString& distance, const QString& time,
                const QStringList& holder = {}) {
        QVariantMap row{{"記録区分番号", group}, {"記録名称番号", nameNo}, {"性別", sex}, {"種目", stroke},
                        {"距離", distance}, {"記録", time}};
        if (holder.size() == 3) {
            row.insert(QStringLiteral("記録保持者"), holder[0]);
            row.insert(QStringLiteral("所属"), holder[1]);
            row.insert(QStringLiteral("日付"), holder[2]);
        }
        meet.insert(QStringLiteral("新記録"), row);
    }
    std::vector<NewRecLine> load(int uid, bool classUse = false) {
        ProgSetting ps;
        EXPECT_TRUE(funGetProgSetting(ps, uid, kByUID));
        return subNewRecSet(ps, classUse);
    }
    static LaneMarkInput row(const QString& time, const QString& status = QString()) {
        LaneMarkInput in;
        in.status = status;
        in.entrantSchool = QStringLiteral("99");
        in.swimmerSchool = QStringLiteral("99");
        in.swimmerSex = sexCellText(1);
        in.teamSex = sexCellText(1);
        in.finalTime = time;
        return in;
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
};

TEST_F(RecordMarksTest, ATimeBreaksOrEqualsTheRecordsOfItsSexInOrderAndShowsThreeAtMost) {
    meet.addEvent({.uid = 1, .sex = 1, .distance = QStringLiteral(" 100m")});
    kind(0, 1, QStringLiteral("世界"), QStringLiteral("WR"));
    kind(0, 2, QStringLiteral("日本"), QStringLiteral("NR"));
    kind(0, 3, QStringLiteral("大会"), QStringLiteral("GR"));
    kind(0, 4, QStringLiteral("県"), QStringLiteral("PR"));
    kind(0, 5, QStringLiteral("未設定"), QStringLiteral("XR"));
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   50.00"));
    record(0, 2, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   51.00"));
    record(0, 3, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   52.00"));
    record(0, 4, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   53.00"));
    record(0, 5, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("99:99.99"));
    record(0, 1, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   55.00"));
    record(0, 1, 1, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("   59.00"));
    const std::vector<NewRecLine> lines = load(1);
    ASSERT_EQ(5u, lines.size());  // the event's sex, stroke and distance only
    EXPECT_EQ(QStringLiteral("優先"), lines[0].groupText);
    EXPECT_EQ(QStringLiteral("        "), lines[4].time);  // no record set

    // Faster than all four: the first three show.
    LaneMarks m = subNewRecMark(lines, row(QStringLiteral("   49.00")), false, false, false);
    EXPECT_EQ(pad(QStringLiteral("世界新    日本新    大会新")), m.print);
    EXPECT_EQ(pad(QStringLiteral("WR        NR        GR")), m.board);
    EXPECT_EQ(pad(QString()), m.split);

    // Equal to the 大会 record, slower than the others.
    m = subNewRecMark(lines, row(QStringLiteral("   52.00")), false, false, false);
    EXPECT_EQ(pad(QStringLiteral("大会ﾀｲ    県新")), m.print);
    EXPECT_EQ(pad(QStringLiteral("GT        PR")), m.board);

    // Slower than every record, and the unset record is never beaten.
    m = subNewRecMark(lines, row(QStringLiteral(" 1:10.00")), false, false, false);
    EXPECT_EQ(pad(QString()), m.print);
    EXPECT_EQ(pad(QString()), m.board);
}

TEST_F(RecordMarksTest, OnlyANormalResultWithATimeIsMarked) {
    meet.addEvent({.uid = 1, .sex = 1});
    kind(0, 1, QStringLiteral("大会"), QStringLiteral("GR"));
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   52.00"));
    const std::vector<NewRecLine> lines = load(1);
    for (const QString status : {"1:棄権", "2:失格", "3:途中棄権", "4:OPEN", "5:OP(失格)"}) {
        const LaneMarks m = subNewRecMark(lines, row(QStringLiteral("   40.00"), status), false, false, false);
        EXPECT_EQ(pad(QString()), m.print) << status.toStdString();
        EXPECT_EQ(pad(QString()), m.board) << status.toStdString();
    }
    EXPECT_EQ(pad(QStringLiteral("大会新")),
              subNewRecMark(lines, row(QStringLiteral("   40.00"), QStringLiteral("0:")), false, false, false).print);
    // No time: every mark blank, the scoreboard mark too.
    const LaneMarks none = subNewRecMark(lines, row(QString()), false, false, false);
    EXPECT_EQ(pad(QString()), none.print);
    EXPECT_EQ(pad(QString()), none.board);
    // A row without a sex matches nothing.
    LaneMarkInput noSex = row(QStringLiteral("   40.00"));
    noSex.swimmerSex.clear();
    EXPECT_EQ(pad(QString()), subNewRecMark(lines, noSex, false, false, false).print);
}

TEST_F(RecordMarksTest, ClassAndSchoolRecordsApplyToTheirOwnEntrants) {
    meet.addClass({.number = 2, .name = QStringLiteral("中学")});
    meet.addEvent({.uid = 1, .sex = 1, .classNo = 2});
    kind(0, 1, QStringLiteral("大会"), QStringLiteral("GR"));
    kind(0, 2, QStringLiteral("高校"), QStringLiteral("HR"), QStringLiteral("高校"));
    kind(2, 1, QStringLiteral("中学"), QStringLiteral("CR"));
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   50.00"));
    record(0, 2, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   55.00"));
    record(2, 1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   58.00"));
    const std::vector<NewRecLine> lines = load(1, true);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(3, lines[1].category);
    EXPECT_EQ(5, lines[0].category);

    LaneMarkInput other = row(QStringLiteral("   54.00"));
    other.classCell = QStringLiteral("1:小学");
    EXPECT_EQ(pad(QString()), subNewRecMark(lines, other, true, false, false).print);
    LaneMarkInput pupil = other;
    pupil.classCell = QStringLiteral("2:中学");
    EXPECT_EQ(pad(QStringLiteral("中学新")), subNewRecMark(lines, pupil, true, false, false).print);
    pupil.entrantSchool = QStringLiteral("3");
    EXPECT_EQ(pad(QStringLiteral("高校新    中学新")), subNewRecMark(lines, pupil, true, false, false).print);
    // Without classes every loaded record applies whatever its group.
    EXPECT_EQ(pad(QStringLiteral("中学新")), subNewRecMark(lines, other, false, false, false).print);
}

// A record whose target school kind cannot be read is not taken as a record of every
// entrant: the look-up shows its box and the loading stops.
TEST_F(RecordMarksTest, ARecordWhoseTargetSchoolKindCannotBeReadStopsTheLoading) {
    meet.addEvent({.uid = 1, .sex = 1});
    kind(0, 1, QStringLiteral("高校"), QStringLiteral("HR"), QStringLiteral("高校"));
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   55.00"));
    ProgSetting ps;
    ASSERT_TRUE(funGetProgSetting(ps, 1, kByUID));
    clearCodeTextCache();  // the school kind is read from its table, not from the cache
    meet.exec(QStringLiteral("ALTER TABLE mt1300 RENAME TO gone"));
    EXPECT_THROW(subNewRecSet(ps, false), ShownFailure);
    meet.exec(QStringLiteral("ALTER TABLE gone RENAME TO mt1300"));
    ASSERT_EQ(1, boxes.prompts().size()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("[funGet_StoC:"))) << qPrintable(boxes.prompts().front());
}

TEST_F(RecordMarksTest, ARelayIsJudgedByTheTeamsSexAndItsLeadOffSplitByTheLegRecords) {
    meet.addEvent({.uid = 1, .sex = 3, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m")});
    kind(0, 1, QStringLiteral("大会"), QStringLiteral("GR"));
    record(0, 1, 3, QStringLiteral("リレー"), QStringLiteral(" 400m"), QStringLiteral(" 4:00.00"));
    record(0, 1, 1, QStringLiteral("リレー"), QStringLiteral(" 400m"), QStringLiteral(" 3:30.00"));
    record(0, 1, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   58.00"));
    const std::vector<NewRecLine> lines = load(1);
    ASSERT_EQ(3u, lines.size());
    LaneMarkInput team = row(QStringLiteral(" 3:50.00"));
    team.teamSex = sexCellText(3);
    team.swimmerSex = sexCellText(2);
    team.splitTime = QStringLiteral("   57.50");
    const LaneMarks m = subNewRecMark(lines, team, false, true, true);
    EXPECT_EQ(pad(QStringLiteral("大会新")), m.print);
    EXPECT_EQ(pad(QStringLiteral("GR")), m.board);
    EXPECT_EQ(pad(QStringLiteral("大会新")), m.split);
    EXPECT_EQ(16, splitLapColumn(true, 400));  // the 100 m lap
}

// A time equal to a record ties it, unless the lane's swim is the one the record names:
// the record update names the swimmer, the affiliation and the day as a lane does here,
// and of that swimmer's swims of that day with that time (other rounds as the meet
// stores them) the earliest is the record's; the same swimmer's later swims tie it. What
// the stored marks of any result hold decides nothing. The holder texts below are those
// the update writes; the lane's cells are padded as they are kept.
TEST_F(RecordMarksTest, TheSwimThatSetARecordKeepsItsNewWhileAnyOtherEqualTimeTies) {
    const QString day = QStringLiteral("2024/05/03");
    // The judged lane: lane 4 of heat 2 of event 5 (UID 1). The swimmer's other swims are
    // stored in the events around it.
    meet.addEvent({.uid = 1, .eventNumber = 5, .sex = 1, .extra = {{"日付", day}}});
    meet.addEvent({.uid = 2, .eventNumber = 1, .sex = 1, .extra = {{"日付", day}}});
    meet.addEvent({.uid = 3, .eventNumber = 9, .sex = 1, .extra = {{"日付", day}}});
    meet.addEvent({.uid = 4, .eventNumber = 2, .sex = 1, .extra = {{"日付", "2024/05/02"}}});
    meet.addEvent({.uid = 6, .eventNumber = 3, .sex = 1, .stroke = QStringLiteral("背泳ぎ"), .extra = {{"日付", day}}});
    kind(0, 1, QStringLiteral("大会"), QStringLiteral("GR"));
    kind(0, 2, QStringLiteral("県"), QStringLiteral("PR"));
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   52.00"),
           {QStringLiteral("山田太郎"), QStringLiteral("港ＳＣ"), day});
    // A record typed without its holder is tied by every equal time.
    record(0, 2, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   52.00"));
    const std::vector<NewRecLine> lines = load(1);
    ASSERT_EQ(2u, lines.size());

    // Another swim stored in the meet.
    struct Other {
        int uid = 0;  // 0: none
        int heat = 1;
        int lane = 1;
        int swimmer = 7;
        const char* goal = "   52.00 ";
        int status = 0;
        const char* marks = "";
    };
    struct Case {
        const char* why;
        const char* name;
        const char* affiliation;
        const char* day;  // the event's
        const char* time;
        Other other;
        const char* print;
        const char* board;
    };
    const char* const kept = "大会新    県ﾀｲ";
    const char* const tied = "大会ﾀｲ    県ﾀｲ";
    const Case cases[] = {
        {"the record itself", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00", {}, kept, "GR        PT"},
        {"padded cells, a saved time", "山田太郎    ", "港ＳＣ    ", "2024/05/03", "   52.00 ", {}, kept,
         "GR        PT"},
        {"the day written another way", "山田太郎", "港ＳＣ", "2024/5/3", "   52.00", {}, kept, "GR        PT"},
        {"its earlier round that day", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00", {.uid = 2}, tied,
         "GT        PT"},
        {"its earlier round written another way", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00",
         {.uid = 2, .goal = "   52.0#"}, tied, "GT        PT"},
        {"its earlier heat of the event", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00", {.uid = 1, .heat = 1},
         tied, "GT        PT"},
        {"its earlier round stored as a tie", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00",
         {.uid = 2, .marks = "大会ﾀｲ    県ﾀｲ"}, tied, "GT        PT"},
        {"its earlier round slower", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00", {.uid = 2, .goal = "   52.10 "},
         kept, "GR        PT"},
        {"its earlier round disqualified", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00", {.uid = 2, .status = 2},
         kept, "GR        PT"},
        {"its later round that day", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00", {.uid = 3}, kept,
         "GR        PT"},
        {"its earlier round another day", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00", {.uid = 4}, kept,
         "GR        PT"},
        {"its earlier swim of another stroke", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00", {.uid = 6}, kept,
         "GR        PT"},
        {"its own heat as stored, in another lane", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00",
         {.uid = 1, .heat = 2, .lane = 1}, kept, "GR        PT"},
        {"another swimmer's earlier round", "山田太郎", "港ＳＣ", "2024/05/03", "   52.00", {.uid = 2, .swimmer = 8},
         kept, "GR        PT"},
        {"another swimmer", "鈴木次郎", "港ＳＣ", "2024/05/03", "   52.00", {}, tied, "GT        PT"},
        {"a namesake of another club", "山田太郎", "辰巳ＳＣ", "2024/05/03", "   52.00", {}, tied, "GT        PT"},
        {"the same swimmer another day", "山田太郎", "港ＳＣ", "2024/05/04", "   52.00", {}, tied, "GT        PT"},
        {"the same swimmer, no day", "山田太郎", "港ＳＣ", "", "   52.00", {}, tied, "GT        PT"},
        {"faster", "鈴木次郎", "港ＳＣ", "2024/05/03", "   51.99", {}, "大会新    県新", "GR        PR"},
        {"slower", "山田太郎", "港ＳＣ", "2024/05/03", "   52.01", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        meet.exec(QStringLiteral("DELETE FROM 記録マスター"));
        if (c.other.uid != 0)
            meet.addLane({.uid = c.other.uid, .heat = c.other.heat, .lane = c.other.lane, .swimmer = c.other.swimmer,
                          .goal = QString::fromUtf8(c.other.goal),
                          .extra = {{"事由入力ステータス", c.other.status},
                                    {"新記録印刷マーク", pad(QString::fromUtf8(c.other.marks))}}});
        HeatLane lane;
        lane[heatcol::Number] = QStringLiteral("7");
        lane[heatcol::Name] = QString::fromUtf8(c.name);
        lane[heatcol::Affiliation] = QString::fromUtf8(c.affiliation);
        lane[heatcol::Goal] = QString::fromUtf8(c.time);
        lane[heatcol::EntrantSchool] = lane[heatcol::SwimmerSchool] = QStringLiteral("99");
        lane[heatcol::SwimmerSex] = sexCellText(1);
        const LaneMarks m =
            subNewRecMark(lines, laneMarkInput(lane, {1, 2, 4}, 0, false, QString::fromUtf8(c.day)), false, false, false);
        EXPECT_EQ(pad(QString::fromUtf8(c.print)), m.print);
        EXPECT_EQ(pad(QString::fromUtf8(c.board)), m.board);
    }
}

// A relay's record names its four legs (6 bytes each) and its team; its lead-off split
// record names the first leg and the team marked "(ﾘﾚｰ)". The same team with the same
// legs keeps the 新 of its equal final time unless an earlier round of that day holds the
// same time, and the same team and first leg that of its split unless an earlier round
// holds the same split.
TEST_F(RecordMarksTest, TheRelayThatSetARecordKeepsItsNewByItsTeamAndLegs) {
    const QString day = QStringLiteral("2024/05/03");
    const QString relay = QStringLiteral("リレー"), d200 = QStringLiteral(" 200m");
    meet.addEvent({.uid = 1, .eventNumber = 5, .sex = 1, .stroke = relay, .distance = d200, .extra = {{"日付", day}}});
    meet.addEvent({.uid = 2, .eventNumber = 1, .sex = 1, .stroke = relay, .distance = d200, .extra = {{"日付", day}}});
    const QStringList names{QStringLiteral("青木一郎"), QStringLiteral("井上二郎"), QStringLiteral("上田三郎"),
                            QStringLiteral("江藤四郎"), QStringLiteral("森五郎")};
    for (int k = 0; k < names.size(); ++k) meet.addSwimmer({.number = 11 + k, .name = names[k]});
    kind(0, 1, QStringLiteral("大会"), QStringLiteral("GR"));
    record(0, 1, 1, relay, d200, QStringLiteral(" 1:50.00"),
           {QStringLiteral("青木一･井上二･上田三･江藤四･"), QStringLiteral("クラブＡ"), day});
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   25.00"),
           {QStringLiteral("青木一郎"), QStringLiteral("クラブＡ(ﾘﾚｰ)"), day});
    const std::vector<NewRecLine> lines = load(1);
    ASSERT_EQ(2u, lines.size());
    const int split = splitLapColumn(true, 200);

    // The team's earlier round (event 1 of that day), when it is stored.
    struct Earlier {
        bool stored = false;
        QList<int> legs{11, 12, 13, 14};
        const char* goal = " 1:50.00 ";
        const char* split = "   25.00 ";
    };
    struct Case {
        const char* why;
        const char* team;
        std::array<int, 4> legs;
        Earlier earlier;
        const char* print;
        const char* splitMark;
    };
    const Case cases[] = {
        {"the record itself", "クラブＡ", {11, 12, 13, 14}, {}, "大会新", "大会新"},
        {"a later round that day", "クラブＡ", {11, 12, 13, 14}, {.stored = true}, "大会ﾀｲ", "大会ﾀｲ"},
        {"the earlier round's final slower", "クラブＡ", {11, 12, 13, 14}, {.stored = true, .goal = " 1:50.10 "},
         "大会新", "大会ﾀｲ"},
        {"the earlier round's split slower", "クラブＡ", {11, 12, 13, 14}, {.stored = true, .split = "   25.10 "},
         "大会ﾀｲ", "大会新"},
        {"the earlier round with another last leg", "クラブＡ", {11, 12, 13, 14},
         {.stored = true, .legs = {11, 12, 13, 15}}, "大会新", "大会ﾀｲ"},
        {"the earlier round with another first leg", "クラブＡ", {11, 12, 13, 14},
         {.stored = true, .legs = {15, 12, 13, 14}}, "大会新", "大会新"},
        {"another last leg", "クラブＡ", {11, 12, 13, 15}, {}, "大会ﾀｲ", "大会新"},
        {"another first leg", "クラブＡ", {15, 12, 13, 14}, {}, "大会ﾀｲ", "大会ﾀｲ"},
        {"another team of the same legs", "クラブＢ", {11, 12, 13, 14}, {}, "大会ﾀｲ", "大会ﾀｲ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        meet.exec(QStringLiteral("DELETE FROM 記録マスター"));
        if (c.earlier.stored)
            meet.addLane({.uid = 2, .heat = 1, .lane = 3, .swimmer = 501, .legs = c.earlier.legs,
                          .goal = QString::fromUtf8(c.earlier.goal),
                          .extra = {{"中間記録", QString::fromUtf8(c.earlier.split)}}});
        HeatLane lane;
        lane[heatcol::Number] = QStringLiteral("501");
        lane[heatcol::Name] = QString::fromUtf8(c.team);
        for (int k = 0; k < 4; ++k) lane[heatcol::Leg1 + k] = QString::number(c.legs[size_t(k)]);
        lane[heatcol::Goal] = QStringLiteral(" 1:50.00");
        lane[split] = QStringLiteral("   25.00");
        lane[heatcol::EntrantSchool] = lane[heatcol::SwimmerSchool] = QStringLiteral("99");
        lane[heatcol::SwimmerSex] = lane[heatcol::TeamSex] = sexCellText(1);
        const LaneMarks m = subNewRecMark(lines, laneMarkInput(lane, {1, 1, 4}, split, true, day), false, true, true);
        EXPECT_EQ(pad(QString::fromUtf8(c.print)), m.print);
        EXPECT_EQ(pad(QString::fromUtf8(c.splitMark)), m.split);
    }
}

// The 新 of a record in the marks a result is stored with, in each writer's form: a
// piece of 10 bytes, the name before or after "新", blanks inside and a class record's
// "*" after it; a ﾀｲ, another record's 新 or a piece cut so that its 新 and its ﾀｲ read
// alike say nothing.
TEST_F(RecordMarksTest, TheNewOfARecordIsReadFromEveryFormOfStoredMarks) {
    struct Case {
        const char* marks;
        const char* record;
        bool says;
    };
    const Case cases[] = {
        {"大会新", "大会", true},
        {"新大会", "大会", true},
        {"日本新    大会新    県新", "大会", true},
        {"県  新 ", "県", true},           // an old-system set's padded name
        {"ｸﾗｽ新*", "ｸﾗｽ", true},           // and its class record
        {"大会ﾀｲ", "大会", false},
        {"ﾀｲ大会", "大会", false},
        {"日本新    県新", "大会", false},
        {"県大会新", "大会", false},       // another record, named longer
        {"", "大会", false},
        {"大会新", "", false},
        {"日本学生選", "日本学生選手権", false},  // 新 cut off: a ﾀｲ reads the same
        {"新日本学生", "日本学生選手権", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.marks) + " / " + c.record);
        EXPECT_EQ(c.says, marksSayNew(pad(QString::fromUtf8(c.marks)), QString::fromUtf8(c.record)));
    }
}

}  // namespace
