/*
 * Shows one table in an editable grid and writes the operator's changes back in one guarded save.
 * Loading fills the rows and remembers in m_loaded what was stored and shown; the row item data
 * holds each row's key, 0 for a row not stored yet, and ties grid, baseline and table together.
 * Edits mark a row in column 0, and a hidden row stands for a deletion. SaveData checks the shown
 * rows, hands deletions and marked rows to GuardedSave as functions to run later, and queues
 * messages until the transaction is over. Form_Load comes before the grid is used, since sorting
 * needs the order list it sets up.
 */
#include "setup/MasterGridScreen.h"

#include <utility>

#include <algorithm>

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/Imecomp.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/IdentifierFold.h"
#include "platform/grid/GridBlockCells.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ChildScreen.h"
#include "meet/GuardedSave.h"
#include "setup/FormKeys.h"
#include "meet/OtherWrites.h"
#include "meet/BaselineRows.h"
#include "meet/WriteMarkHold.h"
#include "setup/PrintFrame.h"

namespace {

constexpr int kTwipsPerPixel = 15;
// Stands in column 0 of a changed row; GetUpdate writes only the shown rows that carry it.
const QString kChangeMark = QStringLiteral("*");

// Integer division drops the remainder: 700 twips give 46 pixels.
int px(int twips) { return twips / kTwipsPerPixel; }

// The database error on which writeRow tries another new key instead of failing.
constexpr int kDuplicateKey = 3022;
constexpr int kNewKeyTries = 10;  // new keys taken meanwhile by other terminals

}  // namespace

// m_loaded takes its columns from m_table, not from the parameter, which has been moved from by
// then. This needs m_table to be declared before m_loaded.
MasterGridScreen::MasterGridScreen(MasterGridTable table, QWidget* parent)
    : QWidget(parent), m_table(std::move(table)), m_loaded(m_table.columns) {
    vasData = new SpreadGrid(this);
    vasData->setObjectName(QStringLiteral("vasData"));
    vasData->setMaxCols(dataCols() + 1);
    vasData->setColHidden(dataCols() + 1, true);  // the cut marks of the Edit menu
    vasData->setColWidth(dataCols() + 1, 0);
    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));

    if (m_table.printFrame) Frame1 = new PrintFrame(this, this);

    connect(CmdSave, &QPushButton::clicked, this, &MasterGridScreen::CmdSave_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &MasterGridScreen::CmdEnd_Click);
    // F3 for the screens that have a use for it, F4 for those that print.
    QList<int> keys{Qt::Key_F3, Qt::Key_F5, Qt::Key_F10};
    if (m_table.printFrame || m_table.ownPrintFrame) keys << Qt::Key_F4;
    // functionKey answers false for a key it has no use for, such as F3, and FormKeys then lets
    // that key go on to the control.
    new FormKeys(this, [this](int key) { return functionKey(key); }, keys);
    connect(vasData, &SpreadGrid::Change, this, &MasterGridScreen::vasData_Change);
    connect(vasData, &SpreadGrid::Click, this, &MasterGridScreen::vasData_Click);
    connect(vasData, &SpreadGrid::KeyDown, this, &MasterGridScreen::vasData_KeyDown);
    connect(vasData, &SpreadGrid::EditMode, this, &MasterGridScreen::vasData_EditMode);
    connect(vasData, &SpreadGrid::EditChange, this, &MasterGridScreen::vasData_EditChange);
    connect(vasData, &SpreadGrid::RightClick, this,
            [this](int, int, const QPoint& globalPos) { vasData_RightClick(globalPos); });
    vasData->restoreOnRefusal(m_upd);
}

MasterGridScreen::~MasterGridScreen() {
    // The hook exists only when setReadingCapture made txtWork, so the same test decides whether
    // there is one to remove.
    if (txtWork) subImeUnhook(vasData);
}

void MasterGridScreen::setReadingCapture(int nameCol, int kanaCol) {
    m_nameCol = nameCol;
    m_kanaCol = kanaCol;
    // A later call only changes the two columns; the hidden box and the hook are made once.
    if (txtWork) return;
    txtWork = new QLineEdit(this);
    txtWork->setObjectName(QStringLiteral("txtWork"));
    txtWork->hide();
    subImeHook(vasData, txtWork);
}

