/*
 * Turns one results-query row into what a results sheet prints: times, marks, reason words, lap
 * splits and places. ResultRowReader fills a ResultRow, funLapCount puts the event's split figures
 * into a ResultLineState, and the two line printers draw from both through subPrintLaps and the
 * small text rules. The state is shared between calls, so the lap figures must be set for the
 * event, and legSwimmers for relays, before a row is drawn. Each printer returns the extra 5 mm
 * lines its marks took, and the dry-run variants get that number by running the same printer
 * against a CountingTarget.
 */
#include "reports/ResultLines.h"

#include <algorithm>
#include <stdexcept>

#include "common/FieldValue.h"
#include "common/LapText.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "meet/SwimmerAge.h"
#include "platform/db/DbLayer.h"
#include "platform/print/CountingTarget.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "reports/ResultPlaces.h"
#include "reports/StartListData.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"
#include "meet/ResultStatus.h"

namespace {

// Callers that test a status pass -1 for ifNull, so a Null status matches none of the codes 0 to 4
// instead of passing as 0, the normal one.
qint32 intOf(const QVariant& v, qint32 ifNull = 0) { return isNullValue(v) ? ifNull : v.toInt(); }

// Draws a text unless it is empty.
void put(ReportTarget& t, double x, double y, const QString& text) {
    if (!text.isEmpty()) t.textAt(x, y, text);
}

// The marks of a column as a printed column shows them; with onlyFirst the list is cut
// to its first mark. cut tells whether anything was dropped.
QStringList columnMarks(const QVariant& marks, bool onlyFirst, bool& cut) {
    // cut follows onlyFirst alone, so it is also true for a row with one mark or none. The relay
    // printer then leaves out the standard and the grade of that column.
    QStringList list = recordMarks(marks);
    cut = onlyFirst;
    if (onlyFirst && list.size() > 1) list = list.mid(0, 1);
    return list;
}

// A lap slot or a time as the lap lines print it: trimmed, "#" as "0".
QString lapTime(const QString& slot) { return vbTrim(funReplace(slot, QStringLiteral("#"), QStringLiteral("0"))); }

// Pads to 11 characters but does not shorten a longer text. A blank text becomes 11 blanks, which
// is not empty, so put() still passes it to the target.
QString rightIn11(const QString& text) { return vbTrim(text).rightJustified(11, u' '); }

// The relay's information line: final marks and standards, then " > 第一泳者 ; " and the
// grade, split marks and split standards of the first swimmer.
QString relayInfoLine(const ResultRow& row, int infoMode) {
    // infoMode 1 leaves out the standards and 2 leaves out the grade; other values show both. The
    // heading for the first swimmer appears just when there is something to put after it.
    QString finalPart = addMarkSlots(QString(), row.goalMarks);
    if (infoMode != 1) finalPart = addStandardWords(finalPart, row.standards);
    QString firstPart;
    if (infoMode != 2) firstPart = funAddComma(firstPart, vbCStr(row.grade));
    firstPart = addMarkSlots(firstPart, row.splitMarks);
    if (infoMode != 1) firstPart = addStandardWords(firstPart, row.splitStandards);
    if (firstPart.isEmpty()) return finalPart;
    return finalPart + QStringLiteral(" > 第一泳者 ; ") + firstPart;
}

// The relay's swimmer lines from the row's line y with r extra mark lines.
void relaySwimmerLines(const ResultRow& row, ReportTarget& t, double x, double y, qint16 r,
                       ResultLineState& st, int callerFlag) {
    t.setFontBold(false);
    // Each report has its own switch for reactions: callerFlag 0 reads reactKumi, any other value
    // reads reactEvent.
    const bool react = (callerFlag == 0 && st.reactKumi == 1) || (callerFlag != 0 && st.reactEvent == 1);
    int lineOffset = 0;
    for (int l = 1; l <= 4; ++l) {
        const QString number = funFieldValue(row.legs[l - 1], 6, 0).toString();
        if (number.isEmpty()) break;
        // Without a leg cache, or when the number is not found, the leg's line stays blank but
        // keeps its place, since lineOffset below still advances.
        const startlist::LegSwimmer* s =
            st.legSwimmers ? st.legSwimmers->find(static_cast<qint32>(funCLng(vbTrim(number)))) : nullptr;
        if (s) {
            // Must stay level with the lap lines of subPrintLaps, which start at y + 5 * r + 5.
            // With r = 0 and up to 4 splits a leg the swimmers stand at y + 5, 9, 13 and 17. With
            // 5 to 8 splits a leg takes two lap lines, and they stand at y + 5, 13, 21 and 29.
            const double ly = y + 4 * l + 5 * r + 4 * lineOffset + 1;
            t.setFontSize(8);
            t.textAt(x + 23, ly, ReportTarget::numberText(l));
            t.setFontSize(9);
            t.textIn(x + 30, ly, 53 - 30 - 1, vbCStr(s->name));
            t.setFontSize(8);
            t.textIn(x + 53, ly, 78 - 53 - 1, vbCStr(s->kana));
            t.setFontSize(9);
            put(t, x + 78, ly, resultSchoolText(st.schoolMode, s->schoolShort, s->grade, s->birth, st.reference));
            // The first swimmer has a start reaction; leg 2 takes takeOvers[0], leg 3 takeOvers[1]
            // and leg 4 takeOvers[2].
            if (react) t.textAt(x + 182, ly, reactionText(l == 1 ? row.reaction : row.takeOvers[l - 2]));
        }
        lineOffset = st.lapCount > 4 ? lineOffset + 1 : 0;
    }
}

// Extra lines of a split or final column whose next free line is `next`: 0 while it
// used no more than `free` lines, else next - 1.
qint16 columnLines(int next, int free) { return static_cast<qint16>(next <= free + 1 ? 0 : next - 1); }
// Takes off the entry that stands on the row's own line, and keeps 0 at 0. Three entries with two
// free lines give columnLines(4, 2) = 3 and so 2 extra lines; two entries give 0.
qint16 lessOne(qint16 n) { return n >= 1 ? n - 1 : 0; }

}  // namespace

