/*
 * Builds the SQL texts of the report procedures from fixed templates, by filling slots such as {S}
 * and {n} and by inserting or replacing pieces found through an exact match of their wording. The
 * results-by-event text has one builder, eventResultsText, which serves both the single-event
 * query and the reading of many events at once. The latter gives up the result order in SQL, so
 * ResultOrderKey and resultOrderBefore supply it again in memory. Sex filter, class list and
 * affiliation slot are read from shared state while a text is built, so a text made earlier does
 * not follow later changes.
 */
#include "report/ReportQueries.h"

#include <QStringList>

#include <algorithm>

#include "report/PrintParameters.h"
#include "report/ReportLookups.h"
#include "shell/IProgrammeList.h"
#include "common/TrappedRun.h"

namespace {

// The stored texts, joined as the report procedures have always used them; {S} is the
// affiliation slot used for swimmers of 主所属 4 and {n} the lane count.
const QString kRelayLegsText = QStringLiteral(
    u"PARAMETERS wNo1 Long,    wNo2 Long,     wNo3 Long,     wNo4 Long; SELECT 選手マスター.選手番号      ,選手マスター.氏名      ,選手マスター.カナ      ,選手マスター.学校      ,選手マスター.学年      ,選手マスター.生年月日      ,mt1300.sGakuR       ,IIf(選手番号=[wNo1],1,IIf(選手番号=[wNo2],2,IIf(選手番号=[wNo3],3,IIf(選手番号=[wNo4],4,0)))) AS 番号 FROM 選手マスター LEFT JOIN mt1300 ON RTrim(選手マスター.学校) = RTrim(mt1300.sGaku) WHERE 選手マスター.選手番号 In ([wNo1],[wNo2],[wNo3],[wNo4]) ORDER BY IIf(選手番号=[wNo1],1,IIf(選手番号=[wNo2],2,IIf(選手番号=[wNo3],3,IIf(選手番号=[wNo4],4,0))))");

// Takes the lanes of one heat from wSuiro upwards, since the lane is a lower bound here, unlike in
// the two results texts below. 選手番号 is looked up among both the swimmers and the teams through
// outer joins, so a row stays even when one side finds nothing, and that side's columns are Null.
const QString kHeatRowsText = QStringLiteral(
    u"PARAMETERS wUID Long,     wKumi Long,     wSuiro Long; SELECT 記録マスター.*       ,選手マスター.氏名       ,選手マスター.カナ       ,選手マスター.主所属       ,選手マスター.所属名称１       ,選手マスター.所属名称２       ,選手マスター.所属名称３       ,選手マスター.所属名称１カナ      ,選手マスター.所属名称２カナ      ,選手マスター.所属名称３カナ      ,選手マスター.学校 AS 学校1      ,選手マスター.学年       ,選手マスター.生年月日       ,加盟団体_1.加盟団体名称 As 加盟団体1       ,団体_1.団体名 As 団体1       ,チームマスター.チーム名       ,チームマスター.ヨミガナ       ,チームマスター.学校 AS 学校2       ,加盟団体_2.加盟団体名称 As 加盟団体2      ,団体_2.団体名 As 団体2      ,mt1300.sGakuR  FROM ((((((記録マスター LEFT JOIN 選手マスター ON 記録マスター.選手番号 = 選手マスター.選手番号)                      LEFT JOIN チームマスター ON 記録マスター.選手番号 = チームマスター.チーム番号)                      LEFT JOIN mt1300 ON RTrim(選手マスター.学校) = RTrim(mt1300.sGaku))                      LEFT JOIN 加盟団体 As 加盟団体_2 ON チームマスター.加盟団体番号 = 加盟団体_2.加盟団体番号)                     LEFT JOIN 団体 As 団体_2 ON チームマスター.加盟団体番号 = 団体_2.団体番号)                     LEFT JOIN 加盟団体 As 加盟団体_1 ON 選手マスター.加盟団体番号 = 加盟団体_1.加盟団体番号)                     LEFT JOIN 団体 As 団体_1 ON 選手マスター.団体番号 = 団体_1.団体番号 WHERE 記録マスター.UID = [wUID]   AND 記録マスター.組 = [wKumi]   AND 記録マスター.水路 >= [wSuiro] ORDER BY 記録マスター.水路");

// Columns ending in 1 come from the swimmer and those ending in 2 from the team. The nested IIf
// picks the affiliation: 主所属 1 to 3 names the slot itself and 4 defers to {S}. With {S} = 2, a
// swimmer of 主所属 4 gets 所属名称２, while one of 主所属 1 still gets 所属名称１. The inner join to プログラム drops
// records whose UID has no programme row.
const QString kHeatResultsText = QStringLiteral(
    u"PARAMETERS WUID Long, WKUMI Long ; SELECT 記録マスター.*,       チームマスター.チーム名 As 名称2,       チームマスター.所属番号,       チームマスター.加盟団体番号,       チームマスター.学校 As 学校2,       チームマスター.チーム番号,       チームマスター.ヨミガナ as カナ2,       0 As 学年2,       所属.所属名 As 所属名2,       選手マスター.氏名 As 名称1,       選手マスター.カナ as カナ1,       選手マスター.生年月日,   IIf(選手マスター.主所属 = 1 Or (選手マスター.主所属 = 4 And {S} = 1),選手マスター.所属１,   IIf(選手マスター.主所属 = 2 Or (選手マスター.主所属 = 4 And {S} = 2),選手マスター.所属２,   IIf(選手マスター.主所属 = 3 Or (選手マスター.主所属 = 4 And {S} = 3),選手マスター.所属３))) As 所属,   IIf(選手マスター.主所属 = 1 Or (選手マスター.主所属 = 4 And {S} = 1),選手マスター.所属名称１,   IIf(選手マスター.主所属 = 2 Or (選手マスター.主所属 = 4 And {S} = 2),選手マスター.所属名称２,   IIf(選手マスター.主所属 = 3 Or (選手マスター.主所属 = 4 And {S} = 3),選手マスター.所属名称３))) As 所属名1,   IIf(選手マスター.主所属 = 1 Or (選手マスター.主所属 = 4 And {S} = 1),選手マスター.所属名称１カナ,   IIf(選手マスター.主所属 = 2 Or (選手マスター.主所属 = 4 And {S} = 2),選手マスター.所属名称２カナ,   IIf(選手マスター.主所属 = 3 Or (選手マスター.主所属 = 4 And {S} = 3),選手マスター.所属名称３カナ))) As 所属名カナ1,       選手マスター.学校 as 学校1,       選手マスター.学年 As 学年,       選手マスター.加盟団体番号,       クラス.クラス名称,       加盟団体.加盟団体名称 As 加盟2,       加盟団体_1.加盟団体名称 As 加盟1,       団体.団体名 As 団体2,       団体_1.団体名 As 団体1,       プログラム.予決,       プログラム.種目,       プログラム.距離      ,mt1300.sGakuR  FROM ((((((((記録マスター LEFT JOIN (チームマスター LEFT JOIN 所属 ON チームマスター.所属番号 = 所属.所属番号) ON 記録マスター.選手番号 = チームマスター.チーム番号)   LEFT JOIN 選手マスター ON 記録マスター.選手番号 = 選手マスター.選手番号) LEFT JOIN mt1300 ON RTrim(選手マスター.学校) = RTrim(mt1300.sGaku)) LEFT JOIN クラス ON 記録マスター.クラス番号 = クラス.番号) LEFT JOIN 加盟団体 ON チームマスター.加盟団体番号 = 加盟団体.加盟団体番号) LEFT JOIN 加盟団体 AS 加盟団体_1 ON 選手マスター.加盟団体番号 = 加盟団体_1.加盟団体番号) LEFT JOIN 団体 ON チームマスター.加盟団体番号 = 団体.団体番号) LEFT JOIN 団体 AS 団体_1 ON 選手マスター.団体番号 = 団体_1.団体番号) INNER JOIN プログラム ON 記録マスター.UID = プログラム.UID WHERE 記録マスター.UID = [WUID]  AND 記録マスター.水路 <= {n} AND 記録マスター.組 = [WKUMI] ORDER BY 記録マスター.水路;");

// This text is also edited by eventResultsText and eventResultsOfUidsSQL, which find their places
// by literal pieces of it. A changed space in the FROM, WHERE or ORDER BY part must be repeated in
// the constants below, or the edit misses its place. Rows whose 選手番号 is 0 or Null are left out.
const QString kEventResultsText = QStringLiteral(
    u"PARAMETERS wUID Long ;     SELECT 記録マスター.* ,       チームマスター.チーム名 As 名称2,       チームマスター.ヨミガナ as カナ2,       チームマスター.所属番号,       チームマスター.性別 AS 性別2,       チームマスター.加盟団体番号,       チームマスター.学校 As 学校2,       チームマスター.チーム番号,       0 As 学年2,       所属.所属名 As 所属名2,       選手マスター.氏名 As 名称1,       選手マスター.カナ as カナ1, IIf(選手マスター.主所属 = 1 Or (選手マスター.主所属 = 4 And {S} = 1),選手マスター.所属１, IIf(選手マスター.主所属 = 2 Or (選手マスター.主所属 = 4 And {S} = 2),選手マスター.所属２, IIf(選手マスター.主所属 = 3 Or (選手マスター.主所属 = 4 And {S} = 3),選手マスター.所属３))) As 所属, IIf(選手マスター.主所属 = 1 Or (選手マスター.主所属 = 4 And {S} = 1),選手マスター.所属名称１, IIf(選手マスター.主所属 = 2 Or (選手マスター.主所属 = 4 And {S} = 2),選手マスター.所属名称２, IIf(選手マスター.主所属 = 3 Or (選手マスター.主所属 = 4 And {S} = 3),選手マスター.所属名称３))) As 所属名1, IIf(選手マスター.主所属 = 1 Or (選手マスター.主所属 = 4 And {S} = 1),選手マスター.所属名称１カナ, IIf(選手マスター.主所属 = 2 Or (選手マスター.主所属 = 4 And {S} = 2),選手マスター.所属名称２カナ, IIf(選手マスター.主所属 = 3 Or (選手マスター.主所属 = 4 And {S} = 3),選手マスター.所属名称３カナ))) As 所属名カナ1,       選手マスター.学校 as 学校1,       選手マスター.学年 As 学年,       選手マスター.性別 As 性別1,       選手マスター.加盟団体番号,       クラス.クラス名称,       加盟団体.加盟団体名称 As 加盟2,       加盟団体_1.加盟団体名称 As 加盟1,       団体.団体名 As 団体2,       団体_1.団体名 As 団体1,       プログラム.予決,       プログラム.種目,       プログラム.距離,       選手マスター.生年月日      ,mt1300.sGakuR  FROM ((((((((記録マスター LEFT JOIN (チームマスター LEFT JOIN 所属 ON チームマスター.所属番号 = 所属.所属番号) ON 記録マスター.選手番号 = チームマスター.チーム番号) LEFT JOIN 選手マスター ON 記録マスター.選手番号 = 選手マスター.選手番号) LEFT JOIN mt1300 ON RTrim(選手マスター.学校) = RTrim(mt1300.sGaku)) LEFT JOIN クラス ON 記録マスター.クラス番号 = クラス.番号) LEFT JOIN 加盟団体 ON チームマスター.加盟団体番号 = 加盟団体.加盟団体番号) LEFT JOIN 加盟団体 AS 加盟団体_1 ON 選手マスター.加盟団体番号 = 加盟団体_1.加盟団体番号) LEFT JOIN 団体 ON チームマスター.加盟団体番号 = 団体.団体番号) LEFT JOIN 団体 AS 団体_1 ON 選手マスター.団体番号 = 団体_1.団体番号) INNER JOIN プログラム ON 記録マスター.UID = プログラム.UID WHERE 記録マスター.UID = [wUID] AND 記録マスター.水路 <= [wSUIRO] AND 記録マスター.選手番号 <> 0  ORDER BY 記録マスター.UID, 記録マスター.事由表示, 記録マスター.事由入力ステータス, 記録マスター.失格泳者, 記録マスター.ゴール, 記録マスター.組, 記録マスター.水路;");

// The columns of "RPT030501" that the results-by-event reports read, for reading every
// event at once: the rows, their joins and their order are the query's own. {information}
// stands for the columns only the information options print, {laps} for those only the
// results with laps print.
const QString kEventResultColumns = QStringLiteral(
    u"記録マスター.UID, 記録マスター.組, 記録マスター.水路, 記録マスター.選手番号,"
    u" 記録マスター.第１泳者, 記録マスター.第２泳者, 記録マスター.第３泳者, 記録マスター.第４泳者,"
    u" 記録マスター.事由入力ステータス, 記録マスター.事由表示, 記録マスター.ゴール, 記録マスター.中間記録,"
    u" 記録マスター.新記録印刷マーク, 記録マスター.失格泳者, 記録マスター.中間新記録マーク, 記録マスター.リアクション,"
    u"{information}{laps}"
    u" チームマスター.チーム名 As 名称2, チームマスター.性別 AS 性別2,"
    u" チームマスター.学校 As 学校2, 選手マスター.氏名 As 名称1,"
    u" IIf(選手マスター.主所属 = 1 Or (選手マスター.主所属 = 4 And {S} = 1),選手マスター.所属名称１,"
    u" IIf(選手マスター.主所属 = 2 Or (選手マスター.主所属 = 4 And {S} = 2),選手マスター.所属名称２,"
    u" IIf(選手マスター.主所属 = 3 Or (選手マスター.主所属 = 4 And {S} = 3),選手マスター.所属名称３))) As 所属名1,"
    u" 選手マスター.学校 as 学校1, 選手マスター.学年 As 学年, 選手マスター.性別 As 性別1,"
    u" 加盟団体.加盟団体名称 As 加盟2, 加盟団体_1.加盟団体名称 As 加盟1, 団体.団体名 As 団体2, 団体_1.団体名 As 団体1,"
    u" 選手マスター.生年月日{kinds}");
// The grade and the standards.
const QString kInformationColumns = QStringLiteral(
    u" 記録マスター.資格級,"
    u" 記録マスター.標準１, 記録マスター.標準２, 記録マスター.標準３, 記録マスター.標準４, 記録マスター.標準５,"
    u" 記録マスター.中間標準１, 記録マスター.中間標準２, 記録マスター.中間標準３, 記録マスター.中間標準４,"
    u" 記録マスター.中間標準５,");
// The laps, the take-over reactions of a relay's legs and the team's reading.
const QString kLapColumns = QStringLiteral(
    u" 記録マスター.ラップ１, 記録マスター.ラップ２, 記録マスター.ラップ３, 記録マスター.引継ぎ１,"
    u" 記録マスター.引継ぎ２, 記録マスター.引継ぎ３, チームマスター.ヨミガナ as カナ2,");
// The comma leads here because {kinds} stands after the last column; the lap columns end with a
// comma instead because other columns follow them.
const QString kSchoolKindColumn = QStringLiteral(u", mt1300.sGakuR");
// Must equal the join in kEventResultsText character for character, including the closing
// parenthesis, because it is searched for there.
const QString kSchoolKindJoin = QStringLiteral(u" LEFT JOIN mt1300 ON RTrim(選手マスター.学校) = RTrim(mt1300.sGaku))");
// The semicolon belongs to the piece, so replacing the order also removes the end of the
// statement.
const QString kResultOrder = QStringLiteral(
    u" ORDER BY 記録マスター.UID, 記録マスター.事由表示, 記録マスター.事由入力ステータス, 記録マスター.失格泳者,"
    u" 記録マスター.ゴール, 記録マスター.組, 記録マスター.水路;");

// The list is left open after Null: funRptSelectSQL appends ",UID" for each event and then the
// closing parenthesis. Null matches no row, so the statement stays valid with no event chosen.
const QString kSelectText = QStringLiteral(
    u"SELECT プログラム.*,クラス.クラス名称,mt1100.iTable  FROM (プログラム LEFT JOIN mt1100 ON RTrim(プログラム.種目) = RTrim(mt1100.sKind))                 LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号 WHERE プログラム.UID In (Null");

// This and the next two are the conditions of kEventResultsText as they stand there, used as
// anchors for inserting and replacing.
const QString kLaneLimit = QStringLiteral(" AND 記録マスター.水路 <= [wSUIRO]");
const QString kOneEvent = QStringLiteral(" WHERE 記録マスター.UID = [wUID]");
const QString kSwimmerGiven = QStringLiteral(" AND 記録マスター.選手番号 <> 0 ");

// Fills the results-by-event template. A sexFilter of 0 or less means no restriction, and an empty
// columns keeps the template's own column list.
QString eventResultsText(qint16 sexFilter, const QString& columns = QString()) {
    QString text = kEventResultsText;
    if (!columns.isEmpty()) {
        // The 7 is the length of "SELECT ", so the cut starts at the first column and ends before
        // the two spaces ahead of FROM. It comes before the {S} replacement because the columns
        // put in carry {S} slots of their own.
        const qsizetype select = text.indexOf(QStringLiteral("SELECT ")) + 7;
        text.replace(select, text.indexOf(QStringLiteral("  FROM ((((")) - select, columns);
    }
    text.replace(QStringLiteral("{S}"), QString::number(shownValue(funRefTaikai(1))));
    if (sexFilter > 0) {
        // The sex may stand on the swimmer or on the team, as a row can be either, so one match is
        // enough. A filter of 2 gives " AND (選手マスター.性別 = 2 OR チームマスター.性別 = 2 )".
        const QString x = QString::number(sexFilter);
        const QString piece =
            QStringLiteral(" AND (選手マスター.性別 = ") + x + QStringLiteral(" OR チームマスター.性別 = ") + x + QStringLiteral(" )");
        text.insert(text.indexOf(kLaneLimit) + kLaneLimit.size(), piece);
    }
    // The count decides whether classes restrict the rows at all. With gsClassList "1, 4,x" the
    // piece reads " AND 記録マスター.クラス番号 in (1,4)". It goes in behind the swimmer condition, which
    // leaves the event and lane conditions side by side for eventResultsOfUidsSQL to replace as
    // one.
    if (giClassListCount != 0) {
        // The class numbers are written as the whole numbers they are; nothing else of
        // the list reaches the text.
        QStringList numbers;
        for (const QVariant& n : classListNumbers(gsClassList)) numbers << QString::number(n.toInt());
        const QString piece = QStringLiteral(" AND 記録マスター.クラス番号 in (") + numbers.join(u',') + QStringLiteral(")");
        text.insert(text.indexOf(kSwimmerGiven) + kSwimmerGiven.size(), piece);
    }
    return text;
}

}  // namespace

