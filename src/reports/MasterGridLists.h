#pragma once
// The lists of the organisation masters printed from their screens' grids: the
// regional bodies "Rpt020100", the member bodies "Rpt020200" and the affiliations
// "Rpt020300". One family: number, name and (but for the member bodies) reading of
// each grid row, 100 rows to a page in two columns of 50, without footer. They print
// what the grid shows, edits not yet saved included, and read no table.
#include <QString>

#include "report/ReportRegistry.h"

class ReportTarget;

inline const QString kRegionalBodyListId = QStringLiteral("Rpt020100");
inline const QString kMemberBodyListId = QStringLiteral("Rpt020200");
inline const QString kAffiliationListId = QStringLiteral("Rpt020300");

// The report procedures: draw pages firstPage..lastPage of the grid of the screen that
// asked for the list and return the page count; 0 after the no-data warning.
qint32 funRpt020100(ReportTarget& target, qint32& firstPage, qint32& lastPage);
qint32 funRpt020200(ReportTarget& target, qint32& firstPage, qint32& lastPage);
qint32 funRpt020300(ReportTarget& target, qint32& firstPage, qint32& lastPage);

// The page headers: frame, title, date, page number and the captions of both columns.
// Return the y of the first row: 37, 36, 36.
qint32 funRpt020100HDR(ReportTarget& target, const QString& fontName, qint32 page);
qint32 funRpt020200HDR(ReportTarget& target, const QString& fontName, qint32 page);
qint32 funRpt020300HDR(ReportTarget& target, const QString& fontName, qint32 page);
