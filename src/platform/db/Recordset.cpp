/*
 * Holds the rows of a table or SELECT in memory, lets callers move over them and search them, and
 * writes single rows back to SQLite by rowid. load chooses the statement, puts the rowid in front
 * where rows can be written back, takes the column layout kept with the cached statement and
 * copies the whole result. Changes go through a buffer: AddNew or Edit fills it, assignments alter
 * it, and Update writes the assigned columns and brings the row in memory up to date. A Recordset
 * and the Field objects it hands out work on one RecordsetState. Epochs and read stamps tell
 * whether a row in memory may stand for the stored one without another read.
 */
#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableDef.h"
#include "platform/db/TextMap.h"

namespace {

// Name given to the rowid that a keyed statement selects first. It takes statement column 0, so
// field 0 of such a recordset is statement column 1.
const char* const kRowidColumn = "__rowid__";

struct Column {
    QString name;
    QString table;   // origin table, "" for an expression
    QString origin;  // origin column
    // Put into criteria by find, so that a text field compares there as it does in its table.
    QString collation;
    FieldType type = dbUnknownType;
    int size = 0;
    bool required = false;
    // True for a column of the base table when the recordset may write. fetchRow gives Null for
    // the others, so their values in memory must not be overwritten from it.
    bool updatable = false;
};

// A recordset's columns as its layout made them, shared with the layout: read-only, so
// that reading a column never copies them all.
class ColumnList {
public:
    // QList is implicitly shared, so this takes a reference to the layout's list and copies no
    // column.
    ColumnList& operator=(const QList<Column>& list) {
        m_list = list;
        return *this;
    }
    // Const access matters: the non-const operator of QList would detach the list from the layout
    // and copy it.
    const Column& operator[](qsizetype i) const { return m_list[i]; }
    qsizetype size() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    QList<Column>::const_iterator begin() const { return m_list.cbegin(); }
    QList<Column>::const_iterator end() const { return m_list.cend(); }

private:
    QList<Column> m_list;
};

struct Row {
    // 0 when the statement has no rowid in front; such a recordset has no base table and writes
    // nothing.
    qint64 rowid = 0;
    // The row's bookmark. It stays with the row when reorder moves it, which a position would not.
    Recordset::Bookmark serial = 0;
    QVector<QVariant> values;
    quint64 epoch = 0;  // the recordset's epoch when the values were read or written (0: none)
};

// A stored value as a field of that type gives it.
QVariant asRead(const QVariant& v, FieldType type) {
    // A column of unknown type gives a whole number as int when it fits 32 bits and as qint64
    // otherwise: 5 becomes int 5, while 3000000000 stays a qint64.
    if (type == dbUnknownType) {
        if (v.typeId() == QMetaType::LongLong) {
            qint64 i = v.toLongLong();
            if (i >= INT32_MIN && i <= INT32_MAX) return int(i);
        }
        return v;
    }
    return readAsType(v, type);
}

// A column's value as a field of that type gives it: the common storage of each type is
// read straight into the value, anything else through the general conversion.
QVariant readValue(sqlite3_stmt* stmt, int column, FieldType type) {
    sqlite3_value* const value = sqlite3_column_value(stmt, column);
    // Asked before the value is read, because SQLite leaves the storage class undefined once a
    // read has converted the value.
    const int storage = sqlite3_value_type(value);
    switch (type) {
    case dbText:
    case dbMemo:
        if (storage == SQLITE_TEXT) {
            const char* const text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            // Must follow the call that fetches the text: that call makes the value UTF-8, and the
            // length then counts the bytes of that form.
            const int n = sqlite3_value_bytes(value);
            return n == 0 ? QStringLiteral("") : QString::fromUtf8(text, n);  // an empty text is no Null
        }
        break;
    // An integer is given as stored, whatever range the declared type has: 300 in a dbByte column
    // reads as int 300.
    case dbUnknownType:
    case dbByte:
    case dbInteger:
    case dbLong:
        if (storage == SQLITE_INTEGER) {
            const qint64 i = sqlite3_value_int64(value);
            if (i >= INT32_MIN && i <= INT32_MAX) return int(i);
            return i;
        }
        break;
    default: break;
    }
    // A Null Yes/No value goes on to the general conversion, which turns it into False; for the
    // other types Null is an invalid QVariant.
    if (storage == SQLITE_NULL && type != dbBoolean) return QVariant();
    return asRead(columnValue(stmt, column), type);
}

// Types whose value, once coerced for the field, reads back from the table unchanged.
bool storesAsGiven(FieldType t) {
    // A type not listed answers false, which costs one more read after Update but never leaves a
    // value in memory that differs from the stored one.
    switch (t) {
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbCurrency:
    case dbSingle:
    case dbDouble:
    case dbText:
    case dbMemo: return true;
    default: return false;
    }
}

bool isTextType(FieldType t) { return t == dbText || t == dbMemo; }

// How often SQLite has prepared the statement again (after a change of the schema).
int timesPrepared(sqlite3_stmt* stmt) { return sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0); }

}  // namespace

// What a recordset makes of its statement's result columns. It depends on the
// statement, the table written back to and whether the recordset may write, so the
// connection keeps it with the cached statement for the next recordset on it; it
// holds while SQLite has not prepared the statement again.
struct RecordsetColumns {
    int prepared = 0;  // timesPrepared() of the statement when this was made
    // The one table every column of a keyed SELECT comes from ("" when none).
    bool keyTableKnown = false;
    QString keyTable;

    // False while just the key table is known: load records that in the slot before useColumns has
    // built the columns.
    bool built = false;
    QString baseTable;
    // Compared by pointer in fits, so a new TableInfo object for the same table makes the columns
    // be built anew.
    std::shared_ptr<TableInfo> baseInfo;
    int first = 0;
    bool writable = false;
    QList<Column> cols;
    TextMap<int> byName;       // folded name (and folded "table.column") -> index
    // Lets a name spelled as in the statement be found without folding it first.
    TextMap<int> byExactName;  // the same names as SQLite spells them
    std::vector<bool> namedFirst;  // the column is the one its own name finds (no earlier one of that name)
    // Other spellings callers used (letter case, width), with what they found (-1: none).
    mutable TextMap<int> bySpelling;
    // Index in cols of the column that is the base table's rowid, or -1. Update needs it to follow
    // a row whose key was assigned.
    int rowidAlias = -1;
    bool writesAsBuffered = false;
    // SQL of the row read and writes, made at their first use; a write's text by
    // the columns it assigns ('1' for each assigned column).
    QString fetchSql;
    std::unordered_map<std::string, QString> insertSql;
    std::unordered_map<std::string, QString> updateSql;

    // The columns can be used again when the table, its metadata, the first field's column and the
    // right to write are the same; each of these goes into updatable, collation or the indexes.
    bool fits(const QString& table, const std::shared_ptr<TableInfo>& info, int firstColumn, bool mayWrite) const {
        return built && baseTable == table && baseInfo == info && first == firstColumn && writable == mayWrite;
    }
};

namespace {

// The statement's kept columns, made anew when SQLite has prepared it again.
std::shared_ptr<RecordsetColumns>& columnsOf(const StatementLease& stmt) {
    std::shared_ptr<RecordsetColumns>& slot = stmt.columns();
    const int prepared = timesPrepared(stmt.get());
    if (!slot || slot->prepared != prepared) {
        // A new object, not the old one emptied: a recordset that is still open on the former
        // layout keeps it through its own pointer.
        slot = std::make_shared<RecordsetColumns>();
        slot->prepared = prepared;
    }
    return slot;
}

}  // namespace

// The state behind a Recordset and its Fields. Positions run from -1 (before the first row) to
// count() (past the last), and an edit belongs to the row at pos because each move ends it.
struct RecordsetState {
    std::shared_ptr<DbConnection> conn;
    RecordsetSource source;
    int type = dbOpenDynaset;
    int options = 0;
    // Pessimistic: Edit locks the row until the edit ends. Optimistic: Edit takes no lock, and
    // Update looks whether another holds one.
    int lockEdits = dbPessimistic;
    bool open = true;

