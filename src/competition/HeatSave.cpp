#include "competition/HeatSave.h"

#include <algorithm>
#include <array>
#include <map>

#include "common/MsgBox.h"
#include "common/TimeText.h"
#include "competition/Alternates.h"
#include "competition/HeatLoader.h"
#include "competition/LaneTyping.h"
#include "competition/RelayLegs.h"
#include "platform/db/DbLayer.h"
#include "setup/TeamAssign.h"

namespace {

// The stored form of a time cell: the 8-character time, "" for no time.
QString timeOf(const QString& cell) {
    QString t = cell;
    return funTimeCheck(t) == kTimeValid ? t : QString();
}

QString storedTime(const QString& cell) {
    const QString t = timeOf(cell);
    return t.isEmpty() ? QString() : t + u' ';
}

qint32 classOf(const QString& cell) { return cell.section(u':', 0, 0).trimmed().toInt(); }

bool preliminary(const HeatEvent& event) {
    return event.round == QStringLiteral("予選") || event.round == QStringLiteral("タイム決勝");
}

// エントリータイム and 予選タイム of an entrant's row.
std::pair<QString, QString> entryAndPrevious(const HeatEvent& event, qint32 number, const QString& cell) {
    if (number == 0) return {QString(), QString()};
    QString t = timeOf(cell);
    if (t.isEmpty()) t = QStringLiteral("99:99.99");
    return preliminary(event) ? std::pair{t, QString()} : std::pair{QString(), t};
}

// The columns of a lane row the heat editor writes from its cells, in the order of
// laneValues. The event's 競技番号 goes with every row written, as stored at the save.
const QStringList kLaneColumns = {
    "選手番号", "クラス番号", "第１泳者", "第２泳者", "第３泳者", "第４泳者",
    "事由入力ステータス", "棄権印刷マーク", "棄権電光マーク", "事由表示",
    "ゴール", "引継タイム１", "中間記録", "新記録印刷マーク", "エントリータイム", "予選タイム",
    "失格泳者", "ラップ１", "ラップ２", "ラップ３",
    "中間新記録マーク", "引継タイム２", "引継タイム３", "予備", "リアクション",
    "引継ぎ１", "引継ぎ２", "引継ぎ３", "LapCount", "事由予備", "資格級",
    "標準１", "標準２", "標準３", "標準４", "標準５",
    "中間標準１", "中間標準２", "中間標準３", "中間標準４", "中間標準５", "新記録電光マーク"};

// The columns of an alternate's row the heat editor writes, in the order of
// alternateValues; a row added takes the blanks of kAlternateInsert besides.
const QStringList kAlternateColumns = {"選手番号", "クラス番号", "第１泳者", "第２泳者", "第３泳者",
                                       "第４泳者", "引継タイム１", "エントリータイム", "予選タイム"};
const QString kAlternateInsert = QStringLiteral(
    "INSERT INTO 記録マスター (UID, 組, 水路, 事由入力ステータス, 棄権印刷マーク, 棄権電光マーク, ゴール,"
    " 中間記録, 新記録印刷マーク, 新記録電光マーク, 失格泳者) VALUES (?, 1, ?, 0, '', '', '', '', '', '', 0)");

// `columns` as saved fields, compared as the heat editor shows them; クラス番号 only
// where the event uses classes.
QList<SavedField> fieldsOf(const QStringList& columns, const HeatEvent& e) {
    QList<SavedField> fields;
    for (const ComparedField& c : laneFields(columns))
        if (e.classUse || c.column != u"クラス番号") fields << SavedField{c.column, c.shown, {}, c.group};
    return fields;
}

// The values of a lane's cells in the order of kLaneColumns, クラス番号 left out when the
// event uses no classes.
QVariantList laneValues(const HeatEvent& e, const HeatLane& lane) {
    using namespace heatcol;
    const qint32 number = cellNumber(lane[Number]);
    std::array<qint32, 5> legs = {0, 0, 0, 0, 0};
    for (int l = 1; l <= 4; ++l) legs[size_t(l)] = cellNumber(lane[Leg1 + l - 1]);

    StatusColumns status = statusColumnsOf(lane[Status]);
    const QString goal = storedTime(lane[Goal]);
    const int splitCol = splitLapColumn(e.relay(), e.metres);
    const QString split = splitCol > 0 ? storedTime(lane[splitCol]) : QString();
    const auto [entry, previous] = entryAndPrevious(e, number, lane[EntryTime]);
    int dqLeg = 0;
    const QString leg = lane[DqLeg].trimmed();
    if (!leg.isEmpty() && leg.at(0).isDigit() && status.show == 1) status.show = dqLeg = leg.at(0).digitValue();
    // A mark whose time is empty is blank: the scoreboard's as well as the print mark.
    QVariantList v = {number};
    if (e.classUse) v << classOf(lane[Class]);
    v << legs[1] << legs[2] << legs[3] << legs[4]
      << status.status << status.printMark << status.boardMark << status.show
      << goal << lane[TieMark] << split << (goal.isEmpty() ? QString() : lane[PrintMark]) << entry << previous
      << dqLeg << lapText(lane, FirstLap, e.lapColumns()) << lapText(lane, FirstLap + 20, e.lapColumns())
      << lapText(lane, FirstLap + 40, e.lapColumns()) << (split.isEmpty() ? QString() : lane[SplitMark]);
    for (int c = Hikitsugi2; c <= Takeover1 + 2; ++c) v << lane[c];
    v << cellNumber(lane[LapCount]) << lane[StatusSpare] << lane[Grade];
    for (int c = Standard1; c < Standard1 + 10; ++c) v << lane[c];
    v << (goal.isEmpty() ? QString() : lane[BoardMark]);
    return v;
}

// The values of an alternate's grid row in the order of kAlternateColumns (クラス番号 left
// out as above); its legs are those stored with the same swimmer when it was loaded.
QVariantList alternateValues(const HeatEvent& e, const QStringList& row, const std::map<qint32, QVariantList>& legs) {
    using namespace altcol;
    const qint32 number = cellNumber(row.value(Number));
    const auto [entry, previous] = entryAndPrevious(e, number, row.value(EntryTime));
    QVariantList v = {number};
    if (e.classUse) v << classOf(row.value(Class));
    const auto stored = legs.find(number);
    v << (stored == legs.end() ? QVariantList{0, 0, 0, 0} : stored->second);
    v << row.value(TieMark) << entry << previous;
    return v;
}

// The values of `fields` in a stored row; none when the row is not held.
std::optional<QVariantList> storedValues(const BaselineRows& rows, int key, const QList<SavedField>& fields) {
    if (!rows.has(key)) return std::nullopt;
    QVariantList v;
    for (const SavedField& f : fields) v << rows.valueOf(key, f.column);
    return v;
}

// Sets `columns` of the row of (uid, heat, lane) to their values in `shown` (fields'
// order), with the event's number.
void updateRow(qint32 uid, int heat, int lane, qint32 competitionNo, const QList<SavedField>& fields,
               const QVariantList& shown, const QStringList& columns) {
    QStringList sets{QStringLiteral("競技番号 = ?")};
    QVariantList values{competitionNo};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!columns.contains(fields.at(i).column)) continue;
        sets << fields.at(i).column + QStringLiteral(" = ?");
        values << shown.at(i);
    }
    values << uid << heat << lane;
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE UID = ? AND 組 = ? AND 水路 = ?"),
                    values);
}

