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
#include "exchange/imports/ImportSink.h"
#include "exchange/scmsys/RecordFile.h"
#include "exchange/scmsys/ScmsysImport.h"
#include "exchange/scmsys/ScmsysLayout.h"
#include "exchange/scmsys/ScmsysSwimmers.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "support/MeetFixture.h"
#include "support/ScmsysFiles.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Full-size count; the constructor passes it through size.of, so a smaller run writes fewer
// swimmers and checks against the scaled number.
constexpr int kSwimmers = 5000;
constexpr int kEntriesPerSwimmer = 4;

// Four entries of different events for every swimmer.
const char* const kEvents[kEntriesPerSwimmer][3] = {
    {"1", "3", "01:02.34"}, {"2", "2", "00:33.10"}, {"3", "4", "02:41.00"}, {"5", "4", "02:30.55"}};

// The constructor writes the two files once into a temporary directory, and measured() and
// baseline() then both read those same files. prepare() empties the target tables between runs.
// The two sides use different connections: measured() goes through the program's own import, while
// baseline() opens the meet file itself through RawMeet.
class ScmsysImportRoad final : public RoadFixture {
public:
    explicit ScmsysImportRoad(RoadSize size) : m_swimmers(size.of(kSwimmers)) {
        // This reference date is the one baseline() passes to planScmsysSwimmers as QDate(2024, 4,
        // 1). Change both together, or the two sides no longer work from the same date.
        meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01"));
        QList<QByteArray> swimmers, entries;
        // Number, name, kana, sex and grade vary with i, while school, birth date, region,
        // federation code and club are the same for everyone. Swimmer 4, for example, gets sex 1 +
        // 0 = 1 and grade 1 + 1 = 2.
        for (int i = 1; i <= m_swimmers; ++i) {
            const QString n = QString::number(i);
            ScmsysSwimmer s{.number = n, .sex = QString::number(1 + i % 2), .name = QStringLiteral("選手") + n,
                            .kana = QStringLiteral("ｾﾝｼｭ") + n, .school = "2", .grade = QString::number(1 + i % 3),
                            .birth = "100405", .region = "3", .fedCode = QStringLiteral("130251004051")};
            s.blocks[0] = {QStringLiteral("12"), QStringLiteral("みなとＳＣ"), QStringLiteral("ﾐﾅﾄSC")};
            swimmers << swcompRecord(s);
            // The slot is counted from 1, so each swimmer has slots 1 to 4, and the four records
            // stand together in the entry file.
            for (int k = 0; k < kEntriesPerSwimmer; ++k)
                entries << swentRecord({.swimmer = n, .slot = QString::number(k + 1), .stroke = kEvents[k][0],
                                        .distance = kEvents[k][1], .time = kEvents[k][2]});
        }
        writeRecords(dir.filePath(scmsys::kSwimmerFile), swimmers);
        writeRecords(dir.filePath(scmsys::kEntryFile), entries);
        // A fixed date instead of the clock's gives the import the same "today" on every run.
        options.today = QDate(2024, 6, 1);
        // A trial run on empty tables, so that a broken import stops the benchmark here and is not
        // timed. Box and sink errors are looked at only after this run; later runs check just the
        // outcome.
        prepare(true);
        measured();
        if (!boxes.shown().empty() || !sink.errors.empty() || meet.count(QStringLiteral("エントリー")) != m_swimmers * kEntriesPerSwimmer)
            throw std::runtime_error("SCMSYS import road: the import did not store every swimmer");
    }

