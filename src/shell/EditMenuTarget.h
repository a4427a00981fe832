#pragma once
// A screen whose grids the main window's Edit menu works on. A screen that
// does not implement it is left alone by the Edit commands.
class SpreadGrid;

class EditMenuTarget {
public:
    enum class Command { Copy, Paste, Insert, Delete, Cut, InsertCut };
    // How Delete works on a grid of the screen.
    enum class DeleteKind {
        HideRows,     // hide the selected whole rows; the screen's save deletes them
        HideAndSave,  // confirm, hide the selected rows (or the active row), save at once
        Screen,       // the screen's own delete (editMenuDelete)
    };

    virtual ~EditMenuTarget() = default;

    // The grid the command acts on, chosen by the focus where the screen has
    // several; nullptr when the command does nothing here.
    virtual SpreadGrid* editMenuGrid(Command command) = 0;
    // After every command but Copy, also when the selection made it do nothing
    // and when there was no grid: the screen raises its changed flag
    // (LetUPD, LetEntryUPD, ...) as its grids require.
    virtual void editMenuDone(Command command, SpreadGrid* grid) = 0;

    virtual DeleteKind editMenuDeleteKind(SpreadGrid*) { return DeleteKind::HideRows; }
    // HideAndSave: saves the screen (true on success), then reloads all rows.
    virtual bool editMenuSave() { return false; }
    virtual void editMenuReload() {}
    // Screen: the screen's own delete on the grid.
    virtual void editMenuDelete(SpreadGrid*) {}
    // True for a grid whose paste is checked against the column it was copied
    // from (the heat editor's lane grid).
    virtual bool editMenuChecksPasteColumn(SpreadGrid*) { return false; }
};
