#pragma once
// The main window's Edit menu: copy, paste, insert, delete, cut and insert cut
// rows on the grid of the active child screen. The menu belongs to the main
// window, which adds menu() to its menu bar (or hands over a menu it built
// itself, whose items are found by their names mnuEditCopy ... mnuEditInsert2);
// screens pop it up with popup() on a right click in their grids.
#include <QObject>

#include <array>

#include "shell/EditMenuTarget.h"

class QAction;
class QMdiArea;
class QMenu;
class QPoint;
class QWidget;

class EditMenu : public QObject {
    Q_OBJECT
public:
    EditMenu(QMdiArea* area, QWidget* mainWindow, QMenu* mnuEdit = nullptr);

    QMenu* menu() const { return m_mnuEdit; }
    QAction* mnuEditCopy() const { return m_copy; }
    QAction* mnuEditPaste() const { return m_paste; }
    QAction* mnuEditInsert() const { return m_insert; }
    QAction* mnuEditDelete() const { return m_delete; }
    QAction* mnuEditCut() const { return m_cut; }
    QAction* mnuEditInsert2() const { return m_insert2; }
    void popup(const QPoint& globalPos);

    // Enables the menu and its items for the screen that has just become
    // active, by its form name (objectName, else its class name); a screen whose
    // grids the commands do not serve (no EditMenuTarget) has them all off. The
    // menu does this itself for every child window that becomes the active one.
    // False when no screen is given.
    bool funMenuAttribute(QWidget* form);

    // Enables the menu and its items as a screen's control asks when it takes the
    // focus; in the order menu, copy, paste, insert, delete, cut, insert cut rows.
    void setState(const std::array<bool, 7>& on);
    // Enables or disables the menu as a whole; its items stay as they are.
    void setMenuEnabled(bool on);

    // The first column of the lane grid's block at its last copy (0 before).
    int copyColumn() const { return m_copyColumn; }

    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditInsert_Click();
    void mnuEditDelete_Click();
    void mnuEditCut_Click();
    void mnuEditInsert2_Click();

private:
    using Command = EditMenuTarget::Command;
    EditMenuTarget* activeTarget() const;
    void run(Command command);
    void subEditCopy(EditMenuTarget& target, SpreadGrid& grid);
    bool subEditPaste(EditMenuTarget& target, SpreadGrid& grid);  // false when nothing was pasted
    void subEditIns(SpreadGrid& grid);
    void subEditDel(EditMenuTarget& target, SpreadGrid& grid);
    void deleteAndSave(EditMenuTarget& target, SpreadGrid& grid);
    void subEditCut(SpreadGrid& grid);
    void subEditCutIns(SpreadGrid& grid);

    QMdiArea* m_area;
    QMenu* m_mnuEdit;
    QAction* m_copy;
    QAction* m_paste;
    QAction* m_insert;
    QAction* m_delete;
    QAction* m_cut;
    QAction* m_insert2;
    int m_copyColumn = 0;
};
