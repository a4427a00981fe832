#pragma once
// Table, field and index definitions: what the structure check lists and
// inspects and what the upgrade creates.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/FieldType.h"

struct FieldDef {
    QString Name;
    FieldType Type = dbText;
    int Size = 0;                // characters of a Text field (0: 255)
    bool Required = false;       // NOT NULL
    QVariant DefaultValue;       // Null: none
    // Collation of a Text or Memo field: "" means JAPANESE (names and readings),
    // "BINARY" compares byte-wise (time texts, codes).
    QString Collation;
};

struct IndexDef {
    QString Name;                // per table, as the old engine named it ("PrimaryKey", "選手番号")
    QStringList Fields;
    bool Primary = false;
    bool Unique = false;
};

struct TableDef {
    QString Name;
    QList<FieldDef> Fields;
    QList<IndexDef> Indexes;

    // The field or index by name (case and width folded); nullptr when there is none.
    const FieldDef* field(const QString& name) const;
    const IndexDef* index(const QString& name) const;
};

// The SQLite name of a table's index: index names are per table in the old
// engine and per database in SQLite, so the stored name is "<table>_<index>".
QString sqlIndexName(const QString& table, const QString& index);
