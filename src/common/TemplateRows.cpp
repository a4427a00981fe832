/*
 * Builds the rows a new meet's tables start with, as plain data without touching a database. Each
 * builder gives a table name, column names and rows whose values stand in the same order as those
 * columns. templateRows collects them and sends each through restrictTo, which fits them to the
 * layout, so the builders themselves need not know it.
 */
#include "common/TemplateRows.h"

namespace schema {
namespace {

// Shifts each digit to its full-width form, so 12 becomes "１２". Only for numbers of 0 or more: a
// minus sign would be shifted as well.
QString wide(int n) {
    QString s = QString::number(n);
    for (QChar& c : s) c = QChar(c.unicode() - u'0' + u'０');
    return s;
}

// Keeps only the columns (and values) that the table has in the layout; empty when
// the layout has no such table.
TableRows restrictTo(const TableRows& rows, Layout layout) {
    const Table* t = findTable(rows.table);
    // The empty table name of this result is what templateRows recognises as "leave out".
    if (!t) return {};
    // Has to come before columnCount, which answers 0 old columns with the full count.
    if (layout == Layout::Ver46 && t->oldColumnCount == 0) return {};
    const int count = columnCount(*t, layout);
    QList<int> keep;
    TableRows out{rows.table, {}, {}};
    for (int i = 0; i < rows.columns.size(); ++i) {
        const int at = t->columnIndex(rows.columns[i]);
        if (at >= 0 && at < count) {
            // Remembers the position in the incoming row, not in the table, so values stay with
            // their columns even when the two orders differ. Each row must be as long as the
            // column list.
            keep << i;
            out.columns << rows.columns[i];
        }
    }
    for (const QVariantList& r : rows.rows) {
        QVariantList values;
        for (int i : keep) values << r[i];
        out.rows.push_back(values);
    }
    return out;
}

}  // namespace

TableRows defaultTaikaiRow(bool classAri, const QString& meetName) {
    // Names and values are written in pairs so that the two lists built from them cannot slip
    // against each other.
    const std::vector<std::pair<QString, QVariant>> row = {
        {"大会名1", meetName}, {"大会名2", ""}, {"開催地", ""}, {"始期間", ""}, {"終期間", ""},
        {"備考", ""}, {"クラス分け", classAri}, {"プール", 1}, {"タッチ板", 1}, {"使用水路予選", 8},
        {"使用水路タイム決勝", 8}, {"使用水路決勝", 8}, {"組内最少人数", 3}, {"選手使用所属", 1},
        {"選手エントリーチェック", 1}, {"大会名印刷", 1}, {"備考欄", 1}, {"プールコンディション", 1},
        {"新記録上段", 0}, {"新記録上段カナ", ""}, {"新記録下段", 0}, {"新記録下段カナ", ""},
        {"団体名", 1}, {"学校", 1}, {"ラップ", 1}, {"印刷用競技番号", 2}, {"sKaijo", ""},
        {"使用水路準決勝", 8}, {"iHan", 1}, {"iHan1", 1}, {"iHan2", 1}, {"iHan3", 1}, {"bAve", false},
        {"bMultiClass", false}, {"iMultiClass2", 1}, {"bStartList", true}, {"iStartListPrint", 1},
        {"iUseDantai", 2}, {"FLDB", 1}, {"FLDC", 1}, {"FLDD", 1}, {"FLDE", 1}, {"FLDF", 1},
        {"iLMode1", 1}, {"iLMode2", 1}, {"iLSecond", 5}, {"iLSet", 1}, {"iLCount", 1},
    };
    // Starts with one empty row, because the loop appends to rows[0].
    TableRows out{QStringLiteral("大会設定"), {}, {QVariantList{}}};
    for (const auto& [name, value] : row) {
        out.columns << name;
        out.rows[0] << value;
    }
    return out;
}

TableRows defaultLaneBoxRows() {
    TableRows out{QStringLiteral("レーンボックス"), {"番号", "レーンボックス", "班組使用水路"}, {}};
    // The remainder gives lanes 1 to 9 their own number and lane 10 the box 0.
    for (int lane = 1; lane <= 10; ++lane) out.rows.push_back({lane, lane % 10, true});
    return out;
}

TableRows defaultSinMeiRows(bool classAri) {
    TableRows out{QStringLiteral("新記録名称"), {"記録区分番号", "記録名称番号", "記録名称", "カナ", "対象"}, {}};
    const QVariantList priority[] = {
        {0, 1, "世界", "WR", "一般"}, {0, 2, "日本", "NR", "一般"}, {0, 3, "高校", "HR", "高校"},
        {0, 4, "中学", "JR", "中学"}, {0, 5, "学童", "ER", "小学"},
    };
    for (const QVariantList& r : priority) out.rows.push_back(r);
    // With classes on, the "大会" record belongs to each class group 1 to 99 and number 6 of group 0
    // stays blank. With classes off, number 6 holds it.
    if (classAri)
        out.rows.push_back({0, 6, "", "", ""});
    else
        out.rows.push_back({0, 6, "大会", "GR", ""});
    for (int n = 7; n <= 10; ++n) out.rows.push_back({0, n, "", "", ""});
    if (classAri)
        for (int group = 1; group <= 99; ++group) out.rows.push_back({group, 1, "大会", "GR", ""});
    // These groups are 100, 200 up to 500, above the class groups, so the two cannot collide. For
    // n = 3 the row is group 300, number 3, "標準３", "Q3".
    for (int n = 1; n <= 5; ++n)
        out.rows.push_back({100 * n, n, "標準" + wide(n), "Q" + QString::number(n), "0"});
    return out;
}

TableRows defaultGradeAgeRows() {
    // The age a grade counts as: the usual age of the grade's pupils in April.
    struct School { const char* name; int grades; int baseAge; };
    // baseAge is one below the age of the first grade, since grades count from 1: "中学" grade 1
    // gives 12 + 1 = 13, "高専" grade 5 gives 20.
    const School schools[] = {{"小学", 6, 6}, {"中学", 3, 12}, {"高校", 3, 15}, {"高専", 5, 15}, {"大学", 8, 18}};
    TableRows out{QStringLiteral("学種年齢"), {"学種", "学年", "年齢"}, {}};
    for (const School& s : schools)
        for (int g = 1; g <= s.grades; ++g) out.rows.push_back({QString::fromUtf8(s.name), g, s.baseAge + g});
    return out;
}

std::vector<TableRows> codeTableRows() {
    // Fills the fields that "一般" has no value for: its short form and its first and last grade. In
    // the distances below, the leading spaces belong to the value and bring each to five
    // characters.
    const QVariant null;
    return {
        {"mt1000", {"D0150"}, {{0}}},
        {"mt1100",
         {"sKind", "iSort", "iTable"},
         {{"自由形", 1, 1}, {"背泳ぎ", 2, 1}, {"平泳ぎ", 3, 1}, {"バタフライ", 4, 1},
          {"個人メドレー", 5, 1}, {"リレー", 6, 2}, {"メドレーリレー", 7, 2}}},
        {"mt1200",
         {"sDis", "iSort", "iTable"},
         {{"  25m", 1, 1}, {"  50m", 2, 1}, {" 100m", 3, 2}, {" 200m", 4, 2}, {" 400m", 5, 2},
          {" 800m", 6, 2}, {"1500m", 7, 1}}},
        {"mt1300",
         {"sGaku", "sGakuR", "iSort", "iSt", "iEd"},
         {{"小学", "小", 1, 1, 6}, {"中学", "中", 2, 1, 3}, {"高校", "高", 3, 1, 3},
          {"大学", "大", 4, 1, 8}, {"一般", null, 5, null, null}, {"高専", "高専", 6, 1, 5}}},
        // iSort is the round code of the event record.
        {"mt1400",
         {"sYoketu", "iSort"},
         {{"予選", 1}, {"タイム決勝", 2}, {"決勝", 3}, {"Ｂ決勝", 4}, {"スイムオフ", 5}, {"準決勝", 6},
          {"Ａ決勝", 7}}},
    };
}

std::vector<TableRows> templateRows(Layout layout) {
    // A new meet: no name yet, classes off.
    std::vector<TableRows> all = {defaultTaikaiRow(false, QStringLiteral("")), defaultLaneBoxRows(),
                                  defaultSinMeiRows(false), defaultGradeAgeRows()};
    for (const TableRows& r : codeTableRows()) all.push_back(r);
    // The older layout kept the meet's point settings in SWPSYS.
    if (layout == Layout::Ver46)
        all.push_back({"SWPSYS", {"FLDB", "FLDC", "FLDD", "FLDE", "FLDF"}, {{1, 1, 1, 1, 1}}});

    std::vector<TableRows> out;
    for (const TableRows& r : all) {
        // The SWPSYS row passes through the same filter, so it too is kept only as far as the
        // schema has its table and columns.
        TableRows kept = restrictTo(r, layout);
        if (!kept.table.isEmpty()) out.push_back(kept);
    }
    return out;
}

}  // namespace schema
