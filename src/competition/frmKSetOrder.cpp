#include "competition/frmKSetOrder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include "common/TypedNumber.h"
#include "common/WidestTexts.h"
#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "competition/Alternates.h"
#include "competition/FormActivation.h"
#include "competition/HeatCheck.h"
#include "competition/HeatSave.h"
#include "competition/RelayLegs.h"
#include "competition/HeatLoader.h"
#include "competition/LaneEntry.h"
#include "competition/frmKSetSearch.h"
#include "shell/ChildWindow.h"
#include <QComboBox>
#include "platform/db/DbLayer.h"
#include "platform/db/Transaction.h"
#include "platform/grid/GridRowsHeight.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/EditMenu.h"
#include "shell/IProgrammeList.h"
#include "shell/frmMain.h"
#include "meet/ReferenceDate.h"
#include "meet/ResultStatus.h"

namespace {

const QColor kMarkFocus(128, 255, 255);  // &HFFFF80
const QColor kMarkLeft(255, 128, 255);   // &HFF80FF
const QColor kSilver(192, 192, 192);
const QString kSearchForm = QStringLiteral("frmKSetSearch");

QPointer<frmKSetOrder> s_lastActivated;

// The stored rows of the event's alternates (heat 1, lanes 50 and up).
RowsAsLoaded storedAlternates(qint32 uid) { return readHeatRows(uid, 1, kFirstAlternateLane, 32767); }
std::vector<QPointer<frmKSetOrder>>& openEditors() {
    static std::vector<QPointer<frmKSetOrder>> editors;
    return editors;
}

}  // namespace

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
    buildControls();
    resize(tw(11400), tw(6165));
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

void frmKSetOrder::buildControls() {
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setGeometry(0, 0, tw(2175), tw(375));
    HScroll->setRange(1, 1);
    txtKumi = new QLineEdit(this);
    txtKumi->setObjectName(QStringLiteral("txtKumi"));
    txtKumi->setGeometry(tw(2280), 0, tw(495), tw(375));
    txtKumi->setAlignment(Qt::AlignRight);
    txtKumi->setMaxLength(2);
    auto* lblTitle = new QLabel(QStringLiteral("/"), this);
    lblTitle->setGeometry(tw(2760), tw(45), tw(375), tw(330));
    lblTitle->setAlignment(Qt::AlignCenter);
    txtMax = new QLineEdit(this);
    txtMax->setGeometry(tw(3120), 0, tw(495), tw(375));
    txtMax->setReadOnly(true);
    txtMax->setAlignment(Qt::AlignRight);
    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), this);
    CmdSave->setGeometry(tw(6840), 0, tw(1365), tw(375));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setGeometry(tw(9000), 0, tw(1365), tw(375));
    vasData = new SpreadGrid(this);
    vasData->setObjectName(QStringLiteral("vasData"));
    vasData2 = new SpreadGrid(this);
    vasData2->setObjectName(QStringLiteral("vasData2"));
    vasData3 = new SpreadGrid(this);
    vasData3->setObjectName(QStringLiteral("vasData3"));
    vasData2->setMaxCols(3);
    vasData2->setMaxRows(4);
    vasData2->setText(1, 0, QStringLiteral("登録№"));
    vasData2->setText(2, 0, QStringLiteral("氏名"));
    vasData2->setText(3, 0, QStringLiteral("学年"));
    vasData2->setCellType(1, -1, CellType::integer(0, 99999999));
    for (int c : {2, 3}) vasData2->setCellType(c, -1, CellType::staticText());
    vasData2->hide();
    shapeLaneGrid();
    shapeAlternatesGrid();
    m_lastGrid = vasData;

    connect(CmdSave, &QPushButton::clicked, this, &frmKSetOrder::CmdSave_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmKSetOrder::CmdEnd_Click);
    connect(HScroll, &QScrollBar::valueChanged, this, &frmKSetOrder::HScroll_Change);
    connect(txtKumi, &QLineEdit::returnPressed, this, [this] { vasData->setFocus(); });
    connect(txtKumi, &QLineEdit::editingFinished, this, &frmKSetOrder::txtKumi_LostFocus);
    connect(vasData, &SpreadGrid::Change, this, &frmKSetOrder::vasData_Change);
    connect(vasData, &SpreadGrid::LeaveCell, this,
            [this](int c, int r, int nc, int nr, bool*) { vasData_LeaveCell(c, r, nc, nr); });
    connect(vasData, &SpreadGrid::Click, this, &frmKSetOrder::vasData_Click);
    connect(vasData, &SpreadGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers) { vasData_KeyDown(key); });
    connect(vasData, &SpreadGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int c, int r) {
        if (button == Qt::RightButton && glMainForm && glMainForm->editMenu())
            glMainForm->editMenu()->popup(vasData->view()->viewport()->mapToGlobal(vasData->cellCenter(c, r)));
    });
    connect(vasData2, &SpreadGrid::Change, this, &frmKSetOrder::vasData2_Change);
    connect(vasData2, &SpreadGrid::KeyDown, this, [this](int&, Qt::KeyboardModifiers) {
        if (vasData2->activeCol() == 1) m_legTyping = true;
    });
    connect(vasData3, &SpreadGrid::Change, this, &frmKSetOrder::vasData3_Change);
    for (SpreadGrid* grid : {vasData2, vasData3})
        connect(grid, &SpreadGrid::LeaveCell, this, [this, grid](int, int row, int, int newRow, bool*) {
            if (newRow == -1 || newRow == row) return;
            markActive(grid, row, Qt::white);
            markActive(grid, newRow, kMarkFocus);
        });
    connect(vasData3, &SpreadGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int c, int r) {
        if (button == Qt::RightButton && glMainForm && glMainForm->editMenu())
            glMainForm->editMenu()->popup(vasData3->view()->viewport()->mapToGlobal(vasData3->cellCenter(c, r)));
    });
    for (SpreadGrid* grid : {vasData, vasData2, vasData3}) {
        grid->view()->installEventFilter(this);
        grid->installEventFilter(this);
    }
}

