#include "maintenance/DBCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <vector>

#include <unistd.h>

#include "common/DBCheckIniText.h"
#include "common/DbErrors.h"
#include "common/MeetSchema.h"
#include "common/ProgramFolder.h"
#include "maintenance/DBCheckList.h"
#include "meet/StoredMeetIdentity.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/profile/ProfileFile.h"
#include "shell/AccessTable.h"

QString gsDBCheckIni;
int giDBCheckTables = 0;
int giDBCheckFields = 0;

namespace {

constexpr int kProfileValueBytes = 255;  // as GetProfileEx reads a value

int listCount(const QString& value) { return dbCheckCount(value); }

// After a table could not be opened: missing when the file has no table of that name,
// damaged when it has one (or its list of tables cannot be read).
TableLook::State tableMissingOrDamaged(Database& db, const QString& name) {
    try {
        return db.TableExists(name) ? TableLook::Damaged : TableLook::Missing;
    } catch (const DbError& e) {
        return isBusyError(e.number()) ? TableLook::Locked : TableLook::Damaged;
    }
}

// The column names of a table of the open meet in stored order, from its schema (its
// rows are not read). A failure is another terminal's lock, the table missing, or damage.
TableLook lookAtTable(Database& db, const QString& name) {
    TableLook look;
    try {
        look.columns = db.FieldNames(name);
        look.state = TableLook::Opened;
    } catch (const DbError& e) {
        look.state = isBusyError(e.number()) ? TableLook::Locked : tableMissingOrDamaged(db, name);
    }
    return look;
}

// The [DBCHK] list as the check uses it, read from its keys once: the list's own
// soundness, and per listed table its name and its columns, folded for comparing.
struct CheckedList {
    struct Table {
        QString name;
        bool isMarker = false;  // 複数クラス指定: the later older layout has it
        QStringList foldedColumns;
    };
    int tableCount = 0;
    int soundness = kDBCheckNoList;
    std::vector<Table> tables;
};

// The list's own soundness: a TableCount, and exactly that many tables named
// Table1Name, Table2Name ... (at most one name past the count is read).
int checkList(const std::function<QString(const QString& key)>& readKey, int tableCount) {
    if (tableCount == 0) return kDBCheckNoList;
    int named = 0;
    while (named <= tableCount && !readKey(QStringLiteral("Table%1Name").arg(named + 1)).trimmed().isEmpty())
        ++named;
    return named == tableCount ? kDBCheckCurrent : kDBCheckBadList;
}

CheckedList readCheckedList(const std::function<QString(const QString& key)>& readKey) {
    CheckedList list;
    list.tableCount = listCount(readKey(QStringLiteral("TableCount")));
    list.soundness = checkList(readKey, list.tableCount);
    if (list.soundness != kDBCheckCurrent) return list;
    const QString marker = schema::foldName(schema::kMultiClassTable);
    list.tables.reserve(size_t(list.tableCount));
    for (int n = 1; n <= list.tableCount; ++n) {
        const QString key = QStringLiteral("Table%1").arg(n);
        CheckedList::Table t;
        t.name = readKey(key + QStringLiteral("Name"));
        t.isMarker = schema::foldName(t.name) == marker;
        const int fields = listCount(readKey(key + QStringLiteral("Fieldcount")));
        for (int k = 0; k < fields; ++k)
            t.foldedColumns << schema::foldName(readKey(key + QStringLiteral("FieldName%1").arg(k + 1)));
        list.tables.push_back(std::move(t));
    }
    return list;
}

int checkListedTables(const CheckedList& list, const std::function<TableLook(const QString& table)>& lookAt) {
    giDBCheckTables = list.tableCount;
    if (list.soundness != kDBCheckCurrent) return list.soundness;

    bool outdated = false;
    bool laterLayout = false;
    bool locked = false;
    bool damaged = false;
    bool anyPresent = false;
    for (const CheckedList::Table& table : list.tables) {
        if (table.isMarker) laterLayout = true;

        const TableLook look = lookAt(table.name);
        if (look.state != TableLook::Missing) anyPresent = true;
        if (look.state == TableLook::Damaged) {
            damaged = true;
            continue;
        }
        if (look.state == TableLook::Locked) {
            locked = true;
            continue;
        }
        if (look.state == TableLook::Missing) {
            outdated = true;
            if (table.isMarker) laterLayout = false;
            continue;
        }
        giDBCheckFields = int(table.foldedColumns.size());
        for (int k = 0; k < giDBCheckFields && !outdated; ++k) {
            if (k >= look.columns.size() || schema::foldName(look.columns[k]) != table.foldedColumns[k])
                outdated = true;
        }
    }
    if (damaged || !anyPresent) return kDBCheckDamaged;
    if (locked) return kDBCheckInUse;
    if (outdated) return laterLayout ? kDBCheckOutdatedLater : kDBCheckOutdated;
    return kDBCheckCurrent;
}

// The [DBCHK] list of DBCheck.ini, read and parsed again only when the file changed (its
// size or its time): every meet opened checks against it.
const CheckedList& dbCheckList(const QString& path) {
    struct Read {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        std::optional<CheckedList> list;
    };
    static Read last;
    const QFileInfo file(path);
    if (!last.list || last.path != path || last.size != file.size() || last.modified != file.lastModified()) {
        const profile::Section section(path, QStringLiteral("DBCHK"));
        last.list = readCheckedList([&section](const QString& key) { return section.value(key, kProfileValueBytes); });
        last.path = path;
        last.size = file.size();
        last.modified = file.lastModified();
    }
    return *last.list;
}

// Whether this program may write the meet file (and the journal beside it).
bool meetWritable(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
}

}  // namespace

