#pragma once
// The values of one run of a statement, bound to its parameters in order: the texts put
// side by side into one buffer in UTF-8 and the bytes left where the caller holds them,
// so that SQLite reads both in place instead of copying each (a job writing thousands of
// rows binds hundreds of thousands of texts). Every other value is bound as bindValue
// binds it. The values and this object must outlive the run; the statement's bindings
// are cleared when this object goes, so the statement never keeps a pointer into them.
#include <sqlite3.h>

#include <QVariantList>

#include <memory>

class BoundValues {
public:
    // Binds the first `count` values to parameters 1..count of `stmt`.
    BoundValues(sqlite3_stmt* stmt, const QVariantList& values, qsizetype count);
    ~BoundValues();
    BoundValues(const BoundValues&) = delete;
    BoundValues& operator=(const BoundValues&) = delete;

private:
    sqlite3_stmt* m_stmt;
    std::unique_ptr<char[]> m_texts;  // every text of the run in UTF-8, one after another
};
