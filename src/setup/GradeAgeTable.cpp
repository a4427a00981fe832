#include "setup/GradeAgeTable.h"


#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/WriteMarkHold.h"

namespace {

constexpr qint16 kMarkGradeAge = 1024;
const QString kSelect = QStringLiteral("SELECT * FROM 学種年齢");

QString missingTableText(const QString& procedure) {
    return QStringLiteral("[") + procedure + QStringLiteral(":学種年齢の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");
}

// One stored row as the procedures read it; none for a row they pass over.
struct StoredAge {
    int school = -1;
    int grade = 0;
    int age = 0;
    bool usable() const { return school >= 0 && grade >= 1 && grade <= gradeAgeGrades(school); }
};

StoredAge readRow(const Recordset& rs) {
    StoredAge s;
    s.school = gradeAgeSchoolIndex(funFieldValue(rs.value(QStringLiteral("学種")), 2, 4).toString());
    s.grade = funFieldValue(rs.value(QStringLiteral("学年")), 1, 0).toInt();
    s.age = funFieldValue(rs.value(QStringLiteral("年齢")), 1, 0).toInt();
    return s;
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

bool DspData(GradeAges& values) {
    values = GradeAges();
    return runTrapped(QStringLiteral("DspData"), [&]() -> bool {
        Recordset rs = gdbMain.OpenRecordset(kSelect, dbOpenSnapshot, dbReadOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            const StoredAge s = readRow(rs);
            if (s.usable()) values.ages[size_t(s.school)][size_t(s.grade - 1)] = s.age;
        }
        return true;
    });
}

bool DataSave(const GradeAges& values) {
    for (const auto& school : values.ages)
        for (int age : school)
            if (age < kGradeAgeMin || age > kGradeAgeMax) {
                MsgBox(QStringLiteral("入力範囲外です。"), vbCritical);
                return false;
            }
    WriteMarkHold hold({kMarkGradeAge});
    if (!hold.taken()) return false;
    return runTrapped(QStringLiteral("DataSave"), [&]() -> bool {
        Transaction tx(gwsMain);
        Recordset rs = gdbMain.OpenRecordset(kSelect, dbOpenDynaset);
        if (rs.Eof()) {
            MsgBox(missingTableText(QStringLiteral("DataSave")), vbCritical);
            return false;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            const StoredAge s = readRow(rs);
            if (!s.usable()) continue;
            const int screen = values.ages[size_t(s.school)][size_t(s.grade - 1)];
            if (screen == s.age) continue;
            rs.Edit();
            rs.setValue(QStringLiteral("年齢"), screen);
            rs.Update();
        }
        rs.Close();
        tx.Commit();
        return true;
    });
}

bool chkSave(const GradeAges& values) {
    // What is stored that cannot be compared counts as changed: ask rather than drop the edits.
    bool changed = true;
    runTrapped(QStringLiteral("chkSave"), [&] {
        Recordset rs = gdbMain.OpenRecordset(kSelect, dbOpenSnapshot);
        if (rs.Eof()) {
            MsgBox(missingTableText(QStringLiteral("chkSave")), vbCritical);
            return;
        }
        bool differs = false;
        for (; !rs.Eof() && !differs; rs.MoveNext()) {
            const StoredAge s = readRow(rs);
            differs = s.usable() && values.ages[size_t(s.school)][size_t(s.grade - 1)] != s.age;
        }
        changed = differs;
    });
    return changed;
}

}  // namespace GradeAgeTable
