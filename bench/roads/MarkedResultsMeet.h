#pragma once
// The large bench meet with its results and their record marks, for the roads of the
// new records (the new-records list, the record update): 5,000 swimmers of 高校 and 500
// relay teams of their legs, 150 events of 100 m (every tenth a relay final of 400 m),
// 20,000 entries and as many results. Each event's every tenth place carries a final
// time's record mark, every fiftieth a split's too. At half the size, half of each.
#include <QtGlobal>
#include <vector>

#include "Road.h"

class MeetFixture;

// Writes the meet into the open meet; the events' UIDs in order.
std::vector<qint32> fillMarkedResultsMeet(MeetFixture& meet, RoadSize size);
