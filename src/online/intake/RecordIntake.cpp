#include "online/intake/RecordIntake.h"

#include <map>

#include "common/MsgBox.h"
#include "online/races/MeetIdentity.h"
#include "online/races/ReceivedRecords.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

RecordIntake::RecordIntake(ReceivedRecords& records, const IntakeHeat& heat) : m_records(records), m_heat(heat) {}

// The heat's cells as the records waiting would find them, taken in order: each lane moved
// on by the records before, each cell holding what a record before writes there (the
// question's Yes taken for given: No takes nothing).
class RecordIntake::Ahead {
public:
    explicit Ahead(const RecordIntake& intake) : m_in(intake) {}

    // What the record would find in its cell; nothing when it writes no cell (a record kept
    // out of its cell only moves its lane on).
    std::optional<Look> look(const TimingQueue::Item& item) {
        const IntakeHeat& heat = m_in.m_heat;
        const int lane = heat.laneOf(item.record);
        if (lane == 0) return std::nullopt;
        LaneCursor& cursor = m_cursors.try_emplace(lane, heat.cursorOf(lane)).first->second;
        const std::optional<RecordTarget> target = heat.target(item.record, cursor);
        if (!target || target->cell == 0 || heat.kept(*target, item.decision)) return std::nullopt;
        const RecordRights rights = m_in.rightsOf(item);
        GuardedCell cell;
        if (const auto before = m_written.find({lane, target->cell}); before != m_written.end()) {
            const auto& [race, value] = before->second;
            cell = {value, false, race == item.race ? std::optional(value) : std::nullopt};
        } else {
            cell = heat.guardedCell(lane, target->cell, item.race, rights.races);
        }
        m_written[{lane, target->cell}] = {item.race, target->value};
        return Look{guardRecordWrite(cell, *target, rights.decision.permission(m_in.shownHeat())), *target, cell.holds};
    }

private:
    const RecordIntake& m_in;
    std::map<int, LaneCursor> m_cursors;
    std::map<std::pair<int, int>, std::pair<qint64, QString>> m_written;  // (lane, cell): the race and its time
};

void RecordIntake::loaded() {
    m_meetName = MeetIdentity::openMeetName();
    m_replaced = false;
    resume();
}

RaceHeat RecordIntake::shownHeat() const { return {m_heat.eventNo(), m_heat.heat()}; }

RecordPlace RecordIntake::shown() const {
    if (!m_heat.loaded()) return {};
    return {m_heat.meet(), RaceHeat{m_heat.eventNo(), m_heat.heat()}};
}

bool RecordIntake::meetStillOpen() {
    m_replaced = !m_heat.ofMeetOpenNow();
    return !m_replaced;
}

bool RecordIntake::otherMeet(const TimingQueue::Item& item) const {
    return !item.place.meet.isEmpty() && item.place.meet != m_heat.meet();
}

bool RecordIntake::takeable(const TimingQueue::Item& item) const {
    if (item.place.meet.isEmpty() || otherMeet(item)) return false;
    return !item.place.heat || item.place.heat == shown().heat;
}

bool RecordIntake::left(const TimingQueue::Item& item) const {
    if (m_leftRaces.contains(item.race)) return true;
    // A record the operator kept a stored time over, while the cell holds it, waits: not
    // asked about again, for another heat to be offered while its race has written nothing
    // here. A lap that moves its lane on is taken, to take its place and write nothing, so
    // that the lane's later records go to later cells; so is any record of a race its heat
    // let in, to be set aside.
    if (item.decision.kind != RecordDecision::KeepStored || m_records.races().wroteAny(item.race)) return false;
    const int lane = m_heat.laneOf(item.record);
    if (lane == 0) return false;
    LaneCursor cursor = m_heat.cursorOf(lane);
    const std::optional<RecordTarget> target = m_heat.target(item.record, cursor);
    const bool movesOn = target && !target->goal && cursor.lapNo != m_heat.cursorOf(lane).lapNo;
    return target && m_heat.kept(*target, item.decision) && !movesOn;
}

bool RecordIntake::keptByItsHeat(const TimingQueue::Item& item) const {
    return item.place.heat && item.decision.kind == RecordDecision::KeepStored && item.decision.heat == *item.place.heat &&
           m_records.races().wroteAny(item.race);
}

RecordIntake::Step RecordIntake::next(int laneTyped, bool ownOnly) {
    Step step = nextStep(laneTyped, ownOnly);
    // Before a question, and while records wait that the heat takes none of, the meet open
    // is read (a record taken is judged at its write).
    const bool idle = step.kind == Step::Nothing && m_heat.loaded() && !m_replaced && !m_records.queue().isEmpty();
    if ((step.kind == Step::Ask || idle) && !meetStillOpen()) return {};
    return step;
}

