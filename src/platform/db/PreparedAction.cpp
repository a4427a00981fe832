#include "platform/db/PreparedAction.h"

#include "platform/db/BoundValues.h"
#include "platform/db/Database.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

struct PreparedAction::State {
    std::shared_ptr<DbConnection> conn;
    QString sql;  // as the caller wrote it
    int options = 0;
    // The statement of the text as rewritten for the connection's names of count `names`,
    // where the connection's cache keeps it (gone when the cache lets it go).
    std::weak_ptr<CachedStatement> kept;
    quint64 names = 0;

    // The statement for the schema as it is now, refused as Execute refuses its text.
    StatementLease make() {
        DbConnection& c = *conn;
        kept.reset();
        const bool asWritten = options & dbSQLPassThrough;
        const quint64 namesBefore = asWritten ? 0 : c.currentNames();
        const QString text = asWritten ? sql : c.rewrite(sql, QStringList(), nullptr);
        const quint64 madeFor = asWritten ? 0 : c.currentNames();
        if (c.readOnly()) throw DbError::make(dberr::ReadOnly);
        StatementLease st = c.cached(text, DbActivity::Write);
        if (st.textAfter()) throw DbError::make(dberr::TextAfterStatement);
        // Kept only when the names did not change while the text was spelled: a text
        // spelled from names gone since is made anew at the next run.
        if (namesBefore == madeFor) kept = st.entry();
        names = madeFor;
        return st;
    }
    // The statement kept for this text when it still fits the connection's names (loaded
    // anew, as Execute's rewriting loads them at every call), else the text's made anew.
    StatementLease statement() {
        const bool fits = (options & dbSQLPassThrough) || conn->currentNames() == names;
        StatementLease st = fits ? StatementLease::again(kept.lock()) : StatementLease();
        if (st) {
            conn->joinTransaction();
            return st;
        }
        return make();
    }
};

PreparedAction::PreparedAction() = default;
PreparedAction::PreparedAction(std::unique_ptr<State> state) : d(std::move(state)) {}
PreparedAction::~PreparedAction() = default;
PreparedAction::PreparedAction(PreparedAction&& other) noexcept = default;
PreparedAction& PreparedAction::operator=(PreparedAction&& other) noexcept = default;

bool PreparedAction::isFor(const Database& db) const { return d && d->conn == db.d; }

void PreparedAction::Execute(const QVariantList& params) {
    if (!d) throw DbError::make(dberr::ObjectNotSet);
    DbConnection& c = *d->conn;
    c.requireOpen();
    StatementLease st = d->statement();
    c.checkTableLocks(st.tables(), dberr::TableLockedRead);
    const BoundValues bound(st.get(), params, qMin<qsizetype>(sqlite3_bind_parameter_count(st.get()), params.size()));
    c.recordsAffected = c.run(st.get(), DbActivity::Write);
    if (st.tables().changesSchema) c.schemaChanged();
}

PreparedAction Database::PrepareAction(const QString& sql, int options) {
    conn();
    auto state = std::make_unique<PreparedAction::State>();
    state->conn = d;
    state->sql = sql;
    state->options = options;
    state->make();
    return PreparedAction(std::move(state));
}
