#pragma once
// The standard-record achievers list "Rpt040100": the swimmers and relay teams staged by
// the achievers screen, one line each with number, name, affiliation, school, best time
// and the special-slot mark, grouped by sex, stroke, distance and class under a group
// header that gives the standard of the group (repeated at the top of a page a group
// goes on to). The title says achievers or non-achievers, with the standard's name, the
// judging precision and the rank limit of the run (giStdLimit, gsStdName,
// gsStdPrecision, giStdTop); giStdGroup is the standard's record group.
#include <QString>
#include <vector>

#include "reports/AchieverListData.h"

class ReportTarget;

inline const QString kAchieverListId = QStringLiteral("Rpt040100");

namespace achieverlist {

// A block of a page: a group header, the separator before a line without a best time,
// or a line, at its y.
struct PlacedBlock {
    enum Kind { GroupHeader, Separator, LineRow } kind = LineRow;
    size_t line = 0;
    double y = 0;
};
using PlannedPage = std::vector<PlacedBlock>;

// The pages of the list: 45 line units a page (a group header and a separator take two,
// a line one), and no line below the footer. The one layout both the counting and the
// drawing use.
std::vector<PlannedPage> planAchieverPages(const std::vector<Line>& lines);

}  // namespace achieverlist

// The report procedure (page contract of the report registry).
qint32 funRpt040100(ReportTarget& target, qint32& firstPage, qint32& lastPage);
