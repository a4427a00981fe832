/*
 * Edits records, standard times and entry limits one slice at a time, a slice being the family,
 * priority group, record name and sex picked by the selectors. A selector change first settles
 * unsaved edits, then takes the new choice into the members and loads it through funListUp. The
 * rows as loaded stay in m_loaded per family, and a grid row's item data is its place there,
 * counted from 1, or 0 for a new row. Saving runs GetCheck, then DataUpdate with the rows from
 * rowsOf, then a reload, so the next save compares with what is stored by then.
 */
#include "setup/frmMasNewRec.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/VbText.h"
#include "common/CodeTables.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/text/NumericText.h"
#include "common/TimeText.h"
#include "common/WidestTexts.h"
#include "common/TrappedRun.h"
#include "meet/GuardedSave.h"
#include "meet/TypedCells.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "report/ReportFrame.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"

namespace {

const QString kUnloadQuestion = QStringLiteral("内容が変更されています。保存しますか？");
const QString kRequired = QStringLiteral("が入力されていません。入力してください。");
const QString kOpen[] = {QStringLiteral("0：許可"), QStringLiteral("1：不可")};
const QString kNoTimeLimit = QStringLiteral("59:59.99");
enum { kStroke = 1, kDistance, kTime, kDate, kHolder, kClub, kVenue };
// Stroke, distance and time are columns 1 to 3 in all three grids, so shared code may use those
// names anywhere. Columns 4 and 5 differ: they are date and holder in vasNew but count and open
// choice in vasEnt, so they need a test of the grid first.
enum { kCount = 4, kOpenCol = 5 };

QString itemText(const QString& cell) { return comboLabelPart(cell); }
// Relies on the enum counting from 1; the result indexes m_slices and m_loaded.
int familyIndex(RecordFamily f) { return int(f) - 1; }

}  // namespace

