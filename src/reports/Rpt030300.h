#pragma once
// The participants sheet "種目別参加一覧" (report Rpt030300): for every selected 予選 or
// タイム決勝 event the entry count and the entrants of its lists, and, with
// "エントリー登録種目全て印刷" chosen on the print dialog's participants tab, one of the
// three lists of all entered events instead.
#include <QString>
#include <QtGlobal>

#include <vector>

class ReportTarget;

inline const QString kParticipantsId = QStringLiteral("Rpt030300");

// The report on the page contract for the events of the UIDs (the programme list's
// selection), or, with glPrtPara slot 0 at 1, the all-events list of slot 2: 0 the
// participants of every entered key, 1 the entry counts, any other value the entry
// counts in competition order. Slot 1 is the relay print target (0 teams only, 1
// swimmers only, 2 both).
qint32 funRpt030300(ReportTarget& target, qint32& firstPage, qint32& lastPage, const std::vector<qint32>& uids);

// The participants of every entered-event key: individual keys, then relay keys.
qint32 funRpt030300ALL(ReportTarget& target, qint32& firstPage, qint32& lastPage);
