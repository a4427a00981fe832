#include "swimmers/SwimmerFieldRules.h"

#include "common/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/TypedNumber.h"
#include "swimmers/FederationCode.h"
#include "swimmers/SwimmerChanges.h"
#include "swimmers/SwimmerFormCheck.h"
#include "swimmers/SwimmerRules.h"
#include "swimmers/SwimmerStore.h"

QString affiliationNumberText(const QString& typed) {
    const int n = funCInt(typedNumberText(typed));
    return n > 0 ? rightAlignedNumber(n, 4) : QString();
}

AffiliationOutcome affiliationLeft(const QString& typed, const QString& shownBefore) {
    AffiliationOutcome out;
    const int n = funCInt(typedNumberText(typed));
    if (n <= 0) {
        out.text = QString();
        return out;
    }
    const auto aff = SwimmerStore::affiliation(n);
    if (!aff) {
        out.text = affiliationNumberText(shownBefore);
        out.message = QStringLiteral("入力された所属番号は未登録です。");
        return out;
    }
    out.found = true;
    out.text = affiliationNumberText(typed);
    out.name = aff->first;
    out.kana = aff->second;
    return out;
}

RegionOutcome regionLeft(const QString& typed) {
    RegionOutcome out;
    const int n = funCInt(typedNumberText(typed));
    // A meet without regional bodies takes the number unchecked.
    if (n <= 0 || !SwimmerStore::anyRegion()) return out;
    if (!SwimmerStore::regionExists(n)) {
        out.text = QString();
        out.message = QStringLiteral("入力された団体番号は未登録です。");
        return out;
    }
    out.region = n;
    out.text = rightAlignedNumber(n, 3);
    return out;
}

FieldOutcome gradeEntered(int schoolIndex, const QString& school) {
    FieldOutcome out;
    if (schoolIndex < 1) {
        out.text = QStringLiteral(" ");
    } else if (const auto range = SwimmerStore::statedGradeRange(school)) {
        out.message = QStringLiteral("%1～%2を入力してください").arg(range->first).arg(range->second);
    }
    return out;
}

FieldOutcome gradeLeft(const QString& typed, int schoolIndex, const QString& school) {
    FieldOutcome out;
    const int g = funCInt(typedNumberText(typed));
    if (g < 1) {
        out.text = QStringLiteral(" ");
    } else if (schoolIndex < 1) {
        out.message = QStringLiteral("学校を選択するか学年を削除してください。");
        out.warning = true;
    } else {
        const auto range = SwimmerStore::statedGradeRange(school);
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

FederationFill federationCodeLeft(const QString& code, const QDate& referenceDate, bool birthBlank,
                                  bool memberBlank, bool clubBlank) {
    FederationFill fill;
    if (code.size() != FederationCode::kLength || code.trimmed().isEmpty()) return fill;
    const FederationCode::Parts parts = FederationCode::split(code, referenceDate);
    if (birthBlank && parts.birthDate) fill.birth = parts.birthDate->toString(QStringLiteral("yyyy/MM/dd"));
    fill.sex = parts.sex;
    if (memberBlank) {
        fill.member = code.left(2);
        fill.memberBody = parts.memberBody;
    }
    if (clubBlank) fill.club = code.left(FederationCode::kClubLength);
    return fill;
}

QString swimmerNumberRangeFault(qint32 number) {
    if (number >= 1 && number <= kMaxSwimmerNumber) return QString();
    return QStringLiteral("登録Ｎｏ．が入力範囲外です。");
}
