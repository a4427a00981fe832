/*
 * Runs a screen of two linked grids: vasData lists swimmers, and vasData2 shows the event entries
 * of one of them, the row whose key equals m_entryOwner. A row's key is its item data: the stored
 * swimmer number when positive, a temporary tag when negative, and 0 when neither has been given.
 * Moving to another row in vasData settles unsaved entries first and then refills vasData2. m_upd
 * and m_entryUpd tell whether either grid holds unsaved edits, while m_loaded keeps the rows and
 * entries as read, for the save to compare with. A save checks the grids, writes through
 * SwimmerGridSave under two write marks, asks before writing over another writer's changes, and
 * then shows the written rows again from the database.
 */
#include "swimmers/frmMasSensyu.h"

#include <QApplication>
#include <memory>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "common/Imecomp.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "meet/OtherWrites.h"
#include "platform/text/TypedDate.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridBlockCells.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "meet/WriteMarkHold.h"
#include "swimmers/EntryGrid.h"
#include "swimmers/FederationCode.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerGridLoaded.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerGridSave.h"
#include "swimmers/SwimmerRules.h"
#include "swimmers/SwimmerSearch.h"
#include "swimmers/SwimmerStore.h"
#include "swimmers/frmMasSensyuSub.h"
#include "meet/ReferenceDate.h"

namespace {

// The two write marks that saveRows takes together and holds for one save attempt.
constexpr qint16 kMarkSwimmers = 1020;
constexpr qint16 kMarkEntries = 1009;
// More than decoration: saveInput and vasData_LeaveCell read this text back from column 0 to tell
// which rows have changed.
const QString kChangeMark = QStringLiteral("*");
const QString kWarning = QStringLiteral("[Warning]");
const QString kNoSettings = QStringLiteral("大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");

}  // namespace

// ---------------------------------------------------------------- building

frmMasSensyu::frmMasSensyu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMasSensyu"));
    setWindowTitle(QStringLiteral("選手一覧登録"));
    buildWidgets(this);
    subImeHook(vasData, nullptr);
    connectWidgets();

    // Remembers the grid last focused, for the Edit menu to work on. A focus move to some other
    // widget, or out of the application (now is null), leaves m_activeGrid as it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && (now == vasData || vasData->isAncestorOf(now))) m_activeGrid = vasData;
        else if (now && (now == vasData2 || vasData2->isAncestorOf(now))) m_activeGrid = vasData2;
    });

    // Form_Load
    resize(tw(11115), tw(5145));
    fillCodedLists();
    m_upd = false;
    m_entryUpd = false;
    // Indexed directly by the grid's 1-based column, hence one slot more than Count; slot 0 goes
    // unused. A 1 makes the next click on that caption sort ascending.
    m_sortOrder.assign(size_t(swimmercol::Count + 1), 1);
    cmbSex->setCurrentIndex(0);
    cmbFind->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not emit activated, the signal this handler is
    // connected to.
    cmbFind_Click();
    readMeetSettings();
    loadEntriesOfRow(1);  // the entry grid follows the active row from the start
    vasData->setActiveCell(1, 1);
    new FormKeys(this, [this](int key) { return functionKey(key); },
                 {Qt::Key_F2, Qt::Key_F4, Qt::Key_F5, Qt::Key_F10});
}

// Undoes the subImeHook the constructor made on the same grid.
frmMasSensyu::~frmMasSensyu() { subImeUnhook(vasData); }

void frmMasSensyu::connectWidgets() {
    connect(cmbFind, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbFind_Click(); });
    connect(cmdFind, &QPushButton::clicked, this, &frmMasSensyu::cmdFind_Click);
    connect(cmbSt->lineEdit(), &QLineEdit::returnPressed, this, &frmMasSensyu::cmdFind_Click);
    connect(cmbEd->lineEdit(), &QLineEdit::returnPressed, this, &frmMasSensyu::cmdFind_Click);
    connect(vasData, &SpreadGrid::Change, this, &frmMasSensyu::vasData_Change);
    connect(vasData, &SpreadGrid::Click, this, &frmMasSensyu::vasData_Click);
    connect(vasData, &SpreadGrid::KeyDown, this, &frmMasSensyu::vasData_KeyDown);
    connect(vasData, &SpreadGrid::LeaveCell, this, &frmMasSensyu::vasData_LeaveCell);
    connect(vasData, &SpreadGrid::EditMode, this, &frmMasSensyu::vasData_EditMode);
    connect(vasData, &SpreadGrid::EditChange, this, &frmMasSensyu::vasData_EditChange);
    connect(vasData2, &SpreadGrid::Change, this, &frmMasSensyu::vasData2_Change);
    connect(vasData2, &SpreadGrid::Click, this, &frmMasSensyu::vasData2_Click);
    connect(vasData2, &SpreadGrid::KeyDown, this, &frmMasSensyu::vasData2_KeyDown);
    for (SpreadGrid* grid : {vasData, vasData2}) {
        connect(grid, &SpreadGrid::RightClick, this,
                [this](int, int, const QPoint& globalPos) { popupEditMenu(this, globalPos); });
        // Both grids are given both flags, since a change of Sex in the swimmer grid can raise the
        // entry flag besides its own.
        grid->restoreOnRefusal(m_upd);
        grid->restoreOnRefusal(m_entryUpd);
    }
    connect(CmdExit, &QPushButton::clicked, this, &frmMasSensyu::CmdExit_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmMasSensyu::CmdSave_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmMasSensyu::CmdEnd_Click);
}

