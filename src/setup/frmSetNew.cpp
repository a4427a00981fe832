/*
 * Edits the ten record kinds of one group at a time and, beside them, five standard kinds.
 * Form_Load reads the standards and the list of groups, and GetListUp puts one group's kinds in
 * the grid and notes that group in m_shownGroup. Edits in either grid raise the same changed flag.
 * The save button, a move to another group and closing go through SaveNew, which checks the kinds,
 * writes both grids in one guarded save and loads the group again. The texts as loaded are kept
 * beside the grids, so that a save can tell what was edited.
 */
#include "setup/frmSetNew.h"

#include <QCloseEvent>

#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/WidestTexts.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "meet/GuardedSave.h"

namespace {

const QString kUnloadQuestion = QStringLiteral("内容が変更されています。保存しますか？");
const QString kRequired = QStringLiteral("が入力されていません。入力してください。");
// Each text starts with its own index, and standardOfRow keeps just that first character, so the
// digit must stay in front.
const QString kOnline[] = {QStringLiteral("0:しない"), QStringLiteral("1:する")};

}  // namespace

frmSetNew::frmSetNew(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetNew"));
    setWindowTitle(QStringLiteral("新記録条件"));
    setFixedSize(tw(6930), tw(5625));

    auto* label1 = new QLabel(QStringLiteral("優先区分"), this);
    label1->setGeometry(twRect(180, 120, 1500, 240));
    vasCls = new SpreadGrid(this);
    vasCls->setObjectName(QStringLiteral("vasCls"));
    vasCls->setGeometry(twRect(180, 360, 1965, 2505));
    vasCls->setMaxCols(1);
    vasCls->setColWidth(1, 16);
    vasCls->fitColWidth(1, widest::wide(widest::kClass));
    vasCls->setCellType(1, -1, CellType::staticText());

    auto* label2 = new QLabel(QStringLiteral("記録名称"), this);
    label2->setGeometry(twRect(2400, 120, 1500, 240));
    vasData = new SpreadGrid(this);
    vasData->setObjectName(QStringLiteral("vasData"));
    vasData->setGeometry(twRect(2400, 360, 4185, 2505));
    vasData->setMaxCols(5);
    vasData->setMaxRows(10);
    const QStringList captions{QStringLiteral("優先順"), QStringLiteral("名称"), QStringLiteral("略称"),
                               QStringLiteral("対象")};
    for (int c = 1; c <= 4; ++c) vasData->setText(c, 0, captions[c - 1]);
    vasData->setCellType(1, -1, CellType::staticText());
    vasData->setLock(1, -1, true);
    vasData->setCellType(2, -1, CellType::edit(4));
    vasData->setCellType(3, -1, CellType::edit(2));
    vasData->setColWidth(1, 6);
    vasData->setColWidth(2, 7);
    vasData->setColWidth(3, 7);
    vasData->setColWidth(4, 10);
    vasData->setColHidden(5, true);

    auto* frame1 = new QGroupBox(QStringLiteral("標準記録設定"), this);
    frame1->setGeometry(twRect(240, 3120, 4455, 1815));
    vasHyou = new SpreadGrid(frame1);
    vasHyou->setObjectName(QStringLiteral("vasHyou"));
    vasHyou->setGeometry(twRect(120, 240, 4095, 1455));
    vasHyou->setMaxCols(5);
    vasHyou->setMaxRows(5);
    const QStringList stdCaptions{QStringLiteral("標準記録"), QStringLiteral("名称"), QStringLiteral("略称"),
                                  QStringLiteral("ｵﾝﾗｲﾝ判定")};
    for (int c = 1; c <= 4; ++c) vasHyou->setText(c, 0, stdCaptions[c - 1]);
    vasHyou->setCellType(1, -1, CellType::staticText());
    vasHyou->setLock(1, -1, true);
    vasHyou->setCellType(2, -1, CellType::edit(6));
    vasHyou->setCellType(3, -1, CellType::edit(2));
    vasHyou->setCellType(4, -1, CellType::comboBox({kOnline[0], kOnline[1]}));
    vasHyou->setColWidth(1, 7.62);
    vasHyou->setColWidth(2, 8.62);
    vasHyou->setColWidth(3, 7);
    vasHyou->setColWidth(4, 10);
    vasHyou->setColHidden(5, true);

    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->setGeometry(twRect(5040, 3360, 1455, 615));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));
    CmdEnd->setGeometry(twRect(5040, 4200, 1455, 615));

    connect(CmdSave, &QPushButton::clicked, this, &frmSetNew::CmdSave_Click);
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(vasData, &SpreadGrid::Change, this, &frmSetNew::vasData_Change);
    connect(vasData, &SpreadGrid::LeaveCell, this, &frmSetNew::vasData_LeaveCell);
    connect(vasData, &SpreadGrid::KeyDown, this, &frmSetNew::vasData_KeyDown);
    connect(vasData, &SpreadGrid::RightClick, this,
            [this](int, int, const QPoint& globalPos) { popupEditMenu(this, globalPos); });
    connect(vasHyou, &SpreadGrid::Change, this, [this](int, int) { LetUPD(true); });
    connect(vasCls, &SpreadGrid::LeaveCell, this, &frmSetNew::vasCls_LeaveCell);
    new FormKeys(this, [this](int key) { return functionKey(key); }, {Qt::Key_F5, Qt::Key_F10});
    Form_Load();
}