void frmKSetOrder::shapeLaneGrid() {
    using namespace heatcol;
    vasData->setMaxCols(Count);
    static const char* const kCaptions[] = {"登録№", "氏名", "所属", "加盟Or団体", "学年", "ｸﾗｽ", "ｴﾝﾄﾘｰﾀｲﾑ",
                                            "ﾀｲﾑ", "同ﾀｲﾑ", "新記録", "事由", "失格泳者"};
    static const double kWidths[] = {5.25, 12, 11.62, 5.75, 4.75, 12, 7.75, 7.87, 5.37, 7.37, 9.5, 6.75};
    for (int c = 1; c <= DqLeg; ++c) {
        vasData->setText(c, 0, QString::fromUtf8(kCaptions[c - 1]));
        vasData->setColWidth(c, kWidths[c - 1]);
    }
    vasData->setCellType(Number, -1, CellType::integer(1, 99999999));
    for (int c : {Name, Affiliation, Body, School, TieMark, PrintMark}) {
        vasData->setCellType(c, -1, CellType::staticText());
        vasData->setBackColor(c, -1, kSilver);
    }
    vasData->setCellType(EntryTime, -1, CellType::edit(8));
    vasData->setCellType(Goal, -1, CellType::edit(8));
    vasData->setCellType(Status, -1, CellType::comboBox(statusItems()));
    vasData->setCellType(DqLeg, -1, CellType::comboBox(dqLegItems()));
    for (int c = FirstLap; c <= LastLap; ++c) {
        vasData->setCellType(c, -1, CellType::edit(60));
        vasData->setColWidth(c, c == FirstLap ? 6.75 : 7.12);
        vasData->fitColWidth(c, widest::time());
    }
    // Wide enough for what the cells hold: times to the hundredth, a record mark,
    // names and classes.
    for (int c : {EntryTime, Goal, TieMark}) vasData->fitColWidth(c, widest::time());
    vasData->fitColWidth(PrintMark, widest::wide(5));
    for (int c : {Name, Affiliation}) vasData->fitColWidth(c, widest::wide(widest::kName));
    vasData->fitColWidth(Class, widest::coded(widest::kClass));
    for (int c = Leg1; c <= Count; ++c) vasData->setColHidden(c, true);
}

void frmKSetOrder::shapeAlternatesGrid() {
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

// ---------------------------------------------------------------- opening

void frmKSetOrder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        // Below the swimmer search, as wide as the main window's client area.
        placeChildWindow(this, QPoint(0, tw(4260)), QSize(0, tw(375 + 4890)));
        Form_Load();
    }
    hookFormActivate(this, m_activationHooked, [this] { Form_Activate(); }, true);
}

void frmKSetOrder::Form_Load() {
    try {
        s_lastActivated = this;
        if (!funGetGameSetting(m_gs)) return;
        m_event.referenceDate = meetReferenceDate(m_gs);
        if (m_gs.学校 == 3) {
            vasData->setText(heatcol::School, 0, QStringLiteral("年齢"));
            vasData2->setText(3, 0, QStringLiteral("年齢"));
            vasData3->setText(altcol::School, 0, QStringLiteral("年齢"));
        }
        subComboSet();
        IProgrammeList* list = openProgrammeList();
        const std::optional<ProgrammeListEvent> item = list ? list->currentEvent() : std::nullopt;
        if (!list || list->eventCount() == 0 || !item) {
            MsgBox(QStringLiteral("プログラム登録を行ってください。"), vbOKOnly + vbInformation);
            return;
        }
        const int heats = item->text(kListHeats).toInt();
        {
            const QSignalBlocker block(HScroll);
            HScroll->setRange(1, std::max(1, heats));
            HScroll->setValue(1);
        }
        m_kumi = 1;
        txtKumi->setText(QStringLiteral("1"));
        txtMax->setText(QString::number(heats));
        QString caption = QStringLiteral("ｴﾝﾄﾘｰｵｰﾀﾞｰ登録(");
        for (int c = kListEventNumber; c <= kListRound; ++c) caption += u' ' + item->text(c);
        if (m_gs.クラス分け) caption += u' ' + item->text(kListClass);
        setWindowTitle(caption + QStringLiteral(" )"));
        if (!GetListUp(item->uid(), 1)) return;
        if (m_event.relay()) showLegs(1);
        subHoketu();
        growToGrids();
        vasData->setText(0, 0, QStringLiteral("ｺｰｽ"));
        funGetProgSetting(m_prog, item->uid(), kByUID);
        m_records = subNewRecSet(m_prog, m_event.classUse);
        m_upd = m_hoketuUpd = false;
        if (glMainForm) {
            glMainForm->showForm(kSearchForm);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) glMainForm->mdiArea()->setActiveSubWindow(sub);
        }
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("Form_Load"), e.number(), e.description());
    }
}

