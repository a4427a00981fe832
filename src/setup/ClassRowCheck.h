#pragma once
// The row check of the class grid: whether a row describes a usable class,
// and when not, which cell to correct with which message. Works on the cell
// texts alone (and a look-up of a school type's grades), so it runs without a
// window.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "setup/PoolConditionRules.h"

// Columns of the class grid.
enum ClassColumn {
    kClassNo = 1,
    kClassName,
    kClassKana,
    kClassBirthFrom,
    kClassBirthTo,
    kClassSchoolFrom,
    kClassGradeFrom,
    kClassSchoolTo,
    kClassGradeTo,
    kClassAgeFrom,
    kClassAgeTo,
    kClassColumns = kClassAgeTo,
};

// The grades a school type allows (mt1300 iSt..iEd, Null read as 0 and 9).
struct GradeRange {
    int first = 0;
    int last = 9;
};

struct ClassCheckInput {
    QStringList cells;          // columns 1..11 at indexes 0..10; emptied cells are written back
    QStringList headers;        // the headings of columns 1..11
    QStringList schools;        // the school-type list items ("2:中学"), in iSort order
    qint32 key = 0;             // the row key: 0 for a row typed on the screen
    QStringList otherNumbers;   // column 1 of every other row up to the last data row
    std::vector<int> otherRows; // their row numbers
    // The grade range of a school type by its name; none when mt1300 lacks it.
    std::function<std::optional<GradeRange>(const QString& school)> gradeRange;
};

// The first rule the row breaks; none when it passes. Cells emptied on the
// way (a class number 0, grades and ages that are blank or 0) stay emptied.
RowProblem checkClassRow(ClassCheckInput& in);