frmMasNewRec::frmMasNewRec(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMasNewRec"));
    setWindowTitle(QStringLiteral("新記録登録"));
    setFixedSize(tw(11925), tw(7410));

    auto* grpRec = new QGroupBox(QStringLiteral("記録選択"), this);
    grpRec->setGeometry(twRect(120, 120, 3765, 615));
    OptNew = new QRadioButton(QStringLiteral("新記録"), grpRec);
    OptNew->setGeometry(twRect(150, 240, 850, 300));
    OptStd = new QRadioButton(QStringLiteral("標準記録"), grpRec);
    OptStd->setGeometry(twRect(1020, 240, 1050, 300));
    OptEnt = new QRadioButton(QStringLiteral("エントリー制限"), grpRec);
    OptEnt->setGeometry(twRect(2100, 240, 1630, 300));
    // The defaults are checked before the toggled signals are connected further down, so they
    // start no load.
    OptNew->setChecked(true);
    auto* grpSex = new QGroupBox(QStringLiteral("性別選択"), this);
    grpSex->setGeometry(twRect(4080, 120, 2625, 615));
    OptM = new QRadioButton(QStringLiteral("男子"), grpSex);
    OptM->setGeometry(twRect(210, 240, 750, 300));
    OptF = new QRadioButton(QStringLiteral("女子"), grpSex);
    OptF->setGeometry(twRect(1020, 240, 750, 300));
    OptC = new QRadioButton(QStringLiteral("混合"), grpSex);
    OptC->setGeometry(twRect(1800, 240, 750, 300));
    OptM->setChecked(true);
    auto* label1 = new QLabel(QStringLiteral("優先区分"), this);
    label1->setGeometry(twRect(7200, 120, 1500, 240));
    CmbCls = new QComboBox(this);
    CmbCls->setObjectName(QStringLiteral("CmbCls"));
    CmbCls->setGeometry(twRect(7200, 360, 1995, 300));
    LabName = new QLabel(QStringLiteral("記録名称"), this);
    LabName->setGeometry(twRect(9480, 120, 1500, 240));
    CmbName = new QComboBox(this);
    CmbName->setObjectName(QStringLiteral("CmbName"));
    CmbName->setGeometry(twRect(9480, 360, 1665, 300));

    vasNew = makeGrid({QStringLiteral("種目"), QStringLiteral("距離"), QStringLiteral("記録"), QStringLiteral("樹立日"),
                       QStringLiteral("記録保持者"), QStringLiteral("所属"), QStringLiteral("会場"), QString()},
                      {14.25, 9, 9, 10, 18, 12, 20, 0});
    vasNew->setObjectName(QStringLiteral("vasNew"));
    // The grids start at the frames' left edge, their row headers inside the window.
    vasNew->setGeometry(twRect(120, 840, 11325, 4965));
    vasNew->setCellType(kDate, -1, typedDateCell());
    for (int c : {kHolder, kClub, kVenue}) vasNew->setCellType(c, -1, CellType::edit(60));
    vasStd = makeGrid({QStringLiteral("種目"), QStringLiteral("距離"), QStringLiteral("記録"), QString()},
                      {14.25, 9, 10, 0});
    vasStd->setObjectName(QStringLiteral("vasStd"));
    vasStd->setGeometry(twRect(120, 840, 4665, 4965));
    vasEnt = makeGrid({QStringLiteral("種目"), QStringLiteral("距離"), QStringLiteral("記録"), QStringLiteral("参加数"),
                       QStringLiteral("オープン")},
                      {12.5, 9, 10, 6.37, 9.37});
    vasEnt->setObjectName(QStringLiteral("vasEnt"));
    vasEnt->setGeometry(twRect(120, 840, 6375, 4965));
    vasEnt->setCellType(kCount, -1, CellType::edit(3));
    // The items must begin with their digit, because rowsOf stores just the first character of the
    // choice.
    vasEnt->setCellType(kOpenCol, -1, CellType::comboBox({kOpen[0], kOpen[1]}));

    auto* frame1 = new QGroupBox(QStringLiteral("印刷設定"), this);
    frame1->setGeometry(twRect(120, 6120, 3810, 765));
    Option1 = new QRadioButton(QStringLiteral("印刷"), frame1);
    Option1->setGeometry(twRect(120, 330, 850, 300));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("プレビュー"), frame1);
    Option2->setGeometry(twRect(990, 330, 1250, 300));
    CmdExit = new QPushButton(QStringLiteral("実行 (F4)"), frame1);
    CmdExit->setGeometry(twRect(2280, 255, 1365, 375));
    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->setGeometry(twRect(8520, 6270, 1365, 510));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));
    CmdEnd->setGeometry(twRect(10230, 6270, 1365, 510));

    connect(CmdExit, &QPushButton::clicked, this, &frmMasNewRec::CmdExit_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmMasNewRec::CmdSave_Click);
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Picking another button in a group toggles two of them, one off and one on. Only the one
    // going on is acted on, so a change asks about unsaved edits and loads once.
    for (QRadioButton* opt : {OptNew, OptStd, OptEnt, OptM, OptF, OptC})
        connect(opt, &QRadioButton::toggled, this, [this](bool on) {
            if (on) selectorChanged();
        });
    connect(CmbCls, &QComboBox::currentIndexChanged, this, [this] { selectorChanged(); });
    connect(CmbName, &QComboBox::currentIndexChanged, this, [this] { selectorChanged(); });
    new FormKeys(this, [this](int key) { return functionKey(key); });

    // Load: the records of the priority group, first kind, men.
    m_switching = true;
    // The order matters. CmbClsSet sets m_clsUID, which CmbNameSet queries by, and subComboSet
    // gives the grids the stroke and distance items that GetListUp looks texts up in. With
    // m_switching set, signals from filling the combos are ignored, and funListUp loads once at
    // the end.
    CmbClsSet();
    CmbNameSet();
    subComboSet();
    m_switching = false;
    funListUp();
}

