/*
 * Builds the heat editor's widgets and carries data between them and the plain row types used for
 * checking and saving. The lane grid holds the whole record of a lane, partly in hidden columns,
 * so reading the grid back gives everything that was put in. The alternates grid also keeps a lane
 * number as item data on each row, set when rows are shown or saved and read when they are
 * collected. Layout depends on which of the two lower grids is hidden, so placeWidgets belongs
 * after a change of their visibility.
 */
#include "competition/HeatEditorWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>

#include "common/WidestTexts.h"
#include "competition/Alternates.h"
#include "competition/HeatColumns.h"
#include "competition/HeatRows.h"
#include "competition/LaneEntry.h"
#include "competition/RelayLegs.h"
#include "meet/GameSetting.h"
#include "platform/box/OutOfRoom.h"
#include "platform/desktop/StepScrollBar.h"
#include "platform/grid/GridRowsHeight.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/FormKeys.h"
#include "shell/EditMenu.h"

namespace {

// The rows a grid holds, at least one.
int rowsOf(const SpreadGrid& grid) { return std::max(1, grid.maxRows()); }

// Ages line up on the right, school grades on the left; the same column serves for both.
Qt::Alignment schoolAlignment(bool ageShown) {
    return ageShown ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

// Between the lane grid and the grids under it.
constexpr int kGridGap = tw(105);

}  // namespace

// Everything is made as a child of the form, which therefore owns and deletes it. The shape
// methods come last because they work on grids that must already exist.
void HeatEditorWidgets::buildWidgets(QWidget* form) {
    // One click on ▶ is one heat, whatever box the heat brings up.
    HScroll = new StepScrollBar(Qt::Horizontal, form);
    HScroll->setGeometry(0, 0, tw(2175), tw(375));
    // A single heat until showHeatCount sets the real range.
    HScroll->setRange(1, 1);
    txtKumi = new QLineEdit(form);
    txtKumi->setObjectName(QStringLiteral("txtKumi"));
    txtKumi->setGeometry(tw(2280), 0, tw(495), tw(375));
    txtKumi->setAlignment(Qt::AlignRight);
    keepToRoom(txtKumi, 2);
    auto* lblTitle = new QLabel(QStringLiteral("/"), form);
    lblTitle->setGeometry(tw(2760), tw(45), tw(375), tw(330));
    lblTitle->setAlignment(Qt::AlignCenter);
    txtMax = new QLineEdit(form);
    txtMax->setGeometry(tw(3120), 0, tw(495), tw(375));
    txtMax->setReadOnly(true);
    txtMax->setAlignment(Qt::AlignRight);
    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), form);
    CmdSave->setGeometry(tw(6840), 0, tw(1365), tw(375));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), form);
    CmdEnd->setGeometry(tw(9000), 0, tw(1365), tw(375));
    vasData = new SpreadGrid(form);
    vasData->setObjectName(QStringLiteral("vasData"));
    vasData2 = new SpreadGrid(form);
    vasData2->setObjectName(QStringLiteral("vasData2"));
    vasData3 = new SpreadGrid(form);
    vasData3->setObjectName(QStringLiteral("vasData3"));
    shapeLegGrid();
    shapeLaneGrid();
    shapeAlternatesGrid();
}

// One row for each leg of a relay, with only the number open to typing. The grid starts hidden,
// and while it is hidden lowerGridsHeight leaves it out.
void HeatEditorWidgets::shapeLegGrid() {
    vasData2->setMaxCols(3);
    vasData2->setMaxRows(4);
    vasData2->setText(1, 0, QStringLiteral("登録№"));
    vasData2->setText(2, 0, QStringLiteral("氏名"));
    vasData2->setText(3, 0, QStringLiteral("学年"));
    vasData2->setCellType(1, -1, CellType::integer(0, 99999999));
    for (int c : {2, 3}) vasData2->setCellType(c, -1, CellType::staticText());
    vasData2->hide();
}

