// In every grid of every screen, a list cell the operator opens shows the cell's own item
// (the cell's text, or the one item of its code where the screen shows the value with a
// label of its own), and ↓ and ↑ in the open list move a row as in any other cell: the
// list is committed as it opened, and nothing changes. Alt+↓, and F4 where the screen does
// not use F4, open the list of a list cell that only has the cursor. Tried on the first
// rows each grid shows, as the screen shows them on the meet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include "EveryScreenCases.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"

namespace {

// The rows of each grid tried: enough to go down from and up to.
constexpr int kRowsTried = 3;

// The code of a list item "code:label" (the whole text without a colon), blanks left out.
QString codeOf(const QString& item) {
    const qsizetype colon = item.indexOf(QLatin1Char(':'));
    return (colon < 0 ? item : item.left(colon)).trimmed();
}

// The item a cell's text stands for: the text when it is an item, else the one item of its
// code; empty when none (a value no item names).
QString itemOf(const QStringList& items, const QString& text) {
    if (items.contains(text)) return text;
    QStringList same;
    for (const QString& item : items)
        if (!text.isEmpty() && codeOf(item) == codeOf(text)) same << item;
    return same.size() == 1 ? same.first() : QString();
}

bool isListCell(const SpreadGrid& grid, int col, int row) {
    const CellType type = grid.cellType(col, row);
    return type.kind == CellType::ComboBox && !type.items.isEmpty() && !grid.lock(col, row) && !grid.colHidden(col);
}

QList<int> shownRows(const SpreadGrid& grid) {
    QList<int> rows;
    for (int r = 1; r <= grid.maxRows(); ++r)
        if (!grid.rowHidden(r)) rows << r;
    return rows;
}

QString where(const SpreadGrid& grid, int col, int row) {
    return QStringLiteral("%1 row %2 %3").arg(grid.objectName()).arg(row).arg(grid.text(col, 0));
}

class EveryListCellKeysTest : public EveryScreenTest {
protected:
    // Calls `tryCell` with each list cell of the first rows each grid of `form` shows: the
    // grid, the rows it shows, the index of the cell's row among them, and its column.
    template <typename TryCell>
    void forEachListCell(QWidget* form, TryCell tryCell) {
        for (SpreadGrid* grid : form->findChildren<SpreadGrid*>()) {
            if (!grid->isEnabled() || !shownOnItsPage(grid, form)) continue;
            bringForward(grid, form);
            const QList<int> rows = shownRows(*grid);
            for (int i = 0; i < std::min<qsizetype>(rows.size(), kRowsTried); ++i)
                for (int col = 1; col <= grid->maxCols(); ++col)
                    if (isListCell(*grid, col, rows[i])) tryCell(*grid, rows, i, col);
        }
    }
    // The row headers: a screen marks a changed row there.
    static QStringList rowMarks(const SpreadGrid& grid) {
        QStringList marks;
        for (int r = 1; r <= grid.maxRows(); ++r) marks << grid.text(0, r);
        return marks;
    }
    // Nothing changed: the cell holds what it held, no Change came, no box, no row marked;
    // the edit is ended.
    void expectNothingChanged(SpreadGrid& grid, int col, int row, const QString& held, const QStringList& marks,
                              const QSignalSpy& changes) {
        EXPECT_EQ(held, grid.text(col, row));
        EXPECT_EQ(0, changes.count());
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
        for (int r = 1; r <= grid.maxRows() && r <= marks.size(); ++r)
            EXPECT_EQ(marks[r - 1], grid.text(0, r)) << "row " << r << "'s header";
        if (grid.isEditing()) grid.setEditMode(false);
    }

    // Opens the list cell; its editor, or null when the cell opens none.
    QComboBox* openList(SpreadGrid& grid, int col, int row) {
        grid.setActiveCell(col, row);
        grid.showCell(col, row);
        grid.view()->setFocus();
        grid.setEditMode(true);
        return qobject_cast<QComboBox*>(grid.view()->activeEditor());
    }
};

}  // namespace

