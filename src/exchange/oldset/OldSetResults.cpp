/*
 * Carries results between 記録マスター and the 256-byte result records of a set, in both directions. For
 * a copy, planResultFiles spreads the events over disks and notes what has no place, and
 * resultRecords fills a heat-by-lane grid of records for such events. For a restore,
 * writeRestoredResults walks the staged records, gets each event's data from ResultSources, has
 * the new-record marks judged and inserts the rows in batches. Both directions rely on the same
 * byte positions, so a change to one needs the same change in the other. The restore needs the
 * programme, swimmers, teams and records in the database first.
 */
#include "exchange/oldset/OldSetResults.h"

#include <QVarLengthArray>

#include <algorithm>
#include <set>

#include "common/CodeTables.h"
#include "common/LapText.h"
#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "exchange/oldset/RowBatch.h"
#include "common/TimeText.h"
#include "competition/Alternates.h"
#include "exchange/oldset/OldSetLayout.h"
#include "exchange/oldset/OldSetRecordMarks.h"
#include "exchange/oldset/TransferStaging.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "meet/GameSetting.h"
#include "meet/LaneCounts.h"

namespace {

constexpr int kRelayLapSlots = 16;  // the laps a relay's result record holds

// The sequence number of a staged swimmer or team; 0 when it has none.
int sequenceOf(const QByteArray& staged, int width) { return funCInt(QString::fromLatin1(staged.left(width))); }

// The stored value for no time, 99:99.99, goes into the record as blanks, and writeRestoredResults
// turns blanks back into it.
QString timeField(const QVariant& value) {
    const QString text = funLeftB(value.toString(), 9);
    const QString time = funTimeConv(10, QStringView(text).left(8));
    return time == QLatin1String("99:99.99") ? QString(8, ' ') : time;
}

// The columns of 記録マスター the copy reads, in the order of its query.
enum ResultColumn {
    // The enumerators are field positions in the SELECT of resultRecords, so the two must change
    // together. kLeg1 to kLeg4 must also stay consecutive, because resultRecord computes kLeg1 + k
    // - 1.
    kEvent, kHeat, kLane, kStatus, kSwimmer, kDisqualifiedLeg, kLeg1, kLeg2, kLeg3, kLeg4, kLap1, kLap2, kLap3, kEntryTime,
    kHeatTime, kGoal
};

QVariant valueOf(const Recordset& rs, ResultColumn column) { return rs.Fields(column).Value(); }

// Joins the three lap columns and converts them into the lap area of a record, slots of 8 bytes. A
// result for which the conversion gives nothing gets 240 blanks, so callers can cut the area by
// position.
QString lapArea(const Recordset& rs, const GameSetting& gs) {
    QVarLengthArray<QChar, 540> laps;  // the three columns, each in its 180 bytes
    for (ResultColumn column : {kLap1, kLap2, kLap3}) {
        // Bringing each column to 180 bytes keeps the second and third at fixed places in the
        // joined text even when an earlier one is short.
        const QString part = funLeftB(valueOf(rs, column).toString(), 180);
        laps.append(part.constData(), part.size());
    }
    const QString converted =
        funLapConvert(0, QStringView(laps.constData(), laps.size()), gs.タッチ板 == 3 ? -1 : 0, funLapLength(gs.タッチ板));
    return converted.isEmpty() ? QString(240, ' ') : converted;
}

// An unknown key gives empty bytes, which callers treat as a swimmer or team without a sequence
// number.
QByteArray stagedRow(const StagedRows& staged, const QString& key) {
    const auto found = staged.find(key);
    return found == staged.end() ? QByteArray() : found->second;
}

// Builds one record; positions count from 1. An individual result has its laps in bytes 7 to 246
// and the seed time from 247. A relay has 16 laps in 7 to 134, the team's bytes from 135, the four
// swimmers from 155 and one more team byte at 171.
OldRecord resultRecord(const Recordset& rs, const GameSetting& gs, const ResultFileEvent& event, const StagedRows& staged) {
    OldRecord r;
    // The asterisk tells a result from an empty lane: the restore skips records that do not begin
    // with it.
    r.putText(1, QStringLiteral("*"), 1);
    const int status = valueOf(rs, kStatus).toInt();
    if (status > 0) r.putText(6, QString::number(status).right(1), 1);
    const QString laps = lapArea(rs, gs);
    const int number = valueOf(rs, kSwimmer).toInt();
    if (event.relay) {
        if (number != 0) {
            const QByteArray team = stagedRow(staged, copyTeamKey(number));
            if (!team.isEmpty()) {
                // The record holds the sequence number from staging, not the number used in the
                // database. A relay's takes bytes 2 to 4, which leaves byte 5 for the disqualified
                // leg; an individual's takes bytes 2 to 5.
                if (const int sequence = sequenceOf(team, 3); sequence > 0) r.putText(2, QString::number(sequence).rightJustified(3), 3);
                r.putBytes(135, team.mid(3, 20));
                r.putBytes(171, team.mid(43, 1));
            }
        }
        const int leg = valueOf(rs, kDisqualifiedLeg).toInt();
        if (leg > 0) r.putText(5, QString::number(leg).right(1), 1);
        r.putText(7, laps.left(8 * kRelayLapSlots), 8 * kRelayLapSlots);
        for (int k = 1; k <= 4; ++k) {
            const int swimmer = valueOf(rs, ResultColumn(kLeg1 + k - 1)).toInt();
            // An unset leg leaves its four bytes blank and the later legs in place: leg 3 is
            // always at byte 163.
            if (swimmer == 0) continue;
            const int j = sequenceOf(stagedRow(staged, copySwimmerKey(swimmer)), 5);
            if (j > 0) r.putText(155 + 4 * (k - 1), QString::number(j).rightJustified(4), 4);
        }
    } else {
        if (number != 0) {
            const int j = sequenceOf(stagedRow(staged, copySwimmerKey(number)), 5);
            if (j > 0) r.putText(2, QString::number(j).rightJustified(4), 4);
        }
        r.putText(7, laps, 240);
        // Rounds 1 and 2 carry the entry time, later rounds the heat time. The restore makes the
        // same test to choose the column it goes back to.
        r.putText(247, timeField(valueOf(rs, event.round <= 2 ? kEntryTime : kHeatTime)), 8);
    }
    return r;
}

// Whether the final time of a result comes back from its record: the restore takes the
// lap slot at the race's distance. A result without a final time loses none; a race
// whose distance falls on no slot, or beyond the slots, is named by the plan.
bool finalTimeKept(const OldRecord& record, const QString& goal, const ResultFileEvent& event, const GameSetting& gs) {
    const std::optional<qint32> goalKey = resultTimeKey(goal);
    if (!goalKey) return true;  // no final time, none lost
    // With touch pad kind 3 one slot stands for two lap lengths.
    const int slotMetres = gs.タッチ板 == 3 ? 2 * funLapLength(gs.タッチ板) : funLapLength(gs.タッチ板);
    const int slotCount = event.relay ? kRelayLapSlots : 30;
    // The test for a slot length of 0 or less comes first because the divisions after it need a
    // positive one.
    if (slotMetres <= 0 || event.metres % slotMetres != 0 || event.metres / slotMetres < 1 || event.metres / slotMetres > slotCount)
        return true;
    // With 50-metre slots a 200 m race ends in slot 4, which starts at byte 7 + 8 x 3 = 31.
    const QString slot = funTimeConv(11, record.text(7 + 8 * (event.metres / slotMetres - 1), 8));
    const std::optional<qint32> slotKey = resultTimeKey(slot);
    // The times are compared as keys, not as text, and a slot that yields no key counts as a lost
    // final time.
    return slotKey && *slotKey == *goalKey;
}

}  // namespace