void frmKSetOrder::Form_Activate() {
    s_lastActivated = this;
    if (!funGetGameSetting(m_gs)) return;
    vasData->setColHidden(heatcol::Class, !m_gs.クラス分け);
    m_event.dantai = m_gs.団体名;
    vasData->setColHidden(heatcol::Body, m_gs.団体名 == 3);
    vasData3->setColHidden(altcol::Class, !m_gs.クラス分け);
    vasData3->setColHidden(altcol::Body, m_gs.団体名 == 3);
    if (m_gs.団体名 == 1) {
        vasData->setText(heatcol::Body, 0, QStringLiteral("加盟"));
        vasData3->setText(altcol::Body, 0, QStringLiteral("加盟"));
    } else if (m_gs.団体名 == 2) {
        vasData->setText(heatcol::Body, 0, QStringLiteral("団体"));
        vasData3->setText(altcol::Body, 0, QStringLiteral("団体"));
    }
    // The activation has just set the Edit menu for the whole screen; the grid that
    // has the focus narrows it again.
    for (SpreadGrid* grid : {vasData, vasData2, vasData3})
        if (grid->containsFocus()) editMenuFor(grid);
}

void frmKSetOrder::subComboSet() {
    QStringList items;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        items << rs.Fields(0).Value().toString() + u':' + vbRTrim(rs.Fields(1).Value().toString());
    vasData->setCellType(heatcol::Class, -1, CellType::comboBox(items));
}

// ---------------------------------------------------------------- loading a heat

bool frmKSetOrder::GetListUp(qint32 lUID, int iKumi) {
    try {
        if (!loadHeatEvent(lUID, m_event)) return false;
        vasData2->setVisible(m_event.relay());
        const int n = m_event.lapColumns();
        for (int k = 1; k <= 60; ++k) {
            const int col = 12 + k;
            vasData->setColHidden(col, k > n || k == n);
            vasData->setText(col, 0, k > n ? QString() : lapCaption(col));
        }
        m_markHeld = DBWrite_Check(1016, true, lUID, iKumi, m_markOwner);
        if (!m_markHeld) MsgBox(QStringLiteral("他の処理でこの組を編集中です。ご確認ください。"), vbOKOnly + vbCritical);
        // The stored rows first: a save in between makes the save ask, never miss it.
        m_storedLanes = readHeatRows(lUID, iKumi, 1, kFirstAlternateLane - 1);
        m_loadedLanes = loadHeatLanes(m_event, iKumi);
        showLanes(m_loadedLanes);
        return true;
    } catch (const DbError& e) {
        // No lanes stand for a heat that could not be read (the heat shown before
        // included), so that a save writes none into it.
        m_loadedLanes = HeatRows();
        m_storedLanes = RowsAsLoaded();
        showLanes(m_loadedLanes);
        MsgBox(QStringLiteral("[GetListUp:%1]%2").arg(e.number()).arg(e.description()), vbOKOnly + vbCritical);
        return false;
    }
}

void frmKSetOrder::showLanes(const HeatRows& rows) {
    vasData->setMaxRows(0);
    vasData->setMaxRows(rows.laneCount());
    m_numbers = QStringList(rows.laneCount() + 1);
    for (int lane = 1; lane <= rows.laneCount(); ++lane) {
        for (int c = 1; c <= heatcol::Count; ++c) vasData->setText(c, lane, rows.lane(lane)[c]);
        m_numbers[lane] = rows.lane(lane)[heatcol::Number];
    }
}

HeatRows frmKSetOrder::laneRows() const {
    HeatRows rows;
    rows.rows.resize(size_t(vasData->maxRows()));
    for (int lane = 1; lane <= vasData->maxRows(); ++lane)
        for (int c = 1; c <= heatcol::Count; ++c) rows.lane(lane)[c] = vasData->text(c, lane);
    return rows;
}

void frmKSetOrder::releaseMark() {
    if (!m_markHeld) return;
    DBWrite_Check(1016, false, m_event.uid, m_kumi, m_markOwner);
    m_markHeld = false;
}

// ---------------------------------------------------------------- heat navigation

