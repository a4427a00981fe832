#include "shell/EditMenu.h"

#include <array>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "common/MsgBox.h"
#include "platform/grid/SpreadGrid.h"

namespace {

// The item of that name in the menu, made when the menu lacks it.
QAction* item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(name)) return a;
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

QString formName(const QWidget* form) {
    return form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : form->objectName();
}

bool wholeRowsSelected(const GridBlock& b) { return b.col == -1; }

}  // namespace

EditMenu::EditMenu(QMdiArea* area, QWidget* mainWindow, QMenu* mnuEdit)
    : QObject(mainWindow), m_area(area), m_mnuEdit(mnuEdit) {
    const bool built = m_mnuEdit == nullptr;
    if (built) {
        m_mnuEdit = new QMenu(QStringLiteral("編集(&E)"), mainWindow);
        m_mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    }
    m_copy = item(m_mnuEdit, "mnuEditCopy", QStringLiteral("ｺﾋﾟｰ(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
    m_paste = item(m_mnuEdit, "mnuEditPaste", QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));
    if (built) m_mnuEdit->addSeparator();
    m_insert = item(m_mnuEdit, "mnuEditInsert", QStringLiteral("挿入(&I)"), QKeySequence(Qt::CTRL | Qt::Key_I));
    m_delete = item(m_mnuEdit, "mnuEditDelete", QStringLiteral("削除(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D));
    if (built) m_mnuEdit->addSeparator();
    m_cut = item(m_mnuEdit, "mnuEditCut", QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X));
    m_insert2 = item(m_mnuEdit, "mnuEditInsert2", QStringLiteral("切り取った行の挿入(&A)"),
                     QKeySequence(Qt::CTRL | Qt::Key_A));
    m_insert2->setEnabled(false);
    // The shortcuts work wherever the main window or one of its screens has the focus.
    mainWindow->addActions(m_mnuEdit->actions());

    connect(m_copy, &QAction::triggered, this, &EditMenu::mnuEditCopy_Click);
    connect(m_paste, &QAction::triggered, this, &EditMenu::mnuEditPaste_Click);
    connect(m_insert, &QAction::triggered, this, &EditMenu::mnuEditInsert_Click);
    connect(m_delete, &QAction::triggered, this, &EditMenu::mnuEditDelete_Click);
    connect(m_cut, &QAction::triggered, this, &EditMenu::mnuEditCut_Click);
    connect(m_insert2, &QAction::triggered, this, &EditMenu::mnuEditInsert2_Click);
    // Every screen made the active one has the menu set for it, whether or not it sets it
    // itself as it is activated.
    if (m_area)
        connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
            if (active && active->widget()) funMenuAttribute(active->widget());
        });
}

void EditMenu::popup(const QPoint& globalPos) { m_mnuEdit->popup(globalPos); }

bool EditMenu::funMenuAttribute(QWidget* form) {
    if (!form) return false;
    const QString name = formName(form);
    static const QStringList kNoEdit{"frmSetTaikai", "frmSetHan",     "frmSetPrint",  "frmSetPoint",
                                     "frmSetCourse", "frmKSetSearch", "frmKSetOnline"};
    static const QStringList kCopyOnly{"frmMasDantai2", "frmSeisekiLst", "frmPrintSei"};
    // menu, copy, paste, insert, delete, cut, insert cut rows
    std::array<bool, 7> on{true, true, true, true, true, true, true};
    // A screen whose grids the commands do not serve has them off, as one that refuses them.
    const bool served = dynamic_cast<EditMenuTarget*>(form) != nullptr;
    if (!served || kNoEdit.contains(name)) on = {false, false, false, false, false, false, false};
    else if (name == QLatin1String("frmSetClass")) on = {true, true, true, false, true, false, false};
    else if (kCopyOnly.contains(name)) on = {true, true, false, false, false, false, false};
    setState(on);
    return true;
}

void EditMenu::setState(const std::array<bool, 7>& on) {
    setMenuEnabled(on[0]);
    const std::array<QAction*, 6> items{m_copy, m_paste, m_insert, m_delete, m_cut, m_insert2};
    for (size_t i = 0; i < items.size(); ++i) items[i]->setEnabled(on[i + 1]);
}

void EditMenu::setMenuEnabled(bool on) { m_mnuEdit->menuAction()->setEnabled(on); }

EditMenuTarget* EditMenu::activeTarget() const {
    if (!m_area || m_area->subWindowList().isEmpty()) return nullptr;
    QMdiSubWindow* sub = m_area->currentSubWindow();
    return sub ? dynamic_cast<EditMenuTarget*>(sub->widget()) : nullptr;
}

void EditMenu::mnuEditCopy_Click() { run(Command::Copy); }
void EditMenu::mnuEditPaste_Click() { run(Command::Paste); }
void EditMenu::mnuEditInsert_Click() { run(Command::Insert); }
void EditMenu::mnuEditDelete_Click() { run(Command::Delete); }
void EditMenu::mnuEditCut_Click() { run(Command::Cut); }
void EditMenu::mnuEditInsert2_Click() { run(Command::InsertCut); }