// Captions and widths run in parallel, so `widths` needs an entry for each caption. An empty
// caption makes a hidden column. The handlers connected here capture the grid, which lets one set
// of methods serve all three.
SpreadGrid* frmMasNewRec::makeGrid(const QStringList& captions, const std::vector<double>& widths) {
    auto* grid = new SpreadGrid(this);
    grid->setMaxCols(int(captions.size()));
    for (int c = 1; c <= captions.size(); ++c) {
        grid->setText(c, 0, captions[c - 1]);
        grid->setColWidth(c, widths[size_t(c - 1)]);
        if (captions[c - 1].isEmpty()) grid->setColHidden(c, true);  // the cut marks of the Edit menu
    }
    grid->setCellType(kTime, -1, CellType::edit(8));
    // Wide enough for a distance, a time, a date and names.
    grid->fitColWidth(kDistance, QStringLiteral("00:1500m"));
    grid->fitColWidth(kTime, widest::time());
    grid->fitColWidth(kDate, widest::date());
    for (int c : {kHolder, kClub, kVenue}) grid->fitColWidth(c, widest::wide(widest::kName));
    grid->setMaxRows(1);
    connect(grid, &SpreadGrid::Change, this,
            [this, grid](int col, int row, CellAnswer* answer) { *answer = grid_Change(grid, col, row); });
    grid->restoreOnRefusal(m_upd);
    connect(grid, &SpreadGrid::KeyDown, this,
            [this, grid](int& key, Qt::KeyboardModifiers) { grid_KeyDown(grid, key); });
    connect(grid, &SpreadGrid::RightClick, this,
            [this](int, int, const QPoint& globalPos) { popupEditMenu(this, globalPos); });
    connect(grid, &SpreadGrid::EditMode, this,
            [grid, this](int col, int row, int mode, bool changeMade, CellAnswer* answer) {
                if (grid != vasNew || col != kClub || mode != 0 || !changeMade) return;
                // The cell type allows 60 while typing, and the limit of 16 is applied by
                // funMojiCheck when the edit ends. The text is written back before Cut is
                // answered, so the cell already holds what remains.
                QString text = grid->text(col, row);
                const bool cut = funMojiCheck(text, 16);
                grid->setText(col, row, text);
                if (cut) *answer = CellAnswer::Cut;
            });
    return grid;
}

SpreadGrid* frmMasNewRec::gridOf(RecordFamily f) const {
    return f == RecordFamily::Standards ? vasStd : f == RecordFamily::EntryLimits ? vasEnt : vasNew;
}

// ---- Lists ----

QStringList frmMasNewRec::recordGroupItems() const {
    QStringList items;
    for (int i = 0; i < CmbCls->count(); ++i) items << CmbCls->itemText(i);
    return items;
}

void frmMasNewRec::CmbClsSet() {
    QVariant classes;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), classes)) {
        MsgBox(QStringLiteral("[Form_Load:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbCritical);
        return;
    }
    runTrapped(QStringLiteral("CmbClsSet"), [&] {
        // Clearing and refilling moves the current index, and each move would otherwise call
        // selectorChanged.
        QSignalBlocker block(CmbCls);
        CmbCls->clear();
        CmbCls->addItem(QStringLiteral("  0: 優先記録"), 0);
        if (classes.toBool()) {
            Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM クラス ORDER BY 番号"), dbOpenForwardOnly);
            for (; !rs.Eof(); rs.MoveNext()) {
                const int number = rs.value(QStringLiteral("番号")).toInt();
                // The number is padded to three places so that the entries line up: class 7 reads
                // "  7: " before its name. The item data, not the text, is what later queries use.
                CmbCls->addItem(QStringLiteral("%1: ").arg(number, 3) + rs.value(QStringLiteral("クラス名称")).toString(),
                                number);
            }
        }
        // The entry 0 was added without condition, so there is one to select. m_clsUID is set by
        // hand because the blocked combo sends no signal.
        CmbCls->setCurrentIndex(0);
        m_clsUID = 0;
    });
}

void frmMasNewRec::CmbNameSet() {
    runTrapped(QStringLiteral("CmbNameSet"), [&] {
        QSignalBlocker block(CmbName);
        CmbName->clear();
        // Records take their names from the table for the chosen group, standards have five fixed
        // levels, and entry limits have no names, which leaves the combo empty and m_nameUID at 0.
        if (m_family == RecordFamily::Records) {
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? ORDER BY 記録名称番号"), {m_clsUID},
                dbOpenForwardOnly);
            for (; !rs.Eof(); rs.MoveNext()) {
                const int n = rs.value(QStringLiteral("記録名称番号")).toInt();
                CmbName->addItem(QStringLiteral("%1: ").arg(n, 2) + rs.value(QStringLiteral("記録名称")).toString(), n);
            }
        } else if (m_family == RecordFamily::Standards) {
            for (int n = 1; n <= 5; ++n) {
                // The name of level n is stored under 記録区分番号 100 * n: level 3 is looked up as 300
                // and 3. Where no row exists the level is still offered, as "標準記録3".
                Recordset rs = gdbMain.OpenRecordset(
                    QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {100 * n, n},
                    dbOpenForwardOnly);
                const QString name = rs.Eof() ? QStringLiteral("標準記録%1").arg(n)
                                              : rs.value(QStringLiteral("記録名称")).toString();
                CmbName->addItem(QStringLiteral("%1: ").arg(n, 2) + name, n);
            }
        }
        if (CmbName->count() > 0) CmbName->setCurrentIndex(0);
        m_nameUID = CmbName->count() > 0 ? CmbName->itemData(0).toInt() : 0;
    });
}

