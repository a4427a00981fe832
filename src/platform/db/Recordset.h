#pragma once
// A recordset: the old engine's Recordset on SQLite.
//
// Kinds: dbOpenSnapshot and dbOpenForwardOnly read their rows into memory and
// finalise the statement at once (read-only; forward-only moves only forward);
// dbOpenDynaset reads its rows likewise and, when its source is one table,
// writes back through keyed statements (rowid); dbOpenTable is a dynaset on a
// whole table in the order of its current Index, with Seek.
// Positions: BOF before the first row, EOF after the last; an empty recordset
// is at both. Field values read while no row is current throw 3021.
// A handle: copies share one recordset (as object references did).
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "platform/db/DaoConstants.h"
#include "platform/db/FieldType.h"

struct RecordsetState;
struct RecordsetSource;
class DbConnection;
class Recordset;

enum EditModeEnum : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

// One field of the current row (or of the AddNew/Edit buffer).
class Field {
public:
    QString Name() const;
    FieldType Type() const;
    int Size() const;               // characters of a Text field, else 0
    bool Required() const;
    QString SourceTable() const;    // the table the column comes from, "" for an expression
    QString SourceField() const;
    bool isUpdatable() const;

    QVariant Value() const;
    void setValue(const QVariant& value);
    Field& operator=(const QVariant& value) {
        setValue(value);
        return *this;
    }
    operator QVariant() const { return Value(); }
    bool isNull() const;

private:
    friend class Recordset;
    Field(std::shared_ptr<RecordsetState> rs, int index) : m_rs(std::move(rs)), m_index(index) {}
    std::shared_ptr<RecordsetState> m_rs;
    int m_index;
};

class Recordset {
public:
    using Bookmark = qint64;

    Recordset() = default;
    bool isOpen() const;
    int Type() const;
    bool Updatable() const;
    void Close();

    // Position.
    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(qint64 rows);
    qint64 RecordCount() const;
    qint64 AbsolutePosition() const;  // 0-based; -1 without a current row

    // Bookmarks stay valid across edits, additions and the deletion of other rows.
    bool Bookmarkable() const;
    Bookmark bookmark() const;            // 3021 without a current row
    void setBookmark(Bookmark bookmark);  // 3159 for an unknown or deleted row
    Bookmark LastModified() const;        // the row last added or edited; 3021 when none

    // Find with a criteria text ("番号=1001 and lUID=0 and 組=0"). Without a
    // match NoMatch() is true and the position is kept.
    void FindFirst(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindLast(const QString& criteria);
    void FindPrevious(const QString& criteria);
    bool NoMatch() const;

    // Table-type: the current index ("PrimaryKey" is the primary key) and
    // Seek with "=", ">=", ">", "<=" or "<" and one value per index field
    // (fewer values compare the leading fields).
    QString Index() const;
    void setIndex(const QString& name);  // 3265 for an unknown index
    void Seek(const QString& comparison, const QVariantList& keys);

    // Fields by name (case and width folded; "table.column" for joins) or index.
    int FieldCount() const;
    Field Fields(const QString& name) const;  // 3265 for an unknown name
    Field Fields(int index) const;            // 3265 out of range
    Field operator[](const QString& name) const { return Fields(name); }
    QVariant value(const QString& name) const;  // Fields(name).Value()
    QVariantList rowValues() const;              // every Fields(i).Value() of the current row, in order
    void setValue(const QString& name, const QVariant& v);  // Fields(name).setValue(v)
    bool hasField(const QString& name) const;

    // Editing. AddNew/Edit fill the buffer; Update writes it (a new row is
    // added at the end, the current row stays; LastModified() is the new row);
    // CancelUpdate drops it. Edit re-reads the row (3167 when another terminal
    // deleted it); with pessimistic locking it locks the row until Update
    // (3260 when another terminal holds it, 3188 when another connection of
    // this program does). Update throws 3197 when the row changed since Edit
    // (a repeated Update then overwrites), 3022 for a duplicate key.
    int EditMode() const;
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    // In an Edit, takes a field out of the Update again: it keeps its stored value (as Edit
    // read it), whatever was assigned to it meanwhile, and is not written.
    void keepStored(const QString& name);
    void Delete();  // the current row; afterwards no row is current until a move

    int LockEdits() const;  // dbPessimistic or dbOptimistic
    void setLockEdits(int mode);

    // Reads the rows again (with a query's current parameter values) and
    // moves to the first.
    void Requery();

    bool operator==(const Recordset& o) const { return d == o.d; }

private:
    friend class Database;
    friend class QueryDef;
    friend class Field;
    static Recordset open(const std::shared_ptr<DbConnection>& conn, const RecordsetSource& source, int type,
                          int options, int lockEdits);
    RecordsetState& state() const;
    std::shared_ptr<RecordsetState> d;
};
