/*
 * Shows a heat in three grids: results, laps and the records that apply. Data flows one way, from
 * the heat into the cells. init lays out headings, widths, locks and hidden columns and fills the
 * record grid; it comes before show, which fills the lanes and widens columns from the widths init
 * stored. colourRows repaints alone, for the flashing. Rows differ between the grids: a result row
 * follows the heat's lane order, while a lap row is the lane number itself.
 */
#include "online/screens/IntakeGrids.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <functional>

#include "online/intake/IntakeHeat.h"
#include "online/intake/IntakeRules.h"
#include "platform/grid/CellType.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "report/PrintParameters.h"

namespace {

const QColor kGreyText(0x90, 0x90, 0x90);
const QColor kNoEntrant(0xE0, 0xE0, 0xE0);
const QColor kEditColour(0x80, 0xFF, 0xFF);  // &HFFFF80
const QColor kFirstPlace(255, 0, 0);
const QColor kFlashColour(0xFF, 0x80, 0xFF);  // &HFF80FF

// Read from the palette at each call, so the colours follow a change of the application's palette.
QColor windowText() { return QApplication::palette().color(QPalette::WindowText); }
QColor windowBack() { return QApplication::palette().color(QPalette::Base); }

// Widens the shown columns of a grid, from their designed width, to their widest text
// (header or cell, in the font each is drawn with: bold where `bold` says so), so that
// every value shows whole.
void fitColumns(SpreadGrid* grid, const std::function<bool(int row)>& bold) {
    const QFontMetrics header(grid->view()->horizontalHeader()->font());
    const QFontMetrics normal(grid->font());
    QFont boldFont = grid->font();
    boldFont.setBold(true);
    const QFontMetrics strong(boldFont);
    // At least 1, since the width is divided by it below.
    const int perChar = std::max(1, grid->fontMetrics().averageCharWidth());
    for (int c = 1; c <= grid->maxCols(); ++c) {
        if (grid->colHidden(c)) continue;
        // Row 0 is the heading; a column of empty cells still fits its heading.
        int needed = header.horizontalAdvance(grid->text(c, 0));
        for (int r = 1; r <= grid->maxRows(); ++r) {
            if (grid->rowHidden(r)) continue;
            const QString text = grid->text(c, r);
            if (!text.isEmpty()) needed = std::max(needed, (bold(r) ? strong : normal).horizontalAdvance(text));
        }
        // Pixels become characters, with 6 pixels to spare: a text of 74 pixels at 8 per character
        // needs 10, so a designed width of 8 grows to 10 and one of 12 stays.
        const double chars = double(needed + 6) / perChar;
        // Measured from the designed width and not the present one, so a column widened for a long
        // value narrows again once that value is gone. A column without a stored width can only
        // grow.
        const QVariant designed = grid->property(QStringLiteral("designed%1").arg(c).toUtf8().constData());
        const double base = designed.isValid() ? designed.toDouble() : grid->colWidth(c);
        grid->setColWidth(c, std::max(base, chars));
    }
}

// The width the layout gives a column: the least it is shown with.
void designWidth(SpreadGrid* grid, int col, double chars) {
    // Kept as a dynamic property on the grid itself, under the name fitColumns reads: designed5
    // for column 5.
    grid->setProperty(QStringLiteral("designed%1").arg(col).toUtf8().constData(), chars);
    grid->setColWidth(col, chars);
}

}  // namespace

int IntakeGrids::rowOf(int lane) const {
    const std::vector<int>& order = m_heat.order();
    // With the order 4, 5, 3, lane 5 is in row 2. A lane not in the order gives 0, which is the
    // heading row in the grid, so callers must check for it.
    for (int r = 1; r <= int(order.size()); ++r)
        if (order[size_t(r - 1)] == lane) return r;
    return 0;
}

