/*
 * Draws the meet settings and, while classes are in use, the class list. One call reads all it
 * needs into a SheetData, derives the page count from it and then draws the requested pages from
 * that data alone. Page 1 is built from sections at fixed heights down to the seeding block, whose
 * length varies; the print conditions and remarks are placed relative to the y it returns. Class
 * pages depend only on the page number and the class list. The header has to be drawn before the
 * body, because it leaves its own font size set.
 */
#include "reports/Rpt010100.h"

#include <QDate>
#include <vector>

#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/PageWindow.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/MeetSettingsSheetText.h"
#include "meet/StoredDate.h"

namespace {

using namespace meetsheet;

constexpr int kClassesPerColumn = 50;
// Must stay twice kClassesPerColumn, since drawClassPage fills exactly two columns.
constexpr int kClassesPerPage = 100;

struct RecordKind {
    qint32 kind = 0;    // 記録区分番号
    qint32 number = 0;  // 記録名称番号
    QVariant name;      // 記録名称
};

struct LaneRow {
    QVariant box;
    QVariant used;
};

struct ClassRow {
    QVariant number;
    QVariant name;
    QVariant kana;
};

// What one call reads; the settings row stays open for its fields.
struct SheetData {
    Recordset settings;
    std::vector<RecordKind> kinds;
    std::vector<LaneRow> lanes;
    std::vector<ClassRow> classes;

    QVariant v(const QString& column) const { return settings.value(column); }
};

// Stops after an empty settings table and leaves the lists empty; funRpt010100 tests the same Eof
// again before it uses anything else. The other three tables are copied into vectors, so only the
// settings recordset is needed while drawing.
void readData(SheetData& d) {
    d.settings = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenSnapshot);
    if (d.settings.Eof()) return;

    Recordset kinds = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 新記録名称"), dbOpenSnapshot);
    for (; !kinds.Eof(); kinds.MoveNext())
        d.kinds.push_back({kinds.value(QStringLiteral("記録区分番号")).toInt(),
                           kinds.value(QStringLiteral("記録名称番号")).toInt(), kinds.value(QStringLiteral("記録名称"))});

    // The order matters: drawCourseSection pairs rows with lanes by position, so the third row is
    // printed as lane 3 whatever its number is.
    Recordset lanes = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM レーンボックス ORDER BY 番号"), dbOpenSnapshot);
    for (; !lanes.Eof(); lanes.MoveNext())
        d.lanes.push_back({lanes.value(QStringLiteral("レーンボックス")), lanes.value(QStringLiteral("班組使用水路"))});

    Recordset classes = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM クラス ORDER BY 番号"), dbOpenSnapshot);
    for (; !classes.Eof(); classes.MoveNext())
        d.classes.push_back({classes.value(QStringLiteral("番号")), classes.value(QStringLiteral("クラス名称")),
                             classes.value(QStringLiteral("カナ"))});
}

// Needs both the setting and at least one class. With the setting on and an empty class table the
// sheet stays at one page.
bool classesUsed(const SheetData& d) {
    const QVariant used = d.v(QStringLiteral("クラス分け"));
    return !used.isNull() && used.toBool() && !d.classes.empty();
}

qint32 pageCount(const SheetData& d) {
    if (!classesUsed(d)) return 1;
    const qint32 n = static_cast<qint32>(d.classes.size());
    // Rounds up to whole class pages: 100 classes give 1 + 199 / 100 = 2 pages, 101 give 1 + 200 /
    // 100 = 3.
    return 1 + (n + kClassesPerPage - 1) / kClassesPerPage;
}

// The name of a record kind, "" when there is no such row or it has no name.
QString recordName(const SheetData& d, qint32 kind, qint32 number) {
    // The first matching row wins, and the rows come in no stated order, so a kind and number pair
    // should occur once.
    for (const RecordKind& k : d.kinds)
        if (k.kind == kind && k.number == number) return funFieldValue(k.name, 6, 0).toString();
    return {};
}

// What a record line prints for its code.
QString recordLineText(const SheetData& d, const QVariant& code) {
    if (code.isNull()) return {};
    const qint32 c = code.toInt();
    if (c == 0) return QStringLiteral("設定なし");
    // A negative code names a record of kind 0: -3 looks up kind 0, number 3.
    if (c < 0) return recordName(d, 0, -c);
    if (c <= 10) return QStringLiteral("クラス対象") + QString::number(c);
    // Here the code is itself the kind, and its hundreds digit is the number: 300 looks up kind
    // 300, number 3. Codes 11 to 99 and those above 500 fall through to an empty text, for which
    // the caller prints nothing.
    if (c >= 100 && c <= 500) return recordName(d, c, c / 100);
    return {};
}

