/*
 * Reads and writes swimmers, their entries and the code tables around them. recordColumns() fixes
 * one column order that the reads, the inserts and the value lists share, so a row can travel as a
 * plain list: readStored returns it as stored, recordOf turns it into the form the editor shows,
 * and recordValues turns a record back into a list. Nothing here opens a transaction, so a caller
 * needing several writes to succeed or fail together has to supply one. Lookups answer a missing
 * row with an empty optional.
 */
#include "swimmers/SwimmerStore.h"

#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

const QString kWide[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};

// Null counts as false and gives "0".
QString boolCell(const QVariant& v) { return v.toBool() ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

// The list is built once and has 23 names: five, then three for each of the three affiliation
// slots, then nine. A new column has to go in at the same position in recordValues and also be
// read in recordOf.
const QStringList& SwimmerStore::recordColumns() {
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("選手番号"), QStringLiteral("氏名"), QStringLiteral("カナ"), QStringLiteral("性別"),
                      QStringLiteral("主所属")};
        // The slot numbers in the column names are full-width digits; the first round gives 所属１,
        // 所属名称１ and 所属名称１カナ.
        for (int n = 0; n < 3; ++n)
            c << QStringLiteral("所属") + kWide[n] << QStringLiteral("所属名称") + kWide[n]
              << QStringLiteral("所属名称") + kWide[n] + QStringLiteral("カナ");
        c << QStringLiteral("学校") << QStringLiteral("学年") << QStringLiteral("生年月日") << QStringLiteral("団体番号")
          << QStringLiteral("加盟団体番号") << QStringLiteral("登録団体") << QStringLiteral("日水連コード")
          << QStringLiteral("新日水連コード") << QStringLiteral("検索コード");
        return c;
    }();
    return columns;
}

// Gives the values in the exact order of recordColumns(). The two are matched by index, so
// swapping two values here would write them to each other's columns without an error.
QVariantList SwimmerStore::recordValues(const SwimmerRecord& r) {
    QVariantList v{r.number, r.name, r.kana, r.sex, r.mainSlot};
    for (size_t n = 0; n < 3; ++n) v << r.aff[n] << r.affName[n] << r.affKana[n];
    v << r.school << r.grade << r.birth << r.region << r.member << r.club << r.fedCode << r.newFedCode << r.searchCode;
    return v;
}

namespace {

// Sets the named columns of the record.
void putRecord(Recordset& rs, const SwimmerRecord& r, const QStringList& wanted) {
    const QVariantList values = SwimmerStore::recordValues(r);
    for (int i = 0; i < values.size(); ++i)
        if (wanted.contains(SwimmerStore::recordColumns()[i])) rs.setValue(SwimmerStore::recordColumns()[i], values[i]);
}

// Makes "code:label" items from the first two columns, taken by position, so the SELECT has to put
// the code first. A row of 3 and a label padded with blanks gives "3:" and the label without the
// padding.
QStringList codedItems(const QString& sql) {
    QStringList items;
    Recordset rs = gdbMain.OpenRecordset(sql, dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        items << rs.Fields(0).Value().toString() + QLatin1Char(':') + vbRTrim(rs.Fields(1).Value().toString());
    return items;
}

}  // namespace

namespace SwimmerStore {

// Max without GROUP BY returns a row even from an empty table, with Null in it, hence 1 for the
// first swimmer. The number is not reserved: two terminals that ask before either has saved get
// the same one.
qint32 nextNumber() {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT Max(選手番号) As lMax FROM 選手マスター"),
                                         dbOpenForwardOnly);
    const QVariant max = rs.value(QStringLiteral("lMax"));
    return max.isNull() ? 1 : max.toInt() + 1;
}

bool exists(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 選手番号 FROM 選手マスター WHERE 選手番号 = ?"),
                                         {number}, dbOpenForwardOnly);
    return !rs.Eof();
}