const QString kRowWhere = QStringLiteral("UID = ? AND 組 = ? AND 水路 = ?");

// The record marks of a lane, in the order of kLaneColumns.
const QStringList kMarkColumns = {"新記録印刷マーク", "中間新記録マーク", "新記録電光マーク"};

// The values of `wanted` among `values`, the values of `fields`.
QVariantList valuesOf(const QList<SavedField>& fields, const QVariantList& values, const QList<SavedField>& wanted) {
    QVariantList picked;
    for (const SavedField& w : wanted)
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields.at(i).column == w.column) picked << values.at(i);
    return picked;
}

// The lane's cells with the marks `marks`.
void putMarks(HeatLane& lane, const LaneMarks& marks) {
    lane[heatcol::PrintMark] = marks.print;
    lane[heatcol::BoardMark] = marks.board;
    lane[heatcol::SplitMark] = marks.split;
}

// The columns a status without a time set here writes whatever this screen held in them:
// the final time and the laps it emptied, and the record marks of a time that is gone.
const QStringList kWrittenWithStatus = {"ゴール", "ラップ１", "ラップ２", "ラップ３", "新記録印刷マーク",
                                        "新記録電光マーク"};

// Whether the lane's status cell was set here, since `atLoad`, to a status without a time.
bool statusWithoutTimeSet(const HeatLane& atLoad, const HeatLane& now) {
    using namespace heatcol;
    return now[Status].trimmed() != atLoad[Status].trimmed() && statusTakesNoTime(now[Status]);
}