// Reduces each disk number to its last digit. Events the plan left out have no entry.
std::map<int, int> ResultFilePlan::diskDigits() const {
    std::map<int, int> digits;
    for (const ResultFileEvent& e : events) digits[e.number] = e.disk % 10;
    return digits;
}

// Works in two passes: the programme decides which events get a file and on which disk, then the
// stored results show what would really be lost. An event is therefore noted only when it has
// results. Too many disks do not stop the planning; they set plan.refusal, which the caller has to
// look at.
ResultFilePlan planResultFiles(Database& db, const GameSetting& gs, QStringList& notes) {
    ResultFilePlan plan;
    // The widest of the three lane counts, used for the test of whether an event still fits on the
    // disk.
    const int largest = std::max({int(gs.iLaneCount[1]), int(gs.iLaneCount[2]), int(gs.iLaneCount[3])});
    int files = kKyougiFiles, records = kKyougiRecords;
    std::set<int> swimOffs;  // riri-offs have no result file
    // A relay keeps 16 laps; every slot holds one lap (every second one on 25-metre touch pads).
    const int slotMetres = gs.タッチ板 == 3 ? 2 * funLapLength(gs.タッチ板) : funLapLength(gs.タッチ板);
    std::set<int> lapsBeyond;  // relays with laps beyond the 16th
    std::map<int, int> shortRaces;  // event -> metres, whose final time falls on no lap slot of the set
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 競技番号, 種目, 距離, 予決, 組 FROM プログラム ORDER BY 競技番号"),
                                    dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        ResultFileEvent e;
        e.number = rs.value(QStringLiteral("競技番号")).toInt();
        if (e.number < 1 || e.number > kMaxOldSetEvents) continue;  // beyond 600: listed with the programme
        e.round = funCodeOfText(1, funLeftB(rs.value(QStringLiteral("予決")).toString(), 10));
        // Swim-offs are remembered for a note but get no file, since the next line lets only
        // rounds 1 to 5 through.
        if (e.round == 6) swimOffs.insert(e.number);
        if (e.round < 1 || e.round > 5) continue;
        e.relay = funCodeOfText(2, funLeftB(rs.value(QStringLiteral("種目")).toString(), 14)) >= 6;
        const int metres = funCInt(funLeftB(rs.value(QStringLiteral("距離")).toString(), 5).left(4));
        e.metres = metres;
        // With 50-metre slots the 16 laps reach 800 m, so a longer relay is remembered here.
        if (e.relay && metres > kRelayLapSlots * slotMetres) lapsBeyond.insert(e.number);
        // With 50-metre slots a 25 m race ends on no slot, so its final time would have no place.
        if (metres > 0 && metres % slotMetres != 0) shortRaces[e.number] = metres;
        e.heats = qMax(0, rs.value(QStringLiteral("組")).toInt());
        e.lanes = roundLaneCount(gs, rs.value(QStringLiteral("予決")).toString().trimmed());
        // An event stays whole on one disk. The test reserves the widest lane count while the
        // subtraction below takes the event's own: 12 heats with a widest count of 10 need 120
        // records free, but with 8 lanes use 96.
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
    // The pointers are taken once plan.events is complete, because a later push_back could move
    // the elements.
    std::map<int, const ResultFileEvent*> byNumber;
    for (const ResultFileEvent& e : plan.events) byNumber[e.number] = &e;
    std::map<int, int> reserves;  // event -> its 補欠, which a result file has no place for
    Recordset results = db.OpenRecordset(QStringLiteral("SELECT 競技番号, 組, 水路 FROM 記録マスター ORDER BY 競技番号, 組, 水路"),
                                         dbOpenSnapshot, dbReadOnly);
    for (; !results.Eof(); results.MoveNext()) {
        const int number = results.Fields(0).Value().toInt();
        // The event is noted at its first result and then erased. Its further rows find no entry
        // in byNumber and are passed over.
        if (swimOffs.count(number)) {
            notes << QStringLiteral("競技 %1 スイムオフの記録").arg(number);
            swimOffs.erase(number);
            continue;
        }
        const auto e = byNumber.find(number);
        if (e == byNumber.end()) continue;
        const int heat = results.Fields(1).Value().toInt(), lane = results.Fields(2).Value().toInt();
        // Alternates are stored as high lanes of heat 1. They are counted per event and noted
        // together after the loop, not one by one.
        if (heat == 1 && lane >= kFirstAlternateLane) {
            ++reserves[number];
            continue;
        }
        // erase returns 1 only the first time, which limits the note to one per event. The short
        // races below are erased for the same reason.
        if (lapsBeyond.erase(number)) notes << QStringLiteral("競技 %1 リレーの%2周目以降のラップ").arg(number).arg(kRelayLapSlots + 1);
        if (const auto race = shortRaces.find(number); race != shortRaces.end()) {
            notes << QStringLiteral("競技 %1 %2mのゴールタイム").arg(number).arg(race->second);
            shortRaces.erase(race);
        }
        // A row inside the event's grid has a place in the file; any other row is named singly.
        if (heat >= 1 && heat <= e->second->heats && lane >= 1 && lane <= e->second->lanes) continue;
        notes << QStringLiteral("競技 %1 %2組 %3水路の記録").arg(e->first).arg(heat).arg(lane);
    }
    results.Close();
    for (const auto& [number, count] : reserves) notes << QStringLiteral("競技 %1 の補欠 %2 件").arg(number).arg(count);
    if (plan.disks > kMaxKyougiDisks)
        plan.refusal = QStringLiteral("競技フロッピーが%1枚必要になり、旧システムの形式(9枚まで)に入らないため作成できません。")
                           .arg(plan.disks);
    return plan;
}

