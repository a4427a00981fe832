/*
 * Edits one heat at a time: a grid of lanes, a grid with the relay legs of the active lane, and a
 * grid of alternates. GetListUp takes a write mark on the heat, keeps the stored rows in
 * m_asLoaded and shows them; the change handlers check what is typed and raise m_upd or
 * m_hoketuUpd. Exit_SaveData checks the grid, makes sure of the mark and saves against m_asLoaded,
 * and runs for the save button, a change of heat and closing. The mark must be released while
 * m_kumi still names its heat.
 */
#include "competition/frmKSetOrder.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "platform/text/TypedNumber.h"
#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "common/MsgBox.h"
#include "competition/Alternates.h"
#include "setup/FormActivation.h"
#include "competition/HeatCheck.h"
#include "competition/HeatSave.h"
#include "competition/RelayLegs.h"
#include "competition/HeatLoader.h"
#include "competition/LaneEntry.h"
#include "competition/LaneTyping.h"
#include "competition/frmKSetSearch.h"
#include "shell/ChildWindow.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/EditMenu.h"
#include "shell/IProgrammeList.h"
#include "shell/frmMain.h"
#include "swimmers/SwimmerStore.h"
#include "meet/HeatMarkAtSave.h"
#include "meet/ReferenceDate.h"

namespace {

const QString kSearchForm = QStringLiteral("frmKSetSearch");

// The editor activated or loaded last. As a QPointer it turns null when that window is destroyed,
// and goOrderForm then returns null.
QPointer<frmKSetOrder> s_lastActivated;

std::vector<QPointer<frmKSetOrder>>& openEditors() {
    static std::vector<QPointer<frmKSetOrder>> editors;
    return editors;
}

}  // namespace

// Shared by the editors: true while a number picked in the search window is being put into a cell.
// The change handlers read it to move on to the next lane or leg.
bool frmKSetOrder::gbSearchPaste = false;

frmKSetOrder* frmKSetOrder::goOrderForm() { return s_lastActivated.data(); }

int frmKSetOrder::openEditorCount() {
    auto& editors = openEditors();
    editors.erase(std::remove_if(editors.begin(), editors.end(), [](const auto& p) { return p.isNull(); }), editors.end());
    return int(editors.size());
}

frmKSetOrder::frmKSetOrder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetOrder"));
    setWindowTitle(QStringLiteral("ｴﾝﾄﾘｰｵｰﾀﾞｰ登録"));
    buildWidgets(this);
    connectWidgets();
    resize(tw(11400), tw(6165));
    CmdSave->setEnabled(false);  // until a heat is shown
    new FormKeys(this, [this](int key) {
        if (key == Qt::Key_F5) CmdSave_Click();
        else CmdEnd_Click();
        return true;
    }, {Qt::Key_F5, Qt::Key_F10});
    openEditors().push_back(this);
}

// A window destroyed without its close leaves its mark to the owner check: a mark whose
// owner is gone is this program's leaked mark and is taken again by the next editor.
frmKSetOrder::~frmKSetOrder() = default;

