/*
 * Kills a process in the middle of swimmer imports and checks that each swimmer is left whole,
 * with exactly the entries of one version. Version A comes from SCMSYS files, version B from a CSV
 * file, and O is what the meet holds at the start. The child imports A and B by turns; after the
 * kill swimmerFaults() reads each swimmer's version from the name and compares the entries with
 * expectedEntries(). Different swimmers may be of different versions, because one import commits
 * many times. The files and the expected entries come from the same tables, so both sides change
 * together.
 */
#include "support/KillImport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <random>

#include "common/MsgBox.h"
#include "exchange/csv/CsvImport.h"
#include "exchange/imports/ImportSink.h"
#include "exchange/scmsys/ScmsysImport.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/KilledTerminal.h"
#include "support/PrintedBoxes.h"
#include "support/ScmsysFiles.h"

namespace {

constexpr int kLongestPauseMs = 400;

// The entries of swimmer i in each version, as stored: "種目|距離|エントリータイム".
struct EntryText {
    const char* code;    // SWENT stroke and distance codes, or the CSV event code
    const char* time;    // as the file gives it
    const char* stored;  // as it is stored
};
// Spaces belong to the stored form, as the comparison is exact: 01:05.23 becomes " 1:05.23" and
// 00:35.10 becomes "   35.10".
const EntryText kScmsysEntries[] = {{"13", "01:05.23", "自由形| 100m| 1:05.23"},
                                    {"22", "00:35.10", "背泳ぎ|  50m|   35.10"},
                                    {"34", "02:40.00", "平泳ぎ| 200m| 2:40.00"},
                                    {"42", "00:31.50", "バタフライ|  50m|   31.50"}};
// The times come with and without a colon: both 205.40 and 1:10.20 give minutes. 240.5 is stored
// as " 2:40.5 ", with a space where the last digit would be.
const EntryText kCsvEntries[] = {{"10200", "205.40", "自由形| 200m| 2:05.40"},
                                 {"20100", "1:10.20", "背泳ぎ| 100m| 1:10.20"},
                                 {"50200", "240.5", "個人メドレー| 200m| 2:40.5 "},
                                 {"10050", "28.91", "自由形|  50m|   28.91"}};
// Gives 1 to 4 entries: swimmer 1 has 2, swimmer 3 has 4 and swimmer 4 has 1. The result must not
// exceed the length of kScmsysEntries.
int scmsysCount(int i) { return 1 + i % 4; }
// Gives 2 to 4 entries, within the length of kCsvEntries: swimmer 1 has 3, swimmer 2 has 4 and
// swimmer 3 has 2.
int csvCount(int i) { return 2 + i % 3; }

// A letter other than A or B is taken as the starting state, so this last text must agree with the
// entry that makeMeet() inserts.
QStringList expectedEntries(QChar version, int i) {
    QStringList out;
    if (version == u'A')
        for (int k = 0; k < scmsysCount(i); ++k) out << QString::fromUtf8(kScmsysEntries[k].stored);
    else if (version == u'B')
        for (int k = 0; k < csvCount(i); ++k) out << QString::fromUtf8(kCsvEntries[k].stored);
    else
        out << QStringLiteral("自由形| 100m|99:99.99");
    return out;
}

void writeFiles(const QString& folder, int swimmers) {
    QList<QByteArray> comp, ent;
    QStringList csv{QStringLiteral("番号,コード,性別,氏名,カナ,生年月日,学校,学年,クラス,新コード,所属1,カナ1,所属2,カナ2,"
                                   "所属3,カナ3,使用所属,種目1,タイム1")};
    for (int i = 1; i <= swimmers; ++i) {
        const QString n = QString::number(i);
        comp << swcompRecord({.number = n, .name = QStringLiteral("A選手") + n});
        // The code is split into its two characters: "13" gives stroke 1 and distance 3. Slots
        // count from 1.
        for (int k = 0; k < scmsysCount(i); ++k)
            ent << swentRecord({.swimmer = n, .slot = QString::number(k + 1), .stroke = QString(QChar(kScmsysEntries[k].code[0])),
                                .distance = QString(QChar(kScmsysEntries[k].code[1])),
                                .time = QString::fromUtf8(kScmsysEntries[k].time)});
        // Seventeen fixed columns come first, then a code and a time for each entry. Swimmer 1 has
        // three entries and so 23 fields, more than the 19 the header names.
        QStringList line{n, QString(), QStringLiteral("1"), QStringLiteral("B選手") + n, QStringLiteral("ｾﾝｼｭ"),
                         QStringLiteral("20100405"), QStringLiteral("2"), QStringLiteral("1"), QString(), QString(),
                         QStringLiteral("ｸﾗﾌﾞ"), QStringLiteral("ｸﾗﾌﾞ"), QString(), QString(), QString(), QString(),
                         QStringLiteral("1")};
        for (int k = 0; k < csvCount(i); ++k)
            line << QString::fromUtf8(kCsvEntries[k].code) << QString::fromUtf8(kCsvEntries[k].time);
        csv << line.join(u',');
    }
    writeRecords(QDir(folder).filePath(QStringLiteral("SWCOMP.TXT")), comp);
    writeRecords(QDir(folder).filePath(QStringLiteral("SWENT.TXT")), ent);
    writeCsvLines(QDir(folder).filePath(QStringLiteral("sensyu.csv")), csv);
}

// The importing terminal: version A, version B, version A … until it is killed.
int importingTerminalMain() {
    PrintedBoxes boxes(vbNo);  // a box in the importing terminal is a fault
    setMsgBoxService(&boxes);
    const QString path = qEnvironmentVariable("MIORA_DB_CHILD_PATH");
    const QString folder = QFileInfo(path).dir().filePath(QStringLiteral("files"));
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(path);
    ImportRunOptions options;
    options.batchMilliseconds = 20;  // many commits within one import
    std::printf("READY\n");
    std::fflush(stdout);
    for (int run = 1;; ++run) {
        // A new sink for each run, so that the errors looked at below are those of this run.
        HeadlessImportSink sink;
        const bool scmsys = run % 2 == 1;
        const ImportOutcome outcome =
            scmsys ? subScmSensyuInport(folder, sink, options)
                   : subCsvSensyuInport(QDir(folder).filePath(QStringLiteral("sensyu.csv")), sink, options);
        // An import that completes but reports errors counts as failed too, since the files are
        // meant to go in whole.
        if (outcome != ImportOutcome::Completed || !sink.errors.empty()) {
            std::printf("FAILED %d %s\n", run, sink.errors.empty() ? "" : qPrintable(sink.errors.front().content));
            std::fflush(stdout);
            return 1;
        }
        // The number counts the imports this child has finished, and the flush gets it out before
        // a kill can lose it.
        std::printf("IMPORTED %d\n", run);
        std::fflush(stdout);
    }
}

// Initialising this registers the child's main under the name that runKillImport() passes on; the
// value is not read.
const bool kRegistered = registerChildProcessMain("MIORA_KILL_IMPORT", importingTerminalMain);

QString makeMeet(const QString& programFolder, const QString& path, int swimmers) {
    if (!QFile::copy(QDir(programFolder).filePath(QStringLiteral("ReviVor5.xxx")), path))
        return QStringLiteral("the template ReviVor5.xxx is missing in ") + programFolder;
    // The copy takes over the template's permissions, and the children must be able to write to
    // it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Workspace ws;
    Database db = ws.OpenDatabase(path);
    Transaction tx(ws);
    db.Execute(QStringLiteral("UPDATE 大会設定 SET 基準日 = '2024/04/01'"));
    // The starting state: names begin with O, and each swimmer has a single entry with the time
    // 99:99.99, which neither set of files contains.
    for (int i = 1; i <= swimmers; ++i) {
        db.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (?, 1, ?)"),
                   {i, QStringLiteral("O選手%1").arg(i)});
        db.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, エントリータイム) VALUES (?, 1, '自由形',"
                                  " ' 100m', '99:99.99')"),
                   {i});
    }
    tx.Commit();
    db.Close();
    return QString();
}

