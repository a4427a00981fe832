#pragma once
// The day timetable for one pool "Rpt010301" (競泳競技): for each day of the period
// gdtPeriod(0)..gdtPeriod(1) that has events, pages of at most 40 of its events in
// programme order under the meet names and the day's number and date, with the day's
// pool conditions and the meet's remarks in ruled boxes at the foot. A day without
// events has no page.
#include <QString>
#include <QtGlobal>

class ReportTarget;

inline const QString kDayTimetableId = QStringLiteral("Rpt010301");

qint32 funRpt010301(ReportTarget& target, qint32& firstPage, qint32& lastPage);

// The fixed part of a page (title, box captions, rules). Returns 13, the y at which the
// page's top block starts.
qint32 funRpt010301HDR(ReportTarget& target, const QString& fontName, qint32 page);
