/*
 * Kills a process in the middle of basic-data imports and checks that the meet is left wholly in
 * one version. The parent first builds a meet, writes two sets of files from it, and takes a
 * fingerprint of the tables after importing each set. In each round a child process imports the
 * sets by turns until it is killed; the reopened meet must then match one of the two fingerprints
 * in every table. The child reports by printed words, which the parent looks for in its output.
 * The same meet is used for all rounds, so each one starts from what the last kill left.
 */
#include "support/KillBasicImport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "common/MsgBox.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/basicdata/BasicDataExport.h"
#include "exchange/basicdata/BasicDataImport.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "shell/AccessTable.h"
#include "support/ChildProcessMain.h"
#include "support/KilledTerminal.h"
#include "support/PrintedBoxes.h"

namespace {

constexpr int kLongestPauseMs = 1500;
const std::vector<int> kAllKinds{1, 2, 3, 4, 5, 6, 7};
// fingerprint() returns one hash per table in this order, and the fault text in
// runKillBasicImport() pairs names and hashes by position.
const QStringList kTables{"プログラム", "選手マスター", "エントリー", "チームマスター", "団体", "所属", "クラス", "SWPNT"};

// A box in the importing terminal is a fault, but for the question whether to take over
// the marks a killed terminal left: that one is answered Yes.
class ImportingTerminalBoxes final : public MsgBoxService {
public:
    int show(const MsgBoxRequest& request) override {
        // The question is recognised by its wording, so a change to that prompt must be made here
        // too. Other boxes go to m_printed.
        if (request.prompt.contains(QStringLiteral("書込み情報を引き継いで登録しますか"))) {
            std::printf("TAKEOVER\n");
            // Output still in the buffer is lost when the process is killed, so each report is
            // flushed at once.
            std::fflush(stdout);
            return vbYes;
        }
        return m_printed.show(request);
    }

private:
    PrintedBoxes m_printed{vbNo};
};

// The files lie in a folder beside the meet: for /t/Riri01.mdb and version B that is /t/B.
QString folderOf(const QString& meet, QChar version) { return QFileInfo(meet).dir().filePath(QString(version)); }

// The importing terminal: version B, version A, version B … until it is killed.
int basicImportingTerminalMain() {
    ImportingTerminalBoxes boxes;
    setMsgBoxService(&boxes);
    const QString path = qEnvironmentVariable("MIORA_DB_CHILD_PATH");
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(path);
    std::printf("READY\n");
    std::fflush(stdout);
    for (int run = 1;; ++run) {
        QuietProgress progress;
        // Odd runs import B and even runs A. The meet starts as A, so the very first import has
        // every table to change.
        const BasicImportResult r = importBasicData(folderOf(path, run % 2 == 1 ? u'B' : u'A'), kAllKinds, progress);
        if (!r.imported) {
            std::printf("FAILED %d\n", run);
            std::fflush(stdout);
            return 1;
        }
        std::printf("IMPORTED %d\n", run);
        std::fflush(stdout);
    }
}

// The value itself is not used; initialising it registers the child's main under the name that
// killTerminalAfter() is given below.
const bool kRegistered = registerChildProcessMain("MIORA_KILL_BASIC_IMPORT", basicImportingTerminalMain);

// The rows of a version: every table with other texts and other row counts in B.
void fillVersion(QChar v, int swimmers) {
    // B has five more rows than A in most tables, for example 35 programme rows against 30 and 7
    // SWPNT rows against 2, so a table left half replaced matches neither version.
    const int more = v == u'A' ? 0 : 5;
    const QString tag(v);
    Transaction tx(gwsMain);
    for (const QString& t : kTables) gdbMain.Execute(QStringLiteral("DELETE FROM ") + t);
    for (int i = 1; i <= 30 + more; ++i)
        gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, クラス番号, 性別, 予決,"
                                       " lYosenUID, 競技面, 午前午後) VALUES (?, ?, ?, 2, '自由形', ' 100m', 0, ?, ?, 0, 1, 1)"),
                        {i, i, i, 1 + i % 2, v == u'A' ? QStringLiteral("予選") : QStringLiteral("決勝")});
    for (int i = 1; i <= swimmers + more; ++i) {
        gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属１, 所属名称１)"
                                       " VALUES (?, ?, ?, 'ｾﾝｼｭ', 1, ?, ?)"),
                        {i, 1 + i % 2, tag + QStringLiteral("選手") + QString::number(i), 1 + i % 20, tag + QStringLiteral("クラブ")});
        // A swimmer gets one to three entries: swimmer 1 has two in A (1 % 3 = 1) but one in B (6
        // % 3 = 0). The seconds differ as well, 10 to 12 in A and 15 to 17 in B. Number and sex
        // repeat those of the swimmer's own row.
        for (int k = 0; k <= (i + more) % 3; ++k)
            gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号, エントリータイム, 不参加)"
                                           " VALUES (?, ?, ?, ' 100m', 0, ?, ?)"),
                            {i, 1 + i % 2, k == 1 ? QStringLiteral("背泳ぎ") : QStringLiteral("自由形"),
                             QStringLiteral(" 1:%1.00 ").arg(10 + k + more, 2), k == 2});
    }
    // Each team takes the next four swimmers: team 1 has 1 to 4, team 2 has 5 to 8. With 200
    // swimmers there are 20 teams in A and 25 in B.
    for (int t = 1; t <= swimmers / 10 + more; ++t)
        gdbMain.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 所属番号, 第１泳者, 第２泳者, 第３泳者, 第４泳者,"
                                       " 種目, 距離, 性別, 不参加) VALUES (?, ?, ?, ?, ?, ?, ?, 'リレー', ' 400m', 1, 0)"),
                        {t, tag + QStringLiteral("チーム") + QString::number(t), t % 20, 4 * t - 3, 4 * t - 2, 4 * t - 1, 4 * t});
    for (int n = 1; n <= 10 + more; ++n) {
        gdbMain.Execute(QStringLiteral("INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (?, ?, 'ﾀﾞﾝﾀｲ')"), {n, tag + QStringLiteral("団体")});
        gdbMain.Execute(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, 'ｸﾗﾌﾞ')"), {n, tag + QStringLiteral("クラブ")});
    }
    for (int n = 0; n <= 3 + more; ++n)
        gdbMain.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (?, ?, 'ｸﾗｽ')"), {n, tag + QStringLiteral("クラス")});
    for (int n = 1; n <= 2 + more; ++n)
        gdbMain.Execute(QStringLiteral("INSERT INTO SWPNT (FLDA, FLDB, FLDC, FLDV) VALUES (?, 10, 8.5, ?)"), {n, tag + QStringLiteral("点")});
    tx.Commit();
}

