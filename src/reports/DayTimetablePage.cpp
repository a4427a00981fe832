/*
 * Supplies what the day timetables share: the query for a period's events, the texts of an event
 * row, and the drawing of the page parts around the events. PageFrame::read collects the meet's
 * names, remarks and pool conditions once, and drawTop then prints them for a given day without
 * touching the database. Days are matched as text, so the pool conditions are stored under dayKey
 * and have to be looked up in the same form. drawFrame draws the fixed rules and captions, whose
 * positions fit the text positions set in the constants here.
 */
#include "reports/DayTimetablePage.h"

#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "reports/MeetDocumentPage.h"
#include "reports/MeetDocumentText.h"
#include "meet/GameSetting.h"
#include "meet/StoredDate.h"

using meetdoc::put;

namespace timetable {

namespace {

// Must not exceed the number of entries in kPoolY, which drawTop indexes by line with no check of
// its own.
constexpr int kPoolLinesPerDay = 3;
constexpr double kPoolX[] = {30, 65, 100, 135, 170};
// Each text line sits 2 mm below a rule of drawFrame: 234 lies between the rules at 232 and 240,
// 242 between 240 and 248.
constexpr double kPoolY[] = {234, 242, 250};
constexpr double kRemarkY[] = {266, 274, 282};

// A label and its value with the value's unit; the label alone (and the unit) for Null.
QString labelled(const QString& label, const QVariant& value, const QString& unit = QString()) {
    return label + vbCStr(value) + unit;
}

std::map<QString, std::vector<QStringList>> readPoolConditions() {
    std::map<QString, std::vector<QStringList>> pool;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM プールコンディション ORDER BY lUID"),
                                         dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<QStringList>& lines = pool[dayKey(rs.value(QStringLiteral("日付")))];
        // Rows come in lUID order, so the three lowest of a day stay. The loop goes on after a
        // full day because later rows may belong to other days.
        if (lines.size() >= kPoolLinesPerDay) continue;
        // The five texts stand in the order of kPoolX; drawTop reads exactly five per line.
        lines.push_back({labelled(QStringLiteral("時刻："), rs.value(QStringLiteral("時刻"))),
                         labelled(QStringLiteral("天気："), rs.value(QStringLiteral("天気"))),
                         labelled(QStringLiteral("室温："), rs.value(QStringLiteral("室温")), QStringLiteral("℃")),
                         labelled(QStringLiteral("水温："), rs.value(QStringLiteral("水温")), QStringLiteral("℃")),
                         labelled(QStringLiteral("湿度："), rs.value(QStringLiteral("湿度")), QStringLiteral("%"))});
    }
    return pool;
}

}  // namespace

// Reads the row the recordset stands on and does not move it, so the caller must have checked Eof
// and does the stepping.
EventRow eventRow(const Recordset& rs, bool printedNumbers, bool shortSex, const QString& className) {
    EventRow r;
    r.number = meetdoc::eventNumberText(printedNumbers, rs.value(QStringLiteral("印刷用番号")),
                                        rs.value(QStringLiteral("競技番号")));
    const QVariant sex = rs.value(QStringLiteral("性別"));
    r.sex = shortSex ? meetdoc::shortSexWord(sex) : meetdoc::sexWord(sex);
    r.className = className;
    r.distance = vbCStr(rs.value(QStringLiteral("距離")));
    r.stroke = vbCStr(rs.value(QStringLiteral("種目")));
    r.round = meetdoc::timetableRound(rs.value(QStringLiteral("予決")));
    r.heats = meetdoc::heatsText(rs.value(QStringLiteral("組")));
    r.time = vbCStr(rs.value(QStringLiteral("時間")));
    return r;
}

QString periodQuery(const QString& sideCondition, bool printedNumbers) {
    // The days compared as dates, whatever form each is stored in.
    return QStringLiteral("SELECT * FROM プログラム WHERE storeddate(日付) >= ? AND storeddate(日付) <= ?") + sideCondition +
           (printedNumbers ? QStringLiteral(" ORDER BY storeddate(日付),印刷用番号,競技番号")
                           : QStringLiteral(" ORDER BY storeddate(日付),競技番号"));
}

QVariantList periodValues() {
    return {gdtPeriod[0].toString(QStringLiteral("yyyy/MM/dd")), gdtPeriod[1].toString(QStringLiteral("yyyy/MM/dd"))};
}

// Only the name and the period enter the key, so two runs that differ in anything else share it.
QString jobKey(const QString& procName) {
    const QVariantList period = periodValues();
    return procName + QLatin1Char('|') + period[0].toString() + QLatin1Char('|') + period[1].toString();
}

QString dayKey(const QVariant& day) { return storedDateText(vbCStr(day)); }

PageFrame PageFrame::read(const GameSetting& gs) {
    PageFrame f;
    f.font1 = gsFontName1;
    f.font2 = gsFontName2;
    f.printNames = gs.大会名印刷 == 1;
    f.name1 = vbRTrim(gs.大会名1);
    f.name2 = vbRTrim(gs.大会名2);
    f.place = vbRTrim(gs.開催地) + QStringLiteral("  ") + vbRTrim(gs.sKaijo);
    f.firstDay = gs.始期間;
    f.poolConditions = gs.プールコンディション == 1;
    f.remarks = gs.備考欄 == 1;
    if (f.remarks) f.remarkLines = meetdoc::timetableRemarkLines(gs.備考);
    // Queried only when the meet prints pool conditions; otherwise the map stays empty and drawTop
    // does not look at it.
    if (f.poolConditions) f.pool = readPoolConditions();
    return f;
}

void PageFrame::drawTop(ReportTarget& t, const QString& day, double dayLineY) const {
    t.setFontSize(11);
    if (printNames) {
        put(t, font1, 20, 13, name1);
        put(t, font1, 20, 19, name2);
        // Trimmed again because the joined text ends in the two separating blanks when sKaijo is
        // empty.
        put(t, font1, 20, 25, vbRTrim(place));
    }
    put(t, font2, 80, dayLineY, meetdoc::dayNumberText(day, firstDay));
    put(t, font2, 110, dayLineY, meetdoc::dayInWords(day));
    if (poolConditions) {
        // The day has to come in the form dayKey gives. A day written in another form finds no
        // entry, and its conditions are left blank without an error.
        const auto it = pool.find(vbTrim(day));
        if (it != pool.end())
            for (size_t line = 0; line < it->second.size(); ++line)
                for (int item = 0; item < 5; ++item) put(t, font2, kPoolX[item], kPoolY[line], it->second[line][item]);
    }
    if (remarks)
        for (int line = 0; line < remarkLines.size(); ++line) put(t, font2, 25, kRemarkY[line], remarkLines[line]);
}

void drawFrame(ReportTarget& t, const QString& fontName, double titleY, const std::vector<double>& rules) {
    t.setFontName(fontName);
    t.setFontSize(20);
    t.textAt(95, titleY, QStringLiteral("競泳競技"));
    t.setFontSize(12);
    t.textAt(90, 226, QStringLiteral("プールコンディション"));
    t.textAt(90, 258, QStringLiteral("備              　考"));
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    for (double y : rules) t.line(18, y, 185, 0);
    // Nine rules, 224 to 288. The step of 8 is exact in a double, so the last one is reached and
    // closes the frame, whose sides run from 10 over 278 to 288.
    for (double y = 224; y <= 288; y += 8) t.line(18, y, 185, 0);
    t.line(18, 10, 0, 278);
    t.line(203, 10, 0, 278);
    t.setFontSize(11);
}

}  // namespace timetable
