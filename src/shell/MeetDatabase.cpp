/*
 * Reads short descriptions of meet files for a list, and opens, closes, checks and deletes a meet.
 * Summaries are read by several threads that take paths through one shared counter and write to
 * the slot of the same index, so the results keep the order of the paths. MeetListReading starts
 * this in the background for one folder, and take() hands the result out once. Closing and the
 * open-meet test work on the global connection gdbMain.
 */
#include "shell/MeetDatabase.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "common/DbErrors.h"
#include "common/MeetAccess.h"
#include "common/MeetSchema.h"
#include "maintenance/DBCheck.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/LockFile.h"
#include "platform/db/MeetConnection.h"
#include "shell/MeetFiles.h"

namespace {

// The settings row's columns the list shows, as the meet file spells them.
const QString& summarySql() {
    // Built once and then shared by the reader threads.
    static const QString sql = [] {
        const schema::Table* settings = schema::findTable(QStringLiteral("大会設定"));
        QStringList columns;
        for (const QString& c : {QStringLiteral("大会名１"), QStringLiteral("始期間"), QStringLiteral("終期間")})
            columns << quoteIdentifier(settings->column(c)->name);
        return QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), quoteIdentifier(settings->name));
    }();
    return sql;
}

// Files read side by side at most.
constexpr int kSummaryReaders = 4;

}  // namespace

MeetSummary readMeetSummary(const QString& path) {
    MeetSummary meet;
    try {
        // A connection of its own, open only while the row is read, that reads nothing of
        // the file but this one row.
        Workspace ws;
        Database db = ws.OpenDatabase(path, false, true);
        Recordset rs = db.OpenRecordset(summarySql(), dbOpenForwardOnly, dbSQLPassThrough);
        if (rs.Eof()) {
            meet.state = MeetSummary::NoSettings;
        } else {
            meet.state = MeetSummary::Ok;
            meet.name = rs.Fields(0).Value().toString();
            meet.firstDay = rs.Fields(1).Value().toString();
            meet.lastDay = rs.Fields(2).Value().toString();
        }
        rs.Close();
        db.Close();
    } catch (const DbError& e) {
        // A database error ends in the summary's state and text, so one unreadable file does not
        // stop the rest of the list.
        meet.state = isBusyError(e.number()) ? MeetSummary::InUse : MeetSummary::Unreadable;
        meet.error = QStringLiteral("[%1]%2").arg(e.number()).arg(e.description());
    }
    return meet;
}

// Ten paths give three threads plus the caller; an empty list gives -1, which starts none.
QList<MeetSummary> readMeetSummaries(const QStringList& paths) {
    // The calling thread is one of the readers.
    MeetSummaryReading reading(paths, std::min<int>(kSummaryReaders, int(paths.size())) - 1);
    return reading.results();
}

MeetSummaryReading::MeetSummaryReading(const QStringList& paths, int readers)
    : m_paths(paths), m_summaries(paths.size()) {
    for (int r = 0; r < readers; ++r) m_readers.emplace_back([this] { readUntilDone(); });
}

// Waits until the threads have worked through the remaining paths; destroying a std::thread that
// is still joinable would end the program.
MeetSummaryReading::~MeetSummaryReading() {
    for (std::thread& t : m_readers)
        if (t.joinable()) t.join();
}

void MeetSummaryReading::readUntilDone() {
    for (qsizetype i = m_next++; i < m_paths.size(); i = m_next++) m_summaries[i] = readMeetSummary(m_paths[i]);
}

// The caller reads along until no path is left, then joins the threads. A later call finds nothing
// to do and returns the same list.
const QList<MeetSummary>& MeetSummaryReading::results() {
    readUntilDone();
    for (std::thread& t : m_readers)
        if (t.joinable()) t.join();
    return m_summaries;
}

// Up to four threads, with no place kept for the caller, since reading starts here and the caller
// joins in only at take().
MeetListReading::MeetListReading(const QString& folder)
    : m_files(meetFilesIn(folder.trimmed())),
      m_reading(m_files.values(), std::min<int>(kSummaryReaders, int(m_files.size()))) {}

std::optional<QList<MeetSummary>> MeetListReading::take(const QMap<int, QString>& files) {
    const QList<MeetSummary>& read = m_reading.results();
    // The summaries belong to the files they were read from, so a different set of files gives
    // nothing, as does a second take.
    if (m_taken || files != m_files) return std::nullopt;
    m_taken = true;
    return read;
}

bool openMeet(const QString& path) { return funMDBOpen(path, false); }

void closeMeet() {
    if (gdbMain.isOpen()) gdbMain.Close();
    gdbMain = Database();
}

bool isOpenMeet(const QString& path) {
    if (!gdbMain.isOpen()) return false;
    const QString open = QFileInfo(gdbMain.Name()).canonicalFilePath();
    // A missing file has an empty canonical path; without the first test two missing files would
    // compare as equal.
    return !open.isEmpty() && open == QFileInfo(path).canonicalFilePath();
}

DeleteOutcome deleteMeet(const QString& path, QString* error) {
    // A file that is already gone counts as deleted.
    if (!QFileInfo(path).isFile()) return DeleteOutcome::Deleted;
    // Every terminal that has the meet open holds the open byte of its lock file;
    // taking it exclusively shows that none has, and keeps the file from being
    // opened while it is removed.
    LockFile lock(path);
    if (!lock.writable()) {
        if (error) *error = LockFile::unavailable(path, lock.problem()).description();
        return DeleteOutcome::Failed;
    }
    if (lock.lock(LockFile::kOpenByte, true) != LockFile::Result::Taken) return DeleteOutcome::InUse;
    QFile file(path);
    const bool removed = file.remove();
    if (!removed && error) *error = file.errorString();
    // The journal and the lock file go only after the meet file itself, so a failed removal leaves
    // them in place. The open byte is released before the lock file is deleted.
    if (removed) QFile::remove(path + QStringLiteral("-journal"));
    lock.unlock(LockFile::kOpenByte);
    if (removed) QFile::remove(LockFile::pathFor(path));
    return removed ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

int checkMeet() { return funDBCheck(); }

QString checkMeetMessage(int result) { return funDBCheckMessage(result); }
