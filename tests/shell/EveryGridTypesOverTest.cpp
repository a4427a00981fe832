// A key typed on a cell replaces its text, in every editable column of every grid of every
// screen, however the cell was reached: by Tab from the cell before it, by Shift+Tab from
// the cell after it, by Enter from the cell above it (where Enter goes down), by the
// arrows, and again after the operator typed a value there, went on with Tab and came
// back with Shift+Tab. The key (a digit) is typed into the cell's editor and committed
// with Enter, as the operator commits it, and what is held is read back:
// - the cell holds the digit as its type reads it ("7", 7.00, the list item "7:…"), or
//   the screen refused it with a word and the cell holds what it held before;
// - the screen knows it changed: closing it asks about it, unless a save stored it;
// - where the screen saves, what the save stored is what the screen shows when it is
//   opened again: each cell committed, in a row found again by its key, reads the digit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <map>
#include <tuple>

#include "EveryScreenCases.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/FormKeys.h"
#include "shell/frmMain.h"
#include "support/TypeText.h"

namespace {

// Screens whose grids hold what nothing stores, and why: no question is asked of them.
const std::map<QString, QString>& unstoredGrids() {
    static const std::map<QString, QString> all = {
        {"frmEntryCheck", "its grid shows the faults of the last check, for the file and the list printed"},
        {"frmPrintSubPo", "its tie corrections order the sheet printed"},
        {"frmPrintAllPo", "its sheet is built from the results; its 保存 writes the sheet to a file chosen"},
        {"frmSeisekiLst", "its sheets are built from the results; its 保存 writes them to a file chosen"},
    };
    return all;
}

// Screens whose grid another screen saves and asks about: that screen's name.
const std::map<QString, QString>& savedByScreen() {
    static const std::map<QString, QString> all = {
        {"frmSetClass", "frmSetTaikai"},  // the classes are saved with the meet conditions
    };
    return all;
}

// Screens that a save moves on to another record, and why its rows are not read back.
const std::map<QString, QString>& movedOnBySave() {
    static const std::map<QString, QString> all = {
        {"frmMasSensyuKo", "a save goes on to the next swimmer: opened again it shows another's entries"},
    };
    return all;
}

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

// Whether what a cell holds reads as the digit typed: the digit, a number of its value
// (7.00), or the list item it names by its code ("7:…").
bool readsAs(const QString& held, const QString& digit) {
    const QString t = held.trimmed();
    if (t == digit) return true;
    bool number = false;
    const double value = t.toDouble(&number);
    if (number && value == digit.toDouble()) return true;
    const qsizetype colon = t.indexOf(u':');
    return colon > 0 && t.left(colon).trimmed() == digit;
}

// Whether two texts of a cell show one value: the same text but for blanks around it, or
// the same number (7 and 7.00).
bool sameValue(const QString& a, const QString& b) {
    if (a.trimmed() == b.trimmed()) return true;
    bool numberA = false, numberB = false;
    const double valueA = a.trimmed().toDouble(&numberA), valueB = b.trimmed().toDouble(&numberB);
    return numberA && numberB && valueA == valueB;
}

class EveryGridTypesOverTest : public EveryScreenTest {
protected:
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (!target) return;
        QTest::keyClick(target, Qt::Key(k), mods);
        QApplication::processEvents();
    }

