/*
 * Keeps received timing records, their races, the operator's decisions and the cells written in an
 * SQLite file that one program holds at a time. The constructor takes the owner lock, opens the
 * file, adds missing tables and columns and drops old rows; if that fails the database stays
 * closed, and later calls give false, 0 or an empty list. A record starts in state 0 (waiting) and
 * moves to 2 (set aside) or 3 (done), while write errors leave their text in m_problem.
 * JournalInSave ties the journal to a save of the meet: markSaved writes proof rows inside the
 * meet's transaction, committed marks the records done after it, and a later save deletes those
 * proofs. After a crash, doneWhereSaved compares the proofs with the records still waiting.
 */
#include "online/races/TimingJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include "common/MeetSchema.h"
#include "common/ProgramFolder.h"
#include "common/SchemaSql.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

// The statements below spell these table names out again, so a change to a constant alone does not
// rename its table.
const QString kTable = QStringLiteral("受信記録");
const QString kIdentityTable = QStringLiteral("受信記録ファイル");
const QString kRaceTable = QStringLiteral("受信レース");
const QString kWrittenTable = QStringLiteral("受信書込");
// Zero-padded and ordered from year to millisecond, so that comparing stamps as text in SQL
// compares them as times: 09:05:00.000 sorts before 10:00:00.000 of the same day. The meet's proof
// rows hold this text too, and doneWhereSaved matches on it, so another format would no longer
// match the rows already stored.
const QString kStamp = QStringLiteral("yyyy/MM/dd HH:mm:ss.zzz");

// For an IN list: 3 gives "?,?,?". An empty list gives empty text, so callers leave or skip the
// statement before building one with no ids.
QString placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// An empty text is kept as NULL; on reading, toString() of NULL gives the empty text back.
QVariant nullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// A place as kept: the meet's identity, the event number and the heat (Null for none).
RecordPlace placeOf(const QVariant& meet, const QVariant& eventNo, const QVariant& heat) {
    // The event number alone decides whether there is a heat: NULL there means none, whatever the
    // heat column holds.
    RecordPlace place;
    place.meet = meet.toString();
    if (!eventNo.isNull()) place.heat = RaceHeat{eventNo.toInt(), heat.toInt()};
    return place;
}

// Values in the order of the ids, to be appended after the parameters that stand before the IN
// list in the statement.
QVariantList idList(const QList<qint64>& ids) {
    QVariantList values;
    for (qint64 id : ids) values << id;
    return values;
}

}  // namespace

QString TimingJournal::defaultPath() { return QDir(gsAppPath).filePath(QStringLiteral("TBXRECV.MDB")); }

TimingJournal::TimingJournal(const QString& path) : m_path(path), m_owner(path + QStringLiteral(".owner")) {
    // With 0, Qt does not take a lock for abandoned because of its age. The default of 30 seconds
    // could let another program treat the lock of a long-running holder as stale.
    m_owner.setStaleLockTime(0);
    // Does not wait for the holder. Returning here leaves m_db closed, so isOpen() is false and
    // the file has not been touched.
    if (!m_owner.tryLock(0)) {
        m_problem = QStringLiteral("受信記録ファイルは他のプログラムが使用中です。");
        return;
    }
    try {
        // Asked before opening, because creating the database makes the file, and under the owner
        // lock, so that two programs do not both create it.
        const bool fresh = !QFileInfo::exists(path);
        m_db = fresh ? m_ws.CreateDatabase(path) : m_ws.OpenDatabase(path);
        // Only this program uses the file (the owner lock): it holds it from its first
        // write, and writes ahead into its log, which one sync per write makes durable
        // (the connection's synchronous = FULL). Held before the log is first used,
        // the log's index stays in this program's memory.
        m_db.Execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        m_db.Execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        if (!m_db.TableExists(kTable))
            m_db.ExecuteScript(QStringLiteral("CREATE TABLE 受信記録 (番号 INTEGER PRIMARY KEY, 受信日時 TEXT NOT NULL,"
                                              " 記録 TEXT NOT NULL, 状態 INTEGER NOT NULL DEFAULT 0, 理由 TEXT,"
                                              " レース INTEGER)"));
        openIdentity();
        // Has to come before the deletions: they use the race column and the two race tables,
        // which an older file gets only here.
        openRaces();
        // What was done or set aside on an earlier day has been seen; so has a race none
        // of the records left names, unless it is the race going on.
        m_db.Execute(QStringLiteral("DELETE FROM 受信記録 WHERE 状態 <> 0 AND 受信日時 < ?"),
                     {QDate::currentDate().startOfDay().toString(kStamp)});
        // Runs after old records are gone, so that their races count as unnamed. With races 3, 4
        // and 5 and a record left of race 4, race 3 goes and 5 stays as the highest. The IS NOT
        // NULL matters: one NULL in a NOT IN list makes the test never true, and no race would be
        // deleted.
        m_db.Execute(QStringLiteral("DELETE FROM 受信レース WHERE レース < (SELECT MAX(レース) FROM 受信レース)"
                                    " AND レース NOT IN (SELECT レース FROM 受信記録 WHERE レース IS NOT NULL)"));
        // Follows the deletion of races, so that the cells written by a race just dropped go with
        // it.
        m_db.Execute(QStringLiteral("DELETE FROM 受信書込 WHERE レース NOT IN (SELECT レース FROM 受信レース)"));
    } catch (const DbError& e) {
        // The file may have opened before a later step failed. Putting an empty Database in its
        // place makes isOpen() false, so that no method works on a half-prepared journal.
        m_problem = e.description();
        m_db = Database();
    }
}