// ---------------------------------------------------------------- the screen

bool frmMasSensyu::readMeetSettings() {
    // The four settings are read before a member is assigned, so when one is missing the screen
    // goes on with the values it had, not with a mixture.
    QVariant classUse, mode, kijun, start;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), classUse) ||
        !funTaikaiGetValue(QStringLiteral("選手エントリーチェック"), mode) ||
        !funTaikaiGetValue(QStringLiteral("基準日"), kijun) || !funTaikaiGetValue(QStringLiteral("始期間"), start)) {
        MsgBox(QStringLiteral("[Form_Activate:") + kNoSettings, vbCritical);
        return false;
    }
    m_classUse = classUse.toBool();
    m_entryCheckMode = mode.toInt();
    m_referenceDate = meetReferenceDate(kijun.toString(), start.toString());
    // The hidden state is also data for the save: saveInput passes it on as classShown.
    vasData2->setColHidden(entrycol::Class, !m_classUse);
    return true;
}

// Settings are read again on activation, as they may have been changed since in another window.
// Rows already shown are not recalculated here; a new reference date reaches a row when it is next
// filled or its federation code cells are worked out.
void frmMasSensyu::Form_Activate() {
    activateChild(this);
    readMeetSettings();
}

// Show events come more than once in a widget's life, so m_activationHooked keeps the connection
// below from being made twice. Until the screen sits in a sub-window of an MDI area nothing is
// hooked, and a later show tries again.
void frmMasSensyu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea() || m_activationHooked) return;
    m_activationHooked = true;
    sub->resize(sub->mdiArea()->viewport()->size());  // fills the main window's client area
    sub->move(0, 0);
    // The keys go where the screen shows the cursor: the grid's current cell (row 1's №).
    vasData->setFocus();
    // The area sends this signal for whichever sub-window becomes active, and with null when none
    // is, so the comparison picks out this screen's own turn.
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        if (active == sub) Form_Activate();
    });
}

void frmMasSensyu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeWidgets(width(), height());
}

// Handles the keys listed for FormKeys in the constructor; a new key has to be added in both
// places. True tells that the key was used.
bool frmMasSensyu::functionKey(int key) {
    switch (key) {
    case Qt::Key_F2: cmdFind_Click(); return true;
    case Qt::Key_F4: CmdExit_Click(); return true;
    case Qt::Key_F5: CmdSave_Click(); return true;
    case Qt::Key_F10: CmdEnd_Click(); return true;
    default: return false;
    }
}

// Number and birth searches take a from-to range; other targets use the first box alone, so the
// second is emptied and disabled. Its enabled state is later read as toEnabled when the search is
// built.
void frmMasSensyu::cmbFind_Click() {
    const int target = cmbFind->currentIndex();
    cmbSt->setEnabled(true);
    cmbSt->setCurrentIndex(0);
    const bool range = target == kFindNumber || target == kFindBirth;
    if (!range) {
        cmbEd->setCurrentIndex(-1);
        cmbEd->setEditText(QString());
    }
    cmbEd->setEnabled(range);
}

void frmMasSensyu::CmdSave_Click() {
    BusyPointer busy;
    if (SaveData()) MsgBox(QStringLiteral("入力内容を保存しました"), vbInformation);
}

void frmMasSensyu::CmdExit_Click() {
    if (Option1->isChecked()) funPrint(this);
    else funPreview(this);
}

void frmMasSensyu::CmdEnd_Click() { closeScreen(this); }

// True means the caller may go on: nothing was pending, the save succeeded, or the user chose No.
// No merely lowers the flags and does not put the cells back; a failed save or Cancel returns
// false.
bool frmMasSensyu::askToSaveChanges() {
    if (!m_upd && !m_entryUpd) return true;
    switch (askSaveChanges()) {
    case vbYes: return SaveData();
    case vbNo:
        m_upd = false;
        m_entryUpd = false;
        return true;
    default: return false;
    }
}