void IntakeGrids::show(bool editing, bool flashOn) {
    // Both flags are stored before the lanes are filled, because colourRow reads them for each
    // row.
    m_editing = editing;
    m_flashOn = flashOn;
    vasOnline->setReDraw(false);
    vasOnlineLap->setReDraw(false);
    const std::vector<int>& order = m_heat.order();
    for (int r = 1; r <= int(order.size()); ++r) showLane(r, order[size_t(r - 1)]);
    // All ten lap rows are filled, also those init has hidden, so the heat must be able to give
    // lanes 1 to 10.
    for (int lane = 1; lane <= 10; ++lane) showLapRow(lane);
    // First place shows in bold.
    auto first = [this](int lane) {
        const IntakeLane& l = m_heat.lane(lane);
        // The same test as in colourRow, so that the result grid's columns are measured in the
        // font their rows are drawn in.
        return !intakeReasonOut(m_heat.relay(), l.reason) && l.place.trimmed() == QStringLiteral("1");
    };
    // The grid keeps ten rows while the order may be shorter; the row is checked first so that the
    // index stays inside the order.
    fitColumns(vasOnline, [&](int row) { return row <= int(order.size()) && first(order[size_t(row - 1)]); });
    // Here the row is the lane, so the test takes it as it is.
    fitColumns(vasOnlineLap, first);
    vasOnline->setReDraw(true);
    vasOnlineLap->setReDraw(true);
}

// Changes colours and bold only, and leaves texts and widths alone. It uses the editing state of
// the last show, and relies on the lane order being the one that was shown then.
void IntakeGrids::colourRows(bool flashOn) {
    m_flashOn = flashOn;
    const std::vector<int>& order = m_heat.order();
    for (int r = 1; r <= int(order.size()); ++r) colourRow(r, order[size_t(r - 1)]);
}