void frmMasNewRec::subComboSet() {
    // Items are the sort number, a colon and the name without trailing blanks. The same lists go
    // to all three grids, and GetListUp and the duplicate check both work on these item texts.
    runTrapped(QStringLiteral("subComboSet"), [&] {
        QStringList strokes;
        QStringList distances;
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT sKind,iSort FROM mt1100 ORDER BY iSort"),
                                             dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext())
            strokes << rs.value(QStringLiteral("iSort")).toString() + QLatin1Char(':') +
                           vbRTrim(rs.value(QStringLiteral("sKind")).toString());
        Recordset ds = gdbMain.OpenRecordset(QStringLiteral("SELECT sDis,iSort FROM mt1200 ORDER BY iSort"),
                                             dbOpenForwardOnly);
        for (; !ds.Eof(); ds.MoveNext())
            distances << ds.value(QStringLiteral("iSort")).toString() + QLatin1Char(':') +
                             vbRTrim(ds.value(QStringLiteral("sDis")).toString());
        for (SpreadGrid* grid : {vasNew, vasStd, vasEnt}) {
            grid->setCellType(kStroke, -1, CellType::comboBox(strokes));
            grid->setCellType(kDistance, -1, CellType::comboBox(distances));
        }
    });
}

// ---- Choosing a slice ----

void frmMasNewRec::selectorChanged() {
    if (m_switching) return;
    // Unsaved edits are settled while the members still describe the old slice, although the
    // selectors already show the new one. If the save fails, the selectors go back and nothing is
    // reloaded.
    if (!leaveSlice()) {
        restoreSelectors();
        return;
    }
    m_switching = true;
    const RecordFamily family = OptStd->isChecked()   ? RecordFamily::Standards
                                : OptEnt->isChecked() ? RecordFamily::EntryLimits
                                                      : RecordFamily::Records;
    const bool familyChanged = family != m_family;
    const int cls = CmbCls->currentData().toInt();
    const bool classChanged = cls != m_clsUID;
    m_family = family;
    m_clsUID = cls;
    m_sex = OptF->isChecked() ? 2 : OptC->isChecked() ? 3 : 1;
    // The names depend on family and group, so a change of sex alone keeps the name chosen.
    // Refilling selects the first name, which is why m_nameUID is read only afterwards.
    if (familyChanged || classChanged) CmbNameSet();
    m_nameUID = CmbName->currentIndex() >= 0 ? CmbName->currentData().toInt() : 0;
    CmbName->setVisible(m_family != RecordFamily::EntryLimits);
    LabName->setVisible(m_family != RecordFamily::EntryLimits);
    m_switching = false;
    funListUp();
}

