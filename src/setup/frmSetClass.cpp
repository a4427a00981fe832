/*
 * Edits the class table in a grid that saves only when GetUpdate is called. GetListUp loads the
 * records and keeps their stored values in m_loaded; prepareSave checks the visible rows and hands
 * them with m_loaded to ClassTable::savedRows, whose result GetUpdate writes through a
 * GuardedSave. After a successful save m_loaded takes over the new values, so loading, saving and
 * saving again work from the same record of what is stored. The grid events keep the changed flag,
 * a spare line at the end, and the reading that follows the typed name.
 */
#include "setup/frmSetClass.h"

#include <QLineEdit>

#include "common/Imecomp.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TrappedRun.h"
#include "meet/TypedCells.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ChildScreen.h"

// One flag for the whole program rather than a member of the window, so the constructor clears it
// after its load.
bool gbClassUpd = false;

namespace {

constexpr qint16 kMarkClass = 1010;

}  // namespace

frmSetClass::frmSetClass(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetClass"));
    setWindowTitle(QStringLiteral("ｸﾗｽ設定"));
    vasData = new SpreadGrid(this);
    vasData->setObjectName(QStringLiteral("vasData"));
    vasData->setMaxCols(kClassColumns);
    txtWork = new QLineEdit(this);
    txtWork->setObjectName(QStringLiteral("txtWork"));
    // Never shown; it is the work field that the input method hook and the reading capture use
    // beside the grid.
    txtWork->hide();

    const QStringList headings{QStringLiteral("No"),       QStringLiteral("名称"),       QStringLiteral("ｶﾅ"),
                               QStringLiteral("生年月日開始"), QStringLiteral("生年月日終了"), QStringLiteral("学年開始"),
                               QStringLiteral("学年開始"),   QStringLiteral("学年終了"),   QStringLiteral("学年終了"),
                               QStringLiteral("年齢開始"),   QStringLiteral("年齢終了")};
    const double widths[] = {4, 17.25, 14.25, 10, 10, 7, 2, 7, 2, 7, 7};
    for (int c = 1; c <= kClassColumns; ++c) {
        vasData->setText(c, 0, headings[c - 1]);
        vasData->setColWidth(c, widths[c - 1]);
    }
    vasData->setCellType(kClassNo, -1, suuchiCheckedCell(CellType::integer(1, 99999999)));
    vasData->setCellType(kClassName, -1, CellType::edit(64, 32));  // 32 characters in a 64-byte column
    vasData->setCellType(kClassKana, -1, CellType::edit(16));
    const CellType birthDate = typedDateCell(QDate(1850, 1, 1), QDate(2100, 12, 31));
    vasData->setCellType(kClassBirthFrom, -1, birthDate);
    vasData->setCellType(kClassBirthTo, -1, birthDate);
    vasData->setCellType(kClassGradeFrom, -1, CellType::integer(0, 9));
    vasData->setCellType(kClassGradeTo, -1, CellType::integer(0, 9));
    vasData->setCellType(kClassAgeFrom, -1, CellType::integer(0, 150));
    vasData->setCellType(kClassAgeTo, -1, CellType::integer(0, 150));
    subImeHook(vasData, txtWork);

    connect(vasData, &SpreadGrid::Change, this, &frmSetClass::vasData_Change);
    connect(vasData, &SpreadGrid::EditMode, this, &frmSetClass::vasData_EditMode);
    connect(vasData, &SpreadGrid::EditChange, this, &frmSetClass::vasData_EditChange);
    connect(vasData, &SpreadGrid::KeyDown, this, &frmSetClass::vasData_KeyDown);
    connect(vasData, &SpreadGrid::RightClick, this,
            [this](int, int, const QPoint& globalPos) { popupEditMenu(this, globalPos); });
    vasData->restoreOnRefusal(gbClassUpd);

    // Form_Load: 11610 x 3135 twips, fixed size.
    setFixedSize(774, 209);
    subComboSet();
    // After a failed load the flag keeps its value.
    if (GetListUp(-1)) gbClassUpd = false;
}

// Runs while the grid still exists: child widgets are destroyed only later, in the QWidget
// destructor.
frmSetClass::~frmSetClass() { subImeUnhook(vasData); }

void frmSetClass::subComboSet() {
    runTrapped(QStringLiteral("subComboSet"), [&] { m_schools = ClassTable::schoolItems(); });
    // Set outside the trapped block, so both columns become combo boxes even if the school list
    // could not be read; they then have no items.
    vasData->setCellType(kClassSchoolFrom, -1, CellType::comboBox(m_schools));
    vasData->setCellType(kClassSchoolTo, -1, CellType::comboBox(m_schools));
}

