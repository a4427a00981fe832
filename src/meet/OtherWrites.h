#pragma once
// How stored values compare when a save looks for another writer's change (the rows
// a save compares with, BaselineRows), and the question a save asks before it writes over such
// a change.
#include <QString>
#include <QStringList>
#include <QVariant>

// Two stored values alike: both Null, or equal as values or as texts.
bool sameStoredValue(const QVariant& a, const QVariant& b);

// How the question names a change: "3行目 氏名" (a cell of row 3), or
// "3行目（削除されています）" for a row another writer deleted.
QString otherWriteCell(int row, const QString& caption);
QString otherWriteDeletedRow(int row);

// "次の行は、この画面に読み込んだ後に他の処理で変更されています。" with the changes
// named, Yes and No (No the default); true when the operator answers Yes.
bool askToWriteOverOtherWrites(const QStringList& names);
