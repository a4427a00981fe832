#pragma once
// The meet-settings sheet "Rpt010100": page 1 prints the stored meet settings
// (meet, course, seeding and print conditions, remarks); while classes are used,
// the classes follow, 100 to a page in two columns, on pages numbered from 2.
// It reads the open meet database and writes nothing.
#include <QString>

#include "report/ReportRegistry.h"

class ReportTarget;

inline const QString kMeetSettingsSheetId = QStringLiteral("Rpt010100");

// The report procedure: draws pages firstPage..lastPage and returns the page count
// (1 + the class pages); 0 under another report ID or without a settings row (after
// the no-data warning); -1 after an error box.
qint32 funRpt010100(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView view);

// The page header: the frame, date, title and page number; on class pages the column
// captions. Returns the y of the body: 28 on page 1, 38 on a class page.
qint32 funRpt010100HDR(ReportTarget& target, const QString& fontName, qint32 page);