    QString baseTable;  // the table written back to; "" when read-only
    std::shared_ptr<TableInfo> baseInfo;  // its metadata
    std::shared_ptr<RecordsetColumns> layout;  // the columns below, with the SQL made for them
    // True when a written row reads back exactly as the buffer holds it (every column a
    // distinct plain column of the base table, no triggers, no rowid alias): Update
    // then keeps the buffer instead of reading the row again.
    bool writesAsBuffered = false;
    bool baseIsTemp = false;  // a connection-private table: no row or table locks
    int rowidAlias = -1;      // the column that is the base table's rowid (INTEGER PRIMARY KEY), or -1
    ColumnList cols;
    // The whole result, in the statement's order. Rows added later stand at the end until reorder
    // puts them in place.
    std::vector<Row> rows;
    // Positions by rowid and by bookmark, rebuilt after rows move.
    mutable QHash<qint64, qint64> byRowid;
    mutable QHash<Recordset::Bookmark, qint64> bySerial;
    // Must be cleared whenever rows move or a rowid changes, or the lookups give wrong positions.
    // appendRow keeps valid maps valid by adding to them.
    mutable bool positionsValid = false;
    // After a Delete this is the position of the row that followed the deleted one, which may be
    // count().
    qint64 pos = -1;
    bool currentDeleted = false;
    bool noMatch = false;
    // Starts at 1 so that 0 can mean none in lastModified. It is never set back, so a bookmark
    // from before a Requery finds no row instead of a wrong one.
    Recordset::Bookmark nextSerial = 1;
    Recordset::Bookmark lastModified = 0;

    int editMode = dbEditNone;
    QVector<QVariant> buffer;
    // One flag for each column. Just the flagged columns go into the INSERT or UPDATE, even when
    // the value assigned equals the old one.
    QVector<bool> changed;
    // The row as it was last read from the table. Update compares the stored row with it to notice
    // a change made by others.
    QVector<QVariant> editOriginal;
    ReadStamp editRead;  // when editOriginal was read
    // Rows read or written in the current epoch are as the table holds them while the
    // connection still vouches for epochStamp; a write of this recordset's own that
    // changed its one row and nothing else carries the epoch over to the stamp after it.
    quint64 epoch = 0;
    ReadStamp epochStamp;
    bool holdingRowLock = false;
    off_t rowLock = 0;

    QList<off_t> denyLocks;
    QVector<QVariant> defaults;  // a new row's values before any assignment (the columns' defaults)
    QVector<bool> defaultExact;  // the default is a constant that the insert stores as shown
    bool defaultsRead = false;
    QString index;
    // The index's columns in key order. They give the ORDER BY of the table's SELECT and the
    // columns that Seek compares.
    QStringList indexFields;
    // Set when a table-type recordset gained or changed a row. The next move or find sorts first,
    // so several writes in a row cost one sort.
    bool orderDirty = false;

    // An exception that leaves a destructor ends the program, so a failure to give locks back is
    // dropped here.
    ~RecordsetState() {
        try {
            release();
        } catch (...) {
        }
    }

    void requireOpen() const {
        if (!open) [[unlikely]] closed();
        conn->requireOpen();
    }
    [[noreturn]] static void closed() { throw DbError::make(dberr::ObjectClosed); }
    qint64 count() const { return qint64(rows.size()); }
    bool hasCurrent() const { return !currentDeleted && pos >= 0 && pos < count(); }
    void requireCurrent() const {
        if (!hasCurrent()) [[unlikely]] noCurrent();
    }
    // After a Delete the caller is told that the record is deleted, and in the other cases that
    // there is no current record.
    [[noreturn]] void noCurrent() const {
        if (currentDeleted) throw DbError::make(dberr::RecordDeleted);
        throw DbError::make(dberr::NoCurrentRecord);
    }
    bool forwardOnly() const { return type == dbOpenForwardOnly; }
    // An empty base table is what marks a recordset as read-only; load leaves it empty when it
    // finds no table to write back to.
    bool readOnly() const { return baseTable.isEmpty(); }

    // Locks held until Close, or until the transaction ends when one is open.
    void releaseByte(off_t byte) {
        // Inside a transaction the row's change is not yet committed, so the connection keeps the
        // byte until the transaction ends. On a closed connection nothing is done.
        if (conn->isOpen() && conn->transactionDepth() > 0) conn->holdUntilTransactionEnds(byte);
        else if (conn->isOpen()) conn->locks().unlock(byte);
    }
    void releaseRowLock() {
        if (!holdingRowLock) return;
        // Cleared before the byte is given back, so that a throw in between does not lead to a
        // second release.
        holdingRowLock = false;
        releaseByte(rowLock);
    }
    void release() {
        // Makes release repeatable: Close may be called twice, and the destructor runs it again
        // after a Close.
        if (!open) return;
        endEdit();
        for (off_t b : denyLocks) releaseByte(b);
        denyLocks.clear();
        open = false;
    }
    void endEdit() {
        // Drops whatever was assigned without writing it. Update calls this after its write, and
        // moveTo calls it when the caller leaves the row.
        editMode = dbEditNone;
        buffer.clear();
        changed.clear();
        editOriginal.clear();
        editRead = {};
        releaseRowLock();
    }

    // Callers mostly name a row's fields in the recordset's order: the field after the
    // one found last is looked at before any map.
    mutable int nextField = 0;
    // Tries the field after the last one found, then the exact spelling, then spellings seen
    // before, and folds the name last. Reading Id, Name and Price in that order takes one
    // comparison each. namedFirst guards the shortcut: if columns 0 and 3 are both called Id, the
    // name must find 0 even when nextField is 3.
    int fieldIndex(QStringView name) const {
        if (nextField < cols.size() && layout->namedFirst[size_t(nextField)] && cols[nextField].name == name)
            return nextField++;
        int found = -1;
        if (auto exact = layout->byExactName.find(name); exact != layout->byExactName.end()) {
            found = exact->second;
        } else if (auto known = layout->bySpelling.find(name); known != layout->bySpelling.end()) {
            found = known->second;
        } else {
            // A name that is not found is remembered too, as -1, so asking for it again costs one
            // lookup.
            found = textMapValue(layout->byName, foldIdentifier(name), -1);
            // The layout lives as long as the cached statement and serves several recordsets, so
            // the remembered spellings are kept to 512.
            if (layout->bySpelling.size() >= 512) layout->bySpelling.clear();
            layout->bySpelling.emplace(name.toString(), found);
        }
        // May become cols.size() after the last column; the range check at the top then passes
        // over the shortcut.
        if (found >= 0) nextField = found + 1;
        return found;
    }

    // Whether a row is as the table holds it, without reading it again.
    bool rowAsRead(const Row& r) const { return r.epoch != 0 && r.epoch == epoch && conn->stillAsRead(epochStamp); }
    // The epoch of a row read (or written) now.
    quint64 readNow() {
        // Starts a new epoch when there is none yet, when the connection cannot vouch for its
        // stamp, or when the stamp has moved. Say rows were read in epoch 3 and the stamp changed
        // since: the next read gets epoch 4, and rows still marked 3 no longer pass rowAsRead.
        const ReadStamp now = conn->readStamp();
        if (epoch == 0 || !now.vouches() || now != epochStamp) {
            ++epoch;
            epochStamp = now;
        }
        return epoch;
    }
    // After a write of `changed` rows through this recordset's keyed statement: when it
    // changed just its one row (no trigger, cascade or replaced row besides), the other
    // rows read in the epoch are still as read.
    void wroteOneRow(const ReadStamp& before, qint64 changed) {
        const ReadStamp after = conn->readStamp();
        // With the change count at 41 before and 42 after, the stamp moves on and the epoch stays.
        // If a condition fails, the stamp is left behind, so the next readNow starts a new epoch
        // and the other rows are read again before an edit.
        if (changed == 1 && before.vouches() && before == epochStamp && after.transaction == before.transaction &&
            after.changes == before.changes + 1 && baseInfo && !baseInfo->hasTriggers && !baseInfo->replacesRows)
            epochStamp = after;
    }

    // Reading.
    void load();
    void useColumns(const StatementLease& stmt, int first);
    void buildColumns(sqlite3_stmt* stmt, int first, RecordsetColumns& out);
    void fetchRows(sqlite3_stmt* stmt, int first, bool withRowid);
    QString selectSql(bool keysOnly = false) const;
    bool fetchRow(qint64 rowid, QVector<QVariant>* values);
    qint64 positionOfRowid(qint64 rowid) const;
    qint64 positionOfBookmark(Recordset::Bookmark b) const;
    void indexPositions() const;
    void appendRow(Row&& r);
    void reorder();
    void readDefaults();
    // The INSERT or UPDATE of the columns assigned in the buffer (UPDATE: "" when none).
    QString writeSql(bool insert) const;
    // Binds the assigned columns' values as ?1, ?2 ...; returns how many.
    int bindAssigned(const StatementLease& stmt) const;
    // Whether the row just written holds exactly the buffer: always for an edit, and for
    // an addition when every column left unassigned got a constant default.
    bool storedAsBuffered(bool added) const {
        if (!writesAsBuffered) return false;
        if (added)
            for (int i = 0; i < cols.size(); ++i)
                if (!changed[i] && !defaultExact[i]) return false;
        return true;
    }
    // The buffer as the row reads back once written (only where storedAsBuffered): a
    // value assigned is already in its field's type, which reads back as it is, but for
    // a Null Yes/No field, which reads as False; the rest holds values as read.
    QVector<QVariant> bufferAsRead() const {
        QVector<QVariant> v = buffer;
        for (int i = 0; i < cols.size(); ++i)
            if (changed[i] && cols[i].type == dbBoolean && v[i].isNull()) v[i] = false;
        return v;
    }

