#include "exchange/oldset/OldSetUncarried.h"

#include "exchange/UncarriedData.h"

namespace {

using namespace uncarried;

const UncarriedPart kTeams = {QStringLiteral("ﾘﾚｰﾁｰﾑの"),
                              {QStringLiteral("所属"), QStringLiteral("性別"), QStringLiteral("種目"),
                               QStringLiteral("距離"), QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ")}};
const UncarriedPart kProgramme = {kProgrammeOwner, {kStartTime, kPointsUsed}};
const QString kFinalsLink = QStringLiteral("決勝と予選のつながり");
const QString kPointTable = QStringLiteral("ﾎﾟｲﾝﾄ条件のポイントテーブル");
// Who set a record, when and where, as the record screen captions them: the set carries
// only its time.
const UncarriedPart kRecordHolders = {QStringLiteral("新記録の"),
                                      {QStringLiteral("樹立日"), QStringLiteral("記録保持者"), QStringLiteral("所属"),
                                       QStringLiteral("会場")}};
// What a record without its holder means for the results judged against it.
const QString kRecordTies = QStringLiteral("（記録保持者がないため、記録と同じタイムの結果はﾀｲと判定されます）");

// A condition on a row of 新記録 that is a record (not a standard or an entry limit, whose
// rows use the same columns for other things).
QString isRecordWith(const QString& condition) { return QStringLiteral("記録区分番号 < 100 AND ") + condition; }

}  // namespace

QStringList OldSetUncarried::heldBy(Database& db) {
    QStringList lines;
    const std::vector<bool> teams =
        anyRow(db, QStringLiteral("チームマスター"),
               {isNonZero(QStringLiteral("所属番号")), isNonZero(QStringLiteral("性別")), isSet(QStringLiteral("種目")),
                isSet(QStringLiteral("距離")), isSet(QStringLiteral("エントリータイム"))});
    const std::vector<bool> events = anyRow(db, QStringLiteral("プログラム"),
                                            {startTimeHeld(), pointsUsedHeld(), isNonZero(QStringLiteral("lYosenUID"))});
    if (const QString line = heldLine(kTeams, teams); !line.isEmpty()) lines << line;
    if (const QString line = heldLine(kProgramme, {events[0], events[1]}); !line.isEmpty()) lines << line;
    if (events[2]) lines << kFinalsLink;
    if (holdsPointTable(db)) lines << kPointTable;
    const std::vector<bool> records =
        anyRow(db, QStringLiteral("新記録"),
               {isRecordWith(isSet(QStringLiteral("日付"))), isRecordWith(isSet(QStringLiteral("記録保持者"))),
                isRecordWith(isSet(QStringLiteral("所属"))), isRecordWith(isSet(QStringLiteral("会場")))});
    if (const QString line = heldLine(kRecordHolders, records); !line.isEmpty()) lines << line;
    return lines;
}

QStringList OldSetUncarried::defaultedIn(Database& db, bool hadPointTable) {
    QStringList lines;
    if (anyRow(db, QStringLiteral("チームマスター"), {QStringLiteral("1 = 1")})[0]) lines << wholeLine(kTeams);
    // A final of the set follows a preliminary of it only when both are there.
    const std::vector<bool> events =
        anyRow(db, QStringLiteral("プログラム"),
               {QStringLiteral("1 = 1"), QStringLiteral("TRIM(予決) = '予選'"),
                QStringLiteral("TRIM(予決) IN ('Ｂ決勝', 'Ａ決勝', '決勝', 'スイムオフ')")});
    if (events[0]) lines << wholeLine(kProgramme);
    if (events[1] && events[2]) lines << kFinalsLink;
    if (hadPointTable) lines << kPointTable;
    if (anyRow(db, QStringLiteral("新記録"), {isRecordWith(isSet(QStringLiteral("記録")))})[0])
        lines << wholeLine(kRecordHolders) + kRecordTies;
    return lines;
}

bool OldSetUncarried::holdsPointTable(Database& db) {
    return anyRow(db, QStringLiteral("SWPNT"), {QStringLiteral("1 = 1")})[0];
}

QString OldSetUncarried::defaultedHeading() {
    return QStringLiteral("次のデータは旧システムの形式にないため、既定値にしました。");
}