// The identity of the file, made once: a journal of an earlier version gets one when
// first opened.
void TimingJournal::openIdentity() {
    // The table holds one row: it is read when present, and written only when the table is empty.
    if (!m_db.TableExists(kIdentityTable))
        m_db.ExecuteScript(QStringLiteral("CREATE TABLE 受信記録ファイル (識別 TEXT NOT NULL)"));
    Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT 識別 FROM 受信記録ファイル"), dbOpenSnapshot);
    if (!rs.Eof()) {
        m_identity = rs.Fields(0).Value().toString();
        return;
    }
    // Record numbers are unique only within one file, so the meet's proof rows carry this identity
    // to tell record 7 of one journal from record 7 of another.
    m_identity = QUuid::createUuid().toString(QUuid::WithBraces);
    m_db.Execute(QStringLiteral("INSERT INTO 受信記録ファイル (識別) VALUES (?)"), {m_identity});
}

// The races of the records, and where each record and race belongs: a journal of an
// earlier version gets them when first opened (its records belong to no race).
void TimingJournal::openRaces() {
    // New and older files both pass through here, and columns already present are skipped. SQLite
    // adds a NOT NULL column only with a default that is not NULL; the 0 given here reads back as
    // no decision.
    addColumns(kTable, {{QStringLiteral("レース"), QStringLiteral("INTEGER")},
                        {QStringLiteral("大会"), QStringLiteral("TEXT")},
                        {QStringLiteral("競技番号"), QStringLiteral("INTEGER")},
                        {QStringLiteral("組"), QStringLiteral("INTEGER")},
                        {QStringLiteral("判断"), QStringLiteral("INTEGER NOT NULL DEFAULT 0")},
                        {QStringLiteral("判断競技番号"), QStringLiteral("INTEGER")},
                        {QStringLiteral("判断組"), QStringLiteral("INTEGER")},
                        {QStringLiteral("判断水路"), QStringLiteral("INTEGER")},
                        {QStringLiteral("判断セル"), QStringLiteral("INTEGER")},
                        {QStringLiteral("判断前"), QStringLiteral("TEXT")},
                        {QStringLiteral("判断後"), QStringLiteral("TEXT")}});
    if (!m_db.TableExists(kRaceTable))
        m_db.ExecuteScript(QStringLiteral("CREATE TABLE 受信レース (レース INTEGER PRIMARY KEY,"
                                          " リセット INTEGER NOT NULL, 競技番号 INTEGER, 組 INTEGER)"));
    addColumns(kRaceTable, {{QStringLiteral("大会"), QStringLiteral("TEXT")},
                            {QStringLiteral("大会名"), QStringLiteral("TEXT")}});
    // The key is race, heat, lane and cell together, so that INSERT OR REPLACE in noteWritten
    // keeps just the last value a race wrote into a cell.
    if (!m_db.TableExists(kWrittenTable))
        m_db.ExecuteScript(QStringLiteral("CREATE TABLE 受信書込 (レース INTEGER NOT NULL, 競技番号 INTEGER NOT NULL,"
                                          " 組 INTEGER NOT NULL, 水路 INTEGER NOT NULL, セル INTEGER NOT NULL, 値 TEXT,"
                                          " PRIMARY KEY (レース, 競技番号, 組, 水路, セル))"));
}

