#pragma once
// The save of the meet conditions screen: the meet-settings row and, while the
// meet uses classes, the whole class table, in one transaction under the write
// marks 1021 and 1010: both are stored or neither.
#include <QStringList>
#include <vector>

#include "setup/MeetConditions.h"

// classRows: the class grid's rows when classes are used (checked already), or
// nullptr to leave table クラス alone. True when committed; every failure has
// been shown.
bool saveMeetConditions(const MeetConditionsValues& values, const std::vector<QStringList>* classRows);