    // Types a digit where the keys are and looks at what the cell's editor holds; then
    // commits it with Enter and reads back what the cell holds.
    void typeOver(SpreadGrid& grid, int col, int row, const QString& way) {
        if (grid.activeCol() != col || grid.activeRow() != row) return;  // the way leads elsewhere here
        const QString before = grid.text(col, row);
        // A digit the cell does not hold already: its commit is a change.
        const QString digit = readsAs(before, QStringLiteral("7")) ? QStringLiteral("8") : QStringLiteral("7");
        const qint64 rowKey = grid.rowItemData(row);
        answers.said.clear();
        if (QWidget* target = QApplication::focusWidget()) QTest::keyClicks(target, digit);
        QApplication::processEvents();
        const QString typed = editorText(grid);
        const QString where = QStringLiteral("%1 reached by %2").arg(cellName(grid, col, row), way);
        if (grid.isEditing() && typed != digit)
            faults << QStringLiteral("%1: a key typed gives \"%2\"").arg(where, typed);
        ++tried;
        if (!grid.isEditing()) return;
        // Committed as Enter commits it.
        QPointer<SpreadGrid> alive(&grid);
        key(Qt::Key_Return);
        QApplication::processEvents();
        if (!alive) return;
        const QString held = grid.text(col, row);
        const QString said = answers.said.join(u'|');
        if (readsAs(held, digit)) {
            // Taken (a warning that leaves the value alone keeps it).
            if (grid.isEditing() && editorText(grid) == digit)
                faults << QStringLiteral("%1: %2 taken, yet its editor stays open (%3)").arg(where, digit, said);
            // Found again by the row's key; in a grid whose rows have none (lanes, a fixed
            // table), by its number. A new row of a grid of keyed rows is not found again.
            if (rowKey != 0 || !hasKeyedRows(grid)) committed[{gridIndex(grid), col, rowKey, rowKey != 0 ? 0 : row}];
            anyTaken = true;
        } else if (answers.said.isEmpty() || held != before) {
            faults << QStringLiteral("%1: %2 committed, the cell holds \"%3\" (it held \"%4\"; said: %5)")
                          .arg(where, digit, held, before, said.isEmpty() ? QStringLiteral("nothing") : said);
        }
        // A refused edit goes on in the cell: dropped.
        if (grid.isEditing()) key(Qt::Key_Escape);
        if (grid.isEditing()) grid.view()->stopEditing(false);
        answers.said.clear();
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

    // Closes the screen as the operator leaves it without saving: whether it asked.
    bool closeAsks(QWidget* form) {
        answers.declining = true;
        const int asked = answers.questions;
        closeScreen(form);
        QApplication::processEvents();
        answers.declining = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return answers.questions != asked;
    }

    // Each cell committed, found again, with what the screen shows there now.
    void noteShown(QWidget* screen) {
        const QList<SpreadGrid*> grids = screen->findChildren<SpreadGrid*>();
        for (auto& [cell, shown] : committed)
            if (const auto [grid, row] = foundAgain(grids, cell); grid) shown = grid->text(std::get<1>(cell), row);
    }

    // What the screen shows when opened again: what it showed when it saved, in each cell
    // committed.
    void readBack(const ScreenCase& c) {
        QWidget* again = open(c);
        if (!again) {
            faults << QStringLiteral("did not open again");
            return;
        }
        QApplication::processEvents();
        if (const auto shows = keyShowingStored().find(c.form); shows != keyShowingStored().end()) {
            QTest::keyClick(again->window()->windowHandle(), Qt::Key(shows->second));
            QApplication::processEvents();
        }
        const QList<SpreadGrid*> grids = again->findChildren<SpreadGrid*>();
        for (const auto& [cell, shown] : committed) {
            const auto [grid, row] = foundAgain(grids, cell);
            if (!grid) continue;
            const int col = std::get<1>(cell);
            if (!sameValue(grid->text(col, row), shown))
                faults << QStringLiteral("%1: showed \"%2\" when saved, opened again shows \"%3\"")
                              .arg(cellName(*grid, col, row), shown, grid->text(col, row));
        }
        closeAsks(again);
    }

    // The grid and row of a cell committed among the screen's grids: the row of its key, or
    // of its number; no grid when it is not found.
    using Cell = std::tuple<int, int, qint64, int>;
    static std::pair<SpreadGrid*, int> foundAgain(const QList<SpreadGrid*>& grids, const Cell& cell) {
        const auto& [index, col, rowKey, number] = cell;
        SpreadGrid* grid = grids.value(index);
        if (!grid) return {nullptr, 0};
        int row = number;
        for (int r = 1; rowKey != 0 && r <= grid->maxRows(); ++r)
            if (grid->rowItemData(r) == rowKey) row = r;
        if (row < 1 || row > grid->maxRows() || col > grid->maxCols()) return {nullptr, 0};
        return {grid, row};
    }

    int gridIndex(SpreadGrid& grid) const { return int(form->findChildren<SpreadGrid*>().indexOf(&grid)); }
    static bool hasKeyedRows(const SpreadGrid& grid) {
        for (int r = 1; r <= grid.maxRows(); ++r)
            if (grid.rowItemData(r) != 0) return true;
        return false;
    }

    GoingOnAnswers answers;
    QWidget* form = nullptr;  // the screen tried
    // The cells committed that can be found again (by the grid's place among the screen's
    // grids, the column, and the row's key, 0 for none, or else its number), with what the
    // screen showed there when it saved.
    std::map<Cell, QString> committed;
    bool anyTaken = false;  // a commit the cell took
    QStringList faults;
    int tried = 0;
};

}  // namespace

TEST_P(EveryGridTypesOverTest, AKeyTypedReplacesTheCellHoweverItWasReached) {
    const ScreenCase& c = GetParam();
    form = open(c);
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
    // What the screen holds: saved where it saves, and asked about on closing while unsaved
    // (both by the screen that saves its grid).
    if (form) noteShown(form);
    if (const auto owner = savedByScreen().find(c.form); owner != savedByScreen().end())
        form = main->findForm(owner->second);
    QPointer<QWidget> screen(form);
    if (anyTaken && screen && !unstoredGrids().count(c.form)) {
        const bool saves = saveScreen(form);
        const bool asked = closeAsks(form);
        if (!saves && !asked) faults << QStringLiteral("closing after the commits asks nothing");
        // A save that left nothing to ask about stored what was committed (a save refused
        // for the meet's other rows leaves it to ask).
        if (saves && !asked && !movedOnBySave().count(c.form)) readBack(c);
    }
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryGridTypesOverTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });
