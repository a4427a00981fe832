/*
 * Holds the waiting records in one deque whose order is the order of taking: arrivals join at the
 * back, records given back go in at the front, and the other changes find their record by its id.
 */
#include "online/races/TimingQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>

void TimingQueue::append(Item item) {
    // Read before the move, because the signal below still needs it.
    const qint64 id = item.id;
    m_items.push_back(std::move(item));
    // Emitted after the append, so that a slot called directly can already find the record.
    emit arrived(id);
}

void TimingQueue::putFirst(std::vector<Item> items) {
    m_items.insert(m_items.begin(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

bool TimingQueue::remove(qint64 id) {
    // Mostly the oldest: the intake takes records in order.
    const auto it = std::find_if(m_items.begin(), m_items.end(), [id](const Item& item) { return item.id == id; });
    if (it == m_items.end()) return false;
    m_items.erase(it);
    return true;
}

QList<qint64> TimingQueue::clear() {
    QList<qint64> ids;
    for (const Item& item : m_items) ids << item.id;
    m_items.clear();
    return ids;
}

void TimingQueue::place(const QList<qint64>& ids, const RecordPlace& place) {
    for (Item& item : m_items)
        if (ids.contains(item.id)) item.place = place;
}

void TimingQueue::decide(qint64 id, const RecordDecision& decision) {
    for (Item& item : m_items)
        if (item.id == id) item.decision = decision;
}

const TimingQueue::Item* TimingQueue::find(qint64 id) const {
    const auto it = std::find_if(m_items.begin(), m_items.end(), [id](const Item& item) { return item.id == id; });
    // Points into the deque: valid until the record is removed, the queue cleared, or another
    // record erased from the middle.
    return it == m_items.end() ? nullptr : &*it;
}