// ReportTarget::line takes a width and a height, so the right edge x2 is turned into a width here.
// The style stays set on the target for whatever is drawn next.
void rule(ReportTarget& t, double x1, double x2, double y, DrawStyle style) {
    t.setDrawStyle(style);
    t.line(x1, y, x2 - x1, 0);
}

// One line of the page: a caption at x 50 and its value at x 90.
void item(ReportTarget& t, double y, const QString& caption, const QString& value) {
    t.textAt(50, y, caption);
    if (!value.isEmpty()) t.textAt(90, y, value);
}

void drawMeetSection(ReportTarget& t, const SheetData& d) {
    t.textAt(22, 28, QStringLiteral("大会設定"));
    item(t, 28, QStringLiteral("大会名１"), vbCStr(d.v(QStringLiteral("大会名１"))));
    item(t, 32, QStringLiteral("大会名２"), vbCStr(d.v(QStringLiteral("大会名２"))));
    item(t, 36, QStringLiteral("開催地"), vbCStr(d.v(QStringLiteral("開催地"))));
    item(t, 40, QStringLiteral("会場"), vbCStr(d.v(QStringLiteral("sKaijo"))));
    item(t, 44, QStringLiteral("開催期間"),
         storedDateText(vbCStr(d.v(QStringLiteral("始期間")))) + QStringLiteral(" ～ ") +
             storedDateText(vbCStr(d.v(QStringLiteral("終期間")))));
    item(t, 48, QStringLiteral("クラス有無"),
         yesNoText(d.v(QStringLiteral("クラス分け")), QStringLiteral("あり"), QStringLiteral("なし")));
    item(t, 52, QStringLiteral("エントリーチェック"), entryCheckText(d.v(QStringLiteral("選手エントリーチェック"))));
    item(t, 56, QStringLiteral("選手使用所属"), affiliationText(d.v(QStringLiteral("選手使用所属"))));
    rule(t, 20, 200, 60, DrawStyle::Solid);
}

void drawCourseSection(ReportTarget& t, const SheetData& d) {
    t.textAt(22, 62, QStringLiteral("コース条件"));
    t.textAt(90, 62, QStringLiteral("レーンボックス"));
    t.textAt(120, 62, QStringLiteral("班組使用水路"));
    // All ten lane captions are printed even when fewer rows are stored; the missing ones just
    // have no box or use text. Rows after the tenth are not shown.
    for (int lane = 1; lane <= 10; ++lane) {
        const double y = 66 + 4 * (lane - 1);
        t.textAt(50, y, QStringLiteral("水路") + QString::number(lane));
        if (lane > static_cast<int>(d.lanes.size())) continue;
        const LaneRow& row = d.lanes[lane - 1];
        t.textAt(90, y, QStringLiteral("ボックスNo.") + twoPlaces(row.box));
        t.textAt(120, y, yesNoText(row.used, QStringLiteral("使用する"), QStringLiteral("使用しない")));
    }
    rule(t, 48, 200, 106, DrawStyle::Dot);
    item(t, 108, QStringLiteral("プール"), poolText(d.v(QStringLiteral("プール"))));
    item(t, 112, QStringLiteral("タッチ板"), touchPadText(d.v(QStringLiteral("タッチ板"))));
    rule(t, 48, 200, 116, DrawStyle::Dot);

    const auto lanes = [&](const QString& column) { return twoPlaces(d.v(column)) + QStringLiteral("コース"); };
    t.textAt(50, 118, QStringLiteral("使用水路"));
    t.textAt(90, 118, QStringLiteral("予選"));
    t.textAt(120, 118, lanes(QStringLiteral("使用水路予選")));
    t.textAt(90, 122, QStringLiteral("準決勝"));
    t.textAt(120, 122, lanes(QStringLiteral("使用水路準決勝")));
    t.textAt(90, 126, QStringLiteral("決勝"));
    t.textAt(120, 126, lanes(QStringLiteral("使用水路決勝")));
    t.textAt(150, 126, QStringLiteral("タイム決勝"));
    t.textAt(180, 126, lanes(QStringLiteral("使用水路タイム決勝")));
    rule(t, 20, 200, 130, DrawStyle::Solid);
}

