#pragma once
// Builds the files of the program folder that come from the schema definition:
// the meet template ReviVor5.xxx (tables of the current layout with the rows a new
// meet holds), the older-layout template OldReviVor5.xxx and DBCheck.ini. Each file
// is written under a temporary name and renamed over the target only when complete.
#include <QString>

#include "common/SchemaSql.h"

inline const QString kMeetTemplateName = QStringLiteral("ReviVor5.xxx");
inline const QString kOldMeetTemplateName = QStringLiteral("OldReviVor5.xxx");

// Writes a template database of the layout to path. False with a reason on failure;
// an existing file at path is then left as it was.
bool writeMeetTemplate(const QString& path, schema::Layout layout, QString* error = nullptr);

// Writes DBCheck.ini (CP932, CR LF) to path.
bool writeDBCheckIni(const QString& path, QString* error = nullptr);

// Writes all three into folder.
bool writeProgramFolderFiles(const QString& folder, QString* error = nullptr);