// The lane an alternate added now is stored at: after every alternate stored, and after
// every lane this screen holds (`held`), so that it moves none of them.
int nextAlternateLane(qint32 uid, int held) {
    const QVariant stored =
        gdbMain.OpenRecordset(QStringLiteral("SELECT MAX(水路) FROM 記録マスター WHERE UID = ? AND 組 = 1 AND 水路 >= ?"),
                              {uid, kFirstAlternateLane}, dbOpenSnapshot)
            .Fields(0)
            .Value();
    return std::max({kFirstAlternateLane, held + 1, stored.isNull() ? 0 : stored.toInt() + 1});
}

}  // namespace

StatusColumns statusColumnsOf(const QString& cell) {
    const QString t = cell.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit() || t.at(0) == u'0') return {};
    switch (t.at(0).digitValue()) {
    case 1: return {1, QStringLiteral("棄権"), QStringLiteral("DS   DNS"), 6};
    case 2: return {2, QStringLiteral("失格"), QStringLiteral("DQ   DSQ"), 1};
    case 3: return {3, QStringLiteral("途中棄権"), QStringLiteral("DF   DNF"), 5};
    case 4: return {4, QStringLiteral("OPEN"), QStringLiteral("OP   OP "), 7};
    case 5: return {4, QStringLiteral("OPEN"), QStringLiteral("OP   OP "), 8};
    case 6: return {4, QStringLiteral("OPEN"), QStringLiteral("OP   OP "), 9};
    default: return {};
    }
}

QString lapText(const HeatLane& lane, int firstCol, int lapColumns) {
    // Nine blanks a lap, each lap's 8-character time written over the first eight.
    QString text(20 * 9, u' ');
    QChar* slot = text.data();
    for (int c = firstCol; c < firstCol + 20 && c - heatcol::FirstLap + 1 <= lapColumns; ++c, slot += 9) {
        const QString t = timeOf(lane[c]);
        std::copy_n(t.constData(), std::min<qsizetype>(t.size(), 8), slot);
    }
    return text;
}

namespace {

// Whether two forms of a lane store the same values. Time cells often differ in their
// form only (a time loaded keeps its trailing blank, a checked one has none); any other
// difference is judged by the values stored.
bool storesAlike(const HeatSaveInput& in, const HeatLane& a, const HeatLane& b) {
    using namespace heatcol;
    if (a.cells == b.cells) return true;
    for (int c = 1; c <= Count; ++c) {
        if (a[c] == b[c]) continue;
        const bool time = c == EntryTime || c == Goal || (c >= FirstLap && c <= LastLap);
        if (!time) return laneValues(in.event, a) == laneValues(in.event, b);
        if (timeOf(a[c]) != timeOf(b[c])) return false;
    }
    return true;
}

}  // namespace

std::vector<int> lanesToSave(const HeatSaveInput& in, const HeatRows& loaded) {
    std::vector<int> lanes;
    for (int k = 1; k <= in.lanes.laneCount(); ++k)
        if (k > loaded.laneCount() || !storesAlike(in, in.lanes.lane(k), loaded.lane(k)))
            lanes.push_back(k);
    return lanes;
}

namespace {

// The event's 競技番号 as stored now (another terminal may have renumbered it); none when
// the event is no longer in the programme.
std::optional<qint32> storedCompetitionNo(qint32 uid) {
    Recordset prog = gdbMain.OpenRecordset(QStringLiteral("SELECT 競技番号 FROM プログラム WHERE UID = ?"), {uid},
                                           dbOpenSnapshot);
    if (prog.Eof()) return std::nullopt;
    return prog.Fields(0).Value().toInt();
}

BaselineRows readHeatRows(qint32 uid, int heat, int firstLane, int lastLane) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 BETWEEN ? AND ?"),
        {uid, heat, firstLane, lastLane}, dbOpenSnapshot);
    return BaselineRows::of(rs, QStringLiteral("水路"));
}

