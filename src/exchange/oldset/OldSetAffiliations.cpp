/*
 * Converts relay teams and affiliations between the meet database and fixed-width byte records.
 * For a copy, stageRelayTeams has to run before teamRecords, which reads nothing but the staged
 * rows; affiliations go straight from the table into records. For a restore, the two write
 * functions cut staged records back into fields and insert rows, deleting nothing from the tables
 * first. Byte positions are therefore agreed in pairs: a changed offset or width on one side must
 * be changed on the other.
 */
#include "exchange/oldset/OldSetAffiliations.h"

#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "exchange/oldset/OldSetSwimmers.h"
#include "exchange/oldset/TransferStaging.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace {

constexpr int kTeamRecords = 300;
// 100 records of names, then 100 of readings; at ten to a record this matches the limit of 1000
// affiliations.
constexpr int kAffiliationRecords = 200;

QString schoolOfCode(int code) {
    switch (code) {
    case 1: return QStringLiteral("学童");
    case 2: return QStringLiteral("中学");
    case 3: return QStringLiteral("高校");
    default: return QStringLiteral("    ");
    }
}

}  // namespace

int stageRelayTeams(Database& db, QStringList& notes) {
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT チーム番号, チーム名, ヨミガナ, 学校 FROM チームマスター ORDER BY チーム番号"), dbOpenSnapshot,
        dbReadOnly);
    int count = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int number = rs.value(QStringLiteral("チーム番号")).toInt();
        // Dropped without a note, unlike the teams over the limits below.
        if (number <= 0) continue;
        const QString name = rs.value(QStringLiteral("チーム名")).toString();
        if (number > 9999 || count >= kMaxOldSetTeams) {
            notes << QStringLiteral("チーム %1 %2").arg(number).arg(name.trimmed());
            continue;
        }
        ++count;
        const QString school = rs.value(QStringLiteral("学校")).toString();
        const int code = funCodeOfText(5, funLeftB(school, 4));
        // Compares the stored text with what a restore would write for this code. A difference is
        // only noted; the team is still staged.
        const QString schoolLost = schoolLoss(school, schoolOfCode(code));
        if (!schoolLost.isEmpty()) notes << QStringLiteral("チーム %1 %2 の学校 %3").arg(number).arg(name.trimmed(), schoolLost);
        // Row layout, from byte 0: sequence 3, name 16 + 4 spaces, reading 14 + 6 spaces, code 1.
        // teamRecords cuts at these offsets (3, 23, 43).
        const QByteArray data = QString::number(1000 + count).right(3).toLatin1() + fixedBytes(name, 16) +
                                QByteArray(4, ' ') + fixedBytes(rs.value(QStringLiteral("ヨミガナ")).toString(), 14) +
                                QByteArray(6, ' ') +
                                QByteArray::number(code);
        subCopyStagePut(copyTeamKey(number), data);
    }
    rs.Close();
    return count;
}

std::vector<OldRecord> teamRecords() {
    std::vector<OldRecord> records;
    for (const QByteArray& row : copyStageRows(QStringLiteral("TM"))) {
        OldRecord r;
        r.putBytes(1, row.mid(3, 20));
        r.putBytes(21, row.mid(43, 1));
        r.putBytes(23, row.mid(23, 20));
        records.push_back(r);
    }
    // Pads only; more than 300 teams make the list longer.
    if (records.size() < size_t(kTeamRecords)) records.resize(kTeamRecords);
    return records;
}

std::vector<OldRecord> affiliationRecords(Database& db, QStringList& notes) {
    std::vector<OldRecord> records(kAffiliationRecords);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 所属番号, 所属名, ヨミガナ FROM 所属 ORDER BY 所属番号"),
                                    dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int a = rs.value(QStringLiteral("所属番号")).toInt();
        if (a < 1) continue;
        if (a > kMaxOldSetAffiliations) {
            notes << QStringLiteral("所属 %1 %2").arg(a).arg(rs.value(QStringLiteral("所属名")).toString().trimmed());
            continue;
        }
        // Affiliation 25 gives r = 2, s = 4: its name starts at byte 65 of records[2], its reading
        // at byte 61 of records[102].
        const int r = (a - 1) / 10, s = (a - 1) % 10;
        records[size_t(r)].putText(16 * s + 1, rs.value(QStringLiteral("所属名")).toString(), 16);
        records[size_t(r + 100)].putText(15 * s + 1, rs.value(QStringLiteral("ヨミガナ")).toString(), 15);
    }
    rs.Close();
    return records;
}

void writeRestoredAffiliations(Database& db) {
    for (int r = 1; r <= 100; ++r) {
        const OldRecord names(funRestStageGet(restKey(9, r)));
        const OldRecord readings(funRestStageGet(restKey(9, r + 100)));
        for (int s = 0; s < 10; ++s) {
            const QString name = names.text(16 * s + 1, 16);
            const QString reading = readings.text(15 * s + 1, 15);
            // An empty slot makes no row, and later slots keep their numbers.
            if ((name + reading).trimmed().isEmpty()) continue;
            db.Execute(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, ?)"),
                       {(r - 1) * 10 + s + 1, name, reading});
        }
    }
}

void writeRestoredTeams(Database& db, int count) {
    // A count of 0 or less reads 300 records; 1200 is cut to 1000.
    const int teams = qBound(0, count > 0 ? count : kTeamRecords, kMaxOldSetTeams);
    for (int n = 1; n <= teams; ++n) {
        const OldRecord r(funRestStageGet(restKey(8, n)));
        if (r.isBlank()) continue;
        const QString name = r.text(1, 20) + QString(10, ' ');
        const QString reading = r.text(23, 14);
        if ((name + reading).trimmed().isEmpty()) continue;
        int code = funCInt(r.text(21, 1));
        // Code 0 makes schoolOfCode return four spaces.
        if (code > 3 || code < 0) code = 0;
        db.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 学校, 所属番号, 加盟団体番号, 性別, "
                                  "クラス番号) VALUES (?, ?, ?, ?, 0, 0, 0, 0)"),
                   {n, name, reading, schoolOfCode(code)});
    }
}