// ---- Loading ----

bool MasterGridScreen::Form_Load() {
    if (!GetListUp(-1)) return false;
    // Two more entries than data columns, so that a grid column number, which starts at 1, is used
    // directly as the index. The value 1 means that the next click on the heading sorts ascending.
    m_sortOrder.assign(size_t(dataCols() + 2), 1);
    LetUPD(false);
    return true;
}

// With a row number of 1 or more it puts that single row back to what is stored; otherwise it
// reloads the whole list. Both ways renew the baseline that the next save compares with.
bool MasterGridScreen::GetListUp(int lRow) {
    if (!prepareLoad()) return false;
    return runTrapped(QStringLiteral("GetListUp"), [&] {
        const QString select = QStringLiteral("SELECT * FROM ") + quoteIdentifier(m_table.table);
        if (lRow >= 1) {
            const qint32 key = vasData->rowItemData(lRow);
            // A row with key 0 was never stored, so there is nothing to read back: undoing it
            // means removing it.
            if (key == 0) {
                vasData->deleteRows(lRow, 1);
                return true;
            }
            Recordset rs = gdbMain.OpenRecordset(
                select + QStringLiteral(" WHERE ") + m_table.keyColumn + QStringLiteral(" = ?") + m_table.orderBy,
                {key}, dbOpenSnapshot);
            // When the record is gone from the table, the cells and the remembered baseline stay
            // as they are.
            if (!rs.Eof()) {
                // Emptied before each putRecord, so that rememberRow gets only the columns noted
                // for this row.
                m_defaultCols.clear();
                putRecord(rs, lRow);
                rememberRow(key, lRow, rs);
            }
            lockKeyCell(lRow);
            return true;
        }
        Recordset rs = gdbMain.OpenRecordset(select + m_table.orderBy, dbOpenSnapshot);
        vasData->setMaxRows(0);
        // One row more than there are records, for typing a new one: 5 records give 6 rows.
        vasData->setMaxRows(int(rs.RecordCount()) + 1);
        m_loaded.clear();
        for (int r = 1; !rs.Eof(); ++r, rs.MoveNext()) {
            vasData->setRowItemData(r, rs.value(m_table.keyColumn).toInt());
            m_defaultCols.clear();
            putRecord(rs, r);
            rememberRow(vasData->rowItemData(r), r, rs);
            lockKeyCell(r);
        }
        return true;
    });
}

// Has to follow putRecord directly: it takes the cell texts as they are now for the texts shown at
// loading, and takes over and empties m_defaultCols.
void MasterGridScreen::rememberRow(qint32 key, int row, const Recordset& rs) {
    m_loaded.put(key, rs);
    const std::vector<int> defaults = std::exchange(m_defaultCols, {});
    m_loaded.putShown(key, rowTexts(*vasData, row, dataCols()), QList<int>(defaults.begin(), defaults.end()));
}

// Compares the cell texts with the texts remembered at loading, not with the stored values, so a
// value that is merely displayed differently from its stored form is no change.
QStringList MasterGridScreen::changedFields(int row) const {
    return m_loaded.fieldsChangedHere(vasData->rowItemData(row), rowTexts(*vasData, row, dataCols()));
}

void MasterGridScreen::lockKeyCell(int row) {
    // A saved row's number is its key: other tables refer to it by that number.
    if (m_table.typedKeyColumn > 0 && vasData->rowItemData(row) != 0)
        vasData->setLock(m_table.typedKeyColumn, row, true);
}

void MasterGridScreen::putRecord(const Recordset& rs, int row) {
    for (int c = 1; c <= dataCols(); ++c) {
        // Grid columns count from 1 and the column list from 0.
        const QVariant v = rs.value(m_table.columns[c - 1]);
        if (v.isNull()) vasData->setText(c, row, QString());
        else vasData->setValue(c, row, v);
    }
}

// ---- Checking ----

bool MasterGridScreen::GetCheck() {
    if (!prepareCheck()) return false;
    const int last = vasData->dataRowCount();
    for (int r = 1; r <= last; ++r) {
        // A hidden row is about to be deleted, so what its cells hold no longer matters.
        if (vasData->rowHidden(r)) continue;
        if (!funCheck(r)) return false;
    }
    return true;
}

