/*
 * The point totals screen, built on PointSheetForm, which it gives its layout and its own steps
 * for building, sorting and printing. buildSheets takes one TotalsQuery through reading, ranking
 * and unit names into the grid of each slot. A comma-separated file is the other source:
 * cmdLoad_Click fills the shown grid from it, and cmdSave_Click writes that grid out. m_file
 * follows the file name from the choice in the dialog to the finished save, so those handlers must
 * keep it informed.
 */
#include "sheets/frmPrintAllPo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/MsgBox.h"
#include "platform/text/TypedNumber.h"
#include "platform/desktop/FileDialogs.h"
#include "platform/grid/SpreadGrid.h"
#include "common/WidestTexts.h"
#include "platform/print/PrinterService.h"
#include "report/ReportOutput.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "sheets/PointDetailSheet.h"
#include "sheets/PointSheetCsv.h"
#include "sheets/PointSheetErrors.h"
#include "sheets/PointSheetPrint.h"
#include "sheets/PointTotalsSheet.h"

frmPrintAllPo::frmPrintAllPo(QWidget* parent)
    : PointSheetForm(QStringLiteral("frmPrintAllPo"), QStringLiteral("ポイント総合印刷"), parent) {
    setFixedSize(tw(11220), tw(7350));
    Frame1 = new QGroupBox(QStringLiteral("クラス複数選択"), this);
    Frame1->setGeometry(twRect(8280, 1320, 2415, 2520));
    vaClass = new SpreadGrid(Frame1);
    vaClass->setGeometry(twRect(120, 360, 2175, 2055));
    vaClass->setMaxCols(2);
    vaClass->setMaxRows(0);
    vaClass->setText(1, 0, QStringLiteral("選択"));
    vaClass->setText(2, 0, QStringLiteral("クラス名"));
    vaClass->setCellType(1, -1, CellType::checkBox());
    vaClass->setCellType(2, -1, CellType::staticText());
    vaClass->setColWidth(1, 4.12);
    vaClass->setColWidth(2, 11.87);
    vaClass->fitColWidth(2, QStringLiteral("00  ") + widest::wide(widest::kClass));

    auto* frame2 = new QGroupBox(QStringLiteral("印刷設定"), this);
    frame2->setGeometry(twRect(8280, 4200, 2415, 1440));
    Check1 = new QCheckBox(QStringLiteral("情報印刷を行う"), frame2);
    Check1->setGeometry(twRect(240, 240, 2100, 285));
    Check2 = new QCheckBox(QStringLiteral("印刷順位指定"), frame2);
    Check2->setGeometry(twRect(240, 600, 2100, 240));
    Text1 = new QLineEdit(frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twRect(960, 840, 855, 285));
    Text1->setAlignment(Qt::AlignRight);
    Text1->setEnabled(false);
    // Check2 starts unticked, which matches the disabled Text1 above; from then on the field
    // follows the box.
    connect(Check2, &QCheckBox::toggled, Text1, &QWidget::setEnabled);

    auto* frame3 = new QGroupBox(QStringLiteral("ポイント確定保存"), this);
    frame3->setGeometry(twRect(1680, 6240, 6075, 675));
    twLabel(frame3, QStringLiteral("ﾌｧｲﾙ名："), 120, 300);
    txtFileName = new QLineEdit(frame3);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setGeometry(twRect(900, 240, 2475, 315));
    cmdFileSelect = new QPushButton(QStringLiteral("･･･"), frame3);
    cmdFileSelect->setGeometry(twRect(3420, 240, 375, 330));
    cmdLoad = new QPushButton(QStringLiteral("読込"), frame3);
    cmdLoad->setGeometry(twRect(3870, 120, 1035, 510));
    cmdSave = new QPushButton(QStringLiteral("保存"), frame3);
    cmdSave->setGeometry(twRect(4980, 120, 1035, 510));
    connect(cmdFileSelect, &QPushButton::clicked, this, &frmPrintAllPo::cmdFileSelect_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmPrintAllPo::cmdLoad_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmPrintAllPo::cmdSave_Click);

    setUp(QStringLiteral(" 総合結果印刷のデータを作成します。"),
          {.classLabel = {120, 240, 690, 255},
           .classCombo = {825, 240, 3030, 315},
           .build = {4020, 225, 1365, 375},
           .tabs = {120, 840, 7860, 5355},
           .sort = {120, 6345, 1365, 510},
           .print = {8025, 6345, 1365, 510},
           .close = {9540, 6345, 1365, 510},
           .status = {120, 6960, 10335, 255}});
    // Without settings there is no calculation key and no class division to work with, so loading
    // and saving are switched off and the class grid stays empty.
    if (!settingsLoaded()) {
        MsgBox(QStringLiteral("DBが見つかりません"), vbCritical);
        cmdLoad->setEnabled(false);
        cmdSave->setEnabled(false);
        return;
    }
    if (gameSetting().クラス分け) {
        // Entry 0 of Combo1 is left out, so grid row i matches combo entry i: a box with 4 entries
        // fills rows 1 to 3.
        vaClass->setMaxRows(Combo1->count() - 1);
        for (int i = 1; i < Combo1->count(); ++i) {
            vaClass->setText(2, i, Combo1->itemText(i));
            // The class number travels with the row, unseen; tickedClasses returns it instead of
            // reading the shown name.
            vaClass->setRowItemData(i, Combo1->itemData(i).toInt());
        }
    } else {
        // The hidden grid keeps its 0 rows, so loops over ticked classes find nothing.
        Frame1->hide();
    }
}

