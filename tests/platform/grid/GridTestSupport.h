#pragma once
// Helpers for driving a SpreadGrid with real input events offscreen.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"

namespace gridtest {

inline void showGrid(SpreadGrid& grid) {
    grid.resize(700, 400);
    grid.show();
    grid.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
}

inline QWidget* cells(SpreadGrid& grid) { return grid.view()->viewport(); }

// A click on a cell whose editor is open lands on the editor, as a person's does.
inline void clickCell(SpreadGrid& grid, int col, int row, Qt::KeyboardModifiers mods = {},
                      Qt::MouseButton button = Qt::LeftButton) {
    const QPoint at = grid.cellCenter(col, row);
    if (QWidget* editor = cells(grid)->childAt(at))
        QTest::mouseClick(editor, button, mods, editor->mapFrom(cells(grid), at));
    else
        QTest::mouseClick(cells(grid), button, mods, at);
}

inline void doubleClickCell(SpreadGrid& grid, int col, int row) {
    QTest::mousePress(cells(grid), Qt::LeftButton, {}, grid.cellCenter(col, row));
    QTest::mouseRelease(cells(grid), Qt::LeftButton, {}, grid.cellCenter(col, row));
    QTest::mouseDClick(cells(grid), Qt::LeftButton, {}, grid.cellCenter(col, row));
}

inline QPoint sectionCenter(QHeaderView* header, int section) {
    const int pos = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    return header->orientation() == Qt::Horizontal ? QPoint(pos, header->height() / 2)
                                                   : QPoint(header->width() / 2, pos);
}

// Presses the row header of `row` (whole-row selection).
inline void clickRowHeader(SpreadGrid& grid, int row, Qt::KeyboardModifiers mods = {}) {
    QHeaderView* h = grid.view()->verticalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, sectionCenter(h, row - 1));
}

inline void clickColHeader(SpreadGrid& grid, int col, Qt::KeyboardModifiers mods = {}) {
    QHeaderView* h = grid.view()->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, sectionCenter(h, col - 1));
}

// The keyboard focus inside the grid: the open cell editor, else the view.
inline QWidget* keyTarget(SpreadGrid& grid) {
    QWidget* f = QApplication::focusWidget();
    return f ? f : grid.view();
}

// Types each character into whatever has the focus: the first key opens the
// cell editor, the rest go into it.
inline void typeKeys(SpreadGrid& grid, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128) QTest::keyClicks(keyTarget(grid), QString(ch));
        else QTest::sendKeyEvent(QTest::Click, keyTarget(grid), Qt::Key_unknown, QString(ch), {});
    }
}

// A key to the focus; the editor's commit on Return is queued, and a refused cell opens
// again through the queue after it, so the events are processed before returning.
inline void pressKey(SpreadGrid& grid, int key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(keyTarget(grid), Qt::Key(key), mods);
    QApplication::processEvents();
    QApplication::processEvents();
}

inline void typeIntoCell(SpreadGrid& grid, int col, int row, const QString& text) {
    clickCell(grid, col, row);
    typeKeys(grid, text);
    pressKey(grid, Qt::Key_Return);
}

// Chooses `item` in a list cell as the operator does with the keyboard: the cell's list
// opened (Alt+↓), ↓ or ↑ inside it to the item, Enter to take it and Enter to commit the
// cell (↑ and ↓ on a list not opened move a row).
inline void chooseListItem(SpreadGrid& grid, int col, int row, const QString& item) {
    grid.showCell(col, row);
    QApplication::processEvents();
    clickCell(grid, col, row);
    grid.setEditMode(true);
    auto* list = qobject_cast<QComboBox*>(grid.view()->activeEditor());
    ASSERT_NE(list, nullptr);
    const int index = list->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* opened = list->view();
    ASSERT_TRUE(opened->isVisible());
    for (int steps = 0; opened->currentIndex().row() != index && steps <= list->count(); ++steps)
        QTest::keyClick(opened, opened->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(index, opened->currentIndex().row()) << item.toStdString();
    QTest::keyClick(opened, Qt::Key_Return);
    pressKey(grid, Qt::Key_Return);
    // Offscreen, the list's window is made active late, after it has closed, where a
    // desktop leaves the keys with the window below it.
    QApplication::processEvents();
    if (!grid.window()->isActiveWindow()) {
        grid.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(grid.window()));
    }
}

inline void fill(SpreadGrid& grid, const std::vector<QStringList>& rows) {
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) grid.setText(c + 1, r + 1, rows[r][c]);
}

// Every cell of the grid, row by row, each row from its header (column 0) on.
inline std::vector<QStringList> allCells(const SpreadGrid& grid) {
    std::vector<QStringList> rows;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList cells;
        for (int c = 0; c <= grid.maxCols(); ++c) cells << grid.text(c, r);
        rows.push_back(cells);
    }
    return rows;
}

inline QStringList column(const SpreadGrid& grid, int col) {
    QStringList out;
    for (int r = 1; r <= grid.maxRows(); ++r) out << grid.text(col, r);
    return out;
}

}  // namespace gridtest