// ---- The row ----

namespace {

// Where each column of a results query goes in a row.
using Slot = QVariant& (*)(ResultRow&);
// Pairs a query column with a function that returns a reference to the member it fills, so that
// array elements such as laps[1] can be listed like plain members.
struct ColumnSlot {
    const char* name;
    Slot slot;
};

// The lambda captures nothing and therefore converts to the plain function pointer Slot. The name
// is a narrow string read back with QString::fromUtf8, so these literals have to be compiled as
// UTF-8.
#define RESULT_COLUMN(name, member) \
    ColumnSlot { name, [](ResultRow& r) -> QVariant& { return r.member; } }

// The one list behind both reading and columnNames(): a column added here is fetched and named
// without further changes. Heat and lane are handled apart because they are plain integers, not
// QVariants.
const ColumnSlot kColumns[] = {
    RESULT_COLUMN("選手番号", number), RESULT_COLUMN("クラス番号", classNo),
    RESULT_COLUMN("事由入力ステータス", status), RESULT_COLUMN("事由表示", reasonDisplay),
    RESULT_COLUMN("失格泳者", disqualifiedSwimmer), RESULT_COLUMN("ゴール", goal),
    RESULT_COLUMN("新記録印刷マーク", goalMarks), RESULT_COLUMN("中間記録", split),
    RESULT_COLUMN("中間新記録マーク", splitMarks), RESULT_COLUMN("資格級", grade),
    RESULT_COLUMN("標準１", standards[0]), RESULT_COLUMN("標準２", standards[1]),
    RESULT_COLUMN("標準３", standards[2]), RESULT_COLUMN("標準４", standards[3]),
    RESULT_COLUMN("標準５", standards[4]), RESULT_COLUMN("中間標準１", splitStandards[0]),
    RESULT_COLUMN("中間標準２", splitStandards[1]), RESULT_COLUMN("中間標準３", splitStandards[2]),
    RESULT_COLUMN("中間標準４", splitStandards[3]), RESULT_COLUMN("中間標準５", splitStandards[4]),
    RESULT_COLUMN("リアクション", reaction), RESULT_COLUMN("引継ぎ１", takeOvers[0]),
    RESULT_COLUMN("引継ぎ２", takeOvers[1]), RESULT_COLUMN("引継ぎ３", takeOvers[2]),
    RESULT_COLUMN("第１泳者", legs[0]), RESULT_COLUMN("第２泳者", legs[1]),
    RESULT_COLUMN("第３泳者", legs[2]), RESULT_COLUMN("第４泳者", legs[3]),
    RESULT_COLUMN("ラップ１", laps[0]), RESULT_COLUMN("ラップ２", laps[1]),
    RESULT_COLUMN("ラップ３", laps[2]), RESULT_COLUMN("予備", spare),
    RESULT_COLUMN("名称1", name1), RESULT_COLUMN("カナ1", kana1),
    RESULT_COLUMN("所属名1", affiliation1), RESULT_COLUMN("所属名カナ1", affiliationKana1),
    RESULT_COLUMN("学校1", school1), RESULT_COLUMN("学年", schoolGrade),
    RESULT_COLUMN("生年月日", birth), RESULT_COLUMN("sGakuR", schoolShort),
    RESULT_COLUMN("加盟1", body1), RESULT_COLUMN("団体1", region1),
    RESULT_COLUMN("チーム番号", teamNumber), RESULT_COLUMN("名称2", name2),
    RESULT_COLUMN("カナ2", kana2), RESULT_COLUMN("学校2", school2),
    RESULT_COLUMN("加盟2", body2), RESULT_COLUMN("団体2", region2),
};

#undef RESULT_COLUMN

}  // namespace

