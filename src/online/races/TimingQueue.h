#pragma once
// The receive queue of the timing link: the records received and not yet taken by the
// result intake, oldest first, each with its id in the receive journal and read once
// as it came in. The online bar owns it: the bar writes a record to the journal before
// it appends it here, and the intake takes the oldest and has it leave by its id (a
// record that came meanwhile changes nothing). Its size is the count of records waiting.
// Each record carries the race it was received in and where it belongs (TimingRaces).
#include <QList>
#include <QObject>

#include <deque>
#include <vector>

#include "online/races/RecordDecision.h"
#include "online/races/TimingRaces.h"
#include "online/link/TimingRecord.h"

class TimingQueue : public QObject {
    Q_OBJECT
public:
    struct Item {
        qint64 id = 0;  // the journal's id (below 0: a record the journal could not take)
        TimingRecord record;
        qint64 race = 0;  // the race it was received in (TimingRaces); 0: none
        RecordPlace place;  // the meet and heat it belongs to; none yet
        // What the operator decided about it, while what the decision named is there.
        RecordDecision decision;
    };

    explicit TimingQueue(QObject* parent = nullptr) : QObject(parent) {}

    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    // The oldest record; nullptr when the queue is empty.
    const Item* oldest() const { return m_items.empty() ? nullptr : &m_items.front(); }
    const std::deque<Item>& items() const { return m_items; }

    // A record received: it waits after all others.
    void append(Item item);
    // Records that wait before all others, in the order given: taken before and given back.
    void putFirst(std::vector<Item> items);
    // The record leaves the queue; false when it is not in it.
    bool remove(qint64 id);
    // Every record leaves the queue; their ids, oldest first.
    QList<qint64> clear();
    // The records now belong to `place`.
    void place(const QList<qint64>& ids, const RecordPlace& place);
    // The operator decided about the record (Item::decision).
    void decide(qint64 id, const RecordDecision& decision);
    // The record, nullptr when it is not waiting.
    const Item* find(qint64 id) const;

signals:
    // A record was received and appended.
    void arrived(qint64 id);

private:
    std::deque<Item> m_items;
};
