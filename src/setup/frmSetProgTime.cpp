/*
 * Holds the input for a programme timetable: a grid of times by stroke and distance, a grid of
 * start times with two rows for each meet day, and the choice between typed times and entry times.
 * The database gives the grids only their shape and captions; the contents are typed or come from
 * numbered slot files picked in cbxFileList. cmdCalc_Click opens frmSetProgTimeTable, which reads
 * this screen through calcType, startRowCount, startCell and eventCell. m_upd marks unsaved grid
 * changes, which loading and closing ask about.
 */
#include "setup/frmSetProgTime.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/box/TextBox.h"
#include "platform/db/DbLayer.h"
#include "platform/desktop/OwnedWindows.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "platform/grid/GridBlockCells.h"
#include "setup/ProgTimeCells.h"
#include "setup/ProgTimeSlots.h"
#include "setup/frmSetProgTimeTable.h"
#include "shell/ChildWindow.h"

using progtime::SlotFile;

namespace {

constexpr int kIdentifierBytes = 50;
const char16_t* kManualCaption = u"単時 + 組間時間入力  （分,秒で設定）";
const char16_t* kEntryCaption = u"組間時間入力        　 （分,秒で設定）";
const char16_t* kInfo =
    u"【エントリータイム取込計算の注意点】　　　　　　　　　　　　　　　　　エントリータイムが登録されていない種目や決勝種目の場合、"
    u"　計算上の所要時間は\"0\"と表示されますので、必要に応じて　　　手動で直接入力して下さい。";

QPushButton* button(QWidget* parent, const QString& text, const QRect& rect) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(rect);
    return b;
}

// Covers the columns from 1 on, with -1 standing for all rows, and leaves the texts alone; the
// caption column 0 keeps its own width. The number of columns must be set before the call, since
// maxCols is read here.
void setUpCells(SpreadGrid* grid, double width) {
    for (int c = 1; c <= grid->maxCols(); ++c) {
        grid->setColWidth(c, width);
        grid->setCellType(c, -1, CellType::edit());
        grid->setAlignment(c, -1, Qt::AlignCenter);
    }
}