// Row 1 is group 0, the priority records, and the classes follow: with m_groups {0, 3, 7}, row 3
// gives 7. A row outside the list gives 0 as well.
int frmSetNew::groupOfRow(int row) const {
    return row >= 1 && row <= int(m_groups.size()) ? m_groups[size_t(row - 1)] : 0;
}

// ---- Loading ----

void frmSetNew::Form_Load() {
    LetUPD(false);
    QVariant classes;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), classes)) {
        MsgBox(QStringLiteral("[Form_Load:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbCritical);
        return;
    }
    const bool loaded = runTrapped(QStringLiteral("Form_Load"), [&] {
        subComboSet();
        m_standards = loadStandardKinds();
        for (int n = 1; n <= 5; ++n) {
            vasHyou->setText(1, n, QString::number(n));
            const auto& kind = m_standards[size_t(n - 1)].kind;
            if (kind) {
                vasHyou->setText(2, n, funFieldValue(kind->記録名称, 2, 6).toString());
                vasHyou->setText(3, n, funFieldValue(kind->カナ, 2, 2).toString());
                vasHyou->setText(4, n, kOnline[funFieldValue(kind->対象, 1, 0).toInt() == 1 ? 1 : 0]);
            } else {
                // Missing: the default is shown, and closing offers to store it.
                const RecordKind d = defaultStandardKind(n);
                vasHyou->setText(2, n, d.記録名称);
                vasHyou->setText(3, n, d.カナ);
                vasHyou->setText(4, n, kOnline[0]);
                LetUPD(true);
            }
            // Read back from the grid, not copied from the stored kind, so an unedited row equals
            // its baseline even where showing it changed the value: a 対象 other than 1 is shown as
            // 0:しない and read as 0.
            m_standardsAtLoad[size_t(n - 1)] = standardOfRow(n);
        }
        // m_groups and names must grow together, because groupOfRow turns a list row into a group
        // by position alone. A meet without classes keeps the single row for group 0.
        m_groups = {0};
        QStringList names{QStringLiteral("優先記録")};
        if (classes.toBool()) {
            Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM クラス ORDER BY 番号"), dbOpenForwardOnly);
            for (; !rs.Eof(); rs.MoveNext()) {
                m_groups.push_back(rs.value(QStringLiteral("番号")).toInt());
                names << rs.value(QStringLiteral("クラス名称")).toString();
            }
        }
        vasCls->setMaxRows(int(names.size()));
        for (int r = 1; r <= names.size(); ++r) vasCls->setText(1, r, names[r - 1]);
        vasCls->setActiveCell(1, 1);
    });
    if (!loaded) return;
    // The flag may already be up for a default standard shown above. Putting it back after the
    // fill keeps that pending change and drops any mark the fill itself left.
    const bool wasChanged = GetUPD();
    GetListUp(0);
    LetUPD(wasChanged);
}

// An iSort of 1 with the name 小学 would give the choice 1:小学. Trailing spaces are cut because
// GetListUp compares the label with a 対象 cut the same way. This has to run before GetListUp, which
// reads the choices back from column 4.
void frmSetNew::subComboSet() {
    QStringList items;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT sGaku,iSort FROM mt1300 ORDER BY iSort"),
                                         dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        items << rs.value(QStringLiteral("iSort")).toString() + QLatin1Char(':') +
                     vbRTrim(rs.value(QStringLiteral("sGaku")).toString());
    vasData->setCellType(4, -1, CellType::comboBox(items));
}

// Reads the group before touching the grid, so when that read fails the old kinds stay on the
// screen, and m_kinds and m_shownGroup still belong to them.
bool frmSetNew::GetListUp(int lUID) {
    try {
        const GroupKinds kinds = loadGroupKinds(lUID);
        const QStringList schools = vasData->cellType(4, 1).items;
        vasData->setReDraw(false);
        vasData->setMaxRows(10);
        vasData->clearRange(1, 1, 5, 10);
        for (int r = 1; r <= 10; ++r) {
            vasData->setText(1, r, QString::number(r));
            const auto& kind = kinds[size_t(r - 1)].kind;
            if (kind) {
                vasData->setText(2, r, kind->記録名称);
                vasData->setText(3, r, kind->カナ);
                // A 対象 that matches no choice leaves column 4 blank. The baseline below is read
                // from that blank cell, so this isn't an edit by itself, but GetCheck refuses the
                // row if it has a name.
                for (const QString& item : schools)
                    if (comboLabelPart(item) == vbRTrim(kind->対象))
                        vasData->setText(4, r, item);
            }
            m_kindsAtLoad[size_t(r - 1)] = kindOfRow(r);
        }
        vasData->setReDraw(true);
        m_kinds = kinds;
        m_shownGroup = lUID;
        return true;
    } catch (const DbError& e) {
        vasData->setReDraw(true);
        showTrappedError(QStringLiteral("GetListUp"), e.number(), e.description());
        return false;
    }
}

// ---- Editing ----

void frmSetNew::vasData_Change(int col, int row) {
    LetUPD(true);
    // An edit in another column fills in the choice containing 一般 when none is selected, the last
    // one if there are several. Should the setText below raise Change for column 4, this line ends
    // it.
    if (col == 4 || vasData->comboIndex(4, row) >= 0) return;
    QString general;
    for (const QString& item : vasData->cellType(4, row).items)
        if (item.contains(QStringLiteral("一般"))) general = item;
    if (!general.isEmpty()) vasData->setText(4, row, general);
}

void frmSetNew::vasData_LeaveCell(int col, int row, int, int, bool*) {
    // An emptied name empties the rest of the row. GetCheck passes over rows without a name, so a
    // leftover 略称 or 対象 would go unchecked into the save.
    if (col != 2 || row < 1 || !vasData->text(2, row).isEmpty()) return;
    vasData->setText(3, row, QString());
    vasData->setText(4, row, QString());
}

void frmSetNew::vasData_KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Delete || vasData->isEditing()) return;
    blankSelectedCells(*vasData, 4, [this](int) { LetUPD(true); });
    key = 0;
}

