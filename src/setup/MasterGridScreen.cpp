#include "setup/MasterGridScreen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "platform/grid/GridBlockCells.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/WriteMarkHold.h"
#include "setup/ChildScreen.h"

namespace {

constexpr int kTwipsPerPixel = 15;
const QString kChangeMark = QStringLiteral("*");

int px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

MasterGridScreen::MasterGridScreen(MasterGridTable table, QWidget* parent)
    : QWidget(parent), m_table(std::move(table)) {
    vasData = new SpreadGrid(this);
    vasData->setObjectName(QStringLiteral("vasData"));
    vasData->setMaxCols(dataCols() + 1);
    vasData->setColHidden(dataCols() + 1, true);  // the cut marks of the Edit menu
    vasData->setColWidth(dataCols() + 1, 0);
    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));

    connect(CmdSave, &QPushButton::clicked, this, &MasterGridScreen::CmdSave_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &MasterGridScreen::CmdEnd_Click);
    connect(vasData, &SpreadGrid::Change, this, &MasterGridScreen::vasData_Change);
    connect(vasData, &SpreadGrid::Click, this, &MasterGridScreen::vasData_Click);
    connect(vasData, &SpreadGrid::KeyDown, this, &MasterGridScreen::vasData_KeyDown);
    connect(vasData, &SpreadGrid::RightClick, this,
            [this](int, int, const QPoint& globalPos) { vasData_RightClick(globalPos); });
}

MasterGridScreen::~MasterGridScreen() = default;

// ---- Loading ----

bool MasterGridScreen::Form_Load() {
    if (!GetListUp(-1)) return false;
    m_sortOrder.assign(size_t(dataCols() + 2), 1);
    LetUPD(false);
    return true;
}

bool MasterGridScreen::GetListUp(int lRow) {
    try {
        const QString select = QStringLiteral("SELECT * FROM ") + m_table.table;
        if (lRow >= 1) {
            const qint32 key = vasData->rowItemData(lRow);
            if (key == 0) {
                vasData->deleteRows(lRow, 1);
                return true;
            }
            Recordset rs = gdbMain.OpenRecordset(
                select + QStringLiteral(" WHERE ") + m_table.keyColumn + QStringLiteral(" = ?") + m_table.orderBy,
                {key}, dbOpenSnapshot);
            if (!rs.Eof()) putRecord(rs, lRow);
            return true;
        }
        Recordset rs = gdbMain.OpenRecordset(select + m_table.orderBy, dbOpenSnapshot);
        vasData->setMaxRows(0);
        vasData->setMaxRows(int(rs.RecordCount()) + 1);
        for (int r = 1; !rs.Eof(); ++r, rs.MoveNext()) {
            vasData->setRowItemData(r, rs.value(m_table.keyColumn).toInt());
            putRecord(rs, r);
        }
        return true;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetListUp"), e.number(), e.description());
        return false;
    }
}

void MasterGridScreen::putRecord(const Recordset& rs, int row) {
    for (int c = 1; c <= dataCols(); ++c) {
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
        if (vasData->rowHidden(r)) continue;
        if (!funCheck(r)) return false;
    }
    return true;
}

void MasterGridScreen::warnCell(const QString& message, int col, int row) {
    MsgBox(message, vbOKOnly, QStringLiteral("[Warning]"));
    vasData->setActiveCell(col, row);
    vasData->showCell(col, row);
}

bool MasterGridScreen::isBlank(int col, int row) const { return vasData->text(col, row).trimmed().isEmpty(); }

// ---- Writing ----

bool MasterGridScreen::GetUpdate() {
    try {
        beginUpdate();
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetUpdate"), e.number(), e.description());
        return false;
    }
    const int last = vasData->dataRowCount();
    for (int r = 1; r <= last; ++r) {
        if (!funUpdate(r)) {
            vasData->setActiveCell(1, r);
            vasData->setFocus();
            return false;
        }
    }
    try {
        endUpdate();
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetUpdate"), e.number(), e.description());
        return false;
    }
    return true;
}

