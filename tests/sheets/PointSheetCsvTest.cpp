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
#include "support/ScriptedMsgBox.h"

namespace {

// Saves a totals grid with savePointCsv and checks the bytes on disk, then reads files back with
// readPointCsv, which gives either rows or an error text. Putting the rows into a grid is a
// separate step, loadPointCsvRows, so a file can be judged before a sheet is changed. The fixture
// holds a filled two-row grid and a temporary directory, and its helpers save that grid or write
// raw bytes for the reader to judge.
class PointSheetCsvTest : public ::testing::Test {
protected:
    PointSheetCsvTest() {
        setupTotalsGrid(grid, subUnitCaptionSet(2));
        grid.setMaxRows(2);
        // The comma inside the name tests how a separator in a cell is saved, and the blanks
        // before the unit number must survive. The second row leaves the tie correction empty.
        const QStringList a{"1", "   1", "東京,SC", "25.0", "1", "3", "5.0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        const QStringList b{"2", "   2", "大阪", "12.5", "", "1", "0.0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0"};
        // Grid columns count from 1 and the lists from 0, so each list needs at least kTotalsCols
        // entries.
        for (int c = 1; c <= kTotalsCols; ++c) {
            grid.setText(c, 1, a[c - 1]);
            grid.setText(c, 2, b[c - 1]);
        }
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The sheet saved into the file `name`, read back as its lines.
    QStringList savedLines(const QString& name) {
        // nullopt means the save went well. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_EQ(savePointCsv(grid, path(name)), std::nullopt);
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return cp932::decode(f.readAll()).split(QStringLiteral("\r\n"));
    }
    // Opening for writing empties an existing file, so one name can serve many cases. A failed
    // ASSERT leaves only this helper, not the calling test.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Removes itself and all files in it when the fixture is destroyed.
    QTemporaryDir dir;
    SpreadGrid grid;
};

}  // namespace

TEST_F(PointSheetCsvTest, SaveAndLoadRoundTrip) {
    // Neither folder exists yet, so the save has to create both.
    const QString file = path(QStringLiteral("new/folder/一般男子.csv"));
    EXPECT_EQ(savePointCsv(grid, file), std::nullopt);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QStringList lines = cp932::decode(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("順位,所属Ｎｏ．,所属名,得点,同得点修正,入賞者,リレー,１位,２位,３位,４位,５位,６位,７位,８位,９位,10位"));
    // The comma in the name becomes a full-width one, so the line still splits into its 17 fields
    // without quoting.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,   1,東京，SC,25.0,1,3,5.0,")));
    EXPECT_EQ(bytes, cp932::encode(cp932::decode(bytes)));  // stored in CP932

    const PointCsvRows read = readPointCsv(file);
    ASSERT_TRUE(read.error.isEmpty());
    SpreadGrid other;
    setupTotalsGrid(other, UnitCaptions{});
    loadPointCsvRows(other, read.rows);
    ASSERT_EQ(other.maxRows(), 2);
    // The source grid still holds the plain comma, so the expected text is converted before
    // comparing. All other cells, blanks and empty ones included, must come back unchanged.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= kTotalsCols; ++c)
            EXPECT_EQ(other.text(c, r), grid.text(c, r).replace(u',', u'，')) << r << "," << c;
}

// A line break inside a cell is written as blanks, as in every text file of the program
// (a blank for each CR and each LF), and the sheet loads back with the blanks.
TEST_F(PointSheetCsvTest, ALineBreakInACellIsSavedAsBlanks) {
    grid.setText(3, 1, QStringLiteral("東京\r\nSC"));
    grid.setText(3, 2, QStringLiteral("大\n阪"));
    const QStringList lines = savedLines(QStringLiteral("一般男子.csv"));
    // One caption line and two sheet rows. A break written as it stands would push part of a row
    // onto a line of its own.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,   1,東京  SC,25.0,"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2,   2,大 阪,12.5,"))) << lines[2].toStdString();
    const PointCsvRows read = readPointCsv(path(QStringLiteral("一般男子.csv")));
    ASSERT_TRUE(read.error.isEmpty());
    ASSERT_EQ(read.rows.size(), 2u);
    // The rows leave out the caption line and count from 0, as do the fields, so this is the unit
    // name of the first sheet row.
    EXPECT_EQ(read.rows[0][2], QStringLiteral("東京  SC"));
}

// A unit name with a character CP932 lacks is saved with "?" in its place, and the
// operator is told which line changed.
TEST_F(PointSheetCsvTest, ANameCP932LacksIsSavedWithAQuestionMarkAndTold) {
    // Must exist before the save, so that the message box raised there is caught and its text
    // kept.
    ScriptedMsgBox boxes;
    // This character takes two UTF-16 units in a QString, yet must give a single question mark.
    grid.setText(3, 2, QStringLiteral("\U00020BB7田SC"));
    const QStringList lines = savedLines(QStringLiteral("一般男子.csv"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2,   2,?田SC,12.5,"))) << lines[2].toStdString();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].endsWith(QStringLiteral("\r\n一般男子.csv 3行目：\U00020BB7田SC"))) << boxes.prompts()[0].toStdString();
}

TEST_F(PointSheetCsvTest, AnEmptySheetSavesItsCaptionsOnlyAndSuchAFileIsNotLoadedOverASheet) {
    grid.setMaxRows(0);
    ASSERT_EQ(savePointCsv(grid, path(QStringLiteral("empty.csv"))), std::nullopt);
    const PointCsvRows read = readPointCsv(path(QStringLiteral("empty.csv")));
    // The message names the file without its folder.
    EXPECT_EQ(read.error, QStringLiteral("選択されたファイルの内容は間違っています。\r\nデータがみつかりませんでした\r\n（empty.csv）"));
    EXPECT_TRUE(read.rows.empty());
}

TEST_F(PointSheetCsvTest, BadFilesAreRefusedWholeNamingTheLine) {
    const QByteArray head = cp932::encode(QStringLiteral(
        "順位,所属Ｎｏ．,所属名,得点,同得点修正,入賞者,リレー,１位,２位,３位,４位,５位,６位,７位,８位,９位,10位\r\n"));
    // A valid line of 17 fields with an empty tie correction, from which the bad lines below are
    // made.
    const QByteArray good = "1,1,x,2.0,,1,0.0,0,0,0,0,0,0,0,0,0,0\r\n";
    // A data line with field `col` (1-17) replaced.
    const auto with = [&](int col, const QByteArray& value) {
        // The line end is cut off before splitting, or it would stick to field 17, and is put back
        // after joining.
        QList<QByteArray> fields = good.chopped(2).split(',');
        fields[col - 1] = value;
        return fields.join(',') + "\r\n";
    };
    const QString wrong = QStringLiteral("選択されたファイルの内容は間違っています。");
    // Builds the expected message. Lines count from 1 with the captions as the first, so the first
    // data line is 2; a column is named only when a single field is at fault.
    const auto at = [&](int line, const QString& column = QString()) {
        return wrong + QStringLiteral("\r\n（") + QString::number(line) + QStringLiteral("行目") +
               (column.isEmpty() ? QString() : QStringLiteral(" ") + column) + QStringLiteral("）");
    };
    struct Case {
        // Shown when a case fails, since all cases run in one loop.
        const char* what;
        QByteArray bytes;
        QString message;
    };
    const QString noData = wrong + QStringLiteral("\r\nデータがみつかりませんでした\r\n（bad.csv）");
    // First come files with no data or the wrong shape, then wrong encodings, then single fields.
    // In the encoding case 0x81 opens a two-byte character and 0x20 cannot close it. Ranks, tie
    // corrections and counts must be whole and not negative; points may have one decimal, so 2.25
    // is refused, and 1000000 is already too large.
    const std::vector<Case> cases = {
        {"no line at all", QByteArray(), noData},
        {"the captions alone", head, noData},
        {"the captions cut short", head.left(20), at(1)},
        {"captions that are no sheet's", "a\r\n" + good, at(1)},
        {"a short line", head + good + "1,2,3\r\n", at(3)},
        {"a long line", head + good + "1,1,x,y,2.0,,1,0.0,0,0,0,0,0,0,0,0,0,0\r\n", at(3)},
        {"a blank line", head + good + "\r\n" + good, at(3)},
        {"a line cut short", head + good + good.left(12), at(3)},
        {"a CR inside a line", head + "1,1,x\r,2.0,,1,0.0,0,0,0,0,0,0,0,0,0,0\r\n", at(2)},
        {"UTF-8", cp932::decode(head + good).toUtf8(),
         wrong + QStringLiteral("\r\nbad.csv：文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい")},
        {"bytes that are no CP932", head + "1,1,\x81\x20,2.0,,1,0.0,0,0,0,0,0,0,0,0,0,0\r\n", at(2)},
        {"rank not a number", head + with(1, "x"), at(2, QStringLiteral("順位"))},
        {"rank negative", head + with(1, "-5"), at(2, QStringLiteral("順位"))},
        {"rank with a fraction", head + with(1, "1.5"), at(2, QStringLiteral("順位"))},
        {"rank too large", head + with(1, "99999999999"), at(2, QStringLiteral("順位"))},
        {"points nan", head + with(4, "nan"), at(2, QStringLiteral("得点"))},
        {"points inf", head + with(4, "inf"), at(2, QStringLiteral("得点"))},
        {"points 1e300", head + with(4, "1e300"), at(2, QStringLiteral("得点"))},
        {"points of two decimals", head + with(4, "2.25"), at(2, QStringLiteral("得点"))},
        {"points too large", head + with(4, "1000000"), at(2, QStringLiteral("得点"))},
        {"tie correction negative", head + with(5, "-5"), at(2, QStringLiteral("同得点修正"))},
        {"tie correction with a fraction", head + with(5, "0.5"), at(2, QStringLiteral("同得点修正"))},
        {"placings not a number", head + with(6, cp932::encode(QStringLiteral("三"))), at(2, QStringLiteral("入賞者"))},
        {"relay points of two decimals", head + with(7, "1.25"), at(2, QStringLiteral("リレー"))},
        {"count of place 1 with a fraction", head + with(8, "0.5"), at(2, QStringLiteral("１位"))},
        {"count of place 10 negative", head + with(17, "-1"), at(2, QStringLiteral("10位"))},
        {"a bad line after good ones", head + good + good + with(9, "x"), at(4, QStringLiteral("２位"))},
    };
    for (const Case& c : cases) {
        write(QStringLiteral("bad.csv"), c.bytes);
        const PointCsvRows read = readPointCsv(path(QStringLiteral("bad.csv")));
        EXPECT_EQ(read.error, c.message) << c.what;
        // One bad line refuses the whole file: even when good lines come before it, no rows are
        // handed back.
        EXPECT_TRUE(read.rows.empty()) << c.what;
    }
    // Files as other programs save them: every line end, no end after the last line.
    for (const char* end : {"\n", "\r"}) {
        // replace changes its object, so it works on copies of the constants. The last line has no
        // end at all and must still count as the second row.
        write(QStringLiteral("ends.csv"), QByteArray(head).replace("\r\n", end) + QByteArray(good).replace("\r\n", end) + good.chopped(2));
        const PointCsvRows read = readPointCsv(path(QStringLiteral("ends.csv")));
        EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        EXPECT_EQ(read.rows.size(), 2u);
    }
    // What a sheet may hold: empty numbers, negative points, a whole number of points.
    write(QStringLiteral("fine.csv"), head + with(4, "-5") + with(4, "") + with(4, "12") + with(2, cp932::encode(QStringLiteral("ヤマダ"))));
    // Points may be negative, empty or without a decimal, unlike the tie correction, which may not
    // be negative. The unit number in field 2 may be text, so the line with katakana is accepted
    // too.
    const PointCsvRows fine = readPointCsv(path(QStringLiteral("fine.csv")));
    EXPECT_TRUE(fine.error.isEmpty()) << fine.error.toStdString();
    EXPECT_EQ(fine.rows.size(), 4u);
    const PointCsvRows missing = readPointCsv(path(QStringLiteral("none.csv")));
    // A missing file has its own message, without the wording about wrong contents.
    EXPECT_EQ(missing.error, QStringLiteral("ファイルが存在しません。"));
}

TEST_F(PointSheetCsvTest, SavingOverAFileReplacesItAndAnUnwritablePathIsReported) {
    write(QStringLiteral("old.csv"), QByteArray(5000, 'x'));
    ASSERT_EQ(savePointCsv(grid, path(QStringLiteral("old.csv"))), std::nullopt);
    // The old 5000 bytes are longer than the new sheet. Were the file not cut, the leftover x
    // characters would make a bad line and no rows would come back.
    EXPECT_EQ(readPointCsv(path(QStringLiteral("old.csv"))).rows.size(), 2u);
    write(QStringLiteral("plainfile"), "x");
    // A plain file stands where a folder is needed, so the path cannot be created and the save
    // returns a message.
    EXPECT_EQ(savePointCsv(grid, path(QStringLiteral("plainfile/sub/a.csv"))),
              QStringLiteral("ファイルの経路は見つけられません。"));
    // The leading number and blanks of each class name are dropped, the names are joined, and the
    // 1 adds 女子.
    EXPECT_EQ(suggestedCsvName({QStringLiteral("01  一般"), QStringLiteral("03  シニア")}, 1),
              QStringLiteral("一般シニア女子.csv"));
}
