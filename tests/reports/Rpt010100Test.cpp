// The meet-settings sheet: what it prints from the stored settings, its pages and its
// class pages, on the preview page, the printer and into a PDF file.
#include <gtest/gtest.h>

#include <QFile>

#include "SheetMeet.h"
#include "platform/print/RecordingTarget.h"
#include "report/ReportDispatch.h"
#include "report/ReportRegistry.h"
#include "reports/MeetDocumentReports.h"
#include "reports/Rpt010100.h"
#include "support/FakePrinters.h"
#include "support/ScriptedFileDialogs.h"

namespace {

// Draws the sheet straight through funRpt010100 onto a recording target and looks texts up by page
// and position. The settings come from the test database, so a test stores its values before it
// draws.
class Rpt010100Test : public SheetMeetTest {
protected:
    // Draws pages first..last; returns the result.
    qint32 draw(RecordingTarget& t, qint32 first, qint32 last) {
        // The view follows the target, so a test chooses between preview and printing just by how
        // it makes the target.
        return funRpt010100(t, first, last, t.isPrinter() ? DispatchView::Print : DispatchView::Preview);
    }
    // The text drawn at (x, y) on a page, or a null text.
    static QString at(const RecordingTarget& t, int page, double x, double y) {
        // A printer target collects several pages with the same coordinates, so the page has to
        // match too. It counts the pages drawn on this target, not the page numbers of the sheet.
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return text.text;
        return QString();
    }
};

}  // namespace