void HeatEditorWidgets::shapeLaneGrid() {
    using namespace heatcol;
    vasData->setMaxCols(Count);
    static const char* const kCaptions[] = {"登録№", "氏名", "所属", "加盟Or団体", "学年", "ｸﾗｽ", "ｴﾝﾄﾘｰﾀｲﾑ",
                                            "ﾀｲﾑ", "同ﾀｲﾑ", "新記録", "事由", "失格泳者"};
    // Captions and widths are both indexed by column - 1 up to DqLeg, so a column added in that
    // range needs an entry in each array.
    static const double kWidths[] = {5.25, 12, 11.62, 5.75, 4.75, 12, 7.75, 7.87, 5.37, 7.37, 9.5, 6.75};
    for (int c = 1; c <= DqLeg; ++c) {
        vasData->setText(c, 0, QString::fromUtf8(kCaptions[c - 1]));
        vasData->setColWidth(c, kWidths[c - 1]);
    }
    vasData->setCellType(Number, -1, CellType::integer(1, 99999999));
    // These columns are filled by the program. Their static cell type is also what makes
    // clearLaneBlock pass over them when a block is deleted.
    for (int c : {Name, Affiliation, Body, School, TieMark, PrintMark}) {
        vasData->setCellType(c, -1, CellType::staticText());
        vasData->setBackColor(c, -1, kSilver);
    }
    vasData->setCellType(EntryTime, -1, CellType::edit(8));
    vasData->setCellType(Goal, -1, CellType::edit(8));
    vasData->setCellType(Status, -1, CellType::comboBox(statusItems()));
    vasData->setCellType(DqLeg, -1, CellType::comboBox(dqLegItems()));
    // All 60 lap columns are set up here whatever the event; showLapColumns later hides those the
    // event does not use.
    for (int c = FirstLap; c <= LastLap; ++c) {
        vasData->setCellType(c, -1, CellType::edit(60));
        vasData->setColWidth(c, c == FirstLap ? 6.75 : 7.12);
        vasData->fitColWidth(c, widest::time());
    }
    // Wide enough for what the cells hold: times to the hundredth, the three record
    // marks of a lane (30 bytes), names and classes.
    for (int c : {EntryTime, Goal, TieMark}) vasData->fitColWidth(c, widest::time());
    vasData->fitColWidth(PrintMark, widest::wide(15));
    for (int c : {Name, Affiliation}) vasData->fitColWidth(c, widest::wide(widest::kName));
    vasData->fitColWidth(Class, widest::coded(widest::kClass));
    // From the legs on, the columns are hidden but still hold text. showLanes fills them and
    // laneRow reads them back, so they travel with the lane until it is saved.
    for (int c = Leg1; c <= Count; ++c) vasData->setColHidden(c, true);
}

// Only the number is typed; the rest of the row is static and grey, filled in from the entrant.
// One empty row is left for a first alternate.
void HeatEditorWidgets::shapeAlternatesGrid() {
    using namespace altcol;
    vasData3->setMaxCols(Count);
    static const char* const kCaptions[] = {"登録№", "氏名", "所属", "加盟Or団体", "学年", "ｸﾗｽ", "ｴﾝﾄﾘｰﾀｲﾑ", "同ﾀｲﾑ"};
    for (int c = Number; c <= Count; ++c) vasData3->setText(c, 0, QString::fromUtf8(kCaptions[c - 1]));
    vasData3->setCellType(Number, -1, CellType::integer(0, 99999999));
    for (int c : {Name, Affiliation}) vasData3->fitColWidth(c, widest::wide(widest::kName));
    vasData3->fitColWidth(Class, widest::coded(widest::kClass));
    for (int c : {EntryTime, TieMark}) vasData3->fitColWidth(c, widest::time());
    for (int c = Name; c <= Count; ++c) {
        vasData3->setCellType(c, -1, CellType::staticText());
        vasData3->setBackColor(c, -1, kSilver);
    }
    vasData3->setMaxRows(1);
}

void HeatEditorWidgets::showAgeCaptions() {
    vasData->setText(heatcol::School, 0, QStringLiteral("年齢"));
    vasData2->setText(3, 0, QStringLiteral("年齢"));
    vasData3->setText(altcol::School, 0, QStringLiteral("年齢"));
}