void frmPrintAllPo::setupSheet(SpreadGrid& grid) { setupTotalsGrid(grid, captions()); }

std::vector<int> frmPrintAllPo::tickedClasses() const {
    std::vector<int> out;
    if (!gameSetting().クラス分け) return out;
    // A ticked cell reads "1". With class numbers 3, 5 and 8 in the rows and the first and last
    // ticked, the result is 3, 8.
    for (int row = 1; row <= vaClass->maxRows(); ++row)
        if (vaClass->text(1, row) == u"1") out.push_back(vaClass->rowItemData(row));
    return out;
}

bool frmPrintAllPo::buildSheets() {
    // One query serves all slots; only its slot changes from pass to pass.
    TotalsQuery query;
    query.calcKey = gameSetting().sCalcKey;
    query.classesInUse = gameSetting().クラス分け;
    query.classNo = pointClass().toInt();
    query.tickedClasses = tickedClasses();
    for (int slot : buildOrder()) {
        query.slot = slot;
        std::vector<TotalsRow> rows;
        // The names are fetched inside the retried step, so a failing name lookup is handled like
        // a failing read. rows is assigned anew on each attempt, so a retry leaves no doubled
        // rows.
        const bool read = withPointRetry(kTotalsErrors, [&] {
            rows = sheetRows(readTotalsRows(query), slot);
            for (TotalsRow& r : rows) r.name = subGetUnitName(query.calcKey, r.unit);
        });
        // Stops at the first slot that cannot be read; grids filled before it keep their new rows.
        if (!read) return false;
        fillTotalsGrid(*sheetOf(slot), rows, captions(), gameSetting().FLDF);
    }
    return true;
}

void frmPrintAllPo::resortShown() {
    if (SpreadGrid* grid = shownSheet()) resortTotalsGrid(*grid);
}

bool frmPrintAllPo::refusePrintChoice() {
    // The text matters only while the rank limit is ticked, so unreadable text in the disabled
    // field does not block printing.
    if (!Check2->isChecked() || !readTypedNumber(Text1->text()).unreadable()) return false;
    MsgBox(QStringLiteral("印刷順位には数字を入力して下さい。"), vbExclamation);
    // Focus and selection let the next typing replace the refused text.
    Text1->setFocus();
    Text1->selectAll();
    return true;
}

