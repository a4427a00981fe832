/*
 * Shows the qualification limit times in a six-column grid and exports, prints or updates them.
 * subQRankLoad fills the grid from the database and records in m_loaded whether that worked.
 * Export and print take their rows from the grid, not from the database, so their click handlers
 * ask tableShown first. An update goes from the chosen file into the database and then reloads the
 * grid, so that the screen and later output follow the stored times.
 */
#include "sheets/frmDataQRank.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "common/TrappedRun.h"
#include "common/WidestTexts.h"
#include "platform/db/DbError.h"
#include "platform/desktop/FileDialogs.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/print/ReportTarget.h"
#include "report/OutputFolderBox.h"
#include "report/ReportOutput.h"
#include "reports/ReportTextFile.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "meet/GameSetting.h"
#include "sheets/BuiltSheet.h"
#include "sheets/PointSheetPrint.h"
#include "sheets/QualificationClassTable.h"
#include "meet/StoredDate.h"

namespace {

// Used by printTable to cut the pages and by CmdPrint_Click to announce their number; both must
// use the same value or the announced count is wrong.
constexpr int kPageRows = 60;

// Builds the heading of one page: meet name, title and page number, then the period, then the
// venue. The slash codes between the texts carry fonts and layout, so their order matters.
QString pageHeader(const GameSetting& gs, int page) {
    const QString small = QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"9\"/fb1/fi1/fu0/fs2");
    return QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"12\"/fb1/fi0/fu1/fk0/fs1") +
           QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"12\"/fb1/fi1/fu0") + QStringLiteral("/l/n/l/f2") + gs.大会名1 +
           QStringLiteral("  ") + QStringLiteral("   資格級一覧表 ") + QStringLiteral("/r") + QString::number(page) +
           QStringLiteral("ページ  ") + QStringLiteral("/n") + small + QStringLiteral("/l/n/l/f2") + storedDateText(gs.始期間) +
           QStringLiteral(" ～ ") + storedDateText(gs.終期間) + QStringLiteral("/n") + small + QStringLiteral("/l/n/l/f2会場") +
           QStringLiteral("  ") + gs.開催地.trimmed() + QStringLiteral("  ") + gs.sKaijo.trimmed() + QStringLiteral("/r") +
           QStringLiteral("   ") + QStringLiteral("/n");
}


}  // namespace

