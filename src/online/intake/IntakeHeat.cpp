#include "online/intake/IntakeHeat.h"

#include <QMap>

#include <algorithm>

#include "common/AgesAndClasses.h"
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "competition/Alternates.h"
#include "meet/BaselineRows.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "online/intake/IntakeRules.h"
#include "online/races/MeetIdentity.h"
#include "online/link/OnlineSettings.h"
#include "online/races/RecordGuard.h"
#include "online/races/TimingRaces.h"
#include "online/link/TimingRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "meet/LaneCounts.h"
#include "meet/WriteMarks.h"

namespace {

constexpr qint16 kMarkTable = 1016;

// The record category a judgement reads: 99 (no school type) counts as 5.
int categoryOf(const QString& text) {
    const int c = funCInt(text);
    return c == 99 ? 5 : c;
}

// The last character of a sex cell ("男子1") as a number; -1 for an empty cell.
int sexCodeOf(const QString& text) { return text.isEmpty() ? -1 : funCInt(text.right(1)); }

// A reaction value of the line: digits, a sign, a point and blanks, one digit at least.
bool reactionValid(const QString& value) {
    bool digit = false;
    for (QChar c : value) {
        if (c.isDigit()) digit = true;
        else if (!QStringLiteral("+-. ").contains(c)) return false;
    }
    return digit;
}

std::optional<double> takeOverSeconds(const QString& value) {
    bool ok = false;
    const double seconds = value.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return seconds;
}

}  // namespace

IntakeHeat::IntakeHeat(const WriteMarkOwner& owner) : m_owner(owner) { clear(); }

IntakeHeat::~IntakeHeat() { releaseMark(); }

int IntakeHeat::poolLength() const { return m_game.iLapLength > 0 ? m_game.iLapLength : 25; }

bool IntakeHeat::slotShown(int slot) const {
    if (slot < 1 || slot > 60) return false;
    const int metres = slot * 25;
    const int distance = int(m_prog.lDistance);
    const bool whole = distance > 0 && distance % poolLength() == 0;
    return whole ? (metres % poolLength() == 0 && metres <= distance) : metres == distance;
}

int IntakeHeat::goalSlot() const { return intakeLapColumn(int(m_prog.lDistance)) - 2; }

int IntakeHeat::lapSlot(int lapNo) const { return intakeLapColumn(poolLength() * lapNo) - 2; }

int IntakeHeat::splitSlot() const {
    if (relay()) return intakeLapColumn(int(m_prog.lDistance) / 4) - 2;
    if (m_prog.iKindSort == 1 && m_prog.iDisSort == 7) return 32;  // 800 m
    return 0;
}

int IntakeHeat::lapNumberOf(int slot) const {
    int shown = 0;
    for (int s = 1; s <= std::min(slot, 60); ++s)
        if (slotShown(s)) ++shown;
    return shown;
}

QString IntakeHeat::caption() const {
    if (m_prog.UID == 0) return QString();
    QString caption = QStringLiteral("競技No.%1  ").arg(m_prog.競技番号);
    if (m_game.印刷用競技番号 == 1) caption += QStringLiteral("(印刷No.%1)  ").arg(m_prog.印刷用番号);
    return caption + m_prog.sSexName + QStringLiteral("  ") + m_prog.sClassName.trimmed() + QStringLiteral("  ") +
           m_prog.距離 + QStringLiteral("  ") + m_prog.種目 + QStringLiteral("  ") + m_prog.予決 + QStringLiteral("  ") +
           QString::number(m_heat) + QStringLiteral("組  ／ ") + QString::number(m_prog.組) + QStringLiteral("組");
}

// ---------------------------------------------------------------- loading

void IntakeHeat::clear() {
    m_loaded = false;
    m_meet.clear();
    m_laneCount = 0;
    m_lapCount = 1;
    m_resetReceived = false;
    m_dataReceived = false;
    for (int n = 0; n <= 10; ++n) {
        m_lanes[size_t(n)] = IntakeLane{};
        m_lanes[size_t(n)].lane = n;
        m_lanes[size_t(n)].origin.fill(IntakeCell::kLoaded);
    }
    m_order.clear();
    for (int n = 1; n <= 10; ++n) m_order.push_back(n);
    m_placeOrder = false;
    m_records.clear();
    m_standards = IntakeStandards{};
    m_baseline.reset();
    m_baselineShown = {};
}

void IntakeHeat::releaseMark() {
    if (!m_markHeld) return;
    m_markHeld = false;
    DBWrite_Check(kMarkTable, false, m_markUid, m_markHeat, m_owner);
}

