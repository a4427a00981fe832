#pragma once
// The meet-settings record: the one row of 大会設定 and the lane boxes of lanes 1 to
// 10 (レーンボックス), loaded into a caller's variable. There is no shared copy: every
// screen, report and job reloads it when it loads, prints or runs, so a change saved on
// another terminal is seen at the next load. The record is never written back.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

struct GameSetting {
    QString 大会名1;          // 50 bytes
    QString 大会名2;          // 50 bytes
    QString 開催地;           // 50 bytes
    QString 基準日;           // 10 bytes, "yyyy/mm/dd"; 始期間 when blank
    QString 始期間;           // 10 bytes
    QString 終期間;           // 10 bytes
    QString 備考;             // 200 bytes
    QString sKaijo;           // 50 bytes
    bool クラス分け = false;
    qint16 プール = 0;
    qint16 タッチ板 = 0;
    std::array<qint16, 11> iLaneCount{};  // lanes used, indexed by the round code 1-7
    qint16 組内最少人数 = 0;
    qint16 選手使用所属 = 0;
    qint16 選手エントリーチェック = 0;
    qint16 大会名印刷 = 0;
    qint16 備考欄 = 0;
    qint16 プールコンディション = 0;
    qint16 新記録上段 = 0;
    qint16 新記録下段 = 0;
    qint16 団体名 = 0;
    qint16 学校 = 0;
    qint16 ラップ = 0;
    qint16 印刷用競技番号 = 0;
    QString sLaneBox;         // 10 characters: the box digit of lanes 1-10
    QString sLaneUse;         // 10 characters: "1"/"0", lane usable in seeding
    bool bNew = false;
    qint16 iUseDantai = 0;
    qint16 FLDB = 0;
    qint16 FLDC = 0;
    qint16 FLDD = 0;
    qint16 FLDE = 0;
    qint16 FLDF = 0;
    QString sCalcKey;         // FLDB and FLDD in decimal, "11" to "43"
    qint16 iLMode1 = 0;
    qint16 iLapLength = 0;    // metres between two timed touches
    qint16 iStartListPrint = 0;
    bool bMultiClass = false;
    qint16 iMultiClass2 = 0;
    bool bAve = false;
    bool bStartList = false;
    qint16 iHan = 0;
    qint16 iHan1 = 0;
    qint16 iHan2 = 0;
    qint16 iHan3 = 0;
    bool P4Relay = false;
    qint16 iBaseAge = 0;
    // The row of 大会設定 as stored when it was loaded (by folded column name): what a save
    // of a screen that loaded it compares with.
    QVariantMap stored;

    // The stored value of `column` (Null when the row lacks it).
    QVariant storedValue(const QString& column) const;
};

// The lanes of a meet whose lane count is not set: the value a new meet starts with.
inline constexpr qint16 kNewMeetLaneCount = 8;

// Fills iLaneCount[1..7] from the four lane counts of 大会設定: 1 予選, 2 タイム決勝,
// 6 準決勝; every final (3 決勝, 4 Ｂ決勝, 7 Ａ決勝) and 5 スイムオフ use the finals' count.
// Elements 0 and 8-10 are left as they are.
void subSetLaneCounts(GameSetting& gs, qint16 heats, qint16 timedFinals, qint16 finals,
                      qint16 semiFinals);

// The metres between two timed touches for a touch-pad setting: 1 and 4 give 50, 2 gives
// 100, any other value 25.
qint16 funLapLength(qint16 touchPad);

// The calculation key of the point results: FLDB then FLDD in decimal ("23").
QString funCalcKey(qint16 fldb, qint16 fldd);

// One row of レーンボックス as read: its number, box number and seeding flag.
struct LaneBoxRow {
    QVariant 番号;
    QVariant レーンボックス;
    QVariant 班組使用水路;
};

// sLaneBox and sLaneUse of lanes 1 to 10 from the rows (the first row of each number
// counts). A lane without a row is box (lane mod 10) and usable; a Null box counts 0, a
// box of two digits gives its units digit; a Null or No flag is "0".
void subLaneBoxStrings(const std::vector<LaneBoxRow>& rows, QString& laneBox, QString& laneUse);

// Loads the record from the open meet database into gs. False (already reported to the
// user) when 大会設定 has no row or the load fails; gs is then left as described below:
// untouched when there is no row, partly loaded after an error.
bool funGetGameSetting(GameSetting& gs);