void MasterGridScreen::warnCell(const QString& message, int col, int row) {
    MsgBox(message, vbOKOnly, QStringLiteral("[Warning]"));
    // The operator's next keys go to the cell named, whatever the save was started from.
    vasData->setActiveCell(col, row);
    vasData->showCell(col, row);
    vasData->setFocus();
}

bool MasterGridScreen::isBlank(int col, int row) const { return vasData->text(col, row).trimmed().isEmpty(); }

// Goes through reportWriteFailure, so during a save both the message and the move of the cursor
// wait for the rollback. The lambda copies its values because it may run after this call has
// returned.
void MasterGridScreen::refuseRow(const QString& message, int col, int row) {
    reportWriteFailure([this, message, col, row] { warnCell(message, col, row); });
}

void MasterGridScreen::refuseSave(const QString& message) {
    reportWriteFailure([message] { MsgBox(message, vbOKOnly + vbCritical); });
}

void MasterGridScreen::refuseStoredNumber(int col, int row, qint64 number) {
    // Row 0 holds the column headings, which the messages use to name the column.
    refuseRow(vasData->text(col, 0) + QStringLiteral(" ") + QString::number(number) +
                  QStringLiteral(" は既に登録されています。正しく設定してください。"),
              col, row);
}

bool MasterGridScreen::checkNumberCell(int col, int row) {
    // A blank number is accepted here; columns that must be filled are the business of
    // checkRequired.
    if (isBlank(col, row)) return true;
    bool ok = false;
    const double number = vasData->text(col, row).trimmed().toDouble(&ok);
    if (!ok) {
        warnCell(vasData->text(col, 0) + QStringLiteral("は数値を入力してください。"), col, row);
        return false;
    }
    // The test cuts off decimals, so 0.5 empties the cell just as 0 does, while 12 stays.
    if (qint64(number) == 0) vasData->setText(col, row, QString());  // the save gives a new number
    return true;
}

bool MasterGridScreen::checkRequired(int col, int row) {
    if (!isBlank(col, row)) return true;
    warnCell(vasData->text(col, 0) + QStringLiteral("が入力されていません。入力してください。"), col, row);
    return false;
}

bool MasterGridScreen::checkDuplicateNumber(int row) {
    const int col = m_table.typedKeyColumn;
    if (col <= 0 || isBlank(col, row)) return true;
    // A stored row's number cannot be typed over: the clash is the new row's, and the
    // cursor goes to the new row's number when that row is checked.
    if (vasData->lock(col, row)) return true;
    const qint64 key = vasData->rowItemData(row);
    // A row that has a key is compared by that key, and a new row by the number typed.
    const qint64 number = key != 0 ? key : vasData->text(col, row).trimmed().toLongLong();
    const int last = vasData->dataRowCount();
    for (int j = 1; j <= last; ++j) {
        // Hidden rows are passed over because GetUpdate puts deletions first, which frees their
        // numbers. For example, with 12 stored in row 2 and typed again in new row 4, the check
        // passes row 2 as locked and warns at row 4, naming row 2.
        if (j == row || vasData->rowHidden(j) || isBlank(col, j)) continue;
        if (vasData->text(col, j).trimmed().toLongLong() != number) continue;
        warnCell(QString::number(j) + QStringLiteral("行目で番号が重複しています。正しく設定してください。"), col, row);
        return false;
    }
    return true;
}

CellAnswer MasterGridScreen::leaveNumberCheck(int col, int row, float max) {
    QString text = vasData->text(col, row);
    // A true answer means the text is refused; an accepted text is put back into the cell below.
    if (funSuuchiCheck(text, max)) return CellAnswer::Refused;
    vasData->setText(col, row, text);
    return CellAnswer::Taken;
}

CellAnswer MasterGridScreen::leaveHalfWidthCheck(int col, int row) {
    if (funIsAscii(vasData->text(col, row))) return CellAnswer::Taken;
    MsgBox(QStringLiteral("半角のみの入力です"), vbInformation);
    return CellAnswer::Refused;
}

// ---- Writing ----