IntakeHeat::LoadOutcome IntakeHeat::load(int eventNo, int heat) {
    const IntakeNotice checkNumbers{QStringLiteral("競技Ｎｏ、組を確認してください"), vbExclamation};
    releaseMark();
    clear();
    m_eventNo = eventNo;
    m_heat = heat;
    m_prog = ProgSetting{};
    m_game = GameSetting{};
    if (!funGetGameSetting(m_game)) return {Load::NoSettings, {}};
    if (eventNo == 0) return {Load::NoEvent, checkNumbers};
    if (!funGetProgSetting(m_prog, eventNo, kByEventNumber)) {
        m_prog = ProgSetting{};
        return {Load::NoEvent, {}};
    }
    if (heat < 1 || heat > m_prog.組) return {Load::NoHeat, checkNumbers};
    m_lapCount = intakeLapCount(int(m_prog.lDistance), poolLength());
    try {
        m_laneCount = std::clamp(eventLaneCount(m_game, m_prog.UID, m_prog.予決), 0, 10);
    } catch (const DbError& e) {
        // A heat read without its lanes would set its timing records aside as lanes it
        // has not got: it is not loaded.
        showTrappedError(QStringLiteral("GetKirokuData"), e.number(), e.description());
        clear();
        return {Load::Failed, {}};
    }
    m_markUid = m_prog.UID;
    m_markHeat = heat;
    const WriteMarkResult mark = funWriteMark(kMarkTable, true, m_prog.UID, heat, m_owner);
    m_markHeld = mark == WriteMarkResult::Done;
    m_markRefused = mark == WriteMarkResult::Refused;
    IntakeNotice markNotice;
    // A take that stopped has told why itself: only a mark another holder has is named so.
    if (mark == WriteMarkResult::Refused)
        markNotice = {QStringLiteral("他の処理でこの組を編集中です。ご確認ください。"), vbCritical};
    bool read = GetKirokuData();
    for (int n = 1; n <= m_laneCount; ++n) m_baselineShown[size_t(n)] = read ? laneValuesAsLoaded(n) : QVariantList();
    try {
        if (read) {
            m_records = subLoadNewRec(m_prog, m_game.クラス分け != 0);
            m_standards = subGetStdName();
        }
    } catch (const ShownFailure&) {
        read = false;
    }
    if (!read) {
        // Nothing of a heat that did not load is timed or saved.
        releaseMark();
        clear();
        return {Load::Failed, markNotice};
    }
    m_meet = MeetIdentity::settle().identity;
    m_loaded = true;
    return {Load::Loaded, markNotice};
}

bool IntakeHeat::GetKirokuData() {
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 < ?"),
                                             {m_prog.UID, m_heat, kFirstAlternateLane}, dbOpenSnapshot);
        // What another writer may change before this screen saves is compared with this.
        m_baseline = std::make_unique<BaselineRows>(BaselineRows::of(rs, QStringLiteral("水路")));
        QMap<int, Recordset::Bookmark> rows;
        // BaselineRows leaves the rows at the first one (a heat without rows has none).
        for (; !rs.Eof(); rs.MoveNext()) {
            const int lane = fieldInt(rs, QStringLiteral("水路"));
            if (lane >= 1 && lane <= m_laneCount && !rows.contains(lane)) rows.insert(lane, rs.bookmark());
        }
        for (int n = 1; n <= m_laneCount; ++n) {
            if (!rows.contains(n)) continue;
            rs.setBookmark(rows.value(n));
            readLane(laneRef(n), rs);
            marksAsStored(n);
        }
        return true;
    } catch (const ShownFailure&) {
        return false;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetKirokuData"), e.number(), e.description());
        return false;
    }
}

void IntakeHeat::readLane(IntakeLane& l, const Recordset& rs) const {
    // The saved counter is the next lap: the distance shown is that of the last lap taken,
    // as while timing; a lane with its goal time is finished.
    const int lapCount = fieldInt(rs, QStringLiteral("LapCount"));
    l.time = intakeShownTime(fieldText(rs, QStringLiteral("ゴール")));
    if (!l.time.isEmpty())
        l.distance = QStringLiteral("Fin.");
    else if (lapCount > 1)
        l.distance = QStringLiteral("%1m").arg((lapCount - 1) * poolLength());
    const int index = intakeReasonIndex(relay(), fieldInt(rs, QStringLiteral("事由入力ステータス")),
                                        fieldInt(rs, QStringLiteral("失格泳者")), fieldInt(rs, QStringLiteral("事由表示")));
    // A reason the list has no item for (a relay disqualified without a leg) is shown blank
    // and stays as stored until the operator picks one.
    l.reason = index;
    l.keepReason = index < 0;
    QString laps;
    for (const char* column : {"ラップ１", "ラップ２", "ラップ３"})
        laps += fieldText(rs, QString::fromUtf8(column)).left(180).leftJustified(180, u' ');
    for (int k = 1; k <= 60; ++k) l.laps[size_t(k)] = intakeShownTime(laps.mid((k - 1) * 9, 9));
    l.reaction = fieldText(rs, QStringLiteral("リアクション"));
    for (int d = 1; d <= 3; ++d) l.takeOvers[size_t(d - 1)] = fieldText(rs, QStringLiteral("引継ぎ%1").arg(QChar(0xFF10 + d)));
    l.grade = fieldText(rs, QStringLiteral("資格級"));
    for (int k = 1; k <= 5; ++k) {
        l.standards[size_t(k - 1)] = fieldText(rs, QStringLiteral("標準%1").arg(QChar(0xFF10 + k)));
        l.splitStandards[size_t(k - 1)] = fieldText(rs, QStringLiteral("中間標準%1").arg(QChar(0xFF10 + k)));
    }
    l.lapNo = std::clamp(lapCount, 1, std::max(1, m_lapCount));
    l.entrant = readIntakeEntrant(rs, m_game, relay());
}

