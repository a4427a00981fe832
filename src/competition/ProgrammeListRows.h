#pragma once
// The rows of the programme list: one per event of the open meet, in the order of
// 競技番号 and UID, each the item text (UID) and sub-items 1 to 11 as the list shows them.
#include <QStringList>

#include <optional>
#include <vector>

// `useClasses`: the meet uses classes, so sub-item 6 shows the event's class. With a
// UID, the row of that event alone (none when the programme has no such event).
// Database errors are thrown.
std::vector<QStringList> programmeListRows(bool useClasses, std::optional<qint32> uid = std::nullopt);
