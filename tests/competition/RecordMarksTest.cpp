// The record marks of a lane row: records loaded for the event, then broken, equalled,
// withheld from results that are not normal, never earned against a record without a
// time, limited to three, by class and school category, and the split of a relay.
#include <gtest/gtest.h>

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
    void record(int group, int nameNo, int sex, const QString& stroke, const QString& distance, const QString& time) {
        meet.insert(QStringLiteral("新記録"), {{"記録区分番号", group}, {"記録名称番号", nameNo}, {"性別", sex},
                                               {"種目", stroke}, {"距離", distance}, {"記録", time}});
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

// Record marks by number: the entrant's own sex and school, the records equalled or
// beaten in their order, three at most, class records marked "*", and records without
// a time never beaten.
TEST_F(RecordMarksTest, MarksByNumberComeFromTheEntrantsRecordsInOrder) {
    kind(0, 1, QStringLiteral("日本"), QStringLiteral("NR"));
    kind(0, 2, QStringLiteral("大会"), QStringLiteral("GR"));
    kind(0, 3, QStringLiteral("学童"), QStringLiteral("SR"), QStringLiteral("学童"));
    kind(0, 4, QStringLiteral("未設定"), QStringLiteral("XR"));
    kind(2, 1, QStringLiteral("ｸﾗｽ"), QStringLiteral("CR"));
    kind(3, 1, QStringLiteral("他ｸﾗｽ"), QStringLiteral("OR"));
    const QString free = QStringLiteral("自由形");
    const QString d = QStringLiteral(" 100m");
    record(0, 1, 1, free, d, QStringLiteral("   55.00"));
    record(0, 2, 1, free, d, QStringLiteral("   56.00"));
    record(0, 3, 1, free, d, QStringLiteral("   57.00"));
    record(0, 4, 1, free, d, QStringLiteral("99:99.99"));
    record(2, 1, 1, free, d, QStringLiteral("   58.00"));
    record(3, 1, 1, free, d, QStringLiteral("   59.00"));
    record(0, 1, 2, free, d, QStringLiteral("   59.00"));
    meet.addSwimmer({.number = 1, .sex = 1, .extra = {{"学校", "小学"}}});
    meet.addSwimmer({.number = 2, .sex = 1, .extra = {{"学校", "中学"}}});
    meet.addSwimmer({.number = 3, .sex = 2});
    meet.addTeam({.number = 501, .sex = 1});

    auto marks = [&](qint32 number, const QString& time, int laneClass, bool classUse = true, int eventSex = 1) {
        const auto m = newMojiOf(false, eventSex, free, d, classUse, number, time, laneClass);
        return m ? m->marks + u'|' + m->board : QStringLiteral("none");
    };
    auto fit10 = [](const QString& t) { return pad(t, 10); };
    // Equal to the first record of group 0: a tie.
    EXPECT_EQ(fit10("日本ﾀｲ") + fit10("大会新") + fit10("ｸﾗｽ新*") + u'|' + QStringLiteral("NT"),
              marks(2, QStringLiteral("   55.00"), 2));
    // A junior school swimmer counts as 学童: three marks, the board code of the first.
    EXPECT_EQ(fit10("大会新") + fit10("学童新") + fit10("ｸﾗｽ新*") + u'|' + QStringLiteral("GR"),
              marks(1, QStringLiteral("   55.50"), 2));
    // Four records beaten, three marks; the record without a time is never beaten.
    EXPECT_EQ(fit10("日本新") + fit10("大会新") + fit10("学童新") + u'|' + QStringLiteral("NR"),
              marks(1, QStringLiteral("   54.00"), 2));
    // Another school kind and another class are passed over; without classes every group counts.
    EXPECT_EQ(fit10("ｸﾗｽ新*") + u'|' + QStringLiteral("CR"), marks(2, QStringLiteral("   57.50"), 2));
    EXPECT_EQ(fit10("ｸﾗｽ新*") + fit10("他ｸﾗｽ新*") + u'|' + QStringLiteral("CR"),
              marks(2, QStringLiteral("   57.50"), 2, false));
    // A mixed event reads the records of sex 3: none here.
    EXPECT_EQ(QStringLiteral("|"), marks(3, QStringLiteral("   50.00"), 0, false, 3));
    // The entrant's own sex, and no record for a time that is none.
    EXPECT_EQ(QStringLiteral("|"), marks(3, QStringLiteral("   59.50"), 0, false));
    EXPECT_EQ(QStringLiteral("|"), marks(2, QStringLiteral("99:99.99"), 0));
    EXPECT_EQ(QStringLiteral("none"), marks(99, QStringLiteral("   50.00"), 0));
    // A relay event reads the teams.
    EXPECT_TRUE(newMojiOf(true, 1, free, d, false, 501, QStringLiteral("   50.00"), 0).has_value());
    EXPECT_FALSE(newMojiOf(true, 1, free, d, false, 1, QStringLiteral("   50.00"), 0).has_value());
}

}  // namespace