bool IntakeHeat::ofMeetOpenNow() const { return m_loaded && !m_meet.isEmpty() && MeetIdentity::stored() == m_meet; }

void IntakeHeat::marksAsStored(int lane) {
    IntakeLane& l = laneRef(lane);
    const auto stored = [&](const QString& column) {
        return funFieldValue(m_baseline ? m_baseline->valueOf(lane, column) : QVariant(), 2, 30).toString();
    };
    l.printMark = stored(QStringLiteral("新記録印刷マーク"));
    l.boardMark = stored(QStringLiteral("新記録電光マーク"));
    l.splitMark = stored(QStringLiteral("中間新記録マーク"));
    l.recordItems = markItems(l.printMark);
    l.recordItem = l.recordItems.size() > 1 ? 1 : 0;
    if (l.recordItems.size() <= 1) l.flashing = false;
    l.splitItems = markItems(l.splitMark);
    l.splitItem = l.splitItems.size() > 1 ? 1 : 0;
}

int IntakeHeat::splitColumnSlot() const {
    if (relay()) return intakeLapColumn(int(m_prog.lDistance) / 4) - 2;
    return m_prog.iDisSort == 7 ? 32 : 0;
}

QString IntakeHeat::apartColumn(int cell) const {
    if (cell == goalSlot()) return QStringLiteral("ゴール");
    if (cell != 0 && cell == splitColumnSlot()) return QStringLiteral("中間記録");
    return QString();
}

QString IntakeHeat::storedApart(int lane, int cell) const {
    const QString column = apartColumn(cell);
    if (column.isEmpty() || !m_baseline) return QString();
    return intakeShownTime(funFieldValue(m_baseline->valueOf(lane, column), 6, 0).toString());
}

int IntakeHeat::laneOfBox(QChar digit) const { return intakeRecordLane(digit, m_game.sLaneBox, m_laneCount); }

// ---------------------------------------------------------------- moves

std::optional<int> IntakeHeat::GetMoveProg(int direction, int from) {
    try {
        Recordset rs = gdbMain.OpenRecordset(
            direction == 1 ? QStringLiteral("SELECT 競技番号 FROM プログラム WHERE 競技番号 >= ? ORDER BY 競技番号")
                           : QStringLiteral("SELECT 競技番号 FROM プログラム WHERE 競技番号 <= ? ORDER BY 競技番号 DESC"),
            {from}, dbOpenSnapshot);
        return rs.Eof() ? 0 : fieldInt(rs, QStringLiteral("競技番号"));
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetMoveProg"), e.number(), e.description());
        return std::nullopt;
    }
}

IntakeHeat::HeatMove IntakeHeat::previousHeat() const {
    if (m_heat >= 2) return {std::pair{m_eventNo, m_heat - 1}, {}};
    const std::optional<int> found = GetMoveProg(2, m_eventNo - 1);
    if (!found) return {};  // the error has been shown
    const int p = *found;
    if (p == 0) return {std::nullopt, {QStringLiteral("最初の競技番号です。"), vbInformation}};
    ProgSetting previous;
    if (!funGetProgSetting(previous, p, kByEventNumber)) return {};
    return {std::pair{p, int(previous.組)}, {}};
}

IntakeHeat::HeatMove IntakeHeat::nextHeat() const {
    if (m_heat + 1 <= m_prog.組) return {std::pair{m_eventNo, m_heat + 1}, {}};
    const std::optional<int> found = GetMoveProg(1, m_eventNo + 1);
    if (!found) return {};  // the error has been shown
    const int q = *found;
    if (q == 0) return {std::nullopt, {QStringLiteral("最後の競技番号です。"), vbInformation}};
    return {std::pair{q, 1}, {}};
}

// ---------------------------------------------------------------- timing records

