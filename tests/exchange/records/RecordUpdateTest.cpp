// The record update from the meet's results: a meet with marked results as the result
// screens store them (9-character final times, padded texts, marks of 10-byte pieces),
// and the record rows each candidate reaches by sex, stroke, distance, school, class and
// the records its marks hold as broken.
#include "exchange/BasicExchangeTestSupport.h"

#include "common/FieldValue.h"
#include "exchange/records/RecordUpdate.h"
#include "meet/GameSetting.h"
#include "meet/WriteMarks.h"

namespace {

const QString kFree = QStringLiteral("自由形");
const QString k100 = QStringLiteral(" 100m");

// Marks as the heat editor stores them: each piece (a record's name and 新 or ﾀｲ) in 10
// bytes, the whole in 30.
QString marks(const QStringList& pieces) {
    QString text;
    for (const QString& piece : pieces) text += funFieldValue(piece, 2, 10).toString();
    return funFieldValue(text, 2, 30).toString();
}
// The template's first priority record (世界), broken, as stored.
const QString kMark = QStringLiteral("世界新") + QString(24, u' ');
// The record kind every test kind is named by (kind()), broken, as stored.
const QString kKindMark = QStringLiteral("記録新") + QString(24, u' ');

class RecordUpdateTest : public BasicExchangeTest {
protected:
    RecordUpdateTest() {
        meet.setting(QStringLiteral("開催地"), QStringLiteral("辰巳国際水泳場"));
        meet.setting(QStringLiteral("選手使用所属"), 2);
        meet.addSwimmer({.number = 7, .name = QStringLiteral("山田太郎"),
                         .extra = {{"学校", "中学"}, {"主所属", 4}, {"所属名称２", "港中学"}}});
        meet.addSwimmer({.number = 8, .name = QStringLiteral("鈴木次郎"), .extra = {{"学校", "高校"}}});
        meet.addSwimmer({.number = 9, .name = QStringLiteral("佐藤三郎"), .extra = {{"学校", "学童"}}});
        meet.addSwimmer({.number = 10, .name = QStringLiteral("田中一般"), .extra = {{"学校", QVariant()}}});
    }
    int event(const QString& stroke, const QString& distance, int classNo = 0, int sex = 1) {
        meet.addEvent({.sex = sex, .stroke = stroke, .distance = distance, .classNo = classNo,
                       .extra = {{"日付", "2024/05/03"}}});
        return meet.lastEventUid();
    }
    // A result of the event: lane after lane; marks and more through `extra`.
    void result(int uid, int swimmer, const QString& goal, const QVariantMap& extra, int classNo = 0, QList<int> legs = {}) {
        meet.addLane({.uid = uid, .heat = 1, .lane = ++m_lane, .swimmer = swimmer, .classNo = classNo, .legs = legs,
                      .goal = goal, .extra = extra});
    }
    void marked(int uid, int swimmer, const QString& goal, int classNo = 0, int status = 0,
                const QString& printMarks = kMark) {
        result(uid, swimmer, goal, {{"新記録印刷マーク", printMarks}, {"事由入力ステータス", status}}, classNo);
    }
    void record(int group, int number, const QString& stroke, const QString& distance, const QVariant& time, int sex = 1) {
        meet.insert(QStringLiteral("新記録"), {{"記録区分番号", group}, {"記録名称番号", number}, {"性別", sex},
                                               {"種目", stroke}, {"距離", distance}, {"記録", time},
                                               {"記録保持者", "旧"}, {"所属", "旧所属"}, {"会場", "旧会場"}, {"日付", "2000/01/01"}});
    }
    void kind(int group, int number, const QVariant& target) {
        meet.exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {group, number});
        meet.insert(QStringLiteral("新記録名称"), {{"記録区分番号", group}, {"記録名称番号", number}, {"記録名称", "記録"},
                                                   {"対象", target}});
    }
    // The time, day, venue, holder and affiliation of a record row.
    QString stored(int group, int number, const QString& stroke = kFree, const QString& distance = k100, int sex = 1) {
        const QStringList r = rows(QStringLiteral("SELECT 記録, 日付, 会場, 記録保持者, 所属 FROM 新記録 WHERE 記録区分番号 = ?"
                                                  " AND 記録名称番号 = ? AND 性別 = ? AND 種目 = ? AND 距離 = ?"),
                                   {group, number, sex, stroke, distance});
        return r.isEmpty() ? QStringLiteral("(none)") : r.front();
    }
    RecordUpdateResult update() {
        GameSetting settings;
        EXPECT_TRUE(funGetGameSetting(settings));
        return funNewRecUpdate(settings, progress);
    }
    static QString old(const QString& time) { return time + QStringLiteral("|2000/01/01|旧会場|旧|旧所属"); }