void IntakeGrids::init() {
    const bool relay = m_heat.relay();
    const IntakeHeat& h = m_heat;
    const GameSetting& game = h.game();
    vasOnline->setReDraw(false);
    vasOnline->setMaxCols(36);
    vasOnline->setMaxRows(10);
    // These columns hold values of the lane, such as entrant number, category and sex, that are
    // kept in the row without being seen.
    for (int c = 19; c <= 36; ++c) vasOnline->setColHidden(c, true);
    // Columns 5 to 8 have two uses: the four swimmers of a relay, or the affiliation and its
    // reading in 5 and 6, with 7 and 8 hidden further down.
    const QStringList heads = relay
        ? QStringList{"ｺｰｽ", "順位", "チーム名", "ﾖﾐｶﾞﾅ", "１", "２", "３", "４", "", "", "", "ｍ", "Time", "事由", "新記録", "中間新", "順位", "ｺｰｽ"}
        : QStringList{"ｺｰｽ", "順位", "氏名", "ﾖﾐｶﾞﾅ", "所属名", "ﾖﾐｶﾞﾅ", "", "", "", "", "", "ｍ", "Time", "事由", "新記録", "中間新", "順位", "ｺｰｽ"};
    for (int c = 1; c <= heads.size(); ++c) vasOnline->setText(c, 0, heads.at(c - 1));
    // The first entry is a filler, so that the index is the column number.
    const double widths[] = {0, 3.0, 4.0, 12.0, relay ? 9.0 : 12.0, relay ? 6.0 : 12.2, relay ? 6.0 : 9.0, 6.0, 6.0,
                             7.0, 5.0, 8.0, 5.0, 8.0, 9.0, 8.0, 8.0, 4.0, 3.0};
    for (int c = 1; c <= 18; ++c) designWidth(vasOnline, c, widths[c]);
    vasOnline->setText(9, 0, game.団体名 == 1 ? QStringLiteral("加盟") : QStringLiteral("団体"));
    // Shown for 1 and 2 only; any other setting hides the column, whatever heading it was given
    // above.
    vasOnline->setColHidden(9, game.団体名 != 1 && game.団体名 != 2);
    // The empty first entry lets the setting, 1 to 3, serve as the index.
    const QStringList school{QString(), QStringLiteral("学校"), QStringLiteral("学年"), QStringLiteral("年齢")};
    vasOnline->setColHidden(10, game.学校 < 1 || game.学校 > 3);
    if (game.学校 >= 1 && game.学校 <= 3) vasOnline->setText(10, 0, school.at(game.学校));
    vasOnline->setColHidden(kClass, !game.クラス分け);
    vasOnline->setColHidden(7, !relay);
    vasOnline->setColHidden(8, !relay);
    vasOnline->setColHidden(kSplitRec, !(relay || h.prog().iDisSort == 7));
    const QStringList reasons = intakeReasonItems(relay);
    for (int r = 1; r <= 10; ++r) {
        // Only the reason and the two record marks are typed here; times are corrected
        // in the lap grid.
        for (int c = 1; c <= 36; ++c) vasOnline->setLock(c, r, c != kReason && c != kNewRec && c != kSplitRec);
        vasOnline->setCellType(kReason, r, CellType::comboBox(reasons));
        // Rows beyond the heat's lanes are hidden, not removed, so loops over ten rows hold for
        // each heat.
        vasOnline->setRowHidden(r, r > h.laneCount());
    }
    vasOnline->setReDraw(true);

    vasOnlineLap->setReDraw(false);
    vasOnlineLap->setMaxCols(80);
    vasOnlineLap->setMaxRows(10);
    for (int c : {1, 63, 68, 80}) vasOnlineLap->setText(c, 0, QStringLiteral("ｺｰｽ"));
    // Column 3 is 25 m and column 62 is 1500 m (60 x 25).
    for (int k = 1; k <= 60; ++k) vasOnlineLap->setText(k + 2, 0, QStringLiteral("%1m").arg(k * 25));
    vasOnlineLap->setText(kReaction, 0, QStringLiteral("ﾘｱｸｼｮﾝ"));
    // Counts up from the full-width digit one, to match the heading's other characters.
    for (int d = 0; d < 3; ++d) vasOnlineLap->setText(kTakeOver1 + d, 0, QStringLiteral("引継%1").arg(QChar(0xFF11 + d)));
    vasOnlineLap->setText(kGrade, 0, QStringLiteral("級判定"));
    for (int n = 1; n <= 5; ++n) {
        // The standards fill columns 70 to 74 and the split standards 75 to 79: n = 1 gives 70 and
        // 75, n = 5 gives 74 and 79.
        vasOnlineLap->setText(kStd1 + n - 1, 0, QStringLiteral("%1標準").arg(n));
        vasOnlineLap->setText(kStd1 + 4 + n, 0, QStringLiteral("%1中標").arg(n));
    }
    for (int c = 1; c <= 80; ++c) designWidth(vasOnlineLap, c, c == 1 || c == 63 || c == 68 || c == 80 || c == kLapNo ? 3.0 : 8.0);
    for (int r = 1; r <= 10; ++r) {
        // Column 2 alone is left unlocked here.
        for (int c = 1; c <= 80; ++c) vasOnlineLap->setLock(c, r, c != kLapNo);
        for (int c : {1, 63, 68, 80}) vasOnlineLap->setText(c, r, QString::number(r));
        vasOnlineLap->setRowHidden(r, r > h.laneCount());
    }
    for (int d = 0; d < 3; ++d) vasOnlineLap->setColHidden(kTakeOver1 + d, !relay);
    for (int k = 1; k <= 60; ++k) vasOnlineLap->setColHidden(k + 2, !h.slotShown(k));
    // The split standards appear under the same condition as the result grid's split record
    // column; the two tests must stay alike.
    for (int c = 75; c <= 79; ++c) vasOnlineLap->setColHidden(c, !(relay || h.prog().iDisSort == 7));
    // Comes after the relay test above, because it overrules it: columns 64 to 68 include the
    // take-overs, which would otherwise show again in a relay.
    if (giIniReaction != 1)
        for (int c = 64; c <= 68; ++c) vasOnlineLap->setColHidden(c, true);
    vasOnlineLap->setReDraw(true);

    vasNewRec->setMaxCols(12);
    const QStringList recHeads{"区分", "クラス", "記録名称", "略称", "記録", "対象"};
    for (int c = 1; c <= recHeads.size(); ++c) vasNewRec->setText(c, 0, recHeads.at(c - 1));
    // The hidden half of each row keeps the numbers behind the texts, with the name of the sex
    // among them.
    for (int c = 7; c <= 12; ++c) vasNewRec->setColHidden(c, true);
    vasNewRec->setColHidden(2, !game.クラス分け);
    const auto& records = h.records();
    vasNewRec->setMaxRows(int(records.size()));
    for (int c = 1; c <= 6; ++c) designWidth(vasNewRec, c, c == 3 ? 10.0 : 6.0);
    for (int r = 1; r <= int(records.size()); ++r) {
        const NewRecLine& rec = records[size_t(r - 1)];
        // The order is the column order: the first six match the headings, the last six the hidden
        // columns.
        const QStringList cells{rec.groupText, rec.className, rec.name, rec.code, rec.time, rec.target,
                                QString::number(rec.group), QString::number(rec.nameNo), QString::number(rec.category),
                                QString::number(rec.use), rec.sexName, QString::number(rec.sex)};
        for (int c = 1; c <= cells.size(); ++c) {
            vasNewRec->setText(c, r, cells.at(c - 1));
            vasNewRec->setLock(c, r, true);
        }
    }
    // No record row is bold, so the normal font is measured throughout.
    fitColumns(vasNewRec, [](int) { return false; });
}