void MasterGridScreen::GetUpdate(GuardedSave& save, std::vector<int>& rows) {
    // Only collects: nothing is written to the database here. The functions given as remove and
    // write run later, when SaveData calls save.run().
    const int last = vasData->dataRowCount();
    // Deleted rows first: a number given up by a deleted row may be typed
    // into another row of the same save.
    for (const bool hiddenPass : {true, false}) {
        for (int r = 1; r <= last; ++r) {
            if (vasData->rowHidden(r) != hiddenPass) continue;
            const qint32 key = vasData->rowItemData(r);
            // In the hidden pass a row with key 0 is skipped, since there is no record to delete.
            // In the shown pass a row without the change mark is skipped.
            if (hiddenPass ? key == 0 : vasData->text(0, r) != kChangeMark) continue;
            SavedRow row;
            row.table = m_table.table;
            row.where = m_table.keyColumn + QStringLiteral(" = ?");
            row.whereValues = {key};
            row.name = QString::number(r) + QStringLiteral("行目");
            for (int c = 1; c <= dataCols(); ++c)
                if (!m_table.columns[c - 1].isEmpty())
                    row.fields << SavedField{m_table.columns[c - 1], ShownAs::Stored, vasData->text(c, 0)};
            // A new row, or one without a remembered record, gets no loaded values.
            if (key != 0 && m_loaded.has(key)) {
                QVariantList values;
                // Built in the order of row.fields, so that each loaded value stands at the
                // position of its field.
                for (const SavedField& field : std::as_const(row.fields)) values << m_loaded.valueOf(key, field.column);
                row.loaded = values;
            }
            if (hiddenPass) {
                // The row number and key are copied, as the function outlives this pass of the
                // loop.
                row.remove = [this, r, key] {
                    return funUpdate(r, [this, key] { return deleteRecord(key); });
                };
            } else {
                // The cells tell what the operator changed; the screen makes the stored values.
                row.shown = row.loaded.value_or(QVariantList());
                row.changedHere = changedFields(r);
                // whereValues holds 0 for a new row; the real key is known only after writeRow has
                // run.
                row.keyGivenByWrite = key == 0;
                row.write = [this, r](const QStringList&, bool) {
                    return funUpdate(r, [this, r] {
                        if (!writeRow(r)) return false;
                        // afterCommit reads these rows back from the table.
                        m_written.push_back(r);
                        return true;
                    });
                };
            }
            save.add(row);
            // Kept in step with save.add, deletions included, so that a row index of the save
            // leads back to its grid row.
            rows.push_back(r);
        }
    }
}

// Wraps each single write: a DbError becomes a reported failure and a false result instead of
// leaving the save as an exception. The row is remembered either way, so that SaveData can put the
// cursor on it.
bool MasterGridScreen::funUpdate(int row, const std::function<bool()>& write) {
    bool written = false;
    try {
        written = write();
    } catch (const DbError& e) {
        reportWriteError(QStringLiteral("funUpdate"), e);
    }
    if (!written) m_failedRow = row;
    return written;
}

void MasterGridScreen::reportWriteError(const QString& procedure, const DbError& e) {
    // Number and text are copied out because the exception no longer exists when a queued message
    // is shown.
    const int number = e.number();
    const QString description = e.description();
    reportWriteFailure([procedure, number, description] { showTrappedError(procedure, number, description); });
}

void MasterGridScreen::reportWriteFailure(std::function<void()> show) {
    // No message box while the save's transaction holds the database: the save stops,
    // and the message follows its rollback.
    if (m_inSave) {
        // Besides queuing the message, this flag lets the step before the rows stop the save, as
        // beginUpdate is called without using a result.
        m_failed = true;
        m_afterRollback.push_back(std::move(show));
    } else {
        show();
    }
}

// A typed number is taken as the key; otherwise it is the highest stored key plus one, so 41 gives
// 42 and an empty table gives 1. The number is not reserved, which is why writeRow has to cope
// with another terminal taking it first.
qint32 MasterGridScreen::keyForNewRow(int row) {
    if (m_table.typedKeyColumn > 0 && !isBlank(m_table.typedKeyColumn, row))
        return qint32(vasData->text(m_table.typedKeyColumn, row).trimmed().toLongLong());
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT Max(%1) As lMax FROM %2").arg(m_table.keyColumn, quoteIdentifier(m_table.table)), dbOpenSnapshot);
    const QVariant max = rs.value(QStringLiteral("lMax"));
    return max.isNull() ? 1 : max.toInt() + 1;
}

