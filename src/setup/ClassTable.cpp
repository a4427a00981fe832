#include "setup/ClassTable.h"

#include "common/CodeTables.h"
#include "common/ShiftJisText.h"
#include "platform/db/MeetConnection.h"

namespace {

QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    return s.left(n);
}

// A stored grade or age as the grid shows it: "" for Null and 0.
QString numberText(const QVariant& v) {
    return v.isNull() || v.toInt() == 0 ? QString() : QString::number(v.toInt());
}

QString schoolText(const QVariant& sort, const QVariant& school) {
    return sort.isNull() ? QString() : QString::number(sort.toInt()) + QLatin1Char(':') + rtrim(school.toString());
}

QVariant numberOrZero(const QString& text) { return Sz(text.trimmed(), 0).toInt(); }

QString schoolOfItem(const QString& item) { return comboLabelPart(item); }

}  // namespace

namespace ClassTable {

QStringList schoolItems() {
    QStringList items;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT sGaku,iSort FROM mt1300 ORDER BY iSort"),
                                         dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        items << QString::number(rs.value(QStringLiteral("iSort")).toInt()) + QLatin1Char(':') +
                     rtrim(rs.value(QStringLiteral("sGaku")).toString());
    return items;
}

std::optional<GradeRange> gradeRange(const QString& school) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM mt1300 WHERE sGaku = ?"), {school},
                                         dbOpenForwardOnly);
    if (rs.Eof()) return std::nullopt;
    return GradeRange{Nz(rs.value(QStringLiteral("iSt")), 0).toInt(), Nz(rs.value(QStringLiteral("iEd")), 9).toInt()};
}

std::vector<ClassRecord> load(std::optional<qint32> number) {
    QString sql = QStringLiteral(
        "SELECT クラス.*,mt1300_1.iSort As iGakuSort1,mt1300_2.iSort As iGakuSort2"
        " FROM (クラス LEFT JOIN mt1300 As mt1300_1 ON RTrim(クラス.始学校) = RTrim(mt1300_1.sGaku))"
        " LEFT JOIN mt1300 As mt1300_2 ON RTrim(クラス.終学校) = RTrim(mt1300_2.sGaku)");
    QVariantList params;
    if (number) {
        sql += QStringLiteral(" WHERE 番号 = ?");
        params << *number;
    }
    sql += QStringLiteral(" ORDER BY 番号");
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
    std::vector<ClassRecord> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto v = [&rs](const char16_t* name) { return rs.value(QString::fromUtf16(name)); };
        ClassRecord r;
        r.number = v(u"番号").toInt();
        r.cells = {QString::number(r.number),
                   Nz(v(u"クラス名称"), QString()).toString(),
                   Nz(v(u"カナ"), QString()).toString(),
                   Nz(v(u"始生年月日"), QString()).toString(),
                   Nz(v(u"終生年月日"), QString()).toString(),
                   schoolText(v(u"iGakuSort1"), v(u"始学校")),
                   numberText(v(u"始学年")),
                   schoolText(v(u"iGakuSort2"), v(u"終学校")),
                   numberText(v(u"終学年")),
                   numberText(v(u"始年齢")),
                   numberText(v(u"終年齢"))};
        out.push_back(r);
    }
    return out;
}

void writeAll(const std::vector<QStringList>& rows) {
    gdbMain.Execute(QStringLiteral("DELETE FROM クラス"));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM クラス "), dbOpenDynaset);
    for (const QStringList& c : rows) {
        rs.AddNew();
        rs.setValue(QStringLiteral("番号"), c[kClassNo - 1].trimmed().toInt());
        rs.setValue(QStringLiteral("クラス名称"), c[kClassName - 1]);
        rs.setValue(QStringLiteral("カナ"), c[kClassKana - 1]);
        rs.setValue(QStringLiteral("始生年月日"), c[kClassBirthFrom - 1]);
        rs.setValue(QStringLiteral("終生年月日"), c[kClassBirthTo - 1]);
        rs.setValue(QStringLiteral("始学校"), schoolOfItem(c[kClassSchoolFrom - 1]));
        rs.setValue(QStringLiteral("始学年"), numberOrZero(c[kClassGradeFrom - 1]));
        rs.setValue(QStringLiteral("終学校"), schoolOfItem(c[kClassSchoolTo - 1]));
        rs.setValue(QStringLiteral("終学年"), numberOrZero(c[kClassGradeTo - 1]));
        rs.setValue(QStringLiteral("始年齢"), numberOrZero(c[kClassAgeFrom - 1]));
        rs.setValue(QStringLiteral("終年齢"), numberOrZero(c[kClassAgeTo - 1]));
        rs.Update();
    }
    rs.Close();
}

}  // namespace ClassTable