// Keeps Null and padding as they are, so that a later read can be compared with this one exactly.
// recordOf gives the form meant for display.
std::optional<QVariantList> readStored(qint32 number) {
    static const QString sql = QStringLiteral("SELECT ") + recordColumns().join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM 選手マスター WHERE 選手番号 = ?");
    Recordset rs = gdbMain.OpenRecordset(sql, {number}, dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    return rs.rowValues();
}

SwimmerRecord recordOf(const QVariantList& stored) {
    // Looks the value up by column name. A name missing from the list gives an empty QVariant,
    // which the helpers below turn into an empty text or 0, the same as a stored Null.
    const auto value = [&](const QString& column) { return stored.value(recordColumns().indexOf(column)); };
    auto text = [&](const QString& column) { return value(column).toString(); };
    auto num = [&](const QString& column) { return qint16(value(column).toInt()); };
    SwimmerRecord r;
    r.number = value(QStringLiteral("選手番号")).toInt();
    r.sex = num(QStringLiteral("性別"));
    r.name = text(QStringLiteral("氏名"));
    r.kana = text(QStringLiteral("カナ"));
    for (int n = 0; n < 3; ++n) {
        r.aff[size_t(n)] = num(QStringLiteral("所属") + kWide[n]);
        r.affName[size_t(n)] = text(QStringLiteral("所属名称") + kWide[n]);
        r.affKana[size_t(n)] = text(QStringLiteral("所属名称") + kWide[n] + QStringLiteral("カナ"));
    }
    r.mainSlot = num(QStringLiteral("主所属"));
    // Null has become 0 by now, and both are shown as 4, the choice that follows the meet's own
    // setting. With useSlot 2, mainAffiliationSlot(4, 2) gives slot 2.
    if (r.mainSlot < 1) r.mainSlot = 4;
    // The school loses its padding here, while the other texts keep what is stored.
    r.school = vbRTrim(text(QStringLiteral("学校")));
    r.grade = num(QStringLiteral("学年"));
    r.birth = text(QStringLiteral("生年月日"));
    r.region = num(QStringLiteral("団体番号"));
    r.member = num(QStringLiteral("加盟団体番号"));
    r.club = text(QStringLiteral("登録団体"));
    r.fedCode = text(QStringLiteral("日水連コード"));
    r.newFedCode = text(QStringLiteral("新日水連コード"));
    r.searchCode = text(QStringLiteral("検索コード"));
    return r;
}

std::optional<SwimmerRecord> read(qint32 number) {
    const auto stored = readStored(number);
    if (!stored) return std::nullopt;
    return recordOf(*stored);
}

namespace {
// For queries of one Min or Max. They return a row even when nothing matches, so the end of the
// recordset is not tested, and Null means that there is no such number.
std::optional<qint32> oneNumber(const QString& sql, const QVariantList& params = {}) {
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenForwardOnly);
    const QVariant v = rs.Fields(0).Value();
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}
}  // namespace

std::optional<qint32> firstNumber() { return oneNumber(QStringLiteral("SELECT Min(選手番号) FROM 選手マスター")); }
std::optional<qint32> lastNumber() { return oneNumber(QStringLiteral("SELECT Max(選手番号) FROM 選手マスター")); }
// Steps over gaps, and the given number need not be stored. With 3, 7 and 12 stored, the number
// before 7 is 3, before 10 it is 7, and before 3 there is none.
std::optional<qint32> numberBefore(qint32 number) {
    return oneNumber(QStringLiteral("SELECT Max(選手番号) FROM 選手マスター WHERE 選手番号 < ?"), {number});
}
std::optional<qint32> numberAfter(qint32 number) {
    return oneNumber(QStringLiteral("SELECT Min(選手番号) FROM 選手マスター WHERE 選手番号 > ?"), {number});
}

// The condition is false for each row, so no data is read and the recordset serves just to ask the
// column's size. The name becomes part of the SQL text and has to be a column of 選手マスター.
int textColumnSize(const QString& column) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM 選手マスター WHERE 0 = 1"),
                                         dbOpenSnapshot);
    return rs.Fields(0).Size();
}

bool regionExists(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 団体番号 FROM 団体 WHERE 団体番号 = ?"), {number},
                                         dbOpenForwardOnly);
    return !rs.Eof();
}

bool anyRegion() {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 団体番号 FROM 団体 LIMIT 1"), dbOpenForwardOnly);
    return !rs.Eof();
}

