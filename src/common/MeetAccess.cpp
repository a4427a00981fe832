/*
 * Opens a meet file into the shared gdbMain and runs small queries against it. funMDBOpen has to
 * succeed first, as the functions that take a name or an SQL text work on whatever gdbMain holds.
 * Failures end differently: false after a message, -1 from the counts, or a DbError passed on by
 * subTableDelete.
 */
#include "common/MeetAccess.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "common/DbErrors.h"
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/IdentifierFold.h"

namespace {

const QString kTaikaiTable = QStringLiteral("大会設定");

// A table name or an SQL text as the FROM part of a count.
bool isSqlText(const QString& source) {
    return source.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive);
}


}  // namespace

bool funMDBOpen(const QString& path, bool exclusive) {
    if (!QFileInfo(path).isFile()) return false;
    return runTrapped(QStringLiteral("funMDBOpen"), [&]() -> bool {
        Database opened = gwsMain.OpenDatabase(path, exclusive, false);
        Database previous = gdbMain;
        gdbMain = opened;
        // Closed only after the new meet is in place, so a failed open leaves the old one usable.
        // The comparison keeps a handle equal to the new one open.
        if (previous.isOpen() && !(previous == opened)) previous.Close();
        return true;
    });
}

bool funTaikaiGetValue(const QString& column, QVariant& value) {
    return runTrapped(QStringLiteral("funTaikaiGetValue"), [&]() -> bool {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM ") + kTaikaiTable, dbOpenSnapshot);
        if (rs.Eof()) {
            MsgBox(QStringLiteral("[funTaikaiGetValue:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"),
                   vbCritical);
            return false;
        }
        // Assigned only once a row has been read, so each failure before this leaves the caller's
        // value alone.
        value = funFieldValue(rs.value(column), 6, 0);
        rs.Close();
        return true;
    });
}

qint64 funRecCount(const Recordset& rs) {
    if (!rs.isOpen() || !rs.Bookmarkable()) return -1;
    return rs.RecordCount();
}

qint64 funRecCount(const QString& source, const QVariantList& params) {
    // An SQL text becomes a subquery, "(select ...) AS counted", while a plain table name is
    // quoted as an identifier.
    const QString from = isSqlText(source) ? QStringLiteral("(") + source + QStringLiteral(") AS counted")
                                           : quoteIdentifier(source);
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + from, params, dbOpenSnapshot);
        return rs.Fields(0).Value().toLongLong();
    } catch (const DbError&) {
        return -1;
    }
}

std::optional<bool> readClassUse() {
    const QString title = QStringLiteral("クラス有無取得");
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT クラス分け FROM ") + kTaikaiTable, dbOpenSnapshot);
        const bool use = rs.value(QStringLiteral("クラス分け")).toBool();
        rs.Close();
        return use;
    } catch (const DbError& e) {
        showDbErrorBox(e, title, QStringLiteral("(対象：大会設定データ)"));
        return std::nullopt;
    }
}

// False can mean no classes or a failed read; readClassUse tells them apart.
bool funClassUse() { return readClassUse().value_or(false); }

void subTableDelete(const QString& table) {
    // A table name cannot be a bound value, so it is quoted into the text.
    gdbMain.Execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(table));
}