RecordOutcome IntakeHeat::apply(const TimingRecord& rec, qint64 id, const IntakeAnswers& answers,
                                const RecordRights& rights) {
    RecordOutcome out;
    auto setAside = [&out](OnlineStatus::Code status, const QString& statusText, const QString& reason) {
        out.action = RecordOutcome::SetAside;
        out.status = status;
        out.statusText = statusText;
        out.reason = reason;
        return out;
    };
    auto ask = [&out](IntakeQuestion::Kind kind, const QString& text, int style) {
        out.action = RecordOutcome::Ask;
        out.question = IntakeQuestion{kind, text, style};
        return out;
    };
    if (!m_loaded || m_meet.isEmpty()) {
        out.action = RecordOutcome::Stop;
        out.status = OnlineStatus::kCheckHeat;
        return out;
    }
    if (!rec.readable()) return setAside(OnlineStatus::kFrameSize, QString(), rec.defect);
    if (rec.isReset()) {
        m_resetReceived = true;
        out.status = OnlineStatus::kTimerReset;
        return out;
    }
    if (m_resetReceived && m_dataReceived) {
        const std::optional<bool> goOn = answers.of(IntakeQuestion::ContinueAfterReset);
        if (!goOn)
            return ask(IntakeQuestion::ContinueAfterReset, QStringLiteral("データの取り込みを継続しますか？"),
                       vbYesNo + vbInformation);
        if (!*goOn) {
            out.action = RecordOutcome::Stop;
            out.status = OnlineStatus::kTimerReset;
            return out;
        }
    }
    // Where the record writes, and whether it may: a time its race did not write is
    // written over only on the operator's word, judged on the lane as stored now, of the
    // meet the heat was loaded from (renewed since, it takes nothing). A record kept out of
    // its cell writes nothing.
    const int lane = laneOf(rec);
    if (lane != 0 && followStore(lane) != StoreRead::Followed) {
        out.action = RecordOutcome::Stop;
        out.status = OnlineStatus::kCheckHeat;
        return out;
    }
    LaneCursor cursor = lane ? cursorOf(lane) : LaneCursor{};
    const std::optional<RecordTarget> target = this->target(rec, cursor);
    // The operator's No, while the cell holds what it named: the record writes nothing.
    const bool keep = target && kept(*target, rights.decision);
    const CellGuard guarded = target && target->cell != 0 && !keep ? guard(*target, rights) : CellGuard::Write;
    if (guarded == CellGuard::TypedOver || guarded == CellGuard::StoredOver) {
        out.action = RecordOutcome::Guarded;
        out.lane = lane;
        out.status = OnlineStatus::kCheckHeat;
        return out;
    }
    m_dataReceived = true;
    m_resetReceived = false;
    const QChar kind = rec.kind;
    // A signal error of the unit (A, E, Q) or a kind it has no meaning for.
    if (!QStringLiteral("LGKJ").contains(kind))
        return setAside(OnlineStatus::kSignalError, QString(kind), QStringLiteral("信号エラー:PT=") + kind);
    if (lane == 0) return setAside(OnlineStatus::kNoLaneBox, QString(), QStringLiteral("レーンボックス設定なし"));
    out.lane = lane;
    IntakeLane& l = laneRef(lane);
    // A record set aside still takes its place: a lap moves the lane on, so that later laps
    // go to later cells, and the lane's count is stored with the lane. The lane holds the
    // record until it is saved: given back unsaved, the record takes its place again.
    const auto takePlace = [&] {
        if (l.lapNo == cursor.lapNo) return;
        l.lapNo = cursor.lapNo;
        l.changed = true;
        out.placed = true;
        if (id != 0) l.records.append(id);
    };
    if (!target) {
        // A time the line gives in no form a time takes.
        if (kind == u'K') return setAside(OnlineStatus::kSignalError, QString(kind), QStringLiteral("引継タイムエラー"));
        if (kind == u'J')
            return setAside(OnlineStatus::kSignalError, QString(kind), QStringLiteral("リアクションタイムエラー"));
        takePlace();
        return setAside(OnlineStatus::kSignalError, QString(kind), QStringLiteral("タイムエラー"));
    }
    // The operator kept the time in the record's cell: the record writes nothing. One kept
    // out of a typed time unsaved stays with its lane until the lane is saved.
    if (keep) {
        // A goal kept out of a stored goal has no place to take: nothing comes after it.
        if (rights.decision.kind == RecordDecision::KeepTyped || !target->goal) takePlace();
        if (rights.decision.kind == RecordDecision::KeepTyped && !out.placed && l.changed && id != 0) {
            out.placed = true;
            l.records.append(id);
        }
        return setAside(OnlineStatus::kStoring, QString(),
                        rights.decision.kind == RecordDecision::KeepTyped ? QStringLiteral("入力タイム優先")
                                                                          : QStringLiteral("保存タイム優先"));
    }
    const QString& place = rec.place;
    const QString& value = target->value;
    if (kind == u'K') {
        if (target->cell != 0) applyTakeOver(l, target->cell - IntakeCell::kTakeOver1 + 1, value);
        out.applied = target->cell != 0;
    } else if (kind == u'J') {
        l.reaction = value;
        out.applied = true;
    } else {
        if (target->lateTouch && guarded != CellGuard::Permitted) {
            // A touch after the lane's goal was taken: a late touch or a repeat. Taken as
            // the goal only when the operator says so.
            const std::optional<bool> asGoal = answers.of(IntakeQuestion::LateTouchAsGoal);
            if (!asGoal)
                return ask(IntakeQuestion::LateTouchAsGoal,
                           QStringLiteral("%1水路はゴール済みです。この記録をゴールとして取り込みますか？").arg(lane),
                           vbYesNo + vbQuestion);
            if (!*asGoal) {
                out.status = OnlineStatus::kCheckHeat;
                return out;
            }
        }
        if (target->goal)
            applyGoal(l, place, value);
        else
            applyLap(l, target->cell, place, value);
        out.applied = true;
        out.goal = target->goal;
        updatePlaces(lane, target->goal, place);
        // A judgement that fails is shown; the record stays taken (the lane and the journal
        // hold it), but a goal whose marks were not judged is not saved at once: the
        // operator looks at the heat and saves it.
        try {
            if (target->goal)
                judgeFinal(lane, value);
            else if (target->cell == splitSlot())
                judgeSplit(lane, value);
        } catch (const DbError& e) {
            showTrappedError(QStringLiteral("setTBXData"), e.number(), e.description());
            out.goal = false;
        }
    }
    if (out.applied) {
        l.changed = true;
        l.origin[size_t(target->cell)] = std::max<qint64>(rights.race, 0);
        out.cell = target->cell;
        if (id != 0) l.records.append(id);
    }
    return out;
}