void frmMasSensyu::closeEvent(QCloseEvent* event) {
    // Editing is ended in both grids before the flags are tested, because it is the grids' change
    // handlers that raise them.
    vasData->setEditMode(false);
    vasData2->setEditMode(false);
    if (m_upd || m_entryUpd) {
        switch (askSaveChanges()) {
        case vbYes:
            if (!SaveData()) {  // the screen and its picker stay
                event->ignore();
                return;
            }
            break;
        case vbNo:
            m_upd = false;
            m_entryUpd = false;
            break;
        default:
            // Cancel keeps the screen but closes the picker, whereas a save that fails leaves both
            // open.
            closeEventPicker(this);
            event->ignore();
            return;
        }
    }
    closeEventPicker(this);
    event->accept();
}

int frmMasSensyu::dataRowCount() const { return vasData->dataRowCount(); }

std::vector<int> frmMasSensyu::listRows() const { return shownListRows(*vasData); }

QString frmMasSensyu::listCellText(int col, int row) const { return vasData->text(col, row); }

// ---------------------------------------------------------------- search

void frmMasSensyu::cmdFind_Click() {
    vasData->setEditMode(false);
    vasData2->setEditMode(false);
    // Unsaved edits are saved or dropped first, as the user chooses.
    if (!askToSaveChanges()) return;
    SwimmerSearchInput in;
    in.from = cmbSt->currentText();
    in.to = cmbEd->currentText();
    in.toEnabled = cmbEd->isEnabled();
    if (swimmerSearchIsBlank(in)) {
        MsgBox(QStringLiteral("条件が入力されていません。入力してください。"), vbOKOnly, kWarning);
        cmbSt->setFocus();
        return;
    }
    BusyPointer busy;
    // The entries are loaded after the list because row 1 now stands for another swimmer. The
    // flags are lowered once both grids are filled; a failed search does not touch them.
    if (GetListUp(-1) && loadEntriesOfRow(1)) {
        vasData->setActiveCell(1, 1);
        m_upd = false;
        m_entryUpd = false;
    }
}

// Works in two ways: with lRow of 1 or more it puts that single row back to what is stored, and
// with -1 it runs the search and refills the whole grid.
bool frmMasSensyu::GetListUp(int lRow) {
    QVariant useSlot;
    if (!funTaikaiGetValue(QStringLiteral("選手使用所属"), useSlot)) {
        MsgBox(QStringLiteral("[GetListUp:") + kNoSettings, vbCritical);
        return false;
    }
    return runTrapped(QStringLiteral("GetListUp"), [&] {
        if (lRow >= 1) {
            const qint32 key = vasData->rowItemData(lRow);
            // A key of 0 or less means nothing is stored for the row, so putting it back means
            // removing it.
            if (key <= 0) {
                const bool shown = key != 0 && key == m_entryOwner;
                vasData->deleteRows(lRow, 1);
                // The grid keeps at least one row to type into.
                if (vasData->maxRows() == 0) vasData->setMaxRows(1);
                // The entry grid must belong to a row that still exists. If the removed row was
                // its owner, or no owner can be found, it moves to the row now at the same place,
                // or to the last one: removing row 5 of 5 leaves 4, and min(5, 4) gives row 4.
                if (shown || m_entryOwner == 0 || entryOwnerRow() == 0) {
                    if (!loadEntriesOfRow(std::min(lRow, vasData->maxRows()))) return false;
                    m_entryUpd = false;
                }
                return true;
            }
            const SwimmerQuery q = swimmerRowQuery(key);
            Recordset rs = gdbMain.OpenRecordset(q.sql, q.params, dbOpenSnapshot);
            // A swimmer no longer in the database leaves the row as it is shown, and the call
            // still succeeds.
            if (!rs.Eof()) {
                putSwimmerRow(*vasData, lRow, rs, m_referenceDate);
                // The remembered copy is renewed together with the cells, so the next save
                // compares with what was read just now.
                m_loaded.rememberRow(key, rs, rowTexts(*vasData, lRow, swimmercol::SearchCode));
            }
            return true;
        }
        SwimmerSearchInput in;
        in.target = cmbFind->currentIndex();
        in.sex = cmbSex->currentIndex();
        in.from = cmbSt->currentText();
        in.to = cmbEd->currentText();
        in.toEnabled = cmbEd->isEnabled();
        in.useSlot = useSlot.toInt();
        // The typed text is converted for the two kana searches, except when it equals
        // swimmerSearchAll(), which must reach swimmerSearchQuery unaltered.
        if ((in.target == kFindKana || in.target == kFindAffKana) && in.from != swimmerSearchAll())
            in.from = kanaSearchText(in.from);
        const SwimmerQuery q = swimmerSearchQuery(in);
        Recordset rs = gdbMain.OpenRecordset(q.sql, q.params, dbOpenSnapshot);
        // Keeps the conditions of the query that was run, as chosen and typed, before the kana
        // conversion.
        m_lastSex = cmbSex->currentIndex();
        m_lastTarget = cmbFind->currentIndex();
        m_lastFrom = cmbSt->currentText();
        m_lastTo = cmbEd->currentText();
        // Going through 0 drops the old rows with their keys and marks. The extra row is the blank
        // one for a new swimmer: 12 records give 13 rows, with row 13 empty.
        vasData->setMaxRows(0);
        vasData->setMaxRows(int(rs.RecordCount()) + 1);
        // The old owner went with the old rows; until loadEntriesOfRow runs again, no row owns the
        // entry grid.
        m_entryOwner = 0;
        m_loaded.clear();
        for (int row = 1; !rs.Eof(); ++row, rs.MoveNext()) {
            vasData->setRowItemData(row, rs.value(QStringLiteral("選手番号")).toInt());
            putSwimmerRow(*vasData, row, rs, m_referenceDate);
            m_loaded.rememberRow(vasData->rowItemData(row), rs, rowTexts(*vasData, row, swimmercol::SearchCode));
        }
        return true;
    });
}