// Moving to another group: unsaved kinds are saved for the group they belong to
// first; when that fails the cursor stays on that group.
void frmSetNew::vasCls_LeaveCell(int, int row, int, int newRow, bool* cancel) {
    if (newRow == row || newRow < 1) return;
    if (GetUPD()) {
        if (MsgBox(kUnloadQuestion, vbYesNo, QStringLiteral("Warning")) == vbYes) {
            // Saves under m_shownGroup, the group whose kinds the grid holds, not the one being
            // entered. SaveNew loads that same group again; the new one is loaded further down.
            if (!SaveNew(m_shownGroup)) {
                MsgBox(QStringLiteral("登録できませんでした"), vbCritical);
                if (cancel) *cancel = true;
                return;
            }
        } else {
            LetUPD(false);
        }
    }
    // A group whose kinds could not be read is not chosen: the list stays on the group
    // whose kinds the grid shows, and which a save writes.
    if (!GetListUp(groupOfRow(newRow)) && cancel) *cancel = true;
}

// ---- Checking and saving ----

bool frmSetNew::GetCheck() {
    // GetUpdate reads rows 1 to 10 as fixed slots, so a grid with another count is refused first.
    if (vasData->dataRowCount() != 10) {
        MsgBox(QStringLiteral("登録データが異常です"), vbOKOnly, QStringLiteral("[Warning]"));
        vasData->setActiveCell(1, 1);
        return false;
    }
    for (int r = 1; r <= 10; ++r) {
        // A row without a name is an unused slot. A named row needs columns 3 and 4: if row 2
        // lacks its 略称, the message is that heading followed by kRequired, the cursor goes to
        // column 3 of row 2, and the save stops.
        if (vasData->text(2, r).trimmed().isEmpty()) continue;
        for (int c = 3; c <= 4; ++c) {
            if (!vasData->text(c, r).trimmed().isEmpty()) continue;
            MsgBox(vasData->text(c, 0) + kRequired, vbOKOnly, QStringLiteral("[Warning]"));
            vasData->setActiveCell(c, r);
            return false;
        }
    }
    return true;
}

