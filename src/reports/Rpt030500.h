#pragma once
// The entry list per affiliation "Rpt030500", printed from the per-affiliation entry
// list screen: for the affiliations ticked there, first the swimmer pages (the
// individual-entry sheet of each swimmer the screen lists and does not leave out, all
// ticked affiliations one after the other), then, from a new page, the relay-team pages
// (one ruled row per team, 37 a page). The report asks the screen for each ticked
// affiliation's swimmers and teams (AffiliationEntrySource) and reads their rows from
// the swimmer, entry and team tables.
#include <QString>

class ReportTarget;

inline const QString kAffiliationEntriesId = QStringLiteral("Rpt030500");

// The report procedure: the page count; 0 after "所属を選択してください", the
// no-data warning or a failed read of the meet settings; -1 after an error box.
qint32 funRpt030500(ReportTarget& target, qint32& firstPage, qint32& lastPage);
// The relay-team page header with the footer; returns 57 (the first team row's base is 60).
qint32 funRpt020501HDR(ReportTarget& target, const QString& fontName, qint32 page);