// For events of a single sex the filter is passed as 0, so a choice left in giSexFilter cannot
// empty their results.
QString eventResultsSQL(qint32 eventSex) { return eventResultsText(eventSex == 3 ? giSexFilter : 0); }

// Fills the column slots first, lets eventResultsText put the list into the template without a sex
// filter, then swaps the conditions and the order for those of a reading over many events.
QString eventResultsOfUidsSQL(const std::vector<qint32>& uids, const EventResultColumns& columns) {
    QString selected = kEventResultColumns;
    selected.replace(QStringLiteral("{information}"), columns.information ? kInformationColumns : QString());
    selected.replace(QStringLiteral("{laps}"), columns.laps ? kLapColumns : QString());
    selected.replace(QStringLiteral("{kinds}"), columns.schoolKind ? kSchoolKindColumn : QString());
    QString text = eventResultsText(0, selected);
    // Without the school kind the join goes; its closing parenthesis stays, closing the
    // joins before it.
    if (!columns.schoolKind) text.replace(kSchoolKindJoin, QStringLiteral(")"));
    // Starting with Null keeps the list valid when uids is empty: no UIDs give "In (Null)", which
    // finds nothing, and 12 and 15 give "In (Null,12,15)".
    QStringList list{QStringLiteral("Null")};
    for (qint32 uid : uids) list << QString::number(uid);
    // The event and lane conditions go together, which removes both [wUID] and [wSUIRO] from the
    // WHERE part; rows of every lane are read.
    text.replace(kOneEvent + kLaneLimit, QStringLiteral(" WHERE 記録マスター.UID In (") + list.join(u',') + u')');
    // The rows come in the order of the key; the caller puts each event's in result order.
    text.replace(text.indexOf(kResultOrder), kResultOrder.size(),
                 QStringLiteral(" ORDER BY 記録マスター.UID, 記録マスター.組, 記録マスター.水路"));
    return text;
}

