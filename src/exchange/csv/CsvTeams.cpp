/*
 * Checks the lines of a CSV relay-team file and turns them into team rows in memory. planCsvTeams
 * gives the shared line planner two callbacks, one that tells whether the header line holds a team
 * and one that converts a single line. The conversion tests the fields in file order and stops at
 * the first fault, so a refused line adds one entry to the error list and an accepted line adds
 * none. The row is filled only after the checks have passed, and its reads of the optional values
 * depend on that.
 */
#include "exchange/csv/CsvTeams.h"

#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "exchange/EventCodes.h"
#include "exchange/ImportNumbers.h"
#include "exchange/imports/EntryTimes.h"
#include "exchange/imports/ImportRun.h"
#include "exchange/scmsys/ScmsysLayout.h"

namespace {

constexpr int kMinFields = 10;
constexpr int kMaxTeamNumber = 9999;
constexpr int kKanaBytes = 14;
constexpr int kNameBytes = 30;
constexpr int kBodyBytes = 5;

QString narrowed(const QStringList& fields, int n) { return funToNarrow(csvFieldAt(fields, n)); }

// The member-body code as stored: right-aligned in 5 places, blanks as "0"; "00000"
// (nothing given) as 5 blanks. Nothing when it is longer than 5 bytes.
std::optional<QString> bodyCode(const QString& field) {
    const QString text = vbTrim(field);
    if (funStrLenB(text) > kBodyBytes) return std::nullopt;
    // "12" is right-aligned to "   12" and stored as "00012", so its first two places are "00";
    // "12345" stays as it is.
    const QString code = funReplace(funFieldValue(text, 4, kBodyBytes).toString(), QStringLiteral(" "), QStringLiteral("0"));
    return code == u"00000" ? QStringLiteral("     ") : code;
}

}  // namespace

std::optional<ImportedTeam> csvTeamOfLine(const CsvLine& line, const QStringList& fields, qint64 number,
                                          std::vector<ImportError>& errors) {
    // Returns std::nullopt so that each check can record its error and leave in one statement. The
    // entry pairs the line's place in the file with the number it would have been stored under.
    auto refuse = [&](const QString& text) {
        errors.push_back({line.number, number, text});
        return std::nullopt;
    };
    if (number < 1 || number > kMaxTeamNumber) return refuse(importtext::kBadNumber);
    const QString name = csvFieldAt(fields, 2);
    // Trailing blanks do not count towards the limit, so the cut to 30 bytes below can only drop
    // blanks.
    if (funStrLenB(vbRTrim(name)) > kNameBytes)
        return refuse(funMsgFormat2(QStringLiteral("%が長すぎます（%バイト以内）"), QStringLiteral("チーム名"),
                                    QString::number(kNameBytes)));
    const QString kana = vbRTrim(narrowed(fields, 3));
    if (!funIsAscii(kana))
        return refuse(funMsgFormat1(QStringLiteral("%に全角文字が混じっています。"), QStringLiteral("チーム名(カナ）")));
    if (funStrLenB(kana) > kKanaBytes)
        return refuse(funMsgFormat2(QStringLiteral("%が長すぎます（%バイト以内）"), QStringLiteral("チーム名(カナ）"),
                                    QString::number(kKanaBytes)));
    if (!importNumberIn(narrowed(fields, 4), 0, 999)) return refuse(QStringLiteral("地域Ｎｏに誤りがあります。"));
    const auto body = bodyCode(narrowed(fields, 5));
    // A blank field gives five blanks, which is valid: the number check is skipped and the member
    // number becomes 0. An over-long code gives nothing and is refused below.
    const bool bodyGiven = body && !isBlankText(*body);
    // Only the first two places must read as a number; the other three are stored as they stand.
    if (!body || (bodyGiven && !importNumberIn(body->left(2), 0, 99, std::nullopt)))
        return refuse(QStringLiteral("加盟Ｎｏに誤りがあります。"));
    const auto school = importNumberIn(narrowed(fields, 6), 0, 6);
    if (!school) return refuse(funMsgFormat2(QStringLiteral("%設定エラー [%]"), QStringLiteral("学校コード"), QString()));
    const auto classNo = importNumberIn(narrowed(fields, 7), 0, 99);
    if (!classNo) return refuse(QStringLiteral("クラスコードに誤りがあります。"));
    const auto sex = importNumberIn(narrowed(fields, 8), 0, 3);
    if (!sex) return refuse(QStringLiteral("性別が正しくありません。"));
    const auto event = csvEvent(vbTrim(narrowed(fields, 9)));
    // A known event is not enough: strokes below the first relay stroke are refused, as a team can
    // only enter a relay.
    if (!event || event->stroke < scmsys::kFirstRelayStroke) return refuse(QStringLiteral("種目または距離に誤りがあります"));
    const auto time = csvEntryTime(csvFieldAt(fields, 10));
    if (!time) return refuse(QStringLiteral("エントリータイムエラー。"));

    ImportedTeam t;
    // A CSV line has no old number of its own, so its line number serves both in the error list
    // and for the progress bar.
    t.oldNumber = line.number;
    t.progress = line.number;
    TeamRow& row = t.row;
    row.number = qint32(number);
    row.name = funMidB(name, 1, kNameBytes);
    row.kana = funMidB(kana, 1, kKanaBytes);
    row.member = qint16(bodyGiven ? body->left(2).toInt() : 0);
    // The club keeps all five places, including the two that also give the member number: "12345"
    // gives member 12 and club "12345".
    row.club = *body;
    row.school = funCodeName(5, qint16(*school));
    row.classNo = qint16(*classNo);
    row.stroke = exchangeStrokeName(event->stroke);
    row.distance = metresDistance(event->metres);
    row.sex = qint16(*sex);
    row.time = *time;
    return t;
}

bool csvTeamHeaderIsData(const QStringList& fields) {
    return importNumber(funToNarrow(csvFieldAt(fields, 1)), std::nullopt).has_value() ||
           csvEvent(vbTrim(funToNarrow(csvFieldAt(fields, 9)))).has_value();
}

CsvTeamPlan planCsvTeams(const std::vector<CsvLine>& lines, std::optional<qint64> firstNumber) {
    return planCsvLines<ImportedTeam>(lines, firstNumber, {false, kMinFields, csvTeamHeaderIsData}, csvTeamOfLine);
}
