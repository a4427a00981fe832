#include "maintenance/MeetTemplates.h"

#include <QDir>
#include <QFile>

#include <filesystem>

#include "common/DBCheckIniText.h"
#include "common/TemplateRows.h"
#include "maintenance/MeetFileWork.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockFile.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/file/WholeFile.h"

namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

void buildTemplate(Database& db, schema::Layout layout) {
    for (const schema::Table* t : schema::templateTables()) {
        if (layout == schema::Layout::Ver46 && t->oldColumnCount == 0) continue;
        for (const QString& sql : schema::createStatements(*t, layout)) db.Execute(sql);
    }
    for (const schema::TableRows& r : schema::templateRows(layout)) {
        const QString insert = schema::insertStatement(r.table, r.columns);
        for (const QVariantList& values : r.rows) db.Execute(insert, values);
    }
}

}  // namespace

bool writeMeetTemplate(const QString& path, schema::Layout layout, QString* error) {
    const QString work = path + QStringLiteral(".new");
    removeWorkFile(work);
    try {
        Workspace ws;
        Database db = ws.CreateDatabase(work);
        {
            Transaction tx(ws);
            buildTemplate(db, layout);
            tx.Commit();
        }
        db.Close();
    } catch (const DbError& e) {
        removeWorkFile(work);
        setError(error, QStringLiteral("%1: %2 (%3)").arg(path, e.description()).arg(e.number()));
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(work).toStdString(), QFile::encodeName(path).toStdString(), ec);
    QFile::remove(LockFile::pathFor(work));
    if (ec) {
        QFile::remove(work);
        setError(error, QStringLiteral("%1: %2").arg(path, QString::fromStdString(ec.message())));
        return false;
    }
    return true;
}

bool writeDBCheckIni(const QString& path, QString* error) {
    QString reason;
    if (writeWholeFile(path, schema::dbCheckIniText(), &reason)) return true;
    setError(error, QStringLiteral("%1: %2").arg(path, reason));
    return false;
}

bool writeProgramFolderFiles(const QString& folder, QString* error) {
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        setError(error, QStringLiteral("%1: cannot create the folder").arg(folder));
        return false;
    }
    return writeMeetTemplate(dir.filePath(kMeetTemplateName), schema::Layout::Current, error) &&
           writeMeetTemplate(dir.filePath(kOldMeetTemplateName), schema::Layout::Ver46, error) &&
           writeDBCheckIni(dir.filePath(schema::kDBCheckIniName), error);
}
