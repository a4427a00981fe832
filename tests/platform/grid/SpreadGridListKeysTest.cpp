// The keys of a list cell, driven with real keys: ↑ and ↓ (and the page keys) move a row
// as in any other cell, what the open list holds committed first; the list's item changes
// by its code typed, by the list opened (Alt+↓, F4) and chosen from, or with the mouse. An
// open list shows the cell's own item, also where the cell shows it by its code and a
// label of its own.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QWheelEvent>

#include <functional>

#include "GridTestSupport.h"

using namespace gridtest;

namespace {

enum Col { Name = 1, Side = 2, Colour = 3, Sex = 4 };

class SpreadGridListKeys : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setMaxCols(4);
        grid.setMaxRows(4);
        grid.setCellType(Side, -1, CellType::comboBox({"0:  ", "1:A面", "2:B面"}));
        grid.setCellType(Colour, -1, CellType::comboEdit({"1:赤", "2:青"}));
        grid.setCellType(Sex, -1, CellType::comboBox({"1:男子", "2:女子", "3:混合"}));
        // The side 0 shown by its code and a label of its own, as a screen loads it.
        fill(grid, {{"名1", "0:なし", "1:赤", "1:男子"},
                    {"名2", "0:なし", "2:青", "1:男子"},
                    {"名3", "1:A面", "1:赤", "2:女子"},
                    {"名4", "", "", ""}});
        showGrid(grid);
    }
    QComboBox* openList() const { return qobject_cast<QComboBox*>(grid.view()->activeEditor()); }

    SpreadGrid grid;
};

struct WayIn {
    const char* name;
    std::function<void(SpreadGrid&, int col, int row)> open;
};

const WayIn kWaysIn[] = {
    {"F2", [](SpreadGrid& g, int col, int row) {
         clickCell(g, col, row);
         pressKey(g, Qt::Key_F2);
     }},
    {"Tab from the cell before", [](SpreadGrid& g, int col, int row) {
         clickCell(g, col - 1, row);
         pressKey(g, Qt::Key_F2);
         pressKey(g, Qt::Key_Tab);
     }},
    {"a double click", [](SpreadGrid& g, int col, int row) { doubleClickCell(g, col, row); }},
};

struct RowKey {
    const char* name;
    int key;
    int col, row;  // where the active cell goes from row 2 of the list's column (col 0: that column)
};

const RowKey kRowKeys[] = {
    {"↓", Qt::Key_Down, 0, 3},
    {"↑", Qt::Key_Up, 0, 1},
    {"PageDown", Qt::Key_PageDown, 0, 4},
    {"PageUp", Qt::Key_PageUp, 0, 1},
};

// Every way into every list cell, every key that moves a row: the row moves, the open list
// is committed as it holds the cell, and nothing changes.
TEST_F(SpreadGridListKeys, RowKeysInAnOpenListCommitItAndMoveARow) {
    const std::vector<QStringList> before = allCells(grid);
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    for (const int col : {Side, Colour, Sex}) {
        for (const WayIn& way : kWaysIn) {
            for (const RowKey& key : kRowKeys) {
                SCOPED_TRACE(QStringLiteral("column %1, %2, %3").arg(col).arg(way.name, key.name).toStdString());
                way.open(grid, col, 2);
                ASSERT_NE(openList(), nullptr);
                pressKey(grid, key.key);
                EXPECT_FALSE(grid.isEditing());
                EXPECT_EQ(grid.activeRow(), key.row);
                EXPECT_EQ(grid.activeCol(), key.col == 0 ? col : key.col);
                EXPECT_EQ(allCells(grid), before);
                EXPECT_EQ(changes.count(), 0);
            }
        }
    }
}

// A list that takes no typing has no text to move in: Home and End are the grid's.
TEST_F(SpreadGridListKeys, HomeAndEndInAListWithoutTypingAreTheGrids) {
    const std::vector<QStringList> before = allCells(grid);
    QSignalSpy changes(&grid, &SpreadGrid::Change);
    const struct {
        int key;
        int col;
    } cases[] = {{Qt::Key_Home, Name}, {Qt::Key_End, Sex}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        clickCell(grid, Side, 3);
        pressKey(grid, Qt::Key_F2);
        ASSERT_NE(openList(), nullptr);
        pressKey(grid, c.key);
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(grid.activeRow(), 3);
        EXPECT_EQ(grid.activeCol(), c.col);
        EXPECT_EQ(allCells(grid), before);
        EXPECT_EQ(changes.count(), 0);
    }
}

