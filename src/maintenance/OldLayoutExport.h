#pragma once
// The export of a meet to the Ver4.6 layout, for a backup in that layout: a copy of the
// template OldReviVor5.xxx beside the meet file (NewReRiri.mdb) receives the tables and
// columns that DBCheck.ini lists for the older layout (the first OldTableCount tables and
// of each its first Oldcount columns), with the lap texts packed, the record master keyed
// by its event number, and the point settings written into SWPSYS and SWPSET. Checked
// and made durable, it is renamed to OldReRiri.mdb in one step (an earlier one is
// replaced). The meet file is only read; it stays open for other terminals, and its rows
// are read as one consistent state.
#include <QString>

#include "maintenance/LayoutCopy.h"

inline const QString kExportWorkName = QStringLiteral("NewReRiri.mdb");
inline const QString kExportResultName = QStringLiteral("OldReRiri.mdb");

struct ExportOutcome {
    enum Result { Exported, Cancelled, Refused, Failed };
    Result result = Failed;
    int errorNumber = 0;
    QString error;   // what went wrong, for the operator
    QString path;    // the export (OldReRiri.mdb) when Exported
    bool ok() const { return result == Exported; }
};

// Exports the meet file at meetPath with the template at templatePath, with DBCheck.ini
// of the program folder, reporting to the caller's window. The work file and the export
// are made in `folder` (a job's own work folder; when empty, the meet file's folder).
// Nothing of an earlier OldReRiri.mdb is lost unless a new one has been made.
ExportOutcome subOldFileConvert(const QString& meetPath, const QString& templatePath, const LayoutCopy::Report& report,
                                const QString& folder = QString());
