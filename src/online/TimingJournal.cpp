/*
 * Keeps received timing records in a database file of their own, so that those not yet dealt with
 * survive a restart. A row starts in state 0 (waiting) and moves to 2 (set aside, with a reason)
 * or 3 (done); opening the file clears out finished rows of earlier days. Database errors do not
 * leave TimingJournal: they show as a 0, a false or a short list. JournalInSave attaches the same
 * file to the meet database, so that a save can mark its records done in its own transaction.
 */
#include "online/TimingJournal.h"

#include <QDir>
#include <QFileInfo>

#include "common/ProgramFolder.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace {

const QString kTable = QStringLiteral("受信記録");
const QString kAlias = QStringLiteral("tbxjournal");
// Fixed width with the largest unit first, so comparing the stored text compares the times:
// 23:59:59.999 of one day sorts before 00:00:00.000 of the next. The day limits in the queries
// rely on this.
const QString kStamp = QStringLiteral("yyyy/MM/dd HH:mm:ss.zzz");

// For 3 it gives "?,?,?", to be filled by idList() of the same ids. Both users return early on an
// empty list.
QString placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QVariantList idList(const QList<qint64>& ids) {
    QVariantList values;
    for (qint64 id : ids) values << id;
    return values;
}

}  // namespace

QString TimingJournal::defaultPath() { return QDir(gsAppPath).filePath(QStringLiteral("TBXRECV.MDB")); }

TimingJournal::TimingJournal(const QString& path) : m_path(path), m_owner(path + QStringLiteral(".owner")) {
    // Zero keeps a lock from going stale by age alone; otherwise a second program could take the
    // file from one that has been running for a while.
    m_owner.setStaleLockTime(0);
    if (!m_owner.tryLock(0)) {
        m_problem = QStringLiteral("受信記録ファイルは他のプログラムが使用中です。");
        return;
    }
    try {
        const bool fresh = !QFileInfo::exists(path);
        m_db = fresh ? m_ws.CreateDatabase(path) : m_ws.OpenDatabase(path);
        // Its own journal file is kept between writes: one file made and removed less per record.
        m_db.Execute(QStringLiteral("PRAGMA journal_mode = PERSIST"));
        // Tested apart from `fresh`, so a file that was created but did not get its table is
        // completed at the next start.
        if (!m_db.TableExists(kTable))
            m_db.ExecuteScript(QStringLiteral("CREATE TABLE 受信記録 (番号 INTEGER PRIMARY KEY, 受信日時 TEXT NOT NULL,"
                                              " 記録 TEXT NOT NULL, 状態 INTEGER NOT NULL DEFAULT 0, 理由 TEXT)"));
        // What was done or set aside on an earlier day has been seen.
        m_db.Execute(QStringLiteral("DELETE FROM 受信記録 WHERE 状態 <> 0 AND 受信日時 < ?"),
                     {QDate::currentDate().startOfDay().toString(kStamp)});
    } catch (const DbError& e) {
        m_problem = e.description();
        // Drops a half-prepared database, so that later calls find the journal closed and do not
        // work on it.
        m_db = Database();
    }
}

TimingJournal::~TimingJournal() {
    try {
        if (m_db.isOpen()) m_db.Close();
    } catch (const DbError&) {
    }
}

// Returns the new record's id, or 0 when it could not be stored; real ids start at 1.
qint64 TimingJournal::add(const QString& text, const QDateTime& received) {
    if (!isOpen()) return 0;
    try {
        // The highest id is read once, at the first add. With 41 as the highest the next is 42; an
        // empty table gives NULL, which reads as 0, so numbering starts at 1.
        if (m_nextId == 0) {
            Recordset last = m_db.OpenRecordset(QStringLiteral("SELECT MAX(番号) FROM 受信記録"), dbOpenSnapshot);
            m_nextId = last.Fields(0).Value().toLongLong() + 1;
        }
        m_db.Execute(QStringLiteral("INSERT INTO 受信記録 (番号, 受信日時, 記録, 状態) VALUES (?, ?, ?, 0)"),
                     {m_nextId, received.toString(kStamp), text});
        // The number moves on only after the insert succeeded, so a failed add leaves it for the
        // next record.
        return m_nextId++;
    } catch (const DbError& e) {
        m_problem = e.description();
        return 0;
    }
}