// Defined here so that the header needs neither Field nor the slot type.
struct ResultRowReader::Columns {
    std::optional<Field> heat, lane;
    std::vector<std::pair<Field, Slot>> fields;  // the columns the query has
};

// Looks each column up by name once, so that reading a row costs no further name searches. Columns
// the query does not have are left out of the list.
ResultRowReader::ResultRowReader(const Recordset& rs) : m_columns(std::make_unique<Columns>()) {
    const auto find = [&](const QString& name) -> std::optional<Field> {
        if (!rs.hasField(name)) return std::nullopt;
        return rs.Fields(name);
    };
    m_columns->heat = find(QStringLiteral("組"));
    m_columns->lane = find(QStringLiteral("水路"));
    for (const ColumnSlot& c : kColumns)
        if (std::optional<Field> f = find(QString::fromUtf8(c.name))) m_columns->fields.emplace_back(*f, c.slot);
}

// Has to be defined after Columns is complete, because the unique_ptr deletes it here.
ResultRowReader::~ResultRowReader() = default;

QStringList ResultRowReader::columnNames() {
    QStringList names{QStringLiteral("組"), QStringLiteral("水路")};
    for (const ColumnSlot& c : kColumns) names << QString::fromUtf8(c.name);
    return names;
}

ResultRow ResultRowReader::read() const {
    ResultRow r;
    readInto(r);
    return r;
}

// Writes just the columns the query has. A fresh row keeps the others Null, and heat and lane 0,
// while a reused row keeps whatever it held there; reuse a row with the same reader.
void ResultRowReader::readInto(ResultRow& r) const {
    if (m_columns->heat) r.heat = intOf(m_columns->heat->Value());
    if (m_columns->lane) r.lane = intOf(m_columns->lane->Value());
    for (const auto& [field, slot] : m_columns->fields) slot(r) = field.Value();
}

// Repeats the whole column lookup on each call; a loop over many rows should hold one
// ResultRowReader instead.
ResultRow readResultRow(const Recordset& rs) { return ResultRowReader(rs).read(); }

// Takes a snapshot, so later changes to the settings or the gi options do not reach it. The lap
// figures stay 0 and legSwimmers null; the caller fills them before printing.
ResultLineState ResultLineState::of(const GameSetting& gs) {
    ResultLineState s;
    s.schoolMode = gs.学校;
    s.lapSetting = gs.ラップ;
    s.touchPad = gs.タッチ板;
    s.reference = meetReferenceDate(gs);
    s.lapPrint = giLapPrint;
    s.infoKumi = giInfoKumi;
    s.reactKumi = giReactKumi;
    s.reactEvent = giReactEvent;
    return s;
}

// ---- Lap splits ----

void funLapCount(const QString& distanceText, qint16 touchPad, qint16 lapSetting, qint16 lapPrint,
                 qint16& interval, qint16& lapCount, qint16& distance) {
    // The number is whatever stands before the first "m", trimmed: "  50m" gives 50.
    const qsizetype m = distanceText.indexOf(u'm');
    if (m < 0) throw std::runtime_error("距離に m がありません。");
    distance = static_cast<qint16>(funCInt(vbTrim(distanceText.left(m))));
    // With a setting outside 1 to 4 the interval keeps the value passed in, which for the state
    // overload is the interval of the event before.
    switch (touchPad) {
    case 2: interval = 100; break;
    case 3: interval = 25; break;
    case 1:
    case 4: interval = 50; break;
    default: break;
    }
    if (interval == 0) throw std::runtime_error("0 で除算しました。");
    // An interval of 100 ends the doubling, however many splits remain: 1500 m at 100 m is still
    // 15 sections.
    const auto tooMany = [&] { return double(distance) / interval > 9 && interval != 100; };
    // Doubles once at most: 800 m at 25 m goes to 50 m, and at 50 m to 100 m. The loop below goes
    // on until at most 9 sections remain or 100 m is reached, so 1500 m at 25 m ends at 100 m.
    if (distance == 800 && lapPrint == 1 && tooMany()) interval *= 2;
    if ((distance == 1500 && lapPrint == 1) || lapSetting == 1)
        while (tooMany()) interval *= 2;
    // The last section ends at the finish, whose time is printed as the goal, hence the minus 1:
    // 200 m at 50 m gives 3 splits. For 50 m at 100 m the result is -0.5, which rounds to 0, so no
    // laps are printed.
    lapCount = static_cast<qint16>(roundHalfEven(double(distance) / interval - 1));
}

