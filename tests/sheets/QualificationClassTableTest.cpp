// 資格級設定: the table's rows as the grid shows them, its text file, the data file read
// and checked as a whole before one transaction writes its times, and the window's
// update, output and print.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include "ProgramWindow.h"

#include "platform/db/MeetConnection.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/print/PdfTarget.h"
#include "platform/text/Cp932.h"
#include "report/OutputFolderBox.h"
#include "setup/ScreenHost.h"
#include "meet/GameSetting.h"
#include "sheets/QualificationClassTable.h"
#include "sheets/frmDataQRank.h"
#include "support/ExternalTool.h"
#include "support/FakePrinters.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Runs the table's functions and its window against a meet that the fixture fills with four rows
// of CLASS. Some tests call the functions directly; the others put a file's path into lblFilePath
// and press F2, which updates the table from it, then write the table with cmdCSV or print it with
// F4. The outcome is read back from the table, the grid, the written file, the recorded print jobs
// and the message boxes. The box count runs on through a test, so it is compared with the total so
// far.
class QualificationClassTableTest : public ::testing::Test {
protected:
    // Grade 5 goes in before grade 15 of the same event, so a test can tell the table's own order
    // from the order of entry. The last row has sex 7, stroke 9 and distance 9, codes without a
    // name.
    QualificationClassTableTest() {
        meet.setting(QStringLiteral("大会名1"), QStringLiteral("テスト大会")).setting(QStringLiteral("開催地"), QStringLiteral("東京"));
        row(1, 10, 1, 2, 5, QStringLiteral("   35.00"));
        row(1, 10, 1, 2, 15, QStringLiteral("   31.00"));
        row(2, 10, 5, 5, 3, QStringLiteral(" 6:00.00"));
        row(7, 12, 9, 9, 1, QStringLiteral("   40.00"));
        printers.recordJobs();
    }
    void row(int sex, int age, int stroke, int distance, int grade, const QString& time) {
        meet.insert(QStringLiteral("CLASS"), {{"性別", sex}, {"クラス年齢", age}, {"種目", stroke}, {"距離", distance},
                                             {"クラス", grade}, {"タイム", time}});
    }
    // Adds eighteen time fields to the keys given. QStringList::value gives an empty string past
    // the end of the list, so times may be short or empty. Three keys make the 21 fields of a
    // right line; two make 20 and four make 22, which is how the wrong counts are produced.
    static QString line(const QString& keys, const QStringList& times) {
        QStringList f = keys.split(u',');
        for (int i = 0; i < 18; ++i) f << times.value(i);
        return f.join(u',');
    }
    // The name is the same on each call, so a second file replaces the first. The check is an
    // EXPECT because an ASSERT returns without a value, which a function returning a string cannot
    // do.
    QString writeData(const QStringList& lines) {
        const QString path = dir.filePath(QStringLiteral("data.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& l : lines) f.write(cp932::encode(l) + "\r\n");
        return path;
    }
    QString time(int sex, int age, int stroke, int distance, int grade) {
        return meet.scalar(QStringLiteral("SELECT タイム FROM CLASS WHERE 性別 = ? AND クラス年齢 = ? AND 種目 = ? AND 距離 = ? AND クラス = ?"),
                           {sex, age, stroke, distance, grade}).toString();
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    FakePrinters printers{{QStringLiteral("Printer")}, QStringLiteral("Printer")};
    QTemporaryDir dir;
};

}  // namespace

TEST_F(QualificationClassTableTest, RowsShowCodesAsNamesAndGradesRightAligned) {
    const std::vector<QStringList> rows = qualificationRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{"男子", "10", "自由形", "  50m", "15級", "   31.00"}));
    EXPECT_EQ(rows[1], (QStringList{"男子", "10", "自由形", "  50m", " 5級", "   35.00"}));
    EXPECT_EQ(rows[2], (QStringList{"女子", "10", "個人メドレー", " 400m", " 3級", " 6:00.00"}));
    // Codes without a name leave their cells empty; the row itself stays, with its age, grade and
    // time.
    EXPECT_EQ(rows[3], (QStringList{"", "12", "", "", " 1級", "   40.00"}));
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    const QStringList lines = qualificationTextLines(rows, gs);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral(",テスト大会,,,,東京,"));
    EXPECT_EQ(lines[1], QStringLiteral("資格級設定"));
    EXPECT_EQ(lines[3], QStringLiteral("性別,クラス,種目,距離,級,タイム"));
    EXPECT_EQ(lines[5], QStringLiteral("男子,10,自由形,  50m, 5級,   35.00"));
    EXPECT_EQ(qualificationFileName(QDate(2026, 8, 2)), QStringLiteral("資格級設定_260802.txt"));
}