// Gives each event heats x lanes records in file order. A lane without a result keeps the blank
// record it was created with, so that later lanes stay at their positions.
std::map<int, std::vector<OldRecord>> resultRecords(Database& db, const GameSetting& gs, const std::vector<ResultFileEvent>& events,
                                                   const StagedRows& staged, QStringList& notes) {
    std::map<int, std::vector<OldRecord>> files;
    std::map<int, int> finalsLost;  // event -> results whose final time the set does not carry
    std::map<int, std::pair<const ResultFileEvent*, std::vector<bool>>> byNumber;
    for (const ResultFileEvent& event : events) {
        const size_t size = size_t(qMax(0, event.heats * event.lanes));
        files[event.number].resize(size);
        // The flags remember which places are filled, as a blank record alone does not show
        // whether a row was seen.
        byNumber[event.number] = {&event, std::vector<bool>(size, false)};
    }
    // The whole table in one pass: an event's rows are not found by an index of their own.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 競技番号, 組, 水路, 事由入力ステータス, 選手番号, 失格泳者, 第１泳者, 第２泳者, 第３泳者, 第４泳者, "
                       "ラップ１, ラップ２, ラップ３, エントリータイム, 予選タイム, ゴール FROM 記録マスター ORDER BY 競技番号, 組, 水路, UID"),
        dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto found = byNumber.find(valueOf(rs, kEvent).toInt());
        if (found == byNumber.end()) continue;
        const ResultFileEvent& event = *found->second.first;
        std::vector<bool>& taken = found->second.second;
        const int heat = valueOf(rs, kHeat).toInt(), lane = valueOf(rs, kLane).toInt();
        // Rows outside the grid are dropped without a note here; planResultFiles is where they are
        // named.
        if (heat < 1 || heat > event.heats || lane < 1 || lane > event.lanes) continue;
        // With 8 lanes, heat 3 lane 2 gives 2 x 8 + 1 = 17, the 18th record of the file.
        const size_t at = size_t((heat - 1) * event.lanes + lane - 1);
        // Rows of the same heat and lane come ordered by UID, so the one with the lowest UID is
        // kept.
        if (taken[at]) continue;  // the first row of a heat and lane
        taken[at] = true;
        files[event.number][at] = resultRecord(rs, gs, event, staged);
        // Checks the record just built against the stored final time, since the record has no
        // field for that time apart from its laps.
        if (!finalTimeKept(files[event.number][at], valueOf(rs, kGoal).toString(), event, gs)) ++finalsLost[event.number];
    }
    rs.Close();
    for (const auto& [number, count] : finalsLost)
        notes << QStringLiteral("競技 %1 ラップにないゴールタイム %2 件").arg(number).arg(count);
    return files;
}