// The class and body columns are hidden or shown in both grids alike. The setting 3 hides the body
// column, 1 and 2 choose its caption, and another value leaves the caption as it was.
void HeatEditorWidgets::showSettingColumns(const GameSetting& gs) {
    vasData->setColHidden(heatcol::Class, !gs.クラス分け);
    vasData->setColHidden(heatcol::Body, gs.団体名 == 3);
    vasData3->setColHidden(altcol::Class, !gs.クラス分け);
    vasData3->setColHidden(altcol::Body, gs.団体名 == 3);
    if (gs.団体名 == 1) {
        vasData->setText(heatcol::Body, 0, QStringLiteral("加盟"));
        vasData3->setText(altcol::Body, 0, QStringLiteral("加盟"));
    } else if (gs.団体名 == 2) {
        vasData->setText(heatcol::Body, 0, QStringLiteral("団体"));
        vasData3->setText(altcol::Body, 0, QStringLiteral("団体"));
    }
}

void HeatEditorWidgets::showLapColumns(int lapColumns) {
    for (int k = 1; k <= 60; ++k) {
        const int col = 12 + k;
        // A 200 m event has 9 lap columns: laps 1 to 8 (columns 13 to 20, "25m" to "200m") are
        // shown. Column 21 is hidden but keeps a caption, and those after it are hidden with an
        // empty one.
        vasData->setColHidden(col, k >= lapColumns);
        vasData->setText(col, 0, k > lapColumns ? QString() : lapCaption(col));
    }
}

void HeatEditorWidgets::showHeatCount(int heats) {
    {
        // Setting range and value would otherwise emit valueChanged, as if the operator had moved
        // to another heat. With no heats the bar still stands at 1 of 1, while txtMax shows 0.
        const QSignalBlocker block(HScroll);
        HScroll->setRange(1, std::max(1, heats));
        HScroll->setValue(1);
    }
    txtKumi->setText(QStringLiteral("1"));
    txtMax->setText(QString::number(heats));
}

void HeatEditorWidgets::showHeatNumber(int heat) {
    // Blocked for the same reason: the heat is only being displayed, and the bar must not ask for
    // it again.
    const QSignalBlocker block(HScroll);
    HScroll->setValue(heat);
    txtKumi->setText(QString::number(heat));
}

// Finds the rewritten cells by comparing string buffers instead of text. A copied QString shares
// its buffer until it is assigned, so `checked` has to start as a copy of `typed`; a cell whose
// buffer differs is one the check wrote. Separately read rows would make filled cells look
// changed. `typed` must have at least as many lanes as `checked`.
void HeatEditorWidgets::showCheckedTimes(const HeatRows& typed, const HeatRows& checked) {
    SpreadGrid::ChangeBatch batch(*vasData);
    for (int lane = 1; lane <= checked.laneCount(); ++lane)
        for (int c = heatcol::EntryTime; c <= heatcol::LastLap; ++c)
            if (const QString& t = checked.lane(lane)[c]; t.constData() != typed.lane(lane)[c].constData())
                vasData->setText(c, lane, t);
}

void HeatEditorWidgets::showLanes(const HeatRows& rows) {
    // Going through 0 rows drops the rows of the heat shown before, so the new heat starts on
    // fresh ones.
    vasData->setMaxRows(0);
    vasData->setMaxRows(rows.laneCount());
    for (int lane = 1; lane <= rows.laneCount(); ++lane)
        for (int c = 1; c <= heatcol::Count; ++c) vasData->setText(c, lane, rows.lane(lane)[c]);
}

// Lanes are appended in grid order, so row r of the grid becomes lane r of the result.
HeatRows HeatEditorWidgets::laneRows() const {
    HeatRows rows;
    for (int lane = 1; lane <= vasData->maxRows(); ++lane) rows.rows.push_back(laneRow(lane));
    return rows;
}