RecordIntake::Step RecordIntake::nextStep(int laneTyped, bool ownOnly) {
    if (!m_heat.loaded() || m_replaced) return {};
    const std::deque<TimingQueue::Item>& items = m_records.queue().items();
    bool held = false;
    qint64 heldRace = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const TimingQueue::Item& item = items[i];
        // Another meet's record is never written here; a race left after a No waits.
        if (otherMeet(item) || left(item)) continue;
        // The lane being typed waits for its edit to end; no later race goes past it.
        if (laneTyped != 0 && m_heat.laneOf(item.record) == laneTyped) {
            if (!held) heldRace = item.race;
            held = true;
            continue;
        }
        if (held && item.race != heldRace) return {};
        const bool own = item.place.heat && item.place.heat == shown().heat;
        if (!own && !takeable(item)) {
            if (ownOnly || keptByItsHeat(item)) continue;
            return raceStep(item);
        }
        // Leaving, the heat takes nothing from beyond a reset that follows its data: the
        // race after it waits for its heat to come back (or asks another).
        if (!own && ownOnly) continue;
        if (ownOnly && item.record.isReset() && m_heat.dataTaken()) return {};
        Step guarded = guardStep(i, laneTyped);
        if (guarded.kind == Step::Ask) return guarded;
        Step take;
        take.kind = Step::Take;
        take.race = item.race;
        take.item = item;
        return take;
    }
    return {};
}

RecordIntake::Step RecordIntake::raceStep(const TimingQueue::Item& item) {
    Step s;
    s.kind = Step::Ask;
    s.race = item.race;
    s.item = item;
    for (const TimingQueue::Item& other : m_records.queue().items())
        if (other.race == item.race && other.place == item.place && !keptByItsHeat(other)) s.named << other.id;
    // Yes writes into a heat the records are not of: No is the default.
    s.style = vbYesNo + vbQuestion + vbDefaultButton2;
    const QString ask = QStringLiteral("この組に取り込みますか？");
    if (item.place.meet.isEmpty()) {
        s.question = Step::NoMeet;
        s.text = QStringLiteral("大会を開いていない間の受信データが%1件あります。\r\n").arg(s.named.size()) + ask;
        return s;
    }
    const auto name = [](const RaceHeat& heat) {
        return QStringLiteral("競技No.%1 %2組").arg(heat.eventNo).arg(heat.heat);
    };
    const RaceHeat& heat = *item.place.heat;
    const bool exists = heatExists(heat);
    s.question = exists ? Step::OtherHeat : Step::GoneHeat;
    s.text = QStringLiteral("%1の受信データが%2件あります。\r\n").arg(name(heat)).arg(s.named.size());
    s.text += exists ? ask
                     : QStringLiteral("%1はプログラムにありません。\r\n%2に取り込みますか？")
                           .arg(name(heat), name({m_heat.eventNo(), m_heat.heat()}));
    return s;
}

QList<std::pair<const TimingQueue::Item*, RecordIntake::Look>> RecordIntake::lookAhead(qint64 race, size_t from,
                                                                                         int laneTyped) const {
    QList<std::pair<const TimingQueue::Item*, Look>> looks;
    const std::deque<TimingQueue::Item>& items = m_records.queue().items();
    Ahead ahead(*this);
    for (size_t j = from; j < items.size(); ++j) {
        const TimingQueue::Item& item = items[j];
        if (item.race != race || !takeable(item) || left(item)) continue;
        const int lane = m_heat.laneOf(item.record);
        if (laneTyped != 0 && lane == laneTyped) continue;
        if (const std::optional<Look> look = ahead.look(item)) looks.append({&item, *look});
    }
    return looks;
}

RecordIntake::Step RecordIntake::guardStep(size_t index, int laneTyped) {
    const TimingQueue::Item& item = m_records.queue().items()[index];
    const auto looks = lookAhead(item.race, index, laneTyped);
    Step s;
    QStringList lines;
    for (const auto& [it, look] : looks) {
        if (look.guard != CellGuard::StoredOver) continue;
        s.named << it->id;
        s.writes << RecordPermission{look.target.lane, look.target.cell, look.holds, look.target.value};
        lines << QStringLiteral("%1水路 %2 %3 → %4")
                     .arg(look.target.lane)
                     .arg(IntakeCell::name(look.target.cell, m_heat.goalSlot()), look.holds.trimmed(),
                          look.target.value.trimmed());
    }
    if (!s.named.isEmpty()) {
        s.kind = Step::Ask;
        s.question = Step::StoredOver;
        s.race = item.race;
        s.item = item;
        s.text = QStringLiteral("競技No.%1 %2組の次のタイムは受信データと異なります。\r\n%3\r\n受信データで書き換えますか？")
                     .arg(m_heat.eventNo())
                     .arg(m_heat.heat())
                     .arg(lines.join(QStringLiteral("\r\n")));
        // Yes writes over stored times: No is the default.
        s.style = vbYesNo + vbQuestion + vbDefaultButton2;
        return s;
    }
    // The record itself over a time the operator typed.
    if (!looks.isEmpty() && looks.front().first == &item && looks.front().second.guard == CellGuard::TypedOver)
        return typedStep(item, looks.front().second);
    return {};
}

