/*
 * Lists the affiliations, shows the swimmers and relay teams of one of them, and writes one entry
 * list file for each ticked affiliation. The two lower grids are working state as well as display:
 * showAffiliation fills them from the database, and the file run and the printed list then read
 * the rows left unticked back out of them. So showAffiliation has to run for a row before its
 * swimmers or teams are collected. Two sets of excluded numbers outlive the grid rows and put the
 * 対象外 ticks back on each refill. A failure inside the file run ends the run at that affiliation.
 */
#include "swimmers/frmEntryTeam.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QStatusBar>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/SpreadGetText.h"
#include "common/TrappedRun.h"
#include "common/WidestTexts.h"
#include "meet/StoredDate.h"
#include "platform/db/DbError.h"
#include "platform/grid/SpreadGrid.h"
#include "report/OutputFolderBox.h"
#include "report/ReportFrame.h"
#include "reports/ReportTextFile.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "swimmers/AffiliationEntryList.h"
#include "swimmers/SwimmerChanges.h"
#include "meet/ReferenceDate.h"

namespace {

const QString kCannotWrite = QStringLiteral("ファイルを書くことができません。");
// Columns 1 and 2 mean the same in all three grids, a tick and a number, which is what lets
// makeGrid, ticked, includedNumbers and excludedTicked work on any of them.
constexpr int kTick = 1;
constexpr int kNumber = 2;

// Sets up what the three grids share: captions in row 0, a check box in column 1 and locked text
// in the other columns, so the tick is the one thing the operator can edit. The widths may be
// fewer than the headers; SS_Player passes 5 widths for 6 captions, and its last column keeps the
// grid's own width.
SpreadGrid* makeGrid(QWidget* parent, const char* name, const QStringList& headers, const std::vector<double>& widths) {
    auto* grid = new SpreadGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setMaxCols(int(headers.size()));
    for (int c = 1; c <= int(headers.size()); ++c) {
        grid->setText(c, 0, headers[c - 1]);
        if (size_t(c - 1) < widths.size()) grid->setColWidth(c, widths[size_t(c - 1)]);
        grid->setCellType(c, -1, c == kTick ? CellType::checkBox() : CellType::staticText());
        grid->setLock(c, -1, c != kTick);
    }
    grid->setAlignment(kNumber, -1, Qt::AlignRight | Qt::AlignVCenter);
    grid->fitColWidth(kNumber, QStringLiteral("00000"));
    // The names (column 3) are made wide enough for the longest a meet holds.
    grid->fitColWidth(3, widest::wide(widest::kName));
    grid->setMaxRows(0);
    return grid;
}

// "    7": the number right-aligned in five characters.
QString numberCell(qint32 number) { return rightAlignedNumber(number, 5); }

bool ticked(const SpreadGrid& grid, int row) { return funCInt(funSpreadGetText(grid, kTick, row)) == 1; }

// The numbers in column 2 of the rows not ticked 対象外.
std::vector<qint32> includedNumbers(const SpreadGrid& grid) {
    // Rows count from 1 and are read from top to bottom, so the numbers come out in the order the
    // grid shows.
    std::vector<qint32> numbers;
    for (int r = 1; r <= grid.maxRows(); ++r)
        if (!ticked(grid, r)) numbers.push_back(funCLng(funSpreadGetText(grid, kNumber, r)));
    return numbers;
}

}  // namespace

