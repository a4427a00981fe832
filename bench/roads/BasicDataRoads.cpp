// Basic information exchange: the basic-data import of a large meet's files (all seven
// kinds: 200 events, 5,000 swimmers with 20,000 entries, 500 relay teams, 50 regional
// bodies, 400 affiliations, 20 classes, 30 point tables; written by the basic-data
// export) against raw SQLite replacing the same tables with the same rows in one
// transaction, after the same reading and checking of the same files.
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

#include "RawMeet.h"
#include "Road.h"
#include "common/SchemaSql.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/basicdata/BasicDataExport.h"
#include "exchange/basicdata/BasicDataImport.h"
#include "exchange/basicdata/BasicDataLayout.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/GameSetting.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Full-size counts; the constructor passes events, swimmers and teams through RoadSize, while the
// other tables keep fixed sizes. Swimmers have to stay at four times the teams or more, since each
// team names four swimmers of its own: 500 teams use swimmers 1 to 2000.
constexpr int kEvents = 200;
constexpr int kSwimmers = 5000;
// Not scaled with the road's size. fill() takes one stroke per entry straight from kStrokes by
// index, so this may not exceed the five strokes listed there.
constexpr int kEntriesPerSwimmer = 4;
constexpr int kTeams = 500;
// Shared by the export, the import and the raw side, so all of them work on the same kinds in the
// same order. The constructor compares the list of written kinds with it, order included.
const std::vector<int> kAllKinds{1, 2, 3, 4, 5, 6, 7};

const char* const kStrokes[] = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
const char* const kDistances[] = {"  50m", " 100m", " 200m", " 400m"};

// The constructor fills a meet and exports it once; from then on both sides read those same files.
// Each run replaces whole tables with the same rows, so a run needs no clean-up before the next.
class BasicDataImportRoad final : public RoadFixture {
public:
    explicit BasicDataImportRoad(RoadSize size)
        : m_events(size.of(kEvents)), m_swimmers(size.of(kSwimmers)), m_teams(size.of(kTeams)) {
        // Set before anything is exported or imported, because the checking of the files depends
        // on it: baseline() reads the settings back and hands this value to planBasicFile.
        meet.setting(QStringLiteral("始期間"), QStringLiteral("2024/06/01"));
        fill();
        QuietProgress progress;
        ChosenFolder folder(dir.path());
        if (exportBasicData(folder, kAllKinds, false, progress).written != kAllKinds)
            throw std::runtime_error("basic-data road: the files could not be written");
        // One import before any round shows that the files can be read back whole: at full size
        // 5,000 swimmers of 4 entries must give 20,000 rows, and no message box may have come up.
        measured();
        if (!boxes.shown().empty() || meet.count(QStringLiteral("エントリー")) != m_swimmers * kEntriesPerSwimmer)
            throw std::runtime_error("basic-data road: the import did not store every row");
    }

    void measured() override {
        QuietProgress progress;
        if (!importBasicData(dir.path(), kAllKinds, progress).imported)
            throw std::runtime_error("basic-data road: the import failed");
    }

