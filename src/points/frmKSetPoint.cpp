/*
 * Calculates team points for the events selected on the programme list, and shows one event's
 * points in a grid where they can be corrected. loadEvent fills mProgSet for a list item,
 * subSetEvent sets the headers and title, and subShowEventPoint refills the grid from the
 * database. Before another event, sex or class is shown, offerSave settles the unsaved edits, and
 * mbChanged tells whether there are some. m_filling marks changes made by the code itself, so that
 * the control handlers act on the operator's changes alone. Totals are rebuilt after a save and
 * after a calculation run.
 */
#include "points/frmKSetPoint.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "common/MeetAccess.h"
#include "common/MsgBox.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/SpreadGrid.h"
#include "points/EventPointCalc.h"
#include "points/PointMessages.h"
#include "points/PointTables.h"
#include "points/PointTotals.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "meet/WriteMarkHold.h"
#include "shell/ChildWindow.h"
#include "shell/IProgrammeList.h"

namespace {

// Column 1 is the unit, 2 its name, 3 the points, and 4 to 13 hold the counts of places 1 to 10.
constexpr int kGridCols = 13;

// loadEvent uses this to recognise a mixed event, code 3; a label that is none of the three gives
// 4.
qint16 sexCodeOf(const QString& label) {
    if (label == u"男子") return 1;
    if (label == u"女子") return 2;
    if (label == u"混合") return 3;
    return 4;
}

}  // namespace