GridPrintResult frmPrintAllPo::printShown(SpreadGrid& grid, const QString& header, const QString& footer,
                                          ReportTarget& target) {
    TotalsPrintRequest request;
    request.header = header;
    request.footer = footer;
    request.infoColumns = Check1->isChecked();
    request.printerLandscape = printerService().settings().orientation == QPageLayout::Landscape;
    // The text is read a second time here. If it gives no whole number the limit is passed as 0;
    // with the box unticked the request keeps its default.
    if (Check2->isChecked()) request.rankLimit = readTypedNumber(Text1->text()).whole().value_or(0);
    return printTotalsSheet(grid, request, target);
}

void frmPrintAllPo::cmdFileSelect_Click() {
    QStringList ticked;
    // Collects the shown names, not the numbers, because they go into the suggested file name.
    for (int row = 1; row <= vaClass->maxRows(); ++row)
        if (vaClass->text(1, row) == u"1") ticked << vaClass->text(2, row);
    // The file is offered in the output folder; a file chosen elsewhere makes that the output folder.
    const QString suggested = outputFilePath(
        suggestedCsvName(gameSetting().クラス分け ? ticked : QStringList(), SSTab1->currentIndex()));
    const QString chosen = chooseOpenFile(this, QStringLiteral("ファイル選択"), suggested,
                                          QStringLiteral("テキスト ファイル (*.csv);;すべてのファイル (*.*)"));
    if (!chosen.isEmpty()) {
        // Only a file picked in the dialog is confirmed to m_file. After a cancel the suggested
        // name still replaces the text in the box, but unconfirmed.
        m_file.confirmed(chosen);
        rememberOutputFolder(QFileInfo(chosen).absolutePath());
    }
    txtFileName->setText(chosen.isEmpty() ? suggested : chosen);
}

void frmPrintAllPo::cmdSave_Click() {
    SpreadGrid* grid = shownSheet();
    if (!grid) return;
    // Sheets that are not complete are refused before a path is worked out or a file touched.
    if (!sheetsComplete()) {
        refuseIncomplete();
        return;
    }
    // A name without a folder is saved in the output folder.
    const QString path = outputFilePath(txtFileName->text());
    // m_file compares nothing on screen; it is given the full path, so a name typed without a
    // folder and the same file picked in the dialog arrive in the same form.
    const ChosenFileName chosen = m_file.forSave(path);
    std::optional<QString> error;
    QString written;
    {
        BusyPointer busy;
        error = savePointCsv(*grid, chosen, &written);
    }
    // On an error the name in the box, m_file and the remembered output folder stay as they were.
    if (error) {
        MsgBox(*error);
        return;
    }
    // A file that appeared under the name meanwhile stays: the box names the file written.
    m_file.written(written);
    if (written != path) txtFileName->setText(written);
    const QString folder = QFileInfo(path).absolutePath();
    rememberOutputFolder(folder);
    MsgBox(filesWrittenMessage(QStringLiteral("ファイルには選択されたデータを保存しました｡") + otherNameNote(written, path), folder));
}

void frmPrintAllPo::cmdLoad_Click() {
    SpreadGrid* grid = shownSheet();
    if (!grid) return;
    PointCsvRows file;
    {
        BusyPointer busy;
        // The file is read completely before the grid is touched, so an error leaves the shown
        // sheet as it was.
        file = readPointCsv(outputFilePath(txtFileName->text()));
    }
    if (!file.error.isEmpty()) {
        MsgBox(file.error, file.errorIcon);
        return;
    }
    loadPointCsvRows(*grid, file.rows);
    grid->show();
    // The tabs get the plain captions again, replacing whatever text they had.
    SSTab1->setTabText(0, QStringLiteral("男子"));
    SSTab1->setTabText(1, QStringLiteral("女子"));
    SSTab1->setTabText(2, QStringLiteral("総合"));
    // A loaded file counts as a complete sheet without a build.
    m_complete = true;
}