void frmKSetOrder::connectWidgets() {
    m_lastGrid = vasData;

    connect(CmdSave, &QPushButton::clicked, this, &frmKSetOrder::CmdSave_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmKSetOrder::CmdEnd_Click);
    connect(HScroll, &QScrollBar::valueChanged, this, &frmKSetOrder::HScroll_Change);
    connect(txtKumi, &QLineEdit::returnPressed, this, [this] { vasData->setFocus(); });
    // editingFinished follows Enter as well as loss of focus, so the handler can run twice for one
    // entry. The second run changes nothing: the scroll bar already has the value.
    connect(txtKumi, &QLineEdit::editingFinished, this, &frmKSetOrder::txtKumi_LostFocus);
    connect(vasData, &SpreadGrid::Change, this, &frmKSetOrder::vasData_Change);
    connect(vasData, &SpreadGrid::LeaveCell, this,
            [this](int c, int r, int nc, int nr, bool*) { vasData_LeaveCell(c, r, nc, nr); });
    connect(vasData, &SpreadGrid::Click, this, &frmKSetOrder::vasData_Click);
    connect(vasData, &SpreadGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) { vasData_KeyDown(key); });
    connect(vasData2, &SpreadGrid::Change, this, &frmKSetOrder::vasData2_Change);
    connect(vasData2, &SpreadGrid::KeyDown, this, [this](int&, Qt::KeyboardModifiers) {
        // Tells a leg number typed at the keyboard from one picked in the search window;
        // vasData2_Change reads and clears it.
        if (vasData2->activeCol() == 1) m_legTyping = true;
    });
    connect(vasData3, &SpreadGrid::Change, this, &frmKSetOrder::vasData3_Change);
    // Lanes and legs share m_upd because the leg numbers are kept in columns of the lane grid; the
    // alternates have their own flag and are written only when it is set.
    vasData->restoreOnRefusal(m_upd);
    vasData2->restoreOnRefusal(m_upd);
    vasData3->restoreOnRefusal(m_hoketuUpd);
    for (SpreadGrid* grid : {vasData2, vasData3})
        connect(grid, &SpreadGrid::LeaveCell, this, [grid](int, int row, int, int newRow, bool*) {
            if (newRow != -1 && newRow != row) markLeftRow(grid, row, newRow);
        });
    for (SpreadGrid* grid : {vasData, vasData3})
        connect(grid, &SpreadGrid::MouseDown, this, [grid](Qt::MouseButton button, Qt::KeyboardModifiers, int c, int r) {
            if (button == Qt::RightButton && glMainForm && glMainForm->editMenu())
                glMainForm->editMenu()->popup(grid->view()->viewport()->mapToGlobal(grid->cellCenter(c, r)));
        });
    for (SpreadGrid* grid : {vasData, vasData2, vasData3}) {
        grid->view()->installEventFilter(this);
        grid->installEventFilter(this);
    }
    txtKumi->installEventFilter(this);
}

// ---------------------------------------------------------------- opening

void frmKSetOrder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again, for instance after the window was hidden, so the load runs once. The
    // flag is set first, so that a show event during Form_Load does not start a second load.
    if (!m_loaded) {
        m_loaded = true;
        // Below the swimmer search, as wide as the main window's client area.
        placeChildWindow(this, QPoint(0, tw(4260)), QSize(0, tw(375 + 4890)));
        Form_Load();
    }
    hookFormActivate(this, m_activationHooked, [this] { Form_Activate(); }, true);
}

void frmKSetOrder::Form_Load() {
    const bool ran = runTrapped(QStringLiteral("Form_Load"), [this] {
        s_lastActivated = this;
        if (!funGetGameSetting(m_gs)) return;
        m_event.referenceDate = meetReferenceDate(m_gs);
        if (m_gs.学校 == 3) showAgeCaptions();
        subComboSet();
        IProgrammeList* list = openProgrammeList();
        const std::optional<ProgrammeListEvent> item = list ? list->currentEvent() : std::nullopt;
        if (!list || list->eventCount() == 0 || !item) {
            MsgBox(QStringLiteral("プログラム登録を行ってください。"), vbOKOnly + vbInformation);
            return;
        }
        showHeatCount(item->text(kListHeats).toInt());
        // Has to be set before GetListUp, because a failure there releases the mark by m_kumi.
        m_kumi = 1;
        setWindowTitle(QStringLiteral("ｴﾝﾄﾘｰｵｰﾀﾞｰ登録(") + item->heading(m_gs.クラス分け) + QStringLiteral(" )"));
        if (!GetListUp(item->uid(), 1)) return;
        if (m_event.relay()) showLegs(1);
        subHoketu();
        growToGrids();
        vasData->setText(0, 0, QStringLiteral("ｺｰｽ"));
        // A heat whose record lines could not be read is not offered: its marks would
        // be made without them.
        if (!funGetProgSetting(m_prog, item->uid(), kByUID)) return dropHeat();
        m_records = subNewRecSet(m_prog, m_event.classUse);
        m_upd = m_hoketuUpd = false;
        if (glMainForm) {
            glMainForm->showForm(kSearchForm);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) glMainForm->mdiArea()->setActiveSubWindow(sub);
        }
    });
    // A failure after GetListUp would leave a heat on screen without its record lines or
    // alternates; it is dropped, which also releases its mark.
    if (!ran && m_heatShown) dropHeat();
}

void frmKSetOrder::Form_Activate() {
    s_lastActivated = this;
    // Settings can change while another window is in front, so they are read again at each
    // activation; if that fails the columns stay as they are.
    if (!funGetGameSetting(m_gs)) return;
    m_event.dantai = m_gs.団体名;
    showSettingColumns(m_gs);
    // The activation has just set the Edit menu for the whole screen; the grid that
    // has the focus narrows it again.
    for (SpreadGrid* grid : {vasData, vasData2, vasData3})
        if (grid->containsFocus()) editMenuFor(grid);
}