// What is wrong with the swimmers as stored; the versions found go to `versions`.
QStringList swimmerFaults(Database& db, int swimmers, QSet<QChar>& versions) {
    QStringList faults;
    // SQLite answers with the single word "ok" when the database is sound. Otherwise the tables
    // are not read at all and versions stays as it was.
    if (db.OpenRecordset(QStringLiteral("PRAGMA integrity_check"), dbOpenSnapshot).Fields(0).Value().toString() != u"ok")
        return {QStringLiteral("the integrity check fails")};
    std::map<int, QChar> version;
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 選手番号, RTRIM(氏名) FROM 選手マスター"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = rs.Fields(0).Value().toInt();
        if (version.count(n)) faults << QStringLiteral("swimmer %1 is stored twice").arg(n);
        // The first letter of the name gives the version: A選手7 came from the SCMSYS files, O選手7 is
        // still as makeMeet() stored it.
        version[n] = rs.Fields(1).Value().toString().at(0);
    }
    for (int i = 1; i <= swimmers; ++i)
        if (!version.count(i)) faults << QStringLiteral("swimmer %1 is lost").arg(i);
    std::map<int, QStringList> entries;
    // The entries are compared as a list, so they must come in the order they were stored, which
    // is the order in the files.
    Recordset es = db.OpenRecordset(
        QStringLiteral("SELECT 選手番号, 種目 || '|' || 距離 || '|' || エントリータイム FROM エントリー ORDER BY rowid"),
        dbOpenSnapshot);
    for (; !es.Eof(); es.MoveNext()) entries[es.Fields(0).Value().toInt()] << es.Fields(1).Value().toString();
    for (const auto& [n, v] : version) {
        versions.insert(v);
        // For a swimmer without entries the lookup yields an empty list. As each version expects
        // at least one entry, that is reported here as well.
        if (entries[n] != expectedEntries(v, n))
            faults << QStringLiteral("swimmer %1 of version %2 has the entries %3").arg(n).arg(v).arg(entries[n].join(u';'));
    }
    // Finds the opposite case: entries whose swimmer is no longer there.
    for (const auto& [n, list] : entries)
        if (!version.count(n)) faults << QStringLiteral("entries of swimmer %1 without the swimmer").arg(n);
    return faults;
}

}  // namespace

