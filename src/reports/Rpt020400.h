#pragma once
// The registered swimmers list "Rpt020400", printed from the swimmer grid of the
// swimmer list screen: a block of three lines per swimmer (number, name and kana, sex
// and member body, the three affiliations with their kana, school type and grade,
// birth date and age, regional body, federation code and search code), fifteen
// swimmers a page under a header that also draws the footer. It reads no table.
#include <QString>

class ReportTarget;

inline const QString kRegisteredSwimmersId = QStringLiteral("Rpt020400");

// The report procedure: the page count; 0 after the no-data warning; -1 after an error box.
qint32 funRpt020400(ReportTarget& target, qint32& firstPage, qint32& lastPage);
// The page header with the footer; returns 53, the top of the first block.
qint32 funRpt020400HDR(ReportTarget& target, const QString& fontName, qint32 page);