bool MasterGridScreen::deleteRecord(qint32 key) {
    gdbMain.Execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(m_table.table) + QStringLiteral(" WHERE ") + m_table.keyColumn +
                        QStringLiteral(" = ?"),
                    {key});
    // The number of deleted records is not looked at, so a record that another terminal has
    // already deleted is no failure.
    return true;
}

// Answers false only when a new row's key is already stored; database errors are left to the
// caller. writeRow uses that difference to choose between another key and a message.
bool MasterGridScreen::storeRecord(int row, qint32 key, bool isNew) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM ") + quoteIdentifier(m_table.table) + QStringLiteral(" WHERE ") +
                                             m_table.keyColumn + QStringLiteral(" = ?"),
                                         {key}, dbOpenDynaset);
    // The fields the operator left alone are not written: they stay as they are stored
    // now, whoever wrote them.
    QStringList kept;
    if (isNew) {
        // A new row is only ever added: a stored number belongs to another record.
        if (!rs.Eof()) return false;
        rs.AddNew();
    } else if (rs.Eof()) {
        rs.AddNew();  // deleted meanwhile by another terminal: stored again, as the operator agreed
    } else {
        rs.Edit();
        // With three columns and only the second changed, the first and third go into kept.
        const QStringList changed = changedFields(row);
        for (const QString& field : m_table.columns)
            if (!field.isEmpty() && !changed.contains(field)) kept << field;
    }
    // Sets the columns from the grid, including those to be kept, so keepStored has to come after
    // it. The key is set last for the same reason: a grid column may have filled it with the
    // cell's text.
    writeRecord(rs, row);
    for (const QString& field : std::as_const(kept)) rs.keepStored(field);
    rs.setValue(m_table.keyColumn, key);  // the key, also where a grid column shows it
    rs.Update();
    return true;
}

// A stored row is written once under its own key. A new row with a typed number also gets one try,
// since that number must not be swapped for another; a generated number is tried up to
// kNewKeyTries times.
bool MasterGridScreen::writeRow(int row) {
    qint32 key = vasData->rowItemData(row);
    if (key != 0) return storeRecord(row, key, false);
    const bool typed = m_table.typedKeyColumn > 0 && !isBlank(m_table.typedKeyColumn, row);
    for (int attempt = 1;; ++attempt) {
        // Asked again on each try, so the highest key is read afresh: if 42 has been taken
        // meanwhile, the next try gets 43.
        key = keyForNewRow(row);
        bool stored = false;
        try {
            stored = storeRecord(row, key, true);
        } catch (const DbError& e) {
            // Another terminal stored the same new number just now: take the next.
            if (e.number() == kDuplicateKey && !typed && attempt < kNewKeyTries) continue;
            // Other errors, a clash of a typed number and the last failed try go up to funUpdate,
            // which reports them.
            throw;
        }
        if (!stored) {
            if (!typed && attempt < kNewKeyTries) continue;
            // When the number was generated rather than typed, the message and the cursor go to
            // column 1.
            refuseStoredNumber(typed ? m_table.typedKeyColumn : 1, row, key);
            return false;
        }
        // Set before the transaction is complete, so the row is also noted in m_keysGiven;
        // SaveData sets it back to 0 if the save does not go through.
        vasData->setRowItemData(row, key);
        m_keysGiven.push_back(row);
        return true;
    }
}

void MasterGridScreen::writeRecord(Recordset& rs, int row) {
    for (int c = 1; c <= dataCols(); ++c) {
        const QString text = vasData->text(c, row);
        QVariant v = text;
        // A blank number cell is stored as Null rather than 0, while other cells are stored as
        // their text, even when empty.
        if (vasData->cellType(c, row).isNumber()) v = text.trimmed().isEmpty() ? QVariant() : vasData->value(c, row);
        rs.setValue(m_table.columns[c - 1], v);
    }
}

QString MasterGridScreen::writeMarkRefusal(qint16 id) const { return writeMarkRefusalText(id); }