    // Finding.
    bool matches(sqlite3_stmt* stmt, const QList<int>& used, const Row& row);
    void find(const QString& criteria, bool fromStart, bool forward);

    // The caller must have brought p into the range -1 to count(). An edit still open is dropped
    // unsaved.
    void moveTo(qint64 p) {
        if (editMode != dbEditNone) endEdit();
        currentDeleted = false;
        pos = p;
    }
    // Must run before a caller works out its target from pos, since sorting can move the current
    // row.
    void prepareMove() {
        requireOpen();
        if (orderDirty) reorder();
    }
};

QString RecordsetState::selectSql(bool keysOnly) const {
    // Other types run the source's own text. A table is read in index order with the rowid last,
    // so rows with equal keys have a fixed order: index fields Area and Name give ORDER BY Area,
    // Name, rowid.
    if (type != dbOpenTable) return source.sql;
    QString what = keysOnly ? QStringLiteral("rowid") : QStringLiteral("rowid AS %1, *").arg(QLatin1String(kRowidColumn));
    QStringList order;
    for (const QString& f : indexFields) order.append(quoteIdentifier(f));
    order.append(QStringLiteral("rowid"));
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(what, quoteIdentifier(source.table), order.join(QStringLiteral(", ")));
}

void RecordsetState::useColumns(const StatementLease& stmt, int first) {
    std::shared_ptr<RecordsetColumns>& kept = columnsOf(stmt);
    const bool writable = !(options & dbReadOnly);
    // The kept layout may serve another use of the same statement, such as a read-only one. It is
    // then replaced in the statement's slot, while recordsets already open hold on to theirs.
    if (!kept->fits(baseTable, baseInfo, first, writable)) {
        auto made = std::make_shared<RecordsetColumns>();
        // The prepare count and the key table depend on the statement alone, so they are carried
        // over and not worked out again.
        made->prepared = kept->prepared;
        made->keyTableKnown = kept->keyTableKnown;
        made->keyTable = kept->keyTable;
        made->baseTable = baseTable;
        made->baseInfo = baseInfo;
        made->first = first;
        made->writable = writable;
        buildColumns(stmt.get(), first, *made);
        made->built = true;
        // Stored after buildColumns has finished, so a throw in there leaves the slot as it was.
        kept = made;
    }
    layout = kept;
    cols = layout->cols;
    nextField = 0;
    rowidAlias = layout->rowidAlias;
    writesAsBuffered = layout->writesAsBuffered;
    // The columns may differ from those of the last load, so AddNew has to read the defaults
    // again.
    defaultsRead = false;
}

// Describes the result columns from first on and gives each its names. Field indexes count from 0
// at first, so they differ from the statement's column numbers by first.
void RecordsetState::buildColumns(sqlite3_stmt* stmt, int first, RecordsetColumns& out) {
    // A single INTEGER PRIMARY KEY column is the rowid itself: changing it moves the row.
    QString aliasColumn = baseInfo ? baseInfo->rowidAlias : QString();
    QHash<QString, std::shared_ptr<TableInfo>> infos;  // by table as SQLite names it
    if (baseInfo) infos.insert(baseTable, baseInfo);
    int n = sqlite3_column_count(stmt);
    for (int i = first; i < n; ++i) {
        Column c;
        c.name = toQString(sqlite3_column_name16(stmt, i));
        c.table = toQString(sqlite3_column_table_name16(stmt, i));
        c.origin = toQString(sqlite3_column_origin_name16(stmt, i));
        c.type = fieldTypeFromDeclared(toQString(sqlite3_column_decltype16(stmt, i)), &c.size);
        if (!c.table.isEmpty()) {
            const char* dbName = sqlite3_column_database_name(stmt, i);
            const bool temp = dbName && qstrcmp(dbName, "temp") == 0;
            std::shared_ptr<TableInfo> info;
            // Metadata is looked up by table name for main and temp alone, once per table; a table
            // of an attached file goes to the fallback below.
            if (temp || (dbName && qstrcmp(dbName, "main") == 0)) {
                auto found = infos.constFind(c.table);
                if (found != infos.constEnd()) {
                    info = found.value();
                } else {
                    info = conn->tableInfo(c.table, false);
                    infos.insert(c.table, info);
                }
            }
            // infos is keyed by the bare name, so a temp table and a main table of one name would
            // share an entry. The comparison of temp keeps the columns of one from taking the
            // other's metadata.
            const int at = info && info->temp == temp ? info->byName.value(foldIdentifier(c.origin), -1) : -1;
            if (at >= 0) {
                c.collation = info->columns[at].collation;
                c.required = info->columns[at].notNull;
            } else {
                // A column of an attached file: asked of SQLite directly.
                const char* decl = nullptr;
                const char* coll = nullptr;
                int notNull = 0, pk = 0, autoinc = 0;
                if (sqlite3_table_column_metadata(conn->handle(), dbName, c.table.toUtf8().constData(),
                                                  c.origin.toUtf8().constData(), &decl, &coll, &notNull, &pk,
                                                  &autoinc) == SQLITE_OK) {
                    c.collation = QString::fromUtf8(coll);
                    c.required = notNull != 0;
                }
            }
        }
        c.updatable = !baseTable.isEmpty() && c.table.compare(baseTable, Qt::CaseInsensitive) == 0 &&
                      !(options & dbReadOnly);
        // Comes before the append, so the size of the list is the index this column is about to
        // get.
        if (c.updatable && c.origin.compare(aliasColumn, Qt::CaseInsensitive) == 0) out.rowidAlias = int(out.cols.size());
        int idx = int(out.cols.size());
        out.cols.append(c);
        QString folded = foldIdentifier(c.name);
        const bool first = !out.byName.contains(folded);
        out.namedFirst.push_back(first);
        // The first column of a name owns it. With SELECT a.Id, b.Id the name Id finds the first;
        // the second is reached by its number or as b.Id.
        if (first) {
            out.byName.emplace(folded, idx);
            out.byExactName.emplace(c.name, idx);
        }
        if (!c.table.isEmpty()) {
            // Built from the table and column the value comes from, not from aliases: SELECT Price
            // AS P FROM Items is found both as P and as Items.Price.
            const QString qualified = c.table + QLatin1Char('.') + c.origin;
            QString q = foldIdentifier(qualified);
            if (!out.byName.contains(q)) {
                out.byName.emplace(q, idx);
                out.byExactName.emplace(qualified, idx);
            }
        }
    }
    out.writesAsBuffered = baseInfo && !baseInfo->hasTriggers && baseInfo->rowidAlias.isEmpty() && !out.cols.isEmpty();
    QSet<QString> origins;
    for (const Column& c : out.cols) {
        const QString origin = foldIdentifier(c.origin);
        // One column that fails is enough for Update to read rows back. The same origin twice is
        // such a case: with SELECT Price, Price AS P an assignment to P changes just one of the
        // two values in the buffer, though both show the stored column.
        if (!c.updatable || !storesAsGiven(c.type) || !baseInfo->byName.contains(origin) || origins.contains(origin)) {
            out.writesAsBuffered = false;
            break;
        }
        origins.insert(origin);
    }
}

void RecordsetState::fetchRows(sqlite3_stmt* stmt, int first, bool withRowidColumn) {
    rows.clear();
    positionsValid = false;
    // Taken before the first row is read. A stamp taken afterwards could cover a change that the
    // rows do not show.
    const quint64 readEpoch = readNow();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row r;
        r.rowid = withRowidColumn ? sqlite3_column_int64(stmt, 0) : 0;
        r.serial = nextSerial++;
        r.epoch = readEpoch;
        r.values.reserve(cols.size());
        // The statement's column is the field index plus first, which is 1 when the rowid stands
        // in front.
        for (int i = 0; i < cols.size(); ++i) r.values.emplaceBack(readValue(stmt, i + first, cols[i].type));
        rows.push_back(std::move(r));
    }
    // Counted before the check for failure, so rows read ahead of an error are counted as well.
    conn->work()->rowsRead += qint64(rows.size());
    if (rc != SQLITE_DONE) conn->fail(sqlite3_extended_errcode(conn->handle()), DbActivity::Read);
}

