// Transfer between systems: a large meet (4,000 swimmers with their entries, 150 events
// of 4 heats of 8 lanes with results, teams, affiliations, records) copied onto an
// old-system diskette set and restored from it, against the raw libraries doing the same
// work: SQLite reading the meet's rows and each row turned into fixed CP932 records (every
// column in a field of its own width), staging the same rows in a work database of the
// same tables, the set's files written (each through a temporary file flushed to the
// medium and then renamed), read back and staged again, and the meet's rows written back
// in one transaction from the records, each field decoded.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "RawMeet.h"
#include "Road.h"
#include "common/WorkDatabase.h"
#include "exchange/oldset/OldSetDisks.h"
#include "exchange/oldset/OldSetTransfer.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/SqlFunctions.h"
#include "platform/text/Cp932.h"
#include "shell/AppGlobals.h"
#include "support/DisketteDrive.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"

namespace {

const char* const kTables[] = {"選手マスター", "エントリー", "プログラム", "記録マスター", "チームマスター", "所属", "新記録",
                               "クラス", "新記録名称", "プールコンディション", "レーンボックス", "大会設定"};

// One staging table of the work database as the program left it: its definition and
// its rows (キー and the record's bytes), for the raw side to write the same rows.
struct StagedRows {
    StagedRows() = default;
    StagedRows(const StagedRows&) = delete;
    StagedRows& operator=(const StagedRows&) = delete;
    StagedRows(StagedRows&& o) noexcept { *this = std::move(o); }
    StagedRows& operator=(StagedRows&& o) noexcept {
        std::swap(create, o.create);
        std::swap(values, o.values);
        std::swap(columns, o.columns);
        return *this;
    }
    ~StagedRows() {
        for (sqlite3_value* v : values) sqlite3_value_free(v);
    }
    std::string create;
    std::vector<sqlite3_value*> values;  // row by row, every column as stored (type and bytes)
    int columns = 0;
};

void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string("old-system road, raw ") + what + ": " + sqlite3_errmsg(db));
}

StagedRows readStaged(const QString& workFile, const char* table) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(workFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("old-system road: cannot read the work database");
    StagedRows out;
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &st, nullptr), db,
          "schema");
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) out.create = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    check(sqlite3_prepare_v2(db, ("SELECT * FROM \"" + std::string(table) + "\"").c_str(), -1, &st, nullptr), db, "rows");
    out.columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < out.columns; ++i) out.values.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (out.create.empty() || out.values.empty())
        throw std::runtime_error(std::string("old-system road: the program staged nothing in ") + table);
    return out;
}

// One table's rows as fixed CP932 records, the conversion the set's fields take done
// directly: every column of a row in a field of its own width, a type byte and then the
// value (a text in CP932, a number in digits, padded with blanks), a row in as many
// 256-byte records as its fields take. Read back, each field is decoded and bound as its
// type; a text loses its trailing blanks, as a fixed field's reader trims them.
class FixedRows {
public:
    // The fields as wide as the longest value of their column in the meet.
    FixedRows(sqlite3* db, std::string table) : m_table(std::move(table)) {
        sqlite3_stmt* rows = select(db);
        m_widths.assign(size_t(sqlite3_column_count(rows)), 0);
        while (sqlite3_step(rows) == SQLITE_ROW)
            for (int c = 0; c < int(m_widths.size()); ++c) m_widths[size_t(c)] = std::max(m_widths[size_t(c)], width(rows, c));
        sqlite3_finalize(rows);
        int bytes = 0;
        for (int w : m_widths) bytes += 1 + w;
        m_rowBytes = (bytes + 255) / 256 * 256;
    }

    // Every row of the table into records.
    void encode(sqlite3* db) {
        m_bytes.clear();
        sqlite3_stmt* rows = select(db);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const size_t start = m_bytes.size();
            m_bytes.resize(start + size_t(m_rowBytes), ' ');
            char* field = m_bytes.data() + start;
            for (int c = 0; c < int(m_widths.size()); ++c) {
                const int w = m_widths[size_t(c)];
                put(rows, c, field, w);
                field += 1 + w;
            }
        }
        sqlite3_finalize(rows);
    }

    // The rows of the records written into the (emptied) table.
    void writeBack(sqlite3* db) const {
        std::string marks = "?";
        for (size_t c = 1; c < m_widths.size(); ++c) marks += ",?";
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db, ("INSERT INTO " + m_table + " VALUES (" + marks + ")").c_str(), -1, &insert, nullptr), db,
              "insert");
        for (size_t row = 0; row < m_bytes.size(); row += size_t(m_rowBytes)) {
            const char* field = m_bytes.data() + row;
            for (int c = 0; c < int(m_widths.size()); ++c) {
                const int w = m_widths[size_t(c)];
                bind(insert, c + 1, field, w);
                field += 1 + w;
            }
            check(sqlite3_step(insert), db, "insert");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }

private:
    sqlite3_stmt* select(sqlite3* db) const {
        sqlite3_stmt* rows = nullptr;
        check(sqlite3_prepare_v2(db, ("SELECT * FROM " + m_table).c_str(), -1, &rows, nullptr), db, "read");
        return rows;
    }

    static QStringView text16(sqlite3_stmt* rows, int c) {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(rows, c));
        return QStringView(text, sqlite3_column_bytes16(rows, c) / 2);
    }

    static int width(sqlite3_stmt* rows, int c) {
        char digits[32];
        switch (sqlite3_column_type(rows, c)) {
            case SQLITE_INTEGER: return int(std::to_chars(digits, digits + 32, sqlite3_column_int64(rows, c)).ptr - digits);
            case SQLITE_FLOAT: return int(std::to_chars(digits, digits + 32, sqlite3_column_double(rows, c)).ptr - digits);
            case SQLITE_TEXT: return int(cp932::byteLength(text16(rows, c).toString()));
            case SQLITE_NULL: return 0;
            default: throw std::runtime_error("old-system road: a column holds bytes the raw side does not convert");
        }
    }

    static void put(sqlite3_stmt* rows, int c, char* field, int w) {
        switch (sqlite3_column_type(rows, c)) {
            case SQLITE_INTEGER:
                field[0] = 'I';
                std::to_chars(field + 1, field + 1 + w, sqlite3_column_int64(rows, c));
                break;
            case SQLITE_FLOAT:
                field[0] = 'R';
                std::to_chars(field + 1, field + 1 + w, sqlite3_column_double(rows, c));
                break;
            case SQLITE_TEXT:
                field[0] = 'T';
                cp932::encodeLeft(text16(rows, c), w, field + 1);
                break;
            default: field[0] = 'N';
        }
    }

    static void bind(sqlite3_stmt* insert, int i, const char* field, int w) {
        const char* value = field + 1;
        int size = w;
        while (size > 0 && value[size - 1] == ' ') --size;
        switch (field[0]) {
            case 'I': {
                sqlite3_int64 n = 0;
                std::from_chars(value, value + size, n);
                sqlite3_bind_int64(insert, i, n);
                break;
            }
            case 'R': {
                double d = 0;
                std::from_chars(value, value + size, d);
                sqlite3_bind_double(insert, i, d);
                break;
            }
            case 'T': {
                const QString text = cp932::decode(QByteArrayView(value, size));
                sqlite3_bind_text16(insert, i, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_null(insert, i);
        }
    }

    std::string m_table;
    std::vector<int> m_widths;  // by column, the type byte not counted
    int m_rowBytes = 0;
    std::string m_bytes;  // the records, row by row
};

// The files of one diskette of the set: name and bytes.
struct DisketteFiles {
    std::vector<std::pair<std::string, QByteArray>> files;  // path inside the diskette, bytes
};

class OldSetTransferRoad final : public RoadFixture {
public:
    explicit OldSetTransferRoad(RoadSize size) {
        const int swimmers = size.of(4000);
        fillMaintenanceMeet(gdbMain, QStringLiteral("転送大会"), {size.of(150), 4, 8, swimmers});
        gsMdbPath = meet.path();
        // The program's own run, in its two halves, keeping what the raw side writes the
        // same of: the staged rows of either half and the set's files.
        QuietTransferStatus status;
        copy(status);
        m_outRows = readStaged(gdbTemp.Name(), "システム間出");
        for (const QString& disk : drive.disksAsked()) {
            DisketteFiles d;
            const QDir dir(drive.diskFolder(disk));
            for (QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
                QFile f(it.next());
                if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("old-system road: cannot read the set");
                d.files.emplace_back(dir.relativeFilePath(f.fileName()).toStdString(), f.readAll());
            }
            if (!d.files.empty()) m_set.push_back(std::move(d));
        }
        restore(status);
        m_inRows = readStaged(gdbTemp.Name(), "システム間入");
        if (meet.count(QStringLiteral("記録マスター")) == 0 || meet.count(QStringLiteral("選手マスター")) != swimmers)
            throw std::runtime_error("old-system road: the restore did not bring the meet back");
        if (m_set.size() < 3) throw std::runtime_error("old-system road: the copy wrote too few diskettes");
        m_rawWork = QDir(m_folder.path()).filePath(QStringLiteral("raw-work.db"));
        if (sqlite3_open_v2(m_rawWork.toUtf8().constData(), &m_work, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("old-system road: cannot make the raw work database");
        rawExec(m_work, "PRAGMA journal_mode=DELETE");
        rawExec(m_work, "PRAGMA synchronous=FULL");
        rawExec(m_work, "PRAGMA cache_size=-32768");  // as the program's TEMP.MDB
        RawMeet raw(meet.path());
        for (const char* table : kTables) m_rows.emplace_back(raw.db(), table);
    }
    ~OldSetTransferRoad() override {
        if (gdbTemp.isOpen()) gdbTemp.Close();
        sqlite3_close(m_work);
    }

    void measured() override {
        QuietTransferStatus status;
        copy(status);
        restore(status);
    }

    void baseline() override {
        RawMeet raw(meet.path());
        sqlite3* db = raw.db();
        registerSqlFunctions(db);  // the program's collation of the indexed texts
        // The copy: every row of the meet read into records (kept for the write back
        // below), the swimmers and teams staged, the set's files written.
        raw.exec("BEGIN");
        for (FixedRows& rows : m_rows) rows.encode(db);
        raw.exec("COMMIT");
        stage(m_outRows, "システム間出");
        const QString setFolder = QDir(m_folder.path()).filePath(QStringLiteral("raw-set"));
        writeSet(setFolder);
        // The restore: the set read back and staged, then the meet emptied and its rows
        // written back from the records in one transaction.
        qint64 bytesRead = readSet(setFolder);
        if (bytesRead == 0) throw std::runtime_error("old-system road: the raw side read no set");
        stage(m_inRows, "システム間入");
        raw.exec("BEGIN IMMEDIATE");
        for (size_t t = 0; t < m_rows.size(); ++t) {
            raw.exec(("DELETE FROM " + std::string(kTables[t])).c_str());
            m_rows[t].writeBack(db);
        }
        raw.exec("COMMIT");
    }

private:
    void copy(TransferStatus& status) {
        CopyTarget target(drive.root(), QStringLiteral("複製"));
        if (!runOldSetCopy(target, false, status, QStringLiteral("複製")).done)
            throw std::runtime_error("old-system road: the copy failed: " + drive.prompts().join('|').toStdString());
    }
    void restore(TransferStatus& status) {
        bool skip = false;
        if (!runOldSetRestore(drive.root(), false, skip, status, QStringLiteral("復元")).done)
            throw std::runtime_error("old-system road: the restore failed: " + drive.prompts().join('|').toStdString());
    }

    static void rawExec(sqlite3* db, const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }

    // The staging table made anew and filled with the rows, in one transaction.
    void stage(const StagedRows& staged, const char* table) {
        rawExec(m_work, "BEGIN");
        rawExec(m_work, ("DROP TABLE IF EXISTS \"" + std::string(table) + "\"").c_str());
        rawExec(m_work, staged.create.c_str());
        std::string marks = "?";
        for (int i = 1; i < staged.columns; ++i) marks += ",?";
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(m_work, ("INSERT INTO \"" + std::string(table) + "\" VALUES (" + marks + ")").c_str(), -1,
                                 &insert, nullptr),
              m_work, "staging");
        for (size_t row = 0; row + size_t(staged.columns) <= staged.values.size(); row += size_t(staged.columns)) {
            for (int i = 0; i < staged.columns; ++i) sqlite3_bind_value(insert, i + 1, staged.values[row + size_t(i)]);
            check(sqlite3_step(insert), m_work, "staging");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        rawExec(m_work, "COMMIT");
    }

    // Each file of the set written as a careful writer does: under a temporary name,
    // flushed to the medium, then given its name.
    void writeSet(const QString& folder) {
        for (size_t n = 0; n < m_set.size(); ++n) {
            const std::string dir = (folder + QStringLiteral("/%1").arg(n)).toStdString();
            QDir().mkpath(QString::fromStdString(dir));
            for (const auto& [name, bytes] : m_set[n].files) {
                const std::string target = dir + "/" + name;
                QDir().mkpath(QFileInfo(QString::fromStdString(target)).path());
                const std::string temp = target + ".tmp";
                const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fdatasync(fd) != 0 ||
                    ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0)
                    throw std::runtime_error("old-system road: the raw side cannot write the set");
            }
        }
    }

    qint64 readSet(const QString& folder) const {
        qint64 total = 0;
        std::vector<char> buffer(1 << 16);
        for (size_t n = 0; n < m_set.size(); ++n) {
            const std::string dir = (folder + QStringLiteral("/%1").arg(n)).toStdString();
            for (const auto& file : m_set[n].files) {
                const int fd = ::open((dir + "/" + file.first).c_str(), O_RDONLY);
                if (fd < 0) throw std::runtime_error("old-system road: the raw side cannot read the set");
                for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) total += got;
                ::close(fd);
            }
        }
        return total;
    }

    MeetFixture meet;
    DisketteDrive drive;
    QTemporaryDir m_folder;
    StagedRows m_outRows;
    StagedRows m_inRows;
    std::vector<DisketteFiles> m_set;
    std::vector<FixedRows> m_rows;  // by table, as kTables
    QString m_rawWork;
    sqlite3* m_work = nullptr;
};

const RoadRegistration oldSetTransfer({.name = QStringLiteral("old-system set: copy and restore of 4,000 swimmers, 150 events"),
                                       .baselineLabel = QStringLiteral("raw, the rows through fixed records"),
                                       .kind = RoadKind::WholeMeet,
                                       .make = [](RoadSize size) { return std::make_unique<OldSetTransferRoad>(size); },
                                       .rounds = 9,
                                       .database = true});

}  // namespace