frmEntryTeam::frmEntryTeam(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmEntryTeam"));
    setWindowTitle(QStringLiteral("所属別エントリー一覧出力"));

    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(twRect(240, 180, 4995, 5685));
    SS_Shozoku = makeGrid(Frame2, "SS_Shozoku",
                          {QStringLiteral("出力"), QStringLiteral("番号"), QStringLiteral("名称"), QStringLiteral("カナ")},
                          {4, 4.12, 12.12, 12.37});
    SS_Shozoku->setCellType(kNumber, -1, CellType::integer(-2147483647, 2147483647));
    SS_Shozoku->setGeometry(twRect(120, 240, 4740, 4755));
    cmdALLCheck = new QPushButton(QStringLiteral("全選択"), Frame2);
    cmdALLCheck->setObjectName(QStringLiteral("cmdALLCheck"));
    cmdALLCheck->setGeometry(twRect(210, 5130, 885, 420));
    cmdALLRemove = new QPushButton(QStringLiteral("全解除"), Frame2);
    cmdALLRemove->setObjectName(QStringLiteral("cmdALLRemove"));
    cmdALLRemove->setGeometry(twRect(1290, 5130, 885, 420));

    SS_Player = makeGrid(this, "SS_Player",
                         {QStringLiteral("対象外"), QStringLiteral("No"), QStringLiteral("氏名"), QStringLiteral("性別"),
                          QStringLiteral("学年"), QStringLiteral("氏名カナ")},
                         {5.25, 4.12, 11.62, 5.37, 5.62});
    SS_Player->setGeometry(twRect(5400, 210, 4685, 3615));
    SS_Team = makeGrid(this, "SS_Team",
                       {QStringLiteral("対象外"), QStringLiteral("No"), QStringLiteral("チーム名"), QStringLiteral("学校"),
                        QStringLiteral("チームカナ")},
                       {5.25, 4.12, 17.12, 5.62});
    SS_Team->setGeometry(twRect(5400, 4050, 4685, 1815));

    Frame3 = new QGroupBox(QStringLiteral("ファイル出力"), this);
    Frame3->setGeometry(twRect(240, 5880, 4575, 1725));
    folderBox = new OutputFolderBox(Frame3);
    folderBox->setGeometry(twRect(180, 390, 4215, 330));
    cmdExit = new QPushButton(QStringLiteral("実行(F5)"), Frame3);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twRect(2820, 1020, 1365, 510));

    cmdPreview = new QPushButton(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ (F3)"), this);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdPreview->setGeometry(twRect(6960, 6120, 1455, 510));
    CmdPrint = new QPushButton(QStringLiteral("印刷 (F4)"), this);
    CmdPrint->setObjectName(QStringLiteral("CmdPrint"));
    CmdPrint->setGeometry(twRect(8640, 6120, 1455, 510));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));
    CmdEnd->setGeometry(twRect(8640, 7200, 1455, 510));

    setFixedSize(tw(10200), tw(9420));
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    SB->setGeometry(0, height() - SB->sizeHint().height(), width(), SB->sizeHint().height());

    connect(SS_Shozoku, &SpreadGrid::Click, this, &frmEntryTeam::SS_Shozoku_Click);
    // Each grid is paired here with its own set of numbers, because a swimmer and a team may carry
    // the same number.
    connect(SS_Player, &SpreadGrid::Change, this,
            [this](int col, int row) { excludedTicked(SS_Player, m_excludedSwimmers, col, row); });
    connect(SS_Team, &SpreadGrid::Change, this,
            [this](int col, int row) { excludedTicked(SS_Team, m_excludedTeams, col, row); });
    connect(cmdALLCheck, &QPushButton::clicked, this, &frmEntryTeam::cmdALLCheck_Click);
    connect(cmdALLRemove, &QPushButton::clicked, this, &frmEntryTeam::cmdALLRemove_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmEntryTeam::cmdExit_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmEntryTeam::cmdPreview_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmEntryTeam::CmdPrint_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmEntryTeam::CmdEnd_Click);
    new FormKeys(this, [this](int key) { return functionKey(key); },
                 {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F10});
    // Comes last because it fills the grids created above and shows the first affiliation at once.
    Form_Load();
}

void frmEntryTeam::Form_Load() {
    // Without the meet settings the screen stays open with empty lists, since subPlayerSet needs
    // them for its query.
    if (!funGetGameSetting(m_gs)) {
        MsgBox(QStringLiteral("大会設定ﾃﾞｰﾀの取得に失敗しました。"), vbCritical);
        return;
    }
    m_loaded = true;
    const bool shown = runTrapped(QStringLiteral("Form_Load"), [&] { subShozokuSet(); });
    if (!shown) return;
    // Acts as a click on the first row, so the lower lists match the top of the list from the
    // start.
    SS_Shozoku_Click(1, 1);
}

// ---------------------------------------------------------------- the lists

