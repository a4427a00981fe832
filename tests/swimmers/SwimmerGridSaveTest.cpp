// The write of the swimmer list's rows without its screen: deleted swimmers first,
// a free number for a new row, a number another terminal took meanwhile refused,
// the entries under the sex stored now, a swimmer deleted meanwhile stored again
// with its entries, and a failed write named with its row.
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "support/MeetFixture.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerGridSave.h"

namespace {

SwimmerGridSaveRow typedRow(int row, qint32 stored, qint32 number, const QString& name, qint16 sex = 1) {
    SwimmerGridSaveRow r;
    r.row = row;
    r.stored = stored;
    r.edited = true;
    r.record.number = number;
    r.record.name = name;
    r.record.sex = sex;
    r.fields = {QStringLiteral("選手番号"), QStringLiteral("氏名")};
    return r;
}

SwimmerGridSaveRow deletedRow(int row, qint32 stored) {
    SwimmerGridSaveRow r;
    r.row = row;
    r.stored = stored;
    r.deleted = true;
    r.record.number = stored;
    return r;
}

QString storedName(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = ?"), {number},
                                         dbOpenSnapshot);
    return rs.Eof() ? QStringLiteral("(none)") : rs.value(QStringLiteral("氏名")).toString().trimmed();
}

QList<int> entrySexes(qint32 number) {
    QList<int> sexes;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 性別 FROM エントリー WHERE 選手番号 = ? ORDER BY rowid"),
                                         {number}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) sexes << rs.value(QStringLiteral("性別")).toInt();
    return sexes;
}

EntryRecord freestyle() {
    EntryRecord e;
    e.stroke = QStringLiteral("自由形");
    e.distance = QStringLiteral(" 100m");
    e.time = QStringLiteral(" 1:02.00");
    return e;
}

EntryRecord backstroke() {
    EntryRecord e;
    e.stroke = QStringLiteral("背泳ぎ");
    e.distance = QStringLiteral("  50m");
    e.time = QStringLiteral("   33.00");
    return e;
}

class SwimmerGridSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.addSwimmer({.number = 5, .name = QStringLiteral("五番")})
            .addSwimmer({.number = 10, .name = QStringLiteral("十番")})
            .addEntry({.swimmer = 10});
    }
    MeetFixture meet;
};

TEST_F(SwimmerGridSaveTest, DeletedSwimmersGoFirstSoThatTheirNumberServesARowTyped) {
    SwimmerGridSaveInput in;
    in.rows = {typedRow(1, 0, 5, QStringLiteral("新五番")), deletedRow(2, 5)};
    const SwimmerGridSaveOutcome out = writeSwimmerRows(in);
    ASSERT_EQ(out.kind, SwimmerGridSaveOutcome::Saved) << out.description.toStdString();
    EXPECT_EQ(storedName(5), QStringLiteral("新五番"));
    EXPECT_EQ(out.written, std::vector<int>{1});
    EXPECT_TRUE(out.numbered.empty());
}

TEST_F(SwimmerGridSaveTest, ANewRowWithoutANumberTakesOnePastTheStoredAndTheTypedOnes) {
    // 11 is the next stored number, but row 2 was typed with it; row 3 comes after row 1.
    SwimmerGridSaveInput in;
    in.rows = {typedRow(1, 0, 0, QStringLiteral("一")), typedRow(2, 0, 11, QStringLiteral("二")),
               typedRow(3, 0, 0, QStringLiteral("三"))};
    in.typedNumbers = {5, 10, 11};
    const SwimmerGridSaveOutcome out = writeSwimmerRows(in);
    ASSERT_EQ(out.kind, SwimmerGridSaveOutcome::Saved) << out.description.toStdString();
    const std::vector<std::pair<int, qint32>> numbered{{1, 12}, {3, 13}};
    EXPECT_EQ(out.numbered, numbered);
    EXPECT_EQ(storedName(11), QStringLiteral("二"));
    EXPECT_EQ(storedName(12), QStringLiteral("一"));
    EXPECT_EQ(storedName(13), QStringLiteral("三"));
}

