/*
 * Checks SCMSYS relay team records and turns the sound ones into team rows, without storing them.
 * planScmsysTeams walks the file once, asks scmsysTeamProblem for the first fault of each record
 * and hands the others to scmsysTeamRow, which replaces unreadable values by defaults and so
 * relies on the check having passed. Both read the number, reading, school and class through the
 * same narrowing helpers, so what was tested is what gets stored.
 */
#include "exchange/scmsys/ScmsysTeams.h"

#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "exchange/EventCodes.h"
#include "exchange/ImportNumbers.h"
#include "exchange/imports/EntryTimes.h"
#include "exchange/imports/ImportRun.h"
#include "exchange/scmsys/ScmsysLayout.h"
#include "platform/text/TextFileReader.h"

using namespace scmsys;

namespace {

QString field(const FixedRecord& r, ByteField f) { return r.text(f.position, f.width); }

QString settingError(const QString& what, const QString& value) {
    return funMsgFormat2(QStringLiteral("%設定エラー [%]"), what, value);
}

// The team number: full-width digits narrowed, the first 4 bytes.
QString numberField(const FixedRecord& r) { return funStrLeftB(funToNarrow(field(r, team::Number)), 4); }
// The reading, narrowed and without trailing blanks.
QString kanaField(const FixedRecord& r) { return vbRTrim(funToNarrow(field(r, team::Kana))); }
// Narrowed before it is read as a number, so a full-width ３ counts as 3.
QString schoolField(const FixedRecord& r) { return funToNarrow(field(r, team::School)); }
QString classField(const FixedRecord& r) { return funToNarrow(field(r, team::Class)); }

// Shared by the length test and by the cut in scmsysTeamRow, so a reading that passed the test
// loses nothing when stored.
constexpr int kKanaBytes = 14;
constexpr int kClubBytes = 3;

}  // namespace

std::optional<QString> scmsysTeamProblem(const FixedRecord& r) {
    // A number that is none (blank, a letter, a sign) reads as 0.
    const qint64 number = importNumber(numberField(r)).value_or(0);
    if (number < 1) return importtext::kBadNumberZero;
    if (number > team::kMaxNumber) return importtext::kBadNumber;
    if (const qsizetype bad = r.firstBadByte(kLineEnd); bad >= 0) return textfile::badByteText(bad);
    if (isBlankText(field(r, team::Name))) return QStringLiteral("チーム名が読み取れませんでした");
    const QString kana = kanaField(r);
    if (!funIsAscii(kana)) return funMsgFormat1(QStringLiteral("%に全角文字が混じっています。"), QStringLiteral("チーム(カナ)"));
    if (funStrLenB(kana) > kKanaBytes)
        return funMsgFormat2(QStringLiteral("%が長すぎます（%バイト以内）"), QStringLiteral("チーム(カナ)"),
                             QString::number(kKanaBytes));
    const QString club = vbTrim(field(r, team::Club));
    if (club.isEmpty() || !funIsAscii(club) || club.size() > kClubBytes)
        return QStringLiteral("所属番号が読み取れませんでした");
    if (!importNumberIn(field(r, team::Member), 0, 99)) return QStringLiteral("加盟Ｎｏに誤りがあります。");
    if (!importNumberIn(schoolField(r), 0, 9)) return settingError(QStringLiteral("学校コード"), schoolField(r));
    if (!importNumberIn(classField(r), 0, 99)) return settingError(QStringLiteral("クラスコード"), classField(r));
    const QString strokeField = field(r, team::Stroke);
    // Only relay strokes are taken, from kFirstRelayStroke up to 7; an individual stroke is
    // refused as a wrong code.
    const auto stroke = importNumberIn(strokeField, kFirstRelayStroke, 7, std::nullopt);
    if (!stroke) return settingError(QStringLiteral("種目コード"), vbTrim(strokeField));
    const QString distanceField = field(r, team::Distance);
    if (!importNumberIn(distanceField, 3, 6, std::nullopt))
        return settingError(QStringLiteral("距離コード"), vbTrim(distanceField));
    if (!importNumberIn(field(r, team::Sex), 0, 3)) return QStringLiteral("性別が正しくありません");
    // Parsed as for stroke 1, so a team's time must be readable, unlike that of a relay stroke
    // among the swimmers' entries.
    if (!funScmTime(1, field(r, team::Time))) return settingError(QStringLiteral("エントリータイム"), field(r, team::Time));
    return std::nullopt;
}

TeamRow scmsysTeamRow(const FixedRecord& r, qint32 number, const SchoolKinds& schools) {
    auto num = [](const QString& text) { return qint16(importNumber(text).value_or(0)); };
    TeamRow row;
    row.number = number;
    // The name's length is not checked beforehand: whatever exceeds 30 bytes is cut off here
    // without a message.
    row.name = funMidB(vbRTrim(field(r, team::Name)), 1, 30);
    row.kana = funMidB(kanaField(r), 1, kKanaBytes);
    const QString member = field(r, team::Member);
    row.member = num(member);
    // The member number is padded to two digits in front of the club: "5" and "ABC" give "05ABC",
    // while "13" becomes "013" and its last two characters give "13ABC".
    row.club = (QStringLiteral("0") + member).right(2) + vbTrim(field(r, team::Club));
    row.school = schools.name(num(schoolField(r)));  // blank: 一般
    row.classNo = num(classField(r));
    row.stroke = exchangeStrokeName(num(field(r, team::Stroke)));
    row.distance = exchangeDistanceName(num(field(r, team::Distance)));
    row.sex = num(field(r, team::Sex));
    // The time is stored with one blank after it, which a comparison has to take into account.
    row.time = funScmTime(1, field(r, team::Time)).value_or(QStringLiteral("99:99.99")) + u' ';
    return row;
}

ScmsysTeamPlan planScmsysTeams(const std::vector<FixedRecord>& teams, std::optional<qint64> firstNumber,
                               const SchoolKinds& schools) {
    ScmsysTeamPlan plan;
    qint64 next = firstNumber.value_or(0);
    for (size_t i = 0; i < teams.size(); ++i) {
        const FixedRecord& r = teams[i];
        const qint64 old = importListedNumber(numberField(r));
        const qint64 number = firstNumber ? next : old;
        // The record is checked before the limit, so a faulty record beyond the limit is listed
        // with its own fault and does not end the run.
        if (const auto problem = scmsysTeamProblem(r)) {
            plan.errors.push_back({old, number, *problem});
            continue;
        }
        // scmsysTeamProblem has already held the file's number to this limit, so the test is for
        // numbers counted up from firstNumber. The first sound record beyond it ends the loop: the
        // teams planned so far stay in the plan, the remaining records are neither planned nor
        // listed, and stoppedAtLimit tells the caller.
        if (number > team::kMaxNumber) {
            plan.errors.push_back({old, number, funMsgFormat1(QStringLiteral("登録Ｎｏが上限（%）を超えました"),
                                                              QString::number(team::kMaxNumber))});
            plan.stoppedAtLimit = true;
            break;
        }
        plan.teams.push_back({old, qint64(i) + 1, scmsysTeamRow(r, qint32(number), schools)});
        // A refused record leaves `next` as it is, so the stored teams are numbered without gaps.
        if (firstNumber) ++next;
    }
    return plan;
}