// Runs check, collection, guarded write and clean-up in this order. True means that everything was
// stored and the change flag cleared; after false the edits are still in the grid and can be saved
// again.
bool MasterGridScreen::SaveData() {
    if (!GetCheck()) {
        vasData->setFocus();
        return false;
    }
    GuardedSave save;
    save.holdMarks(writeMarks(), nullptr, [this](qint16 id) { return writeMarkRefusal(id); });
    save.setNaming(GuardedSave::Naming::Cells);
    std::vector<int> rows;  // the grid row of each row of the save
    GetUpdate(save, rows);
    // The screen's own steps around the rows; a refusal there (refuseRow) stops the save.
    save.before([this] {
        try {
            beginUpdate();
        } catch (const DbError& e) {
            reportWriteError(QStringLiteral("GetUpdate"), e);
        }
        // beginUpdate reports a refusal only through refuseRow or refuseSave, so the flag they set
        // is the answer here.
        return !m_failed;
    });
    save.after([this] {
        try {
            return endUpdate();
        } catch (const DbError& e) {
            reportWriteError(QStringLiteral("GetUpdate"), e);
            return false;
        }
    });
    // Capturing save and rows by reference is possible because save.run() is called in this same
    // method, while both still exist.
    save.setAsk([this, &save, &rows](const QStringList& names) {
        // The cursor on the first cell asked about.
        const OtherWrite& first = save.otherWrites().front();
        const int row = rows[size_t(first.row)];
        // Falls back to column 1 when no field is named or the field has no column in the grid.
        const int col = first.fields.isEmpty() ? 1 : std::max(1, m_loaded.columnOf(first.fields.front()));
        vasData->setActiveCell(col, row);
        vasData->showCell(col, row);
        return askToWriteOverOtherWrites(names);
    });
    // Clears what an earlier save left behind, so that old rows or messages are not taken for
    // results of this one.
    m_keysGiven.clear();
    m_written.clear();
    m_afterRollback.clear();
    m_failed = false;
    m_failedRow = 0;
    // From here until the flag is cleared, reportWriteFailure queues messages instead of opening a
    // box.
    m_inSave = true;
    // Starts as Refused, so an exception out of run() follows the path of a failed save.
    GuardedSave::Result result = GuardedSave::Refused;
    try {
        result = save.run();
    } catch (const DbError& e) {
        reportWriteError(QStringLiteral("SaveData"), e);
    }
    // Cleared before the rest, so that an error met while rereading the rows is shown at once
    // instead of queued.
    m_inSave = false;
    if (result == GuardedSave::Saved) {
        m_keysGiven.clear();
        afterCommit();
        LetUPD(false);
        return true;
    }
    // The keys given by this save were never stored: another terminal may
    // take them, so the rows go back to being new rows.
    for (int row : m_keysGiven) vasData->setRowItemData(row, 0);
    m_keysGiven.clear();
    m_written.clear();
    const bool failed = m_failed;
    // Done before the queued messages are shown: a message from refuseRow then moves the cursor on
    // to the exact cell.
    if (m_failedRow > 0) vasData->setActiveCell(1, m_failedRow);
    const auto messages = std::move(m_afterRollback);
    m_afterRollback.clear();
    for (const auto& show : messages) show();
    // A refused write mark has been told and leaves the screen as it is.
    if (failed || result == GuardedSave::Declined) vasData->setFocus();
    return false;
}