// ---------------------------------------------------------------- swimmer grid

void frmMasSensyu::markRow(int row) {
    m_upd = true;
    vasData->setText(0, row, kChangeMark);
}

// The refusal comes first, before the row is marked or another cell filled, so a refused code
// leaves no trace. After that the order is defaults, mark, a new blank row if needed, and then the
// cells derived from the changed one.
void frmMasSensyu::vasData_Change(int col, int row, CellAnswer* answer) {
    using namespace swimmercol;
    // A code no affiliation has is refused: the swimmer is never given an affiliation that
    // is not there, beside another one's name.
    if ((col == Aff1 || col == Aff2 || col == Aff3) && !affiliationKnown(col, row)) {
        *answer = CellAnswer::Refused;
        return;
    }
    // A row begun in some other column gets default values for Sex and MainSlot. The changed
    // column itself is left out, so clearing one of these two is not undone at once.
    if (col != Sex && vasData->text(Sex, row).isEmpty()) vasData->setText(Sex, row, sexItems().at(0));
    if (col != MainSlot && vasData->text(MainSlot, row).isEmpty()) vasData->setText(MainSlot, row, mainSlotItems().at(3));
    markRow(row);
    // For a stored swimmer a change of sex counts as an entry change too, so SaveData checks and
    // saves the entries on show along with the row.
    if (col == Sex && storedNumber(row) != 0) m_entryUpd = true;
    // Typing into the last row uses up the blank one, so another is added below it.
    if (row == vasData->maxRows() && !vasData->text(col, row).trimmed().isEmpty())
        vasData->setMaxRows(vasData->maxRows() + 1);
    switch (col) {
    // The federation code and its parts are kept in step in both directions: these columns compose
    // the code, and a typed FedCode is split back into them.
    case Sex:
    case Birth:
    case Club: composeFederationCodeCells(*vasData, row, m_referenceDate); break;
    case Aff1:
    case Aff2:
    case Aff3: lookUpAffiliation(col, row); break;
    case FedCode: splitFederationCodeCells(*vasData, row, m_referenceDate); break;
    default: break;
    }
}

// Answers whether the cell may stand, not strictly whether the affiliation exists: an empty code
// or one that is not a number passes without a lookup. A database error is shown and counts as a
// refusal, since the number could not be confirmed.
bool frmMasSensyu::affiliationKnown(int col, int row) {
    const QString code = codePart(vasData->text(col, row));
    bool number = false;
    const qint32 value = code.toInt(&number);
    if (code.isEmpty() || !number) return true;
    try {
        if (SwimmerStore::affiliation(value)) return true;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("vasData_Change"), e.number(), e.description());
        return false;
    }
    MsgBox(QStringLiteral("入力された所属番号は未登録です。"), vbInformation, windowTitle());
    return false;
}

void frmMasSensyu::lookUpAffiliation(int col, int row) {
    try {
        lookUpAffiliationCells(*vasData, col, row);
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("vasData_Change"), e.number(), e.description());
    }
}

void frmMasSensyu::vasData_Click(int col, int row) {
    // Sorting answers to the caption row, and to columns up to SearchCode.
    if (row != 0 || col < 1 || col > swimmercol::SearchCode) return;
    const int last = vasData->dataRowCount();
    // The direction is kept per column. The first click on column 3 finds 1, sorts ascending and
    // stores 2; the second finds 2, sorts descending and stores 1 again. Sorting stops at the last
    // data row, so the blank input row stays at the bottom.
    const bool ascending = m_sortOrder[size_t(col)] == 1;
    m_sortOrder[size_t(col)] = ascending ? 2 : 1;
    if (last >= 2) vasData->sort(1, last, {SortKey{col, ascending}});
}

void frmMasSensyu::vasData_KeyDown(int& key, Qt::KeyboardModifiers) {
    // While a cell is being edited, Escape and Delete are left to its editor.
    if (vasData->isEditing()) return;
    if (key == Qt::Key_Escape) {
        const int row = vasData->activeRow();
        // Escape reads the row again from the database, or removes it if it was not yet stored.
        // The blank row past the data is left alone.
        if (row >= 1 && row <= vasData->dataRowCount()) GetListUp(row);
        key = 0;
    } else if (key == Qt::Key_Delete) {
        forEachBlockCell(*vasData, vasData->selBlock(), [this](int c, int r) {
            // Locked cells and columns beyond SearchCode are passed over, and a row is marked only
            // where a cell was really cleared.
            if (c > swimmercol::SearchCode || vasData->lock(c, r)) return;
            vasData->setText(c, r, QString());
            markRow(r);
        });
        key = 0;
    }
}