void add(const SwimmerRecord& record) {
    // One placeholder for each column: "?, " is repeated one time fewer than there are columns,
    // and the last "?" closes the list without a comma.
    static const QString sql = QStringLiteral("INSERT INTO 選手マスター (") + recordColumns().join(QStringLiteral(", ")) +
                               QStringLiteral(") VALUES (") + QStringLiteral("?, ").repeated(recordColumns().size() - 1) +
                               QStringLiteral("?)");
    gdbMain.Execute(sql, recordValues(record));
}

// Writes the named columns of the row stored under storedNumber. record.number may differ from it,
// and the swimmer is then renumbered together with its entries, provided the number is among the
// columns written.
void update(qint32 storedNumber, const SwimmerRecord& record, const QStringList& columns) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"),
                                         {storedNumber}, dbOpenDynaset);
    // The caller's columns cover just what changed, which would not make a complete row when the
    // swimmer has to be inserted again.
    const QStringList written = rs.Eof() ? recordColumns() : columns;
    // Leaves before Edit, so an update without changes touches neither the swimmer nor the
    // entries.
    if (written.isEmpty()) return;
    if (rs.Eof()) rs.AddNew();  // deleted meanwhile by another terminal: stored again, whole
    else rs.Edit();
    putRecord(rs, record, written);
    rs.Update();
    rs.Close();
    const bool moved = record.number != storedNumber && written.contains(QStringLiteral("選手番号"));
    // The number the entries carry after the move below. The sex update has to search by it, as
    // the old number no longer finds them.
    const qint32 number = moved ? record.number : storedNumber;
    if (moved)
        gdbMain.Execute(QStringLiteral("UPDATE エントリー SET 選手番号 = ? WHERE 選手番号 = ?"),
                        {record.number, storedNumber});
    // Each entry holds a copy of the swimmer's sex, which has to follow when the sex is written.
    if (written.contains(QStringLiteral("性別")))
        gdbMain.Execute(QStringLiteral("UPDATE エントリー SET 性別 = ? WHERE 選手番号 = ?"), {record.sex, number});
}

// Takes the swimmer and the entries in two statements. A failure between them would leave entries
// without a swimmer, so the caller's transaction has to hold them together.
void remove(qint32 number) {
    gdbMain.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = ?"), {number});
    gdbMain.Execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = ?"), {number});
}

// Replaces the whole set of entries instead of comparing, so the list passed has to be complete:
// an entry left out is deleted, and an empty list leaves none. The swimmer's sex is copied into
// each row.
void rewriteEntries(qint32 number, qint16 sex, const std::vector<EntryRecord>& entries) {
    gdbMain.Execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = ?"), {number});
    for (const EntryRecord& e : entries)
        gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号, エントリータイム,"
                                       " 不参加, オープン) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {number, sex, e.stroke, e.distance, e.classNo, e.time, e.withdrawn, e.open});
}

// Gives one row of six texts for each entry: stroke, distance, class, time, withdrawn and open.
// Readers take the cells by position. The rows come in rowid order, so the same stored entries are
// listed the same way again.
std::vector<QStringList> entryRows(qint32 number) {
    std::vector<QStringList> rows;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT エントリー.*, クラス.クラス名称, mt1100.iSort As iKindSort, mt1200.iSort As iDisSort"
                       " FROM ((エントリー LEFT JOIN クラス ON エントリー.クラス番号 = クラス.番号)"
                       " LEFT JOIN mt1100 ON RTRIM(エントリー.種目) = RTRIM(mt1100.sKind))"
                       " LEFT JOIN mt1200 ON RTRIM(エントリー.距離) = RTRIM(mt1200.sDis)"
                       " WHERE エントリー.選手番号 = ? ORDER BY エントリー.rowid"),
        {number}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        const QVariant kind = rs.value(QStringLiteral("iKindSort"));
        const QVariant dis = rs.value(QStringLiteral("iDisSort"));
        const int classNo = rs.value(QStringLiteral("クラス番号")).toInt();
        // The sort number and the name form the same text as the items of strokeItems, for example
        // "1:" followed by the stroke, so the cell matches an item of its list. A stroke that
        // mt1100 lacks leaves the cell blank.
        cells << (kind.isNull() ? QString() : kind.toString() + QLatin1Char(':') + vbRTrim(rs.value(QStringLiteral("種目")).toString()));
        cells << (dis.isNull() ? QString() : dis.toString() + QLatin1Char(':') + vbRTrim(rs.value(QStringLiteral("距離")).toString()));
        // Null reads as 0 here, so an entry without a class and one with class 0 both show a blank
        // cell.
        cells << (classNo == 0 ? QString()
                               : QString::number(classNo) + QLatin1Char(':') + vbRTrim(rs.value(QStringLiteral("クラス名称")).toString()));
        // A time as the grid shows it, whatever blank its writer put after it.
        const QString time = vbRTrim(rs.value(QStringLiteral("エントリータイム")).toString());
        // A blank time and 99:99.99 both show as an empty cell. In other times # becomes 0, so
        // "#1:05.20" is shown as "01:05.20".
        cells << (time.trimmed().isEmpty() || time.trimmed() == QLatin1String("99:99.99")
                      ? QString()
                      : funReplace(time, QStringLiteral("#"), QStringLiteral("0")));
        cells << boolCell(rs.value(QStringLiteral("不参加"))) << boolCell(rs.value(QStringLiteral("オープン")));
        rows.push_back(cells);
    }
    return rows;
}

