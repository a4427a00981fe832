#pragma once
// The results by event with laps "Rpt030504": the rows of the results by event with
// their lap splits under every row, relay rows with their legs, pages filled by line
// units that depend on the event's distance and lap interval.
#include <QString>
#include <optional>
#include <vector>

#include "report/ReportRegistry.h"

class ReportTarget;
class Recordset;

inline const QString kEventLapResultsId = QStringLiteral("Rpt030504");

// The report procedure (page contract of the report registry), for the events of the
// UIDs; without them, for the events chosen in the programme list.
qint32 funRpt030504(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                    const std::optional<std::vector<qint32>>& uids = std::nullopt);
