#pragma once
// The points of one event: its counted results ranked by final time, places 1 to 20
// given the points of the event's point table (tied results sharing them by the meet's
// tie rule), each place credited to the counting unit of its result, summed per unit.
// Works on rows already read; the caller reads and writes the database.
//
//   PointCalculation calc(rules, unitOf);
//   PointCalcOutcome men = calc.run(results, 1);   // a mixed event, men's pass
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "points/UnitCode.h"

// The tie rules of 大会設定.FLDE.
enum TieRule : qint16 {
    kTieSamePoints = 1,   // every tied result gets the points of the shared place
    kTieSplitFloor = 2,   // the points of the shared places split, truncated to tenths
    kTieSplitRound = 3,   // split and rounded (also any other value)
};

inline constexpr int kPointPlaces = 20;
using PointTable = std::array<qint64, kPointPlaces>;  // tenths of places 1 to 20

// One row of 記録マスター with what the calculation needs of its master row.
struct PointResultRow {
    qint16 display = 0;   // 事由表示
    qint16 status = 0;    // 事由入力ステータス
    QString goal;         // ゴール
    qint16 heat = 0;
    qint16 lane = 0;
    qint32 number = 0;    // 選手番号: the swimmer's or the relay team's
    qint16 classNo = 0;
    qint16 sex = 0;       // the master row's 性別 (0 without a master row)
    bool excluded = false;  // relay team marked ポイント対象外
    UnitMaster master;
};

struct PointEventRules {
    PointTable table{};
    qint16 tieRule = kTieSamePoints;
    bool relay = false;        // a relay event (stroke code 6 or 7)
    bool p4Relay = false;      // a relay placing counts four
    qint16 eventSex = 0;       // プログラム.性別
    qint16 eventClass = 0;     // プログラム.クラス番号
    bool classMixing = false;  // classes in use and class condition 2: ranked class by class
    qint16 maxClass = 0;
};

// One SWRSTN row to write.
struct PointUnitRow {
    QString unit;
    qint16 classNo = 0;
    QString sex;              // FLDSex
    qint64 points = 0;        // tenths
    qint64 relayPoints = 0;   // tenths; 0 for individual events
    qint32 placings = 0;
    std::array<qint32, 10> counts{};
};

struct PointCalcOutcome {
    std::vector<PointUnitRow> rows;
    // Set when the event cannot be calculated: the message naming the unit.
    QString refusal;
};

class PointCalculation {
public:
    using UnitOf = std::function<UnitCode(const PointResultRow&)>;

    PointCalculation(PointEventRules rules, UnitOf unitOf);

    // The rows of the event. sexPass 1 or 2 runs one sex of a mixed event (only results
    // whose master sex is that one, rows with FLDSex of the pass); 0 runs a whole event.
    PointCalcOutcome run(const std::vector<PointResultRow>& results, qint16 sexPass = 0) const;

    // A result that takes part in the ranking: status 0, a real time, a lane up to 10,
    // a swimmer or team, and for relays a team not marked ポイント対象外.
    static bool counted(const PointResultRow& row, bool relay);
    // The time of a final-time text in hundredths, marks read as 0; nothing for no
    // time (blank, "99:99.99", not a time).
    static std::optional<qint32> timeKey(const QString& goal);
    // The points of each of n results sharing place k (1-based), by the tie rule.
    static qint64 placeShare(const PointTable& table, qint16 tieRule, int place, int n);
    // Results of a mixed event whose master sex is neither 1 nor 2 and that would
    // otherwise be counted: they score in neither pass.
    static int unscoredMixedEntrants(const std::vector<PointResultRow>& results, bool relay);

private:
    PointCalcOutcome rankPass(const std::vector<const PointResultRow*>& rows, qint16 classNo,
                              const QString& sex) const;

    PointEventRules m_rules;
    UnitOf m_unitOf;
};