// The meet's names lose their single-byte padding only: a full-width blank before or
// after is part of the name, as the other files write it.
TEST_F(QualificationClassTableTest, TheMeetLineKeepsFullWidthBlanksOfTheNamesAndVenue) {
    meet.setting(QStringLiteral("大会名1"), QStringLiteral("　春季大会　 "))
        .setting(QStringLiteral("大会名2"), QStringLiteral("  第２部　"))
        .setting(QStringLiteral("開催地"), QStringLiteral("　東京"));
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    // Without rows the meet line is still made. The single-byte blank after the first name and the
    // two before the second are gone, the full-width ones stay.
    EXPECT_EQ(qualificationTextLines({}, gs).value(0), QStringLiteral(",　春季大会　,,第２部　,,　東京,"));
}

TEST_F(QualificationClassTableTest, TimeColumnsMapToStrokesAndDistances) {
    // Columns 1 to 6 are stroke 1 with distances 2 to 7, so column 3 gives distance 4. Strokes 2,
    // 4 and 5 start again at distance 2 in columns 7, 13 and 16. Column 18 skips a code: after 5,3
    // comes 5,5, the 400m medley. Columns 0 and 19 lie outside the time columns and give zeros.
    const std::pair<int, std::pair<int, int>> cases[] = {{1, {1, 2}},  {6, {1, 7}},  {7, {2, 2}}, {9, {2, 4}},
                                                         {13, {4, 2}}, {16, {5, 2}}, {17, {5, 3}}, {18, {5, 5}},
                                                         {0, {0, 0}},  {19, {0, 0}}};
    for (const auto& [column, codes] : cases) {
        // Zero is an expected answer, so the codes start at -1: a call that left them unset would
        // otherwise pass for columns 0 and 19.
        qint16 stroke = -1, distance = -1;
        subQRankEvent(column, stroke, distance);
        EXPECT_EQ(stroke, codes.first) << column;
        EXPECT_EQ(distance, codes.second) << column;
    }
}