    void baseline() override {
        // The same reading and checking of the same files.
        GameSetting settings;
        funGetGameSetting(settings);
        // Every file is read and checked before the transaction begins, so the write lock is held
        // only while rows are written. A kind may have several files, each with its own plan.
        std::vector<BasicFilePlan> plans;
        for (int k : kAllKinds)
            for (const BasicFile& f : basicKind(k).files) plans.push_back(planBasicFile(f, dir.path(), settings.始期間));
        // The same rows, straight through SQLite.
        RawMeet raw(meet.path());
        sqlite3* db = raw.db();
        // One transaction around all tables means one commit to disk; without it SQLite would
        // commit after each single INSERT. IMMEDIATE takes the write lock here instead of at the
        // first DELETE.
        raw.exec("BEGIN IMMEDIATE");
        for (const BasicFilePlan& p : plans) {
            // Empties the whole table, so a second plan for the same table would wipe the rows of
            // the first.
            raw.exec(("DELETE FROM " + p.file->table.toStdString()).c_str());
            sqlite3_stmt* insert = nullptr;
            const QByteArray sql = schema::insertStatement(p.file->table, p.columns).toUtf8();
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("basic-data road: ") + sqlite3_errmsg(db));
            for (const QVariantList& row : p.rows) {
                // SQLite numbers its parameters from 1, the row's values from 0. The values must
                // stand in the order of the plan's columns, from which the statement was built.
                for (int i = 0; i < row.size(); ++i) bind(insert, i + 1, row[i]);
                if (sqlite3_step(insert) != SQLITE_DONE)
                    throw std::runtime_error(std::string("basic-data road: ") + sqlite3_errmsg(db));
                // A statement must be reset before it can be bound again. Reset keeps the old
                // bindings, so a row shorter than the one before would repeat that row's last
                // values.
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        // Raises D0150 to the highest UID and never lowers it: with a highest UID of 200, 120
        // becomes 200 and 350 stays. An empty プログラム gives NULL, the comparison fails and nothing
        // changes.
        raw.exec("UPDATE mt1000 SET D0150 = (SELECT MAX(UID) FROM プログラム) WHERE D0150 < (SELECT MAX(UID) FROM プログラム)");
        raw.exec("COMMIT");
    }

private:
    static void bind(sqlite3_stmt* s, int at, const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::UnknownType: sqlite3_bind_null(s, at); break;
        case QMetaType::QString: {
            const QByteArray utf8 = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text at once; the buffer is gone at the end
            // of this block, before the statement is stepped.
            sqlite3_bind_text(s, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Double: sqlite3_bind_double(s, at, v.toDouble()); break;
        case QMetaType::Bool: sqlite3_bind_int(s, at, v.toBool() ? 1 : 0); break;
        // Integers of every width land here. A type without a case of its own, such as a date,
        // would be stored as 0, so a new column type needs its own case.
        default: sqlite3_bind_int64(s, at, v.toLongLong()); break;
        }
    }

    void fill() {
        Transaction tx(gwsMain);
        // Rows left from the fixture would be exported too and would upset the constructor's exact
        // count of entries.
        for (const char* t : {"プログラム", "選手マスター", "エントリー", "チームマスター", "団体", "所属", "クラス", "SWPNT"})
            gdbMain.Execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(t));
        // Remainders spread the values: event 7 becomes 平泳ぎ over 400m, class 7, sex 2, a 予選. Class
        // numbers run from 0 to 19, as in the クラス rows below.
        for (int i = 1; i <= m_events; ++i)
            gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, クラス番号, 性別, 予決,"
                                           " lYosenUID, 競技面, 午前午後) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?)"),
                            {i, i, i, 1 + i % 9, QString::fromUtf8(kStrokes[i % 5]), QString::fromLatin1(kDistances[i % 4]),
                             i % 20, 1 + i % 2, i % 2 ? QStringLiteral("予選") : QStringLiteral("決勝"), 1 + i % 2});
        // The affiliation (1 to 400) and the regional body (1 to 50) stay within the rows filled
        // in below: swimmer 450 gets affiliation 51 and body 1.
        for (int i = 1; i <= m_swimmers; ++i) {
            gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属１, 所属名称１,"
                                           " 所属名称１カナ, 学校, 学年, 生年月日, 団体番号, 日水連コード, 加盟団体番号, 登録団体)"
                                           " VALUES (?, ?, ?, 'ｾﾝｼｭ ﾀﾛｳ', 1, ?, 'テストスイミングクラブ', 'ﾃｽﾄSC', '中学', ?,"
                                           " '2010/04/05', ?, '130251004052', 13, '13025')"),
                            {i, 1 + i % 2, QStringLiteral("選手%1").arg(i), 1 + i % 400, 1 + i % 3, 1 + i % 50});
            // Each entry has another stroke, so a swimmer never has the same event twice. Swimmer
            // 107 with k = 2 gets 平泳ぎ over 100m in 1:12.07.
            for (int k = 0; k < kEntriesPerSwimmer; ++k)
                gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号, エントリータイム, 不参加)"
                                               " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                {i, 1 + i % 2, QString::fromUtf8(kStrokes[k]), QString::fromLatin1(kDistances[(i + k) % 4]),
                                 i % 20, QStringLiteral(" 1:%1.%2 ").arg(10 + k, 2).arg(i % 100, 2, 10, QChar(u'0')), i % 37 == 0});
        }
        // Team 2 swims with swimmers 5 to 8, so no swimmer is in two teams.
        for (int t = 1; t <= m_teams; ++t)
            gdbMain.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 所属番号, 第１泳者, 第２泳者, 第３泳者,"
                                           " 第４泳者, 加盟団体番号, 学校, クラス番号, ヨミガナ, 種目, 距離, 性別, エントリータイム, 不参加,"
                                           " 登録団体) VALUES (?, ?, ?, ?, ?, ?, ?, 13, '中学', 0, 'ﾁｰﾑ', 'リレー', ' 400m', ?, ' 4:00.00 ',"
                                           " 0, '13025')"),
                            {t, QStringLiteral("チーム%1").arg(t), 1 + t % 400, 4 * t - 3, 4 * t - 2, 4 * t - 1, 4 * t, 1 + t % 2});
        for (int n = 1; n <= 50; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (?, ?, 'ﾀﾞﾝﾀｲ')"), {n, QStringLiteral("団体%1").arg(n)});
        for (int n = 1; n <= 400; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, 'ｸﾗﾌﾞ')"), {n, QStringLiteral("所属%1").arg(n)});
        // Starts at 0 because the remainders above give class 0 as well, and the relay teams all
        // have it.
        for (int n = 0; n < 20; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (?, ?, 'ｸﾗｽ')"), {n, QStringLiteral("クラス%1").arg(n)});
        for (int n = 1; n <= 30; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO SWPNT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF, FLDG, FLDH, FLDI, FLDV)"
                                           " VALUES (?, 10, 8, 7, 6, 5, 4, 3, 2.5, ?)"),
                            {n, QStringLiteral("得点表%1").arg(n)});
        tx.Commit();
    }

    const int m_events, m_swimmers, m_teams;
    ScriptedMsgBox boxes;
    MeetFixture meet;
    QTemporaryDir dir;
};

// The name quotes the full-size counts and has to follow when the constants change.
const RoadRegistration basicDataImport({.name = QStringLiteral("basic-data import: 5,000 swimmers, 20,000 entries, all kinds"),
                                        .baselineLabel = QStringLiteral("raw"),
                                        .kind = RoadKind::WholeMeet,
                                        .make = [](RoadSize size) { return std::make_unique<BasicDataImportRoad>(size); },
                                        .rounds = 7,
                                        .database = true});

}  // namespace