// `where` is joined into the SQL as it stands, so values belong in `params`. Rows come back in id
// order, and those read before an error are still returned.
QList<TimingJournal::Entry> TimingJournal::select(const QString& where, const QVariantList& params) const {
    QList<Entry> entries;
    if (!isOpen()) return entries;
    try {
        Database db = m_db;
        for (Recordset rs = db.OpenRecordset(
                 QStringLiteral("SELECT 番号, 受信日時, 記録, 状態, 理由 FROM 受信記録 ") + where + QStringLiteral(" ORDER BY 番号"),
                 params, dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext())
            entries.append({rs.Fields(0).Value().toLongLong(), rs.Fields(2).Value().toString(),
                            QDateTime::fromString(rs.Fields(1).Value().toString(), kStamp), rs.Fields(3).Value().toInt(),
                            rs.Fields(4).Value().toString()});
    } catch (const DbError&) {
    }
    return entries;
}

QList<TimingJournal::Entry> TimingJournal::waiting() const {
    return select(QStringLiteral("WHERE 状態 = 0"), {});
}

// The day is that of receipt, not of setting aside. It runs from its own midnight up to, but not
// including, the next one.
QList<TimingJournal::Entry> TimingJournal::setAsideOn(const QDate& day) const {
    return select(QStringLiteral("WHERE 状態 = 2 AND 受信日時 >= ? AND 受信日時 < ?"),
                  {day.startOfDay().toString(kStamp), day.addDays(1).startOfDay().toString(kStamp)});
}

QList<TimingJournal::Entry> TimingJournal::all() const { return select(QString(), {}); }

bool TimingJournal::setAside(qint64 id, const QString& reason) {
    if (!isOpen()) return false;
    try {
        m_db.Execute(QStringLiteral("UPDATE 受信記録 SET 状態 = 2, 理由 = ? WHERE 番号 = ?"), {reason, id});
        return true;
    } catch (const DbError& e) {
        m_problem = e.description();
        return false;
    }
}

bool TimingJournal::done(const QList<qint64>& ids) {
    // With nothing to mark, an open journal counts as success.
    if (!isOpen() || ids.isEmpty()) return isOpen();
    try {
        m_db.Execute(QStringLiteral("UPDATE 受信記録 SET 状態 = 3 WHERE 番号 IN (%1)").arg(placeholders(ids.size())),
                     idList(ids));
        return true;
    } catch (const DbError& e) {
        m_problem = e.description();
        return false;
    }
}

// ---------------------------------------------------------------- inside a save

JournalInSave::JournalInSave(TimingJournal* journal, Database& meet, bool needed) : m_meet(meet) {
    // To be made before the save's transaction begins, because SQLite refuses to change
    // `synchronous` inside one.
    if (!journal || !journal->isOpen() || !needed) return;
    try {
        m_meet.Attach(journal->path(), kAlias);
        m_attached = true;
        // A saved result and the journal's word that it is saved reach the disk together.
        m_meet.Execute(QStringLiteral("PRAGMA %1.synchronous = FULL").arg(kAlias));
        // This mode belongs to a connection, so the setting made when the journal was opened does
        // not reach the meet's connection.
        m_meet.Execute(QStringLiteral("PRAGMA %1.journal_mode = PERSIST").arg(kAlias));
    } catch (const DbError&) {
        // The save goes on without: its records are marked done after it (attached() false).
        if (m_attached) {
            try {
                // Reached when the attach worked but a setting failed; detaching frees the alias
                // for the next save.
                m_meet.Detach(kAlias);
            } catch (const DbError&) {
            }
        }
        m_attached = false;
    }
}

JournalInSave::~JournalInSave() {
    if (!m_attached) return;
    try {
        m_meet.Detach(kAlias);
    } catch (const DbError&) {
    }
}

// Errors are let through here, so the save learns that its records were not marked. When not
// attached it does nothing, and the caller has to check attached() and use done() afterwards.
void JournalInSave::markDone(const QList<qint64>& ids) {
    if (!m_attached || ids.isEmpty()) return;
    m_meet.Execute(QStringLiteral("UPDATE %1.受信記録 SET 状態 = 3 WHERE 番号 IN (%2)").arg(kAlias, placeholders(ids.size())),
                   idList(ids));
}