// ↓ then Home and a number, as one moves to the next row's first cell and types there:
// the number goes there, and the list above keeps its item.
TEST_F(SpreadGridListKeys, DownHomeAndANumberTypeIntoTheNextRow) {
    for (const int col : {Side, Sex}) {
        SCOPED_TRACE(col);
        const QString held = grid.text(col, 1);
        clickCell(grid, col, 1);
        pressKey(grid, Qt::Key_F2);
        ASSERT_NE(openList(), nullptr);
        pressKey(grid, Qt::Key_Down);
        pressKey(grid, Qt::Key_Home);
        typeKeys(grid, "2");
        pressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid.text(Name, 2), QStringLiteral("2"));
        EXPECT_EQ(grid.text(col, 1), held);
        EXPECT_EQ(grid.text(col, 2), held);
    }
}

// What the open list holds is committed before the move: an item chosen by its code typed,
// or a text typed into a list that takes typing.
TEST_F(SpreadGridListKeys, WhatTheOpenListHoldsIsCommittedBeforeTheMove) {
    const struct {
        int col;
        const char* typed;
        const char* kept;
    } cases[] = {{Side, "2", "2:B面"}, {Sex, "3", "3:混合"}, {Colour, "17", "17"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QSignalSpy changes(&grid, &SpreadGrid::Change);
        clickCell(grid, c.col, 2);
        typeKeys(grid, QString::fromUtf8(c.typed));
        ASSERT_NE(openList(), nullptr);
        pressKey(grid, Qt::Key_Down);
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(grid.activeRow(), 3);
        EXPECT_EQ(grid.text(c.col, 2), QString::fromUtf8(c.kept));
        EXPECT_EQ(changes.count(), 1);
    }
}

// Alt+↓ and F4 open the list; in the opened list ↓ goes to the next item, and Enter takes it.
TEST_F(SpreadGridListKeys, AnOpenedListTakesDownForItsNextItem) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
    } openings[] = {{"Alt+↓", Qt::Key_Down, Qt::AltModifier}, {"F4", Qt::Key_F4, Qt::NoModifier}};
    for (const auto& opening : openings) {
        SCOPED_TRACE(opening.name);
        grid.setText(Sex, 3, QStringLiteral("1:男子"));
        QSignalSpy changes(&grid, &SpreadGrid::Change);
        clickCell(grid, Sex, 3);
        pressKey(grid, Qt::Key_F2);
        QComboBox* list = openList();
        ASSERT_NE(list, nullptr);
        pressKey(grid, opening.key, opening.mods);
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Return);
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_EQ(list->currentText(), QStringLiteral("2:女子"));
        pressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid.text(Sex, 3), QStringLiteral("2:女子"));
        EXPECT_EQ(grid.activeRow(), 3);
        EXPECT_EQ(changes.count(), 1);
    }
}