// Supplies both the baseline at load and the value at save, so the two sides are built alike. The
// 略称 column goes into カナ.
RecordKind frmSetNew::kindOfRow(int row) const {
    return {vasData->text(2, row), vasData->text(3, row), comboLabelPart(vasData->text(4, row))};
}

// 1:する gives 1, 0:しない gives 0, and a blank cell gives an empty text.
RecordKind frmSetNew::standardOfRow(int n) const {
    return {vasHyou->text(2, n), vasHyou->text(3, n), vasHyou->text(4, n).left(1)};
}

// Returns 0 only when the save went through. A database error returns its own number, or -1 if
// that number is 0, because SaveNew takes 0 as success.
int frmSetNew::GetUpdate(int lUID) {
    // The grid holds the kinds of lUID, the group shown.
    std::array<KindEdit, 10> kinds;
    for (int r = 1; r <= 10; ++r)
        kinds[size_t(r - 1)] = KindEdit{m_kinds[size_t(r - 1)].stored, m_kindsAtLoad[size_t(r - 1)], kindOfRow(r)};
    std::array<KindEdit, 5> standards;
    for (int n = 1; n <= 5; ++n)
        standards[size_t(n - 1)] = {m_standards[size_t(n - 1)].stored, m_standardsAtLoad[size_t(n - 1)], standardOfRow(n)};
    try {
        GuardedSave save;
        save.holdMarks({1019});
        addRecordKinds(save, lUID, kinds, standards);
        // A group saved once has all ten slots.
        save.after([lUID] {
            fillMissingKindSlots(lUID);
            return true;
        });
        if (save.run() != GuardedSave::Saved) return -1;
        // The next save compares the standards with what is stored now (the kinds are loaded again).
        for (int n = 1; n <= 5; ++n) {
            // The standards follow the ten kinds in the save, so standard 1 is at position 10 and
            // standard 5 at 14. A change in what addRecordKinds adds, or in its order, must be
            // matched here.
            m_standards[size_t(n - 1)].stored = save.baselineAfter(10 + n - 1);
            m_standardsAtLoad[size_t(n - 1)] = standardOfRow(n);
        }
        return 0;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetUpdate"), e.number(), e.description());
        return e.number() == 0 ? -1 : e.number();
    }
}

// True only when GetUpdate saved. Without pending changes it just loads the group again and
// returns false, so CmdSave_Click shows no message. After a refused check or a failed save the
// group isn't reloaded, and the typed text stays.
bool frmSetNew::SaveNew(int group) {
    bool result = false;
    if (GetUPD()) {
        if (!GetCheck() || GetUpdate(group) != 0) {
            vasData->setFocus();
            return false;
        }
        result = true;
        LetUPD(false);
    }
    if (GetListUp(group)) LetUPD(false);
    return result;
}

void frmSetNew::CmdSave_Click() {
    // Ends an open edit in either grid first, as SaveNew goes by the changed flag and the cells.
    vasData->setEditMode(false);
    vasHyou->setEditMode(false);
    if (SaveNew(m_shownGroup)) {
        MsgBox(QStringLiteral("入力内容を保存しました"), vbInformation);
        vasData->setFocus();
    }
}

bool frmSetNew::functionKey(int key) {
    if (key == Qt::Key_F5) {
        CmdSave_Click();
        return true;
    }
    if (key == Qt::Key_F10) {
        closeScreen(this);
        return true;
    }
    return false;
}

void frmSetNew::closeEvent(QCloseEvent* event) {
    // The first callback is the checked save of the shown group, the second gives the changes up
    // by lowering the flag. The window closes only if closeWithChanges returns true.
    if (closeWithChanges(GetUPD(), [this] { return SaveNew(m_shownGroup); }, [this] { LetUPD(false); }))
        event->accept();
    else
        event->ignore();
}

void frmSetNew::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hookChildActivation(this, m_activationHooked);
}

// ---- Edit menu ----

SpreadGrid* frmSetNew::editMenuGrid(Command command) {
    // The ten rows are numbered slots and GetCheck refuses any other count, so these three
    // commands get no grid to work on.
    if (command == Command::Delete || command == Command::Cut || command == Command::InsertCut) return nullptr;
    return vasData;
}

void frmSetNew::editMenuDone(Command, SpreadGrid* grid) {
    if (grid) LetUPD(true);
}
