/*
 * Shows the boys', girls' and points sheets on three tabs, and prints, saves or loads the one in
 * front. Index 0 to 2 picks the tab, its BuiltSheet in m_sheets and its grid in VSS, and
 * showBuiltSheet brings the built sheet into the grid. The constructor builds all three once the
 * settings are read, while a load replaces only the sheet in front. Printing takes the cells from
 * the grid but the page ends from the BuiltSheet, so both have to be changed together. A sheet
 * that carries a build error is neither saved nor printed.
 */
#include "sheets/frmSeisekiLst.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/MsgBox.h"
#include "platform/desktop/FileDialogs.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/print/ReportTarget.h"
#include "report/ReportOutput.h"
#include "report/frmPrintSei.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "sheets/ResultsListCsv.h"
#include "sheets/ResultsListSheet.h"
#include "sheets/TeamPointsSheet.h"
#include "meet/StoredDate.h"

namespace {

const QString kTabs[3] = {QStringLiteral("    男子    "), QStringLiteral("    女子    "), QStringLiteral("  ポイント  ")};
// Replace the padded captions after a file has been loaded, and also serve as the last part of the
// print title, where padding would show.
const QString kLoadedTabs[3] = {QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("ポイント")};

// Must agree with the column counts the sheets in m_sheets are constructed with: 21 for the two
// results sheets, 11 for the points.
int columnsOf(int sheet) { return sheet == 2 ? 11 : 21; }

QStringList captionsOf(int sheet) { return sheet == 2 ? pointsSheetCaptions() : resultsSheetCaptions(); }

}  // namespace

frmSeisekiLst::frmSeisekiLst(QWidget* parent) : frmSeisekiLst(frmPrintSei::current(), parent) {}