// Serves both open and Requery. The order matters: the statement decides the base table, the locks
// are checked before a row is read, and the columns must be known before fetchRows converts
// values.
void RecordsetState::load() {
    requireOpen();
    // The query is asked again on each load, so a Requery works with its SQL and parameters as
    // they are now.
    if (source.query) {
        RecordsetSource s = source.query->source();
        source.sql = s.sql;
        source.params = s.params;
    }
    StatementTables tables;
    StatementLease stmt;
    bool keyed = false;
    baseTable.clear();
    if (type == dbOpenTable) {
        stmt = conn->cached(selectSql(), DbActivity::Read);
        tables = stmt.tables();
        keyed = true;
    } else {
        // One statement: the text with the rowid where the dynaset can write back, else the text itself.
        if (type == dbOpenDynaset && !(options & dbReadOnly) && !conn->readOnly()) {
            QString keyedSql = sqltext::withRowidFirst(source.sql, QLatin1String(kRowidColumn));
            // An empty text means that no rowid can be put in front; the recordset then runs the
            // source text and stays read-only.
            if (!keyedSql.isEmpty()) {
                try {
                    StatementLease s2 = conn->cached(keyedSql, DbActivity::Read);
                    RecordsetColumns& kept = *columnsOf(s2);
                    if (!kept.keyTableKnown) {
                        // Writable when every column comes from the one table whose rowid was taken.
                        QString table;
                        // Column 0 is the rowid, so there must be at least one more for the
                        // recordset to have a field.
                        bool single = sqlite3_column_count(s2.get()) > 1;
                        for (int i = 1; i < sqlite3_column_count(s2.get()) && single; ++i) {
                            QString t = toQString(sqlite3_column_table_name16(s2.get(), i));
                            // An expression has no table and does not count against the others:
                            // SELECT Name, Price * 2 FROM Items stays writable through Name. If no
                            // column has a table, the key table stays empty and the result is
                            // read-only.
                            if (t.isEmpty()) continue;
                            if (table.isEmpty()) table = t;
                            else if (t.compare(table, Qt::CaseInsensitive) != 0) single = false;
                        }
                        kept.keyTable = single ? table : QString();
                        kept.keyTableKnown = true;
                    }
                    if (!kept.keyTable.isEmpty()) {
                        baseTable = kept.keyTable;
                        stmt = std::move(s2);
                        tables = stmt.tables();
                        keyed = true;
                    }
                } catch (const DbError&) {
                    // Not keyable (a join naming rowid twice ...): read-only.
                }
            }
        }
        // Reached by snapshots, forward-only and read-only recordsets, and by dynasets for which
        // no single key table was found.
        if (!stmt) {
            stmt = conn->cached(source.sql, DbActivity::Read);
            tables = stmt.tables();
        }
    }

    // Deny-read / deny-write: taken once, at the first load.
    if ((options & (dbDenyRead | dbDenyWrite)) && denyLocks.isEmpty()) {
        QStringList locked = type == dbOpenTable ? QStringList{source.table} : tables.read;
        // A temporary table belongs to this connection alone, so there is nobody to deny it to.
        if (type == dbOpenTable && conn->isTempTable(source.table)) locked.clear();
        // Gives back the bytes taken for earlier tables before the error is thrown: the recordset
        // gets the locks on all its tables or on none.
        auto refuse = [&](const QString& t) {
            for (off_t held : denyLocks) conn->locks().unlock(held);
            denyLocks.clear();
            return DbError::make(dberr::TableInUse, t);
        };
        for (const QString& t : locked) {
            off_t readByte = LockFile::tableReadByte(t);
            off_t writeByte = LockFile::tableWriteByte(t);
            // Another terminal holding the table with a deny option refuses any deny open.
            if (conn->locks().probe(readByte, false) != LockFile::Result::Taken ||
                conn->locks().probe(writeByte, false) != LockFile::Result::Taken)
                throw refuse(t);
            // Both bytes were probed above, but just those the options name are taken: dbDenyWrite
            // alone locks writeByte and leaves readByte free.
            for (off_t b : {readByte, writeByte}) {
                if (b == readByte && !(options & dbDenyRead)) continue;
                if (b == writeByte && !(options & dbDenyWrite)) continue;
                if (conn->locks().lock(b, true) != LockFile::Result::Taken) throw refuse(t);
                denyLocks.append(b);
            }
            // Nor while another terminal's write transaction has written the table (deny-write),
            // or read it (deny-read): its later statements on the table are not looked at again.
            auto usedByOther = [&](bool writes) {
                return conn->locks().probe(LockFile::tableUseByte(t, writes), true) != LockFile::Result::Taken;
            };
            // A write by another transaction refuses either option; a read by one refuses
            // dbDenyRead alone.
            if (usedByOther(true) || ((options & dbDenyRead) && usedByOther(false))) throw refuse(t);
        }
    }
    conn->checkTableLocks(StatementTables{tables.read, {}}, dberr::TableExclusive);

    // Parameters beyond those in the statement are passed over, as SQLite reports an error for
    // binding a number it does not have.
    for (int i = 0; i < source.params.size() && i < sqlite3_bind_parameter_count(stmt.get()); ++i)
        stmt.bind(i + 1, source.params[i]);
    // A read-only table recordset also starts at column 1, because selectSql selects the rowid
    // there whether or not rows can be written.
    int first = keyed ? 1 : 0;
    if (type == dbOpenTable) baseTable = (options & dbReadOnly) || conn->readOnly() ? QString() : source.table;
    baseInfo = baseTable.isEmpty() ? nullptr : conn->tableInfo(baseTable, false);
    baseIsTemp = baseInfo && baseInfo->temp;
    useColumns(stmt, first);
    fetchRows(stmt.get(), first, keyed);
    if (timesPrepared(stmt.get()) != layout->prepared) {
        // SQLite prepared the statement again while reading (the schema changed just
        // now): its columns may be others.
        sqlite3_reset(stmt.get());
        // A reset keeps the bound parameters, so the second read needs no new binding. columnsOf
        // notices the higher prepare count and has the columns made anew.
        useColumns(stmt, first);
        fetchRows(stmt.get(), first, keyed);
    }
    stmt.release();  // reset at once: no lock outlives the read
    // A recordset opens on its first row; an empty one stands at -1, where both Bof and Eof hold.
    pos = rows.empty() ? -1 : 0;
    currentDeleted = false;
    orderDirty = false;
}

// Reads one stored row of the base table by its rowid and returns false when it is gone. Columns
// that cannot be updated come back as Null, so a caller with older values for them copies just the
// updatable ones.
bool RecordsetState::fetchRow(qint64 rowid, QVector<QVariant>* values) {
    QString& fetchSql = layout->fetchSql;
    if (fetchSql.isEmpty()) {
        QStringList names;
        // The NULL placeholders keep statement column i at field i, which the reading loop below
        // relies on.
        for (const Column& c : cols) names.append(c.updatable ? quoteIdentifier(c.origin) : QStringLiteral("NULL"));
        fetchSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                       .arg(names.join(QStringLiteral(", ")), quoteIdentifier(baseTable));
    }
    StatementLease s = conn->cached(fetchSql, DbActivity::Read);
    conn->checkTableLocks(s.tables(), dberr::TableLockedRead);
    sqlite3_bind_int64(s.get(), 1, rowid);
    int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) conn->fail(sqlite3_extended_errcode(conn->handle()), DbActivity::Read);
    ++conn->work()->rowsRead;
    values->resize(cols.size());
    QVariant* read = values->data();
    for (int i = 0; i < cols.size(); ++i) read[i] = readValue(s.get(), i, cols[i].type);
    return true;
}

void RecordsetState::indexPositions() const {
    // Rebuilding waits until a lookup needs the maps, so a run of deletes does not pay for each.
    // Rowids are looked up just for table-type recordsets; in one without a key they are all 0.
    if (positionsValid) return;
    byRowid.clear();
    bySerial.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        byRowid.insert(rows[i].rowid, qint64(i));
        bySerial.insert(rows[i].serial, qint64(i));
    }
    positionsValid = true;
}

qint64 RecordsetState::positionOfRowid(qint64 rowid) const {
    indexPositions();
    return byRowid.value(rowid, -1);
}

qint64 RecordsetState::positionOfBookmark(Recordset::Bookmark b) const {
    indexPositions();
    return bySerial.value(b, -1);
}

void RecordsetState::appendRow(Row&& r) {
    // count() is still the old number of rows here, which is the index the new row gets. The row
    // goes to the end wherever it belongs, so a table-type caller sets orderDirty too.
    if (positionsValid) {
        byRowid.insert(r.rowid, count());
        bySerial.insert(r.serial, count());
    }
    rows.push_back(std::move(r));
}