TEST_F(QualificationClassTableTest, DataFilesAreCheckedWholeBeforeAnythingIsWritten) {
    // An empty errorStart means the file must be accepted without a message; otherwise the message
    // must begin with it. The number of times is compared for accepted files only.
    struct Case {
        QStringList lines;
        bool wrongFormat;
        QString errorStart;
        size_t times;
    };
    const QString ok = line(QStringLiteral("1,10,5"), {QStringLiteral("0:34.50"), QString(), QStringLiteral("1:05.23")});
    // The first line's field count decides the format: 20 or 22 there is the wrong format, while a
    // short second line is an error of content that names its line. The accepted file has 2 times
    // from ok, none from the line with a blank sex and 1 from the last line, whose extra field
    // does no harm: 3 in all. The last case has all 21 fields, but its times are empty.
    const Case cases[] = {
        {{line(QStringLiteral("1,10"), {})}, true, QStringLiteral("ファイル形式が違います。"), 0},           // 20 fields
        {{line(QStringLiteral("1,10,5,x"), {})}, true, QStringLiteral("ファイル形式が違います。"), 0},       // 22 fields
        {{ok, QStringLiteral("1,10,5")}, false, QStringLiteral("ファイルの内容が正しくありません。（2行目"), 0},
        {{ok, line(QStringLiteral("性別,クラス,級"), {})}, false, QStringLiteral("ファイルの内容が正しくありません。（2行目"), 0},
        {{ok, line(QStringLiteral("1,10,5"), {QStringLiteral("1:99.00")})}, false, QStringLiteral("ファイルの内容が正しくありません。（2行目 タイム1"), 0},
        {{ok, line(QStringLiteral(" ,x,y"), {}), line(QStringLiteral("2.5,10,5"), {QStringLiteral("99:99.99")}) + QStringLiteral(",extra")},
         false, QString(), 3},
        // A file without a time would update nothing.
        {{}, false, QStringLiteral("データがみつかりませんでした\r\n（q.txt）"), 0},
        {{ok.section(u',', 0, 2) + QString(18, u',')}, false, QStringLiteral("データがみつかりませんでした\r\n（q.txt）"), 0},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        for (const QString& l : c.lines) bytes += cp932::encode(l) + "\r\n";
        const QualificationFile file = readQualificationFile(textfile::textOfBytes(bytes, QStringLiteral("/in/q.txt")));
        EXPECT_EQ(file.wrongFormat, c.wrongFormat) << c.lines.join(u'|').toStdString();
        EXPECT_TRUE(c.errorStart.isEmpty() ? file.error.isEmpty() : file.error.startsWith(c.errorStart))
            << file.error.toStdString();
        if (file.error.isEmpty()) EXPECT_EQ(file.times.size(), c.times);
    }
    // Any line end, and none after the last line.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        // Two right lines of two times each make four, so a lone line feed or a lone carriage
        // return has to part the lines just as the pair does.
        const QualificationFile file = readQualificationFile(textfile::textOfBytes(cp932::encode(ok) + end + cp932::encode(ok)));
        EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
        EXPECT_EQ(file.times.size(), 4u);
    }
    const QualificationFile utf8 =
        readQualificationFile(textfile::textOfBytes("\xEF\xBB\xBF" + ok.toUtf8() + "\r\n", QStringLiteral("q.txt")));
    EXPECT_EQ(utf8.error, QStringLiteral("q.txt：文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい"));
    const QualificationFile file = readQualificationFile(textfile::textOfBytes(cp932::encode(ok) + "\r\n"));
    ASSERT_EQ(file.times.size(), 2u);
    // A zero minute is dropped and the rest padded to eight characters, the form the table stores.
    EXPECT_EQ(file.times[0].time, QStringLiteral("   34.50"));
    EXPECT_EQ(file.times[1].time, QStringLiteral(" 1:05.23"));
    // The second entry comes from the third time column, so its codes are those of column 3,
    // stroke 1 and distance 4; the empty field before it shifts nothing.
    EXPECT_EQ(file.times[1].stroke, 1);
    EXPECT_EQ(file.times[1].distance, 4);
}

TEST_F(QualificationClassTableTest, WindowUpdatesWritesAndPrints) {
    ScreenHost host;
    auto* form = host.open(new frmDataQRank);
    ASSERT_EQ(form->SS_Rank->maxRows(), 4);
    EXPECT_EQ(form->SS_Rank->text(5, 2), QStringLiteral(" 5級"));

    QTest::keyClick(form, Qt::Key_F2);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("更新ﾌｧｲﾙを選択してください。"));

    // A refused file changes nothing.
    form->lblFilePath->setText(writeData({line(QStringLiteral("1,10,5"), {QStringLiteral("   33.00")}), QStringLiteral("1,10")}));
    // The first line alone would set 33.00 for grade 5. The second has two fields and gets the
    // whole file refused, so the stored 35.00 must remain.
    QTest::keyClick(form, Qt::Key_F2);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(time(1, 10, 1, 2, 5), QStringLiteral("   35.00"));

    // 1:00.00 stands in the second time column, for which grade 15 has no row. It is passed over
    // without a message, because the other line does find its row.
    form->lblFilePath->setText(writeData({line(QStringLiteral("1,10,5"), {QStringLiteral("33.00")}),
                                          line(QStringLiteral("1,10,15"), {QString(), QStringLiteral("1:00.00")})}));
    QTest::keyClick(form, Qt::Key_F2);
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(time(1, 10, 1, 2, 5), QStringLiteral("   33.00"));
    EXPECT_EQ(time(1, 10, 1, 2, 15), QStringLiteral("   31.00"));  // an empty field keeps its limit
    EXPECT_EQ(form->SS_Rank->text(6, 2), QStringLiteral("   33.00"));

    form->folderBox->setFolder(dir.path());
    form->cmdCSV->click();
    const QString written = dir.filePath(qualificationFileName(QDate::currentDate()));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cp932::decode(file.readAll()).contains(QStringLiteral("\r\n男子,10,自由形,  50m, 5級,   33.00\r\n")));

    // Print: the question first; Cancel prints nothing.
    boxes.answer(vbCancel);
    QTest::keyClick(form, Qt::Key_F4);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("合計1ページ印刷されます。\r")));
    EXPECT_TRUE(printers.jobs().empty());
    // 57 rows on top of the four make 61, one more than a page of 60 holds, so the print must go
    // to two pages. They are put straight into the table, and the window shows them only after
    // subQRankLoad.
    for (int g = 20; g < 77; ++g) row(2, 12, 1, 3, g, QStringLiteral("   59.00"));
    form->subQRankLoad();
    ASSERT_EQ(form->SS_Rank->maxRows(), 61);
    boxes.answer(vbOK);
    QTest::keyClick(form, Qt::Key_F4);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("合計2ページ印刷されます。")));
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].pages, 2);
    EXPECT_FALSE(printers.jobs()[0].landscape);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(2).contains(QStringLiteral("2ページ  ")));
    QTest::keyClick(form, Qt::Key_F10);
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
}