// The swimmers' legs stored with the alternates as loaded, by swimmer: an alternate keeps
// them wherever it moves in the grid.
std::map<qint32, QVariantList> alternateLegs(const BaselineRows& stored) {
    std::map<qint32, QVariantList> legs;
    for (int lane : stored.keys()) {
        QVariantList v;
        for (const char16_t* leg : {u"第１泳者", u"第２泳者", u"第３泳者", u"第４泳者"})
            v << stored.valueOf(lane, QString::fromUtf16(leg)).toInt();
        legs.try_emplace(stored.valueOf(lane, QStringLiteral("選手番号")).toInt(), v);
    }
    return legs;
}

SavedRow rowOf(qint32 uid, int heat, int lane, const QList<SavedField>& fields) {
    SavedRow row;
    row.table = QStringLiteral("記録マスター");
    row.where = kRowWhere;
    row.whereValues = {uid, heat, lane};
    row.name = QString::number(lane) + QStringLiteral("水路");
    row.fields = fields;
    return row;
}

}  // namespace

HeatAsLoaded loadHeatAsLoaded(const HeatEvent& event, int heat) {
    HeatAsLoaded loaded;
    loaded.storedLanes = readHeatRows(event.uid, heat, 1, kFirstAlternateLane - 1);
    loaded.lanes = loadHeatLanes(event, heat);
    return loaded;
}

void loadAlternatesAsLoaded(const HeatEvent& event, HeatAsLoaded& loaded) {
    loaded.alternatesRead = false;
    loaded.storedAlternates = readHeatRows(event.uid, 1, kFirstAlternateLane, 32767);
    loaded.alternates = loadAlternates(event);
    loaded.alternatesRead = true;
}