namespace {

struct RestoredEvent {
    bool found = false;
    int number = 0;
    int metres = 0;
    int laps = 1;
    int round = 0;
    int stroke = 0;
    int distanceCode = 0;
    int classNo = 0;
    PresentRecords records;
    RecordSlots recordSlots;
};

// What the restore reads of the rebuilt meet for its results, each table read once:
// the programme by event number, the record values and each group's record names.
class ResultSources {
public:
    // Reads the programme and the record values in full. For a repeated event number try_emplace
    // keeps the first row read.
    explicit ResultSources(Database& db) : m_db(db) {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 競技番号, 種目, 距離, 予決, 性別, クラス番号 FROM プログラム"),
                                        dbOpenSnapshot, dbReadOnly);
        for (; !rs.Eof(); rs.MoveNext())
            m_programme.try_emplace(rs.Fields(0).Value().toInt(),
                                    Programme{rs.Fields(1).Value().toString(), rs.Fields(2).Value().toString(),
                                              rs.Fields(3).Value().toString(), rs.Fields(4).Value().toInt(),
                                              rs.Fields(5).Value().toInt()});
        rs.Close();
        // The rowid order matters: where two rows fall on the same slot, fillRecordColumn lets the
        // later one replace the earlier.
        Recordset values = db.OpenRecordset(
            QStringLiteral("SELECT 性別, 種目, 距離, 記録区分番号, 記録名称番号, 記録 FROM 新記録 WHERE 記録名称番号 BETWEEN 1 AND 10 "
                           "ORDER BY rowid"),
            dbOpenSnapshot, dbReadOnly);
        for (; !values.Eof(); values.MoveNext())
            m_values.push_back({values.Fields(0).Value().toInt(), values.Fields(1).Value().toString(),
                                values.Fields(2).Value().toString(), values.Fields(3).Value().toInt(),
                                values.Fields(4).Value().toInt(), values.Fields(5).Value().toString()});
        values.Close();
    }