namespace {

// A UTF-16 unit moved so that units compare in the order of the characters they code
// (as UTF-8 bytes do): the surrogates after every other unit.
char32_t codePointOrder(char16_t u) {
    if (u >= 0xD800 && u <= 0xDFFF) return char32_t(u) + 0x2000;
    if (u >= 0xE000) return char32_t(u) - 0x800;
    return u;
}

}  // namespace

// The order of the four values is their weight: resultOrderBefore looks at a later one only when
// all before it are equal.
ResultOrderKey::ResultOrderKey(const QVariant& display, const QVariant& status, const QVariant& disqualifiedSwimmer,
                               const QVariant& goal)
    : m_values{valueOf(display), valueOf(status), valueOf(disqualifiedSwimmer), valueOf(goal)} {}

// Sorts the variant's type into a rank so that values of different types can be compared: 0 Null,
// 1 number, 2 text, 3 anything else. The type is resolved once here, not at each comparison of a
// sort.
ResultOrderKey::Value ResultOrderKey::valueOf(const QVariant& v) {
    Value out;
    if (v.isNull()) return out;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        out.rank = 1;
        // Whole numbers are kept exactly as well as in floating point, because a double cannot
        // tell all whole numbers beyond 2^53 apart; the double serves comparisons with a real
        // number.
        out.whole = v.toLongLong();
        out.number = double(out.whole);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        out.rank = 1;
        out.real = true;
        out.number = v.toDouble();
        break;
    case QMetaType::QString:
        out.rank = 2;
        out.text = v.toString();
        break;
    default: out.rank = 3; break;
    }
    return out;
}

