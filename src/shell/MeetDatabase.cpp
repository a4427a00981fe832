#include "shell/MeetDatabase.h"

#include <QFile>
#include <QFileInfo>

#include "common/DbErrors.h"
#include "common/MeetAccess.h"
#include "maintenance/DBCheck.h"
#include "platform/db/DbError.h"
#include "platform/db/LockFile.h"
#include "platform/db/MeetConnection.h"

MeetSummary readMeetSummary(const QString& path) {
    MeetSummary meet;
    try {
        // A connection of its own, open only while the row is read.
        Workspace ws;
        Database db = ws.OpenDatabase(path, false, true);
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenForwardOnly);
        if (rs.Eof()) {
            meet.state = MeetSummary::NoSettings;
        } else {
            meet.state = MeetSummary::Ok;
            meet.name = rs.value(QStringLiteral("大会名１")).toString();
            meet.firstDay = rs.value(QStringLiteral("始期間")).toString();
            meet.lastDay = rs.value(QStringLiteral("終期間")).toString();
        }
        rs.Close();
        db.Close();
    } catch (const DbError& e) {
        meet.state = isBusyError(e.number()) ? MeetSummary::InUse : MeetSummary::Unreadable;
        meet.error = QStringLiteral("[%1]%2").arg(e.number()).arg(e.description());
    }
    return meet;
}

bool openMeet(const QString& path) { return funMDBOpen(path, false); }

void closeMeet() {
    if (gdbMain.isOpen()) gdbMain.Close();
    gdbMain = Database();
}

bool isOpenMeet(const QString& path) {
    if (!gdbMain.isOpen()) return false;
    const QString open = QFileInfo(gdbMain.Name()).canonicalFilePath();
    return !open.isEmpty() && open == QFileInfo(path).canonicalFilePath();
}

DeleteOutcome deleteMeet(const QString& path, QString* error) {
    if (!QFileInfo(path).isFile()) return DeleteOutcome::Deleted;
    // Every terminal that has the meet open holds the open byte of its lock file;
    // taking it exclusively shows that none has, and keeps the file from being
    // opened while it is removed.
    LockFile lock(path);
    if (!lock.usable()) {
        if (error) *error = QStringLiteral("%1 を開けません。").arg(LockFile::pathFor(path));
        return DeleteOutcome::Failed;
    }
    if (lock.lock(LockFile::kOpenByte, true) != LockFile::Result::Taken) return DeleteOutcome::InUse;
    QFile file(path);
    const bool removed = file.remove();
    if (!removed && error) *error = file.errorString();
    if (removed) QFile::remove(path + QStringLiteral("-journal"));
    lock.unlock(LockFile::kOpenByte);
    if (removed) QFile::remove(LockFile::pathFor(path));
    return removed ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

int checkMeet() { return funDBCheck(); }

QString checkMeetMessage(int result) { return funDBCheckMessage(result); }
