/*
 * Keeps the waiting records in order of arrival, each with its id and race number, for lookup and
 * removal by id.
 */
#include "online/TimingQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>

void TimingQueue::append(qint64 id, TimingRecord record, qint64 race) {
    m_items.push_back({id, std::move(record), race});
    // Emitted after the push, so a directly connected slot already finds the record queued.
    emit arrived(id);
}

// The batch keeps its own order, and arrived is not emitted.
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
