/*
 * Decides what the result intake does with waiting timing records: take one, ask the operator
 * first, or leave it in the queue. next() walks the receive queue from the oldest record and
 * returns a single Step; the reply to a question goes to answer(), the result of a take to
 * applied(), and both change what the following next() finds. A refusal is held by race in
 * m_declined and a Yes to overwriting by record in m_permitted. loaded() must run before the
 * others, since it reads the meet identity that records are compared with.
 */
#include "online/RecordIntake.h"

#include <map>
#include <set>

#include "common/MsgBox.h"
#include "online/ReceivedRecords.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

RecordIntake::RecordIntake(ReceivedRecords& records, const IntakeHeat& heat) : m_records(records), m_heat(heat) {}

// Dropping the earlier replies means that a race refused before this load is offered again, and
// that a Yes given for the old contents of the cells does not carry over to the new ones.
void RecordIntake::loaded() {
    m_meet = MeetIdentity::open();
    m_declined.clear();
    m_permitted.clear();
}

RecordPlace RecordIntake::shown() const {
    if (!m_heat.loaded()) return {};
    return {m_meet.identity, RaceHeat{m_heat.eventNo(), m_heat.heat()}};
}

// A record without a meet identity counts as belonging to whatever meet is open.
bool RecordIntake::otherMeet(const TimingQueue::Item& item) const {
    return !item.place.meet.isEmpty() && item.place.meet != m_meet.identity;
}

bool RecordIntake::takeable(const TimingQueue::Item& item) const {
    if (otherMeet(item)) return false;
    return !item.place.heat || item.place.heat == shown().heat;
}

