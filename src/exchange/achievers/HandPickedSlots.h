#pragma once
// The special-slot swimmers and teams ("特枠"): picked by hand on the achievers
// screen and staged whatever their results, with the events and times of their own
// entries, marked special. A swimmer stages at most ten entries, those taken part in
// before the withdrawn ones, each group in stroke, distance and class order; a
// swimmer without entries, and a team no longer in the team master, stage nothing
// and are noted.
#include <QList>

#include "exchange/achievers/AchieverExtraction.h"

void subExtractSpecialSwimmers(Extraction& run, const QList<qint32>& swimmers);
void subExtractSpecialTeams(Extraction& run, const QList<qint32>& teams);

// The most entries a special-slot swimmer stages.
constexpr int kSpecialEntries = 10;
