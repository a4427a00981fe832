/*
 * Turns what was typed into an outcome for the screen: an optional new text, a message, and flags
 * for where the cursor goes. The number fields share one path: numberFits first refuses what is
 * unreadable or too long, typedWholeNumber then reads the rest, and a result of zero or less
 * counts as no number. What remains is checked against the store or the list handed in. Nothing is
 * kept between calls, so the caller passes in the earlier shown or stored text where a rule needs
 * it.
 */
#include "swimmers/SwimmerFieldRules.h"

#include <cmath>

#include "platform/text/HeldText.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "platform/text/TypedNumber.h"
#include "swimmers/FederationCode.h"
#include "swimmers/SwimmerChanges.h"
#include "swimmers/SwimmerFormCheck.h"
#include "swimmers/SwimmerRules.h"
#include "swimmers/SwimmerStore.h"

QString outOfRangeMessage(const QString& field) { return field + QStringLiteral("が入力範囲外です。"); }

bool numberFits(const QString& typed, const NumberField& field) {
    const TypedNumber n = readTypedNumber(typed);
    if (n.blank()) return true;
    // The sign is ignored and a fraction is allowed: with 4 places 9999.5 fits and 10000 does not.
    // A fitting negative number such as -5 is left to the callers, which treat it as none.
    return !n.unreadable() && std::abs(n.value) < std::pow(10.0, field.places);
}

namespace {

// The field's refusal of a text that is no number it takes.
template <class Outcome>
Outcome refusedNumber(const NumberField& field) {
    // `text` stays unset, and the fields a derived outcome adds keep their defaults, such as
    // region 0 or found false.
    Outcome out;
    out.message = outOfRangeMessage(field.name);
    out.warning = true;
    out.refused = true;
    return out;
}

}  // namespace

QString affiliationNumberText(const QString& typed) {
    const int n = typedWholeNumber(typed);
    return n > 0 ? rightAlignedNumber(n, 4) : QString();
}

AffiliationOutcome affiliationLeft(const QString& typed, const QString& shownBefore) {
    // This has to come before the number is read, or a text such as "1x" could fall into the n <=
    // 0 branch and empty the field.
    if (!numberFits(typed, kAffiliationField)) return refusedNumber<AffiliationOutcome>(kAffiliationField);
    AffiliationOutcome out;
    const int n = typedWholeNumber(typed);
    if (n <= 0) {
        // An optional holding "" empties the field; leaving it unset would keep what was typed.
        out.text = QString();
        return out;
    }
    const auto aff = SwimmerStore::affiliation(n);
    if (!aff) {
        // `found` stays false on this path, and name and kana are empty because nothing was looked
        // up.
        out.text = affiliationNumberText(shownBefore);
        out.message = QStringLiteral("入力された所属番号は未登録です。");
        out.stay = true;
        return out;
    }
    out.found = true;
    out.text = affiliationNumberText(typed);
    out.name = aff->first;
    out.kana = aff->second;
    return out;
}

RegionOutcome regionLeft(const QString& typed) {
    if (!numberFits(typed, kRegionField)) return refusedNumber<RegionOutcome>(kRegionField);
    RegionOutcome out;
    const int n = typedWholeNumber(typed);
    // A meet without regional bodies takes the number unchecked.
    if (n <= 0 || !SwimmerStore::anyRegion()) return out;
    if (!SwimmerStore::regionExists(n)) {
        out.message = QStringLiteral("入力された団体番号は未登録です。");
        out.refused = true;
        return out;
    }
    out.region = n;
    out.text = rightAlignedNumber(n, 3);
    return out;
}

MemberOutcome memberLeft(const QString& typed, const QList<int>& listed) {
    if (!numberFits(typed, kMemberField)) return refusedNumber<MemberOutcome>(kMemberField);
    MemberOutcome out;
    const int n = typedWholeNumber(typed);
    if (n <= 0) {
        out.text = QString();
        return out;
    }
    // The list on the screen decides, not the store: a number that is absent from `listed` could
    // not be chosen there.
    if (!listed.contains(n)) {
        out.message = QStringLiteral("入力された加盟団体番号は未登録です。");
        out.refused = true;
        return out;
    }
    out.member = n;
    out.text = QString::number(n);
    return out;
}

FieldOutcome gradeEntered(int schoolIndex, const QString& school) {
    FieldOutcome out;
    // Covers the blank item (0) and no item at all (-1).
    if (schoolIndex < 1) {
        out.text = QStringLiteral("");
    } else if (const auto range = SwimmerStore::statedGradeRange(school)) {
        out.message = QStringLiteral("%1～%2を入力してください").arg(range->first).arg(range->second);
    }
    return out;
}

FieldOutcome gradeLeft(const QString& typed, int schoolIndex, const QString& school) {
    if (!numberFits(typed, kGradeField)) return refusedNumber<FieldOutcome>(kGradeField);
    FieldOutcome out;
    const int g = typedWholeNumber(typed);
    if (g < 1) {
        out.text = QStringLiteral(" ");
    } else if (schoolIndex < 1) {
        out.message = QStringLiteral("学校を選択するか学年を削除してください。");
        out.warning = true;
    } else {
        const auto range = SwimmerStore::statedGradeRange(school);
        // With a range of 1 to 6, a 4 stays and a 7 becomes the single blank that stands for no
        // grade; a school type without a range blanks any grade.
        out.text = range && g >= range->first && g <= range->second ? QString::number(g) : QStringLiteral(" ");
    }
    return out;
}

FieldOutcome birthLeft(const QString& typed) {
    FieldOutcome out;
    if (typed == QStringLiteral("____/__/__") || typed.trimmed().isEmpty() || storedDate(typed).isValid()) return out;
    out.message = QStringLiteral("生年月日を正しく入力してください。");
    out.stay = true;
    return out;
}

QString textFitFault(const QString& field, const QString& column, const QString& text, const QString& stored) {
    const int size = SwimmerStore::textColumnSize(column);
    // A column for which the store gives no positive size sets no limit.
    if (size <= 0) return QString();
    // A text stored longer than the column declares is a text that long it holds.
    const HeldText held(stored, 0, size);
    if (held.fits(text)) return QString();
    // The room comes from the same HeldText that made the decision, so the limit told is the one
    // applied, also for an overlong stored text.
    return field + QStringLiteral("は") + funToWide(QString::number(held.roomChars())) + QStringLiteral("文字までです。");
}

FederationFill federationCodeLeft(const QString& code, const QDate& referenceDate, bool birthBlank,
                                  bool memberBlank, bool clubBlank) {
    FederationFill fill;
    // A code of any other length, or one made of blanks only, fills in nothing.
    if (code.size() != FederationCode::kLength || code.trimmed().isEmpty()) return fill;
    const FederationCode::Parts parts = FederationCode::split(code, referenceDate);
    if (birthBlank && parts.birthDate) fill.birth = parts.birthDate->toString(QStringLiteral("yyyy/MM/dd"));
    // Unlike the other parts, the sex is handed over without asking whether the field is blank.
    fill.sex = parts.sex;
    if (memberBlank) {
        // The number is shown as the code's first two characters, leading zero included, while
        // memberBody carries the parsed number used for choosing the item.
        fill.member = code.left(2);
        fill.memberBody = parts.memberBody;
    }
    if (clubBlank) fill.club = code.left(FederationCode::kClubLength);
    return fill;
}

QString swimmerNumberRangeFault(qint32 number) {
    if (number >= 1 && number <= kMaxSwimmerNumber) return QString();
    return outOfRangeMessage(QStringLiteral("登録Ｎｏ．"));
}