void frmMasSensyu::vasData_EditChange(int col, int row) {
    using namespace swimmercol;
    if (col != Name && col != AffName1 && col != AffName2 && col != AffName3) return;
    // The column to the right, col + 1, is handed over as the second cell, so each of these four
    // columns must keep its partner directly after it.
    subImeReadingCell(vasData, txtWork, col, col + 1, row);
}

void frmMasSensyu::vasData_EditMode(int col, int row, int mode, bool changeMade, CellAnswer* answer) {
    using namespace swimmercol;
    // Goes on only for mode 0 with a change made, and for the two columns that have a limit. The
    // two differ in outcome: a Number failing the check is refused, while a SearchCode that is too
    // long is kept in shortened form and answered with Cut.
    if (mode != 0 || !changeMade || (col != Number && col != SearchCode)) return;
    QString text = vasData->text(col, row);
    if (col == Number) {
        if (funSuuchiCheck(text, 29999)) *answer = CellAnswer::Refused;
        else vasData->setText(col, row, text);
        return;
    }
    const bool cut = funMojiCheck(text, 20);
    vasData->setText(col, row, text);
    if (cut) *answer = CellAnswer::Cut;
}

void frmMasSensyu::vasData_LeaveCell(int, int row, int, int newRow, bool* cancel) {
    // Moves within a row, or to no row, keep the same entries on show. The message boxes, focus
    // changes and cell moves below can bring this handler on again, which m_inLeaveCell stops.
    if (newRow == row || newRow < 1 || m_inLeaveCell) return;
    m_inLeaveCell = true;
    // Lowers the guard on whichever return is taken; left raised, it would keep the entries from
    // following the active row.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inLeaveCell};
    // Entry edits must be settled now, because loading newRow's entries overwrites vasData2.
    // Cancel or a failed check or save holds the cursor on the old row; No drops the edits.
    if (m_entryUpd) {
        const int answer = MsgBox(
            QStringLiteral("ｴﾝﾄﾘｰ情報が修正されています。選手情報とｴﾝﾄﾘｰを更新してもよろしいですか？"),
            vbYesNoCancel | vbDefaultButton3, QStringLiteral("Information"));
        if (answer == vbCancel) {
            *cancel = true;
            vasData2->setFocus();
            return;
        }
        if (answer == vbYes) {
            // The row checked and saved is the owner of the entries, found by its key, not the row
            // being left.
            const int owner = entryOwnerRow();
            if (owner >= 1 && !GetSensyuCheck(owner)) {
                *cancel = true;
                vasData->setFocus();
                return;
            }
            if (!GetEntryCheck() || !SaveRow(owner)) {
                *cancel = true;
                vasData2->setFocus();
                return;
            }
            // SaveRow wrote the owner's row alone, so m_upd is worked out again from the marks
            // that remain: with rows 3 and 7 marked and 3 saved, the mark on 7 keeps it true.
            bool marked = false;
            for (int r = 1; r <= vasData->dataRowCount(); ++r) marked = marked || vasData->text(0, r) == kChangeMark;
            m_upd = marked;
        }
        m_entryUpd = false;
    }
    if (loadEntriesOfRow(newRow)) m_entryUpd = false;
}

// ---------------------------------------------------------------- entries

qint32 frmMasSensyu::storedNumber(int row) const { return std::max<qint32>(0, vasData->rowItemData(row)); }

// Searches by key because sorting and inserting move rows about. Returns 0 when there is no owner
// or its row has gone, so callers test for 1 or more.
int frmMasSensyu::entryOwnerRow() const {
    if (m_entryOwner == 0) return 0;
    for (int r = 1; r <= vasData->maxRows(); ++r)
        if (vasData->rowItemData(r) == m_entryOwner) return r;
    return 0;
}

bool frmMasSensyu::loadEntriesOfRow(int row) {
    // A row outside the grid gets key 0, which ends in an empty entry grid without an owner.
    qint32 key = row >= 1 && row <= vasData->maxRows() ? vasData->rowItemData(row) : 0;
    if (key == 0 && row >= 1 && row <= vasData->maxRows()) {
        // A new row: tagged so that its entries find it after sorts and inserts.
        key = --m_nextTag;
        vasData->setRowItemData(row, key);
    }
    // A tag becomes 0 here, so a new swimmer starts with no entries: with key -5 nothing is read,
    // yet the owner becomes -5. The owner is set after the load succeeds, so a failure leaves the
    // former one.
    if (!GetListUp2(std::max<qint32>(0, key))) return false;
    m_entryOwner = key;
    return true;
}