    int m_lane = 0;
};

const QString kYamada = QStringLiteral("|2024/05/03|辰巳国際水泳場|山田太郎|港中学");

TEST_F(RecordUpdateTest, NothingMarkedChangesNothing) {
    const int e = event(kFree, k100);
    record(0, 1, kFree, k100, QStringLiteral(" 1:03.00"));
    result(e, 7, QStringLiteral(" 1:00.00 "), {{"新記録印刷マーク", "   "}});                     // blanks: no mark
    result(e, 8, QStringLiteral(" 1:00.00 "), {{"新記録印刷マーク", kMark}, {"事由入力ステータス", 2}});  // disqualified
    EXPECT_EQ(update().outcome, RecordUpdateOutcome::NothingMarked);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << "the screen says so";
    EXPECT_EQ(stored(0, 1), old(" 1:03.00"));
}

TEST_F(RecordUpdateTest, AFasterMarkedTimeTakesTheRecordsTheSwimmerMayHold) {
    const int e = event(kFree, k100);
    record(0, 1, kFree, k100, QStringLiteral(" 1:03.00"));  // 世界, 一般
    record(0, 3, kFree, k100, QStringLiteral(" 1:03.00"));  // 高校
    record(0, 4, kFree, k100, QStringLiteral(" 1:03.00"));  // 中学
    record(0, 5, kFree, k100, QStringLiteral(" 1:03.00"));  // 学童 (小学)
    record(0, 2, kFree, k100, QStringLiteral(" 1:02.00"));  // 日本: faster than the candidate
    record(0, 1, kFree, k100, QStringLiteral(" 1:03.00"), 2);  // women
    marked(e, 7, QStringLiteral(" 1:02.30 "), 0, 0, marks({QStringLiteral("世界新"), QStringLiteral("中学新")}));
    const RecordUpdateResult r = update();
    EXPECT_EQ(r.outcome, RecordUpdateOutcome::Updated);
    EXPECT_EQ(r.candidates, 1);
    EXPECT_EQ(r.written, 2);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(stored(0, 1), " 1:02.30" + kYamada);
    EXPECT_EQ(stored(0, 4), " 1:02.30" + kYamada);
    EXPECT_EQ(stored(0, 3), old(" 1:03.00"));
    EXPECT_EQ(stored(0, 5), old(" 1:03.00"));
    EXPECT_EQ(stored(0, 2), old(" 1:02.00"));
    EXPECT_EQ(stored(0, 1, kFree, k100, 2), old(" 1:03.00"));
    EXPECT_TRUE(progress.visible);
    EXPECT_EQ(progress.value, 1);
}

