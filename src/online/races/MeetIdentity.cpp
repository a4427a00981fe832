/*
 * Tells from the main database which meet is open, and turns a database error into an empty or
 * shorter answer instead of passing it on to the caller.
 */
#include "online/races/MeetIdentity.h"

#include <QFileInfo>

#include "meet/StoredMeetIdentity.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

MeetIdentity MeetIdentity::settle() {
    if (!gdbMain.isOpen()) return {};
    MeetIdentity meet;
    try {
        meet.identity = settleMeetIdentity(gwsMain, gdbMain);
    } catch (const DbError&) {
        // None to be had now: the meet's records are no one's here until it has one.
    }
    // Filled in even when no identity was had, so a name can come with an empty identity.
    meet.name = openMeetName();
    return meet;
}

QString MeetIdentity::stored() {
    if (!gdbMain.isOpen()) return {};
    try {
        return storedMeetIdentity(gdbMain);
    } catch (const DbError&) {
        return {};
    }
}

QString MeetIdentity::openMeetName() {
    if (!gdbMain.isOpen()) return {};
    QString name = QFileInfo(gdbMain.Name()).fileName();
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 大会名1 FROM 大会設定"), dbOpenSnapshot);
        if (!rs.Eof()) {
            const QString title = rs.Fields(0).Value().toString().trimmed();
            // File Spring.mdb with the title Open gives "Spring.mdb（Open）"; without a title the
            // file name stands alone.
            if (!title.isEmpty()) name += QStringLiteral("（%1）").arg(title);
        }
    } catch (const DbError&) {
        // The file's name alone names it.
    }
    return name;
}
