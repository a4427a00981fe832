#pragma once
// The result lines of the results sheets: the lap splits under a result (funLapCount,
// subLapColumnX, subPrintLaps), the individual and relay result lines that follow the
// name on a row (funPrintIndividualResult, funPrintRelayResult), and the rules for what
// a result row shows that every results report and results file shares: time text,
// record marks, standard mark, qualifying grade, information line, reason words,
// reaction and school column.
//
// The line printers only draw; they read the row given and, for relay legs, the
// swimmer master (through the leg cache of the state).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class Recordset;
class ReportTarget;
struct GameSetting;

namespace startlist {
class LegSwimmers;
}

// One result row: a 記録マスター row of one lane with the swimmer's or the relay
// team's columns, as the results queries return them ("RPT030502", "RPT030501").
struct ResultRow {
    qint32 heat = 0;                 // 組
    qint32 lane = 0;                 // 水路
    QVariant number;                 // 選手番号 (the team number in relay events)
    QVariant classNo;                // クラス番号
    QVariant status;                 // 事由入力ステータス: 0 normal, 1 棄権, 2 失格, 3 途中棄権, 4 open
    QVariant reasonDisplay;          // 事由表示: 8 open entrant disqualified, 9 open entrant withdrawn
    QVariant disqualifiedSwimmer;    // 失格泳者 (relay leg 1-4)
    QVariant goal;                   // ゴール
    QVariant goalMarks;              // 新記録印刷マーク: three marks of 10 bytes
    QVariant split;                  // 中間記録
    QVariant splitMarks;             // 中間新記録マーク
    QVariant grade;                  // 資格級
    QVariant standards[5];           // 標準１..５
    QVariant splitStandards[5];      // 中間標準１..５
    QVariant reaction;               // リアクション
    QVariant takeOvers[3];           // 引継ぎ１..３
    QVariant legs[4];                // 第１泳者..第４泳者
    QVariant laps[3];                // ラップ１..３
    QVariant spare;                  // 予備
    // the swimmer
    QVariant name1, kana1, affiliation1, affiliationKana1, school1, schoolGrade, birth, schoolShort, body1, region1;
    // the relay team (teamNumber Null when the team is not in チームマスター)
    QVariant teamNumber;
    QVariant name2, kana2, school2, body2, region2;
};

// The row at the recordset's current position. Columns the query lacks read as Null.
ResultRow readResultRow(const Recordset& rs);

// Reads the rows of one recordset one after another, its columns looked up once.
class ResultRowReader {
public:
    explicit ResultRowReader(const Recordset& rs);
    ~ResultRowReader();
    ResultRow read() const;  // the row at the recordset's current position
    // The same into a row of the caller's, which is then as read() gives it.
    void readInto(ResultRow& row) const;
    // The names of the columns a row is read from.
    static QStringList columnNames();

private:
    struct Columns;
    std::unique_ptr<Columns> m_columns;
};

// What the line printers read besides the row: the meet's settings, the report's
// options and the lap figures of the event whose page header was drawn last.
struct ResultLineState {
    qint16 schoolMode = 0;     // 大会設定.学校: 1 school and grade, 2 grade, 3 age
    qint16 lapSetting = 0;     // 大会設定.ラップ: 3 finish times only
    qint16 touchPad = 0;       // 大会設定.タッチ板
    QDate reference;           // the date ages are counted at (基準日)
    qint16 lapPrint = 2;       // giLapPrint: 1 the report prints laps
    qint16 infoKumi = 0;       // giInfoKumi: 0 none, 1 grade, 2 standards, 3 information line
    qint16 reactKumi = 0;      // giReactKumi: 1 reaction and take-overs on the results by heat
    qint16 reactEvent = 0;     // giReactEvent: the same on the results by event
    qint16 lapInterval = 0;    // giLapInterval: metres between two printed splits
    qint16 lapCount = 0;       // giLapCount: split columns (per leg for a relay)
    qint16 lapDistance = 0;    // giLapDistance
    qint16 lapLines = 0;       // giLapLines: lines the last subPrintLaps used
    startlist::LegSwimmers* legSwimmers = nullptr;  // relay legs, read once each; required for relays

    // The settings of the meet and the print options as they stand now.
    static ResultLineState of(const GameSetting& gs);
};

// ---- Lap splits ----

// The lap figures of an event of distance text `distanceText` ("  50m", "1500m"):
// distance in metres, the interval of the printed splits by the touch pads (doubled
// up to 100 m while there would be more than 9 splits, for 800 m and 1500 m with laps
// printed or always with automatic laps), and the split count distance / interval - 1.
// The interval is left as passed when the touch-pad setting is outside 1-4. Throws
// std::runtime_error for a distance without "m" or an interval of 0.
void funLapCount(const QString& distanceText, qint16 touchPad, qint16 lapSetting, qint16 lapPrint,
                 qint16& interval, qint16& lapCount, qint16& distance);
// The same for a result-line state: fills its lapInterval, lapCount and lapDistance.
void funLapCount(const QString& distanceText, ResultLineState& state);

// The split columns of one leg of a relay: (count + 1) / 4 rounded, a half to even.
qint16 relayLegLapCount(qint16 lapCount);

