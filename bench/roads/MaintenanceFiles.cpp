/*
 * Replaces files in a program folder with those of the built one, throwing at the first copy that
 * fails.
 */
#include "MaintenanceFiles.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "maintenance/MeetTemplates.h"
#include "support/SmallMeet.h"

void copyOver(const QString& from, const QString& to) {
    // QFile::copy refuses to overwrite an existing file.
    QFile::remove(to);
    if (!QFile::copy(from, to)) throw std::runtime_error("cannot copy " + from.toStdString());
    // The copy takes over the source's permissions, which may be read-only.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

void copyMaintenanceFiles(const QString& programFolder) {
    const QDir built(SmallMeet::builtProgramFolder());
    for (const QString& name : {kMeetTemplateName, kOldMeetTemplateName, QStringLiteral("DBCheck.ini")})
        copyOver(built.filePath(name), QDir(programFolder).filePath(name));
}
