#pragma once
// The one definition of the database layout: every table of the meet database
// (RiriNN.mdb and its template ReviVor5.xxx), the tables that live only in one
// connection, and the work database TEMP.MDB. The templates, DBCheck.ini and the
// CREATE statements are all generated from it; nothing of them is kept by hand.
//
// The order of tables and columns matters:
// - the structure check compares each table's columns by position;
// - the Ver4.6 layout is a leading part of the lists: the first oldTableCount()
//   tables, and of each the first oldColumnCount columns;
// - 記録マスター's 標準１..中間標準５ are written by position (columns 37..46).
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace schema {

// Field types as the program sees them (the old engine's types).
enum class ColumnType {
    Integer,  // 16-bit whole number
    Long,     // 32-bit whole number
    Single,   // single-precision number
    Double,   // double-precision number
    YesNo,    // Boolean, stored 1/0
    Text,     // text of at most `size` CP932 bytes (not enforced by the database)
    Memo,     // text without a width
};

// How a text column compares. Names and readings use Japanese order (case-insensitive);
// time texts, dates and fixed-width codes compare byte-wise, so text order is time order.
enum class Collation { None, Japanese, Binary };

struct Column {
    QString name;
    ColumnType type = ColumnType::Integer;
    int size = 0;              // Text: width in CP932 bytes
    QVariant defaultValue;     // null: no default
    Collation collation = Collation::None;
    bool autoNumber = false;   // the database gives a new row Max+1 when the value is left out
};

struct Index {
    QString name;              // the name the program uses ("PrimaryKey", "選手番号", "メインキー")
    QStringList columns;
    bool primary = false;
    bool unique = false;
};

// Where a table lives.
enum class Home {
    Meet,        // in every meet file
    Connection,  // created per connection as a TEMP table, never stored in the meet file
    Work,        // in the work database TEMP.MDB
};

struct Table {
    QString name;
    Home home = Home::Meet;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    bool inTemplate = false;      // created in ReviVor5.xxx and listed in DBCheck.ini
    int oldColumnCount = 0;       // columns of the Ver4.6 layout; 0: not a table of that layout
    // The Ver4.6 layout's indexes where they are not the current ones: there the engine
    // numbered the keys, and the export to that layout leaves them out.
    std::optional<std::vector<Index>> oldIndexes;
    bool keepTemplateRows = false; // DBCheck.ini "Flg" 1: the upgrade keeps the template's rows

    int columnIndex(const QString& columnName) const;  // by folded name; -1 when absent
    const Column* column(const QString& columnName) const;
    const Index* index(const QString& indexName) const;
    QStringList columnNames() const;
};

// The name form under which two spellings of one identifier are the same: NFKC
// (full-width digits and letters become half-width, half-width katakana full-width)
// then case folding. "所属名称1" and "所属名称１", "bStartlist" and "bStartList" fold alike.
QString foldName(const QString& name);

// Every table of the meet database, in the order of DBCheck.ini: the Ver4.6 tables,
// then the newer template tables, then those not in the template, made when they are
// first needed: ACCESS_TABLE (when a file is found current), 保存済受信記録 and
// 大会識別 (the meet's identity).
const std::vector<Table>& meetTables();

// The template's tables, in DBCheck.ini order (the tables the structure check lists).
std::vector<const Table*> templateTables();

// How many of the templateTables() belong to the Ver4.6 layout ("OldTableCount").
int oldTableCount();

// Work tables that a job creates per connection (TEMP tables), never in the meet file.
const std::vector<Table>& connectionTables();

// The tables of the work database TEMP.MDB.
const std::vector<Table>& workTables();

// A table of any of the lists above, found by folded name; nullptr when there is none.
const Table* findTable(const QString& tableName);

// Names used by the program.
inline const QString kAccessTable = QStringLiteral("ACCESS_TABLE");
inline const QString kMultiClassTable = QStringLiteral("複数クラス指定");
inline const QString kSavedReceiptsTable = QStringLiteral("保存済受信記録");
inline const QString kMeetIdentityTable = QStringLiteral("大会識別");

}  // namespace schema