frmDataQRank::frmDataQRank(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataQRank"));
    setWindowTitle(QStringLiteral("資格級設定"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    setFixedSize(tw(12420), tw(8895));

    auto* frame4 = new QGroupBox(QStringLiteral("現在データ"), this);
    frame4->setGeometry(twRect(120, 60, 6600, 8700));
    SS_Rank = new SpreadGrid(frame4);
    SS_Rank->setObjectName(QStringLiteral("SS_Rank"));
    SS_Rank->setGeometry(twRect(120, 300, 6360, 8280));
    SS_Rank->setMaxCols(6);
    const QStringList heads{QStringLiteral("性別"), QStringLiteral("クラス"), QStringLiteral("種目"),
                            QStringLiteral("距離"), QStringLiteral("級"),     QStringLiteral("タイム")};
    const double widths[] = {4.37, 4.62, 9.5, 5.75, 3.87, 6.5};
    for (int c = 1; c <= 6; ++c) {
        // Row 0 holds the headings; the data rows start at 1.
        SS_Rank->setText(c, 0, heads[c - 1]);
        SS_Rank->setCellType(c, -1, CellType::staticText());
        SS_Rank->setColWidth(c, widths[c - 1]);
    }
    // The widest values show whole.
    SS_Rank->fitColWidth(3, QStringLiteral("個人メドレー"));
    SS_Rank->fitColWidth(5, QStringLiteral("99級"));
    SS_Rank->fitColWidth(6, widest::time());

    auto* frame3 = new QGroupBox(QStringLiteral("ファイル出力　出力先指定"), this);
    frame3->setGeometry(twRect(6900, 60, 5400, 1800));
    folderBox = new OutputFolderBox(frame3);
    folderBox->setGeometry(twRect(150, 360, 5100, 330));
    cmdCSV = new QPushButton(QStringLiteral("出力"), frame3);
    cmdCSV->setGeometry(twRect(3900, 1080, 1335, 510));

    auto* frame1 = new QGroupBox(QStringLiteral("資格級タイム更新"), this);
    frame1->setGeometry(twRect(6900, 2040, 5400, 1800));
    lblFilePath = new QLabel(frame1);
    lblFilePath->setObjectName(QStringLiteral("lblFilePath"));
    lblFilePath->setFrameShape(QFrame::Box);
    lblFilePath->setGeometry(twRect(150, 360, 4650, 330));
    cmdFileSelect = new QPushButton(QStringLiteral("▶"), frame1);
    cmdFileSelect->setGeometry(twRect(4860, 360, 390, 330));
    cmdSave = new QPushButton(QStringLiteral("更新 (F2)"), frame1);
    cmdSave->setGeometry(twRect(3900, 1080, 1335, 510));

    cmdPrint = new QPushButton(QStringLiteral("印刷 (F4)"), this);
    cmdPrint->setGeometry(twRect(8160, 8160, 1875, 510));
    cmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    cmdEnd->setGeometry(twRect(10320, 8160, 1875, 510));

    connect(cmdCSV, &QPushButton::clicked, this, &frmDataQRank::cmdCSV_Click);
    connect(cmdFileSelect, &QPushButton::clicked, this, &frmDataQRank::cmdFileSelect_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDataQRank::CmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDataQRank::CmdPrint_Click);
    connect(cmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Only the three keys listed at the end are asked for, so the last branch means F10.
    new FormKeys(
        this,
        [this](int key) {
            if (key == Qt::Key_F2) CmdSave_Click();
            else if (key == Qt::Key_F4) CmdPrint_Click();
            else closeScreen(this);
            return true;
        },
        {Qt::Key_F2, Qt::Key_F4, Qt::Key_F10});

    // Comes last because it writes into the grid set up above. If the reading fails, the screen
    // still exists, but m_loaded stays false and export and print are refused.
    runTrapped(QStringLiteral("frmDataQRank"), [this] { subQRankLoad(); });
}

void frmDataQRank::subQRankLoad() {
    // Cleared before the reading, so an exception from qualificationRows leaves it false. The grid
    // then still shows its former rows, which is why the flag and not the row count tells whether
    // the grid can be used.
    m_loaded = false;
    const std::vector<QStringList> rows = qualificationRows();
    SS_Rank->setReDraw(false);
    // Going through zero rows drops the former rows before the new ones are written.
    SS_Rank->setMaxRows(0);
    SS_Rank->setMaxRows(int(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 1; c <= 6; ++c) SS_Rank->setText(c, int(r) + 1, rows[r][c - 1]);
    SS_Rank->setReDraw(true);
    m_loaded = true;
}

bool frmDataQRank::tableShown() const {
    if (m_loaded) return true;
    MsgBox(QStringLiteral("資格級データを読み込めなかったため、出力できません。"), vbExclamation);
    return false;
}

void frmDataQRank::cmdCSV_Click() {
    if (!tableShown()) return;
    // The file's name counts as chosen as the job starts.
    const QString folder = folderBox->folder();
    ChosenFolder dir(folder);
    GameSetting gs;
    if (!funGetGameSetting(gs)) return;
    std::vector<QStringList> rows;
    // Reads the rows back from the grid, so the file holds what the screen shows, in the same
    // order.
    for (int r = 1; r <= SS_Rank->maxRows(); ++r) {
        QStringList row;
        for (int c = 1; c <= 6; ++c) row << SS_Rank->text(c, r);
        rows.push_back(row);
    }
    bool written = false;
    {
        // The busy pointer lives only in this block and is gone before the message box opens.
        BusyPointer busy;
        written = writeReportLines(dir.take(qualificationFileName(QDate::currentDate())), qualificationTextLines(rows, gs),
                                   QStringLiteral("cmdCSV_Click"));
    }
    if (written) MsgBox(filesWrittenMessage(QStringLiteral("出力完了しました。"), folder));
}

void frmDataQRank::cmdFileSelect_Click() {
    const QString chosen = chooseOpenFile(this, QStringLiteral("資格表選択"), gsAppPath,
                                          QStringLiteral("資格表データ(*.txt)"));
    // Cancelling keeps the file chosen before. The label shows the path with the platform's
    // separators, and CmdSave_Click turns them back.
    if (!chosen.isEmpty()) lblFilePath->setText(QDir::toNativeSeparators(chosen));
}

// Each check before updateQualificationTimes returns early, so the stored times are not touched
// until the file has been found, read and parsed without an error.
void frmDataQRank::CmdSave_Click() {
    GameSetting gs;
    if (!funGetGameSetting(gs)) return;
    const QString path = QDir::fromNativeSeparators(lblFilePath->text().trimmed());
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("更新ﾌｧｲﾙを選択してください。"), vbInformation);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("更新ﾌｧｲﾙが存在しません。"), vbInformation);
        return;
    }
    BusyPointer busy;
    const textfile::TextFile file = textfile::readTextFile(path);
    if (file.state != textfile::FileState::Read) {
        MsgBox(QStringLiteral("75 : ") + file.error, vbCritical);
        return;
    }
    const QualificationFile read = readQualificationFile(file);
    if (!read.error.isEmpty()) {
        // A file in the wrong format is told as information, any other reading error as critical.
        MsgBox(read.error, read.wrongFormat ? vbInformation : vbCritical);
        return;
    }
    try {
        // Zero means that no row of the file matched a stored one. Nothing has changed then, so
        // the grid is not reloaded.
        if (updateQualificationTimes(read.times) == 0) {
            MsgBox(file.fileName() + QStringLiteral("：どの行も資格級の行（性別・クラス・級）に合わないため、\r"
                                                    "更新しませんでした。"),
                   vbExclamation);
            return;
        }
        // Inside the try, so a failed reload is reported like a failed update. The new times are
        // then already stored, but m_loaded is false and export and print are refused until a
        // reading succeeds.
        subQRankLoad();
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("%1 : %2").arg(e.number()).arg(e.description()), vbCritical);
    }
}

