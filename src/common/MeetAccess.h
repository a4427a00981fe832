#pragma once
// Access to the open meet database (gwsMain, gdbMain of platform/db/MeetConnection.h):
// opening a meet file, one column of the meet-settings row, row counts, whether the
// meet uses classes, emptying a table. funFieldValue is in common/FieldValue.h,
// funDBErrCheck in common/DbErrors.h.
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

#include "platform/db/MeetConnection.h"

class Recordset;

// Opens the meet file at path into gdbMain (shared unless exclusive; every caller
// passes false). Opening takes a shared lock on the file's "<file>.lock" beside it for
// as long as the meet stays open; the meet opened before is closed once the new one
// is open. False at once, with no message, when no file is there; on a failure (held
// exclusively by another terminal, no database) shows "[funMDBOpen:" number "]"
// description and returns False, leaving gdbMain as it was.
bool funMDBOpen(const QString& path, bool exclusive = false);

// Reads one column of the meet-settings row (大会設定) into value: the column's
// value, or "" when it is Null or blank. An empty table shows
// "[funTaikaiGetValue:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"; any
// failure shows the common error box; both return False and leave value unchanged.
// Only reads: a transaction pending in gwsMain is never touched.
bool funTaikaiGetValue(const QString& column, QVariant& value);

// The rows of a recordset; its position is kept. 0 for an empty recordset, -1 for a
// forward-only or closed one. Never shows a message.
qint64 funRecCount(const Recordset& rs);
// The rows of a table, or of the rows an SQL text selects (with bound values),
// counted by the database (SELECT COUNT(*)); -1 on any failure.
qint64 funRecCount(const QString& source, const QVariantList& params = {});

// Whether the meet uses classes (大会設定.クラス分け). On a failure shows the lock
// message (titled "クラス有無取得") and gives nothing.
std::optional<bool> readClassUse();
// The same, False after such a failure.
bool funClassUse();

// Deletes every row of the table in gdbMain, wholly or not at all. Failures
// (DbError) reach the caller.
void subTableDelete(const QString& table);