frmSeisekiLst::frmSeisekiLst(const ResultsListSelection& selection, QWidget* parent)
    : QWidget(parent), m_selection(selection) {
    setObjectName(QStringLiteral("frmSeisekiLst"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    setFixedSize(tw(12240), tw(8625));
    m_className = selection.className;
    setWindowTitle(QStringLiteral("成績一覧表") + QStringLiteral("：") + m_className);

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(twRect(120, 600, 11655, 6375));
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(tw(120), tw(120), tw(120), tw(120));
        VSS[size_t(i)] = new SpreadGrid(page);
        VSS[size_t(i)]->setObjectName(i == 2 ? QStringLiteral("VSSPoint") : QStringLiteral("VSS%1").arg(i + 1));
        VSS[size_t(i)]->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
        layout->addWidget(VSS[size_t(i)]);
        SSTab1->addTab(page, kTabs[i]);
        // Shown once while still unbuilt, so that captions and widths are there even if the
        // settings cannot be read and build never runs.
        showBuiltSheet(*VSS[size_t(i)], m_sheets[size_t(i)], captionsOf(i));
        setScreenWidths(i);
        VSS[size_t(i)]->setColsFrozen(1);
    }
    // Covers the two results grids only; the points grid gets no Edit menu.
    for (int i = 0; i < 2; ++i)
        connect(VSS[size_t(i)], &SpreadGrid::RightClick, this,
                [this](int, int, const QPoint& pos) { popupEditMenu(this, pos); });

    auto* frame3 = new QGroupBox(QStringLiteral("ファイル出力"), this);
    frame3->setGeometry(twRect(120, 7200, 6075, 675));
    QFont frameFont(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    frameFont.setBold(true);
    frame3->setFont(frameFont);
    QLabel* label13 = twLabel(frame3, QStringLiteral("ﾌｧｲﾙ名："), 120, 300);
    label13->setFont(font());
    label13->adjustSize();
    txtFileName = new QLineEdit(frame3);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setFont(font());
    txtFileName->setGeometry(twRect(900, 240, 2475, 315));
    cmdFileSelect = new QPushButton(QStringLiteral("･･･"), frame3);
    cmdFileSelect->setGeometry(twRect(3420, 240, 375, 330));
    cmdLoad = new QPushButton(QStringLiteral("読込"), frame3);
    cmdLoad->setFont(font());
    cmdLoad->setGeometry(twRect(3870, 120, 1035, 510));
    cmdSave = new QPushButton(QStringLiteral("保存"), frame3);
    cmdSave->setFont(font());
    cmdSave->setGeometry(twRect(4980, 120, 1035, 510));
    CmdPrint = new QPushButton(QStringLiteral("印刷 (F4)"), this);
    CmdPrint->setGeometry(twRect(6870, 7320, 1455, 510));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setGeometry(twRect(9510, 7320, 1455, 510));

    connect(cmdFileSelect, &QPushButton::clicked, this, &frmSeisekiLst::cmdFileSelect_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmSeisekiLst::cmdLoad_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmSeisekiLst::CmdSave_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmSeisekiLst::CmdPrint_Click);
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
    new FormKeys(
        this,
        [this](int key) {
            if (key == Qt::Key_F4) CmdPrint_Click();
            else closeScreen(this);
            return true;
        },
        {Qt::Key_F4, Qt::Key_F10});

    if (funGetGameSetting(m_settings)) build();
}

// Sex 1 goes to index 0 and sex 2 to index 1; the points follow at index 2. A sheet that failed is
// still shown with what it has before its error is reported, and the error stays in the sheet for
// sheetComplete to find.
void frmSeisekiLst::build() {
    BusyPointer busy;
    for (int sex = 1; sex <= 2; ++sex) m_sheets[size_t(sex - 1)] = buildResultsSheet(sex, m_selection, m_settings);
    m_sheets[2] = buildPointsSheet(m_selection, m_settings);
    for (int i = 0; i < 3; ++i) {
        showBuiltSheet(*VSS[size_t(i)], m_sheets[size_t(i)], captionsOf(i));
        setScreenWidths(i);
        if (!m_sheets[size_t(i)].error.isEmpty()) MsgBox(m_sheets[size_t(i)].error, vbCritical);
    }
    // Set at the end of a results build that ran to its end.
    if (m_sheets[0].error.isEmpty() && m_sheets[1].error.isEmpty()) m_printMode = resultsPrintMode(m_settings.学校);
}

// Has to follow showBuiltSheet, because it measures the texts in the grid. On the results sheets
// the columns after the first alternate: column 2 gets 11, column 3 gets 4, and so on to column
// 21.
void frmSeisekiLst::setScreenWidths(int sheet) {
    SpreadGrid& grid = *VSS[size_t(sheet)];
    grid.setColWidth(1, 8.5);
    for (int c = 2; c <= columnsOf(sheet); ++c)
        grid.setColWidth(c, sheet == 2 ? 15.12 : (c % 2 == 0 ? 11 : 4));
    // A longer text widens its column, so that every value shows whole.
    for (int c = 1; c <= columnsOf(sheet); ++c) {
        QString widest;
        for (int r = 1; r <= grid.maxRows(); ++r) {
            const QString t = grid.text(c, r);
            // Compares by number of characters, and the first of several equally long texts is
            // kept. The captions in row 0 are not looked at.
            if (t.size() > widest.size()) widest = t;
        }
        if (!widest.isEmpty()) grid.fitColWidth(c, widest);
    }
}

void frmSeisekiLst::cmdFileSelect_Click() {
    const QString suggested = outputFilePath(QStringLiteral("成績一覧表.csv"));
    const QString chosen = chooseOpenFile(this, QStringLiteral("ファイル選択"), suggested,
                                          QStringLiteral("テキスト ファイル (*.csv);;すべてのファイル (*.*)"));
    // Only a file really picked counts as confirmed and has its folder remembered. After a cancel
    // the box just gets the suggested path.
    if (!chosen.isEmpty()) {
        m_file.confirmed(chosen);
        rememberOutputFolder(QFileInfo(chosen).absolutePath());
    }
    txtFileName->setText(chosen.isEmpty() ? suggested : chosen);
}

bool frmSeisekiLst::sheetComplete(int sheet) const {
    // The error goes away only when the sheet itself is replaced, by a build or by a load.
    if (m_sheets[size_t(sheet)].error.isEmpty()) return true;
    MsgBox(QStringLiteral("結果作成が中断されたため、最後まで作成し直してください。"), vbExclamation,
           QStringLiteral("[Warning]"));
    return false;
}

void frmSeisekiLst::CmdSave_Click() {
    const int sheet = SSTab1->currentIndex();
    if (!sheetComplete(sheet)) return;
    const QString path = outputFilePath(txtFileName->text().trimmed());
    const ChosenFileName chosen = m_file.forSave(path);
    std::optional<QString> error;
    QString written;
    {
        // The inner block ends the busy pointer's life before a message box waits for the
        // operator.
        BusyPointer busy;
        error = saveResultsCsv(resultsCsvLines(*VSS[size_t(sheet)], columnsOf(sheet)), chosen, &written);
    }
    if (error) {
        MsgBox(*error);
        return;
    }
    // A file that appeared under the name meanwhile stays: the box names the file written.
    m_file.written(written);
    // The box is rewritten only when the file went to another name than the one asked for.
    if (written != path) txtFileName->setText(written);
    MsgBox(filesWrittenMessage(QStringLiteral("ファイルには選択されたデータを保存しました｡") + otherNameNote(written, path),
                               QFileInfo(path).absolutePath()));
}

void frmSeisekiLst::cmdLoad_Click() {
    const int sheet = SSTab1->currentIndex();
    ResultsCsvLoad file;
    {
        BusyPointer busy;
        // The tab in front decides which sheet the file is read as. The result goes to a local
        // first, so a file that cannot be read leaves the shown sheet and its grid unchanged.
        file = readResultsCsv(txtFileName->text(), sheet);
    }
    if (!file.sheet) {
        MsgBox(file.error, file.errorIcon);
        return;
    }
    m_sheets[size_t(sheet)] = std::move(*file.sheet);
    showBuiltSheet(*VSS[size_t(sheet)], m_sheets[size_t(sheet)], captionsOf(sheet));
    setScreenWidths(sheet);
    // All three captions change, although only the sheet in front was replaced.
    for (int i = 2; i >= 0; --i) SSTab1->setTabText(i, kLoadedTabs[i]);
    SSTab1->setCurrentIndex(sheet);
}

// Builds three lines of print codes, where /l and /r place text left and right and /n ends a line:
// the meet with the sheet's title, the period, and the venue with the print mode at the right. The
// points sheet has neither class name nor print mode.
QString frmSeisekiLst::printHeader(int sheet) const {
    const QString meet = QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"12\"/fb1/fi0/fu1/fk0/fs1") +
                         QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"12\"/fb1/fi1/fu0") + QStringLiteral("/l/n/l/f2") +
                         m_settings.大会名1.trimmed() + QStringLiteral("  ");
    const QString small = QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"9\"/fb1/fi1/fu0/fs2");
    const QString title = sheet == 0   ? m_className + QStringLiteral("   男子成績一覧表 ")
                          : sheet == 1 ? m_className + QStringLiteral("   女子成績一覧表 ")
                                       : QStringLiteral("   ポイント一覧表 ");
    return meet + title + QStringLiteral("/n") + small + QStringLiteral("/l/n/l/f2") + storedDateText(m_settings.始期間) +
           QStringLiteral(" ～ ") + storedDateText(m_settings.終期間) + QStringLiteral("/n") + small + QStringLiteral("/l/n/l/f2会場") +
           QStringLiteral("  ") + m_settings.開催地.trimmed() + QStringLiteral("  ") + m_settings.sKaijo.trimmed() +
           QStringLiteral("/r") + (sheet == 2 ? QString() : m_printMode) + QStringLiteral("   ") + QStringLiteral("/n");
}

