// The single-swimmer save without its screen: written when what is stored is what
// the operator agreed to write over; another terminal's change or delete returned
// as the question to ask, with nothing written and no transaction left open; a
// Yes (saving again over what was read) writes; the delete of a swimmer gone
// meanwhile told as not stored.
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"
#include "swimmers/SwimmerSave.h"

namespace {

EntryRecord entry(const QString& time) {
    EntryRecord e;
    e.stroke = QStringLiteral("自由形");
    e.distance = QStringLiteral(" 100m");
    e.time = time;
    return e;
}

class SwimmerSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.addSwimmer({.number = 8, .name = QStringLiteral("八番")}).addEntry({.swimmer = 8});
        shown = StoredSwimmer::read(8);
        typed = *shown.row;
        typed.name = QStringLiteral("八番改");
    }
    MeetFixture meet;
    StoredSwimmer shown;
    SwimmerRecord typed;
};

TEST_F(SwimmerSaveTest, WritesTheSwimmerAndItsEntriesWhenNothingChangedMeanwhile) {
    const SwimmerSaveOutcome out = saveSwimmer(typed, {entry(QStringLiteral(" 1:01.00")), entry(QStringLiteral("   59.00"))}, shown);
    ASSERT_EQ(out.kind, SwimmerSaveOutcome::Saved);
    EXPECT_FALSE(out.stored.changedIn(StoredSwimmer::read(8)));
    EXPECT_EQ(out.stored.row->name, QStringLiteral("八番改"));
    EXPECT_EQ(out.stored.entries.size(), 2u);
}

TEST_F(SwimmerSaveTest, AnotherTerminalsChangeIsAskedAboutAndAYesWritesOverIt) {
    struct Case {
        const char* what;
        const char* sql;
        SwimmerSaveOutcome::Kind asked;
    } cases[] = {
        {"the swimmer changed", "UPDATE 選手マスター SET カナ = 'ﾊﾁﾊﾞﾝ' WHERE 選手番号 = 8", SwimmerSaveOutcome::AskOverwrite},
        {"an entry added", "INSERT INTO エントリー (選手番号, 性別, 種目, 距離) VALUES (8, 1, '平泳ぎ', '  50m')",
         SwimmerSaveOutcome::AskOverwrite},
        {"the swimmer deleted", "DELETE FROM 選手マスター WHERE 選手番号 = 8", SwimmerSaveOutcome::AskStoreAgain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gdbMain.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 8"));
        gdbMain.Execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = 8"));
        meet.addSwimmer({.number = 8, .name = QStringLiteral("八番")}).addEntry({.swimmer = 8});
        const StoredSwimmer asShown = StoredSwimmer::read(8);
        gdbMain.Execute(QString::fromUtf8(c.sql));
        const StoredSwimmer changed = StoredSwimmer::read(8);

        const SwimmerSaveOutcome asked = saveSwimmer(typed, {entry(QStringLiteral(" 1:01.00"))}, asShown);
        EXPECT_EQ(asked.kind, c.asked);
        EXPECT_FALSE(asked.stored.changedIn(changed));
        EXPECT_FALSE(changed.changedIn(StoredSwimmer::read(8))) << "nothing written before the answer";

        const SwimmerSaveOutcome yes = saveSwimmer(typed, {entry(QStringLiteral(" 1:01.00"))}, asked.stored);
        ASSERT_EQ(yes.kind, SwimmerSaveOutcome::Saved);
        EXPECT_EQ(StoredSwimmer::read(8).row->name, QStringLiteral("八番改"));
        EXPECT_EQ(StoredSwimmer::read(8).entries.size(), 1u);
    }
}

TEST_F(SwimmerSaveTest, ADeleteOfASwimmerGoneMeanwhileIsToldAsNotStored) {
    EXPECT_EQ(deleteSwimmer(8).kind, SwimmerDeleteOutcome::Deleted);
    EXPECT_FALSE(StoredSwimmer::read(8).row);
    EXPECT_TRUE(StoredSwimmer::read(8).entries.empty());
    EXPECT_EQ(deleteSwimmer(8).kind, SwimmerDeleteOutcome::NotStored);
}

}  // namespace