// A table-type recordset puts rows added since its load into index order.
void RecordsetState::reorder() {
    orderDirty = false;
    // Reads just the rowids in their new order and arranges the rows in memory to match, with
    // their values and bookmarks. If memory holds 4, 7, 9 and the table gives 7, 5, 4, the result
    // is 7, 4, 9: 5 is not held and is skipped, and 9 is no longer stored and goes last.
    StatementLease s = conn->cached(selectSql(true), DbActivity::Read);
    std::vector<Row> ordered;
    ordered.reserve(rows.size());
    QHash<qint64, size_t> at;
    for (size_t i = 0; i < rows.size(); ++i) at.insert(rows[i].rowid, i);
    // The current row is remembered by rowid, since its position is about to change.
    qint64 currentRowid = hasCurrent() ? rows[size_t(pos)].rowid : 0;
    bool hadCurrent = hasCurrent();
    std::vector<bool> used(rows.size(), false);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        auto it = at.find(sqlite3_column_int64(s.get(), 0));
        if (it == at.end()) continue;
        ordered.push_back(rows[it.value()]);
        used[it.value()] = true;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (!used[i]) ordered.push_back(rows[i]);
    rows = std::move(ordered);
    positionsValid = false;
    // Without a current row pos can stay: the number of rows is the same, so before the first and
    // past the last mean what they did.
    if (hadCurrent) pos = positionOfRowid(currentRowid);
}

bool RecordsetState::matches(sqlite3_stmt* stmt, const QList<int>& used, const Row& row) {
    // Field i is bound as parameter i + 1, the number that find wrote into the expression.
    for (int i : used) bindValue(stmt, i + 1, row.values[i]);
    int rc = sqlite3_step(stmt);
    bool yes = false;
    // A result of Null counts as no match, as it does in a WHERE clause.
    if (rc == SQLITE_ROW) yes = sqlite3_column_type(stmt, 0) != SQLITE_NULL && sqlite3_column_double(stmt, 0) != 0.0;
    else if (rc != SQLITE_DONE) conn->fail(sqlite3_extended_errcode(conn->handle()), DbActivity::Read);
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the next row
    // could not be tested without this.
    sqlite3_reset(stmt);
    return yes;
}

// Has SQLite evaluate the criteria against the values in memory, one row at a time, so rows that
// others added since the load are not found. Without a match the position and an open edit stay as
// they are.
void RecordsetState::find(const QString& criteria, bool fromStart, bool forward) {
    requireOpen();
    if (forwardOnly()) throw DbError::make(dberr::NotSupported);
    if (orderDirty) reorder();
    QList<int> used;
    QString expr = sqltext::rewriteCriteria(criteria, [&](const QString& name) -> QString {
        int i = fieldIndex(name);
        if (i < 0) return QString();
        // A field named twice in the criteria is bound once for each row.
        if (!used.contains(i)) used.append(i);
        const Column& c = cols[i];
        // A bound value carries no collation and would compare as BINARY; naming the column's
        // collation makes the search treat letter case as the table does. Field 2 then stands in
        // the expression as (?3 COLLATE NOCASE), for example.
        if (isTextType(c.type) && !c.collation.isEmpty() && c.collation.compare(u"BINARY", Qt::CaseInsensitive) != 0)
            return QStringLiteral("(?%1 COLLATE %2)").arg(i + 1).arg(c.collation);
        return QStringLiteral("?%1").arg(i + 1);
    });
    Statement s = conn->prepare(QStringLiteral("SELECT (%1)").arg(expr), nullptr, DbActivity::Read);
    qint64 n = count();
    qint64 start;
    // FindFirst and FindLast start at an end, the other two beside the current row. After a Delete
    // the next row is already at pos: with row 2 deleted, forward starts at 2 and backward at 1,
    // where otherwise forward starts at 3.
    if (fromStart) start = forward ? 0 : n - 1;
    else if (currentDeleted) start = forward ? pos : pos - 1;
    else start = forward ? pos + 1 : pos - 1;
    for (qint64 i = start; i >= 0 && i < n; i += forward ? 1 : -1) {
        if (matches(s.get(), used, rows[size_t(i)])) {
            moveTo(i);
            noMatch = false;
            return;
        }
    }
    noMatch = true;
}

// ---- Field ----

QString Field::Name() const { return m_rs->cols[m_index].name; }
FieldType Field::Type() const { return m_rs->cols[m_index].type; }
int Field::Size() const { return m_rs->cols[m_index].size; }
bool Field::Required() const { return m_rs->cols[m_index].required; }
QString Field::SourceTable() const { return m_rs->cols[m_index].table; }
QString Field::SourceField() const { return m_rs->cols[m_index].origin; }
bool Field::isUpdatable() const { return m_rs->cols[m_index].updatable; }

namespace {

QVariant valueOf(RecordsetState& s, int index) {
    s.requireOpen();
    // During an edit the caller sees the buffer, so a value just assigned reads back before
    // Update, and AddNew needs no current row.
    if (s.editMode != dbEditNone) {
        const QVariant& v = s.buffer[index];
        // The buffer may hold a Null for a Yes/No field, which is shown as False just as it will
        // read once stored.
        return s.cols[index].type == dbBoolean ? readAsType(v, dbBoolean) : v;
    }
    s.requireCurrent();
    return s.rows[size_t(s.pos)].values[index];
}

void assign(RecordsetState& s, int index, const QVariant& value) {
    s.requireOpen();
    if (s.editMode == dbEditNone) throw DbError::make(dberr::UpdateWithoutEdit);
    const Column& c = s.cols[index];
    if (!c.updatable) throw DbError::make(dberr::FieldNotUpdatable, c.name);
    // A text the row holds longer than its column declares (another program wrote it) is a
    // text that long the column holds: an edit of it may be as long.
    int size = c.size;
    // With a declared size of 10 and a stored text of 14 characters, this edit accepts up to 14.
    // An added row has no original, so the declared size holds there.
    if (s.editMode == dbEditInProgress && size > 0 && s.editOriginal.value(index).typeId() == QMetaType::QString)
        size = std::max(size, int(s.editOriginal[index].toString().size()));
    // The conversion comes first, so that if it throws, both the buffer and the flag stay as they
    // were.
    s.buffer[index] = coerceToType(value, c.type, size);
    s.changed[index] = true;
}

}  // namespace

QVariant Field::Value() const { return valueOf(*m_rs, m_index); }

bool Field::isNull() const {
    QVariant v = Value();
    return !v.isValid() || v.isNull();
}

void Field::setValue(const QVariant& value) { assign(*m_rs, m_index, value); }

// ---- Recordset ----

RecordsetState& Recordset::state() const {
    // A Recordset that was never opened has no state. Close and isOpen do not come through here,
    // so both can be called on a closed recordset.
    if (!d) throw DbError::make(dberr::ObjectNotSet);
    d->requireOpen();
    return *d;
}

Recordset Recordset::open(const std::shared_ptr<DbConnection>& conn, const RecordsetSource& source, int type,
                          int options, int lockEdits) {
    if (type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot && type != dbOpenForwardOnly)
        throw DbError::make(dberr::InvalidArgument);
    // The option overrides the type asked for: dbOpenDynaset with dbForwardOnly opens forward-only
    // and so read-only.
    if (options & dbForwardOnly) type = dbOpenForwardOnly;
    auto s = std::make_shared<RecordsetState>();
    s->conn = conn;
    s->source = source;
    s->type = type;
    s->options = options;
    // Any value other than dbOptimistic counts as pessimistic, here and in setLockEdits.
    s->lockEdits = lockEdits == dbOptimistic ? dbOptimistic : dbPessimistic;
    if (type == dbOpenTable) {
        s->index.clear();
        s->indexFields.clear();
    }
    // If this throws, the caller gets no recordset, and the state's destructor gives back the
    // locks already taken.
    s->load();
    Recordset rs;
    rs.d = s;
    return rs;
}

bool Recordset::isOpen() const { return d && d->open && d->conn->isOpen(); }
int Recordset::Type() const { return state().type; }
bool Recordset::Updatable() const { return !state().readOnly(); }

void Recordset::Close() {
    if (!d) throw DbError::make(dberr::ObjectNotSet);
    d->release();
}

bool Recordset::Bof() const {
    const RecordsetState& s = state();
    return s.rows.empty() || s.pos < 0;
}

bool Recordset::Eof() const {
    const RecordsetState& s = state();
    // Holds at once after the last row is deleted: with three rows, deleting the third leaves pos
    // 2 and a count of 2.
    return s.rows.empty() || s.pos >= s.count();
}