void frmKSetOrder::subComboSet() {
    vasData->setCellType(heatcol::Class, -1, CellType::comboBox(SwimmerStore::classItems()));
}

// ---------------------------------------------------------------- loading a heat

bool frmKSetOrder::GetListUp(qint32 lUID, int iKumi) {
    // Expects m_kumi to equal iKumi already, since releaseMark works with m_kumi. Returns true
    // when the heat is on screen, even if another holder has its mark; on a failure dropHeat
    // empties the window and gives back a mark just taken.
    try {
        if (!loadHeatEvent(lUID, m_event)) {
            dropHeat();
            return false;
        }
        vasData2->setVisible(m_event.relay());
        showLapColumns(m_event.lapColumns());
        // Done means the mark is held and must be released, Refused means another holder has it,
        // and with another result neither flag is set. A refused heat can still be edited;
        // m_markRefused goes to the mark check at the save.
        const WriteMarkResult mark = funWriteMark(1016, true, lUID, iKumi, m_markOwner);
        m_markHeld = mark == WriteMarkResult::Done;
        m_markRefused = mark == WriteMarkResult::Refused;
        // The stored rows first: a save in between makes the save ask, never miss it.
        m_asLoaded = loadHeatAsLoaded(m_event, iKumi);
        showHeat(m_asLoaded.lanes);
        m_heatShown = true;
        CmdSave->setEnabled(true);
        // A take that stopped has told why itself: only a mark another holder has is named so.
        if (mark == WriteMarkResult::Refused)
            MsgBox(QStringLiteral("他の処理でこの組を編集中です。ご確認ください。"), vbOKOnly + vbCritical);
        return true;
    } catch (const ShownFailure&) {
        dropHeat();  // the look-up has told why
    } catch (const DbError& e) {
        dropHeat();
        MsgBox(QStringLiteral("[GetListUp:%1]%2").arg(e.number()).arg(e.description()), vbOKOnly + vbCritical);
    }
    return false;
}

// Puts the window into a state from which nothing can be saved: with m_heatShown false
// Exit_SaveData stops at once, and the cleared flags leave no edits pending. A default
// HeatAsLoaded empties the lane grid.
void frmKSetOrder::dropHeat() {
    m_heatShown = false;
    CmdSave->setEnabled(false);
    m_asLoaded = HeatAsLoaded();
    showHeat(m_asLoaded.lanes);
    vasData2->hide();
    vasData3->setMaxRows(0);
    vasData3->hide();
    m_upd = m_hoketuUpd = false;
    releaseMark();
}

void frmKSetOrder::showHeat(const HeatRows& rows) {
    showLanes(rows);
    // Index 0 is left unused so that the lane number is the index: 8 lanes need 9 entries.
    // vasData_Change and vasDel keep the list in step with the grid.
    m_numbers = QStringList(rows.laneCount() + 1);
    for (int lane = 1; lane <= rows.laneCount(); ++lane) m_numbers[lane] = rows.lane(lane)[heatcol::Number];
}

void frmKSetOrder::releaseMark() {
    // A second call does nothing. The mark is given back with the UID and heat it was taken with,
    // so call this before changing m_event or m_kumi.
    if (!m_markHeld) return;
    DBWrite_Check(1016, false, m_event.uid, m_kumi, m_markOwner);
    m_markHeld = false;
}

// ---------------------------------------------------------------- heat navigation

void frmKSetOrder::HScroll_Change(int value) {
    if (m_navigating || value == m_kumi) return;
    // Read before closeWithChanges, because saving or discarding clears the flags.
    const bool edited = changed();
    // False means the heat is not to be left, for instance because Exit_SaveData stopped; the old
    // number is shown again and the mark is kept.
    if (!closeWithChanges(edited, [this] { return Exit_SaveData(); }, [this] { m_upd = m_hoketuUpd = false; })) {
        showHeatNumber(m_kumi);
        return;
    }
    if (edited) vasData->setFocus();
    // The order matters: release the old heat's mark, then change m_kumi, then let GetListUp take
    // the new one.
    releaseMark();
    m_kumi = value;
    txtKumi->setText(QString::number(value));
    if (!GetListUp(m_event.uid, m_kumi)) return;
    if (m_event.relay()) showLegs(1);
    subHoketu();
    growToGrids();
}

