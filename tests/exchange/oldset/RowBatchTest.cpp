#include <gtest/gtest.h>

#include "exchange/oldset/RowBatch.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "support/MeetFixture.h"

namespace {

const QString kHead = QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ)");

// Rows over several full statements and a last, shorter one all arrive, each with its own values.
TEST(RowBatchTest, WritesEveryRowAcrossFullAndLastStatements) {
    MeetFixture meet;
    gdbMain.Execute(QStringLiteral("DELETE FROM クラス"));
    RowBatch batch(gdbMain, kHead, 3);
    constexpr int kRows = 700;  // two full statements of 333 rows and one of 34
    for (int n = 1; n <= kRows; ++n) batch.add({n, QStringLiteral("クラス%1").arg(n), QStringLiteral("ｸ%1").arg(n)});
    batch.flush();
    batch.flush();  // nothing held: writes nothing twice
    EXPECT_EQ(meet.count(QStringLiteral("クラス")), kRows);
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称, カナ FROM クラス ORDER BY 番号"), dbOpenSnapshot);
    for (int n = 1; n <= kRows; ++n, rs.MoveNext()) {
        ASSERT_FALSE(rs.Eof()) << n;
        EXPECT_EQ(rs.value(QStringLiteral("番号")).toInt(), n);
        EXPECT_EQ(rs.value(QStringLiteral("クラス名称")).toString().trimmed(), QStringLiteral("クラス%1").arg(n));
        EXPECT_EQ(rs.value(QStringLiteral("カナ")).toString().trimmed(), QStringLiteral("ｸ%1").arg(n));
    }
    rs.Close();
}

// Rows given value by value go in as rows given as lists do: in order, a short row padded
// with Nulls, across full statements and the last one, mixed with rows given as lists.
TEST(RowBatchTest, RowsGivenValueByValueAreWrittenAsLists) {
    MeetFixture meet;
    gdbMain.Execute(QStringLiteral("DELETE FROM クラス"));
    RowBatch batch(gdbMain, kHead, 3);
    constexpr int kRows = 400;
    for (int n = 1; n <= kRows; ++n) {
        const QString name = QStringLiteral("クラス%1").arg(n);
        if (n % 3 == 0)
            batch.addRow(n, name);  // no カナ: Null
        else if (n % 3 == 1)
            batch.addRow(qint16(n), name, QStringLiteral("ｸ%1").arg(n));
        else
            batch.add({n, name, QStringLiteral("ｸ%1").arg(n)});
    }
    batch.flush();
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称, カナ FROM クラス ORDER BY rowid"), dbOpenSnapshot);
    for (int n = 1; n <= kRows; ++n, rs.MoveNext()) {
        ASSERT_FALSE(rs.Eof()) << n;
        EXPECT_EQ(rs.value(QStringLiteral("番号")).toInt(), n);
        EXPECT_EQ(rs.value(QStringLiteral("クラス名称")).toString().trimmed(), QStringLiteral("クラス%1").arg(n));
        if (n % 3 == 0)
            EXPECT_TRUE(rs.value(QStringLiteral("カナ")).isNull()) << n;
        else
            EXPECT_EQ(rs.value(QStringLiteral("カナ")).toString().trimmed(), QStringLiteral("ｸ%1").arg(n));
    }
    EXPECT_TRUE(rs.Eof());
    rs.Close();
}

// Rows held in a batch are not in the table until flushed; a failing statement reports its error.
TEST(RowBatchTest, HoldsRowsUntilFlushedAndReportsAFailure) {
    MeetFixture meet;
    gdbMain.Execute(QStringLiteral("DELETE FROM クラス"));
    RowBatch batch(gdbMain, QStringLiteral("INSERT INTO クラス (番号, 存在しない列)"), 2);
    batch.add({1, QStringLiteral("x")});
    EXPECT_EQ(meet.count(QStringLiteral("クラス")), 0);
    EXPECT_THROW(batch.flush(), DbError);
}

// A failing row in a full batch fails the job with the engine's error: none of that
// statement's rows are written and the batch holds nothing afterwards; the next full
// batch writes its rows.
TEST(RowBatchTest, AFailingRowInAFullBatchFailsTheJobWithNothingOfItWritten) {
    MeetFixture meet;
    gdbMain.Execute(QStringLiteral("DELETE FROM クラス"));
    RowBatch batch(gdbMain, kHead, 3);
    constexpr int kFull = 333;  // rows of a full statement of three values each
    for (int n = 1; n < kFull; ++n) batch.add({n, QStringLiteral("クラス%1").arg(n), QStringLiteral("ｸ")});
    try {
        batch.add({5, QStringLiteral("重複"), QStringLiteral("ｸ")});
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(dberr::DuplicateKey, e.number());
    }
    EXPECT_EQ(meet.count(QStringLiteral("クラス")), 0);
    batch.flush();  // nothing held
    EXPECT_EQ(meet.count(QStringLiteral("クラス")), 0);
    for (int n = 1; n <= kFull + 1; ++n) batch.add({n, QStringLiteral("クラス%1").arg(n), QStringLiteral("ｸ")});
    EXPECT_EQ(meet.count(QStringLiteral("クラス")), kFull);
    batch.flush();
    EXPECT_EQ(meet.count(QStringLiteral("クラス")), kFull + 1);
}

// A batch on a database handle opened anew (a work file closed and opened again between
// its batches) writes its full batches through the file as it is open now.
TEST(RowBatchTest, FullBatchesFollowTheirDatabaseOpenedAnew) {
    MeetFixture meet;
    gdbMain.Execute(QStringLiteral("DELETE FROM クラス"));
    Workspace ws;
    Database db = ws.OpenDatabase(meet.path());
    RowBatch batch(db, kHead, 3);
    int next = 1;
    auto fullBatch = [&] {
        for (int r = 0; r < 333; ++r, ++next) batch.add({next, QStringLiteral("クラス%1").arg(next), QStringLiteral("ｸ")});
    };
    fullBatch();
    db.Close();
    db = ws.OpenDatabase(meet.path());
    fullBatch();
    EXPECT_EQ(meet.count(QStringLiteral("クラス")), 666);
    db.Close();
}

}  // namespace
