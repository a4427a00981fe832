#pragma once
// What another writer changed in stored rows since a screen loaded them, and
// the question a save asks before it writes over such a change.
//
// A screen keeps the values of each stored row it shows (storedValues), reads
// the rows again inside its save's transaction (readStoredRow) and compares,
// field by field, what it is about to write (storedFieldChanged). The changes
// it finds are named to the operator, who decides whether the save writes over
// them (askToWriteOverOtherWrites).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class Recordset;

// A stored row: every field by its folded name; nothing when the table holds
// no row of the key.
using StoredRow = std::optional<QVariantMap>;

// Every field of the recordset's current row, by folded name.
QVariantMap storedValues(const Recordset& rs);
// The row of `table` whose `keyColumn` is `key`, read now.
StoredRow readStoredRow(const QString& table, const QString& keyColumn, const QVariant& key);

// Two stored values alike: both Null, or equal as values or as texts.
bool sameStoredValue(const QVariant& a, const QVariant& b);
// Whether `field` holds another value in `now` than in `base`.
bool storedFieldChanged(const QVariantMap& base, const QVariantMap& now, const QString& field);
// Whether any field of `now` holds another value than in `base`.
bool storedRowChanged(const QVariantMap& base, const QVariantMap& now);

// How the question names a change: "3行目 氏名" (a cell of row 3), or
// "3行目（削除されています）" for a row another writer deleted.
QString otherWriteCell(int row, const QString& caption);
QString otherWriteDeletedRow(int row);

// "次の行は、この画面に読み込んだ後に他の処理で変更されています。" with the changes
// named, Yes and No (No the default); true when the operator answers Yes.
bool askToWriteOverOtherWrites(const QStringList& names);