// A row number of 1 or more restores that row alone; -1 loads the whole table.
bool frmSetClass::GetListUp(int lRow) {
    return runTrapped(QStringLiteral("GetListUp"), [&]() -> bool {
        if (lRow >= 1) {
            const qint32 key = vasData->rowItemData(lRow);
            // Key 0 marks a line that was not loaded from the table, so there are no stored values
            // to bring back and the line is emptied.
            if (key == 0) {
                vasData->clearRange(1, lRow, kClassColumns, lRow);
                return true;
            }
            // The row's entry in m_loaded is renewed together with its cells, since a save sets
            // the two side by side. If the record is gone, the loop does not run and the row keeps
            // its text.
            for (const ClassRecord& r : ClassTable::load(key)) {
                for (int c = 1; c <= kClassColumns; ++c) vasData->setText(c, lRow, r.cells[c - 1]);
                m_loaded[key] = r.stored;
            }
            return true;
        }
        // Loaded into a local list first, so a failing read leaves the grid and m_loaded as they
        // were.
        const std::vector<ClassRecord> records = ClassTable::load();
        m_loaded.clear();
        for (const ClassRecord& r : records) m_loaded[r.number] = r.stored;
        vasData->setMaxRows(0);
        // One line more than there are records: 5 classes give 6 rows, the last one for a new
        // class.
        vasData->setMaxRows(int(records.size()) + 1);
        int row = 1;
        for (const ClassRecord& r : records) {
            vasData->setRowItemData(row, r.number);
            for (int c = 1; c <= kClassColumns; ++c) vasData->setText(c, row, r.cells[c - 1]);
            // The number identifies the stored record, so it cannot be edited in a loaded row; the
            // Delete key passes over locked cells as well.
            vasData->setLock(kClassNo, row, true);
            ++row;
        }
        return true;
    });
}

QStringList frmSetClass::rowCells(int row) const {
    QStringList cells;
    for (int c = 1; c <= kClassColumns; ++c) cells << vasData->text(c, row);
    return cells;
}

// Collects the row, the captions and the other rows' numbers for checkClassRow, then shows the
// first problem and moves the cursor to its cell.
bool frmSetClass::GetCheck(int lRow) {
    return runTrapped(QStringLiteral("GetCheck"), [&]() -> bool {
        ClassCheckInput in;
        in.cells = rowCells(lRow);
        for (int c = 1; c <= kClassColumns; ++c) in.headers << vasData->text(c, 0);
        in.schools = m_schools;
        in.key = vasData->rowItemData(lRow);
        for (int r = 1; r <= vasData->dataRowCount(); ++r) {
            // The row itself is left out, or its number would count as a duplicate of itself.
            // otherNumbers and otherRows grow together, so equal positions belong to the same row.
            if (r == lRow) continue;
            in.otherNumbers << vasData->text(kClassNo, r);
            in.otherRows.push_back(r);
        }
        in.gradeRange = [](const QString& school) { return ClassTable::gradeRange(school); };
        const RowProblem problem = checkClassRow(in);
        // Cells that the check emptied in its input are emptied in the grid too, even when a
        // problem is then reported.
        for (int c = 1; c <= kClassColumns; ++c)
            if (in.cells[c - 1].isEmpty() && !vasData->text(c, lRow).isEmpty()) vasData->setText(c, lRow, QString());
        if (!problem) return true;
        MsgBox(problem.message, vbOKOnly, QStringLiteral("[Warning]"));
        vasData->setActiveCell(problem.col, lRow);
        vasData->showCell(problem.col, lRow);
        return false;
    });
}

bool frmSetClass::prepareSave(std::vector<SavedRow>& saved) {
    // Ends the cell edit, so that the text being typed is read with the rest of its row.
    vasData->setEditMode(false);
    std::vector<QStringList> rows;
    const int last = vasData->maxRows();
    for (int r = 1; r <= last; ++r) {
        // A hidden row is neither checked nor included in the rows handed to savedRows.
        if (vasData->rowHidden(r)) continue;
        const bool emptyLine = rowCells(r).join(QString()).trimmed().isEmpty();
        // Only the last line may be empty without question; an empty line further up goes through
        // the checks like any other.
        if (r == last && emptyLine) break;  // the new-row line
        if (!GetCheck(r)) {
            vasData->setFocus();
            return false;
        }
        if (vasData->text(kClassNo, r).trimmed().isEmpty()) {
            MsgBox(QString::number(r) + QStringLiteral("行目のクラスNoを設定してください"), vbCritical,
                   QStringLiteral("クラス設定"));
            vasData->setActiveCell(kClassNo, r);
            vasData->setFocus();
            return false;
        }
        rows.push_back(rowCells(r));
    }
    saved = ClassTable::savedRows(m_loaded, rows);
    return true;
}

