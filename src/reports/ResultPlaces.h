#pragma once
// Places of results, counted while a report or a result file is written (they are never
// stored). Only a normal result (status 0) of an entrant with a real time takes a place;
// times are compared by their one key (resultTimeKey: marks folded, "99:99.99" and
// blanked times being no time). Equal times share a place and the next time skips:
// 1, 1, 3.
#include <QVariant>

#include <optional>
#include <vector>

// The key a result ranks by: the time key of its final time when its status is 0 (Null
// is no status); nothing when it takes no place.
std::optional<qint32> rankedTimeKey(const QVariant& status, const QVariant& goal);

// The same for a lane's row: an entrant number of 0 (an empty lane) takes no place either.
std::optional<qint32> rankedTimeKey(const QVariant& number, const QVariant& status, const QVariant& goal);

// A normal result (status 0) without a time (blank, "99:99.99" or a text that is no
// time): not swum yet. The results by event leave it out, printed and written alike.
bool notSwumYet(const QVariant& status, const QVariant& goal);
// The same for a goal whose time key (resultTimeKey) is known.
bool notSwumYet(const QVariant& status, const std::optional<qint32>& goalKey);

// The places of a group of results, in the order given: 1 + the number of keys that are
// faster; 0 for a result without a key.
std::vector<qint32> placesByTime(const std::vector<std::optional<qint32>>& keys);