std::optional<std::pair<QString, QString>> affiliation(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 所属名, ヨミガナ FROM 所属 WHERE 所属番号 = ?"), {number},
                                         dbOpenForwardOnly);
    if (rs.Eof()) return std::nullopt;
    return std::make_pair(vbRTrim(rs.value(QStringLiteral("所属名")).toString()), vbRTrim(rs.value(QStringLiteral("ヨミガナ")).toString()));
}

namespace {

// iSt and iEd of a school type, as stored; nothing when mt1300 lacks it.
std::optional<std::pair<QVariant, QVariant>> storedGrades(const QString& school) {
    // Both sides are trimmed on the right, so a school name matches whether or not it still
    // carries its stored padding.
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT iSt, iEd FROM mt1300 WHERE RTRIM(sGaku) = RTRIM(?)"),
                                         {school}, dbOpenForwardOnly);
    if (rs.Eof()) return std::nullopt;
    return std::make_pair(rs.value(QStringLiteral("iSt")), rs.value(QStringLiteral("iEd")));
}

// An open end becomes the widest value, 0 below and 9 above: a stored Null and 3 give 0 to 3, and
// 2 and Null give 2 to 9.
std::pair<int, int> rangeOf(const std::pair<QVariant, QVariant>& grades) {
    return {grades.first.isNull() ? 0 : grades.first.toInt(), grades.second.isNull() ? 9 : grades.second.toInt()};
}

}  // namespace

// A school type with both ends Null gives 0 to 9 here, and nothing is returned just when the type
// is unknown.
std::optional<std::pair<int, int>> gradeRange(const QString& school) {
    const auto grades = storedGrades(school);
    if (!grades) return std::nullopt;
    return rangeOf(*grades);
}

// Differs from gradeRange when both ends are Null: that counts as no range stated and returns
// nothing, where gradeRange would say 0 to 9. One stated end is enough to get a range.
std::optional<std::pair<int, int>> statedGradeRange(const QString& school) {
    const auto grades = storedGrades(school);
    if (!grades || (grades->first.isNull() && grades->second.isNull())) return std::nullopt;
    return rangeOf(*grades);
}

std::optional<int> schoolSort(const QString& school) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT iSort FROM mt1300 WHERE RTRIM(sGaku) = RTRIM(?)"),
                                         {school}, dbOpenForwardOnly);
    if (rs.Eof()) return std::nullopt;
    // A Null sort number comes back as 0; an empty optional is kept for a school type that is not
    // in the table.
    return rs.value(QStringLiteral("iSort")).toInt();
}