void frmKSetOrder::txtKumi_LostFocus() {
    // Accepts a whole number from 1 to the count of heats and within the bar's range; with 5
    // heats, typing 6 brings back the current number.
    const std::optional<qint32> heat = readTypedNumber(txtKumi->text()).whole();
    const int heats = txtMax->text().toInt();
    if (!heat || *heat < 1 || *heat > heats || *heat > HScroll->maximum()) {
        txtKumi->setText(QString::number(m_kumi));
        return;
    }
    HScroll->setValue(*heat);
}

// ---------------------------------------------------------------- save and close

bool frmKSetOrder::GetCheck(HeatRows* checked) {
    return runTrapped(QStringLiteral("GetCheck"), [&] {
        HeatCheckInput in = checkInput(m_event);
        // checkHeat may change the times in in.lanes; this copy of the rows as typed gives
        // showCheckedTimes both versions.
        const HeatRows typed = in.lanes;
        const HeatFault fault = checkHeat(in);
        showCheckedTimes(typed, in.lanes);
        if (!fault) {
            if (m_event.relay()) showLegs(std::max(1, vasData->activeRow()));
            if (checked) *checked = std::move(in.lanes);
            return true;
        }
        switch (fault.grid) {
        case HeatFault::Lanes:
            MsgBox(fault.message, vbOKOnly, QStringLiteral("[Warning]"));
            vasData->setFocus();
            vasData->setActiveCell(fault.col, fault.row);
            break;
        case HeatFault::Legs:
            // fault.lane is the lane and fault.row the leg in it. The leg grid shows one lane at a
            // time, so the lane is made active and its legs shown before the cursor goes to the
            // leg.
            vasData_Click(vasData->activeCol(), vasData->activeRow());
            markActive(vasData, vasData->activeRow(), Qt::white);
            markActive(vasData, fault.lane, kMarkLeft);
            vasData->setActiveCell(heatcol::Number, fault.lane);
            showLegs(fault.lane);
            markActive(vasData2, vasData2->activeRow(), Qt::white);
            vasData2->setFocus();
            vasData2->setActiveCell(1, fault.row);
            markActive(vasData2, fault.row, kMarkLeft);
            MsgBox(fault.message, vbOKOnly, QStringLiteral("[Warning]"));
            break;
        default:
            MsgBox(fault.message, vbOKOnly, QStringLiteral("[Warning]"));
            vasData3->setFocus();
            vasData3->setActiveCell(fault.col, fault.row);
            break;
        }
        return false;
    });
}

HeatSaveInput frmKSetOrder::saveInput() const {
    HeatSaveInput in;
    in.event = m_event;
    in.heat = m_kumi;
    in.lanes = m_saveRows ? *m_saveRows : laneRows();
    // Alternates are written when they were edited and their grid is on offer. isHidden is true
    // when the grid itself was hidden, whereas isVisible would also depend on its parents.
    in.writeAlternates = m_hoketuUpd && !vasData3->isHidden();
    if (in.writeAlternates) in.alternates = alternatesToSave();
    return in;
}

bool frmKSetOrder::GetUpdate() {
    return runTrapped(QStringLiteral("GetUpdate"), [this] {
        const HeatSaveInput in = saveInput();
        // Saves against the rows as loaded, so that a change stored meanwhile by someone else can
        // be noticed. An answer other than Saved leaves the edit flags set, and the edits can be
        // saved again.
        if (saveHeat(in, m_asLoaded) != GuardedSave::Saved) return false;
        // Each alternate's row keeps the lane it is stored at now.
        if (in.writeAlternates && m_asLoaded.alternatesRead) showAlternateLanes(m_asLoaded.alternates);
        m_upd = m_hoketuUpd = false;
        return true;
    });
}

// The programme list shows the event edited here as stored now ("済" under 班組 and,
// once a time is saved, under 記録), found by its UID.
void frmKSetOrder::markSaved() {
    if (IProgrammeList* list = openProgrammeList()) list->eventStored(m_event.uid);
}