    // The flag is ignored: both tables are emptied whatever it says. The deletes are committed
    // together before the import starts, and a new sink drops the errors collected by the run
    // before.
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
        // Uses the import's own planning function, so the checking costs the same on both sides
        // and the difference lies in how the rows are stored.
        const ScmsysSwimmerPlan plan =
            planScmsysSwimmers(swimmers.records, entries.records, std::nullopt, {SchoolKinds::load(), QDate(2024, 4, 1)});
        // The same rows, straight through SQLite.
        RawMeet raw(meet.path());
        // The connection and the four statements are set up anew on each call, so their cost
        // counts towards the baseline. Within the call each statement is prepared once and reused
        // for every row.
        sqlite3* db = raw.db();
        sqlite3_stmt* dropSwimmer = prepared(db, "DELETE FROM 選手マスター WHERE 選手番号 = ?");
        // The 23 columns are filled by position from the list built in the loop below: 5 leading
        // values, 3 affiliations of 3 values each, then 9 more. A column added or moved here must
        // be added or moved there too.
        sqlite3_stmt* addSwimmer = prepared(
            db, "INSERT INTO 選手マスター (選手番号, 氏名, カナ, 性別, 主所属, 所属１, 所属名称１, 所属名称１カナ, 所属２,"
                " 所属名称２, 所属名称２カナ, 所属３, 所属名称３, 所属名称３カナ, 学校, 学年, 生年月日, 団体番号, 加盟団体番号,"
                " 登録団体, 日水連コード, 新日水連コード, 検索コード) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        sqlite3_stmt* dropEntries = prepared(db, "DELETE FROM エントリー WHERE 選手番号 = ?");
        sqlite3_stmt* addEntry = prepared(
            db, "INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号, エントリータイム, 不参加, オープン)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not at
        // the first delete.
        raw.exec("BEGIN IMMEDIATE");
        for (const ImportedSwimmer& s : plan.swimmers) {
            const SwimmerRecord& r = s.row;
            // The delete runs even for a swimmer who is not stored yet, as replacing a swimmer
            // requires. Deleting no rows still ends in SQLITE_DONE, so run() does not take it for
            // an error.
            run(dropSwimmer, db, {r.number});
            QVariantList values{r.number, r.name, r.kana, r.sex, r.mainSlot};
            // Each affiliation adds its code, name and kana in turn, matching the column order 所属,
            // 所属名称, 所属名称カナ for 1 to 3.
            for (int a = 0; a < 3; ++a) values << r.aff[size_t(a)] << r.affName[size_t(a)] << r.affKana[size_t(a)];
            values << r.school << r.grade << r.birth << r.region << r.member << r.club << r.fedCode << r.newFedCode
                   << r.searchCode;
            run(addSwimmer, db, values);
            run(dropEntries, db, {r.number});
            for (const EntryRecord& e : s.entries)
                run(addEntry, db, {r.number, r.sex, e.stroke, e.distance, e.classNo, e.time, e.withdrawn, e.open});
        }
        raw.exec("COMMIT");
        // The statements belong to this method and must be finalized before raw goes out of scope,
        // because SQLite does not fully close a connection that still has statements.
        for (sqlite3_stmt* st : {dropSwimmer, addSwimmer, dropEntries, addEntry}) sqlite3_finalize(st);
    }

private:
    // The -1 lets SQLite read the text up to its terminating zero. The caller owns the returned
    // statement and has to finalize it.
    static sqlite3_stmt* prepared(sqlite3* db, const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SCMSYS import road: ") + sqlite3_errmsg(db));
        return s;
    }
    // Binds list item i to parameter i + 1, since SQLite counts parameters from 1. Strings go in
    // as UTF-8 text and everything else as a whole number, so a fractional value would lose its
    // fraction. The list must cover every parameter: a reset keeps old bindings, and one left out
    // would carry over from the previous row.
    static void run(sqlite3_stmt* s, sqlite3* db, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            if (v.typeId() == QMetaType::QString) {
                const QByteArray utf8 = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes; utf8 is destroyed at the end of
                // this block, before the statement is stepped.
                sqlite3_bind_text(s, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(s, i + 1, v.toLongLong());
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(std::string("SCMSYS import road: ") + sqlite3_errmsg(db));
        sqlite3_reset(s);
    }

    const int m_swimmers;
    ScriptedMsgBox boxes;
    MeetFixture meet;
    QTemporaryDir dir;
    ImportRunOptions options;
    HeadlessImportSink sink;
};

const RoadRegistration scmsysImport({.name = QStringLiteral("SCMSYS import: 5,000 swimmers, 20,000 entries"),
                                     .baselineLabel = QStringLiteral("raw"),
                                     .kind = RoadKind::WholeMeet,
                                     .make = [](RoadSize size) { return std::make_unique<ScmsysImportRoad>(size); },
                                     .rounds = 7,
                                     .database = true});

}  // namespace

// ---------------------------------------------------------------------------------------
// Standard-record achievers: the extraction over a large meet (5,000 swimmers, 68
// individual events in heats and finals and 6 relays, about 20,000 results, a standard for
// every event kind, ranks 1 to 8 too) into ＳＣＭＳＹＳ出 of TEMP.MDB, against raw SQLite
// reading the same rows: the standard rows, the results of every event kind of every pass,
// the finals of every kind and the other rounds of the placed swimmers.
#include "common/WorkDatabase.h"
#include "exchange/achievers/AchieverRun.h"
#include "exchange/achievers/AchieverStaging.h"

namespace {

// Distances are padded to five characters and times to eight, as in "  50m" and " 2:05.00". The
// second stroke and distance are set together or both left null; baseline() tests only the stroke.
struct AchieverKind {
    int sex;
    const char* stroke;
    const char* distance;
    const char* standard;  // reached by about one swimmer in ten
    const char* secondStroke = nullptr;  // the kind of the second pass, when it has one
    const char* secondDistance = nullptr;
};

// Gives 17 kinds for each sex, 34 in all. The constructor makes a heat and a final event of each,
// hence 68 individual events. Both the constructor and baseline() walk this list, so they stay in
// step. The second pass on the 200m relay finds no rows, as no such event is created.
std::vector<AchieverKind> achieverKinds() {
    std::vector<AchieverKind> kinds;
    for (int sex = 1; sex <= 2; ++sex) {
        kinds.push_back({sex, "自由形", "  50m", "   26.00", "リレー", " 200m"});
        kinds.push_back({sex, "自由形", " 100m", "   57.00", "リレー", " 400m"});
        kinds.push_back({sex, "自由形", " 200m", " 2:05.00", "リレー", " 800m"});
        kinds.push_back({sex, "自由形", " 400m", " 4:25.00"});
        kinds.push_back({sex, "自由形", " 800m", " 9:10.00", "自由形", "1500m"});
        kinds.push_back({sex, "自由形", "1500m", "17:30.00"});
        kinds.push_back({sex, "背泳ぎ", "  50m", "   30.00"});
        kinds.push_back({sex, "背泳ぎ", " 100m", " 1:04.00", "メドレーリレー", " 400m"});
        kinds.push_back({sex, "背泳ぎ", " 200m", " 2:18.00"});
        kinds.push_back({sex, "平泳ぎ", "  50m", "   33.00"});
        kinds.push_back({sex, "平泳ぎ", " 100m", " 1:11.00"});
        kinds.push_back({sex, "平泳ぎ", " 200m", " 2:34.00"});
        kinds.push_back({sex, "バタフライ", "  50m", "   28.00"});
        kinds.push_back({sex, "バタフライ", " 100m", " 1:01.00"});
        kinds.push_back({sex, "バタフライ", " 200m", " 2:15.00"});
        kinds.push_back({sex, "個人メドレー", " 200m", " 2:18.00"});
        kinds.push_back({sex, "個人メドレー", " 400m", " 4:55.00"});
    }
    return kinds;
}

// At full size these give 34 × 560 = 19,040 heat results, 34 × 8 = 272 final results and 6 × 100 =
// 600 relay results, 19,912 together.
constexpr int kAchieverSwimmers = 5000;
constexpr int kHeatEntrants = 560;
constexpr int kFinalists = 8;
constexpr int kRelayTeams = 100;
constexpr int kRankLimit = 8;

// A time text some hundredths above a base time.
QString achieverTime(const QString& base, int hundredthsMore) {
    // Without a colon indexOf returns -1, so the minutes are 0 and mid(0) takes the whole text as
    // seconds.
    const int colon = base.indexOf(u':');
    const int minutes = colon < 0 ? 0 : base.left(colon).trimmed().toInt();
    const double seconds = base.mid(colon + 1).toDouble();
    // Counts in whole hundredths, with 0.5 added against floating-point error. " 2:05.00" plus 40
    // gives 12,500 + 40 = 12,540, which is written as " 2:05.40 ". The sum must stay positive; the
    // lowest used here is 2,600 - 520 = 2,080.
    const int total = int(minutes * 6000 + seconds * 100 + 0.5) + hundredthsMore;
    const int m = total / 6000, s = (total % 6000) / 100, h = total % 100;
    const QString sec = QStringLiteral("%1.%2").arg(s, 2, 10, QChar(u'0')).arg(h, 2, 10, QChar(u'0'));
    // Minutes take two places and a colon, or three spaces when there are none, so the texts are
    // equally long and sort as text in order of time. The ORDER BY ゴール in baseline() depends on
    // that.
    return (m > 0 ? QStringLiteral("%1:").arg(m, 2) + sec : QStringLiteral("   ") + sec.rightJustified(5, u' ')) + u' ';
}

// The constructor fills the meet once and opens the work database; measured() then runs the
// extraction with the stored request. baseline() only reads, and reads the meet file through its
// own connection. Nothing is reset between runs here, as neither side changes the source rows
// through this class.
class AchieverExtractionRoad final : public RoadFixture {
public:
    explicit AchieverExtractionRoad(RoadSize size) {
        const int swimmers = size.of(kAchieverSwimmers), heatEntrants = size.of(kHeatEntrants), teams = size.of(kRelayTeams);
        meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01"));
        {
            // The block ends the transaction before the work database is opened and the trial
            // extraction reads the meet.
            Transaction tx(gwsMain);
            for (int n = 1; n <= swimmers; ++n)
                gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属名称１)"
                                               " VALUES (?, ?, ?, 'ｾﾝｼｭ', 1, 'テストクラブ')"),
                                {n, 1 + n % 2, QStringLiteral("選手%1").arg(n)});
            int uid = 0;
            // One running number serves as UID, event number and print number, so the returned
            // value can fill both UID and 競技番号 in a result row.
            auto addEvent = [&](int sex, const QString& stroke, const QString& distance, const QString& round) {
                ++uid;
                gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別,"
                                               " クラス番号, 予決) VALUES (?, ?, ?, 1, ?, ?, ?, 0, ?)"),
                                {uid, uid, uid, stroke, distance, sex, round});
                return uid;
            };
            // Here lane is a running index over the whole event, spread over heats of ten: index
            // 23 becomes heat 3, lane 4. legs must hold exactly four values, zeros for an
            // individual event, to fit the placeholders.
            auto addResult = [&](int event, int lane, int number, const QString& goal, const QString& split,
                                 const QVariantList& legs) {
                QVariantList values{event, 1 + lane / 10, 1 + lane % 10, event, number, goal, split};
                values << legs;
                gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, ゴール, 中間記録,"
                                               " 第１泳者, 第２泳者, 第３泳者, 第４泳者, 事由入力ステータス)"
                                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                values << (lane % 37 == 5 ? 2 : 0));
            };
            for (const AchieverKind& k : achieverKinds()) {
                const QString stroke = QString::fromUtf8(k.stroke), distance = QString::fromUtf8(k.distance);
                const QString standard = QString::fromLatin1(k.standard);
                const int heats = addEvent(k.sex, stroke, distance, QStringLiteral("予選"));
                for (int i = 0; i < heatEntrants; ++i) {
                    // Steps through the swimmers 14 at a time and wraps round: for sex 1 the
                    // numbers are 1, 15, 29 and so on. With 5,000 swimmers the sequence repeats
                    // only after 2,500 steps, so nobody swims twice in one heat event of 560.
                    const int swimmer = 1 + (k.sex - 1 + 2 * i * 7) % swimmers;
                    // Goals start 5.00 seconds under the standard and rise by 0.09. Index 55 is
                    // still 0.05 under and index 56 is 0.04 over, so 56 of 560 beat it. The split
                    // times start at the standard itself and rise by 0.05.
                    addResult(heats, i, swimmer, achieverTime(standard, i * 9 - 500), achieverTime(standard, i * 5), {0, 0, 0, 0});
                }
                // The finalists are the swimmers of heat indexes 0 to 7, each 0.20 seconds faster
                // than in the heat, so they also have a row in another round for the "others"
                // query to find.
                const int final = addEvent(k.sex, stroke, distance, QStringLiteral("決勝"));
                for (int i = 0; i < kFinalists; ++i)
                    addResult(final, i, 1 + (k.sex - 1 + 2 * i * 7) % swimmers, achieverTime(standard, i * 9 - 520),
                              QString(), {0, 0, 0, 0});
                meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 100}, {"記録名称番号", 1}, {"性別", k.sex},
                                                       {"種目", stroke}, {"距離", distance}, {"記録", standard}});
            }
            for (int sex = 1; sex <= 2; ++sex)
                for (const char* relay : {"リレー 400m", "リレー 800m", "メドレーリレー 400m"}) {
                    const QStringList parts = QString::fromUtf8(relay).split(u' ');
                    // The space lost in the split is put back, so the distance has the same
                    // five-character form as the individual events.
                    const QString distance = u' ' + parts[1];
                    const int event = addEvent(sex, parts[0], distance, QStringLiteral("タイム決勝"));
                    const QString base = distance == u" 800m" ? QStringLiteral(" 8:00.00") : QStringLiteral(" 3:40.00");
                    // Team t is 0.40 seconds slower than the one before. In the 400m relays the
                    // base of 3:40.00 and the standard of 3:55.00 leave teams 0 to 37 under it.
                    // The legs are four consecutive swimmers: 1 to 4 for team 0, 397 to 400 for
                    // team 99.
                    for (int t = 0; t < teams; ++t)
                        addResult(event, t, 1 + t, achieverTime(base, t * 40), achieverTime(QStringLiteral("   55.00"), t * 30),
                                  {1 + 4 * t, 2 + 4 * t, 3 + 4 * t, 4 + 4 * t});
                    meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 100}, {"記録名称番号", 1}, {"性別", sex},
                                                           {"種目", parts[0]}, {"距離", distance},
                                                           {"記録", base == u" 8:00.00" ? " 8:30.00" : " 3:55.00"}});
                }
            tx.Commit();
        }
        // The staging table lives in the work database, so it has to be open before the table is
        // created, and both must be there before measured() runs.
        openWorkDatabase();
        recreateWorkTable(kStagingTable);
        request.options.rankLimit = kRankLimit;
        measured();
        // The trial run must stage at least 1,000 rows at full size, scaled down with the meet, so
        // an extraction that finds next to nothing cannot pass as a fast one.
        if (!boxes.shown().empty() || readStagedRows().size() < size_t(size.of(1000)))
            throw std::runtime_error("achiever road: the extraction did not stage the achievers");
    }
    // gdbTemp is shared beyond this object, so it is closed here and not left open for whatever
    // runs next.
    ~AchieverExtractionRoad() override {
        if (gdbTemp.isOpen()) gdbTemp.Close();
    }

    void measured() override {
        SilentProgress progress;
        if (runAchieverExtraction(request, progress).status != AchieverRunStatus::Staged)
            throw std::runtime_error("achiever road: the extraction failed");
    }

    void baseline() override {
        RawMeet raw(meet.path());
        sqlite3* db = raw.db();
        // The text stops inside the IN subquery; each statement below adds its own round condition
        // and the closing bracket. Parameters 1 to 3 are stroke, distance and sex. The distance is
        // trimmed on both sides because it is bound with its padding.
        const char* events =
            "SELECT 選手番号, 事由入力ステータス, ゴール, 中間記録, 第１泳者, 第２泳者, 第３泳者, 第４泳者, 失格泳者"
            " FROM 記録マスター WHERE 記録マスター.競技番号 IN (SELECT 競技番号 FROM プログラム WHERE TRIM(種目) = ?"
            " AND TRIM(距離) = TRIM(?) AND 性別 = ?";
        Statement standards(db, "SELECT 記録区分番号, 性別, 種目, 距離, 記録 FROM 新記録 WHERE 記録区分番号 = 100");
        Statement all(db, std::string(events) + ")");
        Statement finals(db, std::string(events) + " AND TRIM(予決) IN ('決勝','タイム決勝','Ａ決勝','Ｂ決勝'))"
                                                   " ORDER BY ゴール");
        Statement others(db, std::string(events) + " AND TRIM(予決) NOT IN ('決勝','タイム決勝','Ａ決勝','Ｂ決勝'))"
                                                   " AND 記録マスター.選手番号 = ?");
        readAll(standards);
        for (const AchieverKind& k : achieverKinds()) {
            readKind(all, k.stroke, k.distance, k.sex);
            if (k.secondStroke) readKind(all, k.secondStroke, k.secondDistance, k.sex);
            bindKind(finals, k.stroke, k.distance, k.sex);
            // Keeps the first eight swimmer numbers in order of goal time, but steps on through
            // any further rows so that all of them are read.
            std::vector<int> placed;
            while (sqlite3_step(finals.s) == SQLITE_ROW)
                if (int(placed.size()) < kRankLimit) placed.push_back(sqlite3_column_int(finals.s, 0));
            sqlite3_reset(finals.s);
            for (int number : placed) {
                bindKind(others, k.stroke, k.distance, k.sex);
                // Parameter 4 exists only in the "others" statement and comes on top of the three
                // that bindKind sets.
                sqlite3_bind_int(others.s, 4, number);
                readAll(others);
            }
        }
        for (int sex = 1; sex <= 2; ++sex)
            for (const char* relay : {"リレー 400m", "リレー 800m", "メドレーリレー 400m"}) {
                const QStringList parts = QString::fromUtf8(relay).split(u' ');
                // These byte arrays must live until the reads below are done, because bindKind
                // hands SQLite their pointers without a copy.
                const QByteArray stroke = parts[0].toUtf8(), distance = (u' ' + parts[1]).toUtf8();
                readKind(all, stroke.constData(), distance.constData(), sex);
                bindKind(finals, stroke.constData(), distance.constData(), sex);
                readAll(finals);
            }
    }