TEST_F(Rpt010100Test, SettingsPageCarriesTheStoredValues) {
    set("大会名1", QStringLiteral("第１回春季水泳大会"));
    set("大会名2", QStringLiteral("兼選考会"));
    set("開催地", QStringLiteral("東京辰巳"));
    set("始期間", QStringLiteral("2026/05/03"));
    set("終期間", QStringLiteral("2026/05/05"));
    set("選手エントリーチェック", 2);
    set("選手使用所属", 3);
    set("プール", 3);
    set("タッチ板", 4);
    set("使用水路予選", 10);
    set("使用水路準決勝", 8);
    set("使用水路決勝", 8);
    set("使用水路タイム決勝", 9);
    set("iHan", 2);
    set("組内最少人数", 3);
    set("bAve", true);
    set("団体名", 2);
    set("iUseDantai", 1);
    set("新記録上段", 0);
    set("新記録下段", 3);
    set("備考", QStringLiteral("注意事項\r\n二行目"));
    // Lane 2 gets box 5 and is switched off. The other lanes keep what the base meet gave them,
    // such as box 10 for lane 10.
    gdbMain.Execute(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 5, 班組使用水路 = 0 WHERE 番号 = 2"));

    RecordingTarget t(false);
    // The return value is the number of pages of the whole sheet, just one while no class pages
    // are printed.
    EXPECT_EQ(draw(t, 1, 1), 1);
    EXPECT_EQ(at(t, 1, 98, 15), QStringLiteral("大会設定"));
    EXPECT_EQ(at(t, 1, 185, 18), QStringLiteral(" 1"));
    EXPECT_EQ(at(t, 1, 90, 28), QStringLiteral("第１回春季水泳大会"));
    EXPECT_EQ(at(t, 1, 90, 32), QStringLiteral("兼選考会"));
    EXPECT_EQ(at(t, 1, 90, 36), QStringLiteral("東京辰巳"));
    EXPECT_EQ(at(t, 1, 90, 44), QStringLiteral("2026/05/03 ～ 2026/05/05"));
    // A period stored in another form shows as the screen shows it, as dates.
    set("始期間", QStringLiteral("2026/5/3"));
    set("終期間", QStringLiteral("20260505"));
    // A new target is needed because the first keeps its texts. The checks on t further down still
    // read the first drawing.
    RecordingTarget other(false);
    EXPECT_EQ(draw(other, 1, 1), 1);
    EXPECT_EQ(at(other, 1, 90, 44), QStringLiteral("2026/05/03 ～ 2026/05/05"));
    EXPECT_EQ(at(t, 1, 90, 48), QStringLiteral("なし"));
    EXPECT_EQ(at(t, 1, 90, 52), QStringLiteral("生年月日によるエントリーチェック"));
    EXPECT_EQ(at(t, 1, 90, 56), QStringLiteral("所属名３を使用"));
    EXPECT_EQ(at(t, 1, 50, 70), QStringLiteral("水路2"));
    // The lanes are listed 4 apart, so lane 2 is at 70 and lane 10 at 70 + 8 * 4 = 102.
    EXPECT_EQ(at(t, 1, 90, 70), QStringLiteral("ボックスNo. 5"));
    EXPECT_EQ(at(t, 1, 120, 70), QStringLiteral("使用しない"));
    EXPECT_EQ(at(t, 1, 90, 102), QStringLiteral("ボックスNo. 0"));  // lane 10, box 10
    EXPECT_EQ(at(t, 1, 120, 102), QStringLiteral("使用する"));
    EXPECT_EQ(at(t, 1, 90, 108), QStringLiteral("屋内・短水路"));
    EXPECT_EQ(at(t, 1, 90, 112), QStringLiteral("短水路・片側"));
    EXPECT_EQ(at(t, 1, 120, 118), QStringLiteral("10コース"));
    EXPECT_EQ(at(t, 1, 120, 122), QStringLiteral(" 8コース"));
    EXPECT_EQ(at(t, 1, 180, 126), QStringLiteral(" 9コース"));
    EXPECT_EQ(at(t, 1, 90, 132), QStringLiteral("平均"));
    EXPECT_TRUE(at(t, 1, 120, 132).isNull());  // no free-setting block
    EXPECT_EQ(at(t, 1, 90, 136), QStringLiteral("3人"));
    EXPECT_EQ(at(t, 1, 90, 140), QStringLiteral("行う"));
    EXPECT_EQ(at(t, 1, 90, 148), QStringLiteral("なし"));
    EXPECT_EQ(at(t, 1, 22, 154), QStringLiteral("印刷条件"));
    EXPECT_EQ(at(t, 1, 90, 174), QStringLiteral("地域団体名"));
    EXPECT_EQ(at(t, 1, 90, 186), QStringLiteral("旧番号"));
    EXPECT_EQ(at(t, 1, 120, 190), QStringLiteral("設定なし"));
    EXPECT_EQ(at(t, 1, 120, 194), QStringLiteral("クラス対象3"));
    // The note is split at its line breaks, and each line is drawn 4 below the one before.
    EXPECT_EQ(at(t, 1, 50, 200), QStringLiteral("注意事項"));
    EXPECT_EQ(at(t, 1, 50, 204), QStringLiteral("二行目"));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // Rules: the frame, solid section rules and the two dotted ones.
    int dotted = 0;
    // The comparison adds 1 for a dotted line and 0 for any other.
    for (const auto& line : t.lines()) dotted += line.style == DrawStyle::Dot;
    EXPECT_EQ(dotted, 2);
}

TEST_F(Rpt010100Test, FreeSeedingMovesTheLaterLinesDown) {
    set("iHan", 5);
    set("iHan1", 2);
    set("iHan2", 1);
    set("iHan3", 2);
    set("bMultiClass", true);
    set("iMultiClass2", 1);
    RecordingTarget t(false);
    draw(t, 1, 1);
    // Seeding 5 opens this block on the line of the seeding itself, 132, where the test above
    // finds nothing.
    EXPECT_EQ(at(t, 1, 120, 132), QStringLiteral("自由設定条件"));
    EXPECT_EQ(at(t, 1, 180, 132), QStringLiteral("登録№順"));
    EXPECT_EQ(at(t, 1, 180, 136), QStringLiteral("ｾﾝﾀｰｺｰｽ"));
    EXPECT_EQ(at(t, 1, 180, 140), QStringLiteral("最終組"));
    // The block needs two lines more, so what follows moves down by 8: the smallest heat size from
    // 136 to 144, the print conditions from 154 to 162.
    EXPECT_EQ(at(t, 1, 50, 144), QStringLiteral("組内最低人数"));
    EXPECT_EQ(at(t, 1, 90, 156), QStringLiteral("あり"));
    EXPECT_EQ(at(t, 1, 160, 156), QStringLiteral("優先順なし(混合)"));
    EXPECT_EQ(at(t, 1, 22, 162), QStringLiteral("印刷条件"));
    EXPECT_EQ(at(t, 1, 22, 208), QStringLiteral("備考"));
}

TEST_F(Rpt010100Test, RecordLinesFindTheirRecordNames) {
    // Only the two names added below may be found, so any names already stored have to go first.
    gdbMain.Execute(QStringLiteral("DELETE FROM 新記録名称"));
    const auto kind = [](int k, int n, const QString& name) {
        gdbMain.Execute(QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称) VALUES (?, ?, ?)"),
                        {k, n, name});
    };
    kind(0, 2, QStringLiteral("日本"));
    kind(300, 3, QStringLiteral("標準Ｃ"));
    struct Case {
        int upper;
        int lower;
        QString upperText;  // null: nothing printed
        QString lowerText;
    };
    // A negative setting looks in kind 0 under the number without its sign, so -2 finds number 2.
    // The value 300 is found as a kind, although its name has number 3. For -5 and 150 there is no
    // name and nothing is printed, while 10 needs no stored name.
    const Case cases[] = {
        {-2, 300, QStringLiteral("日本"), QStringLiteral("標準Ｃ")},
        {-5, 150, QString(), QString()},
        {20, 10, QString(), QStringLiteral("クラス対象10")},
    };
    for (const Case& c : cases) {
        set("新記録上段", c.upper);
        set("新記録下段", c.lower);
        RecordingTarget t(false);
        draw(t, 1, 1);
        EXPECT_EQ(at(t, 1, 120, 190), c.upperText) << c.upper;
        EXPECT_EQ(at(t, 1, 120, 194), c.lowerText) << c.lower;
    }
}