    // Gathers what the results of one event share: lap count, codes, record values and record
    // names. A number the programme lacks comes back with found false.
    RestoredEvent event(int number, int lapInterval) {
        RestoredEvent e;
        // Set even when the event is not found, so that the following results of the same number
        // do not cause another lookup.
        e.number = number;
        const auto row = m_programme.find(number);
        if (row == m_programme.end()) return e;
        const Programme& p = row->second;
        e.found = true;
        const QString distance = funLeftB(p.distance, 5);
        e.metres = funCInt(distance.left(4));
        // At least one lap, so that there is a slot to take the final time from. With an interval
        // of 50, 1500 m gives 30 laps and 25 m gives 1.
        e.laps = qMax(1, int(qRound(double(e.metres) / lapInterval)));
        e.round = funCodeOfText(1, funLeftB(p.round, 10));
        e.stroke = funCodeOfText(2, funLeftB(p.stroke, 14));
        e.distanceCode = funCodeOfText(4, distance);
        e.classNo = p.classNo;
        // Outer blanks and full-width spaces are removed from the code table's name, because
        // fillRecordColumn compares it with the stroke in 新記録 for exact equality.
        const auto strokeName = [](int code) { return funCodeName(2, qint16(code)).trimmed().remove(QChar(0x3000)); };
        RecordTable records;
        fillRecordColumn(records, 0, p.sex, strokeName(e.stroke), funCodeName(4, qint16(e.distanceCode)), e.classNo);
        for (int slot = 1; slot <= 20; ++slot) records[1][size_t(slot)] = QString(8, ' ');
        // Column 1 holds the records the split is judged against. For stroke 1 with distance code
        // 7 these are the records of distance code 6. For relay strokes 6 and 7 they are those of
        // strokes 1 and 2, two distance codes lower. Other events keep the blanks, so their split
        // has no record to break.
        if (e.stroke == 1 && e.distanceCode == 7)
            fillRecordColumn(records, 1, p.sex, strokeName(1), funCodeName(4, 6), e.classNo);
        else if ((e.stroke == 6 || e.stroke == 7) && e.distanceCode > 2)
            fillRecordColumn(records, 1, p.sex, strokeName(e.stroke == 6 ? 1 : 2), funCodeName(4, qint16(e.distanceCode - 2)),
                             e.classNo);
        e.records = presentRecords(records);
        // Each class's own record names (the priority names for an event without class).
        const int group = e.classNo >= 1 ? e.classNo : 0;
        // The names are loaded once for each group and then reused by all events of that class.
        auto names = m_names.find(group);
        if (names == m_names.end()) names = m_names.emplace(group, funRecordNamesLoad(m_db, group)).first;
        e.recordSlots = names->second;
        return e;
    }

private:
    struct Programme {
        QString stroke, distance, round;
        int sex = 0;
        int classNo = 0;
    };
    struct RecordValue {
        int sex = 0;
        QString stroke, distance;
        int group = 0;
        int nameNumber = 0;
        QString value;
    };

