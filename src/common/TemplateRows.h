#pragma once
// The rows a new meet file holds: the rows of the template ReviVor5.xxx (and of the
// older-layout template OldReviVor5.xxx), as data. The default rows that the data
// initialisation writes are the same rows, so they are offered here by themselves too.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

#include "common/SchemaSql.h"

namespace schema {

// Rows of one table: values in the order of `columns`.
struct TableRows {
    QString table;
    QStringList columns;
    std::vector<QVariantList> rows;
};

// The single 大会設定 row of a freshly initialised meet: classes on or off and the
// first meet-name line, the other 47 columns at their initial values.
TableRows defaultTaikaiRow(bool classAri, const QString& meetName);

// The ten レーンボックス rows: lanes 1..9 in boxes 1..9, lane 10 in box 0, all used in seeding.
TableRows defaultLaneBoxRows();

// The 新記録名称 rows: 15 without classes, 114 with classes.
TableRows defaultSinMeiRows(bool classAri);

// The 25 学種年齢 rows.
TableRows defaultGradeAgeRows();

// The rows of the code tables mt1000..mt1400.
std::vector<TableRows> codeTableRows();

// Every row of a template, table by table, restricted to what the layout holds:
// the Ver4.6 template lacks the newer tables and columns but has its SWPSYS row.
std::vector<TableRows> templateRows(Layout layout = Layout::Current);

}  // namespace schema
