/*
 * Turns SCMSYS swimmer and entry records into rows ready for storing, plus a list of refusals.
 * planScmsysSwimmers drives the rest: it groups the entries by the swimmer number in the file,
 * runs funSensyuCheck on each swimmer record and passes the sound ones to scmsysSwimmerRow. A
 * swimmer's entries then go through the slot test and scmsysEntryProblem before scmsysEntryRow
 * converts them. The row builders fall back to default values instead of reporting, so a record
 * has to be checked before it is converted.
 */
#include "exchange/scmsys/ScmsysSwimmers.h"

#include <QHash>
#include <set>

#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "exchange/EventCodes.h"
#include "exchange/ImportNumbers.h"
#include "exchange/imports/EntryTimes.h"
#include "exchange/imports/ImportRun.h"
#include "exchange/scmsys/ScmsysLayout.h"
#include "platform/text/TextFileReader.h"
#include "swimmers/FederationCode.h"

using namespace scmsys;

namespace {

QString field(const FixedRecord& r, ByteField f) { return r.text(f.position, f.width); }
// Block starts and field positions both count from 1, hence the - 1: in a block starting at 61, a
// field at position 3 is read from 63.
QString blockField(const FixedRecord& r, int block, ByteField f) {
    return r.text(swimmer::kBlocks[block] + f.position - 1, f.width);
}

QString settingError(const QString& what, const QString& value) {
    return funMsgFormat2(QStringLiteral("%設定エラー [%]"), what, value);
}
QString doubleByteError(const QString& what) {
    return funMsgFormat1(QStringLiteral("%に全角文字が混じっています。"), what);
}
QString birthError(const QString& part, const QString& value) {
    return funMsgFormat2(QStringLiteral("生年月日（%）設定エラー [%]"), part, value);
}

// True for an empty text as well, so the caller tests the length first. Full-width digits do not
// count as digits here.
bool allDigits(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Positions 1-2, 6-7, 8-9, 10-11 and 12 digits (3-5 any characters), a member body of
// 1-99, and positions 6-11 a date.
bool federationCodeSound(const QString& code, const QDate& referenceDate) {
    // mid() counts from 0, so mid(5) is positions 6 to 12. In "13ABC0504121" the body is 13, the
    // date part 050412 (month 04, day 12) and the last digit 1.
    if (code.size() != 12 || !allDigits(code.left(2)) || !allDigits(code.mid(5))) return false;
    const int body = code.left(2).toInt(), month = code.mid(7, 2).toInt(), day = code.mid(9, 2).toInt();
    if (body < 1 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    // The ranges above let 31 April through; only the conversion to a real date catches it.
    return FederationCode::birthDateOf(code.mid(5, 6), referenceDate).isValid();
}

}  // namespace

// The checks run in a fixed order and the first failure ends them, so a record with several faults
// gets one line in the error list.
std::optional<QString> funSensyuCheck(const FixedRecord& r, const ScmsysContext& context) {
    // A number that is none (blank, a letter, a sign) reads as 0.
    const qint64 number = importNumber(field(r, swimmer::Number)).value_or(0);
    // The file's own number is tested even when the swimmers are to be renumbered, because the
    // entries are matched through it.
    if (number < 1) return importtext::kBadNumberZero;
    if (number > swimmer::kMaxNumber) return importtext::kBadNumber;
    if (const qsizetype bad = r.firstBadByte(kLineEnd); bad >= 0) return textfile::badByteText(bad);
    const auto sex = importNumber(field(r, swimmer::Sex));
    if (!sex || (*sex != 1 && *sex != 2)) return QStringLiteral("性別に誤りがあります");
    if (funZenHan(field(r, swimmer::Kana)) != 1) return doubleByteError(QStringLiteral("氏名(カナ）"));
    // All three readings are tested before the first affiliation number, so a bad reading in block
    // 3 is reported ahead of a bad number in block 1.
    for (int b = 0; b < 3; ++b)
        if (funZenHan(blockField(r, b, block::Kana)) != 1) return doubleByteError(QStringLiteral("所属名(カナ）"));
    for (int b = 0; b < 3; ++b)
        if (!importNumber(blockField(r, b, block::Number)))
            return settingError(QStringLiteral("所属番号"), blockField(r, b, block::Number));
    // 0 is accepted here; scmsysSwimmerRow stores it as 4.
    if (!importNumberIn(field(r, swimmer::InUse), 0, 3))
        return settingError(QStringLiteral("使用所属番号"), field(r, swimmer::InUse));
    const QString schoolField = field(r, swimmer::School);
    const auto school = importNumber(schoolField);
    // School code 0 is 一般 (and a swimmer without a school), as the SCMSYS files and
    // the achievers' output write it, and a blank code reads as 0: no grade range to keep.
    const SchoolKind* kind = school && *school > 0 ? context.schools.find(*school) : nullptr;
    // The lookup gives null both for code 0 and for a code the meet does not know. This line
    // refuses the unknown one, so from here on a null kind stands for school code 0.
    if (!school || (*school > 0 && !kind)) return settingError(QStringLiteral("学校コード"), schoolField);
    const QString gradeField = field(r, swimmer::Grade);
    const auto grade = importNumber(gradeField);
    // The grade has to be readable even for school code 0; only the range test is skipped then.
    if (!grade || (kind && (*grade < kind->firstGrade || *grade > kind->lastGrade)))
        return funMsgFormat2(QStringLiteral("学校・学年組み合わせエラー [%%]"), schoolField, gradeField);
    // A blank region number fails the range 1 to 999, so it is let through by its own test and
    // ends up as 0 in the row.
    if (!importNumberIn(field(r, swimmer::Region), 1, 999, std::nullopt) && !isBlankText(field(r, swimmer::Region)))
        return settingError(QStringLiteral("団体番号"), field(r, swimmer::Region));
    const QString code = field(r, swimmer::FedCode);
    if (!isBlankText(code) && !federationCodeSound(code, context.referenceDate))
        return settingError(QStringLiteral("日水連コード"), code);
    const QString birth = field(r, swimmer::Birth);
    // The parts of yymmdd are tested one by one so that the message can name the wrong one: month
    // first, then day, then year.
    if (!importNumberIn(birth.mid(2, 2), 1, 12, std::nullopt)) return birthError(QStringLiteral("月"), birth);
    if (!importNumberIn(birth.mid(4, 2), 1, 31, std::nullopt)) return birthError(QStringLiteral("日"), birth);
    if (!importNumberIn(birth.left(2), 0, 99, std::nullopt)) return birthError(QStringLiteral("年"), birth);
    // Parts that are fine alone may still make no date: 050431 passes month 04, day 31 and year
    // 05, fails here and is reported as a day error.
    if (funScmDate(birth, context.referenceDate).isEmpty()) return birthError(QStringLiteral("日"), birth);
    return std::nullopt;
}

// Stroke and distance are tested alone before their combination, so the pair test below receives
// two codes within range. Each message carries the slot as written in the file, to let the
// operator find the entry.
std::optional<QString> scmsysEntryProblem(const FixedRecord& e) {
    const QString slot = field(e, entry::Slot);
    const QString strokeField = field(e, entry::Stroke), distanceField = field(e, entry::Distance);
    const auto stroke = importNumberIn(strokeField, 1, 7, std::nullopt);
    if (!stroke)
        return funMsgFormat2(QStringLiteral("エントリー種目コード設定エラー エントリーNo.% [%]"), slot, strokeField);
    const auto distance = importNumberIn(distanceField, 1, 8, std::nullopt);
    if (!distance || *distance == 5)
        return funMsgFormat2(QStringLiteral("エントリー距離コード設定エラー エントリーNo.% [%]"), slot, distanceField);
    if (!scmsysEventAllowed(int(*stroke), int(*distance)))
        return funMsgFormat3(QStringLiteral("エントリー種目距離の組み合わせエラー エントリーNo.% [%%]"), slot, strokeField,
                             distanceField);
    // Times are tested for individual strokes only. A relay entry passes with any time, and
    // scmsysEntryRow puts 99:99.99 where none can be read.
    if (*stroke < kFirstRelayStroke && !funScmTime(1, field(e, entry::Time)))
        return funMsgFormat2(QStringLiteral("エントリータイム設定エラー エントリーNo.% [%]"), slot, field(e, entry::Time));
    if (!importNumberIn(field(e, entry::Class), 0, 99))
        return funMsgFormat2(QStringLiteral("エントリークラス設定エラー エントリーNo.% [%]"), slot, field(e, entry::Class));
    return std::nullopt;
}

QString funScmDate(const QString& yymmdd, const QDate& referenceDate) {
    const QDate date = FederationCode::birthDateOf(yymmdd, referenceDate);
    // MM has to be in capitals, since Qt reads mm as minutes. The empty result is what
    // funSensyuCheck takes as "no such date".
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// The row takes its number from the argument, not from the record, as the plan may have renumbered
// the swimmer.
SwimmerRecord scmsysSwimmerRow(const FixedRecord& r, qint32 number, const ScmsysContext& context) {
    auto num = [&](ByteField f) { return qint16(importNumber(field(r, f)).value_or(0)); };
    SwimmerRecord row;
    row.number = number;
    row.sex = num(swimmer::Sex);
    // The name gets 14 blanks and the reading 12 on top of the field's own width, so a comparison
    // with these values has to allow for trailing blanks.
    row.name = field(r, swimmer::Name) + vbSpace(14);
    row.kana = field(r, swimmer::Kana) + vbSpace(12);
    for (int b = 0; b < 3; ++b) {
        row.aff[size_t(b)] = qint16(importNumber(blockField(r, b, block::Number)).value_or(0));
        row.affName[size_t(b)] = blockField(r, b, block::Name);
        row.affKana[size_t(b)] = blockField(r, b, block::Kana);
    }
    row.mainSlot = num(swimmer::InUse);
    if (row.mainSlot == 0) row.mainSlot = 4;
    row.school = context.schools.name(num(swimmer::School));
    row.grade = num(swimmer::Grade);
    row.birth = funScmDate(field(r, swimmer::Birth), context.referenceDate);
    row.region = num(swimmer::Region);
    const QString code = field(r, swimmer::FedCode);
    // The stored code depends on the sex, so row.sex must be filled before this line.
    row.fedCode = storedFederationCode(code, row.sex);
    // Club and member body are both cut from the front of the code: "13ABC0504121" gives club
    // "13ABC" and member 13.
    row.club = funStrLeftB(code, 5);
    row.member = qint16(importNumber(code.left(2)).value_or(0));
    row.searchCode = QString();
    row.newFedCode = field(r, swimmer::NewFedCode);
    return row;
}

EntryRecord scmsysEntryRow(const FixedRecord& e) {
    const int stroke = int(importNumber(field(e, entry::Stroke)).value_or(0));
    EntryRecord row;
    row.stroke = exchangeStrokeName(stroke);
    row.distance = scmsysEntryDistance(int(importNumber(field(e, entry::Distance)).value_or(0)));
    row.classNo = qint16(importNumber(field(e, entry::Class)).value_or(0));
    row.time = funScmTime(stroke, field(e, entry::Time)).value_or(QStringLiteral("99:99.99"));
    row.withdrawn = field(e, entry::Withdrawn) == u"*";
    return row;
}

namespace {

// The entry records of each swimmer number, in file order.
using EntryIndex = QHash<qint64, std::vector<const FixedRecord*>>;

// The index holds pointers into `entries`, so that vector must stay alive and unchanged while the
// index is in use. Entries without a readable number are left out; the last loop of
// planScmsysSwimmers lists them.
EntryIndex indexEntries(const std::vector<FixedRecord>& entries) {
    EntryIndex index;
    for (const FixedRecord& e : entries)
        if (const auto number = importNumber(field(e, entry::Swimmer), std::nullopt)) index[*number].push_back(&e);
    return index;
}

// funSensyuEntries: the swimmer's entries of slots 1 to 10, the first record of each
// slot; every other record is refused with a line.
std::vector<const FixedRecord*> swimmerEntries(const std::vector<const FixedRecord*>& records, qint64 oldNumber,
                                               qint64 newNumber, std::vector<ImportError>& errors) {
    std::vector<const FixedRecord*> taken;
    // Slots are compared by value, and a slot counts as used before the entry's content is
    // checked. If the first record of slot 3 is later refused for its time, a second record for
    // slot 3 is still a duplicate.
    std::set<qint64> usedSlots;
    for (const FixedRecord* e : records) {
        const QString slotField = field(*e, entry::Slot);
        const auto slot = importNumberIn(slotField, 1, entry::kSlots, std::nullopt);
        if (!slot)
            errors.push_back({oldNumber, newNumber, funMsgFormat1(QStringLiteral("エントリーNo.設定エラー [%]"), slotField)});
        else if (!usedSlots.insert(*slot).second)
            errors.push_back({oldNumber, newNumber,
                              funMsgFormat1(QStringLiteral("エントリーNo.%が重複しています"), slotField)});
        else
            taken.push_back(e);
    }
    return taken;
}

}  // namespace

// Refusing an entry does not refuse its swimmer, but refusing a swimmer drops the entries too.
ScmsysSwimmerPlan planScmsysSwimmers(const std::vector<FixedRecord>& swimmers, const std::vector<FixedRecord>& entries,
                                     std::optional<qint64> firstNumber, const ScmsysContext& context) {
    ScmsysSwimmerPlan plan;
    const EntryIndex index = indexEntries(entries);
    std::set<qint64> swimmerNumbers;
    qint64 next = firstNumber.value_or(0);
    for (size_t i = 0; i < swimmers.size(); ++i) {
        const FixedRecord& r = swimmers[i];
        const qint64 old = importListedNumber(field(r, swimmer::Number));
        // Noted before the checks, so the entries of a refused swimmer are not listed below as
        // having no swimmer record.
        swimmerNumbers.insert(old);
        // Numbering from 501 with the second of three records refused: the first gets 501, the
        // second is listed with 502, and the third is stored under 502.
        const qint64 number = firstNumber ? next : old;
        if (const auto problem = funSensyuCheck(r, context)) {
            plan.errors.push_back({old, number, *problem});
            continue;
        }
        // Matters when numbering from a first number. `next` does not move on a refusal, so once
        // it reaches 100000 each later sound record is refused here too, while faulty ones are
        // still listed with their own fault.
        if (number > kMaxSwimmerNumber) {
            plan.errors.push_back({old, number, importtext::kBadNumber});
            continue;
        }
        ImportedSwimmer s;
        s.oldNumber = old;
        // The place in the file counted from 1, refused records included.
        s.progress = qint64(i) + 1;
        s.row = scmsysSwimmerRow(r, qint32(number), context);
        // Looked up by the file's number, since the entry records know nothing of the new one.
        const auto it = index.constFind(old);
        if (it != index.constEnd()) {
            for (const FixedRecord* e : swimmerEntries(*it, old, number, plan.errors)) {
                if (const auto problem = scmsysEntryProblem(*e)) {
                    plan.errors.push_back({old, number, *problem});
                    continue;
                }
                s.entries.push_back(scmsysEntryRow(*e));
            }
        }
        plan.swimmers.push_back(std::move(s));
        if (firstNumber) ++next;
    }
    // Entries that belong to no swimmer record of the file, in file order.
    for (const FixedRecord& e : entries) {
        // An entry whose number cannot be read belongs to nobody and is listed here as well. The
        // new number is given as 0 because no swimmer was planned for it.
        const auto number = importNumber(field(e, entry::Swimmer), std::nullopt);
        if (number && swimmerNumbers.contains(*number)) continue;
        plan.errors.push_back({importListedNumber(field(e, entry::Swimmer)), 0,
                               funMsgFormat2(QStringLiteral("選手データのないエントリーです [%] エントリーNo.%"),
                                             field(e, entry::Swimmer), field(e, entry::Slot))});
    }
    return plan;
}