bool frmMasSensyu::GetListUp2(qint32 lUID) {
    return runTrapped(QStringLiteral("GetListUp2"), [&] {
        // The database is read for a stored number alone; 0 shows an empty grid and leaves the
        // remembered entries untouched.
        const StoredEntries rows = lUID > 0 ? SwimmerStore::entryRows(lUID) : StoredEntries{};
        showEntryRows(*vasData2, rows);
        if (lUID > 0) m_loaded.rememberEntries(lUID, rows);
        return true;
    });
}

void frmMasSensyu::vasData2_Change(int col, int row, CellAnswer* answer) {
    *answer = entryCellChanged(*vasData2, col, row);
    // A refused cell does not count as an edit, so the flag stays as it was.
    if (*answer == CellAnswer::Refused) return;
    m_entryUpd = true;
    if (col == entrycol::Class && m_classUse && m_entryCheckMode > 1) checkClassCondition(row);
}

// Warns without refusing: the class stays in the cell and the entry can still be saved. The
// swimmer's side of the comparison is read from the owner's row, not from the active one.
void frmMasSensyu::checkClassCondition(int row) {
    try {
        const QString warning = entryClassWarning(m_entryCheckMode, *vasData2, row, *vasData, entryOwnerRow());
        if (warning.isEmpty()) return;
        MsgBox(warning + QStringLiteral("\r\nこのまま登録することは可能です。"), vbOKOnly, kWarning);
        vasData2->setFocus();
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("vasData2_Change"), e.number(), e.description());
    }
}

void frmMasSensyu::vasData2_Click(int col, int row) {
    if (col == entrycol::Pick && row >= 1) vasData2_ButtonClicked(row);
}

void frmMasSensyu::vasData2_ButtonClicked(int) {
    const int owner = entryOwnerRow();
    // The picker gets the swimmer's sex through pickerSex, so it is not opened until the owner's
    // Sex cell is filled.
    if (owner < 1 || vasData->text(swimmercol::Sex, owner).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("性別が入力されていません。入力してください。"), vbOKOnly, kWarning);
        if (owner >= 1) vasData->setActiveCell(swimmercol::Sex, owner);
        vasData->setFocus();
        return;
    }
    openEventPicker(this, this);
}

int frmMasSensyu::pickerSex() const {
    const int owner = entryOwnerRow();
    return owner < 1 ? 0 : funCInt(codePart(vasData->text(swimmercol::Sex, owner)));
}

void frmMasSensyu::takePickedEvent(const QString& stroke, const QString& distance, const QString& klass) {
    putPickedEvent(*vasData2, stroke, distance, klass);
    LetEntryUPD(true);
}

void frmMasSensyu::vasData2_KeyDown(int& key, Qt::KeyboardModifiers) {
    if (vasData2->isEditing()) return;
    if (key == Qt::Key_Escape) {
        // Escape puts back the whole entry grid, not just one row; for a swimmer not yet stored
        // that means emptying it.
        if (GetListUp2(storedNumber(std::max(0, entryOwnerRow())))) m_entryUpd = false;
        key = 0;
    } else if (key == Qt::Key_Delete) {
        forEachBlockCell(*vasData2, vasData2->selBlock(), [this](int c, int r) {
            // The pick button and the cut mark are not entry data, so clearing a block passes over
            // them.
            if (c == entrycol::Pick || c == entrycol::CutMark || vasData2->lock(c, r)) return;
            vasData2->setText(c, r, QString());
            m_entryUpd = true;
        });
        key = 0;
    }
}

// ---------------------------------------------------------------- checks

bool frmMasSensyu::GetSensyuCheck(int lRow) {
    // Stops at the first problem and brings its cell into view. Moving the keyboard focus to the
    // grid is left to the callers.
    return runTrapped(QStringLiteral("GetSensyuCheck"), [&] {
        const CellProblem problem =
            checkSwimmerRow(*vasData, lRow, [this](qint32 number) { return swimmerNumberTaken(*vasData, number); });
        if (!problem) return true;
        MsgBox(problem.message, vbOKOnly, kWarning);
        vasData->setActiveCell(problem.col, problem.row);
        vasData->showCell(problem.col, problem.row);
        return false;
    });
}

bool frmMasSensyu::GetEntryCheck() {
    const CellProblem problem = checkEntryGrid(*vasData2);
    if (!problem) return true;
    MsgBox(problem.message, vbOKOnly, kWarning);
    vasData2->setActiveCell(problem.col, problem.row);
    vasData2->showCell(problem.col, problem.row);
    return false;
}

// ---------------------------------------------------------------- saving