int IntakeHeat::laneOf(const TimingRecord& record) const {
    if (!m_loaded || !record.readable() || record.isReset() || !QStringLiteral("LGKJ").contains(record.kind)) return 0;
    return laneOfBox(record.box);
}

LaneCursor IntakeHeat::cursorOf(int lane) const {
    const IntakeLane& l = this->lane(lane);
    return {l.lapNo, !goalOf(lane).isEmpty()};
}

std::optional<RecordTarget> IntakeHeat::target(const TimingRecord& rec, LaneCursor& cursor) const {
    const int lane = laneOf(rec);
    if (lane == 0) return std::nullopt;
    RecordTarget t;
    t.lane = lane;
    const QString& field = rec.timeField;
    if (rec.kind == u'K') {
        const bool none = field.at(1) == u'1' || rec.mark == u'1';
        if (!none && !takeOverSeconds(field.mid(2, 6))) return std::nullopt;
        t.value = none ? QStringLiteral("------") : field.mid(2, 6);
        // The take-over of the leg the lane has just swum: none between legs.
        const int legLaps = m_lapCount / 4;
        const int swum = cursor.lapNo - 1;
        int leg = 0;
        if (legLaps > 0) {
            if (swum > 0 && swum % legLaps == 0) leg = swum / legLaps;
        } else if (swum == 0) {
            // Legs shorter than a length: the legs in turn.
            const IntakeLane& l = this->lane(lane);
            for (int d = 3; d >= 1; --d)
                if (l.takeOvers[size_t(d - 1)].isEmpty()) leg = d;
        }
        if (leg >= 1 && leg <= 3) t.cell = IntakeCell::kTakeOver1 + leg - 1;
        return t;
    }
    if (rec.kind == u'J') {
        if (field.at(1) != u'1' && !reactionValid(field.mid(3, 5))) return std::nullopt;
        t.value = field.at(1) == u'1' ? QStringLiteral("-----") : field.mid(3, 5);
        t.cell = IntakeCell::kReaction;
        return t;
    }
    // A time from the line passes the same check as a typed one; one it refuses writes
    // nothing, but the touch takes its place all the same.
    t.value = intakeRecordTime(field);
    const bool readable = intakeLineTimeValid(t.value);
    t.lateTouch = rec.kind == u'L' && cursor.finished;
    // A goal, a touch after it, or the touch that ends the last lap.
    t.goal = rec.kind == u'G' || t.lateTouch || cursor.lapNo >= m_lapCount;
    if (t.goal) {
        t.cell = goalSlot();
        cursor.lapNo = m_lapCount;
        cursor.finished = cursor.finished || readable;
    } else {
        t.cell = lapSlot(cursor.lapNo);
        cursor.lapNo += 1;
    }
    if (!readable) return std::nullopt;
    return t;
}