// A row that holds the time of a swim whose marks hold its 新 is taken again only when it
// names that swim: its texts are written anew from it. A row of the same time held by
// another swim keeps its holder; a row of "99:99.99" (no record set yet) is filled; rows
// holding no time text at all stay.
TEST_F(RecordUpdateTest, AnEqualTimeRewritesOnlyTheRowThatNamesItsSwimAndRowsWithoutAnyTimeTextStay) {
    const int e = event(kFree, k100);
    record(0, 1, kFree, k100, QStringLiteral(" 1:02.30"));
    meet.exec(QStringLiteral("UPDATE 新記録 SET 記録保持者 = '山田太郎', 所属 = '港中学', 日付 = '2024/05/03'"
                             " WHERE 記録区分番号 = 0 AND 記録名称番号 = 1"));
    record(0, 4, kFree, k100, QStringLiteral(" 1:02.30"));
    record(0, 2, kFree, k100, QStringLiteral("99:99.99"));
    record(0, 6, kFree, k100, QVariant());
    record(0, 7, kFree, k100, QStringLiteral("        "));
    for (int number : {2, 6, 7}) kind(0, number, QVariant());
    marked(e, 7, QStringLiteral(" 1:02.30 "), 0, 0,
           marks({QStringLiteral("世界新"), QStringLiteral("中学新"), QStringLiteral("記録新")}));
    update();
    EXPECT_EQ(stored(0, 1), " 1:02.30" + kYamada);
    EXPECT_EQ(stored(0, 4), old(" 1:02.30"));
    EXPECT_EQ(stored(0, 2), " 1:02.30" + kYamada);
    EXPECT_EQ(stored(0, 6), QStringLiteral("-|2000/01/01|旧会場|旧|旧所属"));
    EXPECT_EQ(stored(0, 7), old("        "));
}

// A class record and the meet's record share the name 大会: a class-1 swimmer's time that
// ties the meet's record and breaks the class record is marked 「大会ﾀｲ    大会新」. The
// class row takes it; the meet's row keeps its holder, day and venue.
TEST_F(RecordUpdateTest, ATieOfOneRecordTakesNothingFromItWhenItBreaksAnotherOfTheSameName) {
    const QString back = QStringLiteral("背泳ぎ"), d50 = QStringLiteral("  50m");
    meet.addClass({.number = 1, .name = QStringLiteral("クラス1")});
    meet.insert(QStringLiteral("新記録名称"), {{"記録区分番号", 1}, {"記録名称番号", 1}, {"記録名称", "大会"},
                                               {"カナ", "GR"}, {"対象", QVariant()}});
    meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 0}, {"記録名称番号", 6}, {"性別", 1}, {"種目", back},
                                           {"距離", d50}, {"記録", "   33.00"}, {"記録保持者", "X"}, {"所属", "Xクラブ"},
                                           {"会場", "X会場"}, {"日付", "2020/01/01"}});
    record(1, 1, back, d50, QStringLiteral("   34.00"));
    marked(event(back, d50, 1), 7, QStringLiteral("   33.00 "), 1, 0,
           marks({QStringLiteral("大会ﾀｲ"), QStringLiteral("大会新")}));
    const RecordUpdateResult r = update();
    EXPECT_EQ(r.outcome, RecordUpdateOutcome::Updated);
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(stored(0, 6, back, d50), QStringLiteral("   33.00|2020/01/01|X会場|X|Xクラブ"));
    EXPECT_EQ(stored(1, 1, back, d50), "   33.00" + kYamada);
}

