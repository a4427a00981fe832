// What the swimmer list editor keeps of what it loaded, without its screen: the
// fields a row writes (the cells the operator changed), and what the save then
// takes for another writer's change, for the forms other writers store (a Null
// where a blank was, a padded name, a time with a blank after it). The rows are
// loaded as the screen loads them (the row query into the grid), and the save is
// the screen's (SwimmerGridSave over the rows as loaded).
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "platform/grid/GridBlockCells.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/db/Recordset.h"
#include "support/MeetFixture.h"
#include "swimmers/EntryGrid.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerGridLoaded.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerSearch.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }
QT_END_NAMESPACE

namespace {

using namespace swimmercol;

class SwimmerGridLoadedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Swimmer 10 as an import stores one: the name padded, no second affiliation
        // (Null), the birth date as typed into the grid, a school type mt1300 holds.
        meet.addSwimmer({.number = 10,
                         .name = QStringLiteral("山田　太郎  "),
                         .extra = {{"学校", "中学"}, {"学年", 2}, {"生年月日", "2012/4/2"}, {"所属名称２", QVariant()}}});
        // Swimmer 20 of a school type mt1300 lacks: the grid shows its default item.
        meet.addSwimmer({.number = 20, .name = QStringLiteral("鈴木"), .extra = {{"学校", "幼稚園"}, {"学年", 0}}});
        meet.addEntry({.swimmer = 10, .entryTime = QStringLiteral(" 1:02.00")});
        setUpSwimmerGrid(grid);
        grid.setMaxRows(2);
        setUpEntryGrid(entryGrid);
    }

    // The rows of swimmers 10 and 20 and the entries of swimmer 10, as the screen loads them.
    void load() {
        int row = 1;
        for (const qint32 number : {10, 20}) {
            const SwimmerQuery q = swimmerRowQuery(number);
            Recordset rs = gdbMain.OpenRecordset(q.sql, q.params, dbOpenSnapshot);
            grid.setRowItemData(row, number);
            putSwimmerRow(grid, row, rs, QDate(2024, 4, 1));
            loaded.rememberRow(number, rs, cells(row));
            ++row;
        }
        const auto entries = SwimmerStore::entryRows(10);
        showEntryRows(entryGrid, entries);
        loaded.rememberEntries(10, entries);
    }
    QStringList cells(int row) const { return rowTexts(grid, row, SearchCode); }
    QStringList changed(int row) const { return loaded.changedFields(grid.rowItemData(row), cells(row)); }

    // The screen's save of row `row` (with the entries of swimmer 10 when `entries`).
    SwimmerGridSaveOutcome save(int row, bool entries = false) {
        SwimmerGridSaveInput in;
        in.rows.push_back({row, grid.rowItemData(row), false, true, swimmerRecordOf(grid, row), changed(row)});
        in.typedNumbers = {10, 20};
        if (entries) {
            in.entryOwner = row;
            in.entries = entryRecordsOf(entryGrid);
        }
        for (int c = 1; c <= SearchCode; ++c) in.captions << grid.text(c, 0);
        return SwimmerGridSave(loaded.rows(), loaded.entries()).save(in);
    }
    QVariant stored(qint32 number, const QString& column) {
        return meet.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM 選手マスター WHERE 選手番号 = ?"),
                           {number});
    }

    MeetFixture meet;
    SpreadGrid grid;
    SpreadGrid entryGrid;
    SwimmerGridLoaded loaded;
};

