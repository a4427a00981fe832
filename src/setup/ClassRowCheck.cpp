/*
 * Tests a class row rule by rule and stops at the first one broken, giving the column to correct
 * and its message. Cells are read and emptied in place in `in.cells`, so later rules see what
 * earlier ones cleared: a class number emptied by rule 1 skips the duplicate test of rule 6.
 * Grades are judged after their schools, since the school type decides which grades it allows.
 */
#include "setup/ClassRowCheck.h"

#include <QDate>

#include "common/CodeTables.h"
#include "meet/StoredDate.h"

namespace {

const QString kMissing = QStringLiteral("が入力されていません。入力してください。");
const QString kOrder = QStringLiteral("開始≦終了になるよう入力してください。");

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

bool validDate(const QString& text) {
    const QDate d = storedDate(text);
    return d.isValid() && d >= QDate(1850, 1, 1) && d <= QDate(2100, 12, 31);
}

// A grade or age cell: blank or 0 is emptied and counts as none (-1).
int presentNumber(QString& cell) {
    // toInt gives 0 for text it cannot read as a whole number, so such a cell is emptied just like
    // a 0.
    const int n = cell.trimmed().toInt();
    if (blank(cell) || n == 0) {
        cell.clear();
        return -1;
    }
    return n;
}

}  // namespace

RowProblem checkClassRow(ClassCheckInput& in) {
    QStringList& c = in.cells;
    // Returns a reference, so clear() on the result empties the caller's cell; column 1 is index
    // 0.
    auto cell = [&c](int col) -> QString& { return c[col - 1]; };
    auto head = [&in](int col) { return in.headers[col - 1]; };

    // 1. Class number.
    if (!blank(cell(kClassNo))) {
        bool numeric = false;
        const double n = cell(kClassNo).trimmed().toDouble(&numeric);
        if (!numeric) return {kClassNo, head(kClassNo) + QStringLiteral("は数値を入力してください。")};
        // The cast drops the fraction, so 0.5 is emptied as 0 is.
        if (qint64(n) == 0) cell(kClassNo).clear();
    }
    // 2. Name.
    if (blank(cell(kClassName))) return {kClassName, head(kClassName) + kMissing};
    // 3. Birth dates.
    const QString from = cell(kClassBirthFrom).trimmed();
    const QString to = cell(kClassBirthTo).trimmed();
    if (!from.isEmpty() || !to.isEmpty()) {
        if (from.isEmpty()) return {kClassBirthFrom, head(kClassBirthFrom) + kMissing};
        if (to.isEmpty()) return {kClassBirthTo, head(kClassBirthTo) + kMissing};
        const QString bad = QStringLiteral("に正しい日付を入力してください。");
        if (!validDate(from)) return {kClassBirthFrom, head(kClassBirthFrom) + bad};
        if (!validDate(to)) return {kClassBirthTo, head(kClassBirthTo) + bad};
        if (storedDate(from) > storedDate(to)) return {kClassBirthTo, kOrder};
    }
    // 4. Schools and grades.
    const int schoolFrom = blank(cell(kClassSchoolFrom)) ? -1 : int(in.schools.indexOf(cell(kClassSchoolFrom)));
    // The list position is the school's rank in the order test below; text not in the list gives
    // -1, the same as a blank cell.
    const int schoolTo = blank(cell(kClassSchoolTo)) ? -1 : int(in.schools.indexOf(cell(kClassSchoolTo)));
    const int gradeFrom = presentNumber(cell(kClassGradeFrom));
    const int gradeTo = presentNumber(cell(kClassGradeTo));
    const RowProblem noFrom{kClassSchoolFrom, head(kClassSchoolFrom) + kMissing};
    const RowProblem noTo{kClassSchoolTo, head(kClassSchoolTo) + kMissing};
    if (gradeFrom > 0 && schoolFrom < 0) return noFrom;
    if (gradeTo > 0 && schoolTo < 0) return noTo;
    if (schoolFrom >= 0 || schoolTo >= 0) {
        if (schoolFrom < 0) return noFrom;
        if (schoolTo < 0) return noTo;
        // Grades are compared within one school type alone: position 1 grade 3 to position 2 grade
        // 1 passes. With equal schools a missing grade counts as -1, so grade 2 to blank is
        // refused while blank to grade 2 passes.
        if (schoolFrom > schoolTo || (schoolFrom == schoolTo && gradeFrom > gradeTo))
            return {kClassSchoolFrom, kOrder};
        auto outOfRange = [&](int grade, int schoolCol, int gradeCol) -> RowProblem {
            // No grade, no look-up function or no known range means no limit.
            if (grade <= 0 || !in.gradeRange) return {};
            const auto range = in.gradeRange(comboLabelPart(cell(schoolCol)));
            if (!range || (grade >= range->first && grade <= range->last)) return {};
            return {gradeCol, head(gradeCol) + QStringLiteral("は、") + QString::number(range->first) +
                                  QStringLiteral("～") + QString::number(range->last) +
                                  QStringLiteral("の範囲で入力してください。")};
        };
        if (RowProblem p = outOfRange(gradeFrom, kClassSchoolFrom, kClassGradeFrom)) return p;
        if (RowProblem p = outOfRange(gradeTo, kClassSchoolTo, kClassGradeTo)) return p;
    }
    // 5. Ages.
    const int ageFrom = presentNumber(cell(kClassAgeFrom));
    const int ageTo = presentNumber(cell(kClassAgeTo));
    // Ages come as a pair or not at all: with 0 and 12 the first cell is emptied and then asked
    // for.
    if (ageFrom > 0 || ageTo > 0) {
        if (ageFrom < 0) return {kClassAgeFrom, head(kClassAgeFrom) + kMissing};
        if (ageTo < 0) return {kClassAgeTo, head(kClassAgeTo) + kMissing};
        if (ageFrom > ageTo) return {kClassAgeFrom, kOrder};
    }
    // 6. A typed class number must be new.
    if (blank(cell(kClassNo)) || in.key != 0) return {};
    const double number = cell(kClassNo).trimmed().toDouble();
    for (size_t i = 0; i < size_t(in.otherNumbers.size()); ++i) {
        const QString& other = in.otherNumbers[qsizetype(i)];
        if (blank(other)) continue;
        // Compared as numbers, so 07 and 7 clash. Unreadable text gives 0 and matches nothing,
        // since rule 1 has emptied numbers that truncate to 0.
        if (other.trimmed().toDouble() == number)
            return {kClassNo, QString::number(in.otherRows[i]) +
                                  QStringLiteral("行目で番号が重複しています。正しく設定してください。")};
    }
    return {};
}