TEST_F(SwimmerGridSaveTest, ANumberAnotherSwimmerHoldsByNowIsRefusedNeverOverwritten) {
    struct Case {
        const char* what;
        SwimmerGridSaveRow row;
    } cases[] = {
        {"a new row typed with it", typedRow(4, 0, 5, QStringLiteral("後から"))},
        {"a stored swimmer renumbered to it", typedRow(4, 10, 5, QStringLiteral("十番"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwimmerGridSaveInput in;
        in.rows = {c.row};
        const SwimmerGridSaveOutcome out = writeSwimmerRows(in);
        EXPECT_EQ(out.kind, SwimmerGridSaveOutcome::NumberTaken);
        EXPECT_EQ(out.row, 4);
        EXPECT_EQ(out.number, 5);
        EXPECT_EQ(storedName(5), QStringLiteral("五番"));
        EXPECT_EQ(storedName(10), QStringLiteral("十番"));
    }
}

// The entries go with the whole save: what the screen showed of swimmer 10's entries
// (its one entry, 自由形 100m) is what they are compared with.
TEST_F(SwimmerGridSaveTest, TheEntriesTakeTheSexStoredNowNotTheOneTheRowShows) {
    // Another terminal made swimmer 10 female; the row, left alone here, still shows male.
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 性別 = 2 WHERE 選手番号 = 10"));
    SwimmerGridSaveRow row = typedRow(1, 10, 10, QStringLiteral("十番"), 1);
    row.edited = false;
    SwimmerGridSaveInput in;
    in.rows = {row};
    in.entryOwner = 1;
    in.entries = {freestyle(), backstroke()};
    const SwimmerGridSaveOutcome out = SwimmerGridSave({}, {{10, SwimmerStore::entryRows(10)}}).save(in);
    ASSERT_EQ(out.kind, SwimmerGridSaveOutcome::Saved) << out.description.toStdString();
    EXPECT_TRUE(out.written.empty());
    EXPECT_EQ(entrySexes(10), (QList<int>{1, 2}));  // the entry left as it was keeps what it had
    EXPECT_EQ(out.entriesNumber, 10);
    EXPECT_EQ(out.entriesWritten.size(), 2u);
}

TEST_F(SwimmerGridSaveTest, ASwimmerDeletedMeanwhileIsStoredAgainWithTheEntriesWritten) {
    const auto shown = SwimmerStore::entryRows(10);
    gdbMain.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 10"));
    gdbMain.Execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = 10"));
    SwimmerGridSaveRow row = typedRow(2, 10, 10, QStringLiteral("十番"), 2);
    row.edited = false;
    SwimmerGridSaveInput in;
    in.rows = {row};
    in.entryOwner = 2;
    in.entries = {freestyle()};
    const SwimmerGridSaveOutcome out = SwimmerGridSave({}, {{10, shown}}).save(in);
    ASSERT_EQ(out.kind, SwimmerGridSaveOutcome::Saved) << out.description.toStdString();
    EXPECT_EQ(out.written, std::vector<int>{2});
    EXPECT_EQ(storedName(10), QStringLiteral("十番"));
    EXPECT_EQ(entrySexes(10), QList<int>{2});
}

TEST_F(SwimmerGridSaveTest, AFailedWriteNamesItsRowOrTheEntries) {
    // The entries table gone: the swimmer is written, its entries fail.
    gdbMain.Execute(QStringLiteral("DROP TABLE エントリー"));
    SwimmerGridSaveInput in;
    in.rows = {typedRow(3, 5, 5, QStringLiteral("五番改"))};
    in.entryOwner = 3;
    in.entries = {freestyle()};
    SwimmerGridSaveOutcome out = SwimmerGridSave({}, {}).save(in);
    EXPECT_EQ(out.kind, SwimmerGridSaveOutcome::EntriesFailed);
    EXPECT_NE(out.error, 0);

    // A stored swimmer's delete fails on the missing entries table: its row is named.
    in.rows = {deletedRow(7, 10)};
    in.entryOwner = 0;
    out = writeSwimmerRows(in);
    EXPECT_EQ(out.kind, SwimmerGridSaveOutcome::RowFailed);
    EXPECT_EQ(out.row, 7);
}

// The whole save with another writer at work between the load and the save: what it
// changed in a field written here, in a swimmer deleted here or in the entries written
// here is named with its cell and nothing is written until the operator agrees; what
// it changed elsewhere is no concern.
class SwimmerGridSaveTwoWritersTest : public SwimmerGridSaveTest {
protected:
    void SetUp() override {
        SwimmerGridSaveTest::SetUp();
        load();
        two = meet.openSecondTerminal(twoWs);
    }
    // The swimmers as the screen loaded them.
    void load() {
        loaded = BaselineRows(swimmerGridFields());
        for (qint32 number : {5, 10})
            loaded.take(BaselineRows::readRow(QStringLiteral("選手マスター"), QStringLiteral("選手番号"), number), {number});
        shownEntries = {{10, SwimmerStore::entryRows(10)}};
    }
    // Swimmers 5 and 10 (with an entry) stored again as at the start, and loaded.
    void reset() {
        gdbMain.Execute(QStringLiteral("DELETE FROM 選手マスター"));
        gdbMain.Execute(QStringLiteral("DELETE FROM エントリー"));
        SwimmerGridSaveTest::SetUp();
        load();
    }
    SwimmerGridSaveInput input(const std::vector<SwimmerGridSaveRow>& rows, int entryOwner = 0) const {
        SwimmerGridSaveInput in;
        in.rows = rows;
        in.entryOwner = entryOwner;
        if (entryOwner != 0) in.entries = {freestyle()};
        in.captions = swimmerGridFields();
        return in;
    }
    static int col(const char* field) { return int(swimmerGridFields().indexOf(QString::fromUtf8(field))) + 1; }

    BaselineRows loaded{swimmerGridFields()};
    std::map<qint32, SwimmerGridSave::StoredEntries> shownEntries;
    Workspace twoWs;
    Database two;
};

TEST_F(SwimmerGridSaveTwoWritersTest, WhatAnotherWriterChangedUnderTheSaveIsNamedBeforeAnythingIsWritten) {
    SwimmerGridSaveRow renamed = typedRow(1, 5, 5, QStringLiteral("五番改"));
    renamed.fields = {QStringLiteral("氏名")};
    SwimmerGridSaveRow entriesOnly = typedRow(2, 10, 10, QStringLiteral("十番"));
    entriesOnly.edited = false;
    entriesOnly.fields = {};
    struct Case {
        const char* what;
        const char* sql;
        SwimmerGridSaveInput in;
        QStringList names;  // empty: saved
        int col;
        int row;
    };
    const Case cases[] = {
        {"the name, padded", "UPDATE 選手マスター SET 氏名 = '五番  ' WHERE 選手番号 = 5", input({renamed}),
         {"1行目 氏名"}, col("氏名"), 1},
        {"the reading only: not written here", "UPDATE 選手マスター SET カナ = 'ｺﾞﾊﾞﾝ' WHERE 選手番号 = 5", input({renamed}),
         {}, 0, 0},
        {"the swimmer edited here deleted", "DELETE FROM 選手マスター WHERE 選手番号 = 5", input({renamed}),
         {"1行目（削除されています）"}, 1, 1},
        {"a swimmer deleted here changed", "UPDATE 選手マスター SET 性別 = 2 WHERE 選手番号 = 10",
         input({deletedRow(3, 10)}), {"3行目（削除した選手 10 ）"}, 0, 0},
        {"a swimmer deleted here and gone already", "DELETE FROM 選手マスター WHERE 選手番号 = 10",
         input({deletedRow(3, 10)}), {}, 0, 0},
        {"an entry another writer added: not written here",
         "INSERT INTO エントリー (選手番号, 性別, 種目, 距離) VALUES (10, 1, '平泳ぎ', '  50m')", input({entriesOnly}, 2),
         {}, 0, 0},
        {"the entry changed here", "UPDATE エントリー SET エントリータイム = ' 1:05.00' WHERE 選手番号 = 10",
         input({entriesOnly}, 2), {"2行目 ｴﾝﾄﾘｰ 自由形 100m（ｴﾝﾄﾘｰﾀｲﾑ）"}, 1, 2},
        {"the entry changed here deleted", "DELETE FROM エントリー WHERE 選手番号 = 10", input({entriesOnly}, 2),
         {"2行目 ｴﾝﾄﾘｰ 自由形 100m（削除されています）"}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        two.Execute(QString::fromUtf8(c.sql));
        const QString before = storedName(5);
        SwimmerGridSave save(loaded, shownEntries);
        const SwimmerGridSaveOutcome first = save.save(c.in);
        if (c.names.isEmpty()) {
            EXPECT_EQ(first.kind, SwimmerGridSaveOutcome::Saved) << first.description.toStdString();
            continue;
        }
        ASSERT_EQ(first.kind, SwimmerGridSaveOutcome::OtherWrites);
        EXPECT_EQ(first.names, c.names);
        EXPECT_EQ(first.col, c.col);
        EXPECT_EQ(first.row, c.row);
        EXPECT_EQ(storedName(5), before) << "nothing written before the answer";
        // Asked again without a Yes, the same is named; after a Yes the save goes through.
        EXPECT_EQ(save.save(c.in).names, c.names);
        save.agree();
        EXPECT_EQ(save.save(c.in).kind, SwimmerGridSaveOutcome::Saved);
    }
}

TEST_F(SwimmerGridSaveTwoWritersTest, ANumberAnotherTerminalTookMeanwhileIsRefusedAndNothingIsKept) {
    two.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 性別) VALUES (12, '他端末', 1)"));
    SwimmerGridSave save(loaded, shownEntries);
    SwimmerGridSaveRow renamed = typedRow(1, 5, 5, QStringLiteral("五番改"));
    const SwimmerGridSaveOutcome out = save.save(input({renamed, typedRow(2, 0, 12, QStringLiteral("新人"))}));
    EXPECT_EQ(out.kind, SwimmerGridSaveOutcome::NumberTaken);
    EXPECT_EQ(out.row, 2);
    EXPECT_EQ(storedName(12), QStringLiteral("他端末"));
    EXPECT_EQ(storedName(5), QStringLiteral("五番")) << "the rows written before were rolled back";
}

TEST_F(SwimmerGridSaveTwoWritersTest, AnErrorOutsideARowsWriteIsTheSavesFailure) {
    gdbMain.Execute(QStringLiteral("DROP TABLE 選手マスター"));
    SwimmerGridSave save(loaded, shownEntries);
    const SwimmerGridSaveOutcome out = save.save(input({typedRow(1, 5, 5, QStringLiteral("五番改"))}));
    EXPECT_EQ(out.kind, SwimmerGridSaveOutcome::Failed);
    EXPECT_NE(out.error, 0);
}

}  // namespace
