/*
 * Keeps the waiting queue, the races and the journal on disk in step. An arriving record is
 * counted into its race, written to the journal and then queued; when it is later taken, set
 * aside, moved or decided, the queue changes first and the journal after. The journal's id ties
 * the two together, and a record without one carries a negative id that is kept out of the
 * journal's updates.
 */
#include "online/races/ReceivedRecords.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <vector>

#include "online/races/TimingJournal.h"
#include "platform/db/Database.h"

ReceivedRecords::ReceivedRecords() = default;
ReceivedRecords::~ReceivedRecords() = default;

TimingJournal* ReceivedRecords::journal() {
    if (!m_journal) m_journal = std::make_unique<TimingJournal>();
    return m_journal.get();
}

// May be called again: an open journal is left as it is, while one that failed to open is replaced
// by a new try as long as no race is current.
void ReceivedRecords::takeJournal() {
    // Taken already; or one another program kept while records came here without it: their
    // races and the journal's would be two countings of one unit's races.
    if (m_journal && (m_journal->isOpen() || m_races.current() != 0)) return;
    m_journal = std::make_unique<TimingJournal>();
    if (!m_journal->isOpen()) return;
    m_races.restore(m_journal->races(), m_journal->written());
    for (const TimingJournal::Entry& e : m_journal->waiting())
        m_queue.append({e.id, parseTimingRecord(e.text), e.race, e.place, e.decision});
}

bool ReceivedRecords::unjournaledWaiting() const {
    const auto& items = m_queue.items();
    return std::any_of(items.begin(), items.end(), [](const TimingQueue::Item& item) { return item.id < 0; });
}

void ReceivedRecords::receive(const QString& text, const RecordPlace& shown, const QString& meetName) {
    TimingRecord record = parseTimingRecord(text);
    // The race it joins, and so where it belongs: the unit's resets split the races.
    const qint64 number = m_races.receive(record.isReset(), shown, meetName);
    const TimingRaces::Race* race = m_races.race(number);
    // On disk before it is queued, with its race and place: a crash from here on loses nothing.
    qint64 id = journal()->add(text, QDateTime::currentDateTime(), race);
    // An id of 0 means the journal did not take the record. Counting down gives it an id of its
    // own that cannot meet a journal id, and the id > 0 tests below rely on that.
    if (id == 0) id = --m_unjournaled;
    m_queue.append({id, std::move(record), number, race->place, {}});
}

void ReceivedRecords::take(qint64 id, bool applied) {
    m_queue.remove(id);
    if (id <= 0 || !m_journal) return;
    if (!applied)
        m_journal->done({id});
    else
        m_journal->setAsideInLane(id, QString());  // set aside with its lane once, taken now
}

void ReceivedRecords::setAside(qint64 id, const QString& reason, bool placed) {
    m_queue.remove(id);
    if (id <= 0 || !m_journal) return;
    if (placed)
        m_journal->setAsideInLane(id, reason);
    else
        m_journal->setAside(id, reason);
}

void ReceivedRecords::giveBack(const QList<qint64>& ids) {
    QHash<qint64, TimingJournal::Entry> kept;
    if (m_journal)
        for (const TimingJournal::Entry& e : m_journal->waiting()) kept.insert(e.id, e);
    // The items are built anew from the journal's waiting entries and keep the order of the ids
    // given: for 7, 9, 5 with only 5 and 7 waiting, 7 and then 5 go back.
    std::vector<TimingQueue::Item> back;
    for (qint64 id : ids) {
        const auto e = kept.constFind(id);
        if (e != kept.constEnd()) back.push_back({id, parseTimingRecord(e->text), e->race, e->place, e->decision});
    }
    m_queue.putFirst(std::move(back));
}

// Leaves the queue alone; clear() passes in the ids the queue has just given up.
void ReceivedRecords::done(const QList<qint64>& ids) {
    QList<qint64> journaled;
    for (qint64 id : ids)
        if (id > 0) journaled << id;
    if (m_journal) m_journal->done(journaled);
}

void ReceivedRecords::clear() { done(m_queue.clear()); }

void ReceivedRecords::moveRace(qint64 race, const QList<qint64>& ids, const RecordPlace& place,
                               const QString& meetName) {
    // The race has to move before the journal is told, because keepPlace() is handed the race as
    // m_races holds it by then.
    m_races.moveTo(race, place, meetName);
    m_queue.place(ids, place);
    if (!m_journal) return;
    QList<qint64> journaled;
    for (qint64 id : ids)
        if (id > 0) journaled << id;
    m_journal->keepPlace(m_races.race(race), journaled, place);
}

void ReceivedRecords::decide(qint64 id, const RecordDecision& decision) {
    m_queue.decide(id, decision);
    if (id > 0 && m_journal) m_journal->decide(id, decision);
}

void ReceivedRecords::noteWritten(qint64 race, const RaceHeat& heat, int lane, int cell, const QString& value) {
    m_races.noteWritten(race, heat, lane, cell, value);
    // A value with no race number above 0 is noted in memory only.
    if (race > 0 && m_journal) m_journal->noteWritten({race, heat, lane, cell, value});
}

void ReceivedRecords::meetOpened(Database& meet) {
    if (!m_journal) return;
    for (qint64 id : m_journal->doneWhereSaved(meet)) m_queue.remove(id);
}