bool frmMasSensyu::SaveData() {
    // The checks run to the end before anything is written, so a refusal here leaves the database
    // untouched.
    vasData->setEditMode(false);
    vasData2->setEditMode(false);
    const int last = vasData->dataRowCount();
    const int owner = entryOwnerRow();
    // The owner may be the blank row below the data, with entries but no swimmer details yet. With
    // last at 5 and the owner at 6, row 6 is checked too when entries changed; rows in between are
    // skipped, as are hidden ones, which stand for deletions.
    for (int r = 1; r <= std::max(last, m_entryUpd ? owner : 0); ++r) {
        if (vasData->rowHidden(r)) continue;
        if (r > last && r != owner) continue;
        if (!GetSensyuCheck(r)) {
            vasData->setFocus();
            return false;
        }
    }
    if (m_entryUpd && !GetEntryCheck()) {
        vasData2->setFocus();
        return false;
    }
    // Hidden and unmarked rows are handed over as well; saveInput adds the state of each, so that
    // the save can tell them apart.
    std::vector<int> rows;
    for (int r = 1; r <= std::max(last, owner); ++r) rows.push_back(r);
    if (!saveRows(rows, m_entryUpd, QStringLiteral("SaveData"))) return false;
    m_upd = false;
    m_entryUpd = false;
    return true;
}

bool frmMasSensyu::SaveRow(int lRow) { return saveRows({lRow}, true, QStringLiteral("vasData_LeaveCell")); }

// Takes a picture of the grids for one save attempt. Rows carry their stored number next to the
// values now shown, so a number the operator changed can still be traced to its record.
SwimmerGridSaveInput frmMasSensyu::saveInput(const std::vector<int>& rows, bool withEntries) const {
    SwimmerGridSaveInput in;
    for (int r : rows)
        in.rows.push_back({r, storedNumber(r), vasData->rowHidden(r), vasData->text(0, r) == kChangeMark,
                           swimmerRecordOf(*vasData, r),
                           m_loaded.changedFields(storedNumber(r), rowTexts(*vasData, r, swimmercol::SearchCode))});
    // Covers the shown data rows of the whole grid, not just those being saved, so numbers typed
    // elsewhere and still unsaved are known to the save.
    for (int r = 1; r <= vasData->dataRowCount(); ++r)
        if (!vasData->rowHidden(r) && swimmerNumberOf(*vasData, r) != 0) in.typedNumbers.push_back(swimmerNumberOf(*vasData, r));
    const int owner = entryOwnerRow();
    // Entries go along only when their owner is itself among the rows saved and is not deleted.
    if (withEntries && owner >= 1 && !vasData->rowHidden(owner) && std::find(rows.begin(), rows.end(), owner) != rows.end()) {
        in.entryOwner = owner;
        in.entries = entryRecordsOf(*vasData2);
        in.classShown = !vasData2->colHidden(entrycol::Class);
    }
    for (int c = 1; c <= swimmercol::SearchCode; ++c) in.captions << vasData->text(c, 0);
    return in;
}

bool frmMasSensyu::saveRows(const std::vector<int>& rows, bool withEntries, const QString& procedure) {
    // Created outside the loop so that what it read, and the user's agreement, carry over to the
    // next attempt.
    SwimmerGridSave save(m_loaded.rows(), m_loaded.entries());
    for (;;) {
        SwimmerGridSaveOutcome saved;
        {
            // A message shown while the marks or the transaction are held waits until they
            // are let go (and the pointer is normal again).
            BoxesHeld boxes;
            // The order of these three declarations matters: they are destroyed in reverse, so the
            // marks go first, then the busy pointer, and the held messages appear last.
            BusyPointer busy;
            WriteMarkHold hold({kMarkSwimmers, kMarkEntries});
            // Without the marks nothing is attempted, and the edits and flags stay.
            if (!hold.taken()) return false;
            saved = save.save(saveInput(rows, withEntries));
        }
        if (saved.kind != SwimmerGridSaveOutcome::OtherWrites) return savedOrTold(saved, rows.size() > 1, procedure);
        // A Yes saves again, comparing with what was read now.
        if (saved.col >= 1) {
            vasData->setActiveCell(saved.col, saved.row);
            vasData->showCell(saved.col, saved.row);
        }
        // The question is asked with the marks released, so other terminals are not kept waiting
        // for the answer. The data may change again meanwhile; the next pass compares afresh and
        // can ask once more.
        if (!askToWriteOverOtherWrites(saved.names)) {
            vasData->setFocus();
            return false;
        }
        save.agree();
    }
}

