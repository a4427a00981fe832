#include "competition/HeatSave.h"

#include <algorithm>
#include <array>
#include <map>

#include "common/TimeText.h"
#include "competition/Alternates.h"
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

// The columns kLaneUpdate sets, in the order of laneValues; クラス番号 keeps what is
// stored when its value is Null.
const QStringList kLaneColumns = {
    "競技番号", "選手番号", "クラス番号", "第１泳者", "第２泳者", "第３泳者", "第４泳者",
    "事由入力ステータス", "棄権印刷マーク", "棄権電光マーク", "事由表示",
    "ゴール", "引継タイム１", "中間記録", "新記録印刷マーク", "エントリータイム", "予選タイム",
    "失格泳者", "ラップ１", "ラップ２", "ラップ３",
    "中間新記録マーク", "引継タイム２", "引継タイム３", "予備", "リアクション",
    "引継ぎ１", "引継ぎ２", "引継ぎ３", "LapCount", "事由予備", "資格級",
    "標準１", "標準２", "標準３", "標準４", "標準５",
    "中間標準１", "中間標準２", "中間標準３", "中間標準４", "中間標準５", "新記録電光マーク"};

QString laneUpdate() {
    QStringList sets;
    for (const QString& c : kLaneColumns)
        sets << (c == u"クラス番号" ? QStringLiteral("%1 = COALESCE(?, %1)") : QStringLiteral("%1 = ?")).arg(c);
    return QStringLiteral("UPDATE 記録マスター SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE UID = ? AND 組 = ? AND 水路 = ?");
}

const QString kLaneUpdate = laneUpdate();

// The values kLaneUpdate sets from a lane's cells, in its order (UID, heat and lane not
// included).
QVariantList laneValues(const HeatSaveInput& in, const HeatLane& lane) {
    using namespace heatcol;
    const HeatEvent& e = in.event;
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
    QVariantList v = {in.competitionNo, number, e.classUse ? QVariant(classOf(lane[Class])) : QVariant(),
                      legs[1], legs[2], legs[3], legs[4],
                      status.status, status.printMark, status.boardMark, status.show,
                      goal, lane[TieMark], split, goal.isEmpty() ? QString() : lane[PrintMark], entry, previous,
                      dqLeg, lapText(lane, FirstLap, e.lapColumns()), lapText(lane, FirstLap + 20, e.lapColumns()),
                      lapText(lane, FirstLap + 40, e.lapColumns()),
                      split.isEmpty() ? QString() : lane[SplitMark]};
    for (int c = Hikitsugi2; c <= Takeover1 + 2; ++c) v << lane[c];
    v << cellNumber(lane[LapCount]) << lane[StatusSpare] << lane[Grade];
    for (int c = Standard1; c < Standard1 + 10; ++c) v << lane[c];
    v << (goal.isEmpty() ? QString() : lane[BoardMark]);
    return v;
}

// Writes lane `k`; false when its relay team's category could not be written. The
// values written go into `written` when the lane's row existed (a row added here holds
// the table's defaults in its other columns).
bool writeLane(const HeatSaveInput& in, int k, HeatWrites* written) {
    using namespace heatcol;
    const HeatLane& lane = in.lanes.lane(k);
    const HeatEvent& e = in.event;
    const qint32 number = cellNumber(lane[Number]);
    std::array<qint32, 5> legs = {0, 0, 0, 0, 0};
    for (int l = 1; l <= 4; ++l) legs[size_t(l)] = cellNumber(lane[Leg1 + l - 1]);
    if (e.relay() && number != 0 && !funTeamAssign(number, legs)) return false;
    QVariantList v = laneValues(in, lane);
    if (written) (*written)[k] = v;
    v << e.uid << in.heat << k;
    gdbMain.Execute(kLaneUpdate, v);
    if (gdbMain.RecordsAffected() == 0) {
        gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路) VALUES (?, ?, ?)"), {e.uid, in.heat, k});
        gdbMain.Execute(kLaneUpdate, v);
        if (written) written->erase(k);
    }
    return true;
}

