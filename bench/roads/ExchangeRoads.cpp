// Data exchange: the SCMSYS import of 5,000 swimmers with 20,000 entries (SWCOMP.TXT
// and SWENT.TXT read, every record checked, each swimmer replaced with its entries in
// a savepoint of its own) against raw SQLite writing the same rows, after the same
// reading and checking of the same files, in one transaction.
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

#include "RawMeet.h"
#include "Road.h"
#include "exchange/ImportSink.h"
#include "exchange/RecordFile.h"
#include "exchange/ScmsysImport.h"
#include "exchange/ScmsysLayout.h"
#include "exchange/ScmsysSwimmers.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "support/MeetFixture.h"
#include "support/ScmsysFiles.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr int kSwimmers = 5000;
constexpr int kEntriesPerSwimmer = 4;

// Four entries of different events for every swimmer.
const char* const kEvents[kEntriesPerSwimmer][3] = {
    {"1", "3", "01:02.34"}, {"2", "2", "00:33.10"}, {"3", "4", "02:41.00"}, {"5", "4", "02:30.55"}};

class ScmsysImportRoad final : public RoadFixture {
public:
    ScmsysImportRoad() {
        meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01"));
        QList<QByteArray> swimmers, entries;
        for (int i = 1; i <= kSwimmers; ++i) {
            const QString n = QString::number(i);
            ScmsysSwimmer s{.number = n, .sex = QString::number(1 + i % 2), .name = QStringLiteral("選手") + n,
                            .kana = QStringLiteral("ｾﾝｼｭ") + n, .school = "2", .grade = QString::number(1 + i % 3),
                            .birth = "100405", .region = "3", .fedCode = QStringLiteral("130251004051")};
            s.blocks[0] = {QStringLiteral("12"), QStringLiteral("みなとＳＣ"), QStringLiteral("ﾐﾅﾄSC")};
            swimmers << swcompRecord(s);
            for (int k = 0; k < kEntriesPerSwimmer; ++k)
                entries << swentRecord({.swimmer = n, .slot = QString::number(k + 1), .stroke = kEvents[k][0],
                                        .distance = kEvents[k][1], .time = kEvents[k][2]});
        }
        writeRecords(dir.filePath(scmsys::kSwimmerFile), swimmers);
        writeRecords(dir.filePath(scmsys::kEntryFile), entries);
        options.today = QDate(2024, 6, 1);
        prepare(true);
        measured();
        if (!boxes.shown().empty() || !sink.errors.empty() || meet.count(QStringLiteral("エントリー")) != kSwimmers * kEntriesPerSwimmer)
            throw std::runtime_error("SCMSYS import road: the import did not store every swimmer");
    }

    void prepare(bool) override {
        Transaction tx(gwsMain);
        gdbMain.Execute(QStringLiteral("DELETE FROM 選手マスター"));
        gdbMain.Execute(QStringLiteral("DELETE FROM エントリー"));
        tx.Commit();
        sink = HeadlessImportSink();
    }

    void measured() override {
        if (subScmSensyuInport(dir.path(), sink, options) != ImportOutcome::Completed)
            throw std::runtime_error("SCMSYS import road: the import failed");
    }

    void baseline() override {
        // The same reading and checking.
        const RecordFile swimmers = readRecordFile(dir.path(), scmsys::kSwimmerFile, scmsys::kSwimmerLength);
        const RecordFile entries = readRecordFile(dir.path(), scmsys::kEntryFile, scmsys::kEntryLength);
        const ScmsysSwimmerPlan plan =
            planScmsysSwimmers(swimmers.records, entries.records, std::nullopt, {SchoolKinds::load(), QDate(2024, 4, 1)});
        // The same rows, straight through SQLite.
        RawMeet raw(meet.path());
        sqlite3* db = raw.db();
        sqlite3_stmt* dropSwimmer = prepared(db, "DELETE FROM 選手マスター WHERE 選手番号 = ?");
        sqlite3_stmt* addSwimmer = prepared(
            db, "INSERT INTO 選手マスター (選手番号, 氏名, カナ, 性別, 主所属, 所属１, 所属名称１, 所属名称１カナ, 所属２,"
                " 所属名称２, 所属名称２カナ, 所属３, 所属名称３, 所属名称３カナ, 学校, 学年, 生年月日, 団体番号, 加盟団体番号,"
                " 登録団体, 日水連コード, 新日水連コード, 検索コード) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        sqlite3_stmt* dropEntries = prepared(db, "DELETE FROM エントリー WHERE 選手番号 = ?");
        sqlite3_stmt* addEntry = prepared(
            db, "INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号, エントリータイム, 不参加, オープン)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        raw.exec("BEGIN IMMEDIATE");
        for (const ImportedSwimmer& s : plan.swimmers) {
            const SwimmerRecord& r = s.row;
            run(dropSwimmer, db, {r.number});
            QVariantList values{r.number, r.name, r.kana, r.sex, r.mainSlot};
            for (int a = 0; a < 3; ++a) values << r.aff[size_t(a)] << r.affName[size_t(a)] << r.affKana[size_t(a)];
            values << r.school << r.grade << r.birth << r.region << r.member << r.club << r.fedCode << r.newFedCode
                   << r.searchCode;
            run(addSwimmer, db, values);
            run(dropEntries, db, {r.number});
            for (const EntryRecord& e : s.entries)
                run(addEntry, db, {r.number, r.sex, e.stroke, e.distance, e.classNo, e.time, e.withdrawn, e.open});
        }
        raw.exec("COMMIT");
        for (sqlite3_stmt* st : {dropSwimmer, addSwimmer, dropEntries, addEntry}) sqlite3_finalize(st);
    }

private:
    static sqlite3_stmt* prepared(sqlite3* db, const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SCMSYS import road: ") + sqlite3_errmsg(db));
        return s;
    }
    static void run(sqlite3_stmt* s, sqlite3* db, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            if (v.typeId() == QMetaType::QString) {
                const QByteArray utf8 = v.toString().toUtf8();
                sqlite3_bind_text(s, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(s, i + 1, v.toLongLong());
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(std::string("SCMSYS import road: ") + sqlite3_errmsg(db));
        sqlite3_reset(s);
    }

    ScriptedMsgBox boxes;
    MeetFixture meet;
    QTemporaryDir dir;
    ImportRunOptions options;
    HeadlessImportSink sink;
};

const RoadRegistration scmsysImport({QStringLiteral("SCMSYS import: 5,000 swimmers, 20,000 entries"), QStringLiteral("raw"),
                                     2.0, [] { return std::make_unique<ScmsysImportRoad>(); }, 7});

}  // namespace
