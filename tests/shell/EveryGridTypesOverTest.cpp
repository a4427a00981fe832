// A key typed on a cell replaces its text, in every editable column of every grid of every
// screen, however the cell was reached: by Tab from the cell before it, by Shift+Tab from
// the cell after it, by Enter from the cell above it (where Enter goes down), by the
// arrows, and again after the operator typed a value there, went on with Tab and came
// back with Shift+Tab. The key is typed into the cell's editor and the edit abandoned
// with Esc, so that nothing is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "EveryScreenCases.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "support/TypeText.h"

namespace {

// A cell the operator types into: editable, shown, a text, number, date or time, or a
// list that takes typing.
bool typedCell(const SpreadGrid& grid, int col, int row) {
    if (col < 1 || row < 1 || col > grid.maxCols() || row > grid.maxRows()) return false;
    if (grid.colHidden(col) || grid.rowHidden(row) || grid.lock(col, row)) return false;
    const CellType type = grid.cellType(col, row);
    if (type.kind == CellType::Static || type.kind == CellType::CheckBox) return false;
    return type.kind != CellType::ComboBox || type.editable;
}

// A row where the column's cell holds a text to type over, with a cell above it the
// operator types into where there is one (so that Enter and the arrow down lead to it);
// else a row where it is empty; 0 when the column takes no typing in the rows shown.
int rowToType(const SpreadGrid& grid, int col) {
    int empty = 0, held = 0;
    for (int row = 1; row <= std::min(grid.maxRows(), 40); ++row) {
        if (!typedCell(grid, col, row)) continue;
        if (grid.text(col, row).trimmed().isEmpty()) {
            if (empty == 0) empty = row;
            continue;
        }
        if (typedCell(grid, col, row - 1)) return row;
        if (held == 0) held = row;
    }
    return held ? held : empty;
}

// What the open editor holds as typed: its text up to the cursor (a list's completion of
// what was typed stands selected after it).
QString editorText(SpreadGrid& grid) {
    QWidget* editor = grid.view()->activeEditor();
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) line = combo->lineEdit();
    return line ? line->text().left(line->cursorPosition()) : QString();
}

QString cellName(const SpreadGrid& grid, int col, int row) {
    return QStringLiteral("%1 cell %2,%3 (%4)").arg(grid.objectName()).arg(col).arg(row).arg(grid.text(col, 0).simplified());
}

class EveryGridTypesOverTest : public EveryScreenTest {
protected:
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target) return;
        QTest::keyClick(target, Qt::Key(k), mods);
        QApplication::processEvents();
    }

    // Types "7" where the keys are and looks at what the cell's editor holds; then Esc.
    void typeOver(SpreadGrid& grid, int col, int row, const QString& way) {
        if (grid.activeCol() != col || grid.activeRow() != row) return;  // the way leads elsewhere here
        boxes.clear();
        if (QWidget* target = QApplication::focusWidget()) QTest::keyClick(target, '7');
        QApplication::processEvents();
        const QString typed = editorText(grid);
        if (grid.isEditing() && typed != QStringLiteral("7"))
            faults << QStringLiteral("%1 reached by %2: a key typed gives \"%3\"").arg(cellName(grid, col, row), way, typed);
        ++tried;
        key(Qt::Key_Escape);
        if (grid.isEditing()) grid.view()->stopEditing(false);
        boxes.clear();
    }

    // Opens the editor of a cell without changing it.
    void openAt(SpreadGrid& grid, int col, int row) {
        grid.setActiveCell(col, row);
        grid.view()->setFocus();
        grid.setEditMode(true);
        QApplication::processEvents();
    }

    void rest(SpreadGrid& grid) {
        if (grid.isEditing()) grid.view()->stopEditing(false);
        QApplication::processEvents();
    }

    QStringList faults;
    int tried = 0;
};

}  // namespace

TEST_P(EveryGridTypesOverTest, AKeyTypedReplacesTheCellHoweverItWasReached) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QApplication::processEvents();
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    bool anyGrid = false;
    for (SpreadGrid* grid : form->findChildren<SpreadGrid*>()) {
        if (!grid->isEnabled() || !shownOnItsPage(grid, form) || !grid->isVisible()) continue;
        bringForward(grid, form);
        for (int col = 1; col <= grid->maxCols(); ++col) {
            const int row = rowToType(*grid, col);
            if (row == 0) continue;
            anyGrid = true;
            if (typedCell(*grid, col - 1, row)) {
                openAt(*grid, col - 1, row);
                key(Qt::Key_Tab);
                typeOver(*grid, col, row, QStringLiteral("Tab"));
                rest(*grid);
                grid->setActiveCell(col - 1, row);
                grid->view()->setFocus();
                key(Qt::Key_Right);
                typeOver(*grid, col, row, QStringLiteral("→"));
                rest(*grid);
            }
            if (typedCell(*grid, col + 1, row)) {
                openAt(*grid, col + 1, row);
                key(Qt::Key_Backtab, Qt::ShiftModifier);
                typeOver(*grid, col, row, QStringLiteral("Shift+Tab"));
                rest(*grid);
                grid->setActiveCell(col + 1, row);
                grid->view()->setFocus();
                key(Qt::Key_Left);
                typeOver(*grid, col, row, QStringLiteral("←"));
                rest(*grid);
                // Typed there, on with Tab and back with Shift+Tab: the cell's own text typed
                // again, which the screen's checks take as they took it.
                const QString own = grid->text(col, row).trimmed();
                if (!own.isEmpty() && grid->cellType(col, row).kind != CellType::ComboBox) {
                    openAt(*grid, col, row);
                    if (auto* line = qobject_cast<QLineEdit*>(grid->view()->activeEditor())) {
                        line->selectAll();
                        typeText(line, own);
                        key(Qt::Key_Tab);
                        key(Qt::Key_Backtab, Qt::ShiftModifier);
                        typeOver(*grid, col, row, QStringLiteral("typing, Tab and Shift+Tab"));
                    }
                    rest(*grid);
                }
            }
            {
                const int above = row - 1;
                if (above >= 1 && typedCell(*grid, col, above)) {
                    openAt(*grid, col, above);
                    key(Qt::Key_Return);
                    typeOver(*grid, col, row, QStringLiteral("Enter"));
                    rest(*grid);
                    grid->setActiveCell(col, above);
                    grid->view()->setFocus();
                    key(Qt::Key_Down);
                    typeOver(*grid, col, row, QStringLiteral("↓"));
                    rest(*grid);
                }
            }
        }
    }
    if (!anyGrid) GTEST_SKIP() << "no grid the operator types into";
    EXPECT_GT(tried, 0) << c.name.toStdString() << ": no cell was reached";
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryGridTypesOverTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });
