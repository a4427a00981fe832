#pragma once
// What a start list reads of the open meet: the chosen events in event-number order,
// and for each its rows of 記録マスター with the swimmer, relay team, school type and
// bodies joined in. Read once per call into memory; nothing is written.
#include <QDate>
#include <QString>
#include <QVariant>

#include <map>
#include <vector>

#include "competition/Alternates.h"
#include "reports/StartListLayout.h"
#include "meet/GameSetting.h"

namespace startlist {

// One row of 記録マスター with what the start list prints of it.
struct Entrant {
    qint32 heat = 0;
    qint32 lane = 0;
    QVariant number;       // 選手番号 (the team number in relay events)
    QVariant status;       // 事由入力ステータス
    QVariant entryTime;    // エントリータイム
    QVariant previousTime; // 予選タイム
    QVariant mark;         // 引継タイム１
    QVariant statusMark;   // 棄権印刷マーク
    QVariant classNo;      // クラス番号
    QVariant goal;         // ゴール
    QVariant display;      // 事由表示
    QVariant recordMark;   // 新記録印刷マーク
    QVariant split;        // 中間記録
    QVariant splitMark;    // 中間新記録マーク
    QVariant disqualifiedLeg;  // 失格泳者
    QVariant legs[4];      // 第１泳者 … 第４泳者
    // the swimmer
    QVariant name, kana, mainAffiliation, affiliations[3], affiliationKana[3], grade, birth, schoolShort, body1,
        region1;
    QVariant spare;        // 予備
    // the relay team
    QVariant teamName, teamKana, teamSchool, body2, region2;
};

// One leg swimmer of a relay team.
struct LegSwimmer {
    QVariant name, kana, grade, birth, schoolShort, school;
};

struct Event {
    QVariant uid, eventNo, printNo, heatCount, stroke, distance, sex, round, classNo, yosenUid, className;
    bool relay = false;
    bool strokeFound = true;  // the stroke has its row in mt1100
    Round roundKind = Round::Final;
    int lanes = 8;
    std::vector<Entrant> rows;  // every row, ordered by heat and lane

    // The rows of a heat from lane `fromLane` on, in lane order.
    std::vector<const Entrant*> heatRows(qint32 heat, qint32 fromLane) const;
    // The alternates: heat 1, lanes 50 and up.
    std::vector<const Entrant*> alternates() const { return heatRows(1, kFirstAlternateLane); }
    EventShape shape() const;
};

// The UIDs the start list prints: the seeded list when it is not empty, else the
// programme list's selected events.
std::vector<qint32> chosenUids(const QString& seedUidList);

// The events of the UIDs, in event-number order, each with its rows. UIDs with no
// programme row are passed over. Database errors reach the caller.
std::vector<Event> readEvents(const std::vector<qint32>& uids, const GameSetting& gs);

// The same without their rows.
std::vector<Event> readEventHeads(const std::vector<qint32>& uids, const GameSetting& gs);

// The leg swimmers by number, read once each.
class LegSwimmers {
public:
    const LegSwimmer* find(qint32 number);

private:
    std::map<qint32, LegSwimmer> m_found;
    std::map<qint32, bool> m_missing;
};

}  // namespace startlist
