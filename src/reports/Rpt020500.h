#pragma once
// The entry list per swimmer "Rpt020500": for every swimmer that the swimmer list
// screen's grid lists, a ruled block with the swimmer's identity and one line per
// individual entry (a mark in the stroke's column, the distance and the entry time).
// The swimmers come from the grid, their entries from the entry table.
#include <QString>

class ReportTarget;

inline const QString kSwimmerEntrySheetId = QStringLiteral("Rpt020500");

// The report procedure: the page count; 0 after the no-data warning or when the meet
// settings could not be read (said by their loader); -1 after an error box.
qint32 funRpt020500(ReportTarget& target, qint32& firstPage, qint32& lastPage);
