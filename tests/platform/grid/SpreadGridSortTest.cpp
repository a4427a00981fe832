// Sorting hundreds of rows of a SpreadGrid by a text or a number column, as the
// header click of the master grid screens and the swimmer list does: every row
// keeps its cells, key, header mark and hidden state together, blanks come
// first, numbers in number order, texts in text order, and rows that compare
// equal keep their order in both directions.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <map>

#include "GridTestSupport.h"

using namespace gridtest;

namespace {

constexpr int kRows = 400;
constexpr int kKana = 1, kNumber = 2, kId = 3;

// Readings as the swimmer list stores them (half-width katakana), some blank,
// some typed as numbers, many repeated.
const QStringList kReadings{QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"), QStringLiteral("ｱｵｷ ﾊﾅｺ"), QStringLiteral("ｶﾄｳ ｼﾞﾛｳ"),
                            QStringLiteral("ﾜﾀﾅﾍﾞ ｹﾝ"),  QString(),                 QStringLiteral("12"),
                            QStringLiteral("ｻﾄｳ ﾕｲ"),    QStringLiteral("9"),       QStringLiteral("ｲﾄｳ ｱｲ"),
                            QStringLiteral("  "),        QStringLiteral("ﾅｶﾑﾗ ﾘｮｳ"), QStringLiteral("1a")};

// The order the sort promises, on one cell's text: blanks, then numbers by value,
// then other texts by text (a number column holds only blanks and numbers).
int rankOf(const QString& t) {
    if (t.trimmed().isEmpty()) return 0;
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok ? 1 : 2;
}
bool before(const QString& a, const QString& b) {
    if (rankOf(a) != rankOf(b)) return rankOf(a) < rankOf(b);
    if (rankOf(a) == 1) return a.trimmed().toDouble() < b.trimmed().toDouble();
    return a < b;
}
bool same(const QString& a, const QString& b) { return !before(a, b) && !before(b, a); }

class SpreadGridSort : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setMaxCols(3);
        grid.setMaxRows(kRows + 1);  // the blank row for typing stays below
        grid.setCellType(kKana, -1, CellType::edit(20));
        grid.setCellType(kNumber, -1, CellType::integer(0, 99999));
        QRandomGenerator random(41);
        for (int r = 1; r <= kRows; ++r) {
            const QString reading = kReadings[int(random.bounded(quint32(kReadings.size())))];
            const quint32 n = random.bounded(60u);
            grid.setText(kKana, r, reading);
            grid.setText(kNumber, r, n < 6 ? QString() : QString::number(n * 7 % 50));
            grid.setText(kId, r, QString::number(r));
            grid.setRowItemData(r, 1000 + r);
            if (r % 7 == 0) grid.setText(0, r, QStringLiteral("*"));
            if (r % 11 == 0) grid.setRowHidden(r, true);
            loaded[r] = {grid.text(kKana, r), grid.text(kNumber, r)};
        }
    }

    // Every row still carries the cells, key, mark and hidden state it was loaded with.
    void expectRowsWhole() {
        std::vector<int> ids;
        for (int r = 1; r <= kRows; ++r) {
            const int id = grid.text(kId, r).toInt();
            ids.push_back(id);
            EXPECT_EQ(loaded[id].first, grid.text(kKana, r)) << "row " << r;
            EXPECT_EQ(loaded[id].second, grid.text(kNumber, r)) << "row " << r;
            EXPECT_EQ(1000 + id, grid.rowItemData(r));
            EXPECT_EQ(id % 7 == 0 ? QStringLiteral("*") : QString(), grid.text(0, r));
            EXPECT_EQ(id % 11 == 0, grid.rowHidden(r));
        }
        std::sort(ids.begin(), ids.end());
        for (int i = 0; i < kRows; ++i) ASSERT_EQ(i + 1, ids[size_t(i)]);
        EXPECT_EQ(QString(), grid.text(kId, kRows + 1));
    }

    // Adjacent rows in the promised order; equal ones in their loaded order.
    void expectOrdered(int col, bool ascending) {
        for (int r = 1; r < kRows; ++r) {
            const QString a = grid.text(col, r), b = grid.text(col, r + 1);
            if (same(a, b)) {
                EXPECT_LT(grid.text(kId, r).toInt(), grid.text(kId, r + 1).toInt()) << "rows " << r << ", " << r + 1;
                continue;
            }
            EXPECT_TRUE(ascending ? before(a, b) : before(b, a))
                << "rows " << r << ", " << r + 1 << ": '" << a.toStdString() << "' '" << b.toStdString() << "'";
        }
    }

    void restoreLoadedOrder() { grid.sort(1, kRows, {{kId, true}}); }

    SpreadGrid grid;
    std::map<int, std::pair<QString, QString>> loaded;
};

