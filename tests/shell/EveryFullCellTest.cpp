// Every text cell with a room, in every grid of every screen, filled to its room in its
// editor; then a text dragged out of a remark and let go on it, as Qt delivers such a drag
// (proposing a move). The cell refuses it at the drop: the drag does not end as a move, so
// the remark keeps its text; nothing is said while the drag is under way, and
// "入力範囲外です。" once after it; the cell's editor holds what it held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "EveryScreenCases.h"
#include "platform/box/NotesBox.h"
#include "platform/grid/GridView.h"
#include "platform/grid/HeldCellText.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/FormKeys.h"
#include "support/DropText.h"

namespace {

// A text cell the operator types into, with a room.
bool fullableCell(const SpreadGrid& grid, int col, int row) {
    if (grid.colHidden(col) || grid.rowHidden(row) || grid.lock(col, row)) return false;
    const CellType type = grid.cellType(col, row);
    return type.kind == CellType::Edit && (type.maxEditLen > 0 || type.maxChars > 0);
}

// The first row shown whose cell of the column is such a cell; 0 when none is.
int rowOfFullableCell(const SpreadGrid& grid, int col) {
    for (int row = 1; row <= std::min(grid.maxRows(), 40); ++row)
        if (fullableCell(grid, col, row)) return row;
    return 0;
}

// The text that fills a cell holding `held`: one-byte letters up to its room.
QString fillingText(const CellType& type, const QString& held) {
    const CellType room = typeHolding(type, held);
    int chars = room.maxEditLen;
    if (room.maxChars > 0 && (chars == 0 || room.maxChars < chars)) chars = room.maxChars;
    return QString(chars, u'w');
}

QString cellName(const SpreadGrid& grid, int col, int row) {
    return QStringLiteral("%1 cell %2,%3 (%4)").arg(grid.objectName()).arg(col).arg(row).arg(grid.text(col, 0).simplified());
}

class EveryFullCellTest : public EveryScreenTest {
protected:
    void dragOntoFullCell(SpreadGrid& grid, int col, int row);

    GoingOnAnswers answers;
    NotesBox remark{nullptr, 200};
    QStringList faults;
    int tried = 0;
};

void EveryFullCellTest::dragOntoFullCell(SpreadGrid& grid, int col, int row) {
    const QString name = cellName(grid, col, row);
    const QString full = fillingText(grid.cellType(col, row), grid.text(col, row));
    grid.setActiveCell(col, row);
    grid.showCell(col, row);
    grid.view()->setFocus();
    grid.setEditMode(true);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(grid.view()->activeEditor());
    if (!editor) {
        faults << name + QStringLiteral(": no editor opens");
        return;
    }
    editor->selectAll();
    QGuiApplication::clipboard()->setText(full);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    if (editor->text() != full) {
        faults << name + QStringLiteral(": \"%1\" pasted shows \"%2\" (%3)").arg(full, editor->text(), answers.said.join(u'|'));
        return;
    }
    ++tried;
    const QString text = QStringLiteral("東京辰巳国際水泳場");
    remark.showStored(text);
    remark.selectAll();
    answers.said.clear();
    const Qt::DropAction ended = dragSelection(&remark, editor, QPoint(editor->width() - 4, editor->height() / 2));
    if (!answers.said.isEmpty()) faults << name + QStringLiteral(": said while the drag was under way: ") + answers.said.join(u'|');
    QApplication::processEvents();
    if (ended == Qt::MoveAction) faults << name + QStringLiteral(": the drag ended as a move");
    if (remark.toPlainText() != text) faults << name + QStringLiteral(": the remark holds \"%1\"").arg(remark.toPlainText());
    if (grid.view()->activeEditor() != editor || editor->text() != full)
        faults << name + QStringLiteral(": the cell's editor shows \"%1\"").arg(grid.view()->activeEditor() == editor ? editor->text() : QString());
    if (answers.said != QStringList{QStringLiteral("入力範囲外です。")})
        faults << name + QStringLiteral(": said %1").arg(answers.said.isEmpty() ? QStringLiteral("nothing") : answers.said.join(u'|'));
    // The edit dropped, as Esc drops it.
    if (grid.isEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    if (grid.isEditing()) grid.view()->stopEditing(false);
    QApplication::processEvents();
}

}  // namespace

TEST_P(EveryFullCellTest, ATextDraggedFromARemarkOntoAFullCellStaysInTheRemark) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open";
    QApplication::processEvents();
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    answers.said.clear();
    bool anyCell = false;
    for (SpreadGrid* grid : form->findChildren<SpreadGrid*>()) {
        if (!grid->isEnabled() || !shownOnItsPage(grid, form) || !grid->isVisible()) continue;
        bringForward(grid, form);
        for (int col = 1; col <= grid->maxCols(); ++col) {
            const int row = rowOfFullableCell(*grid, col);
            if (row == 0) continue;
            anyCell = true;
            dragOntoFullCell(*grid, col, row);
        }
    }
    if (!anyCell) GTEST_SKIP() << "no text cell with a room";
    EXPECT_GT(tried, 0) << c.name.toStdString() << ": no cell was filled";
    EXPECT_TRUE(faults.isEmpty()) << c.name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    answers.declining = true;
    closeScreen(form);
    QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryFullCellTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });
