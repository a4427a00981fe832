// Data maintenance: a large meet (20,000 result rows with their laps and 5,000 swimmers)
// backed up into a backup set on a hard disk folder, and restored from it.
//
// The backup, as the backup window runs it (the meet taken alone, compacted into a
// checked copy that takes its place, packed into the archive, the volume and the
// information file written), against raw SQLite's VACUUM INTO of the same meet plus
// writing the same bytes once more into one file. The raw side also does what no backup
// may leave out: it reads every table's columns in the meet and again in the compacted
// copy on a connection of its own (a backup that cannot be restored must not say it was
// written, so the copy is checked before it is packed); it takes the CRC-16 of the bytes
// it writes (the archive's member carries it, and the restore refuses a member whose
// bytes do not match it); and, as the program, it renames the compacted copy over the
// meet and its written file over the one of the run before, each folder synced (a file
// is replaced only when its successor is whole, so the replaced file's room is given
// back within the run, not in an untimed clean-up before it).
//
// The restore, as the restore window runs it (the volumes joined, the database taken
// out of the archive by its CRC, test-opened, and given a free meet number's name),
// against the same done directly: the information file read, the volumes read in turn
// with the archive's header passed over and the database's bytes written out with their
// CRC, the file synced, opened raw to read every table's columns, and renamed.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MaintenanceFiles.h"
#include "RawMeet.h"
#include "Road.h"
#include "common/MeetSchema.h"
#include "maintenance/BackupSet.h"
#include "maintenance/DataBackup.h"
#include "maintenance/DataRestore.h"
#include "maintenance/MeetTemplates.h"
#include "platform/archive/LhaCrc.h"
#include "platform/db/Database.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Workspace.h"
#include "support/MaintenanceMeet.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

namespace {

// 100 events of 25 heats of 8 lanes and 5,000 swimmers (half of the events and swimmers
// at half the size).
MaintenanceMeetSize largeMeet(RoadSize size) { return {size.of(100), 25, 8, size.of(5000)}; }

// The names of the tables a meet is made with (those a structure check reads).
std::vector<std::string> templateTableNames() {
    std::vector<std::string> names;
    for (const schema::Table* t : schema::templateTables()) names.push_back(t->name.toStdString());
    return names;
}

// A program folder whose database folder holds the large meet as meet 1, and a backup
// request for it into a folder of its own (outside the program's folders, where the
// backup refuses to write).
class LargeMeetFolders {
public:
    explicit LargeMeetFolders(RoadSize size) {
        copyMaintenanceFiles(m_home.path());
        QDir().mkpath(m_home.file(QStringLiteral("DB")));
        meet = m_home.file(QStringLiteral("DB/Riri01.mdb"));
        copyOver(m_home.file(kMeetTemplateName), meet);
        Workspace ws;
        Database db = ws.OpenDatabase(meet);
        fillMaintenanceMeet(db, QStringLiteral("大規模大会"), largeMeet(size));
        db.Close();
        request.databaseFolder = m_home.file(QStringLiteral("DB"));
        request.meetNumber = 1;
        request.meetName = QStringLiteral("大規模大会");
        request.targetFolder = m_set.path();
        request.when = QDateTime::currentDateTime();
        request.method = backupMethodFor(false);  // as the window packs for a hard disk
    }

    QString file(const QString& relative) const { return m_home.file(relative); }
    QString setFile(const QString& name) const { return m_set.filePath(name); }

    void backUp() const {
        if (funBackUp(request, [](const QString&) {}) != kBackupComplete) throw std::runtime_error("the backup fails");
    }

    ScriptedMsgBox boxes;
    QString meet;
    BackupRequest request;

private:
    TempProgramFolder m_home;
    QTemporaryDir m_set;
};

class BackupLarge final : public RoadFixture {
public:
    explicit BackupLarge(RoadSize size) : m_folders(size) {}

    void measured() override { m_folders.backUp(); }

    void baseline() override {
        const QString vacuumed = m_folders.file(QStringLiteral("DB/Vacuumed.mdb"));
        const QString copy = m_folders.setFile(QStringLiteral("Copy.bin"));
        const QString pending = copy + QStringLiteral(".part");
        size_t names = 0;
        {
            RawMeet raw(m_folders.meet);
            registerSqlFunctions(raw.db());  // the Japanese order of the name columns' indexes
            names = columnNameBytes(raw.db(), m_tables);
            raw.exec(QStringLiteral("VACUUM INTO '%1'").arg(vacuumed).toUtf8().constData());
        }
        if (names == 0 || copyColumnNameBytes(vacuumed) != names)
            throw std::runtime_error("backup road: the raw copy has another structure");
        QFile in(vacuumed);
        QFile out(pending);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) throw std::runtime_error("baseline files");
        quint16 crc = 0;
        while (!in.atEnd()) {
            const QByteArray block = in.read(1 << 20);
            crc = lha::crc16(crc, block.constData(), block.size());
            out.write(block);
        }
        out.write(reinterpret_cast<const char*>(&crc), sizeof crc);
        out.flush();
        ::fsync(out.handle());
        out.close();
        renameSynced(vacuumed, m_folders.meet);
        renameSynced(pending, copy);
    }

private:
    // `from` renamed over `to`, the folder synced.
    static void renameSynced(const QString& from, const QString& to) {
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            throw std::runtime_error("backup road: the raw side cannot rename");
        const int folder = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY);
        ::fsync(folder);
        ::close(folder);
    }

    // The columns of every table of the compacted copy, read on a connection of its own.
    size_t copyColumnNameBytes(const QString& copy) const {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("backup road: the raw side cannot open its copy");
        const size_t names = columnNameBytes(db, m_tables);
        sqlite3_close(db);
        return names;
    }

    LargeMeetFolders m_folders;
    std::vector<std::string> m_tables = templateTableNames();
};

// Little-endian words of the archive's header.
quint32 littleEndian(const QByteArray& bytes, int at, int size) {
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | quint8(bytes[at + i]);
    return v;
}

class RestoreLarge final : public RoadFixture {
public:
    explicit RestoreLarge(RoadSize size) : m_folders(size) {
        m_folders.backUp();
        const QDir set(m_folders.request.targetFolder);
        for (const QString& name : set.entryList(QDir::Files, QDir::Name))
            if (name.compare(kBackupIniName, Qt::CaseInsensitive) != 0) m_volumes << set.filePath(name);
        if (m_volumes.isEmpty()) throw std::runtime_error("restore road: the backup wrote no volume");
        m_restored = m_folders.file(QStringLiteral("DB/Riri02.mdb"));
        m_raw = m_folders.file(QStringLiteral("DB/Riri03.mdb"));
        m_rawWork = m_folders.file(QStringLiteral("DB/RawWork.mdb"));
    }

    // The meet number restored into is free again.
    void prepare(bool measured) override {
        for (const QString& f : measured ? QStringList{m_restored} : QStringList{m_raw, m_rawWork}) QFile::remove(f);
    }

    void measured() override {
        if (funBackupRestore(m_folders.request.targetFolder, m_restored, false) != kRestoreInstalled ||
            !m_folders.boxes.shown().empty())
            throw std::runtime_error("restore road: the restore fails: " + m_folders.boxes.prompts().join(u'/').toStdString());
    }

    void baseline() override {
        const qint64 fileSize = setFileSize();
        writeDatabase(fileSize);
        testOpen();
        if (::rename(QFile::encodeName(m_rawWork).constData(), QFile::encodeName(m_raw).constData()) != 0)
            throw std::runtime_error("restore road: the raw side cannot rename");
        const int folder = ::open(QFile::encodeName(QFileInfo(m_raw).absolutePath()).constData(), O_RDONLY);
        ::fsync(folder);
        ::close(folder);
    }

private:
    // FileSize of the information file.
    qint64 setFileSize() const {
        QFile ini(m_folders.setFile(kBackupIniName));
        if (!ini.open(QIODevice::ReadOnly)) throw std::runtime_error("restore road: no information file");
        for (const QByteArray& line : ini.readAll().split('\n'))
            if (line.startsWith("FileSize=")) return line.mid(9).trimmed().toLongLong();
        throw std::runtime_error("restore road: no FileSize");
    }

    // The volumes read in turn (the first begins with the archive's header), the
    // member's bytes written out with their CRC, the file synced.
    void writeDatabase(qint64 fileSize) {
        const int out = ::open(QFile::encodeName(m_rawWork).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) throw std::runtime_error("restore road: the raw side cannot write");
        qint64 packed = -1, written = 0, total = 0;
        quint16 crc = 0, expected = 0;
        std::vector<char> buffer(1 << 20);
        for (const QString& volume : m_volumes) {
            QFile in(volume);
            if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                throw std::runtime_error("restore road: the raw side cannot read a volume");
            total += in.size();
            if (packed < 0) {
                QByteArray header = in.read(2);
                if (header.size() == 2) header += in.read(qint64(littleEndian(header, 0, 2)) - 2);
                if (header.size() < 23 || header.mid(2, 5) != "-lh0-")
                    throw std::runtime_error("restore road: the archive is not stored");
                packed = littleEndian(header, 7, 4);
                expected = quint16(littleEndian(header, 21, 2));
            }
            for (qint64 got; (got = in.read(buffer.data(), qint64(buffer.size()))) > 0;) {
                const qint64 member = qMin(got, packed - written);
                if (member <= 0) break;
                crc = lha::crc16(crc, buffer.data(), member);
                if (::write(out, buffer.data(), size_t(member)) != member) throw std::runtime_error("restore road: a raw write fails");
                written += member;
            }
        }
        if (total != fileSize || written != packed || crc != expected || ::fsync(out) != 0 || ::close(out) != 0)
            throw std::runtime_error("restore road: the raw side took out a damaged database");
    }

    // Every table's columns read on a connection of its own.
    void testOpen() const {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(m_rawWork.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("restore road: the raw side cannot open the database");
        const size_t names = columnNameBytes(db, m_tables);
        sqlite3_close(db);
        if (names == 0) throw std::runtime_error("restore road: the raw side read no columns");
    }

    LargeMeetFolders m_folders;
    QStringList m_volumes;
    std::vector<std::string> m_tables = templateTableNames();
    QString m_restored;
    QString m_raw;
    QString m_rawWork;
};

const RoadRegistration backupLarge({.name = QStringLiteral("backup of a large meet"),
                                    .baselineLabel = QStringLiteral("VACUUM INTO + copy"),
                                    .kind = RoadKind::WholeMeet,
                                    .make = [](RoadSize size) { return std::make_unique<BackupLarge>(size); },
                                    .rounds = 9,
                                    .database = true});
const RoadRegistration restoreLarge({.name = QStringLiteral("restore of a large meet's backup"),
                                     .baselineLabel = QStringLiteral("raw"),
                                     .kind = RoadKind::WholeMeet,
                                     .make = [](RoadSize size) { return std::make_unique<RestoreLarge>(size); },
                                     .rounds = 9,
                                     .database = true});

}  // namespace