RecordIntake::Step RecordIntake::typedStep(const TimingQueue::Item& item, const Look& look) const {
    Step s;
    s.kind = Step::Ask;
    s.question = Step::TypedOver;
    s.named = {item.id};
    s.writes = {RecordPermission{look.target.lane, look.target.cell, look.holds, look.target.value}};
    s.race = item.race;
    s.item = item;
    const QString typed = look.holds.trimmed();
    s.text = QStringLiteral("%1水路の入力タイム %2 と受信データのタイム %3 が異なります。\r\n受信データを取り込みますか？")
                 .arg(look.target.lane)
                 .arg(typed.isEmpty() ? QStringLiteral("（空欄）") : typed)
                 .arg(look.target.value.trimmed());
    s.style = vbYesNo + vbQuestion;
    return s;
}

RecordIntake::Step RecordIntake::typedOver(int lane, int cell) {
    if (!m_heat.loaded() || m_replaced) return {};
    Ahead ahead(*this);
    for (const TimingQueue::Item& item : m_records.queue().items()) {
        if (!takeable(item) || left(item) || m_heat.laneOf(item.record) != lane) continue;
        const std::optional<Look> look = ahead.look(item);
        if (look && look->target.cell == cell && look->guard == CellGuard::TypedOver)
            return meetStillOpen() ? typedStep(item, *look) : Step{};
    }
    return {};
}

void RecordIntake::answer(const Step& step, bool yes) {
    switch (step.question) {
    case Step::OtherHeat:
    case Step::GoneHeat:
    case Step::NoMeet:
        if (!yes) {
            m_leftRaces.insert(step.race);
            return;
        }
        {
            // The records named that still wait; those that came meanwhile are asked about anew.
            QList<qint64> waiting;
            for (qint64 id : step.named)
                if (m_records.queue().find(id)) waiting << id;
            m_records.moveRace(step.race, waiting, shown(), m_meetName);
        }
        return;
    case Step::StoredOver:
    case Step::TypedOver: {
        // Each record named, with what it named, on disk: a Yes writes it over what the cell
        // held when asked; a No keeps what the cell holds, and nothing more.
        const RecordDecision::Kind kind = yes                                 ? RecordDecision::Yes
                                          : step.question == Step::TypedOver ? RecordDecision::KeepTyped
                                                                             : RecordDecision::KeepStored;
        for (qsizetype i = 0; i < step.named.size(); ++i)
            m_records.decide(step.named[i], RecordDecision{kind, shownHeat(), step.writes.value(i)});
        return;
    }
    case Step::None: return;
    }
}

RecordRights RecordIntake::rightsOf(const TimingQueue::Item& item) const {
    return {item.race, &m_records.races(), item.decision};
}

void RecordIntake::applied(const TimingQueue::Item& item, const RecordOutcome& outcome) {
    const RecordPlace here = shown();
    if (!here.heat) return;
    // A heat that stopped taking may have found its meet replaced at the write.
    if (outcome.action == RecordOutcome::Stop && !meetStillOpen()) return;
    if (outcome.action != RecordOutcome::Taken && outcome.action != RecordOutcome::SetAside) return;
    // A race of no heat is the heat's that took its first record into a lane: its records
    // waiting, and those to come, are this heat's. A reset, or a record that went into no
    // lane, leaves it of no heat.
    if (!item.place.heat && (outcome.applied || outcome.placed)) {
        QList<qint64> ids{item.id};
        for (const TimingQueue::Item& other : m_records.queue().items())
            if (other.race == item.race && !other.place.heat) ids << other.id;
        m_records.moveRace(item.race, ids, here, m_meetName);
    }
    if (outcome.applied && outcome.cell != 0)
        m_records.noteWritten(item.race, *here.heat, outcome.lane, outcome.cell,
                              m_heat.cellText(outcome.lane, outcome.cell));
}

bool RecordIntake::heatExists(const RaceHeat& heat) {
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT MAX(組) FROM プログラム WHERE 競技番号 = ?"),
                                             {heat.eventNo}, dbOpenSnapshot);
        const QVariant heats = rs.Fields(0).Value();
        return !heats.isNull() && heat.heat >= 1 && heat.heat <= heats.toInt();
    } catch (const DbError&) {
        return true;  // unread: never said to be gone
    }
}
