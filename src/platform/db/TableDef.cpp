/*
 * Looks up fields and indexes by walking the lists; the first match wins, and its pointer holds
 * only while that list stays unchanged.
 */
#include "platform/db/TableDef.h"

#include "platform/db/IdentifierFold.h"

const FieldDef* TableDef::field(const QString& name) const {
    for (const FieldDef& f : Fields)
        if (sameIdentifier(f.Name, name)) return &f;
    return nullptr;
}

const IndexDef* TableDef::index(const QString& name) const {
    for (const IndexDef& i : Indexes)
        if (sameIdentifier(i.Name, name)) return &i;
    return nullptr;
}

QString sqlIndexName(const QString& table, const QString& index) { return table + QLatin1Char('_') + index; }
