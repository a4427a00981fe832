#pragma once
// The database layer's error: the old engine's error number and its text.
// Every call of the layer that fails throws a DbError; screens catch it and
// answer by number, as they answered the engine's errors.
#include <QString>
#include <exception>
#include <string>

namespace dberr {
// The numbers this layer raises, with where it raises them.
enum : int {
    ObjectNotSet = 91,          // a call on a database, recordset or query that is not open
    InvalidUseOfNull = 94,      // a Null read where a value must be
    ReservedError = 3000,       // an engine failure with no number of its own (text from SQLite)
    InvalidArgument = 3001,     // a value or option the call does not take
    DatabaseLocked = 3006,      // the file is locked by another terminal's write while it is opened
    TableExclusive = 3008,      // opening a table another terminal holds with deny-read
    TableExists = 3010,         // creating a table or index that exists
    NoCurrentRecord = 3021,     // no current row (BOF, EOF, empty recordset, deleted row)
    DuplicateKey = 3022,        // a unique index or primary key would hold a value twice
    FileNotFound = 3024,        // opening a database file that does not exist
    ReadOnly = 3027,            // writing through a read-only database or recordset
    NoTransaction = 3034,       // CommitTrans or Rollback without BeginTrans
    DiskError = 3043,           // disk or I/O failure
    FileInUse = 3045,           // an exclusive open while others have the file open
    LockFileUnavailable = 3050, // the lock file beside the database cannot be opened for the lock asked for
    TextAfterStatement = 3142,  // Execute given more than one statement
    NoCurrentIndex = 3019,      // Seek on a table-type recordset without an Index
    UpdateWithoutEdit = 3020,   // Update, or a field assignment, without AddNew or Edit
    TooFewParameters = 3061,    // an unknown column or an unset parameter in SQL
    SyntaxError = 3075,         // SQL the engine cannot parse
    ObjectNotFound = 3078,      // no such table or query (also an empty source)
    InvalidSqlStatement = 3129, // an SQL text that holds no statement
    UndefinedFunction = 3085,   // a function the engine does not know
    InvalidBookmark = 3159,     // a bookmark of another recordset or of a deleted row
    FieldTooSmall = 3163,       // a text longer than its column's size
    FieldNotUpdatable = 3164,   // assigning a computed or read-only column
    RecordDeleted = 3167,       // editing, updating or deleting a row another terminal deleted
    SaveLocked = 3186,          // saving a row another terminal holds locked (optimistic)
    ReadLocked = 3187,          // reading while another terminal holds the file locked
    LockedThisMachine = 3188,   // a row locked by another connection of this program
    TableLockedWrite = 3189,    // writing a table another terminal holds with deny-write
    ConcurrentChange = 3197,    // the row changed since Edit read it
    ForeignKey = 3201,          // a related row is required
    CommitLocked = 3218,        // commit refused: other terminals are reading
    InvalidOperation = 3219,    // a move or bookmark a forward-only recordset cannot do
    RowLocked = 3260,           // editing or writing while another terminal holds the row or file
    TableLockedRead = 3261,     // SQL reading a table another terminal holds with deny-read
    TableInUse = 3262,          // a deny-read/deny-write open while another terminal holds the table
    ItemNotFound = 3265,        // no such field or index in the collection
    NullNotAllowed = 3314,      // a required column left Null
    ValidationRule = 3317,      // a check constraint failed
    NotADatabase = 3343,        // the file is no database
    OpenedExclusively = 3356,   // opening a file another terminal holds exclusively
    DatabaseExists = 3204,      // creating or compacting into a file that exists
    NotSupported = 3251,        // Seek or Index on a recordset that is not table-type, Find on forward-only
    ObjectClosed = 3420,        // a call on a recordset or query after Close
    TypeMismatch = 3421,        // a value that does not convert to the column's type
};
}  // namespace dberr

// The standard text of an engine error number (Japanese, as the engine gave it);
// "" for numbers the layer does not know.
QString dbErrorText(int number);

class DbError : public std::exception {
public:
    DbError(int number, const QString& description);
    // The standard text of the number, with the object name filled in where it has one.
    static DbError make(int number, const QString& objectName = QString());

    int number() const { return m_number; }
    QString description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    std::string m_what;
};