GuardedSave::Result saveHeat(const HeatSaveInput& in, HeatAsLoaded& loaded) {
    const HeatEvent& e = in.event;
    GuardedSave save;
    qint32 competitionNo = 0;
    std::vector<std::pair<int, int>> laneRows;  // lane, row of the save
    std::vector<std::pair<int, int>> markRows;  // lane, row of the save: a lane left alone, its marks judged again
    HeatRows written = in.lanes;                // the lanes with the marks the save stores
    std::optional<std::vector<NewRecLine>> records;
    const QList<SavedField> laneFields = fieldsOf(kLaneColumns, e);
    const QList<SavedField> markFields = fieldsOf(kMarkColumns, e);
    save.before([&] {
        const std::optional<qint32> stored = storedCompetitionNo(e.uid);
        if (!stored) {
            MsgBox(QStringLiteral("[funGetProgSetting:この番号は登録されていません。ご確認ください。"), vbCritical);
            MsgBox(QStringLiteral("[GetUpdate:ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"),
                   vbOKOnly + vbCritical);
            return false;
        }
        competitionNo = *stored;
        if (!in.markedEvent) return true;
        // The marks of every lane of the heat, judged against the records as stored now: of
        // a lane written, from its result as written; of any other, from its result as
        // stored now.
        records = subNewRecSet(*in.markedEvent, e.classUse);
        for (const auto& [k, i] : laneRows) {
            HeatLane& lane = written.lane(k);
            putMarks(lane, judgeHeatLane(*records, e, *in.markedEvent, in.heat, k, lane));
            save.setShown(i, laneValues(e, lane));
        }
        if (markRows.empty()) return true;
        const HeatRows storedNow = loadHeatLanes(e, in.heat);
        for (const auto& [k, i] : markRows) {
            std::optional<QVariantList> marksNow =
                readSavedRow(QStringLiteral("記録マスター"), kRowWhere, {e.uid, in.heat, k}, markFields);
            if (!marksNow || k > storedNow.laneCount()) {
                save.setDerived(i, std::nullopt, {});
                continue;
            }
            HeatLane lane = storedNow.lane(k);
            const LaneMarks marks = judgeHeatLane(*records, e, *in.markedEvent, in.heat, k, lane);
            putMarks(lane, marks);
            save.setDerived(i, std::move(marksNow), valuesOf(laneFields, laneValues(e, lane), markFields));
            // The lane shows the marks stored from now on.
            putMarks(written.lane(k), marks);
        }
        return true;
    });

    // The lanes: a lane without its row shows empty.
    const std::vector<int> lanes = in.lanesToWrite ? *in.lanesToWrite : lanesToSave(in, loaded.lanes);
    for (int k : lanes) {
        if (k < 1 || k > in.lanes.laneCount()) continue;
        SavedRow row = rowOf(e.uid, in.heat, k, laneFields);
        row.missingIsEmpty = true;
        row.loaded = storedValues(loaded.storedLanes, k, laneFields);
        const HeatLane atLoad = k <= loaded.lanes.laneCount() ? loaded.lanes.lane(k) : HeatLane();
        row.shownAtLoad = laneValues(e, atLoad);
        row.shown = laneValues(e, in.lanes.lane(k));
        // The time, laps and marks go with a status without a time set here, also where
        // this screen held none: another writer's time beside it is asked about and then
        // emptied, never kept unseen.
        QStringList withStatus;
        if (statusWithoutTimeSet(atLoad, in.lanes.lane(k))) {
            const QStringList changed = row.changedFields();
            for (const QString& column : kWrittenWithStatus)
                if (!changed.contains(column)) withStatus << column;
            row.changedHere = changed + withStatus;
        }
        // What the save holds for the lane when it writes: its marks judged by then.
        row.write = [&in, &save, &competitionNo, k, index = save.rowCount(), fields = laneFields, withStatus](
                        const QStringList& columns, bool stored) {
            const QVariantList& shown = *save.row(index).shown;
            const HeatLane& lane = in.lanes.lane(k);
            const qint32 number = cellNumber(lane[heatcol::Number]);
            std::array<qint32, 5> legs{};  // legs 1 to 4
            for (int l = 1; l <= 4; ++l) legs[size_t(l)] = cellNumber(lane[heatcol::Leg1 + l - 1]);
            if (in.event.relay() && number != 0 && !funTeamAssign(number, legs)) return false;
            if (!stored)
                gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路) VALUES (?, ?, ?)"),
                                {in.event.uid, in.heat, k});
            QStringList written = columns;
            if (stored && !withStatus.isEmpty()) {
                // What stands as this screen shows it already keeps its stored form.
                const std::optional<QVariantList> now =
                    readSavedRow(QStringLiteral("記録マスター"), kRowWhere, {in.event.uid, in.heat, k}, fields);
                for (qsizetype i = 0; now && i < fields.size(); ++i)
                    if (withStatus.contains(fields.at(i).column) &&
                        showsAlike(now->at(i), shown.at(i), fields.at(i).shown))
                        written.removeAll(fields.at(i).column);
            }
            updateRow(in.event.uid, in.heat, k, competitionNo, fields, shown, written);
            return true;
        };
        laneRows.emplace_back(k, save.add(row));
    }
    // Every other lane of the heat: its marks are judged again at the save, from its result as
    // stored, and written where they change (SavedRow set by the step `before`).
    if (in.markedEvent)
        for (int k = 1; k <= in.lanes.laneCount(); ++k)
            if (std::find(lanes.begin(), lanes.end(), k) == lanes.end())
                markRows.emplace_back(k, save.add(rowOf(e.uid, in.heat, k, markFields)));

    // The alternates: each at the lane it is stored at. Rows the operator moved in the
    // grid take each other's lanes, so that lane order stays grid order; a row typed here
    // takes the next free lane as it is written; an alternate no row holds now is deleted
    // alone. What another terminal added or deleted meanwhile is no row of this save.
    std::vector<std::pair<int, int>> alternateRows;  // lane, row of the save
    std::vector<AlternateRow> alternatesAfter;       // in.alternates at their lanes after the save
    std::map<size_t, int> givenLanes;                // index in alternatesAfter -> lane its write gave it
    std::map<size_t, QVariantList> givenValues;      // -> its fields as stored
    int held = kFirstAlternateLane - 1;              // the last lane this screen holds or gave
    if (in.writeAlternates && loaded.alternatesRead) {
        const QList<SavedField> fields = fieldsOf(kAlternateColumns, e);
        const std::map<qint32, QVariantList> legs = alternateLegs(loaded.storedAlternates);
        std::map<int, QStringList> shownAtLoad;  // the grid row as loaded, by lane
        for (const AlternateRow& r : loaded.alternates)
            if (r.lane != 0) shownAtLoad.try_emplace(r.lane, r.cells);
        alternatesAfter = in.alternates;
        for (int lane : loaded.storedAlternates.keys()) held = std::max(held, lane);
        std::vector<size_t> kept, added;  // rows holding a number, stored and typed here
        std::vector<int> keptLanes;
        for (size_t i = 0; i < alternatesAfter.size(); ++i) {
            AlternateRow& r = alternatesAfter[i];
            held = std::max(held, r.lane);
            const bool filled = cellNumber(r.cells.value(altcol::Number)) != 0;
            const bool stored = r.lane != 0 && loaded.storedAlternates.has(r.lane) &&
                                std::find(keptLanes.begin(), keptLanes.end(), r.lane) == keptLanes.end();
            if (filled && stored) {
                kept.push_back(i);
                keptLanes.push_back(r.lane);
            } else if (filled) {
                added.push_back(i);
            }
            r.lane = 0;
        }
        std::vector<int> lanesInOrder = keptLanes;
        std::sort(lanesInOrder.begin(), lanesInOrder.end());
        // The alternates kept, at their lanes in grid order, and those deleted here.
        std::map<int, const AlternateRow*> atLane;
        for (size_t n = 0; n < kept.size(); ++n) {
            alternatesAfter[kept[n]].lane = lanesInOrder[n];
            atLane.emplace(lanesInOrder[n], &alternatesAfter[kept[n]]);
        }
        QList<int> storedLanes = loaded.storedAlternates.keys();
        std::sort(storedLanes.begin(), storedLanes.end());
        for (int lane : storedLanes) {
            SavedRow row = rowOf(e.uid, 1, lane, fields);
            row.loaded = storedValues(loaded.storedAlternates, lane, fields);
            if (const auto seen = shownAtLoad.find(lane); seen != shownAtLoad.end())
                row.shownAtLoad = alternateValues(e, seen->second, legs);
            if (const auto now = atLane.find(lane); now != atLane.end())
                row.shown = alternateValues(e, now->second->cells, legs);
            // Not called for an alternate deleted here.
            row.write = [&in, &competitionNo, lane, fields, shown = row.shown.value_or(QVariantList())](
                            const QStringList& columns, bool stored) {
                if (!stored) gdbMain.Execute(kAlternateInsert, {in.event.uid, lane});
                updateRow(in.event.uid, 1, lane, competitionNo, fields, shown, columns);
                return true;
            };
            alternateRows.emplace_back(lane, save.add(row));
        }
        // The alternates typed here, after every lane stored and held.
        for (size_t i : added) {
            SavedRow row;
            row.table = QStringLiteral("記録マスター");
            row.name = QStringLiteral("補欠");
            row.fields = fields;
            row.shown = alternateValues(e, alternatesAfter[i].cells, legs);
            row.keyGivenByWrite = true;
            row.write = [&in, &competitionNo, &held, &givenLanes, &givenValues, i, fields,
                         shown = *row.shown](const QStringList& columns, bool) {
                const int lane = nextAlternateLane(in.event.uid, held);
                gdbMain.Execute(kAlternateInsert, {in.event.uid, lane});
                updateRow(in.event.uid, 1, lane, competitionNo, fields, shown, columns);
                held = lane;
                givenLanes[i] = lane;
                givenValues[i] = readSavedRow(QStringLiteral("記録マスター"), kRowWhere, {in.event.uid, 1, lane}, fields)
                                     .value_or(shown);
                return true;
            };
            save.add(row);
        }
    }

    const GuardedSave::Result result = save.run();
    if (result != GuardedSave::Saved) return result;
    // What is stored now is what the next save compares with.
    loaded.lanes = std::move(written);
    if (records) loaded.records = std::move(records);
    const auto take = [&save](BaselineRows& rows, const std::vector<std::pair<int, int>>& written) {
        for (const auto& [lane, i] : written) {
            const std::optional<QVariantList>& now = save.baselineAfter(i);
            if (!now) {
                rows.forget(lane);
                continue;
            }
            QStringList columns;
            for (const SavedField& f : save.row(i).fields) columns << f.column;
            rows.put(lane, columns, *now);
        }
    };
    take(loaded.storedLanes, laneRows);
    // A lane whose marks were judged again: its marks as stored now, its other fields as
    // the operator saw them.
    for (const auto& [lane, i] : markRows)
        if (const std::optional<QVariantList>& now = save.baselineAfter(i))
            for (qsizetype f = 0; f < markFields.size(); ++f)
                loaded.storedLanes.setValue(lane, markFields.at(f).column, now->at(f));
    if (in.writeAlternates && loaded.alternatesRead) {
        take(loaded.storedAlternates, alternateRows);
        QStringList columns;
        for (const QString& column : kAlternateColumns)
            if (e.classUse || column != u"クラス番号") columns << column;
        for (const auto& [i, lane] : givenLanes) {
            alternatesAfter[i].lane = lane;
            loaded.storedAlternates.put(lane, columns, givenValues.at(i));
        }
        loaded.alternates = alternatesAfter;
    }
    return result;
}