// The state's interval is both input and output here, so the order of events matters when the
// touch-pad setting names no interval.
void funLapCount(const QString& distanceText, ResultLineState& state) {
    funLapCount(distanceText, state.touchPad, state.lapSetting, state.lapPrint, state.lapInterval, state.lapCount,
                state.lapDistance);
}

// The relay's total count lacks the finish, so 1 is added before sharing it among four legs: 400 m
// at 50 m has 7 splits, and (7 + 1) / 4 gives 2 a leg.
qint16 relayLegLapCount(qint16 lapCount) { return static_cast<qint16>(roundHalfEven((lapCount + 1) / 4.0)); }

void drawLapCaption(ReportTarget& t, double x, double y, qint64 metres) {
    t.setDrawWidth(1);
    t.box(x, y, 10, 3, qRgb(0, 235, 255));
    t.textAt(x, y, ReportTarget::numberText(metres));
}

// previousLine and x carry the position from call to call, so the caller passes the same two
// variables for a whole row and a new line number to start a new line. With fewer than 1 column,
// or an unknown rowKind, x stays as it was.
void subLapColumnX(qint16& previousLine, qint16 line, qint16 columns, const QString& kind, qint16& x,
                   const QString& rowKind) {
    if (line == previousLine) {
        x += 16;
        return;
    }
    previousLine = line;
    if (columns < 1) return;
    // Start positions by column count, chosen so that the last column ends up at the same x: 3
    // columns on a header start at 123 and go on to 139 and 155. Row texts start 2 mm further
    // left. More than 8 columns use the start for 8, as the row wraps there.
    static constexpr qint16 sensyuHeader[] = {155, 139, 123, 107, 91, 75, 59, 43};
    static constexpr qint16 teamRow[] = {140, 123, 106, 89};
    const int c = std::min<int>(columns, 8);
    const bool header = kind == QStringLiteral("H");
    if (rowKind == QStringLiteral("Sensyu"))
        x = sensyuHeader[c - 1] - (header ? 0 : 2);
    else if (rowKind == QStringLiteral("Team"))
        x = teamRow[std::min(c, 4) - 1] + (header ? 5 : 0);
}

QStringList resultLapSlots(const ResultRow& row) {
    QString lapText;
    // Padding and cutting each part to exactly 180 characters keeps the slots in step: slot 21
    // starts at the first character of the second part even when the first is short or Null.
    for (const QVariant& part : row.laps) lapText += vbCStr(part).leftJustified(180, u' ', true);
    QStringList lapSlots;
    subLapSplit(lapText, lapSlots);
    return lapSlots;
}

QString resultLapSlot(const ResultRow& row, int slot) {
    // Each column holds 20 whole slots of 9 characters (180, blank-padded).
    constexpr int kSlotWidth = 9, kSlotsPerColumn = 20;
    // Slot 8 is read from the first column at character 63, slot 21 from the second at 0. The slot
    // must be 1 to 60, as the index into laps is not checked here. The text needs its own variable
    // because the view below points into it.
    const QString column = vbCStr(row.laps[(slot - 1) / kSlotsPerColumn]);
    const qsizetype from = qsizetype((slot - 1) % kSlotsPerColumn) * kSlotWidth;
    // A column shorter than the slot's start gives an empty piece, which is padded back to 9
    // blanks and so reads as a blank slot.
    return lapSlotText(QStringView(column).mid(std::min(from, column.size()), kSlotWidth)
                           .toString()
                           .leftJustified(kSlotWidth, u' '));
}

