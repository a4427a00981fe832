#pragma once
// The old engine's option constants, with their old values.

enum RecordsetTypeEnum : int {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
    dbOpenForwardOnly = 8,
};

enum RecordsetOptionEnum : int {
    dbDenyWrite = 1,
    dbDenyRead = 2,
    dbReadOnly = 4,
    dbAppendOnly = 8,
    // The SQL goes to the engine as written: SQLite's own dialect with every name spelled
    // as the file stores it. The layer neither rewrites it nor reads the schema's names,
    // so a connection that reads one statement and closes stays cheap. Such a
    // recordset is read-only.
    dbSQLPassThrough = 64,
    dbFailOnError = 128,
    dbForwardOnly = 256,
    dbSeeChanges = 512,
};

enum LockTypeEnum : int {
    dbPessimistic = 2,  // a row is locked from Edit until Update (the default)
    dbOptimistic = 3,   // a row is locked only while Update writes it
};
