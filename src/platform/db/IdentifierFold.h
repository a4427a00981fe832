#pragma once
// Names of tables, columns, indexes and parameters are matched ignoring letter
// case and character width: "所属名称1" names the column "所属名称１", "bStartlist"
// the column "bStartList".
#include <QString>
#include <QStringView>

// The key two spellings of one name share: NFKC (width) then case folding.
QString foldIdentifier(QStringView name);

// True when the two spellings name the same object.
bool sameIdentifier(QStringView a, QStringView b);

// The name quoted for SQL text ("x" with inner quotes doubled).
QString quoteIdentifier(const QString& name);