// Returns -1, 0 or 1. The rank decides first, so any number stands before any text, whatever they
// contain.
int ResultOrderKey::compare(const Value& a, const Value& b) {
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1) {
        // Two whole numbers compare exactly; as soon as one side is real both compare as doubles,
        // so 5 and 5.0 are equal.
        if (!a.real && !b.real) return a.whole < b.whole ? -1 : (a.whole > b.whole ? 1 : 0);
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    }
    if (a.rank == 2) {
        const qsizetype n = std::min(a.text.size(), b.text.size());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t x = a.text[i].unicode(), y = b.text[i].unicode();
            // The first differing unit decides. Without one the shorter text comes first, so "AB"
            // stands before "ABC".
            if (x != y) return codePointOrder(x) < codePointOrder(y) ? -1 : 1;
        }
        return a.text.size() < b.text.size() ? -1 : (a.text.size() > b.text.size() ? 1 : 0);
    }
    // Two Nulls, or two values of the rank for other types, count as equal, and the next value of
    // the key decides.
    return 0;
}

// Equal keys give false both ways, as a sort's comparison must. Heat and lane are not in the key,
// so their order among equal rows survives only in a stable sort of rows read in that order.
bool resultOrderBefore(const ResultOrderKey& a, const ResultOrderKey& b) {
    for (int i = 0; i < 4; ++i)
        if (const int c = ResultOrderKey::compare(a.m_values[i], b.m_values[i]); c != 0) return c < 0;
    return false;
}