TEST_F(SwimmerGridLoadedTest, ARowWritesTheFieldsWhoseCellsTheOperatorChanged) {
    load();
    const QStringList every = [] {
        QStringList fields = swimmerGridFields();
        fields.removeAll(QString());
        return fields;
    }();
    struct Case {
        const char* what;
        int row;
        int col;
        const char* typed;  // nullptr: the cell left alone
        QStringList fields;
    } cases[] = {
        {"nothing typed", 1, 0, nullptr, {}},
        {"the name shown (trimmed) typed again", 1, Name, "山田　太郎", {}},
        {"the name changed", 1, Name, "山田　次郎", {QStringLiteral("氏名")}},
        {"the birth date typed again in the program's form", 1, Birth, "2012/04/02", {QStringLiteral("生年月日")}},
        {"the age (not stored)", 1, Age, "99", {}},
        // A school type mt1300 lacks shows the default item: written as if typed.
        {"a row showing a default", 2, 0, nullptr, {QStringLiteral("学校")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = c.col ? grid.text(c.col, c.row) : QString();
        if (c.typed) grid.setText(c.col, c.row, QString::fromUtf8(c.typed));
        EXPECT_EQ(changed(c.row), c.fields);
        if (c.typed) grid.setText(c.col, c.row, before);
    }
    // A row not loaded (a new row, or a number no row was loaded under) writes every field.
    EXPECT_EQ(loaded.changedFields(0, cells(1)), every);
    EXPECT_EQ(loaded.changedFields(99, cells(1)), every);
}

TEST_F(SwimmerGridLoadedTest, AnotherWritersChangeIsAskedAboutOnlyInWhatThisRowWrites) {
    const QString otherWriter = QStringLiteral("UPDATE 選手マスター SET %1 WHERE 選手番号 = 10");
    struct Case {
        const char* what;
        const char* set;  // another writer's change to swimmer 10 after the load
        int col;          // the cell typed here
        const char* typed;
        QStringList asked;  // "" none: saved
    } cases[] = {
        {"the name changed there and here", "氏名 = '山田　三郎'", Name, "山田　次郎", {QStringLiteral("1行目 氏名")}},
        {"the reading changed there, the name here", "カナ = 'ﾔﾏﾀﾞ'", Name, "山田　次郎", {}},
        {"a Null second affiliation made blank there, typed here", "所属名称２ = ''", AffName2, "北高", {QStringLiteral("1行目 所属名２")}},
        {"the name stored again unpadded there, typed here", "氏名 = '山田　太郎'", Name, "山田　次郎", {QStringLiteral("1行目 氏名")}},
        {"the birth date stored in the program's form there, the name here", "生年月日 = '2012/04/02'", Name,
         "山田　次郎", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = '山田　太郎  ', カナ = 'センシュ', 所属名称２ = NULL,"
                                       " 生年月日 = '2012/4/2' WHERE 選手番号 = 10"));
        loaded.clear();
        load();
        gdbMain.Execute(otherWriter.arg(QString::fromUtf8(c.set)));
        grid.setText(c.col, 1, QString::fromUtf8(c.typed));
        const SwimmerGridSaveOutcome out = save(1);
        EXPECT_EQ(out.names, c.asked);
        EXPECT_EQ(out.kind, c.asked.isEmpty() ? SwimmerGridSaveOutcome::Saved : SwimmerGridSaveOutcome::OtherWrites);
        if (c.asked.isEmpty()) {
            // Written: the cell typed here, and the other writer's change kept.
            EXPECT_EQ(stored(10, QStringLiteral("氏名")).toString().trimmed(), QString::fromUtf8(c.typed));
            if (QString::fromUtf8(c.set).startsWith(QStringLiteral("カナ")))
                EXPECT_EQ(stored(10, QStringLiteral("カナ")).toString(), QStringLiteral("ﾔﾏﾀﾞ"));
            if (QString::fromUtf8(c.set).startsWith(QStringLiteral("生年月日")))
                EXPECT_EQ(stored(10, QStringLiteral("生年月日")).toString(), QStringLiteral("2012/04/02"));
        }
    }
}

TEST_F(SwimmerGridLoadedTest, TheEntriesAreAskedAboutOnlyWhenTheyShowOtherwiseNow) {
    struct Case {
        const char* what;
        QVariant time;  // the entry time another writer stored after the load
        bool asked;
    } cases[] = {
        {"the same time stored again", QStringLiteral(" 1:02.00"), false},
        {"the same time with a blank after it", QStringLiteral(" 1:02.00 "), false},
        {"another time", QStringLiteral(" 1:05.00"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gdbMain.Execute(QStringLiteral("UPDATE エントリー SET エントリータイム = ' 1:02.00' WHERE 選手番号 = 10"));
        loaded.clear();
        load();
        gdbMain.Execute(QStringLiteral("UPDATE エントリー SET エントリータイム = ? WHERE 選手番号 = 10"), {c.time});
        entryGrid.setText(entrycol::Time, 1, QStringLiteral(" 1:01.00"));  // this screen's time
        const SwimmerGridSaveOutcome out = save(1, true);
        EXPECT_EQ(out.kind, c.asked ? SwimmerGridSaveOutcome::OtherWrites : SwimmerGridSaveOutcome::Saved);
        EXPECT_EQ(out.names, c.asked ? QStringList{QStringLiteral("1行目 ｴﾝﾄﾘｰ 自由形 100m（ｴﾝﾄﾘｰﾀｲﾑ）")} : QStringList{});
    }
    // No time: "99:99.99", a blank and Null all show as an empty cell.
    for (const QVariant& none : {QVariant(QStringLiteral("99:99.99")), QVariant(QStringLiteral("        ")), QVariant()}) {
        gdbMain.Execute(QStringLiteral("UPDATE エントリー SET エントリータイム = '99:99.99' WHERE 選手番号 = 10"));
        loaded.clear();
        load();
        gdbMain.Execute(QStringLiteral("UPDATE エントリー SET エントリータイム = ? WHERE 選手番号 = 10"), {none});
        entryGrid.setText(entrycol::Time, 1, QStringLiteral(" 1:01.00"));
        EXPECT_EQ(save(1, true).kind, SwimmerGridSaveOutcome::Saved) << none.toString().toStdString();
    }
}

TEST_F(SwimmerGridLoadedTest, TheEntriesOfADeletedSwimmerAreTheOnesShownAndFollowItsNumber) {
    load();
    const auto shown = loaded.entries().at(10);
    // Another writer changes swimmer 10's entries; the row is deleted here: what the
    // save compares with stays what the operator saw.
    gdbMain.Execute(QStringLiteral("UPDATE エントリー SET エントリータイム = ' 1:05.00' WHERE 選手番号 = 10"));
    loaded.rememberEntriesOfDeleted(10);
    EXPECT_EQ(loaded.entries().at(10), shown);
    // A swimmer whose entries were never shown is compared with its entries as stored now.
    meet.addEntry({.swimmer = 20, .entryTime = QStringLiteral("   40.00")});
    loaded.rememberEntriesOfDeleted(20);
    EXPECT_EQ(loaded.entries().at(20), SwimmerStore::entryRows(20));
    loaded.rememberEntriesOfDeleted(0);  // a new row: nothing stored
    EXPECT_FALSE(loaded.entries().count(0));
    // Renumbered 10 -> 11: the entries follow, the row is loaded again under its new number.
    loaded.renumber(10, 11);
    EXPECT_EQ(loaded.entries().at(11), shown);
    EXPECT_FALSE(loaded.entries().count(10));
    EXPECT_FALSE(loaded.rows().has(10));
    loaded.forget(20);
    EXPECT_FALSE(loaded.entries().count(20));
    EXPECT_FALSE(loaded.rows().has(20));
}

}  // namespace
