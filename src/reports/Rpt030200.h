#pragma once
// The start list "Rpt030200": every seeded heat of the chosen events, lane by lane,
// with relay legs and alternates, under a page header with the meet, the event and
// its record lines. It reads the open meet database and writes nothing.
#include <QString>

#include "report/ReportRegistry.h"

class ReportTarget;

inline const QString kStartListId = QStringLiteral("Rpt030200");

// The report procedure. On the print road (mode 1) it draws every page; from the
// preview only the pages firstPage..lastPage (on the preview page the one page
// firstPage). Returns the page count; 0 after the no-data warning; -1 after an error
// box, so the print job is abandoned. On the printer a lastPage of 0 is set to the
// page count.
qint32 funRpt030200(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView view);

// The event number of a programme UID; 0 for UID 0 or an unknown UID.
qint32 funGetKyogiNo(qint32 uid);