// Returns true only when the heat was written. The order is check, mark on this heat, mark on heat
// 1 if needed, then write, so a faulty grid or a refused mark stops it before anything is stored.
bool frmKSetOrder::Exit_SaveData() {
    if (!m_heatShown) return false;  // nothing was read, so nothing is written
    HeatRows checked;
    if (!GetCheck(&checked)) return false;
    // Under the heat's mark, or over another holder's on the operator's Yes.
    if (takeHeatMarkAtSave(m_event.uid, m_kumi, m_markOwner, m_markHeld, m_markRefused, []() -> std::optional<bool> {
            return MsgBox(heatWriteOverQuestion(), vbYesNo + vbCritical) == vbYes;
        }) != HeatMarkAtSave::Write)
        return false;
    // The alternates stand under heat 1: written from another heat only under its mark.
    const bool alternates = m_hoketuUpd && !vasData3->isHidden();
    // Heat 1 itself is covered by its own mark. From heat 3 with edited alternates, a second mark
    // is taken on heat 1 for the length of the save.
    const bool heatOneMark = alternates && m_kumi != 1;
    if (heatOneMark) {
        const WriteMarkResult heatOne = funWriteMark(1016, true, m_event.uid, 1, m_markOwner);
        if (heatOne != WriteMarkResult::Done) {
            if (heatOne == WriteMarkResult::Refused)
                MsgBox(QStringLiteral("他の処理で1組を編集中のため、補欠選手は登録できません。ご確認ください。"),
                       vbOKOnly + vbCritical);
            return false;
        }
    }
    // Releases heat 1 at each way out from here, a failed save included; the mark on the edited
    // heat is kept, as that heat stays open.
    const auto heatOneRelease = qScopeGuard([this, heatOneMark] {
        if (heatOneMark) DBWrite_Check(1016, false, m_event.uid, 1, m_markOwner);
    });
    // The grid as checked, read once for the whole save (it does not change while the
    // save runs).
    m_saveRows = std::move(checked);
    // Without the reset a later saveInput would take these rows instead of what the grid then
    // shows.
    const auto forget = qScopeGuard([this] { m_saveRows.reset(); });
    if (!GetUpdate()) return false;  // declined, or failed and said why: the edits are still to be saved
    markSaved();
    return true;
}

void frmKSetOrder::CmdSave_Click() {
    if (Exit_SaveData()) MsgBox(QStringLiteral("入力内容を保存しました"), vbOKOnly + vbInformation);
}

void frmKSetOrder::CmdEnd_Click() { closeScreen(this); }

void frmKSetOrder::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open with its edits. releaseMark waits until after this
    // question, since the save runs under the mark.
    if (!closeWithChanges(changed(), [this] { return Exit_SaveData(); },
                          [this] { m_upd = m_hoketuUpd = false; })) {
        event->ignore();
        return;
    }
    releaseMark();
    event->accept();
    // The search window goes with the last editor.
    openEditors().erase(std::remove(openEditors().begin(), openEditors().end(), QPointer<frmKSetOrder>(this)),
                        openEditors().end());
    // This window has been taken out of the list by hand: its QPointer stays set until it is
    // destroyed, and the count would otherwise include it.
    if (openEditorCount() == 0 && glMainForm)
        if (QWidget* search = glMainForm->findForm(kSearchForm)) glMainForm->closeForm(search);
}

void frmKSetOrder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeWidgets(width(), height());
}

void frmKSetOrder::growToGrids() {
    placeWidgets(width(), height());
    growWindowToGrids(this);
}

// ---------------------------------------------------------------- lane grid