QString IntakeHeat::cellText(int lane, int cell) const {
    if (lane < 1 || lane > 10) return QString();
    const IntakeLane& l = this->lane(lane);
    // The goal (and the split) as stored is its own column's: another screen stores it
    // without its lap, and corrects it without the lap text. Written here, it is its cell's.
    if (l.origin[size_t(cell)] == IntakeCell::kLoaded) {
        const QString apart = storedApart(lane, cell);
        if (!apart.isEmpty()) return apart;
    }
    if (cell >= 1 && cell <= 60) return l.laps[size_t(cell)];
    if (cell == IntakeCell::kReaction) return l.reaction;
    if (cell >= IntakeCell::kTakeOver1 && cell < IntakeCell::kCount)
        return l.takeOvers[size_t(cell - IntakeCell::kTakeOver1)];
    return QString();
}

GuardedCell IntakeHeat::guardedCell(int lane, int cell, qint64 race, const TimingRaces* races) const {
    GuardedCell c;
    c.holds = cellText(lane, cell);
    const qint64 origin = cellOrigin(lane, cell);
    c.typed = origin == IntakeCell::kTyped;
    if (race >= 0 && origin == race)
        c.raceWrote = c.holds;
    else if (races)
        c.raceWrote = races->wrote(race, {m_eventNo, m_heat}, lane, cell);
    return c;
}

CellGuard IntakeHeat::guard(const RecordTarget& target, const RecordRights& rights) const {
    return guardRecordWrite(guardedCell(target.lane, target.cell, rights.race, rights.races), target,
                            rights.decision.permission({m_eventNo, m_heat}));
}

bool IntakeHeat::kept(const RecordTarget& target, const RecordDecision& decision) const {
    return target.cell != 0 &&
           decision.keepsCell({m_eventNo, m_heat}, target.lane, target.cell, cellText(target.lane, target.cell));
}

QString IntakeCell::name(int cell, int goalSlot) {
    if (cell == goalSlot) return QStringLiteral("ゴール");
    if (cell >= 1 && cell <= 60) return QStringLiteral("%1m").arg(cell * 25);
    if (cell == kReaction) return QStringLiteral("ﾘｱｸｼｮﾝ");
    return QStringLiteral("引継%1").arg(QChar(0xFF11 + cell - kTakeOver1));
}

void IntakeHeat::applyLap(IntakeLane& l, int slot, const QString& place, const QString& time) {
    l.laps[size_t(slot)] = time;
    l.lapNo += 1;
    if (slotShown(slot)) {
        l.distance = QStringLiteral("%1m").arg(slot * 25);
        l.time = time;
        l.place = place;
    }
}

void IntakeHeat::applyGoal(IntakeLane& l, const QString& place, const QString& time) {
    l.lapNo = m_lapCount;
    l.laps[size_t(goalSlot())] = time;
    l.distance = QStringLiteral("Fin.");
    l.time = time;
    l.place = place;
}

void IntakeHeat::applyTakeOver(IntakeLane& l, int leg, const QString& value) {
    const auto seconds = takeOverSeconds(value);
    l.earlyTakeOver[size_t(leg - 1)] = seconds && *seconds <= -0.04;
    l.takeOvers[size_t(leg - 1)] = value;
}

void IntakeHeat::updatePlaces(int lane, bool goal, const QString& place) {
    const IntakeLane& from = this->lane(lane);
    for (int other = 1; other <= 10; ++other) {
        IntakeLane& o = laneRef(other);
        const bool clear = goal ? goalOf(other).isEmpty()
                                : (place == QStringLiteral(" 1") && other != lane && o.lapNo < from.lapNo);
        if (clear) o.place.clear();
    }
}

// ---------------------------------------------------------------- judgements

void IntakeHeat::judgeFinal(int lane, const QString& time) {
    subSetNewRecMark(lane, time, QString());
    if (!relay()) subSetQClass(lane, time);
    subSetStdMark(lane, time, false);
}

void IntakeHeat::judgeSplit(int lane, const QString& time) {
    subSetNewRecMark(lane, QString(), time);
    if (relay()) subSetQClass(lane, time);
    subSetStdMark(lane, time, true);
}

NewRecordMarks IntakeHeat::marksOf(int lane, int use, const QString& time, const std::vector<NewRecLine>& lines) const {
    const IntakeLane& l = this->lane(lane);
    const IntakeEntrant& e = l.entrant;
    const int classNo = m_game.クラス分け ? funCInt(e.classNoText) : -1;
    // Who a record set by this lane would name, and the result the lane is.
    const RecordHolder swimmer = swimmerRecordHolder(e.name, e.affiliation, m_prog.日付);
    SwimResult result{.uid = m_prog.UID, .heat = m_heat, .lane = lane, .entrant = e.number, .relay = relay(),
                      .legs = relay() ? e.legNumbers : std::array<qint32, 4>{}};
    if (use == 0) {
        const JudgedSwim swim{relay() ? relayRecordHolder(e.legNames, e.name, m_prog.日付) : swimmer, time, result};
        return judgeNewRecords(lines, 0, sexCodeOf(relay() ? e.teamSex : e.sex), categoryOf(e.category), classNo, time,
                               swim);
    }
    result.split = true;
    const JudgedSwim swim{relay() ? relaySplitRecordHolder(e.legNames[0], e.name, m_prog.日付) : swimmer, time, result};
    return judgeNewRecords(lines, 1, sexCodeOf(e.sex), categoryOf(relay() ? e.firstCategory : e.category), classNo,
                           time, swim);
}

