// What another writer changed in rows a screen loaded: stored values compare as the
// screen shows them (Null, blanks and 0 alike, padded texts, every writer's time
// form), only the fields the save writes count, a lane without a row shows empty, and
// the question names each lane with the fields changed in it.
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "meet/RowsAsLoaded.h"
#include "support/MeetFixture.h"

namespace {

struct AlikeCase {
    QVariant a;
    QVariant b;
    ShownAs shown;
    bool alike;
};

QString laps(const QStringList& times) {
    QString text;
    for (const QString& t : times) text += t.leftJustified(9, u' ');
    return text.leftJustified(180, u' ');
}

TEST(RowsAsLoaded, StoredValuesCompareAsTheScreenShowsThem) {
    const QString noLaps(180, u' ');
    const AlikeCase cases[] = {
        // Values: nothing is nothing, whatever the writer stored for it.
        {QVariant(), QVariant(), ShownAs::Value, true},
        {QVariant(), QStringLiteral(""), ShownAs::Value, true},
        {QVariant(), QStringLiteral("   "), ShownAs::Value, true},
        {QVariant(), 0, ShownAs::Value, true},
        {QStringLiteral(""), qint64(0), ShownAs::Value, true},
        {QVariant(), QStringLiteral("0"), ShownAs::Value, false},  // a code "0" is something
        {QVariant(), 1, ShownAs::Value, false},
        {QVariant(), QStringLiteral("A"), ShownAs::Value, false},
        {QStringLiteral("A"), QStringLiteral("A   "), ShownAs::Value, true},
        {QStringLiteral("A"), QStringLiteral("a"), ShownAs::Value, false},
        {QStringLiteral("棄権"), QStringLiteral("失格"), ShownAs::Value, false},
        {5, QStringLiteral("5"), ShownAs::Value, true},
        {5, qint64(5), ShownAs::Value, true},
        {5, 6, ShownAs::Value, false},
        // Times: the heat editor's form (a blank after), the intake's (none), no time.
        {QStringLiteral(" 1:01.50 "), QStringLiteral(" 1:01.50"), ShownAs::Time, true},
        {QStringLiteral("   58.00 "), QStringLiteral("   58.00"), ShownAs::Time, true},
        {QStringLiteral(" 1:01.5#"), QStringLiteral(" 1:01.50 "), ShownAs::Time, true},
        {QVariant(), QStringLiteral("99:99.99"), ShownAs::Time, true},
        {QStringLiteral(""), QStringLiteral("99:99.99 "), ShownAs::Time, true},
        {QVariant(), QStringLiteral("         "), ShownAs::Time, true},
        {QStringLiteral(" 1:01.50 "), QStringLiteral(" 1:01.51"), ShownAs::Time, false},
        {QStringLiteral("   58.00"), QStringLiteral(" 1:58.00"), ShownAs::Time, false},
        {QStringLiteral(" 1:01.50 "), QVariant(), ShownAs::Time, false},
        {QStringLiteral("99:99.99"), QStringLiteral("   58.00 "), ShownAs::Time, false},
        // Laps: a time in each slot, in either form; none, blanks or no time alike.
        {QVariant(), noLaps, ShownAs::Laps, true},
        {QStringLiteral(""), noLaps, ShownAs::Laps, true},
        {laps({"   30.10 ", "   58.00 "}), laps({"   30.10", "   58.00"}), ShownAs::Laps, true},
        {laps({"   30.1#"}), laps({"   30.10"}), ShownAs::Laps, true},
        {laps({"99:99.99", "   58.00"}), laps({"", "   58.00"}), ShownAs::Laps, true},
        {laps({"   30.10", "   58.00"}), laps({"   30.10", "   58.01"}), ShownAs::Laps, false},
        {laps({"   30.10"}), noLaps, ShownAs::Laps, false},
        {laps({"", "", "   30.10"}), laps({"", "   30.10"}), ShownAs::Laps, false},
    };
    for (const AlikeCase& c : cases) {
        const std::string shown = c.a.toString().toStdString() + " / " + c.b.toString().toStdString();
        EXPECT_EQ(c.alike, showsAlike(c.a, c.b, c.shown)) << shown;
        EXPECT_EQ(c.alike, showsAlike(c.b, c.a, c.shown)) << shown;
    }
}

class RowsAsLoadedTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.addEvent({.uid = 1, .round = QStringLiteral("予選")});
        // Lanes 1-5 as the seeding writes them (every result column Null), lane 6 none.
        for (int lane = 1; lane <= 5; ++lane) meet.addLane({.uid = 1, .heat = 1, .lane = lane, .swimmer = 10 + lane});
        two = meet.openSecondTerminal(twoWs);
    }
    // Another writer's statement on heat 1 of event 1.
    void other(const QString& sql, const QVariantList& params = {}) { two.Execute(sql, params); }

    MeetFixture meet;
    Workspace twoWs;
    Database two;
};