// Touches the three mark columns alone, so what the operator has typed elsewhere stays. The
// smaller of the two row counts is used in case the grid and the rows differ.
void HeatEditorWidgets::showRecordMarks(const HeatRows& rows) {
    for (int lane = 1; lane <= std::min(rows.laneCount(), vasData->maxRows()); ++lane)
        for (int c : {heatcol::PrintMark, heatcol::BoardMark, heatcol::SplitMark})
            vasData->setText(c, lane, rows.lane(lane)[c]);
}

HeatLane HeatEditorWidgets::laneRow(int lane) const {
    HeatLane row;
    for (int c = 1; c <= heatcol::Count; ++c) row[c] = vasData->text(c, lane);
    return row;
}

// Fills a row from the entrant looked up for its number. When none is found, the cells from the
// number to the final time are blanked, the typed number included, while laps, status and hidden
// columns stay. When one is found, the number and final time are left alone. Columns from 100 on
// are written only when marksRead is set, and the team's sex only for a relay.
void HeatEditorWidgets::showEntrant(SpreadGrid* grid, int row, const LaneEntry& entry, bool marksRead, bool relay) {
    using namespace heatcol;
    if (!entry.found) {
        for (int c = Number; c <= Goal; ++c) grid->setText(c, row, QString());
        return;
    }
    for (int c = Name; c <= EntryTime; ++c) grid->setText(c, row, entry.cells[c]);
    if (!marksRead) return;
    grid->setText(EntrantSchool, row, entry.entrantSchool);
    grid->setText(SwimmerSchool, row, entry.swimmerSchool);
    grid->setText(SwimmerSex, row, entry.swimmerSex);
    if (relay) grid->setText(TeamSex, row, entry.teamSex);
}

// Empties the selected block and then wipes each lane left without a number. Deleting just the
// number of lane 3 thus also removes its name, times, laps and hidden columns. The result tells
// whether a cell of the block itself was emptied; rows wiped by the second pass do not count.
bool HeatEditorWidgets::clearLaneBlock() {
    const GridBlock b = vasData->selBlock();
    // A -1 in the selection stands for whole rows or columns and is widened to the full extent of
    // the grid.
    const int col1 = b.col == -1 ? 1 : b.col;
    const int col2 = b.col2 == -1 ? vasData->maxCols() : b.col2;
    const int row1 = b.row == -1 ? 1 : b.row;
    const int row2 = b.row2 == -1 ? vasData->maxRows() : b.row2;
    bool cleared = false;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            if (vasData->lock(c, r) || vasData->cellType(c, r).kind == CellType::Static) continue;
            if (vasData->text(c, r).isEmpty()) continue;
            vasData->setText(c, r, QString());
            cleared = true;
        }
    // This pass covers every lane, not just the selected ones, and it also clears static cells,
    // which the first pass skips.
    for (int r = 1; r <= vasData->maxRows(); ++r) {
        if (!vasData->text(heatcol::Number, r).trimmed().isEmpty()) continue;
        for (int c = 1; c <= vasData->maxCols(); ++c) vasData->setText(c, r, QString());
    }
    return cleared;
}

void HeatEditorWidgets::showLegRow(int legRow, const LegCells& cells, bool ageShown) {
    vasData2->setText(1, legRow, cells.number);
    vasData2->setText(2, legRow, cells.name);
    vasData2->setText(3, legRow, cells.school);
    vasData2->setAlignment(3, legRow, schoolAlignment(ageShown));
}

void HeatEditorWidgets::showAlternates(const std::vector<AlternateRow>& rows, bool ageShown) {
    // One row more than there are alternates, so that another can be typed in below them.
    vasData3->setMaxRows(int(rows.size()) + 1);
    for (int r = 1; r <= int(rows.size()); ++r) {
        const AlternateRow& row = rows[size_t(r - 1)];
        for (int c = altcol::Number; c <= altcol::Count; ++c) vasData3->setText(c, r, row.cells.value(c));
        // The stored lane number goes with the row as item data, and alternatesToSave hands it
        // back on saving.
        vasData3->setRowItemData(r, row.lane);
        vasData3->setAlignment(altcol::School, r, schoolAlignment(ageShown));
    }
}