QString frmSeisekiLst::printFooter(const QDateTime& when, int page, int pages) {
    return QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"10\"/fb0/fi0/fu0/fk0/fs1") +
           QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"10\"/fb1/fi0/fu1/fk0/fs2") + QStringLiteral("/l/f1") +
           when.toString(QStringLiteral("yyyy/MM/dd H:mm:ss")) + QStringLiteral("/c/f1KAVRO Miora /r/f2") +
           QString::number(page) + QStringLiteral(" / ") + QString::number(pages) + QStringLiteral("ページ/n");
}

GridPrintResult frmSeisekiLst::printSheet(int sheet, ReportTarget& target) {
    SpreadGrid& grid = *VSS[size_t(sheet)];
    const BuiltSheet& built = m_sheets[size_t(sheet)];
    GridPrintOptions o;
    o.rowHeaders = false;
    o.landscape = true;
    o.fontSize = 8;
    o.cellPadMm = 0.2;
    o.shrinkToFit = true;
    o.col1 = 1;
    // Keeps the last column from falling below the first when the grid holds no data.
    o.col2 = std::max(1, grid.dataColCount());
    o.dataAreaOnly = false;
    o.marginLeft = o.marginRight = o.marginTop = o.marginBottom = 500;
    // Taken once, so that the footers of all pages carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    int first = 1;
    for (int p = 1; p <= built.pageCount(); ++p) {
        // Page ends are last rows: with ends 40 and 81, page 1 prints rows 1 to 40 and page 2 rows
        // 41 to 81. Each range brings its own header and footer, since the page number differs.
        const int last = built.pageEnds[size_t(p - 1)];
        o.rowRanges.push_back({first, last, printHeader(sheet), printFooter(now, p, built.pageCount())});
        first = last + 1;
    }
    // Left before the grid is touched, so there is no redraw to switch on again.
    if (o.rowRanges.empty()) return GridPrintResult::Nothing;
    // Keeps the narrower print widths from being seen; switched on again only after the screen
    // widths are back.
    grid.setReDraw(false);
    // The sheet is outlined for printing, and stays so on the screen.
    grid.setOutline(1, 0, grid.maxCols(), grid.maxRows());
    // Print widths, in the grid's character units.
    std::vector<double> widths{8.5};
    // The list's first entry is column 1, so the loop starts at 2. Both layouts add up to the same
    // width: 8.5 + 10 × 10 + 10 × 2.5 and 8.5 + 10 × 12.5 are each 133.5.
    for (int c = 2; c <= columnsOf(sheet); ++c) widths.push_back(sheet == 2 ? 12.5 : (c % 2 == 0 ? 10 : 2.5));
    const std::vector<double> shown = setPrintWidths(grid, widths);
    const GridPrintResult result = printGrid(grid, o, target);
    // Must come after printGrid, which needs the print widths still in place.
    restoreWidths(grid, shown);
    grid.setReDraw(true);
    return result;
}