void Recordset::MoveFirst() {
    RecordsetState& s = state();
    if (s.forwardOnly()) throw DbError::make(dberr::InvalidOperation);
    s.prepareMove();
    if (s.rows.empty()) throw DbError::make(dberr::NoCurrentRecord);
    s.moveTo(0);
}

void Recordset::MoveLast() {
    RecordsetState& s = state();
    if (s.forwardOnly()) throw DbError::make(dberr::InvalidOperation);
    s.prepareMove();
    if (s.rows.empty()) throw DbError::make(dberr::NoCurrentRecord);
    s.moveTo(s.count() - 1);
}

void Recordset::MoveNext() {
    RecordsetState& s = state();
    s.prepareMove();
    if (s.currentDeleted) {  // the row after a deleted one is already at pos
        s.moveTo(s.pos);
        return;
    }
    // Stepping from the last row to the end is allowed; a further step is an error. From before
    // the first row this goes to row 0.
    if (s.rows.empty() || s.pos >= s.count()) throw DbError::make(dberr::NoCurrentRecord);
    s.moveTo(s.pos + 1);
}

void Recordset::MovePrevious() {
    RecordsetState& s = state();
    if (s.forwardOnly()) throw DbError::make(dberr::InvalidOperation);
    s.prepareMove();
    if (s.rows.empty() || s.pos < 0) throw DbError::make(dberr::NoCurrentRecord);
    // From the end this lands on the last row, and from row 0 before the first. After a Delete pos
    // is the following row, so one less is the row before the deleted one.
    s.moveTo(s.pos - 1);
}

void Recordset::Move(qint64 n) {
    RecordsetState& s = state();
    if (s.forwardOnly() && n < 0) throw DbError::make(dberr::InvalidOperation);
    s.prepareMove();
    // A move by 0 just checks that there is a current row; it leaves an open edit alone.
    if (n == 0) {
        s.requireCurrent();
        return;
    }
    if (!s.hasCurrent() && !s.currentDeleted) throw DbError::make(dberr::NoCurrentRecord);
    // After a Delete the next row already stands at pos, so a forward move counts one less: with
    // row 2 deleted, Move(1) goes to 2 + 1 - 1 = 2 and Move(-1) to 1.
    qint64 p = s.pos + n - ((s.currentDeleted && n > 0) ? 1 : 0);
    // A move too far stops before the first row or past the last and is no error.
    if (p < 0) p = -1;
    if (p > s.count()) p = s.count();
    s.moveTo(p);
}

// load reads the result whole, so the count is complete from the start, without a MoveLast.
qint64 Recordset::RecordCount() const { return state().count(); }

qint64 Recordset::AbsolutePosition() const {
    const RecordsetState& s = state();
    return s.hasCurrent() ? s.pos : -1;
}

bool Recordset::Bookmarkable() const { return !state().forwardOnly(); }

Recordset::Bookmark Recordset::bookmark() const {
    const RecordsetState& s = state();
    if (s.forwardOnly()) throw DbError::make(dberr::InvalidOperation);
    s.requireCurrent();
    return s.rows[size_t(s.pos)].serial;
}

void Recordset::setBookmark(Bookmark b) {
    RecordsetState& s = state();
    if (s.forwardOnly()) throw DbError::make(dberr::InvalidOperation);
    // The rows need no sorting first: a later reorder finds the current row again by its rowid.
    qint64 p = s.positionOfBookmark(b);
    if (p < 0) throw DbError::make(dberr::InvalidBookmark);
    s.moveTo(p);
}

Recordset::Bookmark Recordset::LastModified() const {
    const RecordsetState& s = state();
    // Fails before the first Update, and also once the row was deleted or a Requery gave the rows
    // new bookmarks.
    if (s.lastModified == 0 || s.positionOfBookmark(s.lastModified) < 0) throw DbError::make(dberr::NoCurrentRecord);
    return s.lastModified;
}

void Recordset::FindFirst(const QString& criteria) { state().find(criteria, true, true); }
void Recordset::FindNext(const QString& criteria) { state().find(criteria, false, true); }
void Recordset::FindLast(const QString& criteria) { state().find(criteria, true, false); }
void Recordset::FindPrevious(const QString& criteria) { state().find(criteria, false, false); }
bool Recordset::NoMatch() const { return state().noMatch; }

QString Recordset::Index() const { return state().index; }