// Collects the limits a class sets on birth date, school, grade and age. The texts are trimmed at
// both ends, so a padded blank column reads as an empty text.
std::optional<ClassConditions> classConditions(int classNo) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM クラス WHERE 番号 = ?"), {classNo},
                                         dbOpenForwardOnly);
    if (rs.Eof()) return std::nullopt;
    ClassConditions c;
    auto text = [&](const char16_t* col) { return rs.value(QString::fromUtf16(col)).toString().trimmed(); };
    c.birthFrom = text(u"始生年月日");
    c.birthTo = text(u"終生年月日");
    c.schoolFrom = text(u"始学校");
    c.schoolTo = text(u"終学校");
    const QVariant gf = rs.value(QStringLiteral("始学年"));
    const QVariant gt = rs.value(QStringLiteral("終学年"));
    // Missing grade limits become 0 and 9, the same open ends that rangeOf uses, so they can be
    // compared without a test for Null.
    c.gradeFrom = gf.isNull() ? 0 : gf.toInt();
    c.gradeTo = gt.isNull() ? 9 : gt.toInt();
    const QVariant af = rs.value(QStringLiteral("始年齢"));
    const QVariant at = rs.value(QStringLiteral("終年齢"));
    // The age is set just when something is stored. A blank text would convert to 0 and look like
    // a real limit, so it is left out like Null.
    if (!af.isNull() && !af.toString().trimmed().isEmpty()) c.ageFrom = af.toInt();
    if (!at.isNull() && !at.toString().trimmed().isEmpty()) c.ageTo = at.toInt();
    return c;
}

QStringList regionItems() {
    return codedItems(QStringLiteral("SELECT 団体番号 As No, 団体名 As Label FROM 団体 ORDER BY 団体番号"));
}
QStringList memberBodyItems() {
    return codedItems(
        QStringLiteral("SELECT 加盟団体番号 As No, 加盟団体名称 As Label FROM 加盟団体 ORDER BY 加盟団体番号"));
}
QStringList affiliationItems() { return codedItems(QStringLiteral("SELECT 所属番号, 所属名 FROM 所属 ORDER BY 所属番号")); }
// For schools, strokes and distances the code before the colon is the sort number, not a key of
// the table; entryRows builds its stroke and distance cells in the same way.
QStringList schoolItems() { return codedItems(QStringLiteral("SELECT iSort, sGaku FROM mt1300 ORDER BY iSort")); }
QStringList strokeItems() { return codedItems(QStringLiteral("SELECT iSort, sKind FROM mt1100 ORDER BY iSort")); }
QStringList distanceItems() { return codedItems(QStringLiteral("SELECT iSort, sDis FROM mt1200 ORDER BY iSort")); }
QStringList classItems() { return codedItems(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号")); }

// Lists the distinct events of one sex in the programme. The GROUP BY folds programme rows that
// share stroke, distance and class into one line, and the order follows the sort tables, then the
// class number.
std::vector<ProgrammeEventLine> programmeEvents(int sex) {
    std::vector<ProgrammeEventLine> lines;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT プログラム.種目, プログラム.距離, プログラム.クラス番号, クラス.クラス名称,"
                       " mt1100.iSort As iKindSort, mt1200.iSort As iDisSort"
                       " FROM ((プログラム LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号)"
                       " LEFT JOIN mt1100 ON RTRIM(プログラム.種目) = RTRIM(mt1100.sKind))"
                       " LEFT JOIN mt1200 ON RTRIM(プログラム.距離) = RTRIM(mt1200.sDis)"
                       " WHERE プログラム.性別 = ?"
                       " GROUP BY プログラム.種目, プログラム.距離, プログラム.クラス番号, クラス.クラス名称,"
                       " mt1100.iSort, mt1200.iSort"
                       " ORDER BY mt1100.iSort, mt1200.iSort, プログラム.クラス番号"),
        {sex}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        ProgrammeEventLine line;
        const QVariant kind = rs.value(QStringLiteral("iKindSort"));
        const QVariant dis = rs.value(QStringLiteral("iDisSort"));
        const QString className = rs.value(QStringLiteral("クラス名称")).toString();
        // A part without a match in its joined table stays unset, while the line itself is still
        // listed.
        if (!kind.isNull()) line.stroke = kind.toString() + QLatin1Char(':') + rs.value(QStringLiteral("種目")).toString();
        if (!dis.isNull()) line.distance = dis.toString() + QLatin1Char(':') + rs.value(QStringLiteral("距離")).toString();
        // An event whose class has no row in クラス, or a row without a name, gets no class text,
        // even if its class number is set.
        if (!className.isEmpty())
            line.klass = rs.value(QStringLiteral("クラス番号")).toString() + QLatin1Char(':') + className;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace SwimmerStore