void IntakeGrids::showLane(int row, int lane) const {
    const IntakeLane& l = m_heat.lane(lane);
    const IntakeEntrant& e = l.entrant;
    const bool relay = m_heat.relay();
    // One more than the columns, so that the index is the column number. Cells not set below stay
    // empty and wipe what an earlier heat left there.
    QStringList cells(37);
    cells[kLane] = cells[kLane2] = QString::number(lane);
    cells[kPlace] = cells[kPlace2] = l.place;
    cells[kName] = e.name;
    cells[kKana] = e.kana;
    if (relay) {
        for (int j = 0; j < 4; ++j) cells[5 + j] = e.legNames[size_t(j)];
        // A number of 0 means no swimmer and shows as empty, as does the entrant's number below.
        for (int j = 0; j < 4; ++j) cells[kLeg1 + j] = e.legNumbers[size_t(j)] ? QString::number(e.legNumbers[size_t(j)]) : QString();
    } else {
        cells[kAff] = e.affiliation;
        cells[kAffKana] = e.affiliationKana;
    }
    cells[kBody] = e.body;
    cells[kSchool] = e.school;
    cells[kClass] = e.className;
    cells[kDistance] = l.distance;
    cells[kTime] = l.time;
    cells[kEntrant] = e.number ? QString::number(e.number) : QString();
    cells[kCategory] = e.category;
    cells[kClassNo] = e.classNoText;
    cells[kPrintMark] = l.printMark;
    cells[kBoardMark] = l.boardMark;
    cells[kSplitMark] = l.splitMark;
    cells[kFirstCategory] = e.firstCategory;
    cells[kFlash] = l.flashing ? QStringLiteral("1") : QString();
    cells[kGradeAge] = e.gradeAge;
    cells[kSex] = e.sex;
    cells[kTeamSex] = e.teamSex;
    const QStringList reasons = intakeReasonItems(relay);
    for (int c = 1; c <= 36; ++c) {
        // These three are drop-down cells and are filled below from their lists.
        if (c == kReason || c == kNewRec || c == kSplitRec) continue;
        vasOnline->setText(c, row, cells[c]);
    }
    // The reason is an index into the list; one outside it shows as empty.
    vasOnline->setText(kReason, row, l.reason >= 0 && l.reason < reasons.size() ? reasons.at(l.reason) : QString());
    // The choices belong to the lane, so the list is set anew each time. An index outside it gives
    // an empty text.
    vasOnline->setCellType(kNewRec, row, CellType::comboBox(l.recordItems));
    vasOnline->setText(kNewRec, row, l.recordItems.value(l.recordItem));
    vasOnline->setCellType(kSplitRec, row, CellType::comboBox(l.splitItems));
    vasOnline->setText(kSplitRec, row, l.splitItems.value(l.splitItem));
    // Also colours the lane's row in the lap grid, so showLapRow sets texts only.
    colourRow(row, lane);
}