void IntakeHeat::subSetNewRecMark(int lane, const QString& goalTime, const QString& splitTime) {
    IntakeLane& l = laneRef(lane);
    // The open reasons (and a relay's disqualification in leg 3 or 4 and later) keep
    // whatever marks the row had.
    if (std::max(l.reason, 0) >= 4) return;
    if (!goalTime.isEmpty()) {
        const NewRecordMarks marks = marksOf(lane, 0, goalTime, m_records);
        l.recordItems = markItems(marks.names);
        l.recordItem = l.recordItems.size() > 1 ? 1 : 0;
        l.flashing = l.recordItems.size() > 1;
        l.printMark = marks.names;
        l.boardMark = marks.shorts;
    }
    if (!splitTime.isEmpty() && splitSlot() != 0) {
        const NewRecordMarks marks = marksOf(lane, 1, splitTime, m_records);
        l.splitItems = markItems(marks.names);
        l.splitItem = l.splitItems.size() > 1 ? 1 : 0;
        l.splitMark = marks.names;
    }
}

void IntakeHeat::subSetStdMark(int lane, const QString& time, bool split) {
    IntakeLane& l = laneRef(lane);
    std::array<QString, 5>& reached = split ? l.splitStandards : l.standards;
    reached.fill(QString());
    QString stroke = m_prog.種目, distance = m_prog.距離;
    if (split) {
        if (m_prog.iDisSort == 7 && !relay()) {
            distance = QStringLiteral(" 800m");
        } else if (relay()) {
            stroke = m_prog.iKindSort == 6 ? QStringLiteral("自由形") : QStringLiteral("背泳ぎ");
            static const QStringList legs{QString(), QStringLiteral("  25m"), QStringLiteral("  50m"),
                                          QStringLiteral(" 100m"), QStringLiteral(" 200m")};
            distance = legs.value(m_prog.iDisSort - 2);
        } else {
            return;
        }
    }
    const QString sexText = relay() ? l.entrant.teamSex : l.entrant.sex;
    if (sexText.isEmpty()) return;
    const qint16 sex = qint16(funCInt(sexText.right(1)));
    const qint16 classNo = m_game.クラス分け ? qint16(funCInt(l.entrant.classNoText)) : qint16(0);
    const QString own = funTimeConv(2, time.rightJustified(8, u' '));
    for (int n = 1; n <= 5; ++n) {
        if (m_standards.use[size_t(n)] == 0) continue;
        if (funGetNewRecTime(qint16(n), classNo, sex, stroke, distance, own))
            reached[size_t(n - 1)] = m_standards.name[size_t(n)] + m_standards.mark[size_t(n)];
    }
}

void IntakeHeat::subSetQClass(int lane, const QString& time) {
    IntakeLane& l = laneRef(lane);
    const QString& sex = l.entrant.sex;
    const QString& age = l.entrant.gradeAge;
    if (sex.isEmpty() || age.isEmpty()) {
        l.grade.clear();
        return;
    }
    const qint16 stroke = qint16(relay() ? m_prog.iKindSort - 5 : m_prog.iKindSort);
    const qint16 distance = qint16(relay() ? m_prog.iDisSort - 2 : m_prog.iDisSort);
    l.grade = funGetQClass(qint16(funCInt(age)), qint16(funCInt(sex.right(1))), stroke, distance,
                           funTimeConv(2, time.rightJustified(8, u' ')));
}

// ---------------------------------------------------------------- corrections

void IntakeHeat::setReason(int lane, int item) {
    IntakeLane& l = laneRef(lane);
    l.reason = item;
    l.keepReason = false;
    l.changed = true;
}

void IntakeHeat::setRecordItem(int lane, int item) {
    IntakeLane& l = laneRef(lane);
    l.recordItem = std::clamp(item, 0, int(l.recordItems.size()) - 1);
    l.changed = true;
}

void IntakeHeat::setSplitItem(int lane, int item) {
    IntakeLane& l = laneRef(lane);
    l.splitItem = std::clamp(item, 0, int(l.splitItems.size()) - 1);
    l.changed = true;
}

int IntakeHeat::setLapCounter(int lane, const QString& typed) {
    IntakeLane& l = laneRef(lane);
    l.lapNo = std::clamp<int>(funCLng(typed), 1, std::max(1, m_lapCount));
    l.changed = true;
    return l.lapNo;
}