// `laneTyped` is the lane under edit, 0 for none; `ownOnly` limits the search to records already
// placed in the heat shown. An empty Step means there is nothing to do now, though records may
// still be waiting.
RecordIntake::Step RecordIntake::next(int laneTyped, bool ownOnly) {
    if (!m_heat.loaded()) return {};
    const std::deque<TimingQueue::Item>& items = m_records.queue().items();
    bool held = false;
    qint64 heldRace = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const TimingQueue::Item& item = items[i];
        // Another meet's record is never written here; a race left after a No waits.
        if (otherMeet(item) || m_declined.contains(item.race)) continue;
        // The lane being typed waits for its edit to end; no later race goes past it.
        if (laneTyped != 0 && m_heat.laneOf(item.record) == laneTyped) {
            // Only the race of the first held record is kept. With lane 4 under edit and the queue
            // holding race 7 lane 4, race 7 lane 5, race 8 lane 2, the lane 5 record is taken, but
            // race 8 then ends the search until the edit is over.
            if (!held) heldRace = item.race;
            held = true;
            continue;
        }
        if (held && item.race != heldRace) return {};
        const bool own = item.place.heat && item.place.heat == shown().heat;
        if (!own) {
            if (ownOnly) continue;
            if (item.place.heat) return heatStep(item);
        }
        // Leaving, the heat takes nothing from beyond a reset that follows its data: the
        // race after it waits for its heat to come back (or asks another).
        if (ownOnly && item.record.isReset() && m_heat.dataTaken()) return {};
        // The guard looks at the race from this record onwards, so a question about stored times
        // comes up before the first of the records it names is written.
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

// The ids named are those of the same race and the same place, so the count shown to the operator
// is the set that a Yes can move. Records of the race placed elsewhere are left out.
RecordIntake::Step RecordIntake::heatStep(const TimingQueue::Item& item) {
    Step s;
    s.kind = Step::Ask;
    s.race = item.race;
    s.item = item;
    for (const TimingQueue::Item& other : m_records.queue().items())
        if (other.race == item.race && other.place == item.place) s.named << other.id;
    const RaceHeat& heat = *item.place.heat;
    const bool exists = heatExists(heat);
    s.question = exists ? Step::OtherHeat : Step::GoneHeat;
    s.text = QStringLiteral("競技No.%1 %2組の受信データが%3件あります。\r\n")
                 .arg(heat.eventNo)
                 .arg(heat.heat)
                 .arg(s.named.size()) +
             (exists ? QString() : QStringLiteral("この組はプログラムにありません。")) +
             QStringLiteral("この組に取り込みますか？");
    s.style = vbYesNo + vbQuestion;
    return s;
}

// Plays the race's waiting records from index `from` on and reports the cell each would write and
// what it would write over. The results point at items inside the queue, so they must be used
// before the queue changes.
QList<std::pair<const TimingQueue::Item*, RecordIntake::Look>> RecordIntake::lookAhead(qint64 race, size_t from,
                                                                                         int laneTyped) const {
    QList<std::pair<const TimingQueue::Item*, Look>> looks;
    const std::deque<TimingQueue::Item>& items = m_records.queue().items();
    std::map<int, LaneCursor> cursors;
    std::set<std::pair<int, int>> written;  // cells the race writes before
    for (size_t j = from; j < items.size(); ++j) {
        const TimingQueue::Item& item = items[j];
        if (item.race != race || !takeable(item)) continue;
        const int lane = m_heat.laneOf(item.record);
        if (lane == 0 || (laneTyped != 0 && lane == laneTyped)) continue;
        // The heat's cursor is copied when a lane first comes up, and later records of that lane
        // go on from the copy. The heat's own cursors stay where they are.
        LaneCursor& cursor = cursors.try_emplace(lane, m_heat.cursorOf(lane)).first->second;
        const std::optional<RecordTarget> target = m_heat.target(item.record, cursor);
        // A record kept out of its cell writes nothing; it only moves its lane on.
        if (!target || target->cell == 0 || item.keepTyped) continue;
        Look look;
        look.target = *target;
        look.holds = m_heat.cellText(lane, target->cell);
        // insert() reports false when an earlier record in this run already targets the cell. If
        // two records of the race both aim at lane 3, cell 50, only the first is checked against
        // the cell's present time; the second would meet the race's own time and gets Write.
        const bool raceWroteIt = !written.insert({lane, target->cell}).second;
        look.guard = raceWroteIt ? CellGuard::Write : m_heat.guard(*target, rightsOf(item));
        looks.append({&item, look});
    }
    return looks;
}

// Stored times are gathered into one question for the race, and they come before the question
// about a typed time, which concerns the record at `index` alone. An empty Step means the record
// may be written.
RecordIntake::Step RecordIntake::guardStep(size_t index, int laneTyped) {
    const TimingQueue::Item& item = m_records.queue().items()[index];
    const auto looks = lookAhead(item.race, index, laneTyped);
    Step s;
    QStringList lines;
    for (const auto& [it, look] : looks) {
        // Records already permitted are passed over; without this the same question would come
        // back after a Yes.
        if (look.guard != CellGuard::StoredOver || m_permitted.contains(it->id)) continue;
        s.named << it->id;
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
        s.style = vbYesNo + vbQuestion;
        return s;
    }
    // The record itself over a time the operator typed.
    if (!looks.isEmpty() && looks.front().first == &item && looks.front().second.guard == CellGuard::TypedOver &&
        !m_permitted.contains(item.id))
        return typedStep(item, looks.front().second);
    return {};
}

RecordIntake::Step RecordIntake::typedStep(const TimingQueue::Item& item, const Look& look) const {
    Step s;
    s.kind = Step::Ask;
    s.question = Step::TypedOver;
    s.named = {item.id};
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

// Finds the first waiting record that would write over the operator's time in this lane and cell,
// and returns the question for it. Other meets, other heats and refused races are left out, as
// their records are not taken here.
RecordIntake::Step RecordIntake::typedOver(int lane, int cell) {
    if (!m_heat.loaded()) return {};
    std::map<int, LaneCursor> cursors;
    std::set<qint64> wroteIt;  // races whose record writes the cell before
    for (const TimingQueue::Item& item : m_records.queue().items()) {
        if (!takeable(item) || m_declined.contains(item.race) || m_heat.laneOf(item.record) != lane) continue;
        LaneCursor& cursor = cursors.try_emplace(lane, m_heat.cursorOf(lane)).first->second;
        // The target is worked out before the cell is compared, because records for other cells of
        // the lane also have to move the cursor on.
        const std::optional<RecordTarget> target = m_heat.target(item.record, cursor);
        if (!target || target->cell != cell || item.keepTyped || wroteIt.contains(item.race)) continue;
        Look look{m_heat.guard(*target, rightsOf(item)), *target, m_heat.cellText(lane, cell)};
        if (look.guard == CellGuard::TypedOver && !m_permitted.contains(item.id)) return typedStep(item, look);
        // From here the cell would hold this race's own time, so its later records raise no
        // question about the typed one. Another race's record is still checked.
        wroteIt.insert(item.race);
    }
    return {};
}

// A No to a heat or stored-time question refuses the whole race, which then stays in the queue. A
// No to a typed time concerns that record alone: it is marked keepTyped, so it can still be taken
// without writing its cell, and loaded() does not undo the mark.
void RecordIntake::answer(const Step& step, bool yes) {
    switch (step.question) {
    case Step::OtherHeat:
    case Step::GoneHeat:
        if (!yes) {
            m_declined.insert(step.race);
            return;
        }
        {
            // The records named that still wait; those that came meanwhile are asked about anew.
            QList<qint64> waiting;
            for (qint64 id : step.named)
                if (m_records.queue().find(id)) waiting << id;
            m_records.moveRace(step.race, waiting, shown(), m_meet.name);
        }
        return;
    case Step::StoredOver:
        if (yes)
            for (qint64 id : step.named) m_permitted.insert(id);
        else
            m_declined.insert(step.race);
        return;
    case Step::TypedOver:
        for (qint64 id : step.named) {
            if (yes)
                m_permitted.insert(id);
            else
                m_records.keepTyped(id);
        }
        return;
    case Step::None: return;
    }
}

RecordRights RecordIntake::rightsOf(const TimingQueue::Item& item) const {
    return {item.race, &m_records.races(), m_permitted.contains(item.id), item.keepTyped};
}

// To be called once a record has been dealt with, while the heat that took it is still the one
// shown, since the race is tied to that heat.
void RecordIntake::applied(const TimingQueue::Item& item, const RecordOutcome& outcome) {
    const RecordPlace here = shown();
    if (!here.heat) return;
    // A permission serves one attempt. Should the record come back to the queue, it is checked
    // afresh.
    m_permitted.remove(item.id);
    if (outcome.action != RecordOutcome::Taken && outcome.action != RecordOutcome::SetAside) return;
    // A race of no heat is the heat's that took its first record: its records waiting, and
    // those to come, are this heat's.
    if (!item.place.heat) {
        // The record's own id is listed outright, so it moves with the race even if it has already
        // left the queue.
        QList<qint64> ids{item.id};
        for (const TimingQueue::Item& other : m_records.queue().items())
            if (other.race == item.race && !other.place.heat) ids << other.id;
        m_records.moveRace(item.race, ids, here, m_meet.name);
    }
    // Cell 0 stands for no cell, so a record that only moved its lane on is not noted as having
    // written a time.
    if (outcome.applied && outcome.cell != 0) m_records.noteWritten(item.race, *here.heat, outcome.lane, outcome.cell);
}

// Heats are taken to run from 1 to the highest number stored for the event. With a highest of 5,
// heat 5 exists and heat 6 does not; an event with no rows gives NULL and so has no heats.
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