void IntakeGrids::showLapRow(int lane) const {
    const IntakeLane& l = m_heat.lane(lane);
    vasOnlineLap->setText(kLapNo, lane, QString::number(l.lapNo));
    // The goal (and the split) shows as the lane's one value, whichever column holds it.
    for (int k = 1; k <= 60; ++k) vasOnlineLap->setText(k + 2, lane, m_heat.cellText(lane, k));
    vasOnlineLap->setText(kReaction, lane, l.reaction);
    for (int d = 0; d < 3; ++d) vasOnlineLap->setText(kTakeOver1 + d, lane, l.takeOvers[size_t(d)]);
    vasOnlineLap->setText(kGrade, lane, l.grade);
    for (int n = 0; n < 5; ++n) {
        vasOnlineLap->setText(kStd1 + n, lane, l.standards[size_t(n)]);
        // Five columns on from the standard of the same number.
        vasOnlineLap->setText(kStd1 + 5 + n, lane, l.splitStandards[size_t(n)]);
    }
}

// The row by its lane's reason, entrant and place: grey text for a withdrawn,
// disqualified or unfinished lane, grey background without an entrant, first place in
// red and bold in the result grid (the lap grid's text goes by the reason alone, so that
// an early take-over's red cell stays readable), a new record flashing, the correction
// colour in the columns typed.
void IntakeGrids::colourRow(int row, int lane) const {
    const IntakeLane& l = m_heat.lane(lane);
    const bool out = intakeReasonOut(m_heat.relay(), l.reason);
    const bool first = !out && l.place.trimmed() == QStringLiteral("1");
    // A lane that is out stays grey even if it still holds place 1, as first already rules it out.
    const QColor fore = out ? kGreyText : first ? kFirstPlace : windowText();
    QColor back = l.entrant.number != 0 ? windowBack() : kNoEntrant;
    // Flashing covers the grey of an empty lane too; in the off phase the row falls back to its
    // usual background.
    if (l.flashing && m_flashOn) back = kFlashColour;
    const bool edit = m_editing;
    for (int c = 1; c <= vasOnline->maxCols(); ++c) {
        vasOnline->setForeColor(c, row, fore);
        // While editing, the reason cell keeps the correction colour even as the rest of its row
        // flashes.
        vasOnline->setBackColor(c, row, c == kReason && edit ? kEditColour : back);
        vasOnline->setFontBold(c, row, first);
    }
    const QColor lapFore = out ? kGreyText : windowText();
    for (int c = 1; c <= vasOnlineLap->maxCols(); ++c) {
        vasOnlineLap->setForeColor(c, lane, lapFore);
        // Two ranges, 3 to 62 and 64 to 67, because column 63 between them repeats the lane
        // number.
        const bool typed = edit && ((c >= kFirstLap && c <= kLastLap) || (c >= kReaction && c <= kTakeOver1 + 2));
        QColor lapBack = typed ? kEditColour : l.entrant.number != 0 ? windowBack() : kNoEntrant;
        // Set last, so that an early take-over stays red while editing. The range test comes first
        // and keeps the index at 0 to 2: column 66 reads entry 1.
        if (c >= kTakeOver1 && c <= kTakeOver1 + 2 && l.earlyTakeOver[size_t(c - kTakeOver1)]) lapBack = kFirstPlace;
        vasOnlineLap->setBackColor(c, lane, lapBack);
    }
}
