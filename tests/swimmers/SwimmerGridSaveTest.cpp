// The write of the swimmer list's rows without its screen: deleted swimmers first,
// a free number for a new row, a number another terminal took meanwhile refused,
// the entries under the sex stored now, a swimmer deleted meanwhile stored again
// with its entries, and a failed write named with its row.
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "support/MeetFixture.h"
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

TEST_F(SwimmerGridSaveTest, TheEntriesTakeTheSexStoredNowNotTheOneTheRowShows) {
    // Another terminal made swimmer 10 female; the row, left alone here, still shows male.
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 性別 = 2 WHERE 選手番号 = 10"));
    SwimmerGridSaveRow row = typedRow(1, 10, 10, QStringLiteral("十番"), 1);
    row.edited = false;
    SwimmerGridSaveInput in;
    in.rows = {row};
    in.entryOwner = 1;
    in.entries = {freestyle(), freestyle()};
    const SwimmerGridSaveOutcome out = writeSwimmerRows(in);
    ASSERT_EQ(out.kind, SwimmerGridSaveOutcome::Saved) << out.description.toStdString();
    EXPECT_TRUE(out.written.empty());
    EXPECT_EQ(entrySexes(10), (QList<int>{2, 2}));
    EXPECT_EQ(out.entriesNumber, 10);
    EXPECT_EQ(out.entriesWritten.size(), 2u);
}

TEST_F(SwimmerGridSaveTest, ASwimmerDeletedMeanwhileIsStoredAgainWithTheEntriesWritten) {
    gdbMain.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 10"));
    gdbMain.Execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = 10"));
    SwimmerGridSaveRow row = typedRow(2, 10, 10, QStringLiteral("十番"), 2);
    row.edited = false;
    SwimmerGridSaveInput in;
    in.rows = {row};
    in.entryOwner = 2;
    in.entries = {freestyle()};
    const SwimmerGridSaveOutcome out = writeSwimmerRows(in);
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
    SwimmerGridSaveOutcome out = writeSwimmerRows(in);
    EXPECT_EQ(out.kind, SwimmerGridSaveOutcome::EntriesFailed);
    EXPECT_NE(out.error, 0);

    // A stored swimmer's delete fails on the missing entries table: its row is named.
    in.rows = {deletedRow(7, 10)};
    in.entryOwner = 0;
    out = writeSwimmerRows(in);
    EXPECT_EQ(out.kind, SwimmerGridSaveOutcome::RowFailed);
    EXPECT_EQ(out.row, 7);
}

}  // namespace
