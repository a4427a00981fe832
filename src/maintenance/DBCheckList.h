#pragma once
// The lists of DBCheck.ini as the upgrade and the export read them: the tables of the
// current layout in order, each with its columns, its "Flg" and its column count in the
// Ver4.6 layout, and how many of the tables belong to that layout.
#include <QString>
#include <QStringList>
#include <QList>

#include <functional>

struct ListedTable {
    QString name;
    QStringList columns;            // FieldName1 .. FieldName<Fieldcount>, as listed
    bool keepTemplateRows = false;  // "Flg" 1
    int oldCount = 0;               // "Oldcount": the first columns that the Ver4.6 layout has
};

struct DBCheckList {
    QList<ListedTable> tables;  // 1 .. TableCount
    int oldTableCount = -1;     // "OldTableCount"; -1 when missing or no number
    QString problem;            // why the list cannot be used ("" when it can)
    bool usable() const { return problem.isEmpty(); }
};

// A count of the list: the whole number before any decimal point; 0 when the value is
// empty or no number.
int dbCheckCount(const QString& value);

// Reads the lists from the [DBCHK] keys that readKey gives ("" for a missing key). A list
// without tables, or whose TableCount is not the number of tables it names, or that names
// a column without a name, is not usable.
DBCheckList readDBCheckList(const std::function<QString(const QString& key)>& readKey);
// The same from the file (missing file: not usable).
DBCheckList readDBCheckList(const QString& iniPath);