void frmEntryTeam::subShozokuSet() {
    const std::vector<AffiliationListRow> rows = affiliationRows();
    SS_Shozoku->setMaxRows(0);
    SS_Shozoku->setMaxRows(int(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r) {
        const AffiliationListRow& a = rows[size_t(r - 1)];
        SS_Shozoku->setText(2, r, QString::number(a.number));
        SS_Shozoku->setText(3, r, a.name);
        SS_Shozoku->setText(4, r, a.kana);
    }
}

void frmEntryTeam::subPlayerSet(qint32 number) {
    // The query runs before the grid is touched. If it throws, the old rows are still there, and
    // showAffiliation is the one that empties them.
    const std::vector<AffiliationSwimmerRow> rows = affiliationSwimmers(number, m_gs.学校, meetReferenceDate(m_gs));
    SS_Player->setMaxRows(0);
    SS_Player->setMaxRows(int(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r) {
        const AffiliationSwimmerRow& s = rows[size_t(r - 1)];
        // The tick is rebuilt from the set, not kept in the row. With swimmer 12 excluded, going
        // to another affiliation and back drops the row, and this line ticks it again when 12 is
        // listed.
        SS_Player->setText(kTick, r, m_excludedSwimmers.count(s.number) ? QStringLiteral("1") : QStringLiteral("0"));
        SS_Player->setText(2, r, numberCell(s.number));
        SS_Player->setText(3, r, s.name);
        SS_Player->setText(4, r, s.sex);
        SS_Player->setText(5, r, s.school);
        SS_Player->setText(6, r, s.kana);
    }
}

void frmEntryTeam::subTeamSet(qint32 number) {
    const std::vector<AffiliationTeamRow> rows = affiliationTeams(number);
    SS_Team->setMaxRows(0);
    SS_Team->setMaxRows(int(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r) {
        const AffiliationTeamRow& t = rows[size_t(r - 1)];
        SS_Team->setText(kTick, r, m_excludedTeams.count(t.number) ? QStringLiteral("1") : QStringLiteral("0"));
        SS_Team->setText(2, r, numberCell(t.number));
        SS_Team->setText(3, r, t.name);
        SS_Team->setText(4, r, t.school);
        SS_Team->setText(5, r, t.kana);
    }
}

// Keeps the set in step with a tick just changed. Changes in other columns or in the header row
// are ignored. Adding a number already present or erasing an absent one does nothing, so a
// repeated signal for the same state is harmless.
void frmEntryTeam::excludedTicked(SpreadGrid* grid, std::set<qint32>& excluded, int col, int row) {
    if (col != kTick || row < 1) return;
    const qint32 number = funCLng(funSpreadGetText(*grid, kNumber, row));
    if (ticked(*grid, row)) excluded.insert(number);
    else excluded.erase(number);
}

void frmEntryTeam::SS_Shozoku_Click(int col, int row) {
    if (row < 0) return;
    if (row == 0) {
        // Sorting needs at least two rows. It moves affiliations to other row numbers, so a row
        // number taken earlier, such as one from tickedAffiliations, no longer points to the same
        // affiliation afterwards.
        if (col >= 1 && SS_Shozoku->maxRows() >= 2) SS_Shozoku->sort(1, SS_Shozoku->maxRows(), {SortKey{col, true}});
        return;
    }
    showAffiliation(row);
}

// Shared by the click, the file run and, through the AffiliationEntrySource interface, the printed
// list. The number is read from the grid at the time of the call, so `row` must be the current
// position in the list. The error box names SS_Shozoku_Click whichever caller asked.
bool frmEntryTeam::showAffiliation(int row) {
    const qint32 number = funCLng(funSpreadGetText(*SS_Shozoku, kNumber, row));
    try {
        subPlayerSet(number);
        subTeamSet(number);
        return true;
    } catch (const DbError& e) {
        // Nothing of the affiliation shown before stays under this one.
        SS_Player->setMaxRows(0);
        SS_Team->setMaxRows(0);
        showTrappedError(QStringLiteral("SS_Shozoku_Click"), e.number(), e.description());
        return false;
    }
}

void frmEntryTeam::subCheckAll(int value) {
    for (int r = 1; r <= SS_Shozoku->maxRows(); ++r) SS_Shozoku->setText(kTick, r, QString::number(value));
}

void frmEntryTeam::cmdALLCheck_Click() { subCheckAll(1); }
void frmEntryTeam::cmdALLRemove_Click() { subCheckAll(0); }

// ---------------------------------------------------------------- the file run

void frmEntryTeam::cmdExit_Click() {
    SB->clearMessage();
    // The ticked rows are gathered first, so an empty choice is turned away before the folder is
    // read or any file is opened.
    std::vector<int> rows;
    for (int r = 1; r <= SS_Shozoku->maxRows(); ++r)
        if (ticked(*SS_Shozoku, r)) rows.push_back(r);
    if (rows.empty()) {
        MsgBox(QStringLiteral("出力する所属を選択してください"), vbInformation);
        return;
    }
    BusyPointer busy;
    // The files' names count as chosen as the run starts.
    ChosenFolder folder(folderBox->folder());
    // Rows are written from top to bottom and the first failure stops the rest. With rows 2, 5 and
    // 7 ticked and 5 failing, the file of row 2 stays, row 7 is not tried and the completion
    // message is not shown.
    for (int row : rows)
        if (!writeAffiliationFile(folder, row)) return;
    SB->showMessage(QStringLiteral("出力完了しました。"));
}

// Opens the output, loads the affiliation into the two lower grids, collects the unticked rows
// from them, writes the lines and commits. The commit puts the file in place, so each earlier
// return leaves that step undone. After the run the lower grids show the last affiliation
// processed.
bool frmEntryTeam::writeAffiliationFile(ChosenFolder& folder, int row) {
    AffiliationEntryFile file;
    file.number = funCLng(funSpreadGetText(*SS_Shozoku, kNumber, row));
    file.name = funSpreadGetText(*SS_Shozoku, 3, row);
    const QString name = affiliationEntryFileName(file.number, file.name, QDate::currentDate());
    const ChosenFileName chosen = folder.take(name);
    const QString& path = chosen.path();
    ReportTextFile out;
    if (!out.open(chosen)) {
        MsgBox(kCannotWrite + QStringLiteral("\r\n") + QDir::toNativeSeparators(path), vbOKOnly);
        SB->clearMessage();
        return false;
    }
    // Cuts the date and extension off the file name for the status text. Only the length of the
    // literal counts, 11 characters, so the name must end in a part of exactly that length.
    SB->showMessage(name.left(name.size() - QStringLiteral("_yyMMdd.txt").size()) + QStringLiteral(" 出力中・・・"));
    // The run does not return to the event loop between files, so the text is painted here at
    // once.
    SB->repaint();
    if (!showAffiliation(row)) {
        SB->clearMessage();
        return false;  // the file is not put in place
    }
    // Both flags look at the rows before exclusions. An affiliation with 3 swimmers, all ticked
    // 対象外, gives hasSwimmers true and an empty swimmers list, which stays distinguishable from an
    // affiliation that has none.
    file.hasSwimmers = SS_Player->maxRows() > 0;
    file.hasTeams = SS_Team->maxRows() > 0;
    // Swimmers carry the text of column 5 along with their number, so includedNumbers, which is
    // enough for the teams, does not serve here.
    for (int r = 1; r <= SS_Player->maxRows(); ++r)
        if (!ticked(*SS_Player, r))
            file.swimmers.emplace_back(funCLng(funSpreadGetText(*SS_Player, kNumber, r)), funSpreadGetText(*SS_Player, 5, r));
    file.teams = includedNumbers(*SS_Team);
    try {
        for (const QString& line : affiliationEntryFileLines(file, m_gs)) out.writeLine(line);
    } catch (const DbError& e) {
        SB->clearMessage();
        showTrappedError(QStringLiteral("cmdExit_Click"), e.number(), e.description());
        return false;
    }
    SB->clearMessage();
    // Writing can still fail at this last step, so success is reported after the commit and the
    // output's own error text is added to the message.
    if (!out.commit()) {
        MsgBox(kCannotWrite + QStringLiteral("\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n") +
                   out.errorString(),
               vbOKOnly);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- print, keys

void frmEntryTeam::cmdPreview_Click() { funPreview(this); }

void frmEntryTeam::CmdPrint_Click() {
    // Keeps the busy pointer until funPrint returns.
    BusyPointer busy;
    funPrint(this);
}

void frmEntryTeam::CmdEnd_Click() { closeScreen(this); }

// Returns true for a key it handled. The keys here must match the list given to FormKeys in the
// constructor.
bool frmEntryTeam::functionKey(int key) {
    switch (key) {
    case Qt::Key_F3: cmdPreview_Click(); return true;
    case Qt::Key_F4: CmdPrint_Click(); return true;
    case Qt::Key_F5: cmdExit_Click(); return true;
    case Qt::Key_F10: CmdEnd_Click(); return true;
    default: return false;
    }
}

// Each entry carries its list row beside the number and name, because showAffiliation takes the
// row. The rows hold good until the list is sorted.
std::vector<AffiliationEntrySource::Affiliation> frmEntryTeam::tickedAffiliations() const {
    std::vector<Affiliation> out;
    for (int r = 1; r <= SS_Shozoku->maxRows(); ++r)
        if (ticked(*SS_Shozoku, r))
            out.push_back({r, funCLng(funSpreadGetText(*SS_Shozoku, kNumber, r)), funSpreadGetText(*SS_Shozoku, 3, r)});
    return out;
}

// Reads the grid as it stands, so the answer belongs to the affiliation last given to
// showAffiliation. The same holds for the teams below.
std::vector<qint32> frmEntryTeam::includedSwimmers() const { return includedNumbers(*SS_Player); }
std::vector<qint32> frmEntryTeam::includedTeams() const { return includedNumbers(*SS_Team); }
