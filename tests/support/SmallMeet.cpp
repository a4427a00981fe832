/*
 * Builds a meet file from the template and opens it through the globals gwsMain and gdbMain, which
 * exec() and scalar() then use. As these globals are shared, only one SmallMeet can be the
 * program's meet at a time.
 */
#include "SmallMeet.h"

#include <QCoreApplication>
#include <QFile>

#include "platform/db/MeetConnection.h"

namespace {

// The template the build generates into the program folder, beside the test executables.
QString templatePath() {
    return SmallMeet::builtProgramFolder() + QStringLiteral("/ReviVor5.xxx");
}

}  // namespace

QString SmallMeet::builtProgramFolder() {
    QString folder = qEnvironmentVariable("MIORA_BIN_DIR");
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    return folder;
}

SmallMeet::SmallMeet() {
    // A throw here leaves the globals untouched, and the destructor does not run.
    if (!QFile::copy(templatePath(), path()))
        throw std::runtime_error("the meet template ReviVor5.xxx is missing: " + templatePath().toStdString());
    // The copy takes over the template's permissions; a read-only template would otherwise give a
    // database that cannot be written.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    gwsMain = Workspace();
    gwsMain.setBusyTimeout(50);
    gdbMain = gwsMain.OpenDatabase(path());
}

SmallMeet::~SmallMeet() {
    // Closed in the destructor's body, before m_dir is destroyed and removes the folder with the
    // file.
    if (gdbMain.isOpen()) gdbMain.Close();
    gdbMain = Database();
    gwsMain = Workspace();
}

void SmallMeet::exec(const QString& sql, const QVariantList& params) {
    gdbMain.Execute(sql, params);
}

Database SmallMeet::openSecondTerminal(Workspace& ws) const {
    ws.setBusyTimeout(50);
    return ws.OpenDatabase(path());
}

QVariant scalarOf(Database& db, const QString& sql, const QVariantList& params) {
    Recordset rs = db.OpenRecordset(sql, params, dbOpenSnapshot);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

QVariant SmallMeet::scalar(const QString& sql, const QVariantList& params) const {
    return scalarOf(gdbMain, sql, params);
}