bool frmMasNewRec::leaveSlice() {
    // True means the slice may be left. Answering anything but Yes drops the edits by clearing the
    // flag; the old rows themselves go when the caller reloads or closes.
    if (!GetUPD()) return true;
    if (MsgBox(kUnloadQuestion, vbYesNo, QStringLiteral("Warning")) != vbYes) {
        LetUPD(false);
        return true;
    }
    if (SaveData()) return true;
    MsgBox(QStringLiteral("登録できませんでした"), vbCritical);
    return false;
}

void frmMasNewRec::restoreSelectors() {
    m_switching = true;
    // The blockers cover the two combos, while m_switching covers the radio buttons, whose signals
    // stay on.
    const QSignalBlocker b1(CmbCls), b2(CmbName);
    CmbCls->setCurrentIndex(m_clsIndex);
    // CmbName is refilled only after a slice has been left, so it still holds the old list and the
    // remembered index fits it.
    CmbName->setCurrentIndex(m_nameIndex);
    (m_family == RecordFamily::Standards ? OptStd : m_family == RecordFamily::EntryLimits ? OptEnt : OptNew)
        ->setChecked(true);
    (m_sex == 2 ? OptF : m_sex == 3 ? OptC : OptM)->setChecked(true);
    m_switching = false;
}

bool frmMasNewRec::funListUp() {
    for (SpreadGrid* grid : {vasNew, vasStd, vasEnt}) grid->hide();
    SpreadGrid* grid = gridOf(m_family);
    grid->show();
    // Remembered as the position to return to when leaving this slice fails.
    m_clsIndex = CmbCls->currentIndex();
    m_nameIndex = CmbName->currentIndex();
    return GetListUp(grid, m_clsUID, m_nameUID, m_sex);
}

bool frmMasNewRec::GetListUp(SpreadGrid* grid, int cls, int& kind, int sex) {
    RecordFamily family;
    if (grid == vasNew) family = RecordFamily::Records;
    else if (grid == vasStd) family = RecordFamily::Standards;
    else if (grid == vasEnt) family = RecordFamily::EntryLimits;
    else return false;
    // `kind` is a reference, and funListUp passes m_nameUID, so the value settled here is also the
    // member's from now on. Standards without a chosen name fall back to level 1, and entry limits
    // use 0.
    if (family == RecordFamily::Standards) kind = CmbName->currentIndex() >= 0 ? CmbName->currentData().toInt() : 1;
    if (family == RecordFamily::EntryLimits) kind = 0;
    const size_t f = size_t(familyIndex(family));
    return runTrapped(QStringLiteral("GetListUp"), [&]() -> bool {
        grid->setMaxRows(0);
        // Records of a class without record kinds: nothing to show or to write.
        const bool noKind = family == RecordFamily::Records && CmbName->count() == 0;
        // Being disabled is also the sign others read: SaveData refuses such a grid and
        // editMenuGrid hides it from the Edit menu.
        grid->setEnabled(!noKind);
        // The slice, its rows and the grid's content are replaced together, since DataUpdate later
        // writes by the first and compares the other two. Changing one without the others would
        // match edits with the wrong records.
        m_slices[f] = recordSlice(family, cls, kind, sex);
        m_loaded[f] = noKind ? std::vector<RecordValueRow>{} : loadRecordSlice(m_slices[f]);
        const auto& rows = m_loaded[f];
        // One spare row follows the data for typing a new entry: 12 loaded rows give 13. It also
        // means that row 1 exists, even for an empty slice, when the combo items are read from it
        // below.
        grid->setMaxRows(int(rows.size()) + 1);
        const QStringList strokes = grid->cellType(kStroke, 1).items;
        const QStringList distances = grid->cellType(kDistance, 1).items;
        // The table stores the bare name while the cell needs the whole combo item with its
        // number, so the item is found by its label. A name that is no longer in the list gives an
        // empty cell, which GetCheck then asks to be filled.
        auto itemOf = [](const QStringList& items, const QString& text) {
            for (const QString& item : items)
                if (vbRTrim(itemText(item)) == text) return item;
            return QString();
        };
        for (int r = 1; r <= int(rows.size()); ++r) {
            const RecordValueRow& v = rows[size_t(r - 1)];
            // Marks the row as loaded and gives its place in m_loaded, from 1. rowsOf passes it on
            // as loadedAs, and Escape deletes only rows where it is 0.
            grid->setRowItemData(r, r);
            grid->setText(kStroke, r, itemOf(strokes, v.種目));
            grid->setText(kDistance, r, itemOf(distances, v.距離));
            grid->setText(kTime, r, v.記録);
            if (family == RecordFamily::Records) {
                grid->setText(kDate, r, v.日付);
                grid->setText(kHolder, r, v.記録保持者);
                grid->setText(kClub, r, v.所属);
                grid->setText(kVenue, r, v.会場);
            } else if (family == RecordFamily::EntryLimits) {
                // For entry limits the fields 日付 and 記録保持者 carry the count and the open choice;
                // rowsOf puts them back the same way.
                grid->setText(kCount, r, v.日付);
                // "0" shows the first choice, other text the second. An empty value stays empty
                // here and is filled by GetCheck at the next save.
                grid->setText(kOpenCol, r, v.記録保持者.isEmpty() ? QString() : kOpen[v.記録保持者 == u"0" ? 0 : 1]);
            }
        }
        // Cleared after the cells are filled, so a freshly loaded slice counts as unchanged.
        LetUPD(false);
        return true;
    });
}