bool frmSetClass::GetUpdate() {
    std::vector<SavedRow> rows;
    if (!prepareSave(rows)) return false;
    GuardedSave save;
    save.holdMarks({kMarkClass});
    for (const SavedRow& row : rows) save.add(row);
    // Any outcome but Saved returns false before m_loaded is touched, so a retry compares against
    // the same stored values.
    if (!runTrapped(QStringLiteral("GetUpdate"), [&] { return save.run() == GuardedSave::Saved; })) return false;
    // The grid is not loaded again; what it now holds is stored.
    ClassTable::takeStored(m_loaded, save);
    return true;
}

// ---- Grid events ----

void frmSetClass::vasData_Change(int col, int row) {
    gbClassUpd = true;
    // Text in the last line adds a new one below: with 6 rows, typing in row 6 makes 7. Emptying a
    // cell there adds none.
    if (row == vasData->maxRows() && !vasData->text(col, row).trimmed().isEmpty())
        vasData->setMaxRows(vasData->maxRows() + 1);
}

void frmSetClass::vasData_EditMode(int col, int row, int mode, bool changeMade, CellAnswer* answer) {
    // Only the end of an edit that changed something is checked; starting an edit or leaving a
    // cell untouched passes.
    if (mode != 0 || !changeMade) return;
    if (col == kClassNo) {
        QString text = vasData->text(col, row);
        // A true result means the number is rejected; otherwise the text goes back into the cell
        // as the check left it.
        if (funSuuchiCheck(text, 999)) *answer = CellAnswer::Refused;
        else vasData->setText(col, row, text);
    } else if (col == kClassKana && !funIsAscii(vasData->text(col, row))) {
        MsgBox(QStringLiteral("半角のみの入力です"), vbInformation);
        *answer = CellAnswer::Refused;
    }
}

void frmSetClass::vasData_EditChange(int col, int row) {
    if (col != kClassName) return;
    subImeReadingCell(vasData, txtWork, kClassName, kClassKana, row);
}

void frmSetClass::vasData_KeyDown(int& key, Qt::KeyboardModifiers) {
    // During an edit Escape and Delete belong to the cell editor, not to the row.
    if (vasData->isEditing()) return;
    if (key == Qt::Key_Escape) {
        // The row's stored values come back; other unsaved edits stay, and so
        // does the changed flag.
        const int row = vasData->activeRow();
        if (row >= 1) GetListUp(row);
        // The key is passed by reference; setting it to 0 marks it as used up.
        key = 0;
    } else if (key == Qt::Key_Delete) {
        GridBlock b = vasData->selBlock();
        // -1 stands for a selection of whole rows or columns and is widened to real bounds: with
        // row 3 selected as a whole, columns 1 to kClassColumns of row 3 are emptied.
        if (b.col == -1) {
            b.col = 1;
            b.col2 = kClassColumns;
        }
        if (b.row == -1) {
            b.row = 1;
            b.row2 = vasData->maxRows();
        }
        for (int r = b.row; r <= b.row2; ++r)
            for (int c = b.col; c <= b.col2; ++c) {
                if (vasData->lock(c, r)) continue;
                vasData->setText(c, r, QString());
                gbClassUpd = true;
            }
        key = 0;
    }
}

// ---- Edit menu ----

SpreadGrid* frmSetClass::editMenuGrid(Command command) {
    // A null grid tells the menu that the command is not offered on this screen.
    return command == Command::Copy || command == Command::Paste || command == Command::Delete ? vasData : nullptr;
}

void frmSetClass::editMenuDone(Command command, SpreadGrid*) {
    if (command == Command::Paste) LetUPD(true);
}

// ---- Window ----

void frmSetClass::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag outlives the single show, because this event comes each time the window is shown
    // again.
    hookChildActivation(this, m_activationHooked);
}

void frmSetClass::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    vasData->setGeometry(0, 0, width(), height());
}
