#include "maintenance/DBCheck.h"

#include <QDir>
#include <QFileInfo>

#include "common/DBCheckIniText.h"
#include "common/IniFile.h"
#include "common/MeetSchema.h"
#include "common/ProgramFolder.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "shell/AccessTable.h"

QString gsDBCheckIni;
int giDBCheckTables = 0;
int giDBCheckFields = 0;

namespace {

// A count of the list: the whole number before any decimal point, 0 when the value
// is empty or no number.
int listCount(const QString& value) {
    const QString whole = value.trimmed().section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    const int n = whole.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Errors that say another terminal holds the file or the table, not that it is missing.
bool isLockError(int number) {
    switch (number) {
    case dberr::DatabaseLocked:
    case dberr::TableExclusive:
    case dberr::FileInUse:
    case dberr::ReadLocked:
    case dberr::LockedThisMachine:
    case dberr::TableLockedWrite:
    case dberr::CommitLocked:
    case dberr::RowLocked:
    case dberr::TableLockedRead:
    case dberr::TableInUse:
    case dberr::OpenedExclusively:
        return true;
    default:
        return false;
    }
}

// Opens the table as a read-only snapshot and takes its column names in stored order.
TableLook lookAtTable(const QString& name) {
    TableLook look;
    try {
        Recordset rs = gdbMain.OpenRecordset(name, dbOpenSnapshot, dbReadOnly);
        for (int i = 0; i < rs.FieldCount(); ++i) look.columns << rs.Fields(i).Name();
        rs.Close();
        look.state = TableLook::Opened;
    } catch (const DbError& e) {
        look.state = isLockError(e.number()) ? TableLook::Locked : TableLook::Missing;
    }
    return look;
}

}  // namespace

int funDBCheck() {
    gsDBCheckIni = QDir(gsAppPath).filePath(schema::kDBCheckIniName);
    giDBCheckTables = 0;
    if (!QFileInfo(gsDBCheckIni).isFile()) return kDBCheckNoList;
    const int result = checkStructure(
        [](const QString& key) { return GetProfileEx(gsDBCheckIni, QStringLiteral("DBCHK"), key); }, lookAtTable);
    if (result == kDBCheckCurrent) subAccessTableCreate();
    return result;
}

int checkStructure(const std::function<QString(const QString& key)>& readKey,
                   const std::function<TableLook(const QString& table)>& lookAt) {
    giDBCheckTables = listCount(readKey(QStringLiteral("TableCount")));
    if (giDBCheckTables == 0) return kDBCheckNoList;

    bool outdated = false;
    bool laterLayout = false;
    bool locked = false;
    for (int n = 1; n <= giDBCheckTables; ++n) {
        const QString key = QStringLiteral("Table%1").arg(n);
        const QString name = readKey(key + QStringLiteral("Name"));
        const bool isMarker = schema::foldName(name) == schema::foldName(schema::kMultiClassTable);
        if (isMarker) laterLayout = true;

        const TableLook look = name.isEmpty() ? TableLook{} : lookAt(name);
        if (look.state == TableLook::Locked) {
            locked = true;
            continue;
        }
        if (look.state == TableLook::Missing) {
            outdated = true;
            if (isMarker) laterLayout = false;
            continue;
        }
        giDBCheckFields = listCount(readKey(key + QStringLiteral("Fieldcount")));
        for (int k = 0; k < giDBCheckFields && !outdated; ++k) {
            const QString listed = readKey(key + QStringLiteral("FieldName%1").arg(k + 1));
            if (k >= look.columns.size() || schema::foldName(look.columns[k]) != schema::foldName(listed))
                outdated = true;
        }
    }
    if (locked) return kDBCheckInUse;
    if (outdated) return laterLayout ? kDBCheckOutdatedLater : kDBCheckOutdated;
    return kDBCheckCurrent;
}
