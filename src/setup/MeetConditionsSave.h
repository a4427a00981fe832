#pragma once
// The save of the meet conditions screen: what it changed of the meet-settings
// row and, while the meet uses classes, of the class table, in one guarded save
// under the write marks 1021 and 1010: both are stored or neither.
#include <vector>

#include "meet/GuardedSave.h"
#include "setup/MeetConditions.h"

struct GameSetting;

// `loaded`: the row as the screen loaded it. classRows: the rows of the class grid's
// save (frmSetClass::prepareSave) when classes are used, or nullptr to leave table
// クラス alone. True when committed; every failure has been shown.
bool saveMeetConditions(const GameSetting& loaded, const MeetConditionsValues& values,
                        const std::vector<SavedRow>* classRows);