qint32 MasterGridScreen::keyForNewRow(int) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT Max(%1) As lMax FROM %2").arg(m_table.keyColumn, m_table.table), dbOpenSnapshot);
    const QVariant max = rs.value(QStringLiteral("lMax"));
    return max.isNull() ? 1 : max.toInt() + 1;
}

bool MasterGridScreen::funUpdate(int row) {
    try {
        qint32 key = vasData->rowItemData(row);
        if (vasData->rowHidden(row)) {
            if (key != 0) deleteRecord(key);
            return true;
        }
        if (vasData->text(0, row) != kChangeMark && !writesUnmarkedRows()) return true;
        const bool isNew = key == 0;
        if (isNew) {
            key = keyForNewRow(row);
            vasData->setRowItemData(row, key);
            m_keysGiven.push_back(row);
        }
        storeRecord(row, key, isNew);
        return true;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("funUpdate"), e.number(), e.description());
        return false;
    }
}

void MasterGridScreen::deleteRecord(qint32 key) {
    gdbMain.Execute(QStringLiteral("DELETE FROM ") + m_table.table + QStringLiteral(" WHERE ") + m_table.keyColumn +
                        QStringLiteral(" = ?"),
                    {key});
}

void MasterGridScreen::storeRecord(int row, qint32 key, bool) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM ") + m_table.table + QStringLiteral(" WHERE ") +
                                             m_table.keyColumn + QStringLiteral(" = ?"),
                                         {key}, dbOpenDynaset);
    if (rs.Eof()) rs.AddNew();
    else rs.Edit();
    rs.setValue(m_table.keyColumn, key);
    writeRecord(rs, row);
    rs.Update();
    rs.Close();
}

void MasterGridScreen::writeRecord(Recordset& rs, int row) {
    for (int c = 1; c <= dataCols(); ++c) {
        const QString text = vasData->text(c, row);
        QVariant v = text;
        if (vasData->cellType(c, row).isNumber()) v = text.trimmed().isEmpty() ? QVariant() : vasData->value(c, row);
        rs.setValue(m_table.columns[c - 1], v);
    }
}

QString MasterGridScreen::writeMarkRefusal(qint16 id) const { return writeMarkRefusalText(id); }

bool MasterGridScreen::SaveData() {
    if (!GetCheck()) {
        vasData->setFocus();
        return false;
    }
    WriteMarkHold hold(writeMarks(), [this](qint16 id) { return writeMarkRefusal(id); });
    if (!hold.taken()) return false;
    m_keysGiven.clear();
    bool committed = false;
    try {
        Transaction tx(gwsMain);
        if (GetUpdate()) {
            tx.Commit();
            committed = true;
        }
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("SaveData"), e.number(), e.description());
    }
    if (!committed) {
        // The keys given by this save were never stored: another terminal may
        // take them, so the rows go back to being new rows.
        for (int row : m_keysGiven) vasData->setRowItemData(row, 0);
        m_keysGiven.clear();
        vasData->setFocus();
        return false;
    }
    m_keysGiven.clear();
    hold.release();
    afterCommit();
    LetUPD(false);
    return true;
}

void MasterGridScreen::afterCommit() {
    if (reloadsAfterSave()) {
        GetListUp(-1);
        return;
    }
    // The table now holds the grid: deleted rows leave it and marks are cleared,
    // so that the next save writes only what changes from here on. A cut row
    // waiting to be inserted back was deleted from the table: it comes back as
    // a new row.
    for (int r = vasData->maxRows(); r >= 1; --r) {
        if (vasData->rowCut(r)) {
            vasData->setRowItemData(r, 0);
            vasData->setText(0, r, kChangeMark);
        } else if (vasData->rowHidden(r)) {
            vasData->deleteRows(r, 1);
        } else {
            vasData->setText(0, r, QString());
        }
    }
    if (vasData->maxRows() == 0 || vasData->dataRowCount() == vasData->maxRows())
        vasData->setMaxRows(vasData->maxRows() + 1);
}