// Returns s, the y of the line after the seeding method block.
double drawSeedingSection(ReportTarget& t, const SheetData& d) {
    const QVariant method = d.v(QStringLiteral("iHan"));
    t.textAt(22, 132, QStringLiteral("班組条件"));
    item(t, 132, QStringLiteral("班組方法"), hanMethodText(method));
    // s is 136 for most methods, right below the method line. Method 5 prints three extra lines at
    // 132, 136 and 140 on the right, so s becomes 144 and everything further down moves by 8.
    double s = 136;
    if (!method.isNull() && method.toInt() == 5) {
        t.textAt(120, 132, QStringLiteral("自由設定条件"));
        const auto freeLine = [&](double y, const QString& caption, const QString& value) {
            t.textAt(160, y, caption);
            if (!value.isEmpty()) t.textAt(180, y, value);
        };
        freeLine(132, QStringLiteral("優先順位"), hanOrderText(d.v(QStringLiteral("iHan1"))));
        freeLine(136, QStringLiteral("組内優先"), hanLaneText(d.v(QStringLiteral("iHan2"))));
        freeLine(140, QStringLiteral("開始組"), hanStartText(d.v(QStringLiteral("iHan3"))));
        s = 144;
    }
    // A Null minimum leaves the value blank instead of printing the unit without a number.
    const QVariant least = d.v(QStringLiteral("組内最少人数"));
    item(t, s, QStringLiteral("組内最低人数"), least.isNull() ? QString() : vbCStr(least) + QStringLiteral("人"));
    item(t, s + 4, QStringLiteral("数平均化"),
         yesNoText(d.v(QStringLiteral("bAve")), QStringLiteral("行う"), QStringLiteral("行わない")));
    item(t, s + 8, QStringLiteral("スタートリスト印刷"),
         yesNoText(d.v(QStringLiteral("bStartList")), QStringLiteral("行う"), QStringLiteral("行わない")));
    const QVariant multi = d.v(QStringLiteral("bMultiClass"));
    // Null and false both end in the else branch and print the setting as absent.
    if (!multi.isNull() && multi.toBool()) {
        item(t, s + 12, QStringLiteral("複数クラス指定"), QStringLiteral("あり"));
        t.textAt(120, s + 12, QStringLiteral("複数クラス指定処理"));
        const QString order = multiClassText(d.v(QStringLiteral("iMultiClass2")));
        if (!order.isEmpty()) t.textAt(160, s + 12, order);
    } else {
        item(t, s + 12, QStringLiteral("複数クラス指定"), QStringLiteral("なし"));
    }
    rule(t, 20, 200, s + 16, DrawStyle::Solid);
    return s;
}

// The closing rule is fixed at s + 62 and does not follow the number of lines. Lines start at s +
// 18 with a pitch of 4, so eleven fit, the last at s + 58: nine conditions plus the two record
// lines. A tenth condition would put the lower record line on the rule.
void drawPrintSection(ReportTarget& t, const SheetData& d, double s) {
    double y = s + 18;
    t.textAt(22, y, QStringLiteral("印刷条件"));
    for (const PrintConditionLine& line : printConditionLines()) {
        // Caption and value come from the same table entry, which also names the settings column,
        // so a new condition needs no change in this loop.
        item(t, y, line.caption, printConditionText(line.column, d.v(line.column)));
        y += 4;
    }
    t.textAt(50, y, QStringLiteral("表示新記録"));
    t.textAt(90, y, QStringLiteral("上段"));
    const QString upper = recordLineText(d, d.v(QStringLiteral("新記録上段")));
    if (!upper.isEmpty()) t.textAt(120, y, upper);
    y += 4;
    t.textAt(90, y, QStringLiteral("下段"));
    const QString lower = recordLineText(d, d.v(QStringLiteral("新記録下段")));
    if (!lower.isEmpty()) t.textAt(120, y, lower);
    rule(t, 20, 200, s + 62, DrawStyle::Solid);
}

// The caption shares its y with the first remark line. With s at 144 the text starts at 208, and
// sixteen lines start above the frame's bottom edge at 271.
void drawRemarks(ReportTarget& t, const SheetData& d, double s) {
    double y = s + 64;
    t.textAt(22, y, QStringLiteral("備考"));
    for (const QString& line : remarkLines(vbCStr(d.v(QStringLiteral("備考"))))) {
        t.textAt(50, y, line);
        y += 4;
    }
}