// Keeps the order and any duplicates of the list. Spaces around an entry are allowed, but an entry
// must be a whole number in full: "3, 5,,x,2.5" gives 3 and 5.
QVariantList classListNumbers(const QString& classList) {
    QVariantList numbers;
    for (const QString& part : classList.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok) numbers << n;
    }
    return numbers;
}

// The texts differ in what is already settled: the two RPT0302 texts are returned unchanged,
// RPT030502 has lane count and affiliation slot written in, and the results-by-event text depends
// on giEventSex, which must be set for the event beforehand.
QString funRptQuerySQL(const QString& queryName, qint16 laneCount) {
    const QString name = queryName.toUpper();
    if (name == QStringLiteral("RPT03020001")) return kRelayLegsText;
    if (name == QStringLiteral("RPT03020002")) return kHeatRowsText;
    if (name == QStringLiteral("RPT030502")) {
        QString text = kHeatResultsText;
        text.replace(QStringLiteral("{S}"), QString::number(shownValue(funRefTaikai(1))));
        // The lane count becomes part of the text, not a parameter, so another count needs a new
        // text. With the default 0 the condition reads 水路 <= 0.
        text.replace(QStringLiteral("{n}"), QString::number(laneCount));
        return text;
    }
    if (name == QStringLiteral("RPT030501") || name == QStringLiteral("RPT030504")) return eventResultsSQL(giEventSex);
    return {};
}

// Whatever sql held is overwritten. Events 7 and 9 end the text with "In (Null,7,9)" and return 2;
// without any list the text is still complete and the result is 0.
qint16 funRptSelectSQL(QString& sql, const IProgrammeList* list) {
    if (!list) list = openProgrammeList();
    sql = kSelectText;
    qint16 count = 0;
    if (list) {
        for (const ProgrammeListEvent& event : list->selectedEvents()) {
            // The UID as a whole number: the item text itself never reaches the SQL.
            sql += u',' + QString::number(event.uid());
            ++count;
        }
    }
    sql += u')';
    return count;
}
