#include "common/WorkDatabase.h"

#include <QDir>
#include <QFileInfo>

#include "common/MeetSchema.h"
#include "common/ProgramFolder.h"
#include "common/SchemaSql.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/profile/ProfileFile.h"

Database gdbTemp;

QString workDatabasePath() {
    return profile::resolveFileName(QDir(gsAppPath).filePath(QStringLiteral("TEMP.MDB")));
}

void openWorkDatabase() {
    const QString path = workDatabasePath();
    // Still open on this very file from an earlier job: kept, with the statements it has
    // prepared. Another file (another program folder), the file gone, or another file put
    // in its place (another terminal of this folder made it anew), is opened anew.
    if (gdbTemp.isOpen() && !gdbTemp.isReadOnly() && QFileInfo::exists(path) &&
        QFileInfo(gdbTemp.Name()).absoluteFilePath() == QFileInfo(path).absoluteFilePath() &&
        !gdbTemp.fileMoved())
        return;
    if (gdbTemp.isOpen()) gdbTemp.Close();
    gdbTemp = QFileInfo::exists(path) ? gwsMain.OpenDatabase(path) : gwsMain.CreateDatabase(path);
}

void recreateWorkTable(const QString& tableName) {
    const schema::Table* table = schema::findTable(tableName);
    if (!table || table->home != schema::Home::Work)
        throw DbError::make(dberr::ObjectNotFound, tableName);
    if (gdbTemp.TableExists(table->name)) gdbTemp.DeleteTable(table->name);
    for (const QString& statement : schema::createStatements(*table)) gdbTemp.Execute(statement);
}
