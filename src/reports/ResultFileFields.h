#pragma once
// The fields of a swimmer and of a relay team that the result text files write (the
// results by heat and by event, the new records): the body by the meet's 団体名, the
// names and readings trimmed, the school (or age) by its 学校, and a relay's legs.
// Every field is followed by its comma.
#include <QDate>

#include "reports/ResultLines.h"
#include "reports/StartListData.h"
#include "meet/GameSetting.h"

// Body, name, kana, affiliation, its kana and school (or age) of a swimmer.
QString swimmerFields(const ResultRow& r, const GameSetting& gs, const QDate& ref);

// Body, name, kana and school (or age sum) of a relay team, then its legs.
QString teamFields(const ResultRow& r, const GameSetting& gs, const QDate& ref, startlist::LegSwimmers& legs);

// The three fields of each leg: name, kana and school (or age); ",,," for a leg that
// names no swimmer.
QString legFields(const ResultRow& r, const GameSetting& gs, const QDate& ref, startlist::LegSwimmers& legs);
