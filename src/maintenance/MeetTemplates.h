#pragma once
// Builds the files of the program folder that come from the schema definition:
// the meet template ReviVor5.xxx (tables of the current layout with the rows a new
// meet holds), the older-layout template OldReviVor5.xxx and DBCheck.ini. Each file
// is written under a temporary name and renamed over the target only when complete;
// a file another process wrote under the name after it was chosen is kept.
#include <QString>

#include "common/SchemaSql.h"
#include "platform/file/ChosenFileName.h"

inline const QString kMeetTemplateName = QStringLiteral("ReviVor5.xxx");
inline const QString kOldMeetTemplateName = QStringLiteral("OldReviVor5.xxx");

// Writes a template database of the layout under the name as chosen (see
// ChosenFileName: a file another process put there since the name was chosen is kept,
// and the template takes another name, the path written in *written when given). False
// with a reason on failure; an existing file is then left as it was.
bool writeMeetTemplate(const ChosenFileName& name, schema::Layout layout, QString* error = nullptr,
                       QString* written = nullptr);

// Writes DBCheck.ini (CP932, CR LF) under the name as chosen, as writeMeetTemplate.
bool writeDBCheckIni(const ChosenFileName& name, QString* error = nullptr, QString* written = nullptr);

// Writes all three into folder, their names chosen as the job starts. *otherNames (when
// given) names the files that took another name (one line each: the name chosen, "->",
// the name written).
bool writeProgramFolderFiles(const QString& folder, QString* error = nullptr, QString* otherNames = nullptr);