// For a relay, st.lapCount must be the count for one leg (relayLegLapCount), since the loop runs
// through it four times. The split number d counts on over the legs, because the stored times run
// from the start of the race.
void subPrintLaps(const ResultRow& row, ReportTarget& t, double x, double y, int kind, ResultLineState& st) {
    const bool relay = kind == 2;
    const int status = intOf(row.status, -1);
    // With no swimmer recorded, a disqualification counts from leg 1, so the splits of all four
    // legs are held back.
    const int disqualified = intOf(row.disqualifiedSwimmer, 1);
    const QString rowKind = relay ? QStringLiteral("Team") : QStringLiteral("Sensyu");
    const int perLine = relay ? 4 : 8;
    int d = 1;
    qint16 lineNo = 0;
    qint16 previousLine = 0;
    double j = 0;
    QString legEnd;
    QString lastSlot;
    for (int pass = 1; pass <= (relay ? 4 : 1); ++pass) {
        const double yi = y + 4 * (pass - 1);
        // Reset for each leg, so after a relay it holds the lines of the last leg, and after an
        // individual row those of the whole row.
        st.lapLines = 0;
        qint16 colX = 1;
        bool anyLap = false;
        for (int l = 1; l <= st.lapCount; ++l) {
            // j is the extra depth from wrapped lines and is carried into the next leg, because yi
            // moves down just 4 mm a leg. With 7 splits a leg, leg 1 uses offsets 0 and 4, and leg
            // 2 starts at 4 + 4 = 8.
            if ((l - 1) % perLine == 0) {
                ++lineNo;
                ++st.lapLines;
                if (d == 1)
                    j = 0;
                else if (l != 1)
                    j += 4;
            }
            subLapColumnX(previousLine, lineNo, st.lapCount, QStringLiteral("D"), colX, rowKind);
            // Slots lie 25 m apart: at an interval of 50, the third split is 50 * 3 / 25 = slot 6,
            // the time at 150 m.
            const int slot = st.lapInterval * d / 25;
            // Guards the unchecked array index in resultLapSlot.
            if (slot < 1 || slot > 60) throw std::runtime_error("インデックスが有効範囲にありません。");
            lastSlot = resultLapSlot(row, slot);
            anyLap = true;
            QString text;
            // Leg 1 prints the stored times as they are; later legs print the time since the
            // previous leg ended. A leg begun at 1:00.00 with 1:31.50 stored shows the 31.5
            // seconds between. If either time is blank, the split stays blank.
            if (!relay || pass == 1) {
                text = lapTime(lastSlot);
            } else if (!isBlankText(lastSlot) && !isBlankText(legEnd)) {
                text = funTimeFormat(funTimeValue(lapTime(lastSlot)) - funTimeValue(legEnd));
            }
            // For a disqualified relay the splits stop at the leg concerned: with swimmer 3
            // disqualified, legs 1 and 2 are printed. d still advances for the legs left out.
            if (!(relay && status == 2 && disqualified <= pass)) put(t, x + colX - 5, yi + j, rightIn11(text));
            ++d;
        }
        // The last slot of this leg is the base that the next leg's splits are subtracted from.
        legEnd = anyLap ? lapTime(lastSlot) : vbSpace(8);
        // Going back 4 mm puts the running total on the leg's first line when the leg takes two
        // lines. A disqualified team gets no totals.
        if (relay && status != 2) put(t, x + 156, j != 0 ? yi + j - 4 : yi, rightIn11(legEnd));
    }
    // lastSlot is the end of leg 4 here. If it is blank, that leg has no total to show, so the
    // goal time is printed 4 mm below the leg's last line.
    if (relay && isBlankText(lastSlot)) put(t, x + 147, y + 16 + j, rightIn11(lapTime(vbCStr(row.goal))));
}

// ---- Shared result-row rules ----

qint16 funRecordMarkCount(const ResultRow& row) {
    // The same reckoning as columnLines with one free line, but from the marks alone; lines for a
    // grade or a standard are not included.
    const auto lines = [](const QVariant& marks) -> qint16 {
        const QString text = funFieldValue(marks, 6, 0).toString();
        if (text.isEmpty()) return 0;
        const int firstEmpty = static_cast<int>(recordMarks(marks).size()) + 1;
        return firstEmpty <= 2 ? 0 : static_cast<qint16>(firstEmpty - 1);
    };
    return lessOne(std::max(lines(row.splitMarks), lines(row.goalMarks)));
}

QString funGetStdMark(const ResultRow& row, int splitFlag) {
    const QVariant (&columns)[5] = splitFlag == 1 ? row.splitStandards : row.standards;
    for (const QVariant& c : columns)
        if (!isBlankText(vbCStr(c))) return funFieldValue(c, 2, 6).toString();
    return {};
}

QString funAddComma(const QString& text, const QString& item) {
    if (isBlankText(item)) return text;
    if (text.isEmpty()) return vbTrim(item);
    return text + u',' + vbTrim(item);
}

QString addMarkSlots(QString text, const QVariant& marks) {
    const QString column = funFieldValue(marks, 2, 30).toString();
    // Blank slots are skipped here, while recordMarks stops at the first empty one: marks in slots
    // 1 and 3 both reach the information line, but the mark column shows just the first.
    for (int start : {1, 11, 21}) text = funAddComma(text, funStrMidB(column, start, 10));
    return text;
}