// The checks run from cheapest to last resort, and the print target is opened only when there is
// something complete to print. A built sheet can have a page and still no data rows, so the rows
// are checked apart from the pages.
void frmSeisekiLst::CmdPrint_Click() {
    const int sheet = SSTab1->currentIndex();
    if (m_sheets[size_t(sheet)].pageCount() == 0) return;  // a sheet never built prints nothing
    if (!sheetComplete(sheet)) return;
    if (VSS[size_t(sheet)]->dataRowCount() == 0) {
        MsgBox(QStringLiteral("該当ﾃﾞｰﾀがありません。"), vbOKOnly, QStringLiteral("[Warning]"));
        return;
    }
    std::unique_ptr<ReportTarget> target =
        openReportTarget(this, QStringLiteral("印刷"), QStringLiteral("成績一覧表_") + kLoadedTabs[sheet]);
    // Without a target there is nothing to print on, and the method ends without a message.
    if (!target) return;
    const GridPrintResult result = printSheet(sheet, *target);
    // Success is told only after printSheet has returned Printed; a result that is none of the
    // three named here passes without a message.
    if (result == GridPrintResult::Printed) tellReportWritten(*target);
    else if (result == GridPrintResult::Nothing) MsgBox(QStringLiteral("該当ﾃﾞｰﾀがありません。"), vbOKOnly, QStringLiteral("[Warning]"));
    else if (result == GridPrintResult::Failed) MsgBox(QStringLiteral("印刷できませんでした。"), vbCritical, QStringLiteral("[Warning]"));
}
