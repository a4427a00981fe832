#pragma once
// The results by event "Rpt030501": every chosen event over all its heats in result
// order, with places counted across the heats, the class and sex filters of the print
// dialog, reasons, marks, standards, reaction, the 800 m split and the information
// line. No laps.
#include <QString>
#include <optional>
#include <vector>

#include "report/ReportRegistry.h"

class ReportTarget;

inline const QString kEventResultsId = QStringLiteral("Rpt030501");

// The report procedure (page contract of the report registry), for the events of the
// UIDs; without them, for the events chosen in the programme list.
qint32 funRpt030501(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                    const std::optional<std::vector<qint32>>& uids = std::nullopt);