bool frmKSetOrder::eventFilter(QObject* watched, QEvent* event) {
    // The heat box selects its whole text however it gets the focus, so that a heat typed
    // replaces the one shown. The first click after the focus came (with the focus, or
    // into the box that took it as the screen opened) keeps it so: the text is selected
    // again once the click is done, whatever the press did with the caret.
    if (watched == txtKumi) {
        switch (event->type()) {
        case QEvent::FocusIn:
            txtKumi->selectAll();
            m_kumiFocusNew = true;
            break;
        case QEvent::MouseButtonPress:
            // True for the first press after the focus came; exchange clears the mark in the same
            // step, so a second click places the caret as usual.
            m_kumiClicked = std::exchange(m_kumiFocusNew, false);
            if (m_kumiClicked) txtKumi->deselect();  // a press into the selection would start a drag
            break;
        case QEvent::MouseButtonRelease:
            if (std::exchange(m_kumiClicked, false)) txtKumi->selectAll();
            break;
        case QEvent::KeyPress:
        case QEvent::FocusOut:
            m_kumiFocusNew = m_kumiClicked = false;
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (SpreadGrid* grid : {vasData, vasData2, vasData3}) {
            if (watched != grid && watched != grid->view()) continue;
            if (event->type() == QEvent::FocusIn) {
                // Set when focus arrives and kept when it leaves, so the Edit menu and the search
                // window still know the grid last worked in.
                m_lastGrid = grid;
                editMenuFor(grid);
            }
            markFocus(grid, event->type() == QEvent::FocusIn);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmKSetOrder::vasData_LeaveCell(int, int row, int, int newRow) {
    if (newRow == -1 || newRow == row) return;
    // Whitens the whole stretch between the two rows: from row 2 to row 5, rows 2 to 5 are cleared
    // before 5 is marked.
    for (int r = std::min(row, newRow); r <= std::max(row, newRow); ++r) markActive(vasData, r, Qt::white);
    markActive(vasData, newRow, kMarkFocus);
    if (!m_event.relay()) return;
    showLegs(newRow);
    // The new lane's legs are typed from leg 1, not at the leg the lane before was left at.
    markActive(vasData2, vasData2->activeRow(), Qt::white);
    vasData2->setActiveCell(1, 1);
    markActive(vasData2, 1, kMarkLeft);
}

void frmKSetOrder::vasData_KeyDown(int& key) {
    // Delete inside a cell being edited belongs to its text; otherwise it clears lanes. Setting
    // key to 0 marks it as used up.
    if (key == Qt::Key_Delete && !vasData->isEditing()) {
        vasDel();
        key = 0;
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_event.relay() && vasData->activeCol() < 6) {
        // On to the team's legs; losing the focus marks the lane row.
        vasData2->setFocus();
        key = 0;
    }
}

int frmKSetOrder::fullLapColumn() const { return fullDistanceLapColumn(m_event.lapColumns()); }

void frmKSetOrder::vasData_Change(int col, int row, CellAnswer* answer) {
    using namespace heatcol;
    runTrapped(QStringLiteral("vasData_Change"), [&] {
        m_upd = true;
        HeatRows lanes = laneRows();
        if (row < 1 || row > lanes.laneCount()) return;
        HeatLane& lane = lanes.lane(row);
        // A refused number or time: the lane keeps what it had.
        if (col == Number && laneHoldingNumber(lanes, row, lane[Number]) != 0) {
            MsgBox(QStringLiteral("その選手はすでにエントリーされています"), vbOKOnly + vbInformation);
            *answer = CellAnswer::Refused;
            return;
        }
        if (col == Number) {
            // The look-up fills in the row itself, so this branch does not write lane back. The
            // tie mark belonged to the entrant before and is cleared.
            if (!GetSensyuListUp(row, vasData)) {
                *answer = CellAnswer::Refused;  // told why
                return;
            }
            vasData->setText(TieMark, row, QString());
            if (row < m_numbers.size()) m_numbers[row] = vasData->text(Number, row);
            vasData_Click(Number, row);
        } else {
            const LaneTyped typed = applyTypedCell(lane, col, fullLapColumn());
            if (typed == LaneTyped::TimeRefused) {
                MsgBox(QStringLiteral("入力範囲外です。"), vbOKOnly + vbInformation, QStringLiteral("タイム入力チェック"));
                *answer = CellAnswer::Refused;
                return;
            }
            for (int c = 1; c <= Count; ++c) vasData->setText(c, row, lane[c]);
        }
        vasData->setText(PrintMark, row, QString());
        const QString n = vasData->text(Number, row).trimmed();
        if (!n.isEmpty() && n != QStringLiteral("0")) subNewRecMark(row);
        // A picked number moves the cursor on, so the next pick fills the next lane; at the last
        // lane it stays.
        if (gbSearchPaste && row < vasData->maxRows()) vasData->setActiveCell(Number, row + 1);
    });
    // A number picked in the search window is taken once, whatever became of it.
    gbSearchPaste = false;
}

void frmKSetOrder::vasData_Click(int col, int row) {
    // A relay team's affiliation lists its swimmers for the legs.
    if (!m_event.relay() || col >= heatcol::Class || row < 1 || !glMainForm) return;
    const QString affiliation = vasData->text(heatcol::Affiliation, row).trimmed();
    if (affiliation.isEmpty()) return;
    if (auto* search = qobject_cast<frmKSetSearch*>(glMainForm->findForm(kSearchForm))) {
        search->cmbSt->setEditText(affiliation);
        search->GetListUp();
    }
}

void frmKSetOrder::subNewRecMark(int row) {
    using namespace heatcol;
    const LaneMarkInput in = laneMarkInput(laneRow(row), {m_event.uid, m_kumi, row},
                                           splitLapColumn(m_event.relay(), m_event.metres), m_event.relay(), m_prog.日付);
    const bool twoPasses = m_event.relay() || (m_prog.iKindSort == 1 && m_prog.iDisSort == 7);
    // The leading :: is needed to reach the free function, because the member of the same name
    // would be found first. m_records comes from Form_Load and serves the heats of the event.
    const LaneMarks marks = ::subNewRecMark(m_records, in, m_event.classUse, m_event.relay(), twoPasses);
    vasData->setText(PrintMark, row, marks.print);
    vasData->setText(BoardMark, row, marks.board);
    vasData->setText(SplitMark, row, marks.split);
}

bool frmKSetOrder::GetSensyuListUp(int row, SpreadGrid* grid) {
    using namespace heatcol;
    // Shared by the lane and alternate grids. False means that the number is refused; a row with
    // no entrant found is still shown and returns true. A different sex or a missing earlier
    // result brings a message, but the entrant is taken.
    return runTrapped(QStringLiteral("GetSensyuListUp"), [&] {
        const LaneEntry entry = lookUpLaneEntry(m_event, grid->text(Number, row));
        if (entry.unknownNumber) {
            MsgBox(unknownNumberRefusal(), vbOKOnly, QStringLiteral("[Warning]"));
            return false;
        }
        if (!entry.found) {
            showEntrant(grid, row, entry, false, false);
            return true;
        }
        if (entry.sexDiffers) {
            MsgBox(QStringLiteral("性別が一致しません。確認して下さい。"), vbOKOnly + vbInformation);
            grid->setFocus();
        }
        showEntrant(grid, row, entry, grid == vasData, m_event.relay());
        if (entry.noPreviousResult) {
            MsgBox(QStringLiteral("該当選手は予選競技に参加していません。"), vbOKOnly, QStringLiteral("[Warning]"));
            grid->setFocus();
        }
        return true;
    });
}

void frmKSetOrder::vasDel() {
    if (clearLaneBlock()) m_upd = true;
    for (int r = 1; r <= vasData->maxRows() && r < m_numbers.size(); ++r)
        if (vasData->text(heatcol::Number, r).trimmed().isEmpty()) m_numbers[r] = QString();
}

void frmKSetOrder::pasteSearchNumber(const QString& number) {
    // Set before pasteText, because the change handlers it sets off read the flag; cleared again
    // after, since vasData2_Change does not clear it.
    gbSearchPaste = true;
    // A relay takes a picked swimmer into the legs, whichever grid had the focus last.
    SpreadGrid* grid = m_event.relay() ? vasData2 : m_lastGrid.data();
    if (grid && grid->activeRow() >= 1) {
        grid->setActiveCell(heatcol::Number, grid->activeRow());
        grid->pasteText(heatcol::Number, grid->activeRow(), number, true);
    }
    gbSearchPaste = false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    if (grid) grid->setFocus();
}

// ---------------------------------------------------------------- relay legs

void frmKSetOrder::subSensyu(int col, int row, int legRow) {
    // Shows one leg from the number kept in the lane grid; the leg grid stores nothing of its own.
    runTrapped(QStringLiteral("subSensyu"), [&] {
        showLegRow(legRow, legRowOf(m_event, vasData->text(col, row)), m_event.school == 3);
    });
}

void frmKSetOrder::showLegs(int lane) {
    if (lane < 1 || lane > vasData->maxRows()) return;
    for (int leg = 1; leg <= 4; ++leg) subSensyu(heatcol::Leg1 + leg - 1, lane, leg);
}

void frmKSetOrder::vasData2_Change(int col, int row, CellAnswer* answer) {
    runTrapped(QStringLiteral("vasData2_Change"), [&] {
        m_upd = true;
        if (col != 1 || row < 1 || row > 4) return;
        // The leg belongs to the active lane. Its number is written back there below, as showLegs
        // reads legs from the lane grid and would otherwise bring back the old one.
        const int lane = vasData->activeRow();
        if (lane < 1) return;
        const int legCol = heatcol::Leg1 + row - 1;
        const LegEntry entry = enterLeg(m_event, m_gs.選手エントリーチェック, vasData2->text(1, row));
        switch (entry.verdict) {
        case LegEntry::Cleared:
            for (int c = 1; c <= 3; ++c) vasData2->setText(c, row, QString());
            vasData->setText(legCol, lane, QString());
            return;
        case LegEntry::Refused:
            MsgBox(entry.message, vbOKOnly, QStringLiteral("[Warning]"));
            *answer = CellAnswer::Refused;  // the leg keeps the swimmer it had
            return;
        case LegEntry::Taken:
            if (!entry.message.isEmpty()) {
                MsgBox(entry.message, vbOKOnly, QStringLiteral("[Warning]"));
                vasData2->setFocus();
            }
            break;
        }
        vasData->setText(legCol, lane, entry.cells.number);
        showLegRow(row, entry.cells, m_event.school == 3);
        // A key press may be followed by a pick instead of a typed number, so gbSearchPaste
        // overrules the flag. After typing, the row mark is not moved on here.
        const bool typed = m_legTyping && !gbSearchPaste;
        m_legTyping = false;
        if (typed) return;
        // Picked in the search window: the next pick goes to the next leg (the last
        // leg stays where it is).
        moveRowMark(vasData2, row, std::min(row + 1, 4));
    });
}

// ---------------------------------------------------------------- alternates

void frmKSetOrder::subHoketu() {
    const bool read = runTrapped(QStringLiteral("subHoketu"), [this] {
        vasData3->setMaxRows(0);
        vasData3->setVisible(alternatesShown(m_event, m_kumi, !vasData3->isHidden()));
        loadAlternatesAsLoaded(m_event, m_asLoaded);
        showAlternates(m_asLoaded.alternates, m_event.school == 3);
    });
    if (read) return;
    // Alternates that could not be read are not offered: a save must not replace
    // stored alternates with what the screen never showed.
    m_asLoaded.alternatesRead = false;
    // Hiding the grid matters as well: saveInput writes alternates only from a grid that is not
    // hidden.
    vasData3->setMaxRows(0);
    vasData3->hide();
}

void frmKSetOrder::vasData3_Change(int col, int row, CellAnswer* answer) {
    runTrapped(QStringLiteral("vasData3_Change"), [&] {
        if (col == altcol::Number) {
            vasData3->setText(altcol::TieMark, row, QString());
            // An alternate that could not be looked up (told why) is not kept half-shown:
            // the row keeps what it had.
            const bool found = GetSensyuListUp(row, vasData3);
            gbSearchPaste = false;
            if (!found) {
                *answer = CellAnswer::Refused;
                return;
            }
        }
        // Raised after the look-up, so this line does not count a refused number as an edit.
        m_hoketuUpd = true;
        // Keeps a blank row at the end for the next entry: filling row 3 of 3 adds row 4.
        if (row == vasData3->maxRows() && !vasData3->text(col, row).trimmed().isEmpty())
            vasData3->setMaxRows(row + 1);
    });
}

// ---------------------------------------------------------------- Edit menu

SpreadGrid* frmKSetOrder::editMenuGrid(Command command) { return editMenuGridFor(command, m_lastGrid); }

void frmKSetOrder::editMenuFor(SpreadGrid* grid) {
    if (glMainForm) offerEditMenu(glMainForm->editMenu(), grid);
}

void frmKSetOrder::editMenuDone(Command, SpreadGrid* grid) {
    // Edits made through the menu are flagged here, so that they count as changes still to be
    // saved.
    if (grid == vasData) m_upd = true;
    if (grid == vasData3) m_hoketuUpd = true;
}

EditMenuTarget::DeleteKind frmKSetOrder::editMenuDeleteKind(SpreadGrid* grid) {
    return grid == vasData ? DeleteKind::Screen : DeleteKind::HideRows;
}

void frmKSetOrder::editMenuDelete(SpreadGrid* grid) {
    // Clearing lanes goes through vasDel, which also updates m_numbers; for the other grids
    // nothing is done here.
    if (grid == vasData) vasDel();
}

bool frmKSetOrder::editMenuChecksPasteColumn(SpreadGrid* grid) { return grid == vasData; }