// What the import replaces, table by table: a hash of every row.
QStringList fingerprint(Database& db) {
    QStringList out;
    for (const QString& t : kTables) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // Reading by rowid makes the order of the rows part of the hash: the same rows stored in
        // another order count as different.
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY rowid"), dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            // The bar after each field keeps the pairs "ab", "c" and "a", "bc" from giving the
            // same bytes; the line feed does the same for rows.
            for (int c = 0; c < rs.FieldCount(); ++c) hash.addData(rs.Fields(c).Value().toString().toUtf8() + '|');
            hash.addData("\n");
        }
        out << QString::fromLatin1(hash.result().toHex());
    }
    return out;
}

// The meet with both versions' files written and version A stored; the fingerprints of
// A and B as the import stores them. An empty text when it could be made.
QString makeMeet(const QString& programFolder, const QString& path, int swimmers, QStringList& a, QStringList& b) {
    if (!QFile::copy(QDir(programFolder).filePath(QStringLiteral("ReviVor5.xxx")), path))
        return QStringLiteral("the template ReviVor5.xxx is missing in ") + programFolder;
    // QFile::copy() carries over the template's permissions, so a read-only template would give a
    // meet that cannot be written.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QString fault;
    try {
        gwsMain = Workspace();
        gdbMain = gwsMain.OpenDatabase(path);
        subAccessTableCreate();
        QuietProgress progress;
        for (QChar v : {u'A', u'B'}) {
            QDir(QFileInfo(path).dir()).mkdir(QString(v));
            fillVersion(v, swimmers);
            ChosenFolder chosen(folderOf(path, v));
            if (!exportBasicData(chosen, kAllKinds, false, progress).failed) continue;
            fault = QStringLiteral("the files of version ") + v + QStringLiteral(" could not be written");
        }
        // B is imported first and A last, so that the meet is left holding version A. The
        // fingerprints are taken after an import, not after fillVersion(), because the rounds
        // compare against what an import stores.
        if (fault.isEmpty() && importBasicData(folderOf(path, u'B'), kAllKinds, progress).imported) b = fingerprint(gdbMain);
        if (fault.isEmpty() && importBasicData(folderOf(path, u'A'), kAllKinds, progress).imported) a = fingerprint(gdbMain);
        // A fingerprint has an entry for each table even when the tables are empty, so an empty
        // list means that the import did not go through.
        if (fault.isEmpty() && (a.isEmpty() || b.isEmpty())) fault = QStringLiteral("the versions could not be imported");
        // With equal fingerprints the rounds could not tell an import that changed the meet from
        // one that did nothing.
        if (fault.isEmpty() && a == b) fault = QStringLiteral("the versions do not differ");
    } catch (const DbError& e) {
        fault = QStringLiteral("making the meet fails: (%1) %2").arg(e.number()).arg(e.description());
    }
    // The globals are closed and emptied after a fault too, so this process does not keep the meet
    // open while the children work on it.
    if (gdbMain.isOpen()) gdbMain.Close();
    gdbMain = Database();
    gwsMain = Workspace();
    return fault;
}

