#pragma once
// The table 学種年齢: the age each school grade counts as (0: none), for the
// five school types and their 25 grades. The screen keeps one value per grade
// (GradeAges); these procedures read, compare and save them.
#include <QString>
#include <array>
#include <vector>

// The school types in screen order, with their number of grades.
inline constexpr int kSchoolTypes = 5;
const std::array<QString, kSchoolTypes>& gradeAgeSchools();  // 小学 中学 高校 高専 大学
int gradeAgeGrades(int school);                              // 6 3 3 5 8

// The screen values: ages[school][grade - 1].
struct GradeAges {
    std::array<std::vector<int>, kSchoolTypes> ages;
    GradeAges();
};

// The lowest and highest age a grade may count as.
inline constexpr int kGradeAgeMin = 0;
inline constexpr int kGradeAgeMax = 99;

namespace GradeAgeTable {

// Reads the stored ages into `values` (zeros first). Rows of other school
// types, of grade 0 or below, or of a grade the type does not have are passed
// over. False after the "[DspData:" message of an error.
bool DspData(GradeAges& values);

// Writes every age that differs from the stored one, under write mark 1024 in
// one transaction. False after a message: the mark refused, an age outside
// 0..99 (nothing written), an empty table, or an error.
bool DataSave(const GradeAges& values);

// True when a stored age differs from its screen value, and after the message of
// an empty table or an error (what cannot be compared is asked about, never
// dropped). False when none differs.
bool chkSave(const GradeAges& values);

}  // namespace GradeAgeTable

// The grade's school type index of a stored 学種 text (cut to 4 bytes), -1 when none.
int gradeAgeSchoolIndex(const QString& stored);