namespace {

// The fields of a table's index by its per-table name; "PrimaryKey" is the primary key.
QStringList indexFieldsOf(DbConnection& conn, const QString& table, const QString& name) {
    QStringList fields;
    auto indexColumns = [&](const QString& sqlName) {
        QStringList cols;
        // The order of the key columns matters, since both sorting and Seek compare them from the
        // first on.
        StatementLease s = conn.cached(QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        bindValue(s.get(), 1, sqlName);
        while (sqlite3_step(s.get()) == SQLITE_ROW) cols.append(toQString(sqlite3_column_text16(s.get(), 0)));
        return cols;
    };
    StatementLease list = conn.cached(QStringLiteral("SELECT name, origin FROM pragma_index_list(?1)"));
    bindValue(list.get(), 1, table);
    QString pkIndex;
    while (sqlite3_step(list.get()) == SQLITE_ROW) {
        QString sqlName = toQString(sqlite3_column_text16(list.get(), 0));
        QString origin = toQString(sqlite3_column_text16(list.get(), 1));
        if (origin == u"pk") pkIndex = sqlName;
        QString shortName = sqlName;
        QString prefix = table + QLatin1Char('_');
        // An index answers to its full name and to the name without the table in front:
        // Items_ByName on the table Items is also found as ByName.
        if (shortName.startsWith(prefix, Qt::CaseInsensitive)) shortName = shortName.mid(prefix.size());
        if (sameIdentifier(shortName, name) || sameIdentifier(sqlName, name)) return indexColumns(sqlName);
    }
    // Comes after the loop, so an index that really has this name wins.
    if (sameIdentifier(name, u"PrimaryKey")) {
        if (!pkIndex.isEmpty()) return indexColumns(pkIndex);
        // SQLite makes no index for an INTEGER PRIMARY KEY, so the key's columns are taken from
        // the table itself, in key order.
        StatementLease s = conn.cached(QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"));
        bindValue(s.get(), 1, table);
        while (sqlite3_step(s.get()) == SQLITE_ROW) fields.append(toQString(sqlite3_column_text16(s.get(), 0)));
    }
    return fields;
}

}  // namespace

void Recordset::setIndex(const QString& name) {
    RecordsetState& s = state();
    if (s.type != dbOpenTable) throw DbError::make(dberr::NotSupported);
    // An empty name goes back to rowid order.
    if (name.isEmpty()) {
        s.index.clear();
        s.indexFields.clear();
    } else {
        QStringList fields = indexFieldsOf(*s.conn, s.source.table, name);
        // Checked before anything is changed, so an unknown name leaves the present index in
        // force.
        if (fields.isEmpty()) throw DbError::make(dberr::ItemNotFound, name);
        s.index = name;
        s.indexFields = fields;
    }
    s.endEdit();
    s.reorder();
    // The former current row is given up: a change of index always starts at the first row.
    s.moveTo(s.rows.empty() ? -1 : 0);
}

// Looks for the row in the table, not in memory, so it also finds rows that others have added. The
// first hit in index order becomes the current row; without a hit noMatch is set and the position
// stays.
void Recordset::Seek(const QString& comparison, const QVariantList& keys) {
    RecordsetState& s = state();
    if (s.type != dbOpenTable) throw DbError::make(dberr::NotSupported);
    if (s.indexFields.isEmpty()) throw DbError::make(dberr::NoCurrentIndex);
    // Fewer keys than index fields are allowed; they then apply to the leading fields.
    if (keys.isEmpty() || keys.size() > s.indexFields.size()) throw DbError::make(dberr::InvalidArgument);
    QString op = comparison.trimmed();
    if (op != u"=" && op != u">=" && op != u">" && op != u"<=" && op != u"<") throw DbError::make(dberr::InvalidArgument);
    QStringList fields = s.indexFields.mid(0, keys.size());
    QStringList quoted, params, order;
    QVariantList values;
    // For < and <= the nearest row below the key is wanted, so the order is turned round. With
    // keys 10, 20 and 30, <= 25 finds 20 and >= 25 finds 30.
    bool descending = op.startsWith(QLatin1Char('<'));
    for (int i = 0; i < fields.size(); ++i) {
        quoted.append(quoteIdentifier(fields[i]));
        params.append(QStringLiteral("?%1").arg(i + 1));
        order.append(quoteIdentifier(fields[i]) + (descending ? QStringLiteral(" DESC") : QString()));
        int c = s.fieldIndex(fields[i]);
        // The key takes the column's type, so that it compares like the stored values; an index
        // column that is not among the fields gets the key as given.
        values.append(c >= 0 ? coerceToType(keys[i], s.cols[c].type, 0) : keys[i]);
    }
    QString cond;
    if (op == u"=") {
        QStringList parts;
        for (int i = 0; i < quoted.size(); ++i) parts.append(quoted[i] + QStringLiteral(" = ") + params[i]);
        cond = parts.join(QStringLiteral(" AND "));
    } else if (quoted.size() == 1) {
        cond = quoted[0] + QLatin1Char(' ') + op + QLatin1Char(' ') + params[0];
    } else {
        // SQLite compares such row values from left to right: (Area, Name) > (2, 'M') matches Area
        // 2 with Name 'N' and also Area 3 with whatever name.
        cond = QStringLiteral("(%1) %2 (%3)").arg(quoted.join(u','), op, params.join(u','));
    }
    order.append(descending ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    StatementLease st = s.conn->cached(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                                           .arg(quoteIdentifier(s.source.table), cond, order.join(u',')),
                                       DbActivity::Read);
    s.conn->checkTableLocks(st.tables(), dberr::TableLockedRead);
    for (int i = 0; i < values.size(); ++i) st.bind(i + 1, values[i]);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) s.conn->fail(sqlite3_extended_errcode(s.conn->handle()), DbActivity::Read);
    if (rc == SQLITE_DONE) {
        s.noMatch = true;
        return;
    }
    // Taken out before the release below, which resets the statement and with it the row.
    qint64 rowid = sqlite3_column_int64(st.get(), 0);
    st.release();
    qint64 p = s.positionOfRowid(rowid);
    if (p < 0) {  // added by another terminal since the load
        Row r;
        r.rowid = rowid;
        r.serial = s.nextSerial++;
        // The epoch is taken before the row is read, so a change that comes in between makes it
        // count as outdated.
        r.epoch = s.readNow();
        if (!s.fetchRow(rowid, &r.values)) {
            // The row was deleted between the two statements, so the search ends as one without a
            // hit.
            s.noMatch = true;
            return;
        }
        s.appendRow(std::move(r));
        // The row stands at the end for now. The next move sorts it into place and keeps it
        // current.
        s.orderDirty = true;
        p = s.count() - 1;
    }
    s.noMatch = false;
    s.moveTo(p);
}

int Recordset::FieldCount() const { return int(state().cols.size()); }

Field Recordset::Fields(const QString& name) const {
    RecordsetState& s = state();
    int i = s.fieldIndex(name);
    if (i < 0) throw DbError::make(dberr::ItemNotFound, name);
    // A Field holds an index and no value, so it follows the recordset as it moves and reads the
    // buffer during an edit.
    return Field(d, i);
}

Field Recordset::Fields(int index) const {
    RecordsetState& s = state();
    if (index < 0 || index >= s.cols.size()) throw DbError::make(dberr::ItemNotFound, QString::number(index));
    return Field(d, index);
}

bool Recordset::hasField(const QString& name) const { return state().fieldIndex(name) >= 0; }

QVariant Recordset::value(const QString& name) const {
    RecordsetState& s = state();
    const int i = s.fieldIndex(name);
    if (i < 0) throw DbError::make(dberr::ItemNotFound, name);
    return valueOf(s, i);
}

QVariantList Recordset::rowValues() const {
    RecordsetState& s = state();
    if (s.editMode == dbEditNone) {
        s.requireCurrent();
        return s.rows[size_t(s.pos)].values;
    }
    // The values go through valueOf one by one, so that a Null Yes/No value in the buffer is given
    // as False here too.
    QVariantList values;
    values.reserve(s.cols.size());
    for (int i = 0; i < int(s.cols.size()); ++i) values << valueOf(s, i);
    return values;
}

void Recordset::setValue(const QString& name, const QVariant& v) {
    RecordsetState& s = state();
    const int i = s.fieldIndex(name);
    if (i < 0) throw DbError::make(dberr::ItemNotFound, name);
    assign(s, i, v);
}

int Recordset::EditMode() const { return state().editMode; }

void RecordsetState::readDefaults() {
    defaultsRead = true;
    defaults = QVector<QVariant>(cols.size());
    // Starts as false, so a column that is skipped below makes Update read an added row back.
    defaultExact = QVector<bool>(cols.size(), false);
    if (!baseInfo) return;
    for (int i = 0; i < cols.size(); ++i) {
        if (!cols[i].updatable) continue;
        const int at = baseInfo->byName.value(foldIdentifier(cols[i].origin), -1);
        if (at < 0) continue;
        // A default the engine evaluates only on insert (CURRENT_TIMESTAMP ...) is shown as Null.
        QVariant v;
        const bool known = conn->columnDefault(*baseInfo, at, &v);
        if (known) defaults[i] = asRead(v, cols[i].type);
        // Knowing the value is not enough: an added row is kept from the buffer just when the
        // default is also constant.
        defaultExact[i] = known && baseInfo->columns[at].constantDefault;
    }
}

void Recordset::AddNew() {
    RecordsetState& s = state();
    // A recordset opened with dbAppendOnly passes here, while Edit and Delete refuse it.
    if (s.readOnly()) throw DbError::make(dberr::ReadOnly);
    s.endEdit();
    if (!s.defaultsRead) s.readDefaults();
    s.editMode = dbEditAdd;
    // The new row exists in the buffer alone until Update, and the current position does not
    // change.
    s.buffer = s.defaults;
    s.changed = QVector<bool>(s.cols.size(), false);
}

void Recordset::Edit() {
    RecordsetState& s = state();
    if (s.readOnly() || (s.options & dbAppendOnly)) throw DbError::make(dberr::ReadOnly);
    s.requireCurrent();
    // A former edit is dropped first, which gives its row lock back before the new one is asked
    // for.
    s.endEdit();
    Row& row = s.rows[size_t(s.pos)];
    // The lock comes before the row is read again, so a program that respects these locks cannot
    // change the row between the read and the Update.
    if (s.lockEdits == dbPessimistic && !s.baseIsTemp) {
        off_t byte = LockFile::rowByte(s.baseTable, row.rowid);
        LockFile::Result r = s.conn->locks().lock(byte, true);
        if (r == LockFile::Result::HeldInThisProcess) throw DbError::make(dberr::LockedThisMachine);
        if (r == LockFile::Result::HeldByOther) throw DbError::make(dberr::RowLocked);
        s.holdingRowLock = true;
        s.rowLock = byte;
    }
    // The row is read again unless it cannot have changed since it was read.
    if (!s.rowAsRead(row)) {
        QVector<QVariant> fresh;
        bool found = false;
        const quint64 readEpoch = s.readNow();
        try {
            found = s.fetchRow(row.rowid, &fresh);
        } catch (...) {
            // The edit mode is still none here, so moveTo would not end the edit and the lock
            // would stay behind.
            s.releaseRowLock();
            throw;
        }
        if (!found) {
            s.releaseRowLock();
            throw DbError::make(dberr::RecordDeleted);
        }
        // Expressions and columns of other tables keep the values from the load, since fetchRow
        // gives Null for them.
        for (int i = 0; i < s.cols.size(); ++i)
            if (s.cols[i].updatable) row.values[i] = fresh[i];
        row.epoch = readEpoch;
    }
    s.editMode = dbEditInProgress;
    s.buffer = row.values;
    s.changed = QVector<bool>(s.cols.size(), false);
    // buffer and editOriginal start equal; assignments change the buffer alone.
    s.editOriginal = row.values;
    s.editRead = s.conn->readStamp();
}

QString RecordsetState::writeSql(bool insert) const {
    // With columns A, B, C of which A and C are assigned, the key is 101 and the text UPDATE T SET
    // A = ?1, C = ?2 WHERE rowid = ?3.
    std::string assigned(size_t(cols.size()), '0');
    for (int i = 0; i < cols.size(); ++i)
        if (changed[i]) assigned[size_t(i)] = '1';
    std::unordered_map<std::string, QString>& kept = insert ? layout->insertSql : layout->updateSql;
    auto known = kept.find(assigned);
    if (known != kept.end()) return known->second;
    QStringList names;
    for (int i = 0; i < cols.size(); ++i)
        if (changed[i]) names.append(quoteIdentifier(cols[i].origin));
    QString sql;
    // SQL has no INSERT with an empty column list, so a row without assignments takes this form.
    if (insert && names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(baseTable));
    } else if (insert) {
        QStringList params;
        for (int i = 0; i < names.size(); ++i) params.append(QStringLiteral("?%1").arg(i + 1));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(baseTable), names.join(u','), params.join(u','));
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < names.size(); ++i) sets.append(names[i] + QStringLiteral(" = ?%1").arg(i + 1));
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                  .arg(quoteIdentifier(baseTable), sets.join(u','))
                  .arg(names.size() + 1);
    }
    // Columns can be assigned in very many combinations, so no more than 64 texts are kept for
    // each kind of write.
    if (kept.size() >= 64) kept.clear();
    kept.emplace(std::move(assigned), sql);
    return sql;
}