private:
    // Owns one prepared statement and finalizes it on every way out, exceptions included. The
    // objects in baseline() are declared after raw, so they are destroyed before the connection.
    struct Statement {
        Statement(sqlite3* db, const std::string& sql) {
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("achiever road: ") + sqlite3_errmsg(db));
        }
        ~Statement() { sqlite3_finalize(s); }
        sqlite3_stmt* s = nullptr;
    };
    // Every column of every row, as the program reads them.
    static void readAll(Statement& st) {
        // Each text is turned into a QString and every other value fetched as an integer, so the
        // baseline also pays for the conversion. The reset afterwards leaves the statement ready
        // for new bindings.
        while (sqlite3_step(st.s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st.s); ++c)
                if (sqlite3_column_type(st.s, c) == SQLITE_TEXT)
                    (void)QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, c)));
                else
                    (void)sqlite3_column_int64(st.s, c);
        sqlite3_reset(st.s);
    }
    // SQLITE_STATIC means SQLite keeps the pointers, so stroke and distance must outlive the
    // stepping. The literals from achieverKinds() always do.
    static void bindKind(Statement& st, const char* stroke, const char* distance, int sex) {
        sqlite3_bind_text(st.s, 1, stroke, -1, SQLITE_STATIC);
        sqlite3_bind_text(st.s, 2, distance, -1, SQLITE_STATIC);
        sqlite3_bind_int(st.s, 3, sex);
    }
    static void readKind(Statement& st, const char* stroke, const char* distance, int sex) {
        bindKind(st, stroke, distance, sex);
        readAll(st);
    }

    ScriptedMsgBox boxes;
    MeetFixture meet;
    AchieverRequest request;
};

const RoadRegistration achieverExtraction({.name = QStringLiteral("standard-record achievers: extraction of a 20,000-result meet"),
                                           .baselineLabel = QStringLiteral("raw"),
                                           .kind = RoadKind::WholeMeet,
                                           .make = [](RoadSize size) { return std::make_unique<AchieverExtractionRoad>(size); },
                                           .rounds = 7});

}  // namespace