void frmKSetOrder::HScroll_Change(int value) {
    if (m_navigating || value == m_kumi) return;
    auto back = [this] {
        const QSignalBlocker block(HScroll);
        HScroll->setValue(m_kumi);
        txtKumi->setText(QString::number(m_kumi));
    };
    if (m_upd || m_hoketuUpd) {
        switch (askSaveChanges()) {
        case vbYes:
            if (!Exit_SaveData()) {
                back();
                return;
            }
            break;
        case vbNo:
            m_upd = m_hoketuUpd = false;
            break;
        default:
            back();
            return;
        }
        vasData->setFocus();
    }
    releaseMark();
    m_kumi = value;
    txtKumi->setText(QString::number(value));
    if (!GetListUp(m_event.uid, m_kumi)) return;
    if (m_event.relay()) showLegs(1);
    subHoketu();
    growToGrids();
}

void frmKSetOrder::txtKumi_LostFocus() {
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
    try {
        HeatCheckInput in;
        in.lanes = laneRows();
        in.classUse = m_event.classUse;
        in.relay = m_event.relay();
        in.lapColumns = m_event.lapColumns();
        in.alternatesShown = !vasData3->isHidden();
        if (in.alternatesShown)
            for (int r = 1; r <= vasData3->dataRowCount(); ++r)
                in.alternates.push_back({vasData3->text(altcol::Number, r), vasData3->rowHidden(r)});
        const HeatRows typed = in.lanes;
        const HeatFault fault = checkHeat(in);
        // Times that passed stand in the grid in their 8-character form (a cell the check
        // left alone still shares its text with the grid's).
        {
            SpreadGrid::ChangeBatch batch(*vasData);
            for (int lane = 1; lane <= in.lanes.laneCount(); ++lane)
                for (int c = heatcol::EntryTime; c <= heatcol::LastLap; ++c)
                    if (const QString& t = in.lanes.lane(lane)[c]; t.constData() != typed.lane(lane)[c].constData())
                        vasData->setText(c, lane, t);
        }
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
            vasData_Click(vasData->activeCol(), vasData->activeRow());
            markRow(vasData->activeRow(), Qt::white);
            markRow(fault.lane, kMarkLeft);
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
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetCheck"), e.number(), e.description());
        return false;
    }
}

std::vector<int> frmKSetOrder::lanesToWrite() const {
    HeatSaveInput in;
    in.event = m_event;
    in.lanes = m_saveRows ? *m_saveRows : laneRows();
    return lanesToSave(in, m_loadedLanes);
}

HeatSaveInput frmKSetOrder::saveInput(qint32 competitionNo) const {
    HeatSaveInput in;
    in.event = m_event;
    in.heat = m_kumi;
    in.competitionNo = competitionNo;
    in.lanes = m_saveRows ? *m_saveRows : laneRows();
    in.lanesToWrite = m_saveLanes ? *m_saveLanes : lanesToWrite();
    in.writeAlternates = m_hoketuUpd && !vasData3->isHidden();
    if (in.writeAlternates)
        for (int r = 1; r <= vasData3->dataRowCount(); ++r) {
            if (vasData3->rowHidden(r)) continue;
            QStringList cells(altcol::Count + 1);
            for (int c = altcol::Number; c <= altcol::Count; ++c) cells[c] = vasData3->text(c, r);
            in.alternates.push_back(cells);
        }
    return in;
}

bool frmKSetOrder::GetUpdate() {
    try {
        // The event's number as stored now: another terminal may have renumbered it.
        Recordset prog = gdbMain.OpenRecordset(QStringLiteral("SELECT 競技番号 FROM プログラム WHERE UID = ?"),
                                               {m_event.uid}, dbOpenSnapshot);
        if (prog.Eof()) {
            MsgBox(QStringLiteral("[funGetProgSetting:この番号は登録されていません。ご確認ください。"), vbCritical);
            MsgBox(QStringLiteral("[GetUpdate:ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"),
                   vbOKOnly + vbCritical);
            return false;
        }
        const qint32 competitionNo = prog.Fields(0).Value().toInt();
        prog.Close();
        m_written.clear();
        if (!writeHeat(saveInput(competitionNo), &m_written)) return false;
        m_upd = m_hoketuUpd = false;
        return true;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetUpdate"), e.number(), e.description());
        return false;
    }
}

// The programme list shows the event edited here as stored now ("済" under 班組 and,
// once a time is saved, under 記録), found by its UID.
void frmKSetOrder::markSaved() {
    if (IProgrammeList* list = openProgrammeList()) list->eventStored(m_event.uid);
}

