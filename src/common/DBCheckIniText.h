#pragma once
// The content of DBCheck.ini, generated from the schema definition: section [DBCHK]
// with the template's tables in order (TableCount, Table<n>Name, Table<n>Fieldcount,
// Table<n>FieldName<k>, Table<n>Flg) and the Ver4.6 layout as a leading part of
// those lists (OldTableCount, Table<n>Oldcount). CP932 text, CR LF line ends.
#include <QByteArray>
#include <QString>

namespace schema {

// The file's name in the program folder.
inline const QString kDBCheckIniName = QStringLiteral("DBCheck.ini");

// The whole file as CP932 bytes.
QByteArray dbCheckIniText();

}  // namespace schema