TEST_F(SpreadGridSort, ATextColumnOfHundredsOfRowsSortsBothWaysWithRowsWhole) {
    for (const bool ascending : {true, false}) {
        restoreLoadedOrder();
        grid.sort(1, kRows, {{kKana, ascending}});
        expectRowsWhole();
        expectOrdered(kKana, ascending);
    }
    // The blanks lead, the numbers follow in number order, then the readings.
    restoreLoadedOrder();
    grid.sort(1, kRows, {{kKana, true}});
    EXPECT_TRUE(grid.text(kKana, 1).trimmed().isEmpty());
    QStringList filled;
    for (int r = 1; r <= kRows; ++r)
        if (!grid.text(kKana, r).trimmed().isEmpty() && (filled.isEmpty() || filled.last() != grid.text(kKana, r)))
            filled << grid.text(kKana, r);
    EXPECT_EQ(filled.mid(0, 3), (QStringList{"9", "12", "1a"}));
}

TEST_F(SpreadGridSort, ANumberColumnOfHundredsOfRowsSortsBothWaysWithRowsWhole) {
    for (const bool ascending : {true, false}) {
        restoreLoadedOrder();
        grid.sort(1, kRows, {{kNumber, ascending}});
        expectRowsWhole();
        expectOrdered(kNumber, ascending);
    }
    grid.sort(1, kRows, {{kNumber, true}});
    EXPECT_EQ(QString(), grid.text(kNumber, 1));
    EXPECT_EQ(QStringLiteral("49"), grid.text(kNumber, kRows));
}

TEST_F(SpreadGridSort, ASortByTwoColumnsOrdersByTheSecondWithinTheFirst) {
    grid.sort(1, kRows, {{kKana, true}, {kNumber, false}});
    expectRowsWhole();
    for (int r = 1; r < kRows; ++r) {
        const QString a = grid.text(kKana, r), b = grid.text(kKana, r + 1);
        if (!same(a, b)) {
            EXPECT_TRUE(before(a, b));
            continue;
        }
        const QString na = grid.text(kNumber, r), nb = grid.text(kNumber, r + 1);
        EXPECT_FALSE(before(na, nb)) << "rows " << r << ", " << r + 1;
    }
}

TEST_F(SpreadGridSort, CellsThatAreNoNumbersNeverBreakTheOrder) {
    // Texts a number reading would take for numbers of any size or none at all.
    const QStringList odd{QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("-inf"), QStringLiteral("1e300"),
                          QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("1a"), QString()};
    for (int r = 1; r <= kRows; ++r) grid.setText(kKana, r, odd[r % odd.size()]);
    grid.sort(1, kRows, {{kKana, true}});
    QStringList seen;
    for (int r = 1; r <= kRows; ++r)
        if (seen.isEmpty() || seen.last() != grid.text(kKana, r)) seen << grid.text(kKana, r);
    // Each text forms one block: no text comes back after another one.
    EXPECT_EQ(odd.size(), seen.size()) << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QString(), seen.first());
}

}  // namespace
