#pragma once
// The lists of the record table 新記録 for one record group and one sex, one line per
// stroke and distance with an empty line before each new stroke, 50 lines a page: the
// records of a record name or one of the five standard records "Rpt020700" (and its
// variant "Rpt020900", a shorter caption line), and the entry limits "Rpt021000"
// (limit time, entries allowed per affiliation, open entries allowed or refused).
// The records print menu sets what they list (glPrtPara, gsRecName, gsRecClass).
#include <QString>
#include <QVariant>
#include <vector>

class ReportTarget;

inline const QString kRecordListId = QStringLiteral("Rpt020700");
inline const QString kRecordListVariantId = QStringLiteral("Rpt020900");
inline const QString kEntryLimitListId = QStringLiteral("Rpt021000");

// The report procedures: the page count; 0 after the no-data warning; -1 after an error box.
qint32 funRpt020700(ReportTarget& target, qint32& firstPage, qint32& lastPage);
qint32 funRpt020900(ReportTarget& target, qint32& firstPage, qint32& lastPage);
qint32 funRpt021000(ReportTarget& target, qint32& firstPage, qint32& lastPage);

// The page headers with the footer; each returns 32, the y of the page heading.
qint32 funRpt020700HDR(ReportTarget& target, const QString& fontName, qint32 page);
qint32 funRpt020900HDR(ReportTarget& target, const QString& fontName, qint32 page);
qint32 funRpt021000HDR(ReportTarget& target, const QString& fontName, qint32 page);

// Lines of a list with an empty line before each new stroke: which rows go on which
// page (indices), a page holding at most `linesPerPage` lines; a row and the empty line
// before it always stand on one page, and a page's first row keeps its empty line.
// `newStroke[i]` tells whether row i starts a new stroke.
std::vector<std::vector<size_t>> strokeGapPages(const std::vector<bool>& newStroke, int linesPerPage);
// Whether each row starts a new stroke: its stroke (trimmed) differs from the stroke of
// the row before, and that one is not empty.
std::vector<bool> strokeChanges(const std::vector<QString>& strokes);
