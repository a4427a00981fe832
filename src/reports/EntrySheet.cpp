/*
 * Prepares and draws the ruled blocks of swimmers with their individual entries. individualEntries
 * reads the entries grouped by swimmer, sheetPages spreads the finished sheets over pages by line
 * count, and the header and drawSwimmerSheet draw them at fixed millimetre positions. The stroke
 * table ties these steps together: it decides which entries are kept and in which column each is
 * marked. Page filling counts lines while drawing uses heights, so the two have to be changed
 * together.
 */
#include "reports/EntrySheet.h"

#include <algorithm>

#include "common/ShiftJisText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/ColumnFit.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"

namespace {

// Chosen lines and block heights must agree. Eighteen swimmers of two lines and one of three make
// 39 lines and 18 x 12 + 16 = 232 mm, which from 57 reaches 289, just above the footer at 290.
constexpr int kLinesPerPage = 39;
constexpr double kFontSize = 11;

struct StrokeColumn {
    const char16_t* stroke;
    double markX;
};
// Names are compared whole, so a stroke must be spelt exactly like this. Each mark stands 1 mm
// left of its caption in funRpt020500HDR and inside the rules at 120, 131, 142 and so on; moving a
// column means changing all of these.
const StrokeColumn kStrokes[] = {
    {u"自由形", 123}, {u"背泳ぎ", 134}, {u"平泳ぎ", 145}, {u"バタフライ", 156}, {u"個人メドレー", 167},
};

const StrokeColumn* strokeColumn(const QString& stroke) {
    for (const StrokeColumn& c : kStrokes)
        if (stroke == QString::fromUtf16(c.stroke)) return &c;
    return nullptr;
}

// Removes full-width blanks as well as ordinary ones, but only at the end. School names pass
// through it both when stored as keys and when looked up, so differently padded names still meet.
QString rtrimmed(const QString& text) {
    QString out = text;
    while (out.endsWith(u' ') || out.endsWith(u'\u3000')) out.chop(1);
    return out;
}

}  // namespace

// The identity takes two lines even when there are no entries or only one.
int sheetLines(const SwimmerSheet& sheet) { return std::max<int>(2, int(sheet.entries.size())); }

std::vector<std::vector<size_t>> sheetPages(const std::vector<SwimmerSheet>& sheets) {
    std::vector<std::vector<size_t>> pages;
    int used = 0;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const int lines = sheetLines(sheets[i]);
        // With 37 lines used a swimmer of 2 still fits; with 38 a new page starts. A swimmer is
        // never split. The test for used > 0 keeps one with more than 39 lines from leaving an
        // empty page in front.
        if (pages.empty() || (used > 0 && used + lines > kLinesPerPage)) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(i);
        used += lines;
    }
    return pages;
}

QHash<qint32, std::vector<SheetEntry>> individualEntries() {
    QHash<qint32, std::vector<SheetEntry>> entries;
    // The fields are read by position below, so the order of the columns in this SELECT matters.
    // Sorting by rowid keeps a swimmer's entries in stored order.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 選手番号, 種目, 距離, クラス番号, エントリータイム FROM エントリー ORDER BY rowid"),
        dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString stroke = rs.Fields(1).Value().toString().trimmed();
        // Drawing relies on this: drawSwimmerSheet uses the column found for a stroke without
        // testing for null.
        if (!strokeColumn(stroke)) continue;
        entries[rs.Fields(0).Value().toInt()].push_back(
            {stroke, rs.Fields(2).Value(), rs.Fields(3).Value(), rs.Fields(4).Value()});
    }
    return entries;
}

QHash<QString, QString> schoolShortForms() {
    QHash<QString, QString> forms;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT sGaku, sGakuR FROM mt1300"), dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        forms.insert(rtrimmed(rs.Fields(0).Value().toString()), rtrimmed(rs.Fields(1).Value().toString()));
    return forms;
}

QString sheetSchoolText(const QHash<QString, QString>& shortForms, const QString& school, const QString& grade) {
    // A school type that is not in the table and one whose short form is blank both come out empty
    // here, and the grade is then dropped too.
    const QString form = shortForms.value(rtrimmed(school));
    if (form.isEmpty()) return QString();
    const qint32 g = funCLng(grade);
    return g != 0 ? form + QString::number(g) : form;
}

QString printedEntryTime(const QVariant& time) {
    const QString text = time.isNull() ? QString() : time.toString();
    // Blanks around the placeholder are ignored in the comparison only; a real time keeps its
    // blanks. "#1:05.20" prints as "01:05.20".
    if (time.isNull() || text.trimmed() == u"99:99.99") return QString();
    return funReplace(text, QStringLiteral("#"), QStringLiteral("0"));
}

