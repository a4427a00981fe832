#pragma once
// The deck-seeding sheet (report Rpt030400): for every selected 予選 or タイム決勝 event its
// active entrants in seeding order down the left of the page, numbered within the
// event, and on the right one block per heat of L lanes (L the lanes of the event's
// round), where the officials note placings and times by hand. Each event starts on a
// new page; a page holds ⌊60 / (L + 2)⌋ heats.
#include <QString>
#include <QtGlobal>

#include <vector>

class ReportTarget;
struct GameSetting;

inline const QString kDeckSeedingId = QStringLiteral("Rpt030400");

// The lanes of an event's round: 使用水路予選 for 予選, 使用水路タイム決勝 for タイム決勝, 10 for
// any other round, kept within 1 to 10.
int deckLaneCount(const GameSetting& gs, const QString& round);
// Heats on a page: ⌊60 / (L + 2)⌋.
inline int deckHeatsPerPage(int lanes) { return 60 / (lanes + 2); }

// The report on the page contract for the events of the UIDs (the programme list's
// selection), with the deck tab's class and sex options of the print parameters.
qint32 funRpt030400(ReportTarget& target, qint32& firstPage, qint32& lastPage, const std::vector<qint32>& uids);