// Alt+↓ and F4 on a list cell that only has the cursor open its list as they do from its
// open editor, on the cell's own item: the cursor stays in its row, Esc shuts the list and
// leaves the cell as it was, and an item chosen is the cell's.
TEST_F(SpreadGridListKeys, AltDownAndF4OpenTheListOfACellThatOnlyHasTheCursor) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
    } openings[] = {{"Alt+↓", Qt::Key_Down, Qt::AltModifier}, {"F4", Qt::Key_F4, Qt::NoModifier}};
    const struct {
        int col, row;
        const char* item;  // the cell's own item; "": none
    } cells[] = {{Side, 1, "0:  "}, {Side, 3, "1:A面"}, {Side, 4, ""}, {Sex, 3, "2:女子"}, {Colour, 2, "2:青"}};
    for (const auto& opening : openings) {
        for (const auto& cell : cells) {
            SCOPED_TRACE(QStringLiteral("%1, column %2 row %3")
                             .arg(QString::fromUtf8(opening.name))
                             .arg(cell.col)
                             .arg(cell.row)
                             .toStdString());
            const std::vector<QStringList> before = allCells(grid);
            QSignalSpy changes(&grid, &SpreadGrid::Change);
            clickCell(grid, cell.col, cell.row);
            ASSERT_FALSE(grid.isEditing());
            pressKey(grid, opening.key, opening.mods);
            QComboBox* list = openList();
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->view()->isVisible());
            EXPECT_EQ(list->currentIndex() < 0 ? QString() : list->currentText(), QString::fromUtf8(cell.item));
            EXPECT_EQ(grid.activeRow(), cell.row);
            EXPECT_EQ(grid.activeCol(), cell.col);
            QTest::keyClick(list->view(), Qt::Key_Escape);
            EXPECT_FALSE(list->view()->isVisible());
            pressKey(grid, Qt::Key_Escape);
            EXPECT_FALSE(grid.isEditing());
            EXPECT_EQ(allCells(grid), before);
            EXPECT_EQ(changes.count(), 0);
        }
        // An item chosen from the list so opened is the cell's.
        grid.setText(Sex, 3, QStringLiteral("1:男子"));
        QSignalSpy changes(&grid, &SpreadGrid::Change);
        clickCell(grid, Sex, 3);
        pressKey(grid, opening.key, opening.mods);
        QComboBox* list = openList();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Return);
        pressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid.text(Sex, 3), QStringLiteral("2:女子"));
        EXPECT_EQ(grid.activeRow(), 3);
        EXPECT_EQ(changes.count(), 1);
    }
}

// An open list shows the item its cell holds: the cell's text, or the one item of the
// cell's code where the cell shows it with a label of its own. Committed as it opened, the
// cell keeps its text and nothing changes.
TEST_F(SpreadGridListKeys, AnOpenListShowsTheCellsOwnItem) {
    const struct {
        int col, row;
        const char* item;  // "": none
    } cases[] = {
        {Side, 1, "0:  "}, {Side, 3, "1:A面"}, {Side, 4, ""},
        {Sex, 1, "1:男子"}, {Sex, 3, "2:女子"}, {Colour, 2, "2:青"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("column %1 row %2").arg(c.col).arg(c.row).toStdString());
        const QString held = grid.text(c.col, c.row);
        QSignalSpy changes(&grid, &SpreadGrid::Change);
        QSignalSpy modes(&grid, &SpreadGrid::EditMode);
        clickCell(grid, c.col, c.row);
        pressKey(grid, Qt::Key_F2);
        QComboBox* list = openList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentIndex() < 0 ? QString() : list->currentText(), QString::fromUtf8(c.item));
        pressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid.text(c.col, c.row), held);
        EXPECT_EQ(changes.count(), 0);
        ASSERT_EQ(modes.count(), 2);
        EXPECT_FALSE(modes[1][3].toBool()) << "the edit made no change";
    }
}

// The wheel turned over an open list cell whose list is shut, as one scrolls the rows:
// the cell keeps its item, up or down, and the grid has no change.
TEST_F(SpreadGridListKeys, TheWheelOverAShutListLeavesItsItem) {
    for (const int col : {Side, Colour, Sex}) {
        for (const int delta : {-120, 120}) {
            SCOPED_TRACE(QStringLiteral("column %1, wheel %2").arg(col).arg(delta).toStdString());
            const QString held = grid.text(col, 2);
            QSignalSpy changes(&grid, &SpreadGrid::Change);
            clickCell(grid, col, 2);
            pressKey(grid, Qt::Key_F2);
            QComboBox* list = openList();
            ASSERT_NE(list, nullptr);
            const QString shown = list->currentText();
            const QPointF at(list->rect().center());
            QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
            EXPECT_EQ(list->currentText(), shown);
            pressKey(grid, Qt::Key_Return);
            EXPECT_EQ(grid.text(col, 2), held);
            EXPECT_EQ(changes.count(), 0);
        }
    }
}

}  // namespace
