#include "maintenance/MeetTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/DBCheckIniText.h"
#include "common/TemplateRows.h"
#include "maintenance/MeetFileWork.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockFile.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/file/ChosenFolder.h"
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

bool writeMeetTemplate(const ChosenFileName& name, schema::Layout layout, QString* error, QString* written) {
    const QString path = name.path();
    // A work file of this process's own beside the target: another process building the
    // same template at once has its own.
    const QString work = path + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid());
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
    QFile built(work);
    const bool read = built.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? built.readAll() : QByteArray();
    const QString readError = built.errorString();
    built.close();
    removeWorkFile(work);
    QFile::remove(LockFile::pathFor(work));
    QString reason;
    if (!read) reason = readError;
    else if (writeWholeFile(name, bytes, &reason, written)) return true;
    setError(error, QStringLiteral("%1: %2").arg(path, reason));
    return false;
}

bool writeDBCheckIni(const ChosenFileName& name, QString* error, QString* written) {
    QString reason;
    if (writeWholeFile(name, schema::dbCheckIniText(), &reason, written)) return true;
    setError(error, QStringLiteral("%1: %2").arg(name.path(), reason));
    return false;
}

bool writeProgramFolderFiles(const QString& folder, QString* error, QString* otherNames) {
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        setError(error, QStringLiteral("%1: cannot create the folder").arg(folder));
        return false;
    }
    ChosenFolder chosen(folder);
    const ChosenFileName current = chosen.take(chosen.standingName(kMeetTemplateName));
    const ChosenFileName older = chosen.take(chosen.standingName(kOldMeetTemplateName));
    const ChosenFileName check = chosen.take(chosen.standingName(schema::kDBCheckIniName));
    QString written[3];
    const bool done = writeMeetTemplate(current, schema::Layout::Current, error, &written[0]) &&
                      writeMeetTemplate(older, schema::Layout::Ver46, error, &written[1]) &&
                      writeDBCheckIni(check, error, &written[2]);
    if (otherNames) {
        otherNames->clear();
        const ChosenFileName* names[] = {&current, &older, &check};
        for (int i = 0; i < 3; ++i)
            if (!written[i].isEmpty() && written[i] != names[i]->path())
                *otherNames += QFileInfo(names[i]->path()).fileName() + QStringLiteral(" -> ") +
                               QFileInfo(written[i]).fileName() + u'\n';
    }
    return done;
}