// Deletes the event's alternates and writes them again from the grid at lanes 50, 51,
// ... An alternate that was stored before keeps the legs stored with it.
void writeAlternates(const HeatSaveInput& in) {
    using namespace altcol;
    const HeatEvent& e = in.event;
    std::map<qint32, std::array<qint32, 4>> storedLegs;
    for (Recordset rs = gdbMain.OpenRecordset(
             QStringLiteral("SELECT 選手番号, 第１泳者, 第２泳者, 第３泳者, 第４泳者 FROM 記録マスター"
                            " WHERE UID = ? AND 組 = 1 AND 水路 >= ?"),
             {e.uid, kFirstAlternateLane}, dbOpenSnapshot);
         !rs.Eof(); rs.MoveNext())
        storedLegs.try_emplace(rs.Fields(0).Value().toInt(),
                               std::array<qint32, 4>{rs.Fields(1).Value().toInt(), rs.Fields(2).Value().toInt(),
                                                     rs.Fields(3).Value().toInt(), rs.Fields(4).Value().toInt()});
    gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = ? AND 組 = 1 AND 水路 >= ?"),
                    {e.uid, kFirstAlternateLane});
    int written = 0;
    for (const QStringList& row : in.alternates) {
        const qint32 number = cellNumber(row.value(Number));
        if (number == 0) continue;
        const auto stored = storedLegs.find(number);
        const std::array<qint32, 4> legs = stored == storedLegs.end() ? std::array<qint32, 4>{} : stored->second;
        const auto [entry, previous] = entryAndPrevious(e, number, row.value(EntryTime));
        gdbMain.Execute(
            QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, クラス番号, 第１泳者, 第２泳者,"
                           " 第３泳者, 第４泳者, 事由入力ステータス, 棄権印刷マーク, 棄権電光マーク, ゴール, 引継タイム１,"
                           " 中間記録, 新記録印刷マーク, 新記録電光マーク, エントリータイム, 予選タイム, 失格泳者)"
                           " VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 0, '', '', '', ?, '', '', '', ?, ?, 0)"),
            {e.uid, kFirstAlternateLane + written, in.competitionNo, number,
             e.classUse ? QVariant(classOf(row.value(Class))) : QVariant(), legs[0], legs[1], legs[2], legs[3],
             row.value(TieMark), entry, previous});
        ++written;
    }
}

}  // namespace

const QStringList& heatLaneColumns() { return kLaneColumns; }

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
        if (!time) return laneValues(in, a) == laneValues(in, b);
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

bool writeHeat(const HeatSaveInput& in, HeatWrites* written) {
    if (in.lanesToWrite) {
        for (int k : *in.lanesToWrite)
            if (k >= 1 && k <= in.lanes.laneCount() && !writeLane(in, k, written)) return false;
    } else {
        for (int k = 1; k <= in.lanes.laneCount(); ++k)
            if (!writeLane(in, k, written)) return false;
    }
    if (in.writeAlternates) writeAlternates(in);
    return true;
}

std::optional<qint32> storedCompetitionNo(qint32 uid) {
    Recordset prog = gdbMain.OpenRecordset(QStringLiteral("SELECT 競技番号 FROM プログラム WHERE UID = ?"), {uid},
                                           dbOpenSnapshot);
    if (prog.Eof()) return std::nullopt;
    return prog.Fields(0).Value().toInt();
}

RowsAsLoaded readStoredAlternates(qint32 uid) { return readHeatRows(uid, 1, kFirstAlternateLane, 32767); }

std::vector<LaneSaveScope> heatSaveScopes(qint32 uid, int heat, const QList<int>& lanes, RowsAsLoaded* storedLanes,
                                          const HeatWrites* written, RowsAsLoaded* storedAlternates) {
    // The rows as written: as read before the write, with the values written.
    const auto setWritten = [written, lanes](RowsAsLoaded& rows) {
        for (int lane : lanes) {
            const auto values = written->find(lane);
            if (values == written->end() || !rows.setWritten(lane, heatLaneColumns(), values->second)) return false;
        }
        return true;
    };
    std::vector<LaneSaveScope> scopes{
        {lanes, storedLanes,
         [uid, heat, lanes] { return lanes.isEmpty() ? RowsAsLoaded() : RowsAsLoaded::readLanes(uid, heat, lanes); },
         false, setWritten, laneFields(heatLaneColumns())}};
    if (storedAlternates)
        scopes.push_back(
            {{}, storedAlternates, [uid] { return readStoredAlternates(uid); }, true, {}, allLaneFields()});
    return scopes;
}