void EditMenu::run(Command command) {
    EditMenuTarget* target = activeTarget();
    if (!target) return;
    // The cell being typed is the screen's first: a refusal there stops the command.
    if (!commitWhatIsTyped(m_area->currentSubWindow()->widget())) return;
    SpreadGrid* grid = target->editMenuGrid(command);
    if (grid) {
        switch (command) {
        case Command::Copy:
            subEditCopy(*target, *grid);
            return;  // copying changes nothing
        case Command::Paste:
            // A paste that wrote nothing (refused, or asked off) changed nothing.
            if (!subEditPaste(*target, *grid)) return;
            break;
        case Command::Insert:
            subEditIns(*grid);
            break;
        case Command::Delete:
            if (target->editMenuDeleteKind(grid) == EditMenuTarget::DeleteKind::HideAndSave) {
                deleteAndSave(*target, *grid);
                return;  // saved (or refused) by the screen itself
            }
            subEditDel(*target, *grid);
            break;
        case Command::Cut:
            subEditCut(*grid);
            break;
        case Command::InsertCut:
            subEditCutIns(*grid);
            break;
        }
    } else if (command == Command::Copy) {
        return;
    }
    target->editMenuDone(command, grid);
}

void EditMenu::subEditCopy(EditMenuTarget& target, SpreadGrid& grid) {
    if (target.editMenuChecksPasteColumn(&grid)) m_copyColumn = grid.selBlockCol();
    QApplication::clipboard()->clear();
    grid.clipboardCopy();
}

bool EditMenu::subEditPaste(EditMenuTarget& target, SpreadGrid& grid) {
    if (target.editMenuChecksPasteColumn(&grid) && m_copyColumn != grid.selBlockCol()) {
        // Times pasted into other columns than they came from land in the wrong
        // fields: the paste goes ahead only when the user says so.
        if (MsgBox(QStringLiteral("貼り付け位置がずれています。"), vbOKCancel + vbCritical + vbDefaultButton2,
                   QStringLiteral("タイム入力チェック")) != vbOK)
            return false;
    }
    return grid.clipboardPaste() > 0;
}

void EditMenu::subEditIns(SpreadGrid& grid) {
    const GridBlock b = grid.selBlock();
    if (!wholeRowsSelected(b) || b.row == -1) return;
    grid.insertRows(b.row, b.row2 - b.row + 1);
}

void EditMenu::subEditDel(EditMenuTarget& target, SpreadGrid& grid) {
    if (target.editMenuDeleteKind(&grid) == EditMenuTarget::DeleteKind::Screen) {
        target.editMenuDelete(&grid);
        return;
    }
    const GridBlock b = grid.selBlock();
    if (!wholeRowsSelected(b)) return;
    const auto [first, last] = grid.blockRows(b);
    for (int r = first; r <= last; ++r) grid.setRowHidden(r, true);
}

void EditMenu::deleteAndSave(EditMenuTarget& target, SpreadGrid& grid) {
    const GridBlock b = grid.selBlock();
    auto [first, last] = wholeRowsSelected(b) ? grid.blockRows(b) : std::pair{grid.activeRow(), grid.activeRow()};
    last = std::min(last, grid.dataRowCount());  // the trailing blank row holds nothing to delete
    if (first < 1 || first > last) return;
    if (MsgBox(QStringLiteral("選択された行を削除します。よろしいですか？"), vbYesNo + vbQuestion + vbDefaultButton2) !=
        vbYes)
        return;
    for (int r = first; r <= last; ++r) grid.setRowHidden(r, true);
    if (target.editMenuSave()) target.editMenuReload();
}

void EditMenu::subEditCut(SpreadGrid& grid) {
    const GridBlock b = grid.selBlock();
    if (!wholeRowsSelected(b)) return;
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(grid.blockText(b));
    const auto [first, last] = grid.blockRows(b);
    for (int r = first; r <= last; ++r) {
        grid.setRowCut(r, true);
        grid.setRowHidden(r, true);
    }
    m_insert2->setEnabled(true);
}

void EditMenu::subEditCutIns(SpreadGrid& grid) {
    const GridBlock b = grid.selBlock();
    if (!wholeRowsSelected(b) || b.row == -1) return;
    const int s = b.row;
    // A cut row moves whole (cells, key, change mark) to just above row s and
    // shows again; cut rows keep their top-to-bottom order.
    auto moveCutRow = [&](int r) {
        grid.moveRows(r, 1, s);
        const int at = r < s ? s - 1 : s;
        grid.setRowCut(at, false);
        grid.setRowHidden(at, false);
    };
    for (int r = 1, end = s - 1; r <= end;) {
        if (grid.rowCut(r)) moveCutRow(r);  // the rows below moved up: look at r again
        else ++r;
    }
    // Below: after a move the row above the moved one has come down to r, so
    // r is looked at again (adjacent cut rows are all moved).
    for (int r = grid.dataRowCount(), end = s + 1; r >= end;) {
        if (grid.rowCut(r)) moveCutRow(r);
        else --r;
    }
    m_insert2->setEnabled(false);
}
