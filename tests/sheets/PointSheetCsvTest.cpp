// The totals sheet saved to and loaded from CP932 comma-separated files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/grid/SpreadGrid.h"
#include "platform/text/Cp932.h"
#include "sheets/PointSheetCsv.h"
#include "sheets/PointTotalsSheet.h"
#include "sheets/Pointsub.h"

namespace {

class PointSheetCsvTest : public ::testing::Test {
protected:
    PointSheetCsvTest() {
        setupTotalsGrid(grid, subUnitCaptionSet(2));
        grid.setMaxRows(2);
        const QStringList a{"1", "   1", "東京,SC", "25.0", "1", "3", "5.0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        const QStringList b{"2", "   2", "大阪", "12.5", "", "1", "0.0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0"};
        for (int c = 1; c <= kTotalsCols; ++c) {
            grid.setText(c, 1, a[c - 1]);
            grid.setText(c, 2, b[c - 1]);
        }
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    SpreadGrid grid;
};

}  // namespace

TEST_F(PointSheetCsvTest, SaveAndLoadRoundTrip) {
    const QString file = path(QStringLiteral("new/folder/一般男子.csv"));
    EXPECT_EQ(savePointCsv(grid, file), std::nullopt);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QStringList lines = cp932::decode(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("順位,所属Ｎｏ．,所属名,得点,同得点修正,入賞者,リレー,１位,２位,３位,４位,５位,６位,７位,８位,９位,10位"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,   1,東京，SC,25.0,1,3,5.0,")));
    EXPECT_EQ(bytes, cp932::encode(cp932::decode(bytes)));  // stored in CP932

    const PointCsvRows read = readPointCsv(file);
    ASSERT_TRUE(read.error.isEmpty());
    SpreadGrid other;
    setupTotalsGrid(other, UnitCaptions{});
    loadPointCsvRows(other, read.rows);
    ASSERT_EQ(other.maxRows(), 2);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= kTotalsCols; ++c)
            EXPECT_EQ(other.text(c, r), grid.text(c, r).replace(u',', u'，')) << r << "," << c;
}

TEST_F(PointSheetCsvTest, AnEmptySheetSavesItsCaptionsOnly) {
    grid.setMaxRows(0);
    ASSERT_EQ(savePointCsv(grid, path(QStringLiteral("empty.csv"))), std::nullopt);
    const PointCsvRows read = readPointCsv(path(QStringLiteral("empty.csv")));
    EXPECT_TRUE(read.error.isEmpty());
    EXPECT_TRUE(read.rows.empty());
}

TEST_F(PointSheetCsvTest, BadFilesAreRefusedWhole) {
    const QByteArray head = "a\r\n";
    const QByteArray good = "1,1,x,2.0,,1,0.0,0,0,0,0,0,0,0,0,0,0\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const QString wrong = QStringLiteral("選択されたファイルの内容は間違っています。");
    const std::vector<Case> cases = {
        {"empty.csv", QByteArray(), wrong},
        {"short.csv", head + good + "1,2,3\r\n", wrong},
        {"long.csv", head + good + "1,1,x,y,2.0,,1,0.0,0,0,0,0,0,0,0,0,0,0\r\n", wrong},
        {"blank.csv", head + good + "\r\n" + good, wrong},
        {"notnumber.csv", head + "x,1,x,2.0,,1,0.0,0,0,0,0,0,0,0,0,0,0\r\n", wrong},
    };
    for (const Case& c : cases) {
        write(QString::fromLatin1(c.name), c.bytes);
        const PointCsvRows read = readPointCsv(path(QString::fromLatin1(c.name)));
        EXPECT_EQ(read.error, c.message) << c.name;
        EXPECT_TRUE(read.rows.empty()) << c.name;
    }
    const PointCsvRows missing = readPointCsv(path(QStringLiteral("none.csv")));
    EXPECT_EQ(missing.error, QStringLiteral("ファイルが存在しません。"));
}

TEST_F(PointSheetCsvTest, SavingOverAFileReplacesItAndAnUnwritablePathIsReported) {
    write(QStringLiteral("old.csv"), QByteArray(5000, 'x'));
    ASSERT_EQ(savePointCsv(grid, path(QStringLiteral("old.csv"))), std::nullopt);
    EXPECT_EQ(readPointCsv(path(QStringLiteral("old.csv"))).rows.size(), 2u);
    write(QStringLiteral("plainfile"), "x");
    EXPECT_EQ(savePointCsv(grid, path(QStringLiteral("plainfile/sub/a.csv"))),
              QStringLiteral("ファイルの経路は見つけられません。"));
    EXPECT_EQ(suggestedCsvName({QStringLiteral("01  一般"), QStringLiteral("03  シニア")}, 1),
              QStringLiteral("一般シニア女子.csv"));
}