// ---- Editing ----

CellAnswer frmMasNewRec::grid_Change(SpreadGrid* grid, int col, int row) {
    if (col == kTime) {
        // The check works on a copy that is written back afterwards, so the cell shows the time in
        // the form the check leaves it.
        QString time = grid->text(col, row);
        if (funTimeCheck(time) != kTimeValid) {
            MsgBox(QStringLiteral("入力範囲外です。"), vbInformation, QStringLiteral("タイム入力チェック"));
            return CellAnswer::Refused;
        }
        grid->setText(col, row, time);
    } else if (grid == vasEnt && col == kCount && !grid->text(col, row).trimmed().isEmpty()) {
        // No count: the entries per affiliation are not limited.
        const auto value = numericValue(grid->text(col, row).trimmed());
        if (!value) {
            MsgBox(QStringLiteral("数を入力してください。"), vbInformation);
            return CellAnswer::Refused;
        }
        if (*value < 0 || *value > 99) {
            MsgBox(QStringLiteral("0から99まで値を入力してください。"), vbInformation);
            return CellAnswer::Refused;
        }
        // rowsOf stores the cell's text as it stands, so the count is rewritten as a plain whole
        // number: "07" becomes "7".
        grid->setText(col, row, QString::number(qint64(*value)));
    }
    // Refused entries have returned above, so only an accepted one marks the slice as changed.
    LetUPD(true);
    // Typing into the spare last row adds another below it: an entry in row 13 of 13 makes 14
    // rows. Emptying a cell there adds none.
    if (row == grid->maxRows() && !grid->text(col, row).trimmed().isEmpty()) grid->setMaxRows(grid->maxRows() + 1);
    return CellAnswer::Taken;
}

void frmMasNewRec::grid_KeyDown(SpreadGrid* grid, int& key) {
    // While a cell is being edited, Escape and Delete belong to its editor.
    if (grid->isEditing()) return;
    if (key == Qt::Key_Escape) {
        const int row = grid->activeRow();
        // Only a row typed in since the load goes, as its item data is 0. A loaded row stays, and
        // so does the spare row past the data.
        if (row >= 1 && row <= grid->dataRowCount() && grid->rowItemData(row) == 0) grid->deleteRows(row, 1);
        key = 0;
    } else if (key == Qt::Key_Delete) {
        // The hidden cut-mark column is left alone.
        const int lastCol = grid->colHidden(grid->maxCols()) ? grid->maxCols() - 1 : grid->maxCols();
        // The last column cleared is 7 of 8 in vasNew and 3 of 4 in vasStd; vasEnt has no hidden
        // column, so all 5 can be cleared. The change flag is set here by hand.
        blankSelectedCells(*grid, lastCol, [](int) {});
        LetUPD(true);
        key = 0;
    }
}