// Table, column and type go into the SQL as plain text, since they cannot be bound as parameters;
// pass only fixed names.
void TimingJournal::addColumns(const QString& table, const QList<std::pair<QString, QString>>& columns) {
    QSet<QString> present;
    // In the rows of table_info, field 0 is the column's position and field 1 its name.
    for (Recordset rs = m_db.OpenRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(table), dbOpenSnapshot);
         !rs.Eof(); rs.MoveNext())
        present.insert(rs.Fields(1).Value().toString());
    for (const auto& [name, type] : columns)
        if (!present.contains(name))
            m_db.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, name, type));
}

// An exception must not leave a destructor, so a failing close is swallowed. m_owner is declared
// before m_db and so destroyed after it: the lock is released only once the database is closed.
TimingJournal::~TimingJournal() {
    try {
        if (m_db.isOpen()) m_db.Close();
    } catch (const DbError&) {
    }
}

qint64 TimingJournal::add(const QString& text, const QDateTime& received, const TimingRaces::Race* race) {
    return insert(text, received, kWaiting, QString(), race);
}

// Replaces the whole row of the race's number, so the caller must pass the race complete. It
// catches nothing: insert and keepPlace call it inside their transaction and handle the DbError.
void TimingJournal::writeRace(const TimingRaces::Race& race) {
    const std::optional<RaceHeat>& heat = race.place.heat;
    m_db.Execute(QStringLiteral("INSERT OR REPLACE INTO 受信レース (レース, リセット, 競技番号, 組, 大会, 大会名)"
                                " VALUES (?, ?, ?, ?, ?, ?)"),
                 {race.number, race.fromReset ? 1 : 0, heat ? QVariant(heat->eventNo) : QVariant(),
                  heat ? QVariant(heat->heat) : QVariant(), nullIfEmpty(race.place.meet), nullIfEmpty(race.meetName)});
}

// Race and records change in one transaction, so the file cannot hold a race in its new heat with
// its records still in the old one. True means the write succeeded, not that each id had a row.
bool TimingJournal::keepPlace(const TimingRaces::Race* race, const QList<qint64>& ids, const RecordPlace& place) {
    if (!isOpen()) return false;
    try {
        Transaction tx(m_ws);
        if (race) writeRace(*race);
        // The three place values are bound first and the ids after them, in the order of the
        // question marks. A place without a heat sets both number columns to NULL.
        if (!ids.isEmpty())
            m_db.Execute(QStringLiteral("UPDATE 受信記録 SET 大会 = ?, 競技番号 = ?, 組 = ? WHERE 番号 IN (%1)")
                             .arg(placeholders(ids.size())),
                         QVariantList{nullIfEmpty(place.meet), place.heat ? QVariant(place.heat->eventNo) : QVariant(),
                                      place.heat ? QVariant(place.heat->heat) : QVariant()} +
                             idList(ids));
        tx.Commit();
        return true;
    } catch (const DbError& e) {
        m_problem = e.description();
        return false;
    }
}

// An error while reading ends the list at the rows read so far and, unlike the writes, leaves
// problem() as it was.
std::vector<TimingRaces::Written> TimingJournal::written() const {
    std::vector<TimingRaces::Written> written;
    if (!isOpen()) return written;
    try {
        Database db = m_db;
        for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT レース, 競技番号, 組, 水路, セル, 値 FROM 受信書込"),
                                             dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext())
            written.push_back({rs.Fields(0).Value().toLongLong(),
                               RaceHeat{rs.Fields(1).Value().toInt(), rs.Fields(2).Value().toInt()},
                               rs.Fields(3).Value().toInt(), rs.Fields(4).Value().toInt(), rs.Fields(5).Value().toString()});
    } catch (const DbError&) {
    }
    return written;
}

// Race 0 stands for no race, so there is nothing to remember the value under and the call gives
// false.
bool TimingJournal::noteWritten(const TimingRaces::Written& w) {
    if (!isOpen() || w.race <= 0) return false;
    try {
        m_db.Execute(QStringLiteral("INSERT OR REPLACE INTO 受信書込 (レース, 競技番号, 組, 水路, セル, 値)"
                                    " VALUES (?, ?, ?, ?, ?, ?)"),
                     {w.race, w.heat.eventNo, w.heat.heat, w.lane, w.cell, w.value});
        return true;
    } catch (const DbError& e) {
        m_problem = e.description();
        return false;
    }
}