QString addStandardWords(QString text, const QVariant (&standards)[5]) {
    for (const QVariant& s : standards) text = funAddComma(text, funStrField(vbCStr(s), 1, QStringLiteral(" ")));
    return text;
}

QString resultTimeText(const QVariant& time) {
    if (isNullValue(time)) return {};
    const QString t = time.toString();
    // Trimmed for the comparison only; the text returned keeps its stored blanks, and with them
    // its alignment.
    if (vbTrim(t) == QStringLiteral("99:99.99")) return {};
    return funReplace(t, QStringLiteral("#"), QStringLiteral("0"));
}

QStringList recordMarks(const QVariant& marks) {
    const QString column = funFieldValue(marks, 6, 0).toString();
    if (isBlankText(column)) return {};  // most rows: every slot blank
    QStringList parts;
    subSplit10(column, parts);
    QStringList out;
    // The parts are used from index 1, so parts[1] is the first slot.
    for (int i = 1; i <= 3; ++i) {
        if (parts[i].isEmpty()) break;
        out << funMidB(parts[i], 1, 6);
    }
    return out;
}

QString resultInfoLine(const ResultRow& row) {
    // Trimmed by hand because the grade opens the line without passing through funAddComma, which
    // trims the later items.
    QString finalPart = vbTrim(vbCStr(row.grade));
    finalPart = addMarkSlots(finalPart, row.goalMarks);
    finalPart = addStandardWords(finalPart, row.standards);
    QString splitPart = addMarkSlots(QString(), row.splitMarks);
    splitPart = addStandardWords(splitPart, row.splitStandards);
    if (splitPart.isEmpty()) return finalPart;
    return finalPart + QStringLiteral(" > 中間 ;") + splitPart;
}

QString reasonWord(const QVariant& status) {
    static const QString words[] = {QString(), QStringLiteral("棄権"), QStringLiteral("失格"),
                                    QStringLiteral("途中棄権"), QStringLiteral("OPEN")};
    // Null becomes -1 and fails the range check, so the array is not read outside 0 to 4.
    const int s = intOf(status, -1);
    return s >= 0 && s <= 4 ? words[s] : QString();
}

// Looks at the display code alone; whether the entrant is an open one is for the caller to check.
QString openReasonWord(const QVariant& reasonDisplay) {
    switch (intOf(reasonDisplay)) {
    case 8: return QStringLiteral("失格");
    case 9: return QStringLiteral("棄権");
    default: return {};
    }
}

QString reactionText(const QVariant& reaction) {
    return u'(' + funFieldValue(reaction, 4, 5).toString() + u')';
}

QString resultSchoolText(qint16 schoolMode, const QVariant& schoolShort, const QVariant& grade, const QVariant& birth,
                         const QDate& reference) {
    return startlist::schoolText(schoolMode, schoolShort, grade, birth, reference);
}

QString relaySchoolText(const ResultRow& row, const ResultLineState& state) {
    if (state.schoolMode == 3) {
        // A leg without a swimmer is passed as 0. If no sum comes back, the column stays empty.
        const auto leg = [&](int i) { return intOf(row.legs[i]); };
        const std::optional<qint16> sum = funCalcYear_Team(state.reference, leg(0), leg(1), leg(2), leg(3));
        return sum ? ReportTarget::numberText(*sum) : QString();
    }
    const QString school = vbCStr(row.school2);
    return vbTrim(school) == QStringLiteral("一般") ? QString() : school;
}

std::vector<qint32> resultPlaceNumbers(const std::vector<ResultRow>& rows) {
    std::vector<std::optional<qint32>> keys;
    keys.reserve(rows.size());
    for (const ResultRow& r : rows)
        keys.push_back(rankedTimeKey(r.number, r.status, r.goal));
    std::vector<qint32> places = placesByTime(keys);
    // Turns the negative numbers among the places into 0, the value that callers take as "no
    // place".
    for (qint32& place : places) place = std::max(place, 0);
    return places;
}

std::vector<QString> resultPlaces(const std::vector<ResultRow>& rows) {
    const std::vector<qint32> byTime = resultPlaceNumbers(rows);
    std::vector<QString> places(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (byTime[i] > 0)
            places[i] = QString::number(byTime[i]);
        else if (intOf(rows[i].status, -1) == 4)
            places[i] = QStringLiteral("Open");
    }
    return places;
}

// ---- Result lines ----

