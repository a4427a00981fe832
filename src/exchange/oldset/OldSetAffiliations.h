#pragma once
// The affiliations (SYOZOKU.DAT: names and readings of affiliations 1-1000, ten to a
// record) and the relay teams (MTEAMD.DAT: name, reading and school kind of each team)
// of an old-system set, both ways. Teams pass through the copy's staging rows, where
// the result files find a team's sequence number; a restored team takes its sequence
// number as its number.
#include <QStringList>

#include <vector>

#include "exchange/oldset/OldSetRecord.h"

class Database;

inline constexpr int kMaxOldSetTeams = 1000;
inline constexpr int kMaxOldSetAffiliations = 1000;

// Stages the relay teams of チームマスター in team-number order, at most 1000; the
// count staged. Teams that the set cannot hold are named in `notes`.
int stageRelayTeams(Database& db, QStringList& notes);
// MTEAMD.DAT from the staged teams: one record per team, at least 300 records.
std::vector<OldRecord> teamRecords();
// SYOZOKU.DAT: 200 records; affiliations the set cannot hold are named in `notes`.
std::vector<OldRecord> affiliationRecords(Database& db, QStringList& notes);

// The staged affiliations as rows of 所属.
void writeRestoredAffiliations(Database& db);
// The staged teams 1..count as rows of チームマスター (count from the set's
// identification record; 300 when it gives none).
void writeRestoredTeams(Database& db, int count);
