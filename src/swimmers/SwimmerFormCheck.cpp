/*
 * Tests the form field by field and stops at the first fault, so the order of the tests decides
 * which one the operator hears of. A default-made fault, false as a bool, means none was found.
 */
#include "swimmers/SwimmerFormCheck.h"

#include "common/ShiftJisText.h"
#include "platform/text/TypedNumber.h"
#include "swimmers/SwimmerRules.h"
#include "swimmers/SwimmerStore.h"

SwimmerFormFault checkSwimmerForm(const SwimmerForm& form) {
    using F = SwimmerFormFault;
    if (form.number < 1 || form.number > kMaxSwimmerNumber)
        return {F::Number, QStringLiteral("登録Ｎｏ．を正しく入力してください。")};
    if (form.sex == 0) return {F::Sex, QStringLiteral("性別を選択して下さい。")};
    if (form.schoolIndex == 0) return {F::School, QString()};
    if (form.schoolIndex > 0) {
        // Index -1 never gets here, and a school type without a range takes any grade.
        if (const auto range = SwimmerStore::gradeRange(form.school)) {
            const int grade = typedWholeNumber(form.grade);
            if (grade < range->first || grade > range->second)
                return {F::Grade,
                        QStringLiteral("学年は、%1～%2の範囲で入力してください。").arg(range->first).arg(range->second)};
        }
    }
    if (form.mainSlot == 0) return {F::MainSlot, QStringLiteral("通常の出力所属を選択してください。")};
    // The untouched mask counts as blank; any other text has to read as a date.
    if (form.birth != QStringLiteral("____/__/__") && !storedDate(form.birth).isValid())
        return {F::Birth, QStringLiteral("生年月日を正しく入力してください。"), true};
    return {};
}