qint16 funPrintIndividualResult(const QString& eventDistance, const ResultRow& row, ReportTarget& t, double x,
                                double y, ResultLineState& st) {
    // Each text cut to its column, up to the next one.
    t.textIn(x + 65, y, 95 - 65 - 1, vbCStr(row.affiliation1));
    // The font sizes set from here on stay in force for the later texts, so the order of the calls
    // matters. The affiliation above is drawn in the font the caller left.
    t.setFontSize(8);
    t.textIn(x + 42, y + 5, 69 - 42 - 1, vbCStr(row.kana1));
    t.textIn(x + 69, y + 5, 95 - 69 - 1, vbCStr(row.affiliationKana1));
    t.setFontSize(10);
    put(t, x + 95, y, resultSchoolText(st.schoolMode, row.schoolShort, row.schoolGrade, row.birth, st.reference));
    t.setFontBold(true);
    t.setFontSize(11);

    const int status = intOf(row.status, -1);
    // A row with one of these three reasons shows the word in place of the time and takes no extra
    // lines, so marks, laps, reaction and information line are all left out.
    if (status >= 1 && status <= 3) {
        t.textAt(x + 181, y, reasonWord(status));
        return 0;
    }
    if (!statusHasTime(status)) return 0;

    qint16 n = 0;
    int lapLines = 0;
    const int display = intOf(row.reasonDisplay);
    if (timeShown(status, display)) {
        qint16 a = 0;
        if (vbTrim(eventDistance) == QStringLiteral("1500m")) {
            put(t, x + 118, y, resultTimeText(row.split));
            bool cut = false;
            const QStringList marks = columnMarks(row.splitMarks, st.lapPrint == 1, cut);
            // k is the next free line of the split column, counted from 1; i does the same for the
            // final column. Entries stand 5 mm apart, the first on the row's own line.
            int k = 1;
            for (const QString& m : marks) t.textAt(x + 140, y + 5 * (k++ - 1), m);
            // When laps are printed, the split column is held to one entry: a mark if there is
            // one, otherwise the standard.
            if (st.infoKumi == 2 && !(st.lapPrint == 1 && !marks.isEmpty())) {
                const QString standard = funGetStdMark(row, 1);
                if (!isBlankText(standard)) t.textAt(x + 140, y + 5 * (k++ - 1), standard);
            }
            a = columnLines(k, 2);
        }
        put(t, x + 160, y, resultTimeText(row.goal));
        int i = 1;
        for (const QString& m : recordMarks(row.goalMarks)) t.textAt(x + 180, y + 5 * (i++ - 1), m);
        if (st.infoKumi == 1) {
            const QString grade = vbCStr(row.grade);
            if (!isBlankText(grade)) t.textAt(x + 182, y + 5 * (i++ - 1), grade);
        } else if (st.infoKumi == 2) {
            const QString standard = funGetStdMark(row, 0);
            if (!isBlankText(standard)) t.textAt(x + 180, y + 5 * (i++ - 1), standard);
        }
        const qint16 b = columnLines(i, 2);
        t.setFontBold(false);
        // The column with more entries decides. Three final marks and no split marks give a = 0
        // and b = 3, so n = 2.
        n = lessOne(std::max(a, b));
        t.setFontSize(9);
        if (st.lapSetting != 3 && st.lapCount != 0) {
            // The kana line already fills y + 5, so the laps start at y + 10 at the earliest.
            n = std::max<qint16>(n, 1);
            subPrintLaps(row, t, x, y + 5 * n + 5, 1, st);
            lapLines = st.lapLines;
        }
    }
    put(t, x + 181, y, openReasonWord(row.reasonDisplay));
    if (st.reactKumi == 1 && !vbCStr(row.reaction).isEmpty()) t.textAt(x + 166, y + 5, reactionText(row.reaction));
    // Placed under the laps: with n = 1 and one lap line, the laps are at y + 10 and this line at
    // y + 14. Without laps or extra marks it is at y + 4. It is printed even when the times are
    // held back.
    if (st.infoKumi == 3) put(t, x + 28, y + 5 * (lapLines + n) + 4, resultInfoLine(row));
    // Counts the mark lines but not st.lapLines; the caller allows for the lap lines itself.
    return n;
}

qint16 individualResultLines(const QString& eventDistance, const ResultRow& row, const ResultLineState& state) {
    // Running the real printer keeps the count in step with the drawing. The copy keeps lapLines
    // of the caller's state unchanged, while the lap figures in it must already be those of this
    // event.
    CountingTarget dry;
    ResultLineState copy = state;
    return funPrintIndividualResult(eventDistance, row, dry, 0, 0, copy);
}