QString funDBCheckMessage(int result) {
    switch (result) {
    case kDBCheckInUse:
        return QStringLiteral("他の端末がこの大会データを使用中のため、構造を確認できません。\r\n"
                              "しばらくしてからやり直してください。");
    case kDBCheckNoList:
        return QStringLiteral("DBCheck.iniが見つからないか、テーブルが登録されていません。\r\n"
                              "大会データの構造を確認できません。");
    case kDBCheckDamaged:
        return QStringLiteral("大会データが壊れているか、読み込めません。このDBは使用できません。");
    case kDBCheckBadList:
        return QStringLiteral("DBCheck.iniが壊れています。TableCountと登録されたテーブルの数が一致しません。");
    case kDBCheckReadOnly:
        return QStringLiteral("大会データのファイルまたはフォルダに書込みできません。\r\n"
                              "書込みできるようにしてからやり直してください。");
    default:
        return QString();
    }
}

int checkDatabase(Database& db) {
    gsDBCheckIni = QDir(gsAppPath).filePath(schema::kDBCheckIniName);
    giDBCheckTables = 0;
    if (!QFileInfo(gsDBCheckIni).isFile()) return kDBCheckNoList;
    // The list is read from the file once and kept parsed.
    const CheckedList& list = dbCheckList(gsDBCheckIni);
    const QString path = db.isOpen() ? db.Name() : QString();
    if (path.isEmpty() || QFileInfo(path).size() == 0) {
        // No table can be looked at: a closed database is outdated; an empty file is no meet.
        giDBCheckTables = list.tableCount;
        if (list.soundness != kDBCheckCurrent) return list.soundness;
        return path.isEmpty() ? kDBCheckOutdated : kDBCheckDamaged;
    }
    // Every table is looked at in one read of the file: one state of it, its locks taken once.
    int result = kDBCheckDamaged;
    db.asOneRead([&] { result = checkListedTables(list, [&db](const QString& table) { return lookAtTable(db, table); }); });
    return result;
}

int funDBCheck() {
    const int result = checkDatabase(gdbMain);
    const bool usable = result == kDBCheckCurrent || result == kDBCheckOutdated || result == kDBCheckOutdatedLater;
    if (usable && gdbMain.isOpen() && !meetWritable(gdbMain.Name())) return kDBCheckReadOnly;
    if (result == kDBCheckCurrent) {
        subAccessTableCreate();
        try {
            settleMeetIdentity(gwsMain, gdbMain);
        } catch (const DbError&) {
            // Another terminal's long write: the meet is given its identity when next asked.
        }
    }
    return result;
}

int checkStructure(const std::function<QString(const QString& key)>& readKey,
                   const std::function<TableLook(const QString& table)>& lookAt) {
    return checkListedTables(readCheckedList(readKey), lookAt);
}
