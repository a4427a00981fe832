#pragma once
// The new-records list "Rpt030503": for the events chosen in the programme list, every
// listed result row with a new-record mark on its final time or its split: heat and
// lane, the swimmer or relay team, the affiliation or the relay's first swimmer, the
// school, age or class column, the split with its marks and the final time with its
// marks. 57 lines a page; an event stays on one page when it fits one, else it goes on
// over the next pages under its event line again.
#include <QString>
#include <optional>
#include <vector>

#include "reports/NewRecordData.h"

class ReportTarget;

inline const QString kNewRecordListId = QStringLiteral("Rpt030503");

namespace newrecords {

// A line of a page: an event line (row is unused) or a result row, at its y.
struct PlacedLine {
    bool eventLine = false;
    size_t event = 0;
    size_t row = 0;
    double y = 0;
};
using PlannedPage = std::vector<PlacedLine>;

// The pages of the list: the one layout both the counting and the drawing use.
std::vector<PlannedPage> planNewRecordPages(const std::vector<EventRows>& events);

}  // namespace newrecords

// The report procedure (page contract of the report registry), for the events of the
// UIDs; without them, for the events chosen in the programme list.
qint32 funRpt030503(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                    const std::optional<std::vector<qint32>>& uids = std::nullopt);
