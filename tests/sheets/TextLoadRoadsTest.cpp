// The CSV loads of the sheets given one sound file saved the ways other programs and
// failing media save it (CR LF, LF, CR alone, no final line end, UTF-8, cut inside its
// first line, empty, its captions alone): each either reads what the file holds, as
// from the CR LF file, or refuses it with the screen's own message naming the file or
// its line, and never gives an empty sheet to put over the shown one.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "sheets/PointSheetCsv.h"
#include "sheets/PointTotalsSheet.h"
#include "sheets/ResultsListCsv.h"
#include "support/TextFileKinds.h"

namespace {

const QString kWrong = QStringLiteral("選択されたファイルの内容は間違っています。");
const QString kNotCp932 = QStringLiteral("文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい");

class TextLoadRoadsTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The refusal of a file of a kind that holds no data: its encoding, or no line under
    // its captions; captions cut short are named by their line where they are checked.
    static QString refusal(const TextFileKind& kind, const QString& name, bool captionsChecked) {
        if (kind.name == u"UTF-8") return kWrong + QStringLiteral("\r\n") + name + QStringLiteral("：") + kNotCp932;
        if (captionsChecked && kind.name == u"cut inside its first line") return kWrong + QStringLiteral("\r\n（1行目）");
        return kWrong + QStringLiteral("\r\nデータがみつかりませんでした\r\n（") + name + QStringLiteral("）");
    }

    QTemporaryDir dir;
};

TEST_F(TextLoadRoadsTest, ResultsListSheets) {
    const auto line = [](int cols, const QString& first) {
        QStringList f{first};
        for (int c = 2; c <= cols; ++c) f << QStringLiteral("c%1").arg(c);
        return f.join(u',');
    };
    for (const int sheetIndex : {0, 2}) {
        const int cols = sheetIndex == 2 ? 11 : 21;
        const QStringList lines{line(cols, QStringLiteral("項目")), line(cols, QStringLiteral("一般男子")), line(cols, QString())};
        for (const TextFileKind& kind : textFileKinds(lines, true)) {
            SCOPED_TRACE(kind.name.toStdString() + " sheet " + std::to_string(sheetIndex));
            const ResultsCsvLoad load = readResultsCsv(write(QStringLiteral("成績.csv"), kind.bytes), sheetIndex);
            if (kind.readable) {
                ASSERT_TRUE(load.sheet.has_value()) << load.error.toStdString();
                EXPECT_EQ(load.sheet->rowCount(), 2);
                EXPECT_EQ(load.sheet->text(1, 1), QStringLiteral("一般男子"));
                EXPECT_EQ(load.sheet->text(cols, 2), QStringLiteral("c%1").arg(cols));
                continue;
            }
            EXPECT_FALSE(load.sheet.has_value());
            EXPECT_EQ(load.error, refusal(kind, QStringLiteral("成績.csv"), false));
        }
    }
}

TEST_F(TextLoadRoadsTest, PointTotalsSheet) {
    const QStringList lines{
        QStringLiteral("順位,所属Ｎｏ．,所属名,得点,同得点修正,入賞者,リレー,１位,２位,３位,４位,５位,６位,７位,８位,９位,10位"),
        QStringLiteral("1,   1,みなとＳＣ,25.0,1,3,5.0,1,0,0,0,0,0,0,0,0,0"),
        QStringLiteral("2,   2,大阪,12.5,,1,0.0,0,1,0,0,0,0,0,0,0,0")};
    for (const TextFileKind& kind : textFileKinds(lines, true)) {
        SCOPED_TRACE(kind.name.toStdString());
        const PointCsvRows read = readPointCsv(write(QStringLiteral("男子.csv"), kind.bytes));
        if (kind.readable) {
            EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
            ASSERT_EQ(read.rows.size(), 2u);
            EXPECT_EQ(read.rows[0][2], QStringLiteral("みなとＳＣ"));
            EXPECT_EQ(read.rows[1][kTotalsCols - 1], QStringLiteral("0"));
            continue;
        }
        EXPECT_TRUE(read.rows.empty());
        EXPECT_EQ(read.error, refusal(kind, QStringLiteral("男子.csv"), true));
    }
}

}  // namespace
