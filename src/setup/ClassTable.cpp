/*
 * Turns stored classes into grid texts and grid rows back into the rows of a guarded save. load()
 * keeps two forms of each class, the texts to show and the raw values to compare with later.
 * savedRows() joins the loaded values and the shown rows by class number, and takeStored() brings
 * the loaded values up to date after the commit, so the next save compares with what is stored
 * then. The order of fields() ties these steps together, because values are matched to columns by
 * position.
 */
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

// A Null sort, as when the join finds no mt1300 row for the school, gives an empty cell whatever
// school name is stored.
QString schoolText(const QVariant& sort, const QVariant& school) {
    return sort.isNull() ? QString() : QString::number(sort.toInt()) + QLatin1Char(':') + rtrim(school.toString());
}

// The way back from numberText: an empty cell becomes 0, so a grade or age is never handed to the
// save as empty text.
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
    // With no range returned, checkClassRow sets no limit on the grade.
    if (rs.Eof()) return std::nullopt;
    return GradeRange{Nz(rs.value(QStringLiteral("iSt")), 0).toInt(), Nz(rs.value(QStringLiteral("iEd")), 9).toInt()};
}

std::vector<ClassRecord> load(std::optional<qint32> number) {
    // mt1300 is joined twice because the start and end schools each need their own iSort. LEFT
    // JOIN keeps classes whose school is empty or unknown, and RTrim lets names match when one
    // side is padded with blanks.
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
        // Taken raw, before any formatting: the grid texts show Null and 0 alike as empty, so they
        // could not tell a save what was really stored.
        for (const SavedField& field : fields()) r.stored << rs.value(field.column);
        // The order must follow ClassColumn, since checkClassRow and savedRows pick cells by those
        // column numbers.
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

const QList<SavedField>& fields() {
    // savedRows lists its shown values by position in this same order, so a field added, removed
    // or moved here needs the same change there.
    static const QList<SavedField> list = {
        {QStringLiteral("クラス名称"), ShownAs::Value, QStringLiteral("名称")},
        {QStringLiteral("カナ"), ShownAs::Value, QStringLiteral("ｶﾅ")},
        {QStringLiteral("始生年月日"), ShownAs::Value, QStringLiteral("生年月日開始")},
        {QStringLiteral("終生年月日"), ShownAs::Value, QStringLiteral("生年月日終了")},
        {QStringLiteral("始学校"), ShownAs::Value, QStringLiteral("学校開始")},
        {QStringLiteral("始学年"), ShownAs::Value, QStringLiteral("学年開始")},
        {QStringLiteral("終学校"), ShownAs::Value, QStringLiteral("学校終了")},
        {QStringLiteral("終学年"), ShownAs::Value, QStringLiteral("学年終了")},
        {QStringLiteral("始年齢"), ShownAs::Value, QStringLiteral("年齢開始")},
        {QStringLiteral("終年齢"), ShownAs::Value, QStringLiteral("年齢終了")},
    };
    return list;
}

std::vector<SavedRow> savedRows(const Baseline& loaded, const std::vector<QStringList>& rows) {
    // The fields of each class shown, as a save stores them.
    std::map<qint32, QVariantList> shown;
    // The class number is the map key, so each row needs its own: of two rows with the same number
    // the later one would replace the earlier.
    for (const QStringList& c : rows)
        shown[c[kClassNo - 1].trimmed().toInt()] = {c[kClassName - 1],
                                                    c[kClassKana - 1],
                                                    c[kClassBirthFrom - 1],
                                                    c[kClassBirthTo - 1],
                                                    schoolOfItem(c[kClassSchoolFrom - 1]),
                                                    numberOrZero(c[kClassGradeFrom - 1]),
                                                    schoolOfItem(c[kClassSchoolTo - 1]),
                                                    numberOrZero(c[kClassGradeTo - 1]),
                                                    numberOrZero(c[kClassAgeFrom - 1]),
                                                    numberOrZero(c[kClassAgeTo - 1])};
    std::map<qint32, SavedRow> byNumber;
    // Finds or creates the row of a number, so a class both loaded and shown ends up as one row
    // holding both sets of values.
    const auto rowOf = [&byNumber](qint32 number) -> SavedRow& {
        SavedRow& row = byNumber[number];
        row.table = QStringLiteral("クラス");
        row.where = QStringLiteral("番号 = ?");
        row.whereValues = {number};
        row.newKey = {{QStringLiteral("番号"), number}};
        row.name = QStringLiteral("クラス") + QString::number(number);
        row.fields = fields();
        return row;
    };
    // Loaded classes go in first, because the next loop takes a row without `loaded` as added.
    // With 1 and 2 loaded and 2 and 3 shown, 1 has no shown values and is a deletion, 2 is
    // compared, and 3 is new.
    for (const auto& [number, values] : loaded) rowOf(number).loaded = values;
    for (const auto& [number, values] : shown) {
        SavedRow& row = rowOf(number);
        row.shown = values;
        if (row.loaded) continue;
        // A class added here showed empty at the load: what the operator typed into it is
        // what changed. It is stored as shown when no one stored its number meanwhile.
        row.shownAtLoad = QVariantList(fields().size());
        row.storedWhenMissing = true;
    }
    std::vector<SavedRow> out;
    // The map is ordered, so the rows come out by ascending class number.
    for (auto& [number, row] : byNumber) out.push_back(std::move(row));
    return out;
}

void takeStored(Baseline& loaded, const GuardedSave& save) {
    for (int i = 0; i < save.rowCount(); ++i) {
        // savedRows put the class number in as the sole where value, so it identifies the class
        // here.
        const qint32 number = save.row(i).whereValues.value(0).toInt();
        // Without values after the save the class is no longer stored; left in `loaded`, it would
        // be taken by the next save as a class still to compare or delete.
        if (save.baselineAfter(i))
            loaded[number] = *save.baselineAfter(i);
        else
            loaded.erase(number);
    }
}

}  // namespace ClassTable