// Gives the rows the lane numbers they were saved under. `saved` must come from the rows as they
// stand now, because visible rows are matched to it by order: with row 2 of 3 hidden, saved[0]
// goes to row 1 and saved[1] to row 3. Hidden rows and rows beyond the data get 0.
void HeatEditorWidgets::showAlternateLanes(const std::vector<AlternateRow>& saved) {
    size_t i = 0;
    for (int r = 1; r <= vasData3->maxRows(); ++r) {
        const bool written = r <= vasData3->dataRowCount() && !vasData3->rowHidden(r) && i < saved.size();
        vasData3->setRowItemData(r, written ? saved[i++].lane : 0);
    }
}

// Hidden rows are handed over flagged instead of being left out, so that a position in the list is
// still the grid row a fault points to.
std::vector<AlternateCheckRow> HeatEditorWidgets::alternatesToCheck() const {
    std::vector<AlternateCheckRow> rows;
    for (int r = 1; r <= vasData3->dataRowCount(); ++r)
        rows.push_back({vasData3->text(altcol::Number, r), vasData3->rowHidden(r)});
    return rows;
}

HeatCheckInput HeatEditorWidgets::checkInput(const HeatEvent& event) const {
    HeatCheckInput in;
    in.lanes = laneRows();
    in.classUse = event.classUse;
    in.relay = event.relay();
    in.lapColumns = event.lapColumns();
    // isHidden tells whether the grid itself was hidden, so a form that is not on screen at the
    // moment does not switch the alternates check off.
    in.alternatesShown = !vasData3->isHidden();
    if (in.alternatesShown) in.alternates = alternatesToCheck();
    return in;
}

// Unlike alternatesToCheck this leaves hidden rows out, so alternates that were cut or deleted are
// not among the rows to save. The order of the rest is what showAlternateLanes relies on.
std::vector<AlternateRow> HeatEditorWidgets::alternatesToSave() const {
    std::vector<AlternateRow> rows;
    for (int r = 1; r <= vasData3->dataRowCount(); ++r) {
        if (vasData3->rowHidden(r)) continue;
        AlternateRow row;
        row.lane = vasData3->rowItemData(r);
        for (int c = altcol::Number; c <= altcol::Count; ++c) row.cells[c] = vasData3->text(c, r);
        rows.push_back(row);
    }
    return rows;
}

// Rows outside the grid are ignored, so callers may pass a row that no longer exists or the header
// row 0.
void HeatEditorWidgets::markActive(SpreadGrid* grid, int row, const QColor& colour) {
    if (row >= 1 && row <= grid->maxRows()) grid->setBackColor(1, row, colour);
}

// Only the colours change here; the active cell is left to the grid. White comes first, so that
// the mark survives when both rows are the same.
void HeatEditorWidgets::markLeftRow(SpreadGrid* grid, int row, int newRow) {
    markActive(grid, row, Qt::white);
    markActive(grid, newRow, kMarkFocus);
}

// For moves made by the program: it also sets the active cell, to the number column of the new
// row.
void HeatEditorWidgets::moveRowMark(SpreadGrid* grid, int row, int newRow) {
    markActive(grid, row, Qt::white);
    grid->setActiveCell(1, newRow);
    markActive(grid, newRow, kMarkFocus);
}

// The active row stays marked when the grid loses focus, but in another colour, so the operator
// can still see where he was.
void HeatEditorWidgets::markFocus(SpreadGrid* grid, bool focusIn) {
    if (grid->activeRow() >= 1) markActive(grid, grid->activeRow(), focusIn ? kMarkFocus : kMarkLeft);
}