bool frmKSetOrder::Exit_SaveData() {
    HeatRows checked;
    if (!GetCheck(&checked)) return false;
    if (!m_markHeld) {
        // Another editor or terminal held the heat when it was loaded: the operator
        // decides, and the lanes it has changed since are named before they are lost.
        if (MsgBox(QStringLiteral("この組は他の処理で編集中でした。このまま登録を行うと\r\n"
                                  "以前の登録がキャンセルされる可能性があります。\r\n"
                                  "ここでの登録を行いますか？"),
                   vbYesNo + vbCritical) != vbYes)
            return false;
        m_markHeld = DBWrite_Check(1016, true, m_event.uid, m_kumi, m_markOwner);
    }
    const bool upd = m_upd;
    const bool hoketuUpd = m_hoketuUpd;
    // The alternates stand under heat 1: written from another heat only under its mark.
    const bool alternates = m_hoketuUpd && !vasData3->isHidden();
    const bool heatOneMark = alternates && m_kumi != 1;
    if (heatOneMark && !DBWrite_Check(1016, true, m_event.uid, 1, m_markOwner)) {
        MsgBox(QStringLiteral("他の処理で1組を編集中のため、補欠選手は登録できません。ご確認ください。"),
               vbOKOnly + vbCritical);
        return false;
    }
    struct HeatOneRelease {
        frmKSetOrder* form;
        bool taken;
        ~HeatOneRelease() {
            if (taken) DBWrite_Check(1016, false, form->m_event.uid, 1, form->m_markOwner);
        }
    } heatOneRelease{this, heatOneMark};
    try {
        // The grid as checked, read once for the whole save (it does not change while
        // the save runs).
        m_saveRows = std::move(checked);
        m_saveLanes = lanesToWrite();
        struct Forget {
            std::optional<HeatRows>& rows;
            std::optional<std::vector<int>>& lanes;
            ~Forget() {
                rows.reset();
                lanes.reset();
            }
        } forget{m_saveRows, m_saveLanes};
        const QList<int> lanes(m_saveLanes->begin(), m_saveLanes->end());
        const qint32 uid = m_event.uid;
        const int heat = m_kumi;
        // The rows as written: as read before the write, with the values written.
        const auto setWritten = [this, lanes](RowsAsLoaded& rows) {
            for (int lane : lanes) {
                const auto values = m_written.find(lane);
                if (values == m_written.end() || !rows.setWritten(lane, heatLaneColumns(), values->second)) return false;
            }
            return true;
        };
        std::vector<LaneSaveScope> scopes{{lanes, &m_storedLanes,
                                           [uid, heat, lanes] {
                                               return lanes.isEmpty() ? RowsAsLoaded()
                                                                      : RowsAsLoaded::readLanes(uid, heat, lanes);
                                           },
                                           false, setWritten, laneFields(heatLaneColumns())}};
        if (alternates)
            scopes.push_back(
                {{}, &m_storedAlternates, [uid] { return storedAlternates(uid); }, true, {}, allLaneFields()});
        const LaneSaveResult saved = saveLanesGuarded(scopes, [this] {
            BusyPointer busy;
            return GetUpdate();
        });
        switch (saved) {
        case LaneSaveResult::Saved:
            break;
        case LaneSaveResult::Declined:
        case LaneSaveResult::Failed:
            m_upd = upd;
            m_hoketuUpd = hoketuUpd;
            return false;
        }
        m_loadedLanes = *m_saveRows;
        m_upd = m_hoketuUpd = false;
        markSaved();
        return true;
    } catch (const DbError& e) {
        // Nothing was written: the edits are still to be saved.
        m_upd = upd;
        m_hoketuUpd = hoketuUpd;
        showTrappedError(QStringLiteral("Exit_SaveData"), e.number(), e.description());
        return false;
    }
}

void frmKSetOrder::CmdSave_Click() {
    if (Exit_SaveData()) MsgBox(QStringLiteral("入力内容を保存しました"), vbOKOnly + vbInformation);
}

void frmKSetOrder::CmdEnd_Click() { closeScreen(this); }

void frmKSetOrder::closeEvent(QCloseEvent* event) {
    if (!closeWithChanges(m_upd || m_hoketuUpd, [this] { return Exit_SaveData(); },
                          [this] { m_upd = m_hoketuUpd = false; })) {
        event->ignore();
        return;
    }
    releaseMark();
    event->accept();
    // The search window goes with the last editor.
    openEditors().erase(std::remove(openEditors().begin(), openEditors().end(), QPointer<frmKSetOrder>(this)),
                        openEditors().end());
    if (openEditorCount() == 0 && glMainForm)
        if (QWidget* search = glMainForm->findForm(kSearchForm)) glMainForm->closeForm(search);
}

void frmKSetOrder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeGrids();
    const int w = width();
    if (w > 0) {
        CmdSave->move(w - tw(5505), 0);
        CmdEnd->move(w - tw(3345), 0);
    }
}

namespace {

// The rows a grid holds, at least one.
int rowsOf(const SpreadGrid& grid) { return std::max(1, grid.maxRows()); }

// Between the lane grid and the grids under it.
constexpr int kGridGap = tw(105);

}  // namespace

void frmKSetOrder::placeGrids() {
    const int top = HScroll->y() + HScroll->height();
    const int freeHeight = std::max(0, height() - top);
    const int w = width();
    const int lower = lowerGridsHeight();
    if (lower == 0) {
        vasData->setGeometry(0, top, w, freeHeight);
        return;
    }
    // As designed (28/45 of the room) as long as the grids under it keep the height
    // their rows need; never lower than the lanes need.
    const int laneHeight = std::max(gridHeightForRows(*vasData, rowsOf(*vasData)),
                                    std::min(freeHeight * 28 / 45, freeHeight - kGridGap - lower));
    vasData->setGeometry(0, top, w, laneHeight);
    const int lowerTop = top + laneHeight + kGridGap;
    const int lowerHeight = std::max(0, height() - lowerTop);
    vasData2->setGeometry(0, lowerTop, w / 3, lowerHeight);
    vasData3->setGeometry(w / 3, lowerTop, w - w / 3, lowerHeight);
}

