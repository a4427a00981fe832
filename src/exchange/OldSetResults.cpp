/*
 * Spreads the events of the programme over a set of diskettes and builds the 256-byte result
 * records of an event. planResultFiles gives each event it keeps a round, a relay mark, heats,
 * lanes and a diskette; resultRecords then takes one such event and makes a record per heat and
 * lane from the result table. Swimmers and teams appear as the sequence numbers at the head of
 * their staged copy records, so the staging has to be filled before the records are built. Where
 * no sequence number is found, the field stays blank.
 */
#include "exchange/OldSetResults.h"

#include <algorithm>

#include "common/LapText.h"
#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "exchange/OldSetLayout.h"
#include "exchange/TransferStaging.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/GameSetting.h"

namespace {

// The sequence number of a staged swimmer or team; 0 when it has none.
int sequenceOf(const QByteArray& staged, int width) { return funCInt(QString::fromLatin1(staged.left(width))); }

// The time in eight characters. A converted 99:99.99 is turned into eight blanks, so it does not
// reach the record as a time.
QString timeField(const QVariant& value) {
    const QString text = funLeftB(value.toString(), 9);
    const QString time = funTimeConv(10, text).left(8);
    return time == QLatin1String("99:99.99") ? QString(8, ' ') : time;
}

// The three columns, each cut at 180 bytes, are joined before the conversion, which therefore sees
// the laps as one run. An empty result becomes 240 blanks, the width of the lap field of an
// individual event.
QString lapArea(const Recordset& rs, const GameSetting& gs) {
    QString laps;
    for (const char* column : {"ラップ１", "ラップ２", "ラップ３"}) laps += funLeftB(rs.value(QString::fromUtf8(column)).toString(), 180);
    const QString converted = funLapConvert(0, laps, gs.タッチ板 == 3 ? -1 : 0, funLapLength(gs.タッチ板));
    return converted.isEmpty() ? QString(240, ' ') : converted;
}

OldRecord resultRecord(const Recordset& rs, const GameSetting& gs, const ResultFileEvent& event) {
    OldRecord r;
    r.putText(1, QStringLiteral("*"), 1);
    const int status = rs.value(QStringLiteral("事由入力ステータス")).toInt();
    if (status > 0) r.putText(6, QString::number(status).right(1), 1);
    const QString laps = lapArea(rs, gs);
    const int number = rs.value(QStringLiteral("選手番号")).toInt();
    if (event.relay) {
        if (number != 0) {
            const QByteArray team = copyStageGet(copyTeamKey(number));
            if (!team.isEmpty()) {
                if (sequenceOf(team, 3) > 0) r.putText(2, QString::number(sequenceOf(team, 3)).rightJustified(3), 3);
                r.putBytes(135, team.mid(3, 20));
                r.putBytes(171, team.mid(43, 1));
            }
        }
        const int leg = rs.value(QStringLiteral("失格泳者")).toInt();
        if (leg > 0) r.putText(5, QString::number(leg).right(1), 1);
        // The laps of a relay end at byte 134 (7 + 128 - 1), because the staged team's bytes start
        // at 135.
        r.putText(7, laps.left(128), 128);
        // Four bytes for each swimmer: the fourth starts at 155 + 4 x 3 = 167 and ends at 170,
        // just before the team's byte at 171. A missing swimmer leaves his own four bytes blank
        // and does not move the others.
        for (int k = 1; k <= 4; ++k) {
            const int swimmer = rs.value(QStringLiteral("第%1泳者").arg(funToWide(QString::number(k)))).toInt();
            if (swimmer == 0) continue;
            const int j = sequenceOf(copyStageGet(copySwimmerKey(swimmer)), 5);
            if (j > 0) r.putText(155 + 4 * (k - 1), QString::number(j).rightJustified(4), 4);
        }
    } else {
        if (number != 0) {
            const int j = sequenceOf(copyStageGet(copySwimmerKey(number)), 5);
            if (j > 0) r.putText(2, QString::number(j).rightJustified(4), 4);
        }
        r.putText(7, laps, 240);
        r.putText(247, timeField(rs.value(event.round <= 2 ? QStringLiteral("エントリータイム") : QStringLiteral("予選タイム"))), 8);
    }
    return r;
}

}  // namespace