qint32 funRpt020500HDR(ReportTarget& t, const QString& fontName, qint32 page, int sexFilter) {
    // Thin rules on every page (the footer of the page before leaves a thick line).
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    t.line(10, 15, 194, 0);
    t.line(10, 15, 0, 42);
    t.line(204, 15, 0, 42);
    // The inner rules run from 29 to 57 and the outer ones from 15 to 57, so they all end where
    // the first block begins and its own rules carry on.
    for (double x : {120.0, 131.0, 142.0, 153.0, 164.0, 175.0, 186.0}) t.line(x, 29, 0, 28);
    t.setFontName(fontName);
    t.setFontSize(11);
    t.textAt(185, 17, QStringLiteral("Page"));
    t.textAt(195, 17, funFormatAt(QString::number(page), 4));
    // For a sexFilter other than 1, 2 or 3 the suffix stays empty and the title stands alone.
    QString suffix;
    if (sexFilter == 1) suffix = QStringLiteral("(男子)");
    else if (sexFilter == 2) suffix = QStringLiteral("(女子)");
    else if (sexFilter == 3) suffix = QStringLiteral("(混合)");
    t.setFontSize(20);
    t.textAt(70, 19, QStringLiteral("エントリー一覧 ") + suffix);
    t.line(10, 29, 194, 0);
    t.setFontSize(11);
    const double strokeX[] = {124, 135, 146, 157, 168};
    const QStringList rows[] = {
        {QStringLiteral("自"), QStringLiteral("背"), QStringLiteral("平"), QStringLiteral("バ"), QStringLiteral("個")},
        {QStringLiteral("由"), QStringLiteral("泳"), QStringLiteral("泳"), QStringLiteral("タ"), QStringLiteral("人")},
        {QStringLiteral("形"), QStringLiteral("ぎ"), QStringLiteral("ぎ"), QStringLiteral("フ"), QStringLiteral("メ")},
    };
    // Stroke names are written downwards, a character every 4 mm. These three rows stand at 31, 35
    // and 39; the longer names go on with the single characters at 43, 47 and 51, where "|" is the
    // long-vowel mark turned upright.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) t.textAt(strokeX[c], 31 + 4 * r, rows[r][c]);
    t.textAt(11, 39, QStringLiteral("日水連ｺｰﾄﾞ"));
    t.textAt(39, 39, QStringLiteral("氏  名"));
    t.textAt(65, 39, QStringLiteral("所属名"));
    t.textAt(95, 39, QStringLiteral("学年"));
    t.textAt(106, 39, QStringLiteral("登録№"));
    t.textAt(176, 39, QStringLiteral("距離"));
    t.textAt(187, 39, QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
    t.textAt(157, 43, QStringLiteral("ラ"));
    t.textAt(168, 43, QStringLiteral("ド"));
    t.textAt(95, 47, QStringLiteral("年齢"));
    t.textAt(157, 47, QStringLiteral("イ"));
    t.textAt(168, 47, QStringLiteral("レ"));
    t.textAt(169, 51, QStringLiteral("|"));
    t.setDrawWidth(1);
    t.line(10, 57, 194, 0);
    SubDrawFOT(t, 10, 290, 195, 135);
    return 57;
}

double drawSwimmerSheet(ReportTarget& t, double top, const SwimmerSheet& s, bool classes) {
    // Here end is the right limit in mm, not a width: the name gets 64 - 39 = 25 mm. The fit is
    // worked out for kFontSize, so that size must be set before the first call.
    const auto put = [&](double x, double y, double end, const QString& font, const QString& text) {
        t.setFontName(font);
        t.textAt(x, y, fitColumn(text, end - x, kFontSize));
    };
    t.setFontSize(kFontSize);
    put(12, top + 2, 38, gsFontName2, s.fedCode);
    put(39, top + 2, 64, gsFontName1, s.name);
    put(65, top + 2, 94, gsFontName1, s.affName);
    put(95, top + 2, 107, gsFontName2, s.school);
    put(108, top + 2, 119, gsFontName2, funFormatAt(QString::number(s.number), 4));
    put(12, top + 6, 38, gsFontName2, s.newFedCode);
    put(39, top + 6, 64, gsFontName2, s.kana);
    put(65, top + 6, 94, gsFontName2, s.affKana);
    put(96, top + 6, 119, gsFontName2, s.age);

    t.setFontName(gsFontName2);
    // The first entry shares its height with the upper identity line and the second with the lower
    // one; further entries go on below in steps of 4 mm.
    for (size_t i = 0; i < s.entries.size(); ++i) {
        const SheetEntry& e = s.entries[i];
        const double y = top + 2 + 4 * double(i);
        const qint32 classNo = e.classNo.isNull() ? 0 : e.classNo.toInt();
        QString markText = QStringLiteral("○");
        // Class 3 prints as "○3"; class 0 or Null leaves the bare mark.
        if (classes && classNo != 0) markText += QString::number(classNo);
        t.textAt(strokeColumn(e.stroke)->markX, y, markText);
        t.textAt(175, y, e.distance.isNull() ? QString() : e.distance.toString());
        t.textAt(186, y, printedEntryTime(e.time));
    }

    // Up to two entries give 12 mm, three give 16, five give 24. The extra row leaves room between
    // the last entry and the closing rule.
    const double height = std::max<double>(3, double(s.entries.size()) + 1) * 4;
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    // Same positions as the rules of the header, so that the columns run through the page without
    // a break.
    for (double x : {10.0, 120.0, 131.0, 142.0, 153.0, 164.0, 175.0, 186.0, 204.0}) t.line(x, top, 0, height);
    // The closing rule is also the top edge of the next block, which therefore starts at top plus
    // the returned height.
    t.line(10, top + height, 194, 0);
    return height;
}
