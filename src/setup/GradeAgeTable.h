#pragma once
// The table 学種年齢: the age each school grade counts as (0: none), for the
// five school types and their 25 grades. The screen keeps one value per grade
// (GradeAges) and the rows it filled them from (GradeAgeRows); these procedures
// read, compare and save them.
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

// The school types in screen order, with their number of grades.
inline constexpr int kSchoolTypes = 5;
const std::array<QString, kSchoolTypes>& gradeAgeSchools();  // 小学 中学 高校 高専 大学
int gradeAgeGrades(int school);                              // 6 3 3 5 8
// The label of a grade's box: "小１", "高専５", "大８".
QString gradeAgeCaption(int school, int grade);

// The screen values: ages[school][grade - 1].
struct GradeAges {
    std::array<std::vector<int>, kSchoolTypes> ages;
    GradeAges();
};

// A row of 学種年齢 a box was filled from, as stored: its key and its age.
struct GradeAgeRow {
    QVariant storedSchool;  // 学種 and 学年 as stored: the key of the row
    QVariant storedGrade;
    int school = 0;  // the box: its school type index and grade
    int grade = 0;
    QVariant age;
};
using GradeAgeRows = std::vector<GradeAgeRow>;

// The lowest and highest age a grade may count as.
inline constexpr int kGradeAgeMin = 0;
inline constexpr int kGradeAgeMax = 99;

namespace GradeAgeTable {

// Reads the stored ages into `values` (zeros first) and the rows they came from
// into `loaded`. Rows of other school types, of grade 0 or below, or of a grade
// the type does not have are passed over. False after the "[DspData:" message of
// an error.
bool DspData(GradeAges& values, GradeAgeRows& loaded);

// Writes the ages the screen changed since it loaded `loaded`, under write mark
// 1024 in one transaction; an age another writer changed meanwhile is asked about,
// naming its grade. False after a message: the mark refused, an age outside 0..99
// (nothing written), an empty table, No to the question, or an error.
bool DataSave(const GradeAges& values, const GradeAgeRows& loaded);

// True when a screen value differs from the age its box was loaded with, and after
// the message of a table that loaded no rows (asked about, never dropped). False
// when none differs.
bool chkSave(const GradeAges& values, const GradeAgeRows& loaded);

}  // namespace GradeAgeTable

// The grade's school type index of a stored 学種 text (cut to 4 bytes), -1 when none.
int gradeAgeSchoolIndex(const QString& stored);