TEST_F(QualificationClassTableTest, AFileThatMatchesNoRowIsToldAndSavesNothing) {
    ScreenHost host;
    auto* form = host.open(new frmDataQRank);
    // Sex 9 and age class 99: no row of the table.
    form->lblFilePath->setText(writeData({line(QStringLiteral("9,99,5"), {QStringLiteral("33.00")}),
                                          line(QStringLiteral("1,99,5"), {QStringLiteral("34.00")})}));
    QTest::keyClick(form, Qt::Key_F2);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("data.txt：どの行も資格級の行（性別・クラス・級）に合わないため、\r"
                                                          "更新しませんでした。")});
    EXPECT_EQ(time(1, 10, 1, 2, 5), QStringLiteral("   35.00"));
    EXPECT_EQ(form->SS_Rank->text(6, 2), QStringLiteral("   35.00"));
}

TEST_F(QualificationClassTableTest, ATableThatCouldNotBeReadIsNeitherWrittenNorPrinted) {
    // The table goes before the window is opened, so the reading at opening fails.
    meet.exec(QStringLiteral("DROP TABLE CLASS"));
    ScreenHost host;
    auto* form = host.open(new frmDataQRank);
    ASSERT_EQ(boxes.shown().size(), 1u);  // the reading's error
    form->folderBox->setFolder(dir.path());
    form->cmdCSV->click();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("資格級データを読み込めなかったため、出力できません。"));
    QTest::keyClick(form, Qt::Key_F4);
    EXPECT_TRUE(printers.jobs().empty());
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("資格級データを読み込めなかったため、出力できません。"));
}

TEST_F(QualificationClassTableTest, MenuOpensTheWindow) {
    ProgramWindow program;
    EXPECT_NE(qobject_cast<frmDataQRank*>(program.fromMenu(QStringLiteral("mnuSetQ"), QStringLiteral("frmDataQRank"))), nullptr);
}

TEST_F(QualificationClassTableTest, ThePrintIsAPortraitPdfOfSixtyRowsAPage) {
    // A period stored in other forms is printed as dates.
    meet.setting(QStringLiteral("始期間"), QStringLiteral("2026/8/1")).setting(QStringLiteral("終期間"), QStringLiteral("20260803"));
    // 70 rows and the fixture's four make 74: a full page of 60 and 14 on the second.
    for (int g = 20; g < 90; ++g) row(2, 12, 1, 3, g, QStringLiteral(" 1:%1.00").arg(g - 10));
    ScreenHost host;
    auto* form = host.open(new frmDataQRank);
    ASSERT_EQ(form->SS_Rank->maxRows(), 74);
    const QString file = dir.filePath(QStringLiteral("qrank.pdf"));
    PdfTarget pdf(file, QStringLiteral("印刷"));
    ASSERT_EQ(form->printTable(pdf), GridPrintResult::Printed);
    // Without pdftotext the test ends here, with only the row count and the print's result
    // checked.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return;
    const QString info = runTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2\\n")))) << info.toStdString();
    const QString out = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    for (const QString& expected : {QStringLiteral("資格級一覧表"), QStringLiteral("1ページ"), QStringLiteral("2ページ"),
                                    QStringLiteral("個人メドレー"), QStringLiteral("KAVRO Miora"),
                                    QStringLiteral("2026/08/01"), QStringLiteral("2026/08/03")})
        EXPECT_TRUE(out.contains(expected)) << expected.toStdString();
}
