#pragma once
// Copies the rows of a meet's tables from one file into another, column by column as
// DBCheck.ini lists them: the engine that the upgrade to the current layout and the
// export to the Ver4.6 layout share. The target is the work file being built; the
// source is read through a connection of its own (its structure, its row keys) and is
// attached to the target's connection as "old", where the rows go over in blocks in
// their stored order, so that the window shows the progress and can cancel between
// blocks.
//
// A row is stored when one of its tested values (the source's own values of the
// copied columns) is not Null, the first row of a table included; a plan without tested
// values stores every row.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Database;

struct CopyColumn {
    QString target;      // the target column, as listed
    QString expression;  // SQL of its value over the source row `s`; ?3 is the number of
                         // rows stored in the table before this block
};

struct CopyPlan {
    enum class Into {
        Rows,      // add the rows to the (emptied) table
        KeptRows,  // add them to the template's rows; an old row replaces a template row of its key
        FirstRow,  // fill the table's first row with the source's first row (a row is added when it has none)
    };
    QString table;
    Into into = Into::Rows;
    QList<CopyColumn> columns;
    QStringList tested;   // SQL of the source values that decide whether a row is stored
    QStringList missing;  // listed columns the source row cannot give: they keep the target's default
};

class LayoutCopy {
public:
    struct Report {
        std::function<void(const QString& text)> status;
        std::function<void(int minimum, int maximum)> range;
        std::function<void(int value)> value;
        std::function<bool()> goOn;  // lets the user interface work; false: the job is cancelled
        // A line for each listed column that a table with rows lacked in the source:
        // "table,columnを追加".
        std::function<void(const QString& line)> added;
    };

    LayoutCopy(Database& source, Database& target, Report report);

    // The source table's columns: folded name -> the name as stored; nothing when the
    // source has no such table.
    std::optional<QHash<QString, QString>> sourceColumns(const QString& table);
    // The target table's columns as stored; empty when it has no such table.
    QStringList targetColumns(const QString& table);
    // s."column" as the source stores its name, or "" when the source row has no such column.
    QString sourceValue(const QString& table, const QString& column);

    // Deletes every row of a target table.
    void empty(const QString& table);
    // Copies the source table's rows by the plan, showing statusText (when the source
    // table has rows) and the progress. The rows stored, or nothing when cancelled.
    // Failures are the layer's DbError.
    std::optional<qint64> copy(const CopyPlan& plan, const QString& statusText);

    // The source alias in the target's SQL.
    static QString sourceTable(const QString& table);

private:
    struct RowKeys {
        qint64 first = 0;
        qint64 last = 0;
        qint64 count = 0;
    };
    using Names = QHash<QString, QString>;  // folded name -> the name as the file spells it
    RowKeys sourceRowKeys(const QString& table);
    // The file's own spelling of a table ("" when it has none; its list of tables is read
    // at the first question, since the job changes no file's list of tables).
    static QString storedTable(Database& db, std::optional<Names>& tables, const QString& table);
    // The target's own spelling of a listed table and of a listed column of it (the
    // list and the template may spell a name apart in width or case): its statements go
    // to the engine as written.
    QString targetTable(const QString& table);
    QString targetColumn(const QString& table, const QString& column);
    QString targetColumnList(const CopyPlan& plan);
    QString storedSourceTable(const QString& table);  // old."table" as the source spells it
    QString insertSql(const CopyPlan& plan, bool oneRow);

    Database& m_source;
    Database& m_target;
    Report m_report;
    QHash<QString, std::optional<QHash<QString, QString>>> m_sourceColumns;
    std::optional<Names> m_sourceTables;
    std::optional<Names> m_targetTables;
    QHash<QString, Names> m_targetColumns;
};