// ---- Checking and saving ----

bool frmMasNewRec::GetCheck(SpreadGrid* grid) {
    // Stops at the first problem with a message and the cursor on a cell of that row. It also
    // writes to the grid, filling in defaults and rewriting times, so it has to run before rowsOf
    // collects the rows. Hidden rows are passed over on both sides of the comparison because they
    // are not saved.
    const int last = grid->dataRowCount();
    for (int r = 1; r <= last; ++r) {
        if (grid->rowHidden(r)) continue;
        for (int c = kStroke; c <= kTime; ++c) {
            if (!grid->text(c, r).trimmed().isEmpty()) continue;
            if (grid == vasEnt && c == kTime) {
                // An entry limit without a time gets this one and carries on, so the value still
                // goes through the time check below.
                grid->setText(c, r, kNoTimeLimit);
                continue;
            }
            MsgBox(grid->text(c, 0) + kRequired, vbOKOnly, QStringLiteral("[Warning]"));
            grid->setActiveCell(c, r);
            return false;
        }
        QString time = grid->text(kTime, r);
        if (funTimeCheck(time) != kTimeValid) {
            MsgBox(QStringLiteral("記録が正しく入力されていません。確認して下さい。"), vbOKOnly, QStringLiteral("[Warning]"));
            grid->setActiveCell(kTime, r);
            return false;
        }
        grid->setText(kTime, r, time);
        // An open-entry choice left empty accepts open entries.
        if (grid == vasEnt && grid->text(kOpenCol, r).isEmpty()) grid->setText(kOpenCol, r, kOpen[0]);
        // Comparing with later rows only is enough, since earlier pairs were tested in earlier
        // rounds. If rows 2 and 5 share stroke and distance, the message names row 5 and the
        // cursor goes to row 2.
        for (int s = r + 1; s <= last; ++s) {
            if (grid->rowHidden(s)) continue;
            if (vbRTrim(itemText(grid->text(kStroke, r))) == vbRTrim(itemText(grid->text(kStroke, s))) &&
                vbRTrim(itemText(grid->text(kDistance, r))) == vbRTrim(itemText(grid->text(kDistance, s)))) {
                MsgBox(QStringLiteral("%1行目でエントリーが重複しています。正しく設定してください。").arg(s), vbOKOnly,
                       QStringLiteral("[Warning]"));
                grid->setActiveCell(kStroke, r);
                return false;
            }
        }
    }
    return true;
}

std::vector<RecordValueRow> frmMasNewRec::rowsOf(SpreadGrid* grid) const {
    const RecordFamily family = grid == vasStd ? RecordFamily::Standards
                                : grid == vasEnt ? RecordFamily::EntryLimits
                                                 : RecordFamily::Records;
    std::vector<RecordValueRow> rows;
    for (int r = 1; r <= grid->dataRowCount(); ++r) {
        if (grid->rowHidden(r)) continue;  // deleted or cut: its pair leaves the slice
        RecordValueRow v;
        // Ties the row to its loaded counterpart, or is 0 for a new one.
        v.loadedAs = grid->rowItemData(r);
        v.種目 = vbRTrim(itemText(grid->text(kStroke, r)));
        v.距離 = vbRTrim(itemText(grid->text(kDistance, r)));
        QString time = grid->text(kTime, r);
        // SaveData lets rows through only after GetCheck has accepted their times. A time that
        // fails here all the same is given this text instead of what was typed.
        v.記録 = funTimeCheck(time) == kTimeValid ? time : QStringLiteral("99:99.99");
        if (family == RecordFamily::Records) {
            v.日付 = grid->text(kDate, r);
            v.記録保持者 = grid->text(kHolder, r);
            v.所属 = grid->text(kClub, r);
            v.会場 = grid->text(kVenue, r);
        } else if (family == RecordFamily::EntryLimits) {
            v.日付 = grid->text(kCount, r);
            // Keeps the digit alone: "0：許可" gives "0" and "1：不可" gives "1", the values GetListUp
            // turns back into choices.
            v.記録保持者 = grid->text(kOpenCol, r).left(1);
        }
        rows.push_back(v);
    }
    return rows;
}

