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
    return lines;
}

bool OldSetUncarried::holdsPointTable(Database& db) {
    return anyRow(db, QStringLiteral("SWPNT"), {QStringLiteral("1 = 1")})[0];
}

QString OldSetUncarried::defaultedHeading() {
    return QStringLiteral("次のデータは旧システムの形式にないため、既定値にしました。");
}
