/*
 * Identifies the open meet by its file's path and names it by file name plus any title stored in
 * 大会設定.
 */
#include "online/MeetIdentity.h"

#include <QFileInfo>

#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

MeetIdentity MeetIdentity::open() {
    if (!gdbMain.isOpen()) return {};
    const QFileInfo file(gdbMain.Name());
    MeetIdentity meet;
    // The canonical path resolves symbolic links, so different links to one file give one
    // identity; it is empty when the file does not exist.
    meet.identity = file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    meet.name = file.fileName();
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 大会名1 FROM 大会設定"), dbOpenSnapshot);
        if (!rs.Eof()) {
            const QString title = rs.Fields(0).Value().toString().trimmed();
            if (!title.isEmpty()) meet.name += QStringLiteral("（%1）").arg(title);
        }
    } catch (const DbError&) {
        // The file's name alone names it.
    }
    return meet;
}