int frmKSetOrder::lowerGridsHeight() const {
    int h = 0;
    if (!vasData2->isHidden()) h = gridHeightForRows(*vasData2, rowsOf(*vasData2));
    if (!vasData3->isHidden()) h = std::max(h, gridHeightForRows(*vasData3, rowsOf(*vasData3)));
    return h;
}

void frmKSetOrder::growToGrids() {
    placeGrids();
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea() || (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
    const int lower = lowerGridsHeight();
    const int needed = HScroll->y() + HScroll->height() + gridHeightForRows(*vasData, rowsOf(*vasData)) +
                       (lower > 0 ? kGridGap + lower : 0);
    const int room = sub->mdiArea()->viewport()->height() - (sub->y() + sub->height());
    const int grow = std::min(needed - height(), room);
    if (grow > 0) sub->resize(sub->width(), sub->height() + grow);
}

// ---------------------------------------------------------------- lane grid

bool frmKSetOrder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (SpreadGrid* grid : {vasData, vasData2, vasData3}) {
            if (watched != grid && watched != grid->view()) continue;
            if (event->type() == QEvent::FocusIn) {
                m_lastGrid = grid;
                editMenuFor(grid);
            }
            if (grid->activeRow() >= 1)
                markActive(grid, grid->activeRow(), event->type() == QEvent::FocusIn ? kMarkFocus : kMarkLeft);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmKSetOrder::markRow(int row, const QColor& colour) { markActive(vasData, row, colour); }

void frmKSetOrder::markActive(SpreadGrid* grid, int row, const QColor& colour) {
    if (row >= 1 && row <= grid->maxRows()) grid->setBackColor(1, row, colour);
}

void frmKSetOrder::vasData_LeaveCell(int, int row, int, int newRow) {
    if (newRow == -1 || newRow == row) return;
    for (int r = std::min(row, newRow); r <= std::max(row, newRow); ++r) markRow(r, Qt::white);
    markRow(newRow, kMarkFocus);
    if (m_event.relay()) showLegs(newRow);
}

void frmKSetOrder::vasData_KeyDown(int& key) {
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

void frmKSetOrder::timeFault(int col, int row) {
    MsgBox(QStringLiteral("入力範囲外です。"), vbOKOnly + vbInformation, QStringLiteral("タイム入力チェック"));
    vasData->setActiveCell(std::max(1, col - 1), row);
    vasData->setFocus();
}

void frmKSetOrder::vasData_Change(int col, int row) {
    using namespace heatcol;
    try {
        m_upd = true;
        // A number that another lane holds is refused; the lane keeps what it had.
        const QString number = vasData->text(Number, row).trimmed();
        if (col == Number && !number.isEmpty()) {
            for (int r = 1; r <= vasData->maxRows(); ++r) {
                if (r == row || vasData->text(Number, r).trimmed() != number) continue;
                MsgBox(QStringLiteral("その選手はすでにエントリーされています"), vbOKOnly + vbInformation);
                vasData->setText(Number, row, m_numbers.value(row));
                vasData->setFocus();
                gbSearchPaste = false;
                return;
            }
        }
        if (col == Number) {
            vasData->setText(TieMark, row, QString());
            if (!GetSensyuListUp(row, vasData)) {
                gbSearchPaste = false;
                return;
            }
            if (row < m_numbers.size()) m_numbers[row] = vasData->text(Number, row);
            vasData_Click(Number, row);
        } else if (col == Status) {
            // A withdrawn, disqualified or unfinished swim has no final time, neither as
            // the time nor as the lap at the full distance.
            const int status = statusOfCell(vasData->text(Status, row));
            if (!statusHasTime(status)) {
                vasData->setText(Goal, row, QString());
                vasData->setText(fullLapColumn(), row, QString());
            }
        } else if (col == EntryTime || (col >= FirstLap && col <= LastLap) || col == Goal) {
            const int status = statusOfCell(vasData->text(Status, row));
            const bool timed = vasData->text(Status, row).isEmpty() || statusHasTime(status);
            const int full = fullLapColumn();
            if (col == Goal && !timed) {
                vasData->setText(Goal, row, QString());
            } else {
                QString text = vasData->text(col, row);
                switch (funTimeCheck(text)) {
                case kTimeValid:
                    vasData->setText(col, row, text);
                    if (col == Goal) vasData->setText(full, row, text);
                    else if (col == full) vasData->setText(Goal, row, text);
                    break;
                case kTimeEmpty:
                    vasData->setText(col, row, QString());
                    break;
                default:
                    vasData->setText(col, row, col == Goal ? vasData->text(full, row).trimmed().isEmpty()
                                                                 ? QString()
                                                                 : vasData->text(full, row)
                                                           : QString());
                    timeFault(col, row);
                    break;
                }
            }
        }
        vasData->setText(PrintMark, row, QString());
        const QString n = vasData->text(Number, row).trimmed();
        if (!n.isEmpty() && n != QStringLiteral("0")) subNewRecMark(row);
        if (gbSearchPaste && row < vasData->maxRows()) vasData->setActiveCell(Number, row + 1);
        gbSearchPaste = false;
    } catch (const DbError& e) {
        gbSearchPaste = false;
        showTrappedError(QStringLiteral("vasData_Change"), e.number(), e.description());
    }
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
    LaneMarkInput in;
    in.status = vasData->text(Status, row);
    in.classCell = vasData->text(Class, row);
    in.entrantSchool = vasData->text(EntrantSchool, row);
    in.swimmerSchool = vasData->text(SwimmerSchool, row);
    in.swimmerSex = vasData->text(SwimmerSex, row);
    in.teamSex = vasData->text(TeamSex, row);
    in.finalTime = vbRTrim(vasData->text(Goal, row));
    const int split = splitLapColumn(m_event.relay(), m_event.metres);
    if (split > 0) in.splitTime = vasData->text(split, row);
    const bool twoPasses = m_event.relay() || (m_prog.iKindSort == 1 && m_prog.iDisSort == 7);
    const LaneMarks marks = ::subNewRecMark(m_records, in, m_event.classUse, m_event.relay(), twoPasses);
    vasData->setText(PrintMark, row, marks.print);
    vasData->setText(BoardMark, row, marks.board);
    vasData->setText(SplitMark, row, marks.split);
}

bool frmKSetOrder::GetSensyuListUp(int row, SpreadGrid* grid) {
    using namespace heatcol;
    try {
        const LaneEntry entry = lookUpLaneEntry(m_event, grid->text(Number, row));
        if (!entry.found) {
            for (int c = Number; c <= Goal; ++c) grid->setText(c, row, QString());
            return true;
        }
        if (entry.sexDiffers) {
            MsgBox(QStringLiteral("性別が一致しません。確認して下さい。"), vbOKOnly + vbInformation);
            grid->setFocus();
        }
        for (int c = Name; c <= EntryTime; ++c) grid->setText(c, row, entry.cells[c]);
        if (grid == vasData) {
            // The school and sex cells the record marks read.
            grid->setText(EntrantSchool, row, entry.entrantSchool);
            grid->setText(SwimmerSchool, row, entry.swimmerSchool);
            grid->setText(SwimmerSex, row, entry.swimmerSex);
            if (m_event.relay()) grid->setText(TeamSex, row, entry.teamSex);
        }
        if (entry.noPreviousResult) {
            MsgBox(QStringLiteral("該当選手は予選競技に参加していません。"), vbOKOnly, QStringLiteral("[Warning]"));
            grid->setFocus();
        }
        return true;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetSensyuListUp"), e.number(), e.description());
        return false;
    }
}

void frmKSetOrder::vasDel() {
    const GridBlock b = vasData->selBlock();
    const int col1 = b.col == -1 ? 1 : b.col;
    const int col2 = b.col2 == -1 ? vasData->maxCols() : b.col2;
    const int row1 = b.row == -1 ? 1 : b.row;
    const int row2 = b.row2 == -1 ? vasData->maxRows() : b.row2;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            if (vasData->lock(c, r) || vasData->cellType(c, r).kind == CellType::Static) continue;
            if (vasData->text(c, r).isEmpty()) continue;
            vasData->setText(c, r, QString());
            m_upd = true;
        }
    for (int r = 1; r <= vasData->maxRows(); ++r) {
        if (!vasData->text(heatcol::Number, r).trimmed().isEmpty()) continue;
        for (int c = 1; c <= vasData->maxCols(); ++c) vasData->setText(c, r, QString());
        m_numbers[r] = QString();
    }
}

void frmKSetOrder::pasteSearchNumber(const QString& number) {
    gbSearchPaste = true;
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
    try {
        const LegCells cells = legRowOf(m_event, vasData->text(col, row));
        vasData2->setText(1, legRow, cells.number);
        vasData2->setText(2, legRow, cells.name);
        vasData2->setText(3, legRow, cells.school);
        vasData2->setAlignment(3, legRow, m_event.school == 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("subSensyu"), e.number(), e.description());
    }
}

void frmKSetOrder::showLegs(int lane) {
    if (lane < 1 || lane > vasData->maxRows()) return;
    for (int leg = 1; leg <= 4; ++leg) subSensyu(heatcol::Leg1 + leg - 1, lane, leg);
}

void frmKSetOrder::vasData2_Change(int col, int row) {
    try {
        m_upd = true;
        if (col != 1 || row < 1 || row > 4) return;
        const int lane = vasData->activeRow();
        if (lane < 1) return;
        const int legCol = heatcol::Leg1 + row - 1;
        const LegEntry entry = enterLeg(m_event, m_gs.選手エントリーチェック, vasData2->text(1, row));
        switch (entry.verdict) {
        case LegEntry::Cleared:
            for (int c = 1; c <= 3; ++c) vasData2->setText(c, row, QString());
            vasData->setText(legCol, lane, QString());
            return;
        case LegEntry::Refused: {
            MsgBox(entry.message, vbOKOnly, QStringLiteral("[Warning]"));
            vasData2->setFocus();
            const qint32 held = cellNumber(vasData->text(legCol, lane));
            vasData2->setText(1, row, held == 0 ? QString() : QString::number(held));
            return;
        }
        case LegEntry::Taken:
            if (!entry.message.isEmpty()) {
                MsgBox(entry.message, vbOKOnly, QStringLiteral("[Warning]"));
                vasData2->setFocus();
            }
            break;
        }
        vasData->setText(legCol, lane, entry.cells.number);
        vasData2->setText(2, row, entry.cells.name);
        vasData2->setText(3, row, entry.cells.school);
        vasData2->setAlignment(3, row, m_event.school == 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        const bool typed = m_legTyping && !gbSearchPaste;
        m_legTyping = false;
        if (typed) return;
        // Picked in the search window: the next pick goes to the next leg (the last
        // leg stays where it is).
        markActive(vasData2, row, Qt::white);
        const int next = std::min(row + 1, 4);
        vasData2->setActiveCell(1, next);
        markActive(vasData2, next, kMarkFocus);
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("vasData2_Change"), e.number(), e.description());
    }
}

// ---------------------------------------------------------------- alternates

void frmKSetOrder::subHoketu() {
    try {
        vasData3->setMaxRows(0);
        vasData3->setVisible(alternatesShown(m_event, m_kumi, !vasData3->isHidden()));
        m_storedAlternates = storedAlternates(m_event.uid);
        const std::vector<QStringList> rows = loadAlternates(m_event);
        vasData3->setMaxRows(int(rows.size()) + 1);
        for (int r = 1; r <= int(rows.size()); ++r) {
            for (int c = altcol::Number; c <= altcol::Count; ++c) vasData3->setText(c, r, rows[size_t(r - 1)][c]);
            vasData3->setAlignment(altcol::School, r, m_event.school == 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        }
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("subHoketu"), e.number(), e.description());
    }
}

void frmKSetOrder::vasData3_Change(int col, int row) {
    try {
        m_hoketuUpd = true;
        if (row == vasData3->maxRows() && !vasData3->text(col, row).trimmed().isEmpty())
            vasData3->setMaxRows(row + 1);
        if (col != altcol::Number) return;
        vasData3->setText(altcol::TieMark, row, QString());
        GetSensyuListUp(row, vasData3);
        gbSearchPaste = false;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("vasData3_Change"), e.number(), e.description());
    }
}

// ---------------------------------------------------------------- record marks by number

bool frmKSetOrder::funNewMoji(qint32& lNo, QString& sTime, qint16& iLnCls, QString& sRet1, QString& sRet2) {
    try {
        const std::optional<NewMoji> marks = newMojiOf(m_event.relay(), m_event.sex, m_event.stroke, m_event.distance,
                                                       m_event.classUse, lNo, sTime, iLnCls);
        if (!marks) return false;
        sRet1 = marks->marks;
        sRet2 = marks->board;
        return true;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("funNewMoji"), e.number(), e.description());
        return false;
    }
}

