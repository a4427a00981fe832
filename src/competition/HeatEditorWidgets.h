#pragma once
// The heat editor's widgets and their places on its window: the heat scroll bar with
// the heat typed and the number of heats, the save and close buttons, the lane grid, the
// relay-leg grid and the alternates grid, with their columns, captions, cell types and
// widths, and the lanes, legs and alternates shown in them and read back from them.
// frmKSetOrder holds them as its own members (the form derives from this).
#include <QColor>
#include <QStringList>

#include <vector>

#include "competition/Alternates.h"
#include "competition/HeatCheck.h"
#include "competition/HeatRows.h"
#include "shell/EditMenuTarget.h"

class EditMenu;
struct GameSetting;
struct LaneEntry;
struct LegCells;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;
class SpreadGrid;

struct HeatEditorWidgets {
    // The grey of cells the operator does not type into; the active row's number cell
    // while its grid has the focus, and after the focus has left it.
    static inline const QColor kSilver{192, 192, 192};
    static inline const QColor kMarkFocus{128, 255, 255};  // &HFFFF80
    static inline const QColor kMarkLeft{255, 128, 255};   // &HFF80FF

    QScrollBar* HScroll = nullptr;
    QLineEdit* txtKumi = nullptr;
    QLineEdit* txtMax = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;
    SpreadGrid* vasData = nullptr;   // the lanes
    SpreadGrid* vasData2 = nullptr;  // the legs of the relay team in the active lane
    SpreadGrid* vasData3 = nullptr;  // the alternates

    // Builds the widgets on `form` as designed, the legs grid hidden.
    void buildWidgets(QWidget* form);
    // The school columns captioned 年齢 (a meet that classes by age).
    void showAgeCaptions();
    // The class and body columns shown and captioned as the meet's settings say.
    void showSettingColumns(const GameSetting& gs);
    // The lap columns of an event with `lapColumns` laps: the laps shown but the last
    // (the full distance, which the time column shows), captioned by their distances.
    void showLapColumns(int lapColumns);

    // The heats of the event, heat 1 shown; heat `heat` shown.
    void showHeatCount(int heats);
    void showHeatNumber(int heat);
    // The lanes into the lane grid, one row a lane; the lanes as the lane grid holds them.
    void showLanes(const HeatRows& rows);
    HeatRows laneRows() const;
    HeatLane laneRow(int lane) const;
    // The record marks of each lane as `rows` hold them.
    void showRecordMarks(const HeatRows& rows);
    // The times the check rewrote (in `checked`, from what was `typed`) shown in their
    // 8-character form; a cell the check left alone still shares its text with `typed`.
    void showCheckedTimes(const HeatRows& typed, const HeatRows& checked);
    // The cells of the swimmer (team) found for the number in row `row` of the lane or
    // alternates grid; with `marksRead`, the hidden cells the record marks read too.
    void showEntrant(SpreadGrid* grid, int row, const LaneEntry& entry, bool marksRead, bool relay);
    // The lane grid's selected block emptied (but for static and locked cells), and
    // every lane left without a number emptied whole; true when a cell was emptied in
    // the block.
    bool clearLaneBlock();
    // Leg row `legRow` of the legs grid; an age (ageShown) stands on the right.
    void showLegRow(int legRow, const LegCells& cells, bool ageShown);
    // The alternates into their grid, each row keeping its lane, with the empty row to
    // type the next one into.
    void showAlternates(const std::vector<AlternateRow>& rows, bool ageShown);
    // After a save of `saved` (alternatesToSave, their lanes as stored now): each row
    // keeps the lane it is stored at; the rows deleted keep none.
    void showAlternateLanes(const std::vector<AlternateRow>& saved);
    // The alternates grid's rows as the check reads them, and the rows not cut (their
    // cells, index = column) as a save writes them.
    std::vector<AlternateCheckRow> alternatesToCheck() const;
    // What the check of the heat shown reads: the lanes, and the alternates when shown.
    HeatCheckInput checkInput(const HeatEvent& event) const;
    std::vector<AlternateRow> alternatesToSave() const;
    // Row `row` of `grid` marked in its number cell (kMarkFocus, kMarkLeft or white).
    static void markActive(SpreadGrid* grid, int row, const QColor& colour);
    // The row mark of `grid` moved from `row` to `newRow` as the cursor left `row`; and
    // moved with the cursor, to column 1 of `newRow`.
    static void markLeftRow(SpreadGrid* grid, int row, int newRow);
    static void moveRowMark(SpreadGrid* grid, int row, int newRow);
    // The active row of `grid` marked as its grid gets or loses the focus.
    static void markFocus(SpreadGrid* grid, bool focusIn);

    // The grid an Edit menu command acts on: the lanes or the alternates, whichever has
    // the focus or had it last (`lastGrid`); insert and cut act on the alternates alone.
    SpreadGrid* editMenuGridFor(EditMenuTarget::Command command, const SpreadGrid* lastGrid) const;
    // What the Edit menu offers while `grid` has the focus: on the lanes copy, paste and
    // delete; nothing on the relay legs; everything on the alternates.
    void offerEditMenu(EditMenu* menu, const SpreadGrid* grid) const;

    // The grids placed in a window of width × height: the lane grid as high as the
    // heat's lanes need to show whole (the whole window when the legs and alternates
    // are not shown), the legs and alternates under it; the buttons at the right.
    void placeWidgets(int width, int height);
    // The window of `form` grown, as far as the main window has room below it, to the
    // height its grids need to show their rows whole; never shrunk.
    void growWindowToGrids(QWidget* form) const;

private:
    void shapeLaneGrid();
    void shapeLegGrid();
    void shapeAlternatesGrid();
    // The height the legs and alternates grids need to show their rows whole; 0 when
    // neither is shown.
    int lowerGridsHeight() const;
    int gridsTop() const;
};