// Collects the cells without the captions, so row 1, column 1 of the grid becomes rows[0][0].
// funGridLoad puts them back with the same shift.
GridRows gridRows(const SpreadGrid* grid) {
    GridRows rows;
    for (int r = 1; r <= grid->maxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= grid->maxCols(); ++c) cells << grid->text(c, r);
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace

// The controls must exist before the grids are shaped, and the shape must be set before a slot is
// loaded, as funGridLoad drops what does not fit the row and column counts. m_upd is cleared last,
// so that setting up does not count as a change.
frmSetProgTime::frmSetProgTime(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetProgTime"));
    setWindowTitle(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定"));
    buildControls();
    setFixedSize(tw(9400), tw(6700));
    new FormKeys(
        this, [this](int key) { return functionKey(key); },
        {Qt::Key_F1, Qt::Key_F3, Qt::Key_F5, Qt::Key_F9, Qt::Key_F10});
    // Opening: the grids start empty; slot 1 is chosen, nothing loaded.
    LblSSName->setText(QString::fromUtf16(kManualCaption));
    subEventGridSet();
    subStartGridSet();
    subFileListSet(1);
    m_upd = false;
}

frmSetProgTimeTable* frmSetProgTime::timetable() const { return m_timetable; }

// The timetable reads its input from this screen, so one that is still open is told to let go
// before the screen is destroyed. The test counts on m_timetable turning null once the timetable,
// which deletes itself on closing, is gone.
frmSetProgTime::~frmSetProgTime() {
    if (m_timetable) m_timetable->detachSettings();
}

void frmSetProgTime::buildControls() {
    LblSSName = twLabel(this, QString(), 120, 60);
    LblSSName->setMinimumWidth(tw(6000));
    sprEvent = new SpreadGrid(this);
    sprEvent->setGeometry(twRect(120, 330, 7100, 2700));
    CmdDelEvent = button(this, QStringLiteral("クリア"), twRect(7350, 330, 900, 400));
    LblInfo = new QLabel(QString::fromUtf16(kInfo), this);
    LblInfo->setGeometry(twRect(7350, 800, 1950, 2230));
    LblInfo->setWordWrap(true);
    LblInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LblInfo->hide();

    twLabel(this, QStringLiteral("競技開始時間入力　　　（24時間形式で設定）"), 120, 3150);
    sprStart = new SpreadGrid(this);
    sprStart->setGeometry(twRect(120, 3420, 3600, 3100));
    CmdDelStart = button(this, QStringLiteral("クリア"), twRect(3850, 3420, 900, 400));

    twLabel(this, QStringLiteral("ファイル一覧"), 4950, 3150);
    cbxFileList = new QComboBox(this);
    cbxFileList->setGeometry(twRect(4950, 3420, 4300, 330));
    cbxFileList->setEditable(false);
    twLabel(this, QStringLiteral("識別名"), 4950, 3850);
    txtFileName = new TextBox(this, kIdentifierBytes);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setGeometry(twRect(4950, 4110, 4300, 330));
    txtFileName->setCheck([this] { return txtFileName_Check(); });
    cmdLoad = button(this, QStringLiteral("読み込み(F1)"), twRect(4950, 4560, 1400, 450));
    cmdSave = button(this, QStringLiteral("保存 (F5)"), twRect(6450, 4560, 1400, 450));
    chkCalcType = new QCheckBox(QStringLiteral("エントリータイムから計算"), this);
    chkCalcType->setGeometry(twRect(4950, 5130, 4300, 330));
    cmdCalc = button(this, QStringLiteral("計算画面へ (F3)"), twRect(4950, 5600, 1450, 450));
    CmdClear = button(this, QStringLiteral("全クリア (F9)"), twRect(6450, 5600, 1350, 450));
    cmdEnd = button(this, QStringLiteral("終了 (F10)"), twRect(7850, 5600, 1400, 450));

    connect(CmdDelEvent, &QPushButton::clicked, this, &frmSetProgTime::CmdDelEvent_Click);
    connect(CmdDelStart, &QPushButton::clicked, this, &frmSetProgTime::CmdDelStart_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmSetProgTime::CmdClear_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmSetProgTime::cmdLoad_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmSetProgTime::cmdSave_Click);
    connect(cmdCalc, &QPushButton::clicked, this, &frmSetProgTime::cmdCalc_Click);
    connect(cmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(chkCalcType, &QCheckBox::toggled, this, [this] { chkCalcType_Click(); });
    // activated comes only from a choice by the operator, not from setCurrentIndex, which is why
    // subFileListSet shows the identifier itself. The first three characters of an entry are not
    // part of the identifier, and both places cut them off.
    connect(cbxFileList, &QComboBox::activated, this, [this](int index) {
        txtFileName->showStored(cbxFileList->itemText(index).mid(3));
    });
    for (SpreadGrid* grid : {sprEvent, sprStart}) {
        connect(grid, &SpreadGrid::Change, this,
                [this, grid](int col, int row, CellAnswer* answer) { *answer = gridChange(grid, col, row); });
        grid->restoreOnRefusal(m_upd);
        connect(grid, &SpreadGrid::KeyDown, this,
                [this, grid](int& key, Qt::KeyboardModifiers) { gridKeyDown(grid, key); });
    }
}

// ---- Grids ----

void frmSetProgTime::subEventGridSet() {
    // Rows follow iSort, and a save hands over the cells without the stroke names, so a time
    // belongs to its stroke only by its row number. No cell text is written here, which lets
    // cmdLoad_Click call this after loading.
    QStringList strokes;
    const bool read = runTrapped(QStringLiteral("subEventGridSet"), [&] {
        for (Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM mt1100 ORDER BY iSort"), dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext())
            strokes << rs.value(QStringLiteral("sKind")).toString().trimmed();
    });
    if (!read) return;
    if (strokes.isEmpty()) {
        MsgBox(QStringLiteral("競技種目データが設定されていないため項目が表示できません。"), vbExclamation,
               QStringLiteral("mt1100のデータ未検出"));
        return;
    }
    sprEvent->setMaxCols(kProgTimeDistanceCols);
    sprEvent->setMaxRows(int(strokes.size()));
    for (int c = 1; c <= kProgTimeDistanceCols; ++c) sprEvent->setText(c, 0, progTimeDistanceCaption(c));
    for (int r = 1; r <= strokes.size(); ++r) sprEvent->setText(0, r, strokes[r - 1]);
    sprEvent->setColWidth(0, 10);
    setUpCells(sprEvent, 9);
}

void frmSetProgTime::subStartGridSet() {
    sprStart->setMaxCols(1);
    sprStart->setText(1, 0, QStringLiteral("開 始 時 間"));
    sprStart->setColWidth(0, 12);
    setUpCells(sprStart, 12);
    const QString title = QStringLiteral("大会設定のデータ未検出");
    QString first;
    QString last;
    const bool read = runTrapped(QStringLiteral("subStartGridSet"), [&] {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定 "), dbOpenSnapshot);
        if (rs.Eof()) {
            sprStart->setMaxRows(0);
            MsgBox(QStringLiteral("大会データが設定されていないため項目が表示できません。"), vbExclamation, title);
            // False ends the method below, which would otherwise find no days in the two empty
            // strings and show a second message.
            return false;
        }
        first = rs.value(QStringLiteral("始期間")).toString();
        last = rs.value(QStringLiteral("終期間")).toString();
        return true;
    });
    if (!read) return;
    // A period without a readable last day, or ending before it begins, has no days either.
    const int days = progTimeMeetDays(first, last);
    if (days < 1) {
        sprStart->setMaxRows(0);
        MsgBox(QStringLiteral("開催期間が設定されていないため項目が表示できません。"), vbExclamation, title);
        return;
    }
    // A three-day meet gets 2 * 3 = 6 rows, and startRowCount passes that number on to the
    // timetable.
    sprStart->setMaxRows(2 * days);
    for (int r = 1; r <= 2 * days; ++r) sprStart->setText(0, r, progTimeStartRowHeader(r));
}

// progTimeCellText both judges the typed text and gives the form to keep, which is written back
// into the cell. A refused entry leaves here before the cell or m_upd is touched.
CellAnswer frmSetProgTime::gridChange(SpreadGrid* grid, int col, int row) {
    QString cell;
    if (!progTimeCellText(grid->text(col, row), cell)) {
        MsgBox(QStringLiteral("入力範囲外です。"), vbInformation, QStringLiteral("タイム入力チェック"));
        return CellAnswer::Refused;
    }
    grid->setText(col, row, cell);
    m_upd = true;
    return CellAnswer::Taken;
}

// While a cell is being edited, Delete belongs to the editor and is left alone. Otherwise the
// selected block is emptied except for its locked cells, and key is set to 0 so that the grid does
// not act on it as well.
void frmSetProgTime::gridKeyDown(SpreadGrid* grid, int& key) {
    if (grid->isEditing() || key != Qt::Key_Delete) return;
    forEachBlockCell(*grid, grid->selBlock(), [&](int col, int row) {
        if (grid->lock(col, row)) return;
        grid->setText(col, row, QString());
        m_upd = true;
    });
    key = 0;
}

// ---- Slots ----

int frmSetProgTime::chosenSlot() const { return cbxFileList->currentIndex() + 1; }

// Rebuilt after each save, because the entries carry the identifiers. Slots count from 1 and list
// positions from 0, so slot 3 is position 2; chosenSlot adds the 1 back.
void frmSetProgTime::subFileListSet(int slot) {
    cbxFileList->clear();
    for (int n = 1; n <= progtime::kSlotCount; ++n) cbxFileList->addItem(progtime::slotListEntry(n));
    cbxFileList->setCurrentIndex(slot - 1);
    txtFileName->showStored(cbxFileList->currentText().mid(3));
}

void frmSetProgTime::cmdSave_Click() {
    const int slot = chosenSlot();
    const QString nn = QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
    const QString identifier = txtFileName->value().trimmed();
    if (MsgBox(QStringLiteral("ファイルＮｏ．") + nn + QStringLiteral("に現在の設定を保存してよろしいですか？"),
               vbOKCancel + vbInformation, QStringLiteral("保存確認")) != vbOK)
        return;
    QStringList failed;
    {
        BusyPointer busy;
        failed = progtime::writeSlot(slot, identifier, gridRows(sprEvent), gridRows(sprStart));
    }
    for (const QString& file : failed)
        MsgBox(QStringLiteral("ファイルが正しく保存されませんでした。処理を中断します。"), vbCritical,
               QStringLiteral("デフォルト設定保存(") + file + QStringLiteral(")"));
    if (failed.isEmpty())
        MsgBox(QStringLiteral("デフォルトに設定しました。"), vbInformation, QStringLiteral("設定完了"));
    subFileListSet(slot);
    // Only a slot saved whole holds what the grids show.
    if (failed.isEmpty()) m_upd = false;
}

bool frmSetProgTime::funGridLoad(SpreadGrid* grid, int slot, int file) {
    const auto kind = SlotFile(file);
    const QString name = progtime::slotFileName(slot, kind);
    const QString path = progtime::slotFilePath(slot, kind);
    if (!QFile::exists(path)) {
        MsgBox(QStringLiteral("設定ファイルがありません｡デフォルト設定を行って下さい。"), vbExclamation,
               QStringLiteral("設定ファイルの未検出(") + name + QStringLiteral(")"));
        return false;
    }
    // The grid keeps what it showed unless the whole file can be read.
    const textfile::TextFile read = textfile::readTextFile(path);
    if (const QString problem = progtime::gridFileProblem(read); !problem.isEmpty()) {
        MsgBox(problem, vbCritical, QStringLiteral("設定ファイル読込エラー(") + name + QStringLiteral(")"));
        return false;
    }
    const GridRows rows = progtime::gridRows(read);
    // The range runs from column 1, row 1 to the last cell, with -1 standing for the end, so the
    // captions in row 0 and column 0 stay. Clearing first leaves blanks where the file is shorter
    // than the grid.
    grid->clearRange(1, 1, -1, -1);
    // A file larger than the grid is read only up to the size of the grid: of six start rows saved
    // for a three-day meet, a two-day meet takes the first four.
    for (int r = 1; r <= int(rows.size()) && r <= grid->maxRows(); ++r) {
        const QStringList& cells = rows[size_t(r - 1)];
        for (int c = 1; c <= int(cells.size()) && c <= grid->maxCols(); ++c) grid->setText(c, r, cells[c - 1]);
    }
    return true;
}

void frmSetProgTime::cmdLoad_Click() {
    const int slot = chosenSlot();
    if (m_upd && MsgBox(QStringLiteral("表示中の設定は消去されますがよろしいですか？"), vbOKCancel + vbExclamation,
                        QStringLiteral("読み込み確認")) != vbOK)
        return;
    BusyPointer busy;
    // Asked before the two files are tried, so that an empty slot gives one message and not one
    // for each grid.
    if (!progtime::slotExists(slot)) {
        MsgBox(QStringLiteral("設定ファイルがありません。ファイルＮｏ．を確認して下さい"), vbCritical,
               QStringLiteral("設定ファイルの未検出"));
        return;
    }
    // No return may come between here and the lines that switch drawing on again, or the grids
    // would stay frozen.
    sprEvent->setReDraw(false);
    sprStart->setReDraw(false);
    funGridLoad(sprEvent, slot, int(SlotFile::Event));
    funGridLoad(sprStart, slot, int(SlotFile::Start));
    subEventGridSet();
    subStartGridSet();
    sprEvent->setReDraw(true);
    sprStart->setReDraw(true);
    m_upd = false;
}

// ---- Buttons ----

void frmSetProgTime::CmdDelEvent_Click() {
    if (MsgBox(QStringLiteral("競技別時間をクリアしますか？"), vbOKCancel + vbInformation, QStringLiteral("消去確認")) ==
        vbOK)
        sprEvent->clearRange(1, 1, -1, -1);
}

void frmSetProgTime::CmdDelStart_Click() {
    if (MsgBox(QStringLiteral("競技開始時間をクリアしますか？"), vbOKCancel + vbInformation, QStringLiteral("消去確認")) ==
        vbOK)
        sprStart->clearRange(1, 1, -1, -1);
}

// An emptied screen counts as having nothing to save, as at opening, so m_upd is cleared and a
// later load or close does not ask because of the grids.
void frmSetProgTime::CmdClear_Click() {
    if (MsgBox(QStringLiteral("全クリアしてよろしいですか？"), vbOKCancel + vbInformation, QStringLiteral("全クリア確認")) !=
        vbOK)
        return;
    sprEvent->clearRange(1, 1, -1, -1);
    sprStart->clearRange(1, 1, -1, -1);
    m_upd = false;
}

// Changes only the caption and the note; the typed times stay in the grid, and the timetable
// learns of the choice through calcType.
void frmSetProgTime::chkCalcType_Click() {
    const bool entry = chkCalcType->isChecked();
    LblSSName->setText(QString::fromUtf16(entry ? kEntryCaption : kManualCaption));
    LblInfo->setVisible(entry);
}

void frmSetProgTime::cmdCalc_Click() {
    BusyPointer busy;
    // One timetable at a time: an open one is brought forward, restored if it was minimised, and
    // no second one is made. Inside the main window its parent widget is the QMdiSubWindow, which
    // has to be activated in place of the form.
    if (m_timetable) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_timetable->parentWidget())) {
            sub->showNormal();
            if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        } else {
            m_timetable->raise();
        }
        return;
    }
    m_timetable = new frmSetProgTimeTable(this);
    m_timetable->setAttribute(Qt::WA_DeleteOnClose);
    ownWindow(this, m_timetable);
    auto* mine = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (mine && mine->mdiArea()) {
        QMdiSubWindow* sub = mine->mdiArea()->addSubWindow(m_timetable);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        // At the top left of the client area, in a fixed window.
        fixChildWindow(m_timetable, QPoint(0, 0));
        mine->mdiArea()->setActiveSubWindow(sub);
    } else {
        m_timetable->show();
    }
}

bool frmSetProgTime::functionKey(int key) {
    switch (key) {
    case Qt::Key_F1: cmdLoad_Click(); return true;
    case Qt::Key_F3: cmdCalc_Click(); return true;
    case Qt::Key_F5: cmdSave_Click(); return true;
    case Qt::Key_F9: CmdClear_Click(); return true;
    case Qt::Key_F10: closeScreen(this); return true;
    default: return false;
    }
}

// ---- What the timetable reads ----

int frmSetProgTime::calcType() const { return chkCalcType->isChecked() ? 1 : 0; }
int frmSetProgTime::startRowCount() const { return sprStart->maxRows(); }
// A row outside the grid gives an empty text; without a meet period the grid has no rows, and that
// is then the answer for each row.
QString frmSetProgTime::startCell(int row) const {
    return row >= 1 && row <= sprStart->maxRows() ? sprStart->text(1, row) : QString();
}
// col is the distance and row the stroke, both counted from 1; the captions at 0 and places past
// the grid give an empty text.
QString frmSetProgTime::eventCell(int col, int row) const {
    if (col < 1 || row < 1 || col > sprEvent->maxCols() || row > sprEvent->maxRows()) return QString();
    return sprEvent->text(col, row);
}

// ---- Window ----

bool frmSetProgTime::txtFileName_Check() {
    QString text = txtFileName->text();
    const bool cut = funMojiCheck(text, txtFileName->roomBytes());
    txtFileName->setText(text);
    return !cut;
}

// OK at the question means leaving without saving; nothing is written on the way out. The question
// of this screen comes first, so refusing it leaves an open timetable untouched.
void frmSetProgTime::closeEvent(QCloseEvent* event) {
    // The same question on every way out: the end button, F10, the close box and the main
    // window; an identifier typed and not saved is asked about as the grids are.
    if ((m_upd || txtFileName->changed()) &&
        MsgBox(QStringLiteral("設定が保存されていません。終了してよろしいですか？"), vbOKCancel + vbExclamation,
               QStringLiteral("終了確認")) != vbOK) {
        event->ignore();
        return;
    }
    // The timetable reads this screen: it closes first (and may stay, after its own question).
    if (m_timetable && !closeScreen(m_timetable)) {
        event->ignore();
        return;
    }
    event->accept();
}