void drawSettingsPage(ReportTarget& t, const SheetData& d) {
    t.setFontName(gsFontName1);
    // The header leaves size 11 behind; the 4 unit line pitch of this page is used with size 10.
    t.setFontSize(10);
    drawMeetSection(t, d);
    drawCourseSection(t, d);
    const double s = drawSeedingSection(t, d);
    drawPrintSection(t, d, s);
    drawRemarks(t, d, s);
}

// A class page: classes 100 x (page - 2) + 1 onwards, 50 to a column.
void drawClassPage(ReportTarget& t, const SheetData& d, qint32 page) {
    const double top = funRpt010100HDR(t, gsFontName1, page);
    const size_t first = static_cast<size_t>(page - 2) * kClassesPerPage;
    for (int row = 0; row < kClassesPerPage && first + row < d.classes.size(); ++row) {
        const ClassRow& c = d.classes[first + row];
        const bool left = row < kClassesPerColumn;
        const double x = left ? 18 : 110;
        const double y = top + 5 * (row % kClassesPerColumn);
        t.setFontSize(11);
        // The number and the name use different fonts, so the font has to be switched twice for
        // every class.
        t.setFontName(gsFontName2);
        t.textAt(x, y, funFormatAt(vbCStr(c.number), 5));
        t.setFontName(gsFontName1);
        t.textAt(x + 18, y,
                 funFieldValue(c.name, 2, 20).toString() + funFieldValue(c.kana, 2, 12).toString());
    }
}

}  // namespace

// The vertical lines are given as lengths and must agree with the horizontal rules: on page 1, 9 +
// 262 = 271, and on a class page 9 + 279, 26 + 262 and 36 + 252 all end at 288. Changing the
// frame's bottom means changing each of them.
qint32 funRpt010100HDR(ReportTarget& t, const QString& fontName, qint32 page) {
    if (page == 1) {
        t.setDrawStyle(DrawStyle::Solid);
        for (double y : {9.0, 26.0, 271.0}) t.line(20, y, 180, 0);
        t.line(20, 9, 0, 262);
        t.line(200, 9, 0, 262);
        t.line(48, 26, 0, 245);
    } else {
        for (double y : {9.0, 26.0, 36.0, 288.0}) t.line(20, y, 180, 0);
        t.line(20, 9, 0, 279);
        t.line(200, 9, 0, 279);
        t.line(112, 26, 0, 262);
        t.line(30, 36, 0, 252);
        t.line(122, 36, 0, 252);
    }
    t.setFontName(fontName);
    t.setFontSize(11);
    t.textAt(24, 18, reportDateText(QDate::currentDate()));
    t.setFontSize(20);
    t.textAt(98, 15, QStringLiteral("大会設定"));
    t.setFontSize(11);
    t.textAt(175, 18, QStringLiteral("Page"));
    t.textAt(185, 18, ReportTarget::numberText(page));
    if (page != 1) {
        t.textAt(23, 30, QStringLiteral("No."));
        t.textAt(36, 30, QStringLiteral("クラス名"));
        t.textAt(115, 30, QStringLiteral("No."));
        t.textAt(128, 30, QStringLiteral("クラス名"));
        // drawClassPage takes its first row from this value, so it must stay below the caption
        // rule at y 36.
        return 38;
    }
    return 28;
}

qint32 funRpt010100(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView) {
    // Checked before the trapped run, so a call under another report ID reads no data and shows no
    // message.
    if (gsRptID != kMeetSettingsSheetId) return 0;
    qint32 pages = 0;
    return runTrapped(QStringLiteral("funRpt010100"), [&]() -> qint32 {
        SheetData d;
        readData(d);
        if (d.settings.Eof()) {
            SubNotFound(QStringLiteral("funRpt010100"));
            return 0;
        }
        pages = pageCount(d);
        // A count-only call ends here: it has read the data, but leaves lastPage and the target
        // alone.
        if (giCountOnly == -1) return pages;

        settleLastPage(target, pages, lastPage);
        drawPageWindow(target, pages, firstPage, lastPage, [&](qint32 page) {
            if (page == 1) {
                // The returned y is not needed, because the sections of page 1 carry their own
                // fixed heights, beginning at 28.
                funRpt010100HDR(target, gsFontName1, 1);
                drawSettingsPage(target, d);
            } else {
                drawClassPage(target, d, page);
            }
            return true;
        });
        return pages;
    });
}