frmKSetPoint::frmKSetPoint(IProgrammeList* list, QWidget* parent) : QWidget(parent), m_list(list) {
    setObjectName(QStringLiteral("frmKSetPoint"));
    setWindowTitle(QStringLiteral("ポイント計算"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    setFixedSize(tw(9960), tw(6165));
    // buildControls checks optSex[1] after connecting its handler. Without the flag the handler
    // would run subShowEventPoint, which uses lblNum and cmbClass before they are created.
    m_filling = true;
    buildControls();
    m_filling = false;
    new FormKeys(
        this,
        [this](int key) {
            if (key == Qt::Key_F1) cmdCalc_Click();
            else if (key == Qt::Key_F5) CmdSave_Click();
            else closeScreen(this);
            return true;
        },
        {Qt::Key_F1, Qt::Key_F5, Qt::Key_F10});
    Form_Load();
}

void frmKSetPoint::buildControls() {
    VSS = new SpreadGrid(this);
    VSS->setGeometry(8, 8, tw(9960) - 16, 260);
    VSS->setMaxCols(kGridCols);
    VSS->setMaxRows(1);
    VSS->setText(3, 0, QStringLiteral("ポイント"));
    for (int k = 1; k <= 10; ++k) VSS->setText(k + 3, 0, QString::number(k) + QStringLiteral("位"));
    VSS->setColWidth(1, 12);
    VSS->setColWidth(2, 20);
    connect(VSS, &SpreadGrid::Change, this, &frmKSetPoint::VSS_Change);
    VSS->restoreOnRefusal(mbChanged);

    fraSex = new QGroupBox(QStringLiteral("性別表示選択"), this);
    fraSex->setGeometry(8, 276, 160, 50);
    for (int i = 1; i <= 2; ++i) {
        optSex[i] = new QRadioButton(i == 1 ? QStringLiteral("男子") : QStringLiteral("女子"), fraSex);
        optSex[i]->setGeometry(8 + 70 * (i - 1), 20, 66, 20);
        connect(optSex[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of sex toggles both buttons. Only the one switched on acts, so the save
            // question and the reload come once.
            if (!on || m_filling) return;
            if (!offerSave()) {
                // The edits of the sex shown stay, and so does its button.
                const QScopedValueRollback<bool> filling(m_filling, true);
                optSex[i == 1 ? 2 : 1]->setChecked(true);
                return;
            }
            subShowEventPoint();
        });
    }
    optSex[1]->setChecked(true);
    fraSex->hide();

    fraClass = new QGroupBox(QStringLiteral("クラス別表示選択"), this);
    fraClass->setGeometry(176, 276, 200, 50);
    cmbClass = new QComboBox(fraClass);
    cmbClass->setGeometry(8, 20, 184, 24);
    connect(cmbClass, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling) return;
        if (!offerSave()) {
            // The combo goes back to the class whose rows are still in the grid; the flag keeps
            // this step from asking about the edits a second time.
            const QScopedValueRollback<bool> filling(m_filling, true);
            cmbClass->setCurrentIndex(m_shownClassIndex);
            return;
        }
        m_shownClassIndex = index;
        subShowEventPoint();
    });

    Label2 = new QLabel(this);
    Label2->setGeometry(384, 280, 160, 20);
    twLabel(this, QStringLiteral("件数"), 0, 0)->setGeometry(384, 304, 40, 20);
    lblNum = new QLabel(QStringLiteral("0"), this);
    lblNum->setGeometry(428, 304, 60, 20);

    Command1[1] = new QPushButton(QStringLiteral("▲"), this);
    Command1[1]->setGeometry(8, 340, 40, 30);
    Command1[0] = new QPushButton(QStringLiteral("▼"), this);
    Command1[0]->setGeometry(52, 340, 40, 30);
    for (int i = 0; i < 2; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    cmdCalc = new QPushButton(QStringLiteral("計算実行(F1)"), this);
    cmdCalc->setGeometry(tw(9960) - 3 * 108, 340, 100, 30);
    connect(cmdCalc, &QPushButton::clicked, this, &frmKSetPoint::cmdCalc_Click);
    CmdSave = new QPushButton(QStringLiteral("登録(F5)"), this);
    CmdSave->setGeometry(tw(9960) - 2 * 108, 340, 100, 30);
    connect(CmdSave, &QPushButton::clicked, this, &frmKSetPoint::CmdSave_Click);
    cmdEnd = new QPushButton(QStringLiteral("終了(F10)"), this);
    cmdEnd->setGeometry(tw(9960) - 108, 340, 100, 30);
    connect(cmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

IProgrammeList* frmKSetPoint::programmeList() const {
    // When the constructor was given no list, the open list window is looked up at each call and
    // no pointer to it is kept. The result can be null, so callers test it.
    return m_list ? m_list : openProgrammeList();
}

void frmKSetPoint::Form_Load() {
    BusyPointer busy;
    mlListPos = 0;
    m_filling = true;
    // Points calculated without the meet's settings or its classes would be wrong: the screen
    // cannot be used and closes once it is shown (the error has been told).
    const bool usable = funGetGameSetting(mGameSet) && (!classMixing(mGameSet) || subClassCombo());
    if (!usable) {
        m_filling = false;
        setEnabled(false);
        // The constructor is still running at this point, so the close is queued for the event
        // loop.
        QMetaObject::invokeMethod(this, [this] { closeScreen(this); }, Qt::QueuedConnection);
        return;
    }
    if (classMixing(mGameSet)) {
        fraClass->show();
        Label2->setText(QStringLiteral("クラス混在有り計算"));
    } else {
        fraClass->hide();
        Label2->setText(QStringLiteral("通常計算"));
    }
    m_filling = false;
    mbChanged = false;
}

bool frmKSetPoint::subClassCombo() {
    miMaxClass = 0;
    // The caller must have m_filling set: clearing and filling the combo changes its index, and
    // the handler would otherwise try to show points while no event is loaded.
    cmbClass->clear();
    cmbClass->setEnabled(true);
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"),
                                             dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int no = rs.value(QStringLiteral("番号")).toInt();
            // Adding 100 and keeping the last two characters pads with a zero: class 7 gives 107
            // and is shown as "07:". The item's data keeps the whole number.
            cmbClass->addItem(QString::number(no % 100 + 100).right(2) + QLatin1Char(':') +
                                  rs.value(QStringLiteral("クラス名称")).toString(),
                              no);
            // This is the highest class number, not the number of classes: classes 1, 2 and 5 give
            // 5. cmdCalc_Click hands it to EventPointCalc.
            miMaxClass = qint16(std::max<int>(miMaxClass, no));
        }
    } catch (const DbError& e) {
        showPointDbError(e, QStringLiteral("(対象：クラスデータ)"), QStringLiteral("クラスコンボ作成"));
        return false;
    }
    if (cmbClass->count() > 0) cmbClass->setCurrentIndex(0);
    m_shownClassIndex = cmbClass->currentIndex();
    return true;
}

bool frmKSetPoint::loadEvent(const ProgrammeListEvent& item, ProgSettingLookups* lookups) {
    // subSetEvent reads mProgSet again but sets neither this flag nor the visibility of the sex
    // buttons, so loadEvent has to run before it.
    mbMixedEvent = sexCodeOf(item.text(kListSex)) == 3;
    fraSex->setVisible(mbMixedEvent);
    return funGetProgSetting(mProgSet, item.text(kListEventNumber).trimmed().toInt(), kByEventNumber, lookups);
}

bool frmKSetPoint::offerSave() {
    if (!mbChanged) return true;
    if (MsgBox(QStringLiteral("登録しますか？"), vbYesNo + vbInformation) != vbYes) {
        // No gives the edits up: with the flag cleared they are not asked about again, though
        // their text stays in the grid until it is next filled.
        mbChanged = false;
        return true;
    }
    CmdSave_Click();
    return !mbChanged;  // a refused save keeps the edits, and the screen where it is
}

void frmKSetPoint::Form_Activate() {
    if (!isEnabled()) return;  // closing: its settings could not be read
    // This runs each time the window becomes active, so edits are settled before the list's
    // current event takes the place of the one shown.
    if (!offerSave()) return;
    IProgrammeList* list = programmeList();
    const auto current = list ? list->currentEvent() : std::nullopt;
    if (!current) return;
    if (loadEvent(*current)) subSetEvent(mProgSet.競技番号);
}

void frmKSetPoint::subSetEvent(qint16 number) {
    static const char16_t* const headers[4][2] = {{u"加盟団体番号", u"加盟団体名 "},
                                                  {u"所属名No.", u"所属名 "},
                                                  {u"団体番号", u"団体名"},
                                                  {u"検索ｺｰﾄﾞ", u"検索名"}};
    // The counting code less one is the row of the header table, so code 2 gives "所属名No.". The
    // test keeps the index inside the table; with another code the headers stay as they were.
    if (mGameSet.FLDB >= 1 && mGameSet.FLDB <= 4) {
        VSS->setText(1, 0, QString::fromUtf16(headers[mGameSet.FLDB - 1][0]));
        VSS->setText(2, 0, QString::fromUtf16(headers[mGameSet.FLDB - 1][1]));
    }
    if (!funGetProgSetting(mProgSet, number, kByEventNumber)) return;
    setWindowTitle(QStringLiteral("ポイント計算 (競技No: ") + QString::number(number) + QLatin1Char(' ') +
                   mProgSet.sSexName + QLatin1Char(' ') + mProgSet.距離 + QLatin1Char(' ') + mProgSet.種目 +
                   QLatin1Char(' ') + mProgSet.予決 + QLatin1Char(' ') + mProgSet.sClassName.trimmed());
    subShowEventPoint();
}

// Loading and saving both describe the grid's rows through this view. It is built from the
// controls and settings at the moment of the call, so a change to either changes which rows are
// meant.
PointGridView frmKSetPoint::gridView() const {
    PointGridView view;
    view.eventNo = mProgSet.競技番号;
    view.key = mGameSet.sCalcKey;
    view.countingCode = mGameSet.FLDB;
    view.relay = isRelayEvent(mProgSet);
    view.eventSex = mProgSet.性別;
    view.eventClass = mProgSet.クラス番号;
    view.mixed = mbMixedEvent;
    view.viewSex = optSex[1]->isChecked() ? 1 : 2;
    view.classMixing = classMixing(mGameSet);
    // -1 stands for no class, as when the combo is empty.
    view.viewClass = cmbClass->currentIndex() < 0 ? -1 : qint16(cmbClass->currentData().toInt());
    return view;
}

void frmKSetPoint::subShowEventPoint() {
    // The state is reset before anything can fail. Whichever early return is taken below, the grid
    // is then empty and m_gridUsable is false, so CmdSave_Click stores nothing. Unsaved edits are
    // lost here, which is why callers go through offerSave first.
    mbChanged = false;
    m_gridUsable = false;
    m_loadedLines.clear();
    m_filling = true;
    // The lines of an event shown before never stay under another event.
    VSS->setMaxRows(1);
    VSS->clearRange(1, 1, kGridCols, 1);
    // The filling further down only sets locks, so those left on this row by an earlier event have
    // to be released here.
    VSS->setLock(-1, 1, false);
    lblNum->setText(QStringLiteral("0"));
    m_filling = false;
    if (mProgSet.iRoundCode == 5) {
        MsgBox(QStringLiteral("スイムオフ競技は計算対象外です。"), vbInformation, windowTitle());
        return;
    }
    // unitCodeOf gives relay teams the blank code under the search code, so such an event has no
    // unit to show.
    if (isRelayEvent(mProgSet) && mGameSet.FLDB == kCountSearchCode) {
        MsgBox(QStringLiteral("計算対象が検索コードの場合リレー競技は計算対象外です。"), vbInformation, windowTitle());
        return;
    }
    const PointGridView view = gridView();
    std::vector<PointGridLine> lines;
    try {
        lines = readEventPointLines(view);
    } catch (const DbError& e) {
        showPointDbError(e, QStringLiteral("(対象：記録データ)"), windowTitle());
        return;
    }
    // The names first: a grid whose names could not be read is not shown (the error has been).
    std::vector<QString> names;
    try {
        for (const PointGridLine& line : lines) {
            const std::optional<QString> name = pointUnitName(mGameSet.FLDB, line.unit);
            if (!name) return;
            names.push_back(*name);
        }
    } catch (const DbError& e) {
        showPointDbError(e, QStringLiteral("(対象：所属名データ)"), windowTitle());
        return;
    }
    m_filling = true;
    const int n = int(lines.size());
    // There is one line more than was read, for entering a further unit: three units make four
    // lines, while lblNum still says 3.
    VSS->setMaxRows(n + 1);
    for (int i = 1; i <= n; ++i) {
        const PointGridLine& line = lines[size_t(i - 1)];
        VSS->setText(1, i, line.unit);
        VSS->setLock(1, i, true);
        QString name = names[size_t(i - 1)];
        if (name.trimmed().isEmpty()) name = QStringLiteral("（対象名称がありません）");
        VSS->setText(2, i, name);
        VSS->setText(3, i, line.points);
        for (int k = 0; k < 10; ++k) VSS->setText(k + 4, i, line.counts[size_t(k)]);
    }
    // Under class mixing a line tells its class only when one class is shown.
    const bool editable = view.editable();
    // The name column is locked in every line because the name follows from the unit. The unit
    // column was locked above for the loaded lines and stays open in the extra one, unless the
    // view cannot be edited; then the whole grid is locked.
    for (int i = 1; i <= n + 1; ++i)
        for (int c = 1; c <= kGridCols; ++c)
            if (!editable || c == 2) VSS->setLock(c, i, true);
    lblNum->setText(QString::number(n));
    m_filling = false;
    m_gridUsable = editable;
    m_loadedLines = std::move(lines);
}

void frmKSetPoint::VSS_Change(int col, int row, CellAnswer* answer) {
    // Text that the code writes into the grid is no edit and must not set mbChanged.
    if (m_filling) return;
    mbChanged = true;
    // Points and counts need no further step here; a unit must be checked and its name filled in.
    if (col != 1) return;
    std::vector<QString> others;
    // The edited row is left out, or the text just typed would be found among the units of the
    // other lines.
    for (int r = 1; r <= VSS->maxRows(); ++r)
        if (r != row) others.push_back(VSS->text(1, r));
    CheckedUnit unit;
    try {
        unit = funCheckUnitCode(mGameSet.FLDB, VSS->text(1, row), others);
    } catch (const DbError& e) {
        showPointDbError(e, QStringLiteral("(対象：所属名データ)"), windowTitle());
        unit = CheckedUnit{};
        unit.failed = true;  // the error is all the operator is told
    }
    if (unit.failed) {
        *answer = CellAnswer::Refused;  // the error has been shown
        return;
    }
    if (!unit.refusal.isEmpty()) {
        MsgBox(unit.refusal, vbExclamation);
        *answer = CellAnswer::Refused;
        return;
    }
    // Writing back the checked code and the name must not count as a new edit or start the check
    // again.
    m_filling = true;
    VSS->setText(1, row, unit.code);
    // An accepted unit is locked, so the line keeps it until the grid is filled anew.
    VSS->setLock(1, row, true);
    VSS->setText(2, row, unit.name);
    bool full = true;
    for (int r = 1; r <= VSS->maxRows(); ++r)
        if (VSS->text(1, r).trimmed().isEmpty()) full = false;
    // A line is added only when no line has a blank unit. With three loaded lines, filling the
    // fourth adds a fifth, and there is again a place for one more unit.
    if (full) VSS->setMaxRows(VSS->maxRows() + 1);
    m_filling = false;
}

// Every row is taken as it stands, including the last one with its blank unit; nothing is filtered
// or converted before saveEventPointLines gets the lines.
std::vector<PointGridLine> frmKSetPoint::gridLines() const {
    std::vector<PointGridLine> lines;
    for (int r = 1; r <= VSS->maxRows(); ++r) {
        PointGridLine line;
        line.unit = VSS->text(1, r);
        line.points = VSS->text(3, r);
        for (int k = 0; k < 10; ++k) line.counts[size_t(k)] = VSS->text(k + 4, r);
        lines.push_back(line);
    }
    return lines;
}

void frmKSetPoint::subSaveEventPoint() {
    // The flag doubles as the result of the save: CmdSave_Click and offerSave read it to learn
    // whether the lines were stored.
    if (saveEventPointLines(gridView(), m_loadedLines, gridLines(), windowTitle())) mbChanged = false;
}

void frmKSetPoint::CmdSave_Click() {
    if (!mbChanged || !m_gridUsable) return;
    BusyPointer busy;
    subSaveEventPoint();
    if (mbChanged) return;  // not stored: the edits stay on the screen
    // The event's lines are already stored here. If the mark cannot be taken, they stay stored and
    // the totals are not rebuilt by this call.
    WriteMarkHold hold({kPointMark});
    if (hold.taken()) subCalcTotalPoint(mGameSet.sCalcKey, mGameSet.FLDC, windowTitle());
}

void frmKSetPoint::cmdCalc_Click() {
    IProgrammeList* list = programmeList();
    if (!list) return;
    // The edits are settled before the loop, because loadEvent overwrites mProgSet, which gridView
    // needs to name the event being saved.
    if (!offerSave()) return;
    BusyPointer busy;
    WriteMarkHold hold({kPointMark});
    if (!hold.taken()) return;
    EventPointCalc calc(mGameSet, miMaxClass, windowTitle());
    ProgSettingLookups lookups;
    std::optional<qint16> last;
    for (const ProgrammeListEvent& item : list->selectedEvents()) {
        // An event whose settings cannot be read is passed over, and the run goes on with the
        // next.
        if (!loadEvent(item, &lookups)) continue;
        const EventCalcReport report = calc.calculate(mProgSet, mbMixedEvent);
        // A database error ends the run there: no further event, and no totals from it.
        if (report.result == EventCalcResult::Failed) return;
        if (report.listText) list->setEventText(item.index, kListPoints, *report.listText);
        // Only a calculated event gets here, so after the run the grid shows the last one of
        // those, or stays as it is when there was none.
        last = mProgSet.競技番号;
    }
    subCalcTotalPoint(mGameSet.sCalcKey, mGameSet.FLDC, windowTitle());
    // The mark is given up before the event is shown, since subSetEvent can open a message box and
    // the mark would be held for as long as the operator leaves it open.
    hold.release();
    if (last) subSetEvent(*last);
}

void frmKSetPoint::Command1_Click(int index) {
    IProgrammeList* list = programmeList();
    if (!list) return;
    const bool back = index == 1;
    if (!offerSave()) return;
    const std::vector<ProgrammeListEvent> selected = list->selectedEvents();
    std::optional<ProgrammeListEvent> next;
    for (const ProgrammeListEvent& item : selected) {
        if (item.index > list->eventCount()) continue;
        if (back ? item.index < mlListPos : item.index > mlListPos) {
            // The nearest selected event on the wanted side wins, in whatever order the list gives
            // them: from position 5 with 2, 4 and 9 selected, ▲ finds 4 and ▼ finds 9. mlListPos
            // starts at 0, so the first ▼ takes the lowest index above 0.
            if (!next || (back ? item.index > next->index : item.index < next->index)) next = item;
        }
    }
    if (!next) {
        MsgBox(back ? QStringLiteral("選択競技の最初です。") : QStringLiteral("選択競技の最後です。"), vbInformation);
        return;
    }
    if (loadEvent(*next)) subSetEvent(mProgSet.競技番号);
    // The position moves on even when the event could not be read, so the next press goes past it
    // instead of meeting it again.
    mlListPos = next->index;
}

void frmKSetPoint::closeEvent(QCloseEvent* event) {
    if (!offerSave()) {
        // A refused save keeps the window open with the edits in it.
        event->ignore();
        return;
    }
    event->accept();
}

void frmKSetPoint::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The sub window around this widget is looked for at each show until it is found. The flag
    // then stops a later show from connecting again, which would run Form_Activate twice for one
    // activation.
    if (m_activationHooked) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea()) return;
    m_activationHooked = true;
    // Under the programme list window.
    placeChildWindowBelow(this, dynamic_cast<QWidget*>(programmeList()));
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        if (active != sub) return;
        activateChild(this);
        Form_Activate();
    });
    // If the sub window is already active, its activation signal came before the connection above,
    // so the same work is done here once.
    if (sub->mdiArea()->activeSubWindow() == sub) {
        activateChild(this);
        Form_Activate();
    }
}