bool frmMasSensyu::savedOrTold(const SwimmerGridSaveOutcome& saved, bool tidyHidden, const QString& procedure) {
    if (saved.kind == SwimmerGridSaveOutcome::Saved) {
        // Numbers the save gave out must be in their cells before afterCommit runs, since it takes
        // each row's new key from the Number cell.
        for (const auto& [row, number] : saved.numbered) vasData->setText(swimmercol::Number, row, QString::number(number));
        m_loaded.takeSaved(saved);
        // The entries written show as stored now, as the next save compares with them:
        // what another terminal changed of them meanwhile included.
        if (saved.entriesNumber != 0) showEntryRows(*vasData2, saved.entriesWritten);
        return afterCommit(saved.written, tidyHidden);
    }
    if (saved.kind == SwimmerGridSaveOutcome::OtherWrites) return false;  // asked by saveRows
    const SwimmerGridSaveTold told = toldOf(saved, procedure);
    if (!told.procedure.isEmpty()) showTrappedError(told.procedure, saved.error, saved.description);
    if (!told.message.isEmpty()) MsgBox(told.message, vbOKOnly, kWarning);
    if (told.row >= 1) vasData->setActiveCell(told.col, told.row);
    if (told.showCell) vasData->showCell(told.col, told.row);
    (told.entries ? vasData2 : vasData)->setFocus();
    return false;
}

// ---------------------------------------------------------------- other writers

void frmMasSensyu::rememberEntriesOfDeletedRows() {
    // A deleted row stays in the grid, hidden, until a save removes it; its entries are remembered
    // now under its stored number.
    runTrapped(QStringLiteral("editMenuDone"), [&] {
        for (int r = 1; r <= vasData->maxRows(); ++r) {
            if (vasData->rowHidden(r)) m_loaded.rememberEntriesOfDeleted(storedNumber(r));
        }
    });
}

// Runs once the data is stored, so false means that showing it again failed, not that the save was
// undone.
bool frmMasSensyu::afterCommit(const std::vector<int>& written, bool tidyHidden) {
    // The grid now stands for what is stored: each written row keeps its number,
    // loses its mark and shows what is stored now (another writer's change to a
    // cell the operator left alone included); deleted rows leave the grid (a cut
    // row waiting to be inserted back comes back as a new row).
    const int owner = entryOwnerRow();
    bool shown = true;
    for (int r : written) {
        const qint32 previous = storedNumber(r);
        const qint32 number = swimmerNumberOf(*vasData, r);
        // The owner key has to follow the row's new key, or entryOwnerRow would no longer find it:
        // a new row tagged -5 and saved as 118 makes the owner 118.
        if (r == owner) m_entryOwner = number;
        m_loaded.renumber(previous, number);
        // Must come before GetListUp(r), which removes a row whose key is 0 or less; a new swimmer
        // just saved would vanish from the list.
        vasData->setRowItemData(r, number);
        vasData->setText(0, r, QString());
        // GetListUp stands first in the condition so that the remaining rows are still read after
        // one has failed.
        shown = GetListUp(r) && shown;
    }
    if (!tidyHidden) return shown;
    const int activeCol = std::max(1, vasData->activeCol());
    // Goes from the bottom up so that a removal does not shift rows still to be visited: with 4
    // and 5 hidden, removing 5 leaves 4 in place.
    for (int r = vasData->maxRows(); r >= 1; --r) {
        if (!vasData->rowHidden(r)) continue;
        m_loaded.forget(storedNumber(r));
        // A cut row gives up its key, as its record is deleted, and takes the change mark so that
        // it is saved as new once inserted back.
        if (vasData->rowCut(r)) {
            vasData->setRowItemData(r, 0);
            vasData->setText(0, r, kChangeMark);
        } else {
            vasData->deleteRows(r, 1);
        }
    }
    // Removals may have taken the blank input row or left none, so one is added again.
    if (vasData->maxRows() == 0 || vasData->dataRowCount() == vasData->maxRows())
        vasData->setMaxRows(vasData->maxRows() + 1);
    // The active row is the swimmer whose entries are shown.
    if (const int row = entryOwnerRow(); row >= 1) vasData->setActiveCell(activeCol, row);
    else shown = loadEntriesOfRow(std::max(1, std::min(vasData->activeRow(), vasData->maxRows()))) && shown;
    return shown;
}

// ---------------------------------------------------------------- Edit menu

SpreadGrid* frmMasSensyu::editMenuGrid(Command) { return m_activeGrid == vasData ? vasData : vasData2; }

void frmMasSensyu::editMenuDone(Command, SpreadGrid* grid) {
    // With no grid given, the one last focused decides which side is brought up to date.
    if (grid == vasData || (!grid && m_activeGrid == vasData)) {
        // Pasted cells marked their rows through the change notices; a cut row
        // carries its mark along when it is inserted back.
        if (vasData->dataRowCount() == vasData->maxRows()) vasData->setMaxRows(vasData->maxRows() + 1);
        // Done right after the command, while the keys of the rows it hid are still in the grid.
        rememberEntriesOfDeletedRows();
        LetUPD(true);
        return;
    }
    if (vasData2->maxRows() == 0 || !vasData2->text(entrycol::Stroke, vasData2->maxRows()).isEmpty())
        vasData2->setMaxRows(vasData2->maxRows() + 1);
    // Comes after the row count is settled, so a row just added gets its button label too.
    labelPickButtons(*vasData2);
    LetEntryUPD(true);
}