// ---- Grid events ----

void MasterGridScreen::vasData_Change(int col, int row) {
    LetUPD(true);
    vasData->setText(0, row, kChangeMark);
    rowChanged(col, row);
    if (row == vasData->maxRows() && !isBlank(col, row)) vasData->setMaxRows(vasData->maxRows() + 1);
}

void MasterGridScreen::vasData_Click(int col, int row) {
    if (row != 0 || col < 1 || col > dataCols()) return;
    const int last = vasData->dataRowCount();
    const bool ascending = m_sortOrder[size_t(col)] == 1;
    m_sortOrder[size_t(col)] = ascending ? 2 : 1;
    if (last >= 2) vasData->sort(1, last, {SortKey{col, ascending}});
}

void MasterGridScreen::vasData_KeyDown(int& key, Qt::KeyboardModifiers) {
    if (functionKey(key)) {
        key = 0;
        return;
    }
    if (vasData->isEditing()) return;
    if (key == Qt::Key_Escape) {
        const int row = vasData->activeRow();
        if (row >= 1 && row <= vasData->dataRowCount()) GetListUp(row);
        key = 0;
    } else if (key == Qt::Key_Delete) {
        deleteKey();
        key = 0;
    }
}

void MasterGridScreen::deleteKey() {
    forEachBlockCell(*vasData, vasData->selBlock(), [this](int c, int r) {
        if (c > dataCols() || vasData->lock(c, r)) return;
        vasData->setText(c, r, QString());
        LetUPD(true);
        vasData->setText(0, r, kChangeMark);
    });
}

void MasterGridScreen::vasData_RightClick(const QPoint& globalPos) { popupEditMenu(this, globalPos); }

// ---- Edit menu ----

SpreadGrid* MasterGridScreen::editMenuGrid(Command) { return vasData; }

void MasterGridScreen::editMenuDone(Command command, SpreadGrid*) {
    if (command == Command::Cut) {
        // A cut row is written again where it is inserted back.
        for (int r = 1; r <= vasData->maxRows(); ++r)
            if (vasData->rowCut(r)) vasData->setText(0, r, kChangeMark);
    }
    if (vasData->dataRowCount() == vasData->maxRows()) vasData->setMaxRows(vasData->maxRows() + 1);
    LetUPD(true);
}

// ---- Screen ----

void MasterGridScreen::Form_Activate() { activateChild(this); }

void MasterGridScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The screen opens at the top left of the main window's client area.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !m_activationHooked) sub->move(0, 0);
    hookChildActivation(this, m_activationHooked);
}

void MasterGridScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (height() <= px(1000)) return;
    vasData->setGeometry(0, 0, width(), height() - px(1000));
    const int top = height() - px(600);
    CmdSave->setGeometry(width() - px(3000) - CmdSave->sizeHint().width(), top, CmdSave->sizeHint().width(),
                         CmdSave->sizeHint().height());
    CmdEnd->setGeometry(width() - px(1000) - CmdEnd->sizeHint().width(), top, CmdEnd->sizeHint().width(),
                        CmdEnd->sizeHint().height());
}

bool MasterGridScreen::functionKey(int key) {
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

void MasterGridScreen::keyPressEvent(QKeyEvent* event) {
    if (functionKey(event->key())) return;
    QWidget::keyPressEvent(event);
}

void MasterGridScreen::CmdSave_Click() {
    vasData->setEditMode(false);  // the text being typed belongs to the save
    if (SaveData()) MsgBox(m_table.savedMessage, vbInformation);
}

void MasterGridScreen::CmdEnd_Click() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void MasterGridScreen::closeEvent(QCloseEvent* event) {
    if (closeWithChanges(GetUPD(), [this] { return SaveData(); }, [this] { LetUPD(false); })) event->accept();
    else event->ignore();
}