// ---------------------------------------------------------------- Edit menu

SpreadGrid* frmKSetOrder::editMenuGrid(Command command) {
    const bool lane = vasData->containsFocus() || (!vasData3->containsFocus() && m_lastGrid == vasData);
    const bool alternates = vasData3->containsFocus() || (!vasData->containsFocus() && m_lastGrid == vasData3);
    switch (command) {
    case Command::Copy:
    case Command::Paste:
        return lane ? vasData : alternates ? vasData3 : nullptr;
    case Command::Delete:
        return lane ? vasData : alternates ? vasData3 : nullptr;
    default:
        return alternates ? vasData3 : nullptr;
    }
}

// What the Edit menu offers while a grid has the focus: on the lanes copy, paste and
// delete; nothing on the relay legs; everything on the alternates.
void frmKSetOrder::editMenuFor(SpreadGrid* grid) {
    EditMenu* menu = glMainForm ? glMainForm->editMenu() : nullptr;
    if (!menu) return;
    if (grid == vasData) menu->setState({true, true, true, false, true, false, false});
    else if (grid == vasData2) menu->setMenuEnabled(false);
    else if (grid == vasData3) menu->setState({true, true, true, true, true, true, true});
}

void frmKSetOrder::editMenuDone(Command, SpreadGrid* grid) {
    if (grid == vasData) m_upd = true;
    if (grid == vasData3) m_hoketuUpd = true;
}

EditMenuTarget::DeleteKind frmKSetOrder::editMenuDeleteKind(SpreadGrid* grid) {
    return grid == vasData ? DeleteKind::Screen : DeleteKind::HideRows;
}

void frmKSetOrder::editMenuDelete(SpreadGrid* grid) {
    if (grid == vasData) vasDel();
}

bool frmKSetOrder::editMenuChecksPasteColumn(SpreadGrid* grid) { return grid == vasData; }