// The last digit of each event's diskette number, which is the number itself as long as the set
// keeps to nine diskettes.
std::map<int, int> ResultFilePlan::diskDigits() const {
    std::map<int, int> digits;
    for (const ResultFileEvent& e : events) digits[e.number] = e.disk % 10;
    return digits;
}

ResultFilePlan planResultFiles(Database& db, const GameSetting& gs) {
    ResultFilePlan plan;
    const int largest = std::max({int(gs.iLaneCount[1]), int(gs.iLaneCount[2]), int(gs.iLaneCount[3])});
    int files = kKyougiFiles, records = kKyougiRecords;
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 競技番号, 種目, 予決, 組 FROM プログラム ORDER BY 競技番号"),
                                    dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        ResultFileEvent e;
        e.number = rs.value(QStringLiteral("競技番号")).toInt();
        if (e.number < 1 || e.number > kMaxOldSetEvents) continue;  // beyond 600: listed with the programme
        e.round = funCodeOfText(1, funLeftB(rs.value(QStringLiteral("予決")).toString(), 10));
        if (e.round < 1 || e.round > 5) continue;
        e.relay = funCodeOfText(2, funLeftB(rs.value(QStringLiteral("種目")).toString(), 14)) >= 6;
        e.heats = qMax(0, rs.value(QStringLiteral("組")).toInt());
        e.lanes = e.round == 1 ? gs.iLaneCount[1] : e.round == 2 ? gs.iLaneCount[2] : gs.iLaneCount[3];
        // Room is asked for at the largest lane count, but only the event's own lanes are taken
        // off below. With a largest count of 9, an event of 5 heats and 8 lanes opens a new
        // diskette when fewer than 45 records are left, and uses 40.
        if (files < 1 || records - e.heats * largest < 0) {
            ++plan.disks;
            files = kKyougiFiles;
            records = kKyougiRecords;
        }
        e.disk = plan.disks;
        --files;
        records -= e.heats * e.lanes;
        plan.events.push_back(e);
    }
    rs.Close();
    // The events stay in the plan when it is refused, so a caller has to look at the refusal
    // before using them.
    if (plan.disks > kMaxKyougiDisks)
        plan.refusal = QStringLiteral("競技フロッピーが%1枚必要になり、旧システムの形式(9枚まで)に入らないため作成できません。")
                           .arg(plan.disks);
    return plan;
}

std::vector<OldRecord> resultRecords(Database& db, const GameSetting& gs, const ResultFileEvent& event) {
    std::vector<OldRecord> records(size_t(qMax(0, event.heats * event.lanes)));
    // UID comes last in the order so that, of several rows for one heat and lane, the one with the
    // lowest UID is kept.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE 競技番号 = ? ORDER BY 組, 水路, UID"),
                                    {event.number}, dbOpenSnapshot, dbReadOnly);
    std::vector<bool> taken(records.size(), false);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int heat = rs.value(QStringLiteral("組")).toInt(), lane = rs.value(QStringLiteral("水路")).toInt();
        if (heat < 1 || heat > event.heats || lane < 1 || lane > event.lanes) continue;
        // Heat 2, lane 3 of 8 lanes gives (2 - 1) x 8 + 3 - 1 = 10, the eleventh record. Lanes
        // without a row keep their blank record, so the place in the file alone tells heat and
        // lane.
        const size_t at = size_t((heat - 1) * event.lanes + lane - 1);
        if (taken[at]) continue;  // the first row of a heat and lane
        taken[at] = true;
        records[at] = resultRecord(rs, gs, event);
    }
    rs.Close();
    return records;
}