std::optional<QString> IntakeHeat::editLap(int lane, int slot, const QString& typed) {
    QString text = typed;
    const qint16 check = funTimeCheck(text);
    if (check == kTimeInvalid) return std::nullopt;
    IntakeLane& l = laneRef(lane);
    const QString shown = check == kTimeValid ? text : QString();
    l.laps[size_t(slot)] = shown;
    l.origin[size_t(slot)] = IntakeCell::kTyped;
    l.changed = true;
    const QString value = shown.isEmpty() ? QStringLiteral("99:99.99") : shown;
    try {
        const int n = lapNumberOf(slot);
        if (n == m_lapCount) {
            l.time = shown;
            judgeFinal(lane, value);
        }
        // The split: the end of a relay's first leg, or the 800 m of a freestyle 1500 m.
        const bool free1500 = m_prog.iKindSort == 1 && m_prog.iDisSort == 7;
        if ((relay() && n == m_lapCount / 4) || (!relay() && free1500 && n == intake1500SplitLap(m_lapCount)))
            judgeSplit(lane, value);
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("vasOnlineLap_Change"), e.number(), e.description());
    }
    return shown;
}

std::optional<QString> IntakeHeat::editReaction(int lane, const QString& typed) {
    if (!intakeTypedSecondsValid(typed, kIntakeReactionWidth)) return std::nullopt;
    IntakeLane& l = laneRef(lane);
    l.reaction = typed.trimmed().right(kIntakeReactionWidth);
    l.origin[size_t(IntakeCell::kReaction)] = IntakeCell::kTyped;
    l.changed = true;
    return l.reaction;
}

std::optional<QString> IntakeHeat::editTakeOver(int lane, int leg, const QString& typed) {
    if (!intakeTypedSecondsValid(typed, kIntakeTakeOverWidth)) return std::nullopt;
    IntakeLane& l = laneRef(lane);
    const QString value = typed.trimmed().right(kIntakeTakeOverWidth);
    l.takeOvers[size_t(leg - 1)] = value;
    const auto seconds = takeOverSeconds(value);
    l.earlyTakeOver[size_t(leg - 1)] = seconds && *seconds <= -0.04;
    l.origin[size_t(IntakeCell::kTakeOver1 + leg - 1)] = IntakeCell::kTyped;
    l.changed = true;
    return value;
}

QList<qint64> IntakeHeat::falseStart() {
    QList<qint64> undone;
    for (int n = 1; n <= 10; ++n) {
        IntakeLane& l = laneRef(n);
        // The whole race is timed again: laps, goal, distance, places, reaction and take-overs.
        l.lapNo = 1;
        for (QString& lap : l.laps) lap.clear();
        l.reaction.clear();
        for (QString& t : l.takeOvers) t.clear();
        l.earlyTakeOver.fill(false);
        l.origin.fill(IntakeCell::kCleared);
        l.place.clear();
        l.distance.clear();
        l.time.clear();
        undone += l.records;
        l.records.clear();
        if (n <= m_laneCount) l.changed = true;
    }
    std::sort(undone.begin(), undone.end());
    return undone;
}

// ---------------------------------------------------------------- places and order

void IntakeHeat::subSetJuni() {
    std::vector<IntakePlaceRow> rows;
    for (int n = 1; n <= 10; ++n) rows.push_back({n, lane(n).reason, lane(n).time});
    const std::vector<int> places = intakePlaces(rows);
    for (int n = 1; n <= 10; ++n) laneRef(n).place = places[size_t(n - 1)] > 0 ? QString::number(places[size_t(n - 1)]) : QString();
}

void IntakeHeat::setPlaceOrder(bool byPlace) {
    m_placeOrder = byPlace;
    m_order.clear();
    for (int n = 1; n <= 10; ++n) m_order.push_back(n);
    if (!byPlace) return;
    subSetJuni();
    // Placed lanes first by place, then the others by reason and lane; lanes the round
    // does not use stay last.
    auto key = [this](int n) {
        const int place = funCInt(lane(n).place);
        const int reason = lane(n).reason < 0 ? 9 : lane(n).reason % 10;
        return std::tuple(n > m_laneCount, place > 0 ? place : 99, reason, n);
    };
    std::sort(m_order.begin(), m_order.end(), [&](int a, int b) { return key(a) < key(b); });
}

// ---------------------------------------------------------------- flashing

bool IntakeHeat::anyFlashing() const {
    return std::any_of(m_lanes.begin(), m_lanes.end(), [](const IntakeLane& l) { return l.flashing; });
}

void IntakeHeat::stopFlashing() {
    for (IntakeLane& l : m_lanes) l.flashing = false;
}

// ---------------------------------------------------------------- saved or not

bool IntakeHeat::changed() const {
    return std::any_of(m_lanes.begin(), m_lanes.end(), [](const IntakeLane& l) { return l.changed; });
}

QList<qint64> IntakeHeat::takeBackRecords() {
    QList<qint64> ids;
    for (IntakeLane& l : m_lanes) {
        ids += l.records;
        l.records.clear();
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}
