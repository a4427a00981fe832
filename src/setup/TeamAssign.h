#pragma once
// A relay team's school category, from the swimmers who swim its four legs:
// their common school type (高専 counting as 高校 up to grade 3 and as 大学
// above), "学童" for four elementary swimmers, "一般" for a mixed team or one
// whose first leg has no school. Written into チームマスター.学校 by the heat
// editor's save of a relay heat, inside its transaction.
#include <QString>
#include <QtGlobal>

#include <span>

// The category of four legs' school types and grades (indexes 0-3). An empty
// school reads as "", so the team is "一般".
QString relayTeamSchool(const QString (&schools)[4], const qint32 (&grades)[4]);

// Writes the category of team `teamNo` from `legs` (the swimmer numbers at
// indexes 1 to 4; index 0 is not read). True when written, or when there was
// nothing to write (a leg without a known swimmer, or no such team); false
// after a database error or a legs array without index 4, with the message
// "[funTeamAssign:" number "]" description shown. Opens no transaction.
bool funTeamAssign(qint32 teamNo, std::span<const qint32> legs);