int linesWith(const QString& output, const QString& start) {
    int n = 0;
    for (const QString& line : output.split(u'\n'))
        if (line.startsWith(start)) ++n;
    return n;
}

}  // namespace

KillBasicImportResult runKillBasicImport(const QString& programFolder, int rounds, unsigned seed, int swimmers,
                                         const std::function<void(int, const KillBasicImportResult&)>& progress) {
    KillBasicImportResult result;
    QTemporaryDir dir;
    const QString meet = dir.filePath(QStringLiteral("Riri01.mdb"));
    QStringList versionA, versionB;
    if (const QString fault = makeMeet(programFolder, meet, swimmers, versionA, versionB); !fault.isEmpty()) {
        result.faults << fault;
        return result;
    }
    std::mt19937 random(seed);
    // Both ends are included, so the pause passed on lies between 0 and 1500000. The seed fixes
    // the series of pauses, but where in an import a kill falls still depends on the speed of the
    // machine.
    std::uniform_int_distribution<int> pause(0, kLongestPauseMs * 1000);
    for (int round = 1; round <= rounds; ++round) {
        const KilledTerminal killed = killTerminalAfter(
            "MIORA_KILL_BASIC_IMPORT", QStringLiteral("basic import"), meet, unsigned(pause(random)), [&](Database& db) {
                const QStringList found = fingerprint(db);
                if (found == versionB) ++result.versionB;
                if (found == versionA || found == versionB) return QStringList();
                QStringList tables;
                // Names the version found in each table: "プログラムB 選手マスターA" means the kill fell
                // between two tables, and a "?" marks a table that matches neither version.
                for (qsizetype t = 0; t < kTables.size(); ++t)
                    tables << kTables[t] + (found[t] == versionA[t] ? u'A' : found[t] == versionB[t] ? u'B' : u'?');
                return QStringList{QStringLiteral("the meet holds neither version whole: ") + tables.join(u' ')};
            });
        result.imports += linesWith(killed.output, QStringLiteral("IMPORTED"));
        result.takeOvers += linesWith(killed.output, QStringLiteral("TAKEOVER"));
        if (killed.output.contains(QLatin1String("FAILED")) || killed.output.contains(QLatin1String("BOX")))
            result.faults << QStringLiteral("round %1: the import failed: %2").arg(round).arg(killed.output.trimmed());
        if (killed.hotJournal) ++result.hotJournals;
        for (const QString& f : killed.faults) result.faults << QStringLiteral("round %1: %2").arg(round).arg(f);
        // Without a started child or a meet that opens, further rounds would tell nothing. The
        // round is then not counted in rounds, but its faults are kept.
        if (!killed.started || !killed.opened) break;
        result.rounds = round;
        if (progress) progress(round, result);
    }
    return result;
}
