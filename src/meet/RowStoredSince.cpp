#include "meet/RowStoredSince.h"

SavedRow rowStoredSince(const QString& table, const QString& where, const QVariantList& whereValues,
                        const QString& name, const QString& keyColumn) {
    SavedRow row;
    row.table = table;
    row.where = where;
    row.whereValues = whereValues;
    row.name = name;
    row.fields = {SavedField{keyColumn, ShownAs::Stored, QStringLiteral("追加されています")}};
    row.missingIsEmpty = true;  // loaded as a row of nothing
    return row;                 // shown: none, deleted here
}