    // The record values of a stroke and distance for the event's sex and class.
    void fillRecordColumn(RecordTable& table, int column, int sex, const QString& stroke, const QString& distance,
                          int classNo) const {
        for (int slot = 1; slot <= 20; ++slot) table[size_t(column)][size_t(slot)] = QString(8, ' ');
        const int group = classNo >= 1 ? classNo : 0;
        for (const RecordValue& v : m_values) {
            // Values of group 0 apply to an event of any class, the others only to events of their
            // own class.
            if (v.sex != sex || v.stroke != stroke || v.distance != distance || (v.group != 0 && v.group != group)) continue;
            // Name number 4 of a class goes to slot 14. The query lets through only numbers 1 to
            // 10, which keeps the index within the 21 places.
            table[size_t(column)][size_t(v.nameNumber + (v.group == 0 ? 0 : 10))] = funLeftB(v.value, 8);
        }
    }

    Database& m_db;
    std::map<int, Programme> m_programme;
    std::vector<RecordValue> m_values;
    std::map<int, RecordSlots> m_names;
};

QString shownTime(QStringView slot) { return funTimeConv(1, funTimeConv(11, slot)); }

// A blank time is stored as 99:99.99. The blank added at the end makes that nine characters, the
// form the missing split and seed time are also written in.
QString storedTime(const QString& time) {
    return (QStringView(time).trimmed().isEmpty() ? QStringLiteral("99:99.99") : funTimeConv(2, QStringView(time).left(8))) +
           u' ';
}

// funCInt of the n bytes from `at` of a staged result's event, heat and lane: plain
// digits (as the reading writes them) are read straight from the bytes.
int headNumber(const QByteArray& text, qsizetype at, qsizetype n) {
    // Start and length are clamped to the text, so a row that is too short gives a shorter or
    // empty field rather than a read past its end.
    const QByteArrayView field = QByteArrayView(text).sliced(qMin(at, text.size())).first(qMin(n, text.size() - qMin(at, text.size())));
    int value = 0;
    // At most four digits keep the value well within an int. An empty field, or one with a blank
    // or any other character, goes to funCInt instead.
    bool digits = !field.isEmpty() && field.size() <= 4;
    for (qsizetype i = 0; digits && i < field.size(); ++i) {
        digits = field[i] >= '0' && field[i] <= '9';
        value = 10 * value + (field[i] - '0');
    }
    return digits ? value : funCInt(QString::fromLatin1(text.mid(at, n)));
}

// The school of every swimmer (or team) by number, read at once.
std::map<int, QString> schoolsOf(Database& db, const QString& sql) {
    std::map<int, QString> schools;
    Recordset rs = db.OpenRecordset(sql, dbOpenSnapshot, dbReadOnly);
    // Where a number occurs twice, the row read last decides.
    for (; !rs.Eof(); rs.MoveNext()) schools[rs.Fields(0).Value().toInt()] = rs.Fields(1).Value().toString();
    rs.Close();
    return schools;
}