// The grid with the focus wins. lastGrid decides only when neither the lane grid nor the
// alternates grid has it. Copy, paste and delete work on both grids; other commands get the
// alternates grid or null, so with the lane grid current they have no target.
SpreadGrid* HeatEditorWidgets::editMenuGridFor(EditMenuTarget::Command command, const SpreadGrid* lastGrid) const {
    using Command = EditMenuTarget::Command;
    const bool lane = vasData->containsFocus() || (!vasData3->containsFocus() && lastGrid == vasData);
    const bool alternates = vasData3->containsFocus() || (!vasData->containsFocus() && lastGrid == vasData3);
    if (command == Command::Copy || command == Command::Paste || command == Command::Delete)
        return lane ? vasData : alternates ? vasData3 : nullptr;
    return alternates ? vasData3 : nullptr;
}

// The leg grid switches the menu off as a whole, the lane grid offers part of it and the
// alternates grid all of it. A grid that is none of these leaves the menu as it is.
void HeatEditorWidgets::offerEditMenu(EditMenu* menu, const SpreadGrid* grid) const {
    if (!menu) return;
    if (grid == vasData) menu->setState({true, true, true, false, true, false, false});
    else if (grid == vasData2) menu->setMenuEnabled(false);
    else if (grid == vasData3) menu->setState({true, true, true, true, true, true, true});
}

int HeatEditorWidgets::gridsTop() const { return HScroll->y() + HScroll->height(); }

void HeatEditorWidgets::placeWidgets(int width, int height) {
    // The buttons keep their distance from the right edge; without a width yet they stay where
    // buildWidgets put them.
    if (width > 0) {
        CmdSave->move(width - tw(5505), 0);
        CmdEnd->move(width - tw(3345), 0);
    }
    const int top = gridsTop();
    const int freeHeight = std::max(0, height - top);
    // With 450 of free height and a gap of 7, a lower height of 100 gives the lanes 280 (450 * 28
    // / 45), and one of 200 gives them 243 (450 - 7 - 200). Lanes that need 300 get 300 in both
    // cases, at the cost of the grids below.
    const int lower = lowerGridsHeight();
    if (lower == 0) {
        vasData->setGeometry(0, top, width, freeHeight);
        return;
    }
    // As designed (28/45 of the room) as long as the grids under it keep the height
    // their rows need; never lower than the lanes need.
    const int laneHeight = std::max(gridHeightForRows(*vasData, rowsOf(*vasData)),
                                    std::min(freeHeight * 28 / 45, freeHeight - kGridGap - lower));
    vasData->setGeometry(0, top, width, laneHeight);
    const int lowerTop = top + laneHeight + kGridGap;
    const int lowerHeight = std::max(0, height - lowerTop);
    vasData2->setGeometry(0, lowerTop, width / 3, lowerHeight);
    // Taking width - width / 3 instead of two thirds gives the rounding remainder to this grid: a
    // width of 100 splits into 33 and 67 with no gap.
    vasData3->setGeometry(width / 3, lowerTop, width - width / 3, lowerHeight);
}

// The two grids stand side by side, so the taller one counts, not the sum. 0 means that neither is
// shown, and placeWidgets then gives all the room to the lanes.
int HeatEditorWidgets::lowerGridsHeight() const {
    int h = 0;
    if (!vasData2->isHidden()) h = gridHeightForRows(*vasData2, rowsOf(*vasData2));
    if (!vasData3->isHidden()) h = std::max(h, gridHeightForRows(*vasData3, rowsOf(*vasData3)));
    return h;
}

void HeatEditorWidgets::growWindowToGrids(QWidget* form) const {
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // Only a sub-window in its normal state is resized; a maximized or minimized one has its size
    // from that state.
    if (!sub || !sub->mdiArea() || (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
    const int lower = lowerGridsHeight();
    const int needed =
        gridsTop() + gridHeightForRows(*vasData, rowsOf(*vasData)) + (lower > 0 ? kGridGap + lower : 0);
    // The space left below the window inside the MDI area. If 80 more are needed and 50 are free,
    // the window grows by 50; with enough height already, or no room, it keeps its size and is not
    // shrunk.
    const int room = sub->mdiArea()->viewport()->height() - (sub->y() + sub->height());
    const int grow = std::min(needed - form->height(), room);
    if (grow > 0) sub->resize(sub->width(), sub->height() + grow);
}
