#pragma once
// The choices of the record files on the basic information screen: the record groups
// (優先, then each class that has a name) and, for a group, its record names or the
// five standards. Each item carries its number, which the files' rows belong to:
// the class number of a group, the record number (記録名称番号) of a record name, the
// number n of standard n. Item positions mean nothing.
#include <QString>
#include <QVariant>
#include <vector>

struct RecordChoice {
    qint32 number = 0;
    QString text;  // as the list shows it
};

// "優先" (0), then the classes whose name is not blank, by class number, each shown
// with its name. A database error reaches the caller.
std::vector<RecordChoice> recordGroupChoices();

// New records: the record names of the group by record number; standards: standards 1
// to 5 whatever the group, each with its name from 新記録名称 (100 × n, n) or, without
// that row, "標準記録" and n. A database error reaches the caller.
std::vector<RecordChoice> recordKindChoices(qint32 group, bool standards);

// An item of the kind list: the number right-aligned in two characters (a wider number
// in full), ":", a blank and the name (trailing blanks dropped; nothing for Null).
QString recordKindText(qint32 number, const QVariant& name);
