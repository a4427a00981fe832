/*
 * Loads, compares and saves the ages of 学種年齢 for a screen with one value per school type and
 * grade. DspData fills the values and keeps the rows they came from; chkSave and DataSave take
 * those rows as their baseline, so both depend on an earlier DspData. A row is found again by its
 * key exactly as stored, while its place in the values comes from a converted reading of that key.
 * A value with no loaded row behind it is range checked but not written.
 */
#include "setup/GradeAgeTable.h"

#include "common/FieldValue.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "meet/GuardedSave.h"
#include "platform/db/MeetConnection.h"

namespace {

constexpr qint16 kMarkGradeAge = 1024;
const QString kSelect = QStringLiteral("SELECT * FROM 学種年齢");

QString missingTableText(const QString& procedure) {
    return QStringLiteral("[") + procedure + QStringLiteral(":学種年齢の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");
}

// Whether a row has a box: one of the five school types and one of its grades.
bool usable(const GradeAgeRow& row) {
    // gradeAgeGrades gives 0 for an unknown type, so a row that passes here can index GradeAges
    // without further checks.
    return row.school >= 0 && row.grade >= 1 && row.grade <= gradeAgeGrades(row.school);
}

// Keeps the stored key beside the box worked out from it, because the WHERE of DataSave has to
// match the stored form. An unknown school text gives -1, which usable refuses.
GradeAgeRow readRow(const Recordset& rs) {
    GradeAgeRow row;
    row.storedSchool = rs.value(QStringLiteral("学種"));
    row.storedGrade = rs.value(QStringLiteral("学年"));
    row.school = gradeAgeSchoolIndex(funFieldValue(row.storedSchool, 2, 4).toString());
    row.grade = funFieldValue(row.storedGrade, 1, 0).toInt();
    row.age = rs.value(QStringLiteral("年齢"));
    return row;
}

// An age as the screen takes it: Null or blank is no age.
int ageOf(const QVariant& stored) { return funFieldValue(stored, 1, 0).toInt(); }

// Only for rows that passed usable: nothing is bounds checked here. Grade 1 is at index 0.
int screenValue(const GradeAges& values, const GradeAgeRow& row) {
    return values.ages[size_t(row.school)][size_t(row.grade - 1)];
}

}  // namespace

const std::array<QString, kSchoolTypes>& gradeAgeSchools() {
    static const std::array<QString, kSchoolTypes> schools{QStringLiteral("小学"), QStringLiteral("中学"),
                                                           QStringLiteral("高校"), QStringLiteral("高専"),
                                                           QStringLiteral("大学")};
    return schools;
}

int gradeAgeGrades(int school) {
    static const int grades[kSchoolTypes] = {6, 3, 3, 5, 8};
    return school >= 0 && school < kSchoolTypes ? grades[school] : 0;
}

// Adds the grade to the full-width zero, so type 3 and grade 5 give "高専５". This works for one
// digit only, and the type must be 0 to 4 because the prefix is taken unchecked.
QString gradeAgeCaption(int school, int grade) {
    static const char16_t* const kPrefixes[kSchoolTypes] = {u"小", u"中", u"高", u"高専", u"大"};
    return QString::fromUtf16(kPrefixes[school]) + QChar(char16_t(u'０' + grade));
}

// Gives each type its own length, 6 + 3 + 3 + 5 + 8 = 25 zeros, so a grade without a stored row
// reads as 0.
GradeAges::GradeAges() {
    for (int s = 0; s < kSchoolTypes; ++s) ages[size_t(s)].assign(size_t(gradeAgeGrades(s)), 0);
}

int gradeAgeSchoolIndex(const QString& stored) {
    const auto& schools = gradeAgeSchools();
    for (int s = 0; s < kSchoolTypes; ++s)
        if (stored == schools[size_t(s)]) return s;
    return -1;
}

namespace GradeAgeTable {

bool DspData(GradeAges& values, GradeAgeRows& loaded) {
    values = GradeAges();
    loaded.clear();
    return runTrapped(QStringLiteral("DspData"), [&]() -> bool {
        Recordset rs = gdbMain.OpenRecordset(kSelect, dbOpenSnapshot, dbReadOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const GradeAgeRow row = readRow(rs);
            if (!usable(row)) continue;
            values.ages[size_t(row.school)][size_t(row.grade - 1)] = ageOf(row.age);
            loaded.push_back(row);
        }
        return true;
    });
}

bool DataSave(const GradeAges& values, const GradeAgeRows& loaded) {
    // Every value is checked before the save is built: 0 and 99 pass, 100 stops it with nothing
    // written.
    for (const auto& school : values.ages)
        for (int age : school)
            if (age < kGradeAgeMin || age > kGradeAgeMax) {
                MsgBox(QStringLiteral("入力範囲外です。"), vbCritical);
                return false;
            }
    GuardedSave save;
    save.holdMarks({kMarkGradeAge});
    save.before([] {
        Recordset rs = gdbMain.OpenRecordset(kSelect, dbOpenSnapshot);
        if (!rs.Eof()) return true;
        MsgBox(missingTableText(QStringLiteral("DataSave")), vbCritical);
        return false;
    });
    for (const GradeAgeRow& row : loaded) {
        SavedRow saved;
        saved.table = QStringLiteral("学種年齢");
        saved.where = QStringLiteral("学種 = ? AND 学年 = ?");
        saved.whereValues = {row.storedSchool, row.storedGrade};
        saved.name = gradeAgeCaption(row.school, row.grade);
        saved.fields = {SavedField{QStringLiteral("年齢"), ShownAs::Value, QStringLiteral("年齢")}};
        saved.loaded = QVariantList{row.age};
        // A box left as loaded keeps the row as stored.
        const int shown = screenValue(values, row);
        // A stored Null shows as 0. If the value is still 0, the Null itself is handed over and
        // equals the loaded one; if 12 was typed, 12 is handed over as the change.
        saved.shown = QVariantList{shown == ageOf(row.age) ? row.age : QVariant(shown)};
        save.add(saved);
    }
    return runTrapped(QStringLiteral("DataSave"), [&] { return save.run() == GuardedSave::Saved; });
}

bool chkSave(const GradeAges& values, const GradeAgeRows& loaded) {
    if (loaded.empty()) {
        // Nothing was loaded to compare with: ask rather than drop the edits.
        MsgBox(missingTableText(QStringLiteral("chkSave")), vbCritical);
        return true;
    }
    // Compares through ageOf, so a stored Null and a 0 on the screen count as equal.
    for (const GradeAgeRow& row : loaded)
        if (screenValue(values, row) != ageOf(row.age)) return true;
    return false;
}

}  // namespace GradeAgeTable
