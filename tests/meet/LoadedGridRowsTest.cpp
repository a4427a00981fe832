// What a grid screen loaded, without the screen: the fields a row writes (the cells the
// operator changed, a cell that showed a default, every field of a row never loaded),
// and the conflicts with another writer (only in fields changed here, against what the
// operator agreed to write over once asked, and a row deleted meanwhile).
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "meet/LoadedGridRows.h"
#include "support/MeetFixture.h"

namespace {

const QStringList kFields{QStringLiteral("所属番号"), QStringLiteral("所属名"), QString(), QStringLiteral("ヨミガナ")};

StoredRow stored(int number) { return readStoredRow(QStringLiteral("所属"), QStringLiteral("所属番号"), number); }

class LoadedGridRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.insert(QStringLiteral("所属"), {{"所属番号", 7}, {"所属名", "みなとＳＣ"}, {"ヨミガナ", "ﾐﾅﾄSC"}});
        grid.setMaxCols(4);
        grid.setMaxRows(2);
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 所属 WHERE 所属番号 = 7"), dbOpenSnapshot);
        grid.setText(1, 1, QStringLiteral("7"));
        grid.setText(2, 1, QStringLiteral("みなとＳＣ"));
        grid.setText(3, 1, QStringLiteral("(not stored)"));
        grid.setText(4, 1, QStringLiteral("ﾐﾅﾄSC"));
        loaded.remember(7, grid, 1, rs);
    }
    MeetFixture meet;
    SpreadGrid grid;
    LoadedGridRows loaded{kFields};
};

TEST_F(LoadedGridRowsTest, ARowWritesTheFieldsChangedHereEveryFieldWhenNeverLoaded) {
    EXPECT_TRUE(loaded.changedFields(7, grid, 1).isEmpty());
    grid.setText(2, 1, QStringLiteral("みなとスイミング"));
    grid.setText(3, 1, QStringLiteral("typed"));  // a column that is not stored
    EXPECT_EQ(loaded.changedFields(7, grid, 1), QStringList{QStringLiteral("所属名")});
    EXPECT_EQ(loaded.changedFields(0, grid, 1), (QStringList{QStringLiteral("所属番号"), QStringLiteral("所属名"),
                                                             QStringLiteral("ヨミガナ")}));

    // A cell that showed a default in place of the stored value is written as if typed.
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 所属 WHERE 所属番号 = 7"), dbOpenSnapshot);
    loaded.remember(7, grid, 1, rs, {4});
    EXPECT_EQ(loaded.changedFields(7, grid, 1), QStringList{QStringLiteral("ヨミガナ")});
}

TEST_F(LoadedGridRowsTest, AConflictIsAFieldChangedHereThatAnotherWriterChangedSince) {
    grid.setText(2, 1, QStringLiteral("みなとスイミング"));
    // Another writer changed the reading only: the operator's name is no conflict.
    gdbMain.Execute(QStringLiteral("UPDATE 所属 SET ヨミガナ = 'ﾐﾅﾄ' WHERE 所属番号 = 7"));
    EXPECT_FALSE(loaded.conflicts(7, grid, 1, stored(7), loaded.base(7, {})).any());

    // ... and then the name too.
    gdbMain.Execute(QStringLiteral("UPDATE 所属 SET 所属名 = 'みなと' WHERE 所属番号 = 7"));
    const StoredRow now = stored(7);
    EXPECT_EQ(loaded.conflicts(7, grid, 1, now, loaded.base(7, {})).cols, std::vector<int>{2});

    // Once the operator agreed to write over it, only a change after that counts.
    const std::map<qint32, StoredRow> agreed{{7, now}};
    EXPECT_FALSE(loaded.conflicts(7, grid, 1, stored(7), loaded.base(7, agreed)).any());

    gdbMain.Execute(QStringLiteral("DELETE FROM 所属 WHERE 所属番号 = 7"));
    const GridRowConflict gone = loaded.conflicts(7, grid, 1, stored(7), loaded.base(7, agreed));
    EXPECT_TRUE(gone.deleted);
    EXPECT_TRUE(gone.cols.empty());
}

}  // namespace