// Goes through the columns in the same order as writeSql, so the numbers match its parameters. The
// count returned lets the caller bind the rowid right after them.
int RecordsetState::bindAssigned(const StatementLease& stmt) const {
    int n = 0;
    for (int i = 0; i < cols.size(); ++i)
        if (changed[i]) stmt.bind(++n, buffer[i]);
    return n;
}

void Recordset::Update() {
    RecordsetState& s = state();
    if (s.editMode == dbEditNone) throw DbError::make(dberr::UpdateWithoutEdit);
    const bool assigns = s.changed.contains(true);
    DbConnection& c = *s.conn;
    if (s.editMode == dbEditAdd) {
        const QString sql = s.writeSql(true);
        StatementLease st = c.cached(sql, DbActivity::Write);
        c.checkTableLocks(st.tables(), dberr::TableLockedRead);
        s.bindAssigned(st);
        // Read directly before the write, so that wroteOneRow compares the state on either side of
        // this one statement.
        const ReadStamp before = c.readStamp();
        s.wroteOneRow(before, c.run(st.get(), DbActivity::Write));
        st.release();
        Row r;
        // Must be read before this connection inserts anything else, as SQLite keeps just the
        // latest rowid.
        r.rowid = sqlite3_last_insert_rowid(c.handle());
        r.serial = s.nextSerial++;
        r.epoch = s.readNow();
        if (s.storedAsBuffered(true)) r.values = s.bufferAsRead();
        else if (!s.fetchRow(r.rowid, &r.values)) {
            // The row cannot be found again, so the buffer stands in for it. Epoch 0 makes a later
            // Edit read it from the table.
            r.values = s.buffer;
            r.epoch = 0;
        }
        // A position at the end stays there and does not fall on the new row: with three rows and
        // pos 3, the count becomes 4 and pos follows to 4. A current row stays current, and
        // LastModified leads to the new one.
        bool atEnd = s.pos >= s.count();
        s.appendRow(std::move(r));
        if (atEnd) s.pos = s.count();
        s.lastModified = s.rows.back().serial;
        if (s.type == dbOpenTable) s.orderDirty = true;
        s.endEdit();
        return;
    }
    // Still the row that Edit was called on, since a move would have ended the edit.
    Row& row = s.rows[size_t(s.pos)];
    // Edit took no lock in this mode, so another's edit of the same row is noticed here, before
    // anything is written.
    if (s.lockEdits == dbOptimistic && !s.baseIsTemp &&
        c.locks().probe(LockFile::rowByte(s.baseTable, row.rowid), true) != LockFile::Result::Taken)
        throw DbError::make(dberr::SaveLocked);
    // The compare with the row as Edit read it and the write are one step, so
    // that no other terminal's change can come between them.
    c.asOneWrite([&] {
        // When the connection vouches that nothing has changed since Edit, the second read of the
        // row is saved.
        if (!c.stillAsRead(s.editRead)) {
            QVector<QVariant> stored;
            const ReadStamp stamp = c.readStamp();
            if (!s.fetchRow(row.rowid, &stored)) {
                s.endEdit();
                throw DbError::make(dberr::RecordDeleted);
            }
            for (int i = 0; i < s.cols.size(); ++i) {
                // Other columns are left out, because fetchRow gives Null for them and they would
                // always seem changed.
                if (s.cols[i].updatable && stored[i] != s.editOriginal[i]) {
                    s.editOriginal = stored;  // a repeated Update overwrites
                    s.editRead = stamp;
                    throw DbError::make(dberr::ConcurrentChange);
                }
            }
        }
        // An Update without assignments still reports a deleted or changed row, but writes
        // nothing.
        if (!assigns) return;
        StatementLease st = c.cached(s.writeSql(false), DbActivity::Write);
        c.checkTableLocks(st.tables(), dberr::TableLockedRead);
        const int bound = s.bindAssigned(st);
        sqlite3_bind_int64(st.get(), bound + 1, row.rowid);
        const ReadStamp before = c.readStamp();
        const qint64 changed = c.run(st.get(), DbActivity::Write);
        // No row has this rowid any more, so it was deleted after the check or the check was
        // skipped.
        if (changed == 0) {
            s.endEdit();
            throw DbError::make(dberr::RecordDeleted);
        }
        s.wroteOneRow(before, changed);
    });
    if (assigns) {
        // Assigning the INTEGER PRIMARY KEY moves the row: after a change from 7 to 12 it must be
        // read, locked and written under 12. The position maps still know it as 7 and are dropped.
        if (s.rowidAlias >= 0 && s.changed[s.rowidAlias] && s.buffer[s.rowidAlias].isValid()) {
            row.rowid = s.buffer[s.rowidAlias].toLongLong();
            s.positionsValid = false;
        }
        QVector<QVariant> fresh;
        row.epoch = s.readNow();
        if (s.storedAsBuffered(false)) {
            row.values = s.bufferAsRead();
        } else if (s.fetchRow(row.rowid, &fresh)) {
            for (int i = 0; i < s.cols.size(); ++i)
                if (s.cols[i].updatable) row.values[i] = fresh[i];
        } else {
            // The row cannot be read back; its old values stay in memory, and epoch 0 has the next
            // Edit go to the table.
            row.epoch = 0;
        }
    }
    s.lastModified = row.serial;
    // The write may have changed an index column, so the row's place may be another.
    if (s.type == dbOpenTable && assigns) s.orderDirty = true;
    s.endEdit();
}

void Recordset::keepStored(const QString& name) {
    RecordsetState& s = state();
    // An added row is refused, because there is no stored value to go back to.
    if (s.editMode != dbEditInProgress) throw DbError::make(dberr::UpdateWithoutEdit);
    const int index = Fields(name).m_index;
    s.buffer[index] = s.editOriginal[index];
    // With the flag cleared Update leaves the column out, as if it had not been assigned.
    s.changed[index] = false;
}

void Recordset::CancelUpdate() {
    RecordsetState& s = state();
    if (s.editMode == dbEditNone) throw DbError::make(dberr::UpdateWithoutEdit);
    // Assignments went to the buffer alone, so the row in memory needs no undoing.
    s.endEdit();
}

void Recordset::Delete() {
    RecordsetState& s = state();
    if (s.readOnly() || (s.options & dbAppendOnly)) throw DbError::make(dberr::ReadOnly);
    s.requireCurrent();
    s.endEdit();
    DbConnection& c = *s.conn;
    Row& row = s.rows[size_t(s.pos)];
    // Probes the row's lock without keeping it, in either lock mode; a temporary table has no row
    // locks to look at.
    LockFile::Result held = s.baseIsTemp ? LockFile::Result::Taken
                                         : c.locks().probe(LockFile::rowByte(s.baseTable, row.rowid), true);
    if (held == LockFile::Result::HeldInThisProcess) throw DbError::make(dberr::LockedThisMachine);
    if (held == LockFile::Result::HeldByOther) throw DbError::make(dberr::RowLocked);
    StatementLease st =
        c.cached(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quoteIdentifier(s.baseTable)), DbActivity::Write);
    c.checkTableLocks(st.tables(), dberr::TableLockedRead);
    sqlite3_bind_int64(st.get(), 1, row.rowid);
    qint64 n = c.run(st.get(), DbActivity::Write);
    st.release();
    // The following rows move up by one, so pos now names the row after the deleted one.
    // currentDeleted tells the moves and find to count from there.
    s.rows.erase(s.rows.begin() + s.pos);
    s.positionsValid = false;
    s.currentDeleted = true;
    // Thrown last, so a row that someone else had already deleted leaves this recordset in the
    // same state as a successful Delete.
    if (n == 0) throw DbError::make(dberr::RecordDeleted);
}

int Recordset::LockEdits() const { return state().lockEdits; }

void Recordset::setLockEdits(int mode) {
    RecordsetState& s = state();
    // Whether a row lock is held was settled at Edit, so the mode cannot change while an edit is
    // open.
    if (s.editMode != dbEditNone) throw DbError::make(dberr::InvalidOperation);
    s.lockEdits = mode == dbOptimistic ? dbOptimistic : dbPessimistic;
}

void Recordset::Requery() {
    RecordsetState& s = state();
    // Ends the edit before the rows it refers to are replaced. The index, the options and the deny
    // locks stay in force, while bookmarks taken earlier no longer find a row.
    s.endEdit();
    s.load();
    s.noMatch = false;
}