// The x (mm from the row's origin) of the next split column: 16 mm right of the
// previous one on the same line, else the first column for the column count on a
// page header (kind "H") or a row (any other kind), for an individual ("Sensyu") or a
// relay ("Team") row.
void subLapColumnX(qint16& previousLine, qint16 line, qint16 columns, const QString& kind, qint16& x,
                   const QString& rowKind);

// The caption of a split column on a page header: the distance `metres` in a box of
// thin lines in the light blue of the split captions, 10 x 3 mm from (x, y).
void drawLapCaption(ReportTarget& t, double x, double y, qint64 metres);

// The 60 lap slots of a row, slots[1..60] (ラップ１-ラップ３ joined, 180 characters
// each), as subLapSplit gives them.
QStringList resultLapSlots(const ResultRow& row);
// Slot `slot` (1-60) of the row's laps, as resultLapSlots gives it.
QString resultLapSlot(const ResultRow& row, int slot);

// The lap splits of a row from line y: kind 1 individual (eight a line), 2 relay (leg
// by leg, four a line, the cumulative time at each leg's end). Sets state.lapLines.
// Throws std::runtime_error for a split slot outside 1-60.
void subPrintLaps(const ResultRow& row, ReportTarget& target, double x, double y, int kind,
                  ResultLineState& state);

// ---- Shared result-row rules ----

// The lines the mark columns add to a row, estimated before drawing: one mark 0,
// two marks 1, three marks 2, for whichever of the split and final columns has more.
qint16 funRecordMarkCount(const ResultRow& row);
// The first standard (split flag 1: of the split, else of the final time) that is not
// blank, cut to 6 bytes; "" when none.
QString funGetStdMark(const ResultRow& row, int splitFlag);
// The text with the trimmed item added after a comma; the trimmed item alone when the
// text is ""; the text unchanged when the item is blank.
QString funAddComma(const QString& text, const QString& item);

// The text with the three 10-byte slots of a record-mark column added (funAddComma).
QString addMarkSlots(QString text, const QVariant& marks);
// The text with the first word of each of five standard columns added (funAddComma).
QString addStandardWords(QString text, const QVariant (&standards)[5]);

// A time as a result row prints it: nothing for Null or "99:99.99", else as stored
// with every "#" as "0".
QString resultTimeText(const QVariant& time);
// The marks of a record-mark column, from the first slot to the first empty one, each
// cut to 6 bytes.
QStringList recordMarks(const QVariant& marks);
// The information line of an individual row: grade, final marks and standards, then
// " > 中間 ;" and the split marks and standards when there are any.
QString resultInfoLine(const ResultRow& row);
// The reason word of a status: "", "棄権", "失格", "途中棄権", "OPEN" for 0-4; "" otherwise.
QString reasonWord(const QVariant& status);
// The reason an open entrant (status 4) shows by its 事由表示: 8 "失格", 9 "棄権", else "".
QString openReasonWord(const QVariant& reasonDisplay);
// "(", the reaction right-aligned in 5 bytes (5 blanks for Null), ")".
QString reactionText(const QVariant& reaction);
// The school column by the meet's 学校 setting: school short name and grade, grade
// and "年", or the age at the reference date.
QString resultSchoolText(qint16 schoolMode, const QVariant& schoolShort, const QVariant& grade,
                         const QVariant& birth, const QDate& reference);
// The school column of a relay team by the meet's 学校 setting: the sum of its legs'
// ages at the reference date as a number prints (学校 3), else the team's school as
// stored, "" when it is "一般".
QString relaySchoolText(const ResultRow& row, const ResultLineState& state);

// The places of rows ranked together (the rows of one heat): a row with status 0, a
// swimmer and a time (resultTimeKey) takes its place by time, equal times sharing one
// and the next time skipping the shared places (1, 2, 2, 4); an open entrant (status 4)
// gets "Open"; every other row "". One text per row, in the rows' order.
std::vector<QString> resultPlaces(const std::vector<ResultRow>& rows);
// The same places as numbers: 0 for a row without a place (an open entrant's too).
std::vector<qint32> resultPlaceNumbers(const std::vector<ResultRow>& rows);

// ---- Result lines ----

// Draws the rest of an individual row after lane, place, body and name: affiliation,
// kana, school, split (1500 m), final time, marks, grade or standard or the reason
// word, laps, reaction and information line, on the results by heat. Returns the
// extra 5-mm lines its mark columns took (at least 1 when laps were printed).
qint16 funPrintIndividualResult(const QString& eventDistance, const ResultRow& row, ReportTarget& target,
                                double x, double y, ResultLineState& state);

// The lines funPrintIndividualResult returns for the row, without drawing it.
qint16 individualResultLines(const QString& eventDistance, const ResultRow& row, const ResultLineState& state);

// Draws the rest of a relay row after lane, place, body, team name and school: the
// first swimmer's split, the final time, marks, grade or standard or the reason word,
// the legs' laps, the information line and one line per swimmer. callerFlag 0 is the
// results by heat, 1 the results by event; infoMode the caller's information option.
// Returns the extra 5-mm lines its mark columns took.
qint16 funPrintRelayResult(const ResultRow& row, ReportTarget& target, double x, double y,
                           ResultLineState& state, int callerFlag, int infoMode);

// The lines funPrintRelayResult returns for the row, without drawing it.
qint16 relayResultLines(const ResultRow& row, const ResultLineState& state, int callerFlag, int infoMode);
