#pragma once
// A row that a delete here takes with it but that the screen never loaded (an entry of a
// swimmer deleted here that another terminal stored after the screen showed the
// swimmer): the guarded save asks about it before it is deleted, named as added
// ("ｴﾝﾄﾘｰ 平泳ぎ 50m（追加されています）"); gone again by the save, it is nothing.
//
// The row is found by `where` and compared by `keyColumn`, a column no stored row holds
// Null in: it reads Null as long as the row is not stored (SavedRow::missingIsEmpty), and
// differs once another writer stored it. Its delete is the plain one, or the one the
// caller puts in SavedRow::remove.
#include <QString>
#include <QVariantList>

#include "meet/GuardedSave.h"

SavedRow rowStoredSince(const QString& table, const QString& where, const QVariantList& whereValues,
                        const QString& name, const QString& keyColumn);