TEST_F(Rpt010100Test, ClassPagesHoldHundredClassesInTwoColumns) {
    set("クラス分け", true);
    // One settings page and 250 classes at 100 a page: 1 + 3 = 4 pages.
    addClasses(250);

    RecordingTarget count(true);
    // Counting returns the total of four pages, though only page 1 is asked for, and draws
    // nothing. The flag is global and has to go back to 0, or the drawings below would stay empty
    // as well.
    giCountOnly = -1;
    EXPECT_EQ(draw(count, 1, 1), 4);
    EXPECT_TRUE(count.texts().empty());
    giCountOnly = 0;

    RecordingTarget page3(false);
    EXPECT_EQ(draw(page3, 3, 3), 4);
    // The sheet prints its own page number 3, while on this target it is the first page drawn.
    EXPECT_EQ(at(page3, 1, 185, 18), QStringLiteral(" 3"));
    EXPECT_EQ(at(page3, 1, 18, 38), QStringLiteral("  101"));
    EXPECT_EQ(at(page3, 1, 110, 38), QStringLiteral("  151"));
    EXPECT_EQ(at(page3, 1, 110, 38 + 5 * 49), QStringLiteral("  200"));
    EXPECT_EQ(at(page3, 1, 36, 38), QStringLiteral("クラス101           ｸﾗｽ         "));
    EXPECT_EQ(at(page3, 1, 128, 30), QStringLiteral("クラス名"));

    RecordingTarget last(false);
    draw(last, 4, 4);
    // The last 50 classes fill the left column exactly, so nothing is drawn in the right one.
    EXPECT_EQ(at(last, 1, 18, 38 + 5 * 49), QStringLiteral("  250"));
    EXPECT_TRUE(at(last, 1, 110, 38).isNull());

    RecordingTarget printer(true);
    EXPECT_EQ(draw(printer, 1, 4), 4);
    // The document is closed before the drawn pages are counted.
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 4);
    EXPECT_EQ(at(printer, 1, 90, 48), QStringLiteral("あり"));
    EXPECT_EQ(at(printer, 2, 18, 38), QStringLiteral("    1"));
    EXPECT_EQ(at(printer, 4, 18, 38), QStringLiteral("  201"));
}

TEST_F(Rpt010100Test, ClassesAreLeftOutWhileNotUsed) {
    set("クラス分け", false);
    addClasses(3);
    RecordingTarget t(true);
    // The classes are stored, but the switch in the settings decides: no class page is counted.
    EXPECT_EQ(draw(t, 1, 1), 1);
}

TEST_F(Rpt010100Test, ExactlyHundredClassesGiveNoEmptyPage) {
    set("クラス分け", true);
    addClasses(100);
    RecordingTarget t(true);
    // A hundred classes fill page 2 to its last line. The total must stay 2 and not open a third
    // page for the classes that would follow.
    EXPECT_EQ(draw(t, 1, 2), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);
}

TEST_F(Rpt010100Test, NoSettingsRowWarnsAndOtherIdsDrawNothing) {
    RecordingTarget t(false);
    // With the id of another sheet the function returns 0 without a message, which sets this case
    // apart from missing settings.
    gsRptID = QStringLiteral("Rpt010200");
    EXPECT_EQ(draw(t, 1, 1), 0);
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // The right id has to be back first, so that the next 0 comes from the deleted settings row.
    gsRptID = kMeetSettingsSheetId;
    gdbMain.Execute(QStringLiteral("DELETE FROM 大会設定"));
    EXPECT_EQ(draw(t, 1, 1), 0);
    // This must be an ASSERT, because the next line reads the first prompt.
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("funRpt010100該当ﾃﾞｰﾀがありません。 "));
    // Both calls used the same target, so this covers the foreign id and the missing row together.
    EXPECT_TRUE(t.texts().empty());
}

TEST_F(Rpt010100Test, PrintsIntoAPdfFileThroughTheEngine) {
    // SubPrint() takes no arguments and works from the registered reports and the global settings,
    // so the registration comes before it.
    registerMeetDocumentReports();
    set("大会名1", QStringLiteral("ＰＤＦ確認大会"));
    set("クラス分け", true);
    addClasses(3);
    FakePrinters printers;  // no printer installed: the job goes into a PDF file
    ScriptedFileDialogs dialogs;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    // The answer has to be waiting before SubPrint() runs, as the file name is asked for during
    // the call.
    dialogs.answer(pdf);
    EXPECT_TRUE(SubPrint());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the signature at the start of the file is checked, not what the page shows.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // Naming a path in this variable keeps a copy to look at. QFile::copy does not overwrite, so
    // an existing file at that path stays as it is.
    if (qEnvironmentVariableIsSet("MIORA_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("MIORA_KEEP_PDF"));
}