// Brings the grid in line with the table, either by a full reload or row by row. Row by row, the
// written rows are reread before any row is removed, because their numbers would no longer fit
// afterwards.
void MasterGridScreen::afterCommit() {
    const std::vector<int> written = std::move(m_written);
    m_written.clear();
    if (reloadsAfterSave()) {
        const int top = vasData->topRow();
        vasData->setReDraw(false);
        if (GetListUp(-1)) {
            // The list may have become shorter: an old top row of 40 in a list of 25 rows becomes
            // 25.
            const int row = std::clamp(top, 1, std::max(1, vasData->maxRows()));
            vasData->setTopRow(row);
            vasData->setActiveCell(1, row);
        }
        // Stands after the test, so that drawing is switched on again even when the reload failed.
        vasData->setReDraw(true);
        vasData->setFocus();
        return;
    }
    // The rows written show what is stored now (with what other writers kept in
    // the fields this screen left alone), and the next save compares with that.
    for (int r : written) GetListUp(r);
    // The table now holds the grid: deleted rows leave it and marks are cleared,
    // so that the next save writes only what changes from here on. A cut row
    // waiting to be inserted back was deleted from the table: it comes back as
    // a new row.
    for (int r = vasData->maxRows(); r >= 1; --r) {
        // Cut is tested before hidden, so that a row that is both is kept for inserting back.
        // Going from the bottom up, a deletion does not shift the rows still to be visited.
        if (vasData->rowCut(r)) {
            m_loaded.forget(vasData->rowItemData(r));
            // With key 0 and the change mark, the next save adds the row as a new record once it
            // is shown again.
            vasData->setRowItemData(r, 0);
            vasData->setText(0, r, kChangeMark);
        } else if (vasData->rowHidden(r)) {
            m_loaded.forget(vasData->rowItemData(r));
            vasData->deleteRows(r, 1);
        } else {
            vasData->setText(0, r, QString());
        }
    }
    // Makes sure there is a blank row at the end for a new record, also when the last row was just
    // removed.
    if (vasData->maxRows() == 0 || vasData->dataRowCount() == vasData->maxRows())
        vasData->setMaxRows(vasData->maxRows() + 1);
}

// ---- Grid events ----

void MasterGridScreen::vasData_Change(int col, int row, CellAnswer* answer) {
    LetUPD(true);
    vasData->setText(0, row, kChangeMark);
    *answer = rowChanged(col, row);
    if (*answer == CellAnswer::Refused) return;
    // Filling the last row adds the next blank one; a refused or blank entry does not.
    if (row == vasData->maxRows() && !isBlank(col, row)) vasData->setMaxRows(vasData->maxRows() + 1);
}

void MasterGridScreen::vasData_EditMode(int col, int row, int mode, bool changeMade, CellAnswer* answer) {
    // Mode 0 is the end of editing; a cell left without a change is not checked.
    if (mode == 0 && changeMade) *answer = editEnded(col, row);
}

void MasterGridScreen::vasData_EditChange(int col, int row) {
    // Only typing in the name column feeds the reading, and only after setReadingCapture was
    // called.
    if (!txtWork || col != m_nameCol) return;
    subImeReadingCell(vasData, txtWork, m_nameCol, m_kanaCol, row);
}

void MasterGridScreen::vasData_Click(int col, int row) {
    if (row != 0 || col < 1 || col > dataCols() || !sortsByHeader()) return;
    const int last = vasData->dataRowCount();
    // Each column keeps its own direction: the first click sorts ascending, the second descending,
    // the third ascending again.
    const bool ascending = m_sortOrder[size_t(col)] == 1;
    m_sortOrder[size_t(col)] = ascending ? 2 : 1;
    // Sorts the data rows only, so the blank row stays at the bottom. The baseline is found by key
    // and not by row number, so it still fits after the rows have moved.
    if (last >= 2) vasData->sort(1, last, {SortKey{col, ascending}});
}

void MasterGridScreen::vasData_KeyDown(int& key, Qt::KeyboardModifiers) {
    // While a cell is being edited, Escape and Delete belong to the text being typed.
    if (vasData->isEditing()) return;
    if (key == Qt::Key_Escape) {
        const int row = vasData->activeRow();
        // Puts the row back to what is stored; a row that was never stored disappears from the
        // grid.
        if (row >= 1 && row <= vasData->dataRowCount()) GetListUp(row);
        key = 0;
    } else if (key == Qt::Key_Delete) {
        deleteKey();
        key = 0;
    }
}

void MasterGridScreen::deleteKey() {
    forEachBlockCell(*vasData, vasData->selBlock(), [this](int c, int r) {
        // The hidden column of cut marks and locked cells, such as the number of a stored row, are
        // left alone. Only rows with a cell that is emptied get the change mark.
        if (c > dataCols() || vasData->lock(c, r)) return;
        vasData->setText(c, r, QString());
        LetUPD(true);
        vasData->setText(0, r, kChangeMark);
    });
}

void MasterGridScreen::vasData_RightClick(const QPoint& globalPos) { popupEditMenu(this, globalPos); }

// ---- Edit menu ----

SpreadGrid* MasterGridScreen::editMenuGrid(Command) { return vasData; }

std::vector<int> MasterGridScreen::listRows() const { return shownListRows(*vasData); }