bool frmMasNewRec::DataUpdate(SpreadGrid* grid) {
    const RecordFamily family = grid == vasStd ? RecordFamily::Standards
                                : grid == vasEnt ? RecordFamily::EntryLimits
                                                 : RecordFamily::Records;
    // The target is the slice remembered at loading, not what the selectors show. They may already
    // stand on the next choice when selectorChanged asks for this save, and the edits would
    // otherwise land in the wrong slice.
    const size_t f = size_t(familyIndex(family));
    return runTrapped(QStringLiteral("DataUpdate"), [&]() -> bool {
        // Compared with the slice as loaded: a row another writer changed meanwhile
        // (the record update) is written over only where the operator changed it too,
        // and only after the question.
        GuardedSave save;
        save.holdMarks({1018});
        addRecordSlice(save, family, m_slices[f], m_loaded[f], rowsOf(grid));
        // A refused and a declined save both answer false, so the caller keeps the edits and the
        // change flag.
        return save.run() == GuardedSave::Saved;
    });
}

bool frmMasNewRec::SaveData() {
    SpreadGrid* grid = gridOf(m_family);
    // Ends an open cell edit first, so that text still being typed is in the grid before it is
    // checked.
    grid->setEditMode(false);
    if (!grid->isEnabled()) return false;  // no record kind chosen
    // The check comes first, and the second call is not made when it fails, so no part of a faulty
    // list is written.
    if (!GetCheck(grid) || !DataUpdate(grid)) return false;
    LetUPD(false);
    // The reload renews m_loaded and the item data. Rows that were new now have a place there, and
    // a second save treats them as loaded rows instead of adding them again.
    return funListUp();
}

void frmMasNewRec::CmdSave_Click() {
    // The edit has to end before the flag is read: a change in the open cell sets it only once
    // grid_Change has accepted the entry.
    gridOf(m_family)->setEditMode(false);
    if (!GetUPD()) return;
    if (SaveData()) MsgBox(QStringLiteral("入力内容を保存しました"), vbInformation);
}

void frmMasNewRec::CmdExit_Click() {
    if (Option1->isChecked()) funPrint(this);
    else funPreview(this);
}

bool frmMasNewRec::functionKey(int key) {
    switch (key) {
    case Qt::Key_F4: CmdExit_Click(); return true;
    case Qt::Key_F5: CmdSave_Click(); return true;
    case Qt::Key_F10: closeScreen(this); return true;
    default: return false;
    }
}

void frmMasNewRec::closeEvent(QCloseEvent* event) {
    // When closeWithChanges answers false the event is ignored, and the screen stays open with its
    // edits.
    if (closeWithChanges(GetUPD(), [this] { return SaveData(); }, [this] { LetUPD(false); })) event->accept();
    else event->ignore();
}

void frmMasNewRec::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hookChildActivation(this, m_activationHooked);
}

SpreadGrid* frmMasNewRec::editMenuGrid(Command) {
    SpreadGrid* grid = gridOf(m_family);
    // A grid disabled for want of a record name is withheld, so nothing can be pasted into a slice
    // that could not be saved.
    return grid->isEnabled() ? grid : nullptr;
}

void frmMasNewRec::editMenuDone(Command, SpreadGrid* grid) {
    if (!grid) return;
    // A command may have filled the grid down to its last row, so a spare one is added again, as
    // grid_Change does after typing: 14 data rows in 14 make 15.
    if (grid->dataRowCount() == grid->maxRows()) grid->setMaxRows(grid->maxRows() + 1);
    LetUPD(true);
}