TEST_P(EveryListCellKeysTest, AnOpenListShowsItsItemAndTheArrowKeysMoveARow) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open; shown: "
                             << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    int tried = 0;
    forEachListCell(form, [&](SpreadGrid& grid, const QList<int>& rows, int i, int col) {
        const int row = rows[i];
        for (const int key : {Qt::Key_Down, Qt::Key_Up}) {
            // The row it goes to: the shown row below or above.
            if (key == Qt::Key_Down ? i + 1 >= rows.size() : i == 0) continue;
            const int next = rows[key == Qt::Key_Down ? i + 1 : i - 1];
            SCOPED_TRACE((where(grid, col, row) + (key == Qt::Key_Down ? " ↓" : " ↑")).toStdString());
            const QString held = grid.text(col, row);
            const QStringList marks = rowMarks(grid);
            QComboBox* list = openList(grid, col, row);
            if (!list) continue;
            ++tried;
            const QString item = itemOf(grid.cellType(col, row).items, held);
            const QString shown = list->currentIndex() < 0 ? QString() : list->itemText(list->currentIndex());
            if (!item.isEmpty()) EXPECT_EQ(item, shown) << "the open list shows another item";
            QSignalSpy changes(&grid, &SpreadGrid::Change);
            boxes.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QApplication::processEvents();
            EXPECT_FALSE(grid.isEditing());
            EXPECT_EQ(next, grid.activeRow());
            EXPECT_EQ(col, grid.activeCol());
            expectNothingChanged(grid, col, row, held, marks, changes);
        }
    });
    if (tried == 0) GTEST_SKIP() << "no list cell the operator opens";
}

// Alt+↓, and F4 where the screen names no F4 of its own, on a list cell that only has the
// cursor open its list as they do from its open editor: on the cell's own item, the cursor
// in its row. Esc shuts the list and drops the edit, and nothing changes.
TEST_P(EveryListCellKeysTest, AltDownAndF4OpenTheListOfACellThatOnlyHasTheCursor) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open; shown: "
                             << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    struct Opening {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool editorOpen;  // pressed in the cell's open editor
    };
    QList<Opening> openings{{"Alt+↓", Qt::Key_Down, Qt::AltModifier, false},
                            {"Alt+↓ in the open editor", Qt::Key_Down, Qt::AltModifier, true}};
    if (!namedKeys(form).contains(Qt::Key_F4))
        openings << Opening{"F4", Qt::Key_F4, Qt::NoModifier, false}
                 << Opening{"F4 in the open editor", Qt::Key_F4, Qt::NoModifier, true};
    int tried = 0;
    forEachListCell(form, [&](SpreadGrid& grid, const QList<int>& rows, int i, int col) {
        const int row = rows[i];
        for (const Opening& opening : openings) {
            SCOPED_TRACE((where(grid, col, row) + u' ' + QString::fromUtf8(opening.name)).toStdString());
            const QString held = grid.text(col, row);
            const QStringList marks = rowMarks(grid);
            grid.setActiveCell(col, row);
            grid.showCell(col, row);
            grid.view()->setFocus();
            ASSERT_FALSE(grid.isEditing());
            if (opening.editorOpen) grid.setEditMode(true);
            QSignalSpy changes(&grid, &SpreadGrid::Change);
            boxes.clear();
            ++tried;
            QTest::keyClick(QApplication::focusWidget(), opening.key, opening.mods);
            QApplication::processEvents();
            EXPECT_EQ(row, grid.activeRow());
            EXPECT_EQ(col, grid.activeCol());
            auto* list = qobject_cast<QComboBox*>(grid.view()->activeEditor());
            EXPECT_NE(list, nullptr) << "no list opened";
            if (list) {
                EXPECT_TRUE(list->view()->isVisible()) << "the list is not open";
                const QString item = itemOf(grid.cellType(col, row).items, held);
                const QString shown = list->currentIndex() < 0 ? QString() : list->itemText(list->currentIndex());
                if (!item.isEmpty()) EXPECT_EQ(item, shown) << "the list shows another item";
                if (list->view()->isVisible()) QTest::keyClick(list->view(), Qt::Key_Escape);
                QApplication::processEvents();
                if (!form->window()->isActiveWindow()) {
                    form->window()->activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(form->window()));
                }
            }
            if (grid.isEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(grid.isEditing());
            expectNothingChanged(grid, col, row, held, marks, changes);
        }
    });
    if (tried == 0) GTEST_SKIP() << "no list cell the operator opens";
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryListCellKeysTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });
