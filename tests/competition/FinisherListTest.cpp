// The finisher list of a source round: which rows it holds, in which order, and the
// class and sex filters.
#include "FinalsSeedingTestSupport.h"

namespace {

using FinisherListTest = FinalsMeet;

// Joins the rows as number=time pairs in list order, so one string comparison checks membership,
// order and the converted time together.
QString listed(const std::vector<FinisherRow>& rows) {
    QStringList out;
    for (const FinisherRow& r : rows) out << QString::number(r.number) + u'=' + r.time;
    return out.join(u' ');
}

TEST_F(FinisherListTest, ListsStatusZeroFinishersByGoalThenHeatThenLane) {
    // Swimmers 1, 2 and 3 tie at 31.00 and are stored against the expected order, so heat and then
    // lane must decide between them.
    const struct {
        int heat, lane, swimmer;
        QVariant status;
        QVariant goal;
    } lanes[] = {
        {2, 3, 1, 0, "   31.00"}, {1, 5, 2, 0, "   31.00"}, {1, 4, 3, 0, "   31.00"}, {1, 1, 4, 0, "99:99.99"},
        {1, 2, 5, 0, "   30.5#"}, {1, 3, 6, 1, "   29.00"}, {1, 6, 7, 2, "   29.00"}, {1, 7, 8, 4, "   29.00"},
        {1, 8, 0, 0, "   28.00"}, {2, 1, 9, 0, QVariant()}, {2, 2, 10, 0, "        "}, {2, 4, 11, QVariant(), "   32.00"},
    };
    for (const auto& l : lanes) {
        // Lane 8 of heat 1 holds swimmer number 0; 999 is registered instead, so that lane's
        // number matches no swimmer.
        meet.addSwimmer({.number = l.swimmer == 0 ? 999 : l.swimmer, .name = QStringLiteral("名%1").arg(l.swimmer)});
        meet.addLane({.uid = 1, .heat = l.heat, .lane = l.lane, .swimmer = l.swimmer, .goal = l.goal,
                      .extra = {{"事由入力ステータス", l.status}}});
    }
    const std::vector<FinisherRow> rows = finishers();
    // Statuses 1, 2 and 4, swimmer 0, and Null or blank goals drop out, while a Null status counts
    // as 0. "30.5#" is listed as 30.50; 99:99.99 stays in the list, last and with an empty time.
    EXPECT_EQ(QStringLiteral("5=30.50 3=31.00 2=31.00 1=31.00 11=32.00 4="), listed(rows));
    EXPECT_EQ(QStringLiteral("名5"), rows[0].name);
    EXPECT_EQ(QStringLiteral("0:0:0:0"), rows[0].legs);
    EXPECT_EQ(QString(), rows[0].classText);
}

TEST_F(FinisherListTest, FiltersByClassAndBySex) {
    meet.setting(QStringLiteral("クラス分け"), true).addClass({.number = 3, .name = QStringLiteral("中学")});
    meet.addSwimmer({.number = 1, .sex = 1}).addSwimmer({.number = 2, .sex = 2}).addSwimmer({.number = 3, .sex = 1});
    meet.addLane({.uid = 1, .lane = 1, .swimmer = 1, .classNo = 3, .goal = "   31.00"});
    meet.addLane({.uid = 1, .lane = 2, .swimmer = 2, .classNo = 3, .goal = "   32.00"});
    meet.addLane({.uid = 1, .lane = 3, .swimmer = 3, .classNo = 4, .goal = "   33.00"});
    EXPECT_EQ(QStringLiteral("1=31.00 2=32.00"),
              listed(*funEntryListUp({.sourceUid = 1, .classUse = true, .classNo = 3})));
    // Without a class number the class text is still filled in, as number:name; with classes
    // unused it is empty.
    EXPECT_EQ(QStringLiteral("3:中学"), funEntryListUp({.sourceUid = 1, .classUse = true})->front().classText);
    EXPECT_EQ(QStringLiteral("1=31.00 3=33.00"),
              listed(*funEntryListUp({.sourceUid = 1, .sexSplit = true, .targetSex = 1})));
    // Target sex 3 keeps both sexes, so all three swimmers remain.
    EXPECT_EQ(3u, funEntryListUp({.sourceUid = 1, .sexSplit = true, .targetSex = 3})->size());
}

TEST_F(FinisherListTest, MissingSourceIsReported) {
    // A source UID of 0 gives no list and no message. This is checked before the UID 42 call,
    // which does raise one because no programme row has that UID.
    EXPECT_FALSE(funEntryListUp({.sourceUid = 0}).has_value());
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_FALSE(funEntryListUp({.sourceUid = 42}).has_value());
    EXPECT_EQ(QStringLiteral("[funEntryListUp:ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙにﾚｺｰﾄﾞがありません。何らかの理由によりなくなりました。"),
              boxes.last().prompt);
}

}  // namespace