qint16 funPrintRelayResult(const ResultRow& row, ReportTarget& t, double x, double y, ResultLineState& st,
                           int callerFlag, int infoMode) {
    t.setFontBold(true);
    t.setFontSize(11);
    // Two ways to have no laps: the meet prints finish times only (setting 3), or the event has no
    // split before the finish.
    const bool laps = st.lapSetting != 3 && st.lapCount != 0;
    const auto printLaps = [&](qint16 r) {
        if (!laps) return;
        t.setFontSize(10);
        subPrintLaps(row, t, x, y + 5 * r + 5, 2, st);
        t.setFontSize(9);
    };
    const int status = intOf(row.status, -1);
    qint16 r = 0;
    if (status == 1 || status == 3) {
        t.setFontBold(false);
        t.textAt(x + 182, y, reasonWord(status));
    } else if (status == 2) {
        // Null counts as swimmer 1, and then no split, marks or laps are printed.
        if (intOf(row.disqualifiedSwimmer, 1) != 1) {
            // The swimmers before the disqualified one finished: the first one's split stands.
            put(t, x + 125, y, resultTimeText(row.split));
            bool cut = false;
            int k = 1;
            for (const QString& m : columnMarks(row.splitMarks, st.lapPrint == 1, cut))
                t.textAt(x + 146, y + 5 * (k++ - 1), m);
            t.setFontBold(false);
            r = lessOne(columnLines(k, 1));
            printLaps(r);
        }
        t.setFontBold(false);
        t.textAt(x + 182, y, reasonWord(2));
    } else if (statusHasTime(status)) {
        const int display = intOf(row.reasonDisplay);
        if (timeShown(status, display)) {
            put(t, x + 125, y, resultTimeText(row.split));
            bool splitCut = false;
            int k = 1;
            for (const QString& m : columnMarks(row.splitMarks, st.lapPrint == 1, splitCut))
                t.textAt(x + 146, y + 5 * (k++ - 1), m);
            if (infoMode == 2 && !splitCut) {
                const QString standard = funGetStdMark(row, 1);
                if (!isBlankText(standard)) t.textAt(x + 146, y + 5 * (k++ - 1), standard);
            }
            // On the results by heat the line is counted even when the grade is empty: one mark
            // moves k from 2 to 3, which makes r1 = 2 and one extra line. On the results by event
            // the grade takes no line of its own in the count.
            if (infoMode == 1 && !splitCut) {
                put(t, x + 146, y + 5 * (k - 1), vbCStr(row.grade));
                if (callerFlag == 0) ++k;
            }
            const qint16 r1 = columnLines(k, 1);

            put(t, x + 158, y, resultTimeText(row.goal));
            bool finalCut = false;
            int j = 1;
            for (const QString& m : columnMarks(row.goalMarks, st.lapPrint == 1, finalCut))
                t.textAt(x + 182, y + 5 * (j++ - 1), m);
            if (infoMode == 2 && !finalCut) {
                const QString standard = funGetStdMark(row, 0);
                if (!isBlankText(standard)) {
                    // The results by event put the standard on the row's first line and do not
                    // count it; the results by heat put it under the marks.
                    if (callerFlag == 0)
                        t.textAt(x + 182, y + 5 * (j++ - 1), standard);
                    else
                        t.textAt(x + 182, y, standard);
                }
            }
            // No free line here against one for the split column, yet after lessOne both come out
            // alike: two entries give 2 and then 1 extra line, one entry gives 0.
            const qint16 r2 = columnLines(j, 0);
            t.setFontBold(false);
            r = lessOne(std::max(r1, r2));
            printLaps(r);
            // 4 mm below the fourth swimmer, who stands at y + 5 * r + 17 when each leg takes one
            // line.
            if (infoMode > 0) put(t, x + 30, y + 5 * r + 21, relayInfoLine(row, infoMode));
        }
        if (status == 4) {
            if (callerFlag == 1) t.textAt(x + 1, y, reasonWord(4));
            put(t, x + 182, y, openReasonWord(row.reasonDisplay));
        }
    }
    // Reached for every status, so the swimmers are listed for withdrawn and disqualified teams
    // too. r moves them down together with the laps.
    relaySwimmerLines(row, t, x, y, r, st, callerFlag);
    return r;
}

qint16 relayResultLines(const ResultRow& row, const ResultLineState& state, int callerFlag, int infoMode) {
    CountingTarget dry;
    // The copy still points to the same leg cache, so the dry run looks its swimmers up through
    // the cache that the real drawing uses. callerFlag and infoMode must match the later drawing,
    // as both affect the count.
    ResultLineState copy = state;
    return funPrintRelayResult(row, dry, 0, 0, copy, callerFlag, infoMode);
}