TEST_F(RowsAsLoadedTest, ExactlyTheLanesAndFieldsAnotherWriterChangedAreNamed) {
    const QList<int> lanes{1, 2, 3, 4, 5, 6, 7};
    const RowsAsLoaded loaded = RowsAsLoaded::readLanes(1, 1, lanes);
    // The heat editor writes lane 1 whole (blanks where the seeding left Null, its own
    // time form); the intake writes lane 2's time in its form; lane 3 gets a time and a
    // standard; lane 4 loses its row; lane 6 gets an empty row, lane 7 one with a
    // swimmer.
    other(QStringLiteral("UPDATE 記録マスター SET ゴール = '', 引継タイム１ = '', 中間記録 = '', 新記録印刷マーク = '',"
                         " エントリータイム = '99:99.99', 予選タイム = '', 失格泳者 = 0, ラップ１ = ?, ラップ２ = ?,"
                         " 標準１ = '', LapCount = 0, 事由表示 = 0 WHERE UID = 1 AND 水路 = 1"),
          {QString(180, u' '), QString(180, u' ')});
    other(QStringLiteral("UPDATE 記録マスター SET ゴール = '   58.00' WHERE UID = 1 AND 水路 = 2"));
    other(QStringLiteral("UPDATE 記録マスター SET ゴール = '   59.10 ', 標準１ = 'A' WHERE UID = 1 AND 水路 = 3"));
    other(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 1 AND 水路 = 4"));
    other(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, ゴール) VALUES (1, 1, 6, 0, '')"));
    other(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号) VALUES (1, 1, 7, 21)"));
    const RowsAsLoaded now = RowsAsLoaded::readLanes(1, 1, lanes);
    const QList<ComparedField> fields =
        laneFields({"選手番号", "ゴール", "引継タイム１", "中間記録", "新記録印刷マーク", "エントリータイム", "予選タイム",
                    "失格泳者", "ラップ１", "ラップ２", "標準１", "LapCount", "事由表示"});
    const QList<RowChange> changes = loaded.changesIn(now, lanes, fields);
    EXPECT_EQ((QList<RowChange>{{2, false, {"ゴール"}},
                                {3, false, {"ゴール", "標準１"}},
                                {4, true, {"選手番号"}},
                                {7, false, {"選手番号"}}}),
              changes);
    EXPECT_EQ((QStringList{"2水路（ゴール）", "3水路（ゴール・標準１）", "4水路（削除されています）", "7水路（選手番号）"}),
              laneNames(changes));
    EXPECT_EQ((QList<int>{2, 3, 4, 7}), changedKeys(changes));

    // A field the save does not write is not its concern.
    EXPECT_TRUE(loaded.changesIn(now, {3}, laneFields({"選手番号", "ゴール"})).value(0).fields == QStringList{"ゴール"});
    EXPECT_TRUE(loaded.changesIn(now, {3}, laneFields({"選手番号"})).isEmpty());
}

TEST_F(RowsAsLoadedTest, ARowTakenAfterASaveIsWhatTheNextSaveComparesWith) {
    RowsAsLoaded loaded = RowsAsLoaded::readLanes(1, 1, {1, 2});
    other(QStringLiteral("UPDATE 記録マスター SET ゴール = '   58.00 ' WHERE UID = 1 AND 水路 IN (1, 2)"));
    const RowsAsLoaded now = RowsAsLoaded::readLanes(1, 1, {1, 2});
    loaded.take(now, {1});
    const QList<RowChange> changes = loaded.changesIn(now, {1, 2}, laneFields({"ゴール"}));
    EXPECT_EQ((QList<RowChange>{{2, false, {"ゴール"}}}), changes);
    // A row written by the save itself: the values written stand in it.
    ASSERT_TRUE(loaded.setWritten(1, {"ゴール", "標準１"}, {QStringLiteral("   57.00 "), QVariant()}));
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   57.00 ' WHERE UID = 1 AND 水路 = 1"));
    EXPECT_TRUE(loaded.changesIn(RowsAsLoaded::readLanes(1, 1, {1}), {1}, allLaneFields()).isEmpty());
    EXPECT_FALSE(loaded.setWritten(6, {"ゴール"}, {QStringLiteral("   57.00 ")}));  // no row
}

}  // namespace