// A record row that names a swim of the meet (as the update wrote it) and holds its time:
// of the swims whose marks hold its 新 only the one it names writes it again, and with
// the meet's venue; the holder's later swim of that time that day, another swimmer's
// earlier swim of that time and a swim the same time on another day take nothing.
TEST_F(RecordUpdateTest, ARowOfTheSameTimeIsWrittenAgainOnlyByTheSwimItNames) {
    struct Swim {
        const char* day;
        int eventNumber;
        int swimmer;
        const char* mark;
    };
    struct Case {
        const char* what;
        std::vector<Swim> swims;
        bool writtenAgain;
    };
    const char* d1 = "2024/05/03";
    const char* d2 = "2024/05/04";
    const std::vector<Case> cases = {
        {"the swim it names", {{d1, 2, 7, "大会新"}}, true},
        {"the swim it names, and the holder's later swim that day", {{d1, 2, 7, "大会新"}, {d1, 4, 7, "大会新"}}, true},
        {"the holder's later swim that day, its earlier swim tied", {{d1, 2, 7, "大会ﾀｲ"}, {d1, 4, 7, "大会新"}}, false},
        {"another swimmer's earlier swim", {{d1, 1, 8, "大会新"}}, false},
        {"the holder's swim another day", {{d2, 1, 7, "大会新"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        meet.exec(QStringLiteral("DELETE FROM 記録マスター"));
        meet.exec(QStringLiteral("DELETE FROM プログラム"));
        meet.exec(QStringLiteral("DELETE FROM 新記録"));
        record(0, 6, kFree, k100, QStringLiteral(" 1:02.50"));
        meet.exec(QStringLiteral("UPDATE 新記録 SET 記録保持者 = '山田太郎', 所属 = '港中学', 日付 = ?"), {QString::fromUtf8(d1)});
        for (const Swim& s : c.swims) {
            meet.addEvent({.eventNumber = s.eventNumber, .extra = {{"日付", QString::fromUtf8(s.day)}}});
            meet.addLane({.uid = meet.lastEventUid(), .heat = 1, .lane = 4, .swimmer = s.swimmer,
                          .goal = QStringLiteral(" 1:02.50 "),
                          .extra = {{"新記録印刷マーク", marks({QString::fromUtf8(s.mark)})}}});
        }
        update();
        EXPECT_EQ(stored(0, 6), c.writtenAgain ? " 1:02.50" + kYamada
                                               : QStringLiteral(" 1:02.50|2024/05/03|旧会場|山田太郎|港中学"));
    }
}

TEST_F(RecordUpdateTest, TheKindsTargetDecidesWhoMayHoldIt) {
    struct Case {
        int swimmer;
        QVariant target;
        bool taken;
    };
    const std::vector<Case> cases = {
        {7, "中学", true},  {8, "中学", false}, {9, "小学", true},   {9, "学童", true}, {7, "小学", false},
        {10, "一般", true}, {10, QVariant(), true}, {10, "  ", true}, {10, "中学", false}, {8, "高校", true},
    };
    for (const Case& c : cases) {
        meet.exec(QStringLiteral("DELETE FROM 記録マスター"));
        meet.exec(QStringLiteral("DELETE FROM 新記録"));
        kind(0, 8, c.target);
        record(0, 8, kFree, k100, QStringLiteral(" 1:03.00"));
        marked(event(kFree, k100), c.swimmer, QStringLiteral(" 1:02.30 "), 0, 0, kKindMark);
        update();
        EXPECT_EQ(stored(0, 8).startsWith(QStringLiteral(" 1:02.30")), c.taken)
            << c.swimmer << " " << c.target.toString().toStdString();
    }
}

TEST_F(RecordUpdateTest, AClassRecordTakesTheResultsOfItsClassAndStandardsNeverChange) {
    record(3, 1, kFree, k100, QStringLiteral(" 1:10.00"));
    record(2, 1, kFree, k100, QStringLiteral(" 1:10.00"));
    record(103, 1, kFree, k100, QStringLiteral(" 1:10.00"));   // standard 1 of class 3
    record(1003, 1, kFree, k100, QStringLiteral(" 1:10.00"));  // entry limit of class 3
    for (int group : {3, 2, 103, 1003}) kind(group, 1, QVariant());
    const int open = event(kFree, k100);
    marked(open, 7, QStringLiteral(" 1:09.00 "), 3, 0, kKindMark);  // a class-3 swimmer in an event without a class
    update();
    EXPECT_EQ(stored(3, 1), " 1:09.00" + kYamada);
    EXPECT_EQ(stored(2, 1), old(" 1:10.00"));
    EXPECT_EQ(stored(103, 1), old(" 1:10.00"));
    EXPECT_EQ(stored(1003, 1), old(" 1:10.00"));

    meet.exec(QStringLiteral("DELETE FROM 記録マスター"));
    marked(event(kFree, k100, 2), 8, QStringLiteral(" 1:08.00 "), 0, 0, kKindMark);  // the event's class decides too
    update();
    EXPECT_EQ(stored(2, 1).left(8), QStringLiteral(" 1:08.00"));
    EXPECT_EQ(stored(3, 1).left(8), QStringLiteral(" 1:09.00"));
}

TEST_F(RecordUpdateTest, TheFastestCandidateEndsInTheRecordAndOfEqualTimesTheEarliestSwum) {
    const int e = event(kFree, k100);
    record(0, 1, kFree, k100, QStringLiteral(" 1:03.00"));
    marked(e, 7, QStringLiteral(" 1:02.30 "));
    marked(e, 8, QStringLiteral(" 1:02.10 "));
    update();
    EXPECT_EQ(stored(0, 1), QStringLiteral(" 1:02.10|2024/05/03|辰巳国際水泳場|鈴木次郎|テストクラブ"));
    marked(e, 10, QStringLiteral(" 1:02.10 "));  // the same time in a later lane, judged 新 before the update
    update();
    EXPECT_EQ(stored(0, 1), QStringLiteral(" 1:02.10|2024/05/03|辰巳国際水泳場|鈴木次郎|テストクラブ"));
}

// Who holds the meet's record (大会) after the update, of swims marked as their heats were
// judged: only a swim whose marks hold the record's 新 takes it, a faster time always, and
// of swims of one time the earliest (day, programme order, heat, lane), whatever the order
// their events were made in.
TEST_F(RecordUpdateTest, OnlyASwimMarkedWithTheRecordsNewTakesItAndOfOneTimeTheEarliest) {
    struct Swim {
        const char* day;
        int eventNumber;
        int heat, lane, swimmer;
        const char* goal;
        const char* mark;
    };
    struct Case {
        const char* what;
        std::vector<Swim> swims;
        const char* record;  // holder and day of the record after the update; "" for unchanged
    };
    const char* d1 = "2024/05/03";
    const char* d2 = "2024/05/04";
    const std::vector<Case> cases = {
        {"a tie alone", {{d1, 1, 1, 4, 8, " 1:03.00 ", "大会ﾀｲ"}}, ""},
        {"another record's 新", {{d1, 1, 1, 4, 8, " 1:02.00 ", "日本新"}}, ""},
        {"a tie faster than the record as it stands", {{d1, 1, 1, 4, 8, " 1:02.00 ", "大会ﾀｲ"}}, ""},
        {"the heat's 新, then two ties in the final of the same day",
         {{d1, 1, 1, 4, 7, " 1:02.50 ", "大会新"}, {d1, 3, 1, 4, 7, " 1:02.50 ", "大会ﾀｲ"},
          {d1, 3, 1, 5, 8, " 1:02.50 ", "大会ﾀｲ"}},
         "山田太郎|2024/05/03"},
        {"two 新 of one time on two days",
         {{d2, 1, 1, 1, 8, " 1:02.50 ", "大会新"}, {d1, 9, 2, 8, 7, " 1:02.50 ", "大会新"}}, "山田太郎|2024/05/03"},
        {"two 新 of one time in two events of a day",
         {{d1, 2, 1, 1, 8, " 1:02.50 ", "大会新"}, {d1, 1, 2, 8, 7, " 1:02.50 ", "大会新"}}, "山田太郎|2024/05/03"},
        {"two 新 of one time in two heats",
         {{d1, 1, 2, 1, 8, " 1:02.50 ", "大会新"}, {d1, 1, 1, 8, 7, " 1:02.50 ", "大会新"}}, "山田太郎|2024/05/03"},
        {"two 新 of one time in one heat",
         {{d1, 1, 1, 5, 8, " 1:02.50 ", "大会新"}, {d1, 1, 1, 3, 7, " 1:02.50 ", "大会新"}}, "山田太郎|2024/05/03"},
        {"a faster 新 of a later day",
         {{d1, 1, 1, 4, 7, " 1:02.50 ", "大会新"}, {d2, 2, 1, 4, 8, " 1:02.40 ", "大会新"}}, "鈴木次郎|2024/05/04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        meet.exec(QStringLiteral("DELETE FROM 記録マスター"));
        meet.exec(QStringLiteral("DELETE FROM プログラム"));
        meet.exec(QStringLiteral("DELETE FROM 新記録"));
        record(0, 6, kFree, k100, QStringLiteral(" 1:03.00"));
        std::map<std::pair<QString, int>, int> events;  // by day and 競技番号: UID
        bool anyNew = false;
        for (const Swim& s : c.swims) {
            const auto key = std::make_pair(QString::fromUtf8(s.day), s.eventNumber);
            if (!events.contains(key)) {
                meet.addEvent({.eventNumber = s.eventNumber, .extra = {{"日付", key.first}}});
                events[key] = meet.lastEventUid();
            }
            meet.addLane({.uid = events[key], .heat = s.heat, .lane = s.lane, .swimmer = s.swimmer,
                          .goal = QString::fromUtf8(s.goal), .extra = {{"新記録印刷マーク", marks({QString::fromUtf8(s.mark)})}}});
            anyNew = anyNew || QString::fromUtf8(s.mark) == u"大会新";
        }
        const auto holder = [&] {
            return rows(QStringLiteral("SELECT 記録保持者, 日付 FROM 新記録 WHERE 記録区分番号 = 0 AND 記録名称番号 = 6"))
                .join(u'/')
                .toStdString();
        };
        const std::string expected = *c.record ? c.record : "旧|2000/01/01";
        const RecordUpdateResult r = update();
        EXPECT_EQ(r.outcome, anyNew ? RecordUpdateOutcome::Updated : RecordUpdateOutcome::NothingMarked);
        EXPECT_EQ(holder(), expected);
        update();  // run again, it names the same swim
        EXPECT_EQ(holder(), expected);
    }
}

TEST_F(RecordUpdateTest, AMarkedTimeWithAHashIsReadWithZeroAndOneUnderASecondIsNoTime) {
    record(0, 1, kFree, k100, QStringLiteral("99:99.99"));
    record(0, 1, kFree, QStringLiteral("  50m"), QStringLiteral("99:99.99"));
    marked(event(kFree, k100), 7, QStringLiteral(" 1:02.3# "));
    marked(event(kFree, QStringLiteral("  50m")), 7, QStringLiteral("    0.50 "));
    update();
    EXPECT_EQ(stored(0, 1), " 1:02.30" + kYamada);
    EXPECT_EQ(stored(0, 1, kFree, QStringLiteral("  50m")), old("99:99.99"));
}

TEST_F(RecordUpdateTest, OnlyThe800mOfA1500mFreestyleIsAnIndividualSplitRecord) {
    record(0, 1, kFree, QStringLiteral(" 800m"), QStringLiteral(" 9:00.00"));
    const QVariantMap split{{"中間新記録マーク", kMark}, {"中間記録", QStringLiteral(" 8:30.00 ")}};
    result(event(QStringLiteral("個人メドレー"), QStringLiteral(" 400m")), 8, QStringLiteral(" 4:30.00 "), split);
    update();
    EXPECT_EQ(stored(0, 1, kFree, QStringLiteral(" 800m")), old(" 9:00.00"));  // another event's split mark is left
    result(event(kFree, QStringLiteral("1500m")), 7, QStringLiteral("16:00.00 "), split);
    update();
    EXPECT_EQ(stored(0, 1, kFree, QStringLiteral(" 800m")), " 8:30.00" + kYamada);
}

TEST_F(RecordUpdateTest, RelayRecordsNameTheLegsAndTheLeadOffSplitItsSwimmerAndTeam) {
    meet.addSwimmer({.number = 21, .name = QStringLiteral("長い名前さん")});
    meet.addSwimmer({.number = 22, .name = QStringLiteral("乙")});
    meet.addSwimmer({.number = 23, .name = QStringLiteral("丙")});
    meet.addTeam({.number = 5, .name = QStringLiteral("みなとＡ"), .stroke = QStringLiteral("メドレーリレー"),
                  .distance = QStringLiteral(" 400m"), .extra = {{"学校", "一般"}}});
    meet.addTeam({.number = 6, .name = QStringLiteral("みなとＢ"), .distance = QStringLiteral(" 200m")});
    const QString medley = QStringLiteral("メドレーリレー"), relay = QStringLiteral("リレー");
    record(0, 1, medley, QStringLiteral(" 400m"), QStringLiteral(" 4:00.00"));
    record(0, 1, QStringLiteral("背泳ぎ"), k100, QStringLiteral(" 1:00.00"));
    record(0, 1, kFree, QStringLiteral("  50m"), QStringLiteral("   30.00"));
    const QVariantMap both{{"新記録印刷マーク", kMark}, {"中間新記録マーク", kMark}, {"中間記録", QStringLiteral("   59.00 ")}};
    result(event(medley, QStringLiteral(" 400m")), 5, QStringLiteral(" 3:59.00 "), both, 0, {21, 22, 23, 99});
    result(event(relay, QStringLiteral(" 200m")), 6, QStringLiteral(" 1:50.00 "),
           {{"中間新記録マーク", kMark}, {"中間記録", QStringLiteral("   29.00 ")}}, 0, {22, 21});
    update();
    EXPECT_EQ(stored(0, 1, medley, QStringLiteral(" 400m")),
              QStringLiteral(" 3:59.00|2024/05/03|辰巳国際水泳場|長い名･乙･丙･･|みなとＡ"));
    EXPECT_EQ(stored(0, 1, QStringLiteral("背泳ぎ"), k100),
              QStringLiteral("   59.00|2024/05/03|辰巳国際水泳場|長い名前さん|みなとＡ(ﾘﾚｰ)"));
    EXPECT_EQ(stored(0, 1, kFree, QStringLiteral("  50m")),
              QStringLiteral("   29.00|2024/05/03|辰巳国際水泳場|乙|みなとＢ(ﾘﾚｰ)"));
}

TEST_F(RecordUpdateTest, WithdrawnAndDisqualifiedResultsAreLeftAndOpenOnesCount) {
    const int e = event(kFree, k100);
    record(0, 1, kFree, k100, QStringLiteral(" 1:03.00"));
    for (int status : {1, 2, 3}) marked(e, 8, QStringLiteral(" 1:00.00 "), 0, status);
    update();
    EXPECT_EQ(stored(0, 1), old(" 1:03.00"));
    marked(e, 7, QStringLiteral(" 1:02.00 "), 0, 4);
    update();
    EXPECT_EQ(stored(0, 1), " 1:02.00" + kYamada);
}

TEST_F(RecordUpdateTest, AStrokeTheMeetDoesNotKnowUndoesTheWholeRun) {
    record(0, 1, kFree, k100, QStringLiteral(" 1:03.00"));
    marked(event(kFree, k100), 7, QStringLiteral(" 1:02.00 "));
    marked(event(QStringLiteral("水中歩行"), k100), 8, QStringLiteral(" 2:00.00 "));
    // The message comes once the update has let go of its transaction and its mark.
    int levelWhenShown = -1;
    qint64 marksWhenShown = -1;
    boxes.whileShown([&](const MsgBoxRequest&) {
        levelWhenShown = gwsMain.transactionLevel();
        marksWhenShown = gdbMain.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE フラグ <> 0"),
                                               dbOpenSnapshot)
                             .Fields(0)
                             .Value()
                             .toLongLong();
    });
    EXPECT_EQ(update().outcome, RecordUpdateOutcome::Failed);
    EXPECT_EQ(0, levelWhenShown);
    EXPECT_EQ(0, marksWhenShown);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("[funNewRecUpdate:存在しない種目が選択されています。このDBは使用できません。")});
    EXPECT_EQ(boxes.last().icon(), vbCritical);
    EXPECT_EQ(stored(0, 1), old(" 1:03.00"));
}

TEST_F(RecordUpdateTest, TheRecordsHeldByAnotherScreenAreNotUpdated) {
    record(0, 1, kFree, k100, QStringLiteral(" 1:03.00"));
    marked(event(kFree, k100), 7, QStringLiteral(" 1:02.00 "));
    WriteMarkOwner editor;
    ASSERT_TRUE(DBWrite_Check(1018, true, 0, 0, editor));
    EXPECT_EQ(update().outcome, RecordUpdateOutcome::Failed);
    EXPECT_EQ(boxes.prompts(), QStringList{funWriteMarkRefusal(1018)});
    EXPECT_EQ(stored(0, 1), old(" 1:03.00"));
    ASSERT_TRUE(DBWrite_Check(1018, false, 0, 0, editor));
}

}  // namespace