GridPrintResult frmDataQRank::printTable(ReportTarget& target) {
    GameSetting gs;
    if (!funGetGameSetting(gs)) return GridPrintResult::Failed;
    GridPrintOptions o;
    o.rowHeaders = false;
    o.landscape = false;
    o.dataAreaOnly = false;
    o.col1 = 1;
    o.col2 = 6;
    o.shrinkToFit = true;
    o.cellPadMm = 0.3;
    o.marginLeft = o.marginRight = o.marginTop = o.marginBottom = 720;
    // Taken once, so the footers of all pages carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    const int rows = SS_Rank->maxRows();
    // One row range per page: 130 rows give 1 to 60, 61 to 120 and 121 to 130, as pages 1 to 3.
    for (int first = 1, page = 1; first <= rows; first += kPageRows, ++page)
        o.rowRanges.push_back({first, std::min(rows, first + kPageRows - 1), pageHeader(gs, page), pointPrintFooter(now)});
    // Leaves before the column widths are changed, so there is nothing to restore.
    if (o.rowRanges.empty()) return GridPrintResult::Nothing;
    // The constructor widened some columns for the screen. Printing uses these fixed widths
    // instead, and the screen widths are put back afterwards whatever result printGrid returns.
    const std::vector<double> shown = setPrintWidths(*SS_Rank, {4.37, 4.62, 9.5, 5.75, 3.87, 6.5});
    const GridPrintResult result = printGrid(*SS_Rank, o, target);
    restoreWidths(*SS_Rank, shown);
    return result;
}

void frmDataQRank::CmdPrint_Click() {
    if (!tableShown()) return;
    GameSetting gs;
    if (!funGetGameSetting(gs)) return;
    // Rounds up: 120 rows give 2 pages, 121 rows give 3.
    const int pages = (SS_Rank->maxRows() + kPageRows - 1) / kPageRows;
    if (MsgBox(QStringLiteral("合計") + QString::number(pages) + QStringLiteral("ページ印刷されます。") + QChar(u'\r') +
                   QStringLiteral("ページ数によっては処理に時間がかかる場合があります。") + QChar(u'\r') +
                   QStringLiteral("よろしいですか？"),
               vbOKCancel | vbInformation) != vbOK)
        return;
    // With an empty table the question names 0 pages, and OK ends here without asking for a
    // target.
    if (pages == 0) return;
    std::unique_ptr<ReportTarget> target = openReportTarget(this, QStringLiteral("印刷"), QStringLiteral("資格級一覧表"));
    // Without a target the printing ends with no message.
    if (!target) return;
    const GridPrintResult result = printTable(*target);
    if (result == GridPrintResult::Printed) tellReportWritten(*target);
    else if (result == GridPrintResult::Failed) MsgBox(QStringLiteral("印刷できませんでした。"), vbCritical, QStringLiteral("[Warning]"));
}