QString MasterGridScreen::listCellText(int col, int row) const { return vasData->text(col, row); }

void MasterGridScreen::editMenuDone(Command command, SpreadGrid*) {
    if (command == Command::Cut) {
        // A cut row is written again where it is inserted back.
        for (int r = 1; r <= vasData->maxRows(); ++r)
            if (vasData->rowCut(r)) vasData->setText(0, r, kChangeMark);
    }
    // A command may have used up the blank last row, so another is added.
    if (vasData->dataRowCount() == vasData->maxRows()) vasData->setMaxRows(vasData->maxRows() + 1);
    LetUPD(true);
}

// ---- Screen ----

void MasterGridScreen::Form_Activate() { activateChild(this); }

void MasterGridScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The screen opens at the top left of the main window's client area.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !m_activationHooked) sub->move(0, 0);
    // The move above tests this same flag, so the hook has to come after it.
    hookChildActivation(this, m_activationHooked);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && sub->mdiArea() && !m_activatedHooked) {
        m_activatedHooked = true;
        // The signal comes for every child window of the area, so the others are filtered out.
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
            if (active == sub) activated();
        });
        // If the window was already active before the connection was made, its signal has been
        // missed, so the step is done here.
        if (sub->mdiArea()->activeSubWindow() == sub) activated();
    }
}

void MasterGridScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Frame1) {
        // The grid above; the print frame at the bottom left, the save button above
        // the close button to its right.
        if (height() <= px(1500)) return;
        // In a screen 600 pixels high the grid takes 500, the frame starts at 507, the save button
        // at 514 and the close button at 554. At 100 pixels or less nothing is placed, as no
        // height would be left for the grid.
        vasData->setGeometry(0, 0, width(), height() - px(1500));
        Frame1->move(px(120), height() - px(1400));
        const int left = Frame1->geometry().right() + px(240);
        CmdSave->setGeometry(left, height() - px(1300), CmdSave->sizeHint().width(), CmdSave->sizeHint().height());
        CmdEnd->setGeometry(left, height() - px(700), CmdEnd->sizeHint().width(), CmdEnd->sizeHint().height());
        return;
    }
    if (height() <= px(1000)) return;
    // Without the frame, a height of 600 gives the grid 534 pixels and puts both buttons at 560.
    // Their right edges stay 200 and 66 pixels from the right side, whatever their captions need.
    vasData->setGeometry(0, 0, width(), height() - px(1000));
    const int top = height() - px(600);
    CmdSave->setGeometry(width() - px(3000) - CmdSave->sizeHint().width(), top, CmdSave->sizeHint().width(),
                         CmdSave->sizeHint().height());
    CmdEnd->setGeometry(width() - px(1000) - CmdEnd->sizeHint().width(), top, CmdEnd->sizeHint().width(),
                        CmdEnd->sizeHint().height());
}

// True tells FormKeys that the key was used up. F4 counts only when Frame1 exists; otherwise it is
// left to the control.
bool MasterGridScreen::functionKey(int key) {
    if (key == Qt::Key_F4 && Frame1) {
        CmdExit_Click();
        return true;
    }
    if (key == Qt::Key_F5) {
        CmdSave_Click();
        return true;
    }
    if (key == Qt::Key_F10) {
        CmdEnd_Click();
        return true;
    }
    return false;
}

void MasterGridScreen::CmdSave_Click() {
    vasData->setEditMode(false);  // the text being typed belongs to the save
    // Only success is told here; SaveData has already shown the reason for a failure.
    if (SaveData()) MsgBox(m_table.savedMessage, vbInformation);
}

void MasterGridScreen::CmdExit_Click() {
    if (Frame1) Frame1->CmdExit_Click();
}

void MasterGridScreen::CmdEnd_Click() {
    // Closing the child window also closes the widget inside it, so closeEvent gets its say about
    // unsaved changes on both paths.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void MasterGridScreen::closeEvent(QCloseEvent* event) {
    // The save handed over is the same SaveData as behind the button, so its checks and messages
    // apply on closing too. Any answer but true keeps the screen open with its edits.
    if (closeWithChanges(GetUPD(), [this] { return SaveData(); }, [this] { LetUPD(false); })) event->accept();
    else event->ignore();
}