// Builds the four characters subRecordMarks expects, two for the final time and two for the split,
// from the third and fourth character of the stored school. "0102" gives "0202" for a swimmer and
// "02" with two blanks for a team. An unknown number gives four blanks.
QString schoolPairOf(const std::map<int, QString>& schools, int number, bool twice) {
    const auto found = schools.find(number);
    if (found == schools.end()) return QString(4, ' ');
    const QString four = funLeftB(found->second, 4);
    const QStringView last = QStringView(four).right(2);
    QString pair;
    pair.reserve(4);
    pair.append(last).append(twice ? last : QStringView(u"  "));
    return pair;
}

}  // namespace

// Turns each staged record into one row of 記録マスター. Results of an event missing from the programme
// are not inserted but counted, and noted at the end.
void writeRestoredResults(Database& db, qint16 touchPad, QStringList& notes) {
    const int interval = funLapLength(touchPad);
    const std::map<int, QString> swimmerSchools = schoolsOf(db, QStringLiteral("SELECT 選手番号, 学校 FROM 選手マスター"));
    const std::map<int, QString> teamSchools = schoolsOf(db, QStringLiteral("SELECT チーム番号, 学校 FROM チームマスター"));
    ResultSources sources(db);
    // Kept from one row to the next, so the event is built again only when the number changes. The
    // rows need no particular order for the result to be right, only for speed.
    RestoredEvent event;
    std::map<int, int> leftOut;  // results by event number the programme lacks
    // The 24 is the number of columns listed, and addRow below must pass its values in that same
    // order.
    RowBatch rows(db,
                  QStringLiteral("INSERT INTO 記録マスター (UID, 競技番号, 組, 水路, 事由入力ステータス, ゴール, 中間記録, 選手番号, "
                                 "第１泳者, 第２泳者, 第３泳者, 第４泳者, 新記録印刷マーク, 新記録電光マーク, 棄権印刷マーク, "
                                 "棄権電光マーク, 中間新記録マーク, エントリータイム, 予選タイム, 失格泳者, ラップ１, ラップ２, "
                                 "ラップ３, クラス番号)"),
                  24);
    for (const auto& [key, text] : restStageRows(5)) {
        // The first seven bytes are the event (3), the heat (2) and the lane (2). A shorter row
        // leaves an empty record.
        const qsizetype from = qMin<qsizetype>(7, text.size());  // the record after its event, heat and lane
        const OldRecord r(QByteArrayView(text.constData() + from, qMin<qsizetype>(text.size() - from, 256)));
        // OldRecord pads to 256 bytes, so there is a first byte to test even for an empty row.
        if (r.bytes().front() != '*') continue;
        const int number = headNumber(text, 0, 3);
        if (number != event.number) event = sources.event(number, interval);
        if (!event.found) {
            ++leftOut[number];
            continue;
        }
        const int heat = headNumber(text, 3, 2);
        const int lane = headNumber(text, 5, 2);
        const int status = r.intAt(6, 1);
        // The seed time with the blank it is stored with.
        QString seed = r.text(247, 8, 1).replace(QChar(0xFF65), QChar(u' '));  // "･"
        if (QStringView(seed).trimmed().isEmpty()) seed = QStringLiteral("99:99.99 ");  // no seed time sorts last
        const bool relay = event.stroke > 5;
        const int slotCount = relay ? kRelayLapSlots : 30;
        // Slots beyond the race's distance are not taken over: 4 laps read 32 bytes, and 208
        // blanks fill the rest of the area.
        const int lapBytes = 8 * qMin(event.laps, slotCount);  // at most 240
        QString area = r.text(7, lapBytes, 240 - lapBytes);
        // The slots below are cut by characters, so the area must have 240 characters and not just
        // 240 bytes.
        if (area.size() < 240) area = area.leftJustified(240, ' ');  // double-byte characters read as fewer
        // The final time is the last lap slot of the race. With 4 laps that is the 8 characters
        // from offset 24.
        const QString finalTime = shownTime(QStringView(area).mid(8 * (qMin(event.laps, slotCount) - 1), 8));
        QString split;
        int swimmer = 0, disqualifiedLeg = 0;
        std::array<int, 4> legs{};
        QString schoolPair;
        if (relay) {
            // For a relay the number in bytes 2 to 4 is the team's, and it is stored in 選手番号 like
            // a swimmer's.
            swimmer = r.intAt(2, 3);
            for (int k = 0; k < 4; ++k) legs[size_t(k)] = r.intAt(155 + 4 * k, 4);
            disqualifiedLeg = r.intAt(5, 1);
            // The split of a relay is the time at a quarter of the distance. With an interval of
            // 50, a 400 m relay gives s = 2 and reads from offset 8, while a 100 m relay gives 0
            // and has no split.
            const int s = (event.metres / 4) / interval;
            if (s >= 1) split = shownTime(QStringView(area).mid(8 * (s - 1), 8));
            schoolPair = schoolPairOf(teamSchools, swimmer, false);
        } else {
            swimmer = r.intAt(2, 4);
            // Offset 120 is the 16th slot, which is 800 m when the interval is 50. Without a final
            // time the split is left blank as well.
            if (event.stroke == 1 && event.metres == 1500)
                split = QStringView(finalTime).trimmed().isEmpty() ? QString(8, ' ') : shownTime(QStringView(area).mid(120, 8));
            schoolPair = schoolPairOf(swimmerSchools, swimmer, true);
        }
        // Needs the times in their shown form and the school pair in the order final time, split.
        // Blank times come back with blank marks.
        const RecordMarks marks = subRecordMarks(event.recordSlots, finalTime, split, schoolPair, event.records, event.stroke);
        // Both tables are indexed by the status: 1 is 棄権 and DS, 2 is 失格 and DQ, 3 is 途中棄 and DF.
        // Index 0 holds the blanks.
        static const QString printMarks[] = {funLeftB(QStringLiteral("      "), 10), funLeftB(QStringLiteral("棄権  "), 10),
                                             funLeftB(QStringLiteral("失格  "), 10), funLeftB(QStringLiteral("途中棄"), 10)};
        static const QString boardMarks[] = {funLeftB(QStringLiteral("  "), 10), funLeftB(QStringLiteral("DS"), 10),
                                             funLeftB(QStringLiteral("DQ"), 10), funLeftB(QStringLiteral("DF"), 10)};
        // A status outside 1 to 3 gets the blank marks, which also keeps the index inside the
        // tables. The row still stores the status as read.
        const int markIndex = status >= 1 && status <= 3 ? status : 0;
        const std::array<QString, 3> laps = oldLapColumns(area, 0, interval);
        // The seed time goes to エントリータイム in rounds 1 and 2 and to 予選タイム in later rounds, and the
        // other column gets a single blank.
        rows.addRow(event.number, event.number, heat, lane, status, storedTime(finalTime),
                    QStringView(split).trimmed().isEmpty() ? QVariant(QStringLiteral("99:99.99 ")) : QVariant(storedTime(split)), swimmer,
                    legs[0], legs[1], legs[2], legs[3], marks.finalMarks, funLeftB(marks.kana, 30),
                    printMarks[markIndex], boardMarks[markIndex], marks.splitMarks,
                    event.round <= 2 ? seed : QStringLiteral(" "), event.round > 2 ? seed : QStringLiteral(" "),
                    disqualifiedLeg, laps[0], laps[1], laps[2], event.classNo);
    }
    // Rows may still be waiting in the batch when the loop ends, so they have to be written out
    // here.
    rows.flush();
    for (const auto& [number, count] : leftOut)
        notes << QStringLiteral("プログラムにない競技 %1 の記録 %2 件は復元しませんでした。").arg(number).arg(count);
}
