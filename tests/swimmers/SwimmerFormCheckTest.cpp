// The single-swimmer editor's check before a save, without its screen: the first
// wrong field and what is told, in the order the form is checked.
#include <gtest/gtest.h>

#include "support/MeetFixture.h"
#include "swimmers/SwimmerFormCheck.h"

namespace {

// Each field here passes the check, so a case that spoils one field can fail only on that one.
// Grade 3 lies within the 1 to 6 of 小学, and the birth date is the empty mask, which counts as no
// date and not as a wrong one.
SwimmerForm goodForm() {
    SwimmerForm f;
    f.number = 12;
    f.sex = 1;
    f.schoolIndex = 1;
    f.school = QStringLiteral("小学");
    f.grade = QStringLiteral("3");
    f.mainSlot = 4;
    f.birth = QStringLiteral("____/__/__");
    return f;
}

// The fixture must live as long as the checks run: checkSwimmerForm is handed only the form, and
// the grade range it tells comes from the meet's mt1300.
TEST(SwimmerFormCheck, TheFirstWrongFieldAndItsMessage) {
    MeetFixture meet;  // mt1300: 小学 1-6
    using F = SwimmerFormFault;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(SwimmerForm&);
        F::Field field;
        const char* message;
        bool information;
    };
    // The case without sex and school has two wrong fields and expects Sex, which pins the order.
    // School index 0 is a fault with an empty message, while -1 passes even with grade 9. The
    // number limit is tried from both sides: 29999 passes, 30000 fails.
    const Case cases[] = {
        {"all good", [](SwimmerForm&) {}, F::None, "", false},
        {"number 0", [](SwimmerForm& f) { f.number = 0; }, F::Number, "登録Ｎｏ．を正しく入力してください。", false},
        {"number past the last", [](SwimmerForm& f) { f.number = 30000; }, F::Number,
         "登録Ｎｏ．を正しく入力してください。", false},
        {"the last number", [](SwimmerForm& f) { f.number = 29999; }, F::None, "", false},
        {"no sex, and no school", [](SwimmerForm& f) { f.sex = 0; f.schoolIndex = 0; }, F::Sex, "性別を選択して下さい。",
         false},
        {"the blank school item: the cursor only", [](SwimmerForm& f) { f.schoolIndex = 0; }, F::School, "", false},
        {"no school list item at all", [](SwimmerForm& f) { f.schoolIndex = -1; f.grade = QStringLiteral("9"); }, F::None,
         "", false},
        {"grade past the school's", [](SwimmerForm& f) { f.grade = QStringLiteral("7"); }, F::Grade,
         "学年は、1～6の範囲で入力してください。", false},
        {"grade blank", [](SwimmerForm& f) { f.grade = QString(); }, F::Grade, "学年は、1～6の範囲で入力してください。", false},
        {"grade typed in full width", [](SwimmerForm& f) { f.grade = QStringLiteral("６"); }, F::None, "", false},
        {"a school type without grades", [](SwimmerForm& f) { f.school = QStringLiteral("幼稚園"); f.grade = "9"; },
         F::None, "", false},
        {"a padded school type", [](SwimmerForm& f) { f.school = QStringLiteral("小学  "); f.grade = "7"; }, F::Grade,
         "学年は、1～6の範囲で入力してください。", false},
        {"no main affiliation", [](SwimmerForm& f) { f.mainSlot = 0; }, F::MainSlot, "通常の出力所属を選択してください。",
         false},
        {"a birth date", [](SwimmerForm& f) { f.birth = QStringLiteral("2012/04/02"); }, F::None, "", false},
        {"a birth date that is none", [](SwimmerForm& f) { f.birth = QStringLiteral("2012/02/30"); }, F::Birth,
         "生年月日を正しく入力してください。", true},
        {"a birth date half typed", [](SwimmerForm& f) { f.birth = QStringLiteral("2012/0_/__"); }, F::Birth,
         "生年月日を正しく入力してください。", true},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that no change carries over to the next one.
        SwimmerForm form = goodForm();
        c.change(form);
        const SwimmerFormFault fault = checkSwimmerForm(form);
        EXPECT_EQ(fault.field, c.field) << c.what;
        EXPECT_EQ(fault.message, QString::fromUtf8(c.message)) << c.what;
        // Expected true only for the two birth date faults.
        EXPECT_EQ(fault.information, c.information) << c.what;
    }
}

}  // namespace