// In ascending order of race number, so the last one is the highest, the race the constructor
// keeps even when no record names it.
std::vector<TimingRaces::Race> TimingJournal::races() const {
    std::vector<TimingRaces::Race> races;
    if (!isOpen()) return races;
    try {
        Database db = m_db;
        for (Recordset rs = db.OpenRecordset(
                 QStringLiteral("SELECT レース, リセット, 競技番号, 組, 大会, 大会名 FROM 受信レース ORDER BY レース"),
                 dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext()) {
            TimingRaces::Race r;
            r.number = rs.Fields(0).Value().toLongLong();
            r.fromReset = rs.Fields(1).Value().toInt() != 0;
            r.place = placeOf(rs.Fields(4).Value(), rs.Fields(2).Value(), rs.Fields(3).Value());
            r.meetName = rs.Fields(5).Value().toString();
            races.push_back(r);
        }
    } catch (const DbError&) {
    }
    return races;
}

// The row starts as set aside, so waiting() does not return it and it cannot come back as a record
// to apply.
bool TimingJournal::noteFault(const QString& fault, const QDateTime& at) {
    return insert(QString(), at, kSetAside, fault) != 0;
}

bool TimingJournal::keepRefused(const QString& received, const QString& fault, const QDateTime& at) {
    return insert(received, at, kSetAside, fault) != 0;
}

// The one place where record rows are made. Ids start at 1, which leaves 0 free to report a
// failure.
qint64 TimingJournal::insert(const QString& text, const QDateTime& received, State state, const QString& reason,
                             const TimingRaces::Race* race) {
    if (!isOpen()) return 0;
    try {
        // The counter is read from the file at the first write only. MAX over an empty table gives
        // NULL, which reads as 0, so the first id is 1; with 41 as the highest, the next is 42.
        if (m_nextId == 0) {
            Recordset last = m_db.OpenRecordset(QStringLiteral("SELECT MAX(番号) FROM 受信記録"), dbOpenSnapshot);
            m_nextId = last.Fields(0).Value().toLongLong() + 1;
        }
        // The record and its race are on disk together, in one write.
        Transaction tx(m_ws);
        const RecordPlace place = race ? race->place : RecordPlace{};
        m_db.Execute(QStringLiteral("INSERT INTO 受信記録 (番号, 受信日時, 記録, 状態, 理由, レース, 大会, 競技番号, 組)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {m_nextId, received.toString(kStamp), text, int(state), nullIfEmpty(reason),
                      race ? QVariant(race->number) : QVariant(), nullIfEmpty(place.meet),
                      place.heat ? QVariant(place.heat->eventNo) : QVariant(),
                      place.heat ? QVariant(place.heat->heat) : QVariant()});
        if (race) writeRace(*race);
        tx.Commit();
        // The counter moves on only after the commit, so a write that failed leaves its number to
        // the next record.
        return m_nextId++;
    } catch (const DbError& e) {
        m_problem = e.description();
        return 0;
    }
}

// `where` is put into the statement as it stands, with its values in `params`. Fields are read by
// position, so a column added in the middle of the list shifts the indexes below.
QList<TimingJournal::Entry> TimingJournal::select(const QString& where, const QVariantList& params) const {
    QList<Entry> entries;
    if (!isOpen()) return entries;
    try {
        Database db = m_db;
        for (Recordset rs = db.OpenRecordset(
                 QStringLiteral("SELECT 番号, 受信日時, 記録, 状態, 理由, レース, 大会, 競技番号, 組, 判断, 判断競技番号,"
                                " 判断組, 判断水路, 判断セル, 判断前, 判断後 FROM 受信記録 ") +
                     where + QStringLiteral(" ORDER BY 番号"),
                 params, dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext()) {
            RecordDecision decision;
            const int kind = rs.Fields(9).Value().toInt();
            // Any number outside 1 to 3 leaves the default decision, None, instead of being cast
            // to a Kind that does not exist.
            if (kind >= RecordDecision::Yes && kind <= RecordDecision::KeepTyped) {
                decision.kind = RecordDecision::Kind(kind);
                decision.heat = RaceHeat{rs.Fields(10).Value().toInt(), rs.Fields(11).Value().toInt()};
                decision.named = RecordPermission{rs.Fields(12).Value().toInt(), rs.Fields(13).Value().toInt(),
                                                  rs.Fields(14).Value().toString(), rs.Fields(15).Value().toString()};
            }
            // The stamp is field 1 and the text field 2, but Entry takes the text first. A NULL
            // race reads as 0, no race.
            entries.append({rs.Fields(0).Value().toLongLong(), rs.Fields(2).Value().toString(),
                            QDateTime::fromString(rs.Fields(1).Value().toString(), kStamp), rs.Fields(3).Value().toInt(),
                            rs.Fields(4).Value().toString(), rs.Fields(5).Value().toLongLong(),
                            placeOf(rs.Fields(6).Value(), rs.Fields(7).Value(), rs.Fields(8).Value()), decision});
        }
    } catch (const DbError&) {
    }
    return entries;
}

// Includes records that carry a reason from setAsideInLane, as these keep state 0 until their lane
// is saved.
QList<TimingJournal::Entry> TimingJournal::waiting() const {
    return select(QStringLiteral("WHERE 状態 = 0"), {});
}

// From the day's start up to, but not including, the next day's start, so a record stamped exactly
// at midnight is listed on one day only.
QList<TimingJournal::Entry> TimingJournal::setAsideOn(const QDate& day) const {
    return select(QStringLiteral("WHERE 状態 = 2 AND 受信日時 >= ? AND 受信日時 < ?"),
                  {day.startOfDay().toString(kStamp), day.addDays(1).startOfDay().toString(kStamp)});
}

QList<TimingJournal::Entry> TimingJournal::all() const { return select(QString(), {}); }

// Takes effect whatever the record's state, whereas setAsideInLane changes only a record still
// waiting.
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

bool TimingJournal::setAsideInLane(qint64 id, const QString& reason) {
    if (!isOpen()) return false;
    try {
        // Clearing the reason makes done() give state 3 rather than 2. The last condition leaves a
        // row alone that has no reason to clear.
        if (reason.isEmpty())
            m_db.Execute(QStringLiteral("UPDATE 受信記録 SET 理由 = NULL WHERE 番号 = ? AND 状態 = 0 AND 理由 IS NOT NULL"),
                         {id});
        else
            m_db.Execute(QStringLiteral("UPDATE 受信記録 SET 理由 = ? WHERE 番号 = ? AND 状態 = 0"), {reason, id});
        return true;
    } catch (const DbError& e) {
        m_problem = e.description();
        return false;
    }
}

// Overwrites the earlier decision as a whole. Kind None is stored as 0, which select reads back as
// no decision.
bool TimingJournal::decide(qint64 id, const RecordDecision& d) {
    if (!isOpen()) return false;
    try {
        m_db.Execute(QStringLiteral("UPDATE 受信記録 SET 判断 = ?, 判断競技番号 = ?, 判断組 = ?, 判断水路 = ?, 判断セル = ?,"
                                    " 判断前 = ?, 判断後 = ? WHERE 番号 = ?"),
                     {int(d.kind), d.heat.eventNo, d.heat.heat, d.named.lane, d.named.cell, d.named.holds, d.named.value,
                      id});
        return true;
    } catch (const DbError& e) {
        m_problem = e.description();
        return false;
    }
}

bool TimingJournal::done(const QList<qint64>& ids) {
    // With no ids there is nothing to write: that counts as success as long as the journal is
    // open.
    if (!isOpen() || ids.isEmpty()) return isOpen();
    try {
        // The reason decides the end state: NULL or empty gives 3, any text gives 2. A second call
        // therefore gives the same result, and the negative ids of records the journal could not
        // take match no row.
        m_db.Execute(QStringLiteral("UPDATE 受信記録 SET 状態 = CASE WHEN COALESCE(理由, '') = '' THEN 3 ELSE 2 END"
                                    " WHERE 番号 IN (%1)")
                         .arg(placeholders(ids.size())),
                     idList(ids));
        return true;
    } catch (const DbError& e) {
        m_problem = e.description();
        return false;
    }
}

QList<qint64> TimingJournal::doneWhereSaved(Database& meet) {
    if (!isOpen() || !meet.isOpen()) return {};
    const QList<Entry> waits = waiting();
    if (waits.isEmpty()) return {};
    // Number and stamp are compared together. A number can be used again once its old rows were
    // deleted at opening, and the number alone could then mark a new record done on an older
    // record's proof.
    QSet<std::pair<qint64, QString>> saved;
    try {
        for (Recordset rs = meet.OpenRecordset(
                 QStringLiteral("SELECT 番号, 受信日時 FROM 保存済受信記録 WHERE 受信記録ファイル = ?"), {m_identity},
                 dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext())
            saved.insert({rs.Fields(0).Value().toLongLong(), rs.Fields(1).Value().toString()});
    } catch (const DbError&) {
        return {};  // a meet without the table: no record of a journal was saved in it
    }
    QList<qint64> ids;
    for (const Entry& e : waits)
        if (saved.contains({e.id, e.received.toString(kStamp)})) ids << e.id;
    // If the mark could not be written, nothing is reported as done and m_doneOnDisk stays
    // unchanged, so no later save removes the proof on the strength of a mark that is not on disk.
    if (ids.isEmpty() || !done(ids)) return {};
    m_doneOnDisk += ids;
    return ids;
}

// ---------------------------------------------------------------- inside a save

JournalInSave::JournalInSave(TimingJournal* journal, Database& meet, bool needed)
    : m_journal(journal && journal->isOpen() && needed ? journal : nullptr), m_meet(meet) {}

// Runs inside the meet's transaction, so that the proof and the lanes' results are committed or
// rolled back together. The journal itself is only read here.
void JournalInSave::markSaved(const QList<qint64>& ids) {
    if (!m_journal) return;
    // Ids below 0 belong to records that never reached the journal, so there is no row to prove or
    // mark.
    QList<qint64> journaled;
    for (qint64 id : ids)
        if (id > 0) journaled << id;
    if (journaled.isEmpty()) return;
    // The rows are read back because the proof needs each record's received stamp, and the caller
    // gives only ids.
    const QList<TimingJournal::Entry> saved = m_journal->select(
        QStringLiteral("WHERE 番号 IN (%1)").arg(placeholders(journaled.size())), idList(journaled));
    try {
        writeSaved(saved);
    } catch (const DbError& e) {
        // The first record saved in this meet: the table is made in the same transaction.
        if (e.number() != dberr::ObjectNotFound) throw;
        m_meet.CreateTable(schema::tableDef(*schema::findTable(schema::kSavedReceiptsTable)));
        // The first attempt stopped at the first statement that needed the missing table, so
        // running it all again writes no row twice.
        writeSaved(saved);
    }
    // Splits the ids by what the journal gave back: of 5, 6 and 7 with only 5 and 7 read, m_saved
    // holds 5 and 7, and 6 stays in `journaled` to become m_unproven.
    m_saved.clear();
    for (const TimingJournal::Entry& e : saved) {
        m_saved << e.id;
        journaled.removeOne(e.id);
    }
    m_unproven = journaled;
}

void JournalInSave::writeSaved(const QList<TimingJournal::Entry>& saved) {
    // The rows of records whose done mark is on disk go, and any row of these records.
    QList<qint64> gone = m_journal->m_doneOnDisk;
    // Deleting the rows of these same records first keeps the inserts below from meeting a row
    // left under the same number.
    for (const TimingJournal::Entry& e : saved) gone << e.id;
    if (!gone.isEmpty())
        m_meet.Execute(QStringLiteral("DELETE FROM 保存済受信記録 WHERE 受信記録ファイル = ? AND 番号 IN (%1)")
                           .arg(placeholders(gone.size())),
                       QVariantList{m_journal->identity()} + idList(gone));
    for (const TimingJournal::Entry& e : saved)
        m_meet.Execute(QStringLiteral("INSERT INTO 保存済受信記録 (受信記録ファイル, 番号, 受信日時) VALUES (?, ?, ?)"),
                       {m_journal->identity(), e.id, e.received.toString(kStamp)});
    // Only a note of whose rows were deleted. m_doneOnDisk itself must not shrink yet, because a
    // rollback of the meet would bring those rows back.
    m_cleared = m_journal->m_doneOnDisk;
}

// Must follow the meet's commit. Marked earlier, the records would no longer be waiting if the
// save then rolled back, and a restart would not bring them back.
void JournalInSave::committed() {
    if (!m_journal) return;
    // The deletion is now final in the meet, so these ids need no further clearing. This save's
    // own ids join the list below only if their mark was written; otherwise their proof stays for
    // doneWhereSaved.
    for (qint64 id : std::as_const(m_cleared)) m_journal->m_doneOnDisk.removeOne(id);
    // The journal's word waits for the disk: until it is there, the meet's proof is what
    // keeps a terminal started after a crash (on whatever meet) from applying them again.
    if (!m_saved.isEmpty() && m_journal->done(m_saved)) m_journal->m_doneOnDisk += m_saved;
    // Records the journal could not read back have no proof in the meet.
    m_journal->done(m_unproven);
}
