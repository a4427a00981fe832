#pragma once
// The printed results of the entry-limit check, titled "ｴﾝﾄﾘｰﾁｪｯｸ": the entries whose
// time is over the limit, the entries of an affiliation beyond the number allowed and
// the open entries an event refuses. "Rpt000004" prints the grid of the entry check
// screen (printed only, never previewed); "Rpt000000" prints the check's work table
// EntryTemp of this connection (no screen chooses it).
#include <QString>

class ReportTarget;

inline const QString kEntryCheckGridListId = QStringLiteral("Rpt000004");
inline const QString kEntryCheckTableListId = QStringLiteral("Rpt000000");

// The report procedures: the page count; 0 after the no-data warning or a failed read
// of the meet settings; -1 after an error box.
qint32 funRpt000004(ReportTarget& target, qint32& firstPage, qint32& lastPage);
qint32 funRpt000000(ReportTarget& target, qint32& firstPage, qint32& lastPage);

// The page headers without and with the class column, footer included; both return 32.
qint32 funRpt000000HDR(ReportTarget& target, const QString& fontName, qint32 page);
qint32 funRpt000001HDR(ReportTarget& target, const QString& fontName, qint32 page);