KillImportResult runKillImport(const QString& programFolder, int rounds, unsigned seed, int swimmers,
                               const std::function<void(int, const KillImportResult&)>& progress) {
    KillImportResult result;
    QTemporaryDir dir;
    const QString meet = dir.filePath(QStringLiteral("Riri01.mdb"));
    QDir(dir.path()).mkdir(QStringLiteral("files"));
    writeFiles(dir.filePath(QStringLiteral("files")), swimmers);
    const QString fault = makeMeet(programFolder, meet, swimmers);
    if (!fault.isEmpty()) {
        result.faults << fault;
        return result;
    }
    std::mt19937 random(seed);
    // The pause passed on lies between 0 and 400000, both included, and the same seed gives the
    // same series.
    std::uniform_int_distribution<int> pause(0, kLongestPauseMs * 1000);
    for (int round = 1; round <= rounds; ++round) {
        // Starts empty in each round and is filled through the check below, so it holds the
        // versions found after this one kill.
        QSet<QChar> versions;
        const KilledTerminal killed =
            killTerminalAfter("MIORA_KILL_IMPORT", QStringLiteral("import"), meet, unsigned(pause(random)),
                              [&](Database& db) { return swimmerFaults(db, swimmers, versions); });
        // Each child counts its imports from 1, so the last number it printed is its total for the
        // round.
        result.imports += lastCountPrinted(killed.output, QStringLiteral("IMPORTED"));
        if (killed.output.contains(QLatin1String("FAILED")) || killed.output.contains(QLatin1String("BOX")))
            result.faults << QStringLiteral("round %1: the import failed: %2").arg(round).arg(killed.output.trimmed());
        if (killed.hotJournal) ++result.hotJournals;
        // More than one version means the kill fell between two commits of an import. That is
        // counted, not reported as a fault.
        if (versions.size() > 1) ++result.mixed;
        for (const QString& f : killed.faults) result.faults << QStringLiteral("round %1: %2").arg(round).arg(f);
        // The loop ends here with rounds still at the last round that was checked; the faults of
        // this one are already in the result.
        if (!killed.started || !killed.opened) break;
        result.rounds = round;
        if (progress) progress(round, result);
    }
    return result;
}
