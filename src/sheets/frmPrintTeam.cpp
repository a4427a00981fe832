/*
 * Lets the operator tick affiliations or member bodies, leave out single swimmers or relay teams,
 * and writes the result files of the ticked rows. The selection grid is filled from the database
 * by kind. A click on a row loads its members into the other two grids, and a run does the same
 * load for each ticked row, then hands what those grids hold to the file writer. Exclusion ticks
 * must outlive each reload, so they are kept in two hashes under kind and number and put back into
 * column 1. m_shownKind and m_shown form that key and have to be set before it is used.
 */
#include "sheets/frmPrintTeam.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/MsgBox.h"
#include "common/RunFileNames.h"
#include "common/ShiftJisText.h"
#include "common/SpreadGetText.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "common/WidestTexts.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/file/ChosenFolder.h"
#include "platform/grid/SpreadGrid.h"
#include "report/OutputFolderBox.h"
#include "reports/StartListText.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "swimmers/SwimmerRules.h"
#include "meet/ReferenceDate.h"

namespace {

// Row 0 holds the captions; the grid counts columns from 1 and the list from 0, hence captions[c -
// 1]. The cell types are set once with row -1, while the grid has no rows; the loaders afterwards
// only add rows and texts and rely on column 1 being the check box.
void setCaptions(SpreadGrid* grid, const QStringList& captions) {
    grid->setMaxCols(int(captions.size()));
    grid->setMaxRows(0);
    for (int c = 1; c <= captions.size(); ++c) grid->setText(c, 0, captions[c - 1]);
    grid->setCellType(1, -1, CellType::checkBox());
    for (int c = 2; c <= captions.size(); ++c) grid->setCellType(c, -1, CellType::staticText());
}

}  // namespace

frmPrintTeam::frmPrintTeam(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPrintTeam"));
    setWindowTitle(QStringLiteral("所属別結果出力"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    setFixedSize(tw(10200), tw(9420));

    auto* options = new QGroupBox(this);
    options->setGeometry(twRect(240, 210, 1875, 1725));
    optTeam1 = new QRadioButton(QStringLiteral("所属名"), options);
    optTeam1->setGeometry(twRect(240, 510, 1245, 315));
    optTeam2 = new QRadioButton(QStringLiteral("加盟団体"), options);
    optTeam2->setGeometry(twRect(240, 990, 1245, 315));

    auto* folderFrame = new QGroupBox(this);
    folderFrame->setGeometry(twRect(2190, 210, 2955, 1725));
    folderBox = new OutputFolderBox(folderFrame);
    folderBox->setGeometry(twRect(150, 270, 2655, 330));

    auto* listFrame = new QGroupBox(this);
    listFrame->setGeometry(twRect(240, 2040, 4905, 5685));
    SS_Shozoku = new SpreadGrid(listFrame);
    SS_Shozoku->setObjectName(QStringLiteral("SS_Shozoku"));
    SS_Shozoku->setGeometry(twRect(160, 270, 4560, 4755));
    cmdALLCheck = new QPushButton(QStringLiteral("全選択"), listFrame);
    cmdALLCheck->setGeometry(twRect(210, 5130, 885, 420));
    cmdALLRemove = new QPushButton(QStringLiteral("全解除"), listFrame);
    cmdALLRemove->setGeometry(twRect(1290, 5130, 885, 420));
    SS_Player = new SpreadGrid(this);
    SS_Player->setObjectName(QStringLiteral("SS_Player"));
    SS_Player->setGeometry(twRect(5280, 210, 4680, 3615));
    SS_Team = new SpreadGrid(this);
    SS_Team->setObjectName(QStringLiteral("SS_Team"));
    SS_Team->setGeometry(twRect(5280, 4110, 4680, 3615));
    const QFont gridFont(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    for (SpreadGrid* g : {SS_Shozoku, SS_Player, SS_Team}) g->setFont(gridFont);
    setCaptions(SS_Shozoku, {QStringLiteral("出力"), QStringLiteral("番号"), QStringLiteral("名称"), QStringLiteral("カナ")});
    setCaptions(SS_Player, {QStringLiteral("対象外"), QStringLiteral("No"), QStringLiteral("氏名"), QStringLiteral("性別"),
                            QStringLiteral("学年"), QStringLiteral("氏名カナ")});
    setCaptions(SS_Team, {QStringLiteral("対象外"), QStringLiteral("No"), QStringLiteral("チーム名"), QStringLiteral("学校"),
                          QStringLiteral("チームカナ")});
    for (SpreadGrid* g : {SS_Shozoku, SS_Player, SS_Team}) {
        g->setColWidth(1, 4);
        g->setColWidth(2, 6);
        // The loaders pad numbers to five places, so the sample text is five digits with a blank
        // in front.
        g->fitColWidth(2, QStringLiteral(" 00000"));
    }
    SS_Player->setColWidth(4, 4);
    SS_Player->fitColWidth(4, QStringLiteral("男子"));
    SS_Player->setColWidth(5, 6);
    SS_Team->setColWidth(4, 6);
    // Names show whole; the grids scroll sideways.
    for (SpreadGrid* g : {SS_Shozoku, SS_Player, SS_Team}) g->fitColWidth(3, widest::wide(widest::kName));
    SS_Shozoku->fitColWidth(4, widest::wide(widest::kName));
    SS_Player->fitColWidth(6, widest::wide(widest::kName));
    SS_Team->fitColWidth(5, widest::wide(widest::kName));

    cmdExit = new QPushButton(QStringLiteral("実行(F5)"), this);
    cmdExit->setGeometry(twRect(6930, 7860, 1365, 510));
    CmdEnd = new QPushButton(QStringLiteral("終了(F10)"), this);
    CmdEnd->setGeometry(twRect(8520, 7860, 1365, 510));
    SB = new QLabel(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setFrameShape(QFrame::Panel);
    SB->setFrameShadow(QFrame::Sunken);
    // The status line takes the lowest 375 of the window's height of 9420, so its top lies at
    // 9045.
    SB->setGeometry(0, tw(9420) - tw(375), tw(10200), tw(375));

    connect(optTeam1, &QRadioButton::clicked, this, [this] { subShozokuListLoad(1); });
    connect(optTeam2, &QRadioButton::clicked, this, [this] { subShozokuListLoad(2); });
    connect(SS_Shozoku, &SpreadGrid::Click, this, &frmPrintTeam::SS_Shozoku_Click);
    // A tick is stored the moment it is made, because the next load empties the grid. Clicks on
    // buttons in other columns are ignored.
    connect(SS_Player, &SpreadGrid::ButtonClicked, this,
            [this](int col, int row, bool checked) { if (col == 1) tick(SS_Player, m_excludedSwimmers, row, checked); });
    connect(SS_Team, &SpreadGrid::ButtonClicked, this,
            [this](int col, int row, bool checked) { if (col == 1) tick(SS_Team, m_excludedTeams, row, checked); });
    connect(cmdALLCheck, &QPushButton::clicked, this, [this] { subOutputMarkAll(1); });
    connect(cmdALLRemove, &QPushButton::clicked, this, [this] { subOutputMarkAll(0); });
    connect(cmdExit, &QPushButton::clicked, this, &frmPrintTeam::cmdExit_Click);
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Only F5 and F10 are registered, so the else branch stands for F10.
    new FormKeys(
        this,
        [this](int key) {
            if (key == Qt::Key_F5) cmdExit_Click();
            else closeScreen(this);
            return true;
        },
        {Qt::Key_F5, Qt::Key_F10});

    // The member lists need the settings for the school column and the reference date, so without
    // them the window stays open with empty lists.
    if (!funGetGameSetting(m_settings)) {
        MsgBox(QStringLiteral("大会設定ﾃﾞｰﾀの取得に失敗しました。"), vbCritical);
        return;
    }
    // setChecked does not emit clicked, so the load bound to the button has to be called here
    // directly.
    optTeam1->setChecked(true);
    subShozokuListLoad(1);
    SS_Shozoku_Click(1, 1);
}

// Refills the selection list for kind 1 (affiliations) or 2 (member bodies). The swimmer and team
// lists are not touched: m_shownKind still holds the kind they were loaded under, so a tick made
// in them after the switch goes to the right key.
void frmPrintTeam::subShozokuListLoad(int kind) {
    m_kind = kind;
    SS_Shozoku->setMaxRows(0);
    // The kana column is filled for affiliations only, so it is hidden for member bodies.
    SS_Shozoku->setColHidden(4, kind != 1);
    runTrapped(QStringLiteral("frmPrintTeam"), [&] {
        Recordset rs = gdbMain.OpenRecordset(kind == 1 ? QStringLiteral("SELECT * FROM 所属 ORDER BY 所属番号")
                                                       : QStringLiteral("SELECT * FROM 加盟団体 ORDER BY 加盟団体番号"),
                                             dbOpenSnapshot);
        int row = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            // The grid grows by one row per record, so the record count need not be known
            // beforehand. Counting up first puts the first record in row 1, below the captions.
            SS_Shozoku->setMaxRows(++row);
            SS_Shozoku->setText(2, row, vbCStr(rs.value(kind == 1 ? QStringLiteral("所属番号") : QStringLiteral("加盟団体番号"))));
            SS_Shozoku->setText(3, row, vbTrim(vbCStr(rs.value(kind == 1 ? QStringLiteral("所属名") : QStringLiteral("加盟団体名称")))));
            if (kind == 1) SS_Shozoku->setText(4, row, vbTrim(vbCStr(rs.value(QStringLiteral("ヨミガナ")))));
        }
    });
}

void frmPrintTeam::SS_Shozoku_Click(int col, int row) {
    if (row < 0) return;
    // A click on the caption row sorts by that column and loads nothing.
    if (row == 0) {
        if (col >= 1) SS_Shozoku->sort(1, SS_Shozoku->maxRows(), {SortKey{col, true}});
        return;
    }
    if (const auto error = loadMembers(row)) MsgBox(*error, vbCritical);
}

// Returns the error text instead of showing it, because its two callers use it differently: a
// click shows it as it is, a run puts the affiliation's name before it and stops.
std::optional<QString> frmPrintTeam::loadMembers(int row) {
    // The number comes from the row's own cell, not from its position, so it stays right after the
    // list has been sorted.
    const qint32 number = funCLng(funSpreadGetText(*SS_Shozoku, 2, row));
    try {
        // The swimmers must be loaded first: that call sets m_shownKind and m_shown, from which
        // the team load builds its key.
        subSwimmerListLoad(number);
        subTeamListLoad(number);
        return std::nullopt;
    } catch (const DbError& e) {
        // No list of another affiliation stays under this one's number.
        SS_Player->setMaxRows(0);
        SS_Team->setMaxRows(0);
        // Lists are loaded under kind 1 or 2, so kind 0 gives a key that matches no affiliation's
        // ticks.
        m_shownKind = 0;
        return QStringLiteral("[frmPrintTeam:%1]%2").arg(e.number()).arg(e.description());
    }
}

// Affiliation 12 gives "1:12" and member body 12 gives "2:12", so equal numbers of the two kinds
// do not share their ticks.
QString frmPrintTeam::affiliationKey() const { return QStringLiteral("%1:%2").arg(m_shownKind).arg(m_shown); }

void frmPrintTeam::subSwimmerListLoad(qint32 number) {
    // Set before the key is used below. If the query then throws, loadMembers empties the lists
    // and resets the kind.
    m_shownKind = m_kind;
    m_shown = number;
    Recordset rs = gdbMain.OpenRecordset(m_kind == 1 ? QStringLiteral("SELECT * FROM 選手マスター WHERE 所属１ = ? ORDER BY 選手番号")
                                                     : QStringLiteral("SELECT * FROM 選手マスター WHERE 加盟団体番号 = ? ORDER BY 選手番号"),
                                         {number}, dbOpenSnapshot);
    const QSet<qint32> excluded = m_excludedSwimmers.value(affiliationKey());
    const QDate reference = meetReferenceDate(m_settings);
    SS_Player->setMaxRows(0);
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        SS_Player->setMaxRows(++row);
        const qint32 swimmer = rs.value(QStringLiteral("選手番号")).toInt();
        const int sex = rs.value(QStringLiteral("性別")).toInt();
        QString school;
        // With setting 3 the column shows the age text worked out from the birth date and the
        // reference date. Otherwise it joins school and grade, and stays empty when the school is
        // null, even if a grade is stored.
        if (m_settings.学校 == 3) school = swimmerAgeText(vbCStr(rs.value(QStringLiteral("生年月日"))).trimmed(), reference);
        else if (!rs.value(QStringLiteral("学校")).isNull())
            school = vbCStr(rs.value(QStringLiteral("学校"))) + vbCStr(rs.value(QStringLiteral("学年")));
        SS_Player->setText(1, row, excluded.contains(swimmer) ? QStringLiteral("1") : QString());
        // Padded to five places, so 42 becomes three blanks and "42"; funCLng turns the text back
        // into the number when it is read from the grid.
        SS_Player->setText(2, row, QString::number(swimmer).rightJustified(5));
        SS_Player->setText(3, row, vbTrim(vbCStr(rs.value(QStringLiteral("氏名")))));
        SS_Player->setText(4, row, sex == 1 ? QStringLiteral("男子") : sex == 2 ? QStringLiteral("女子") : sex == 3 ? QStringLiteral("混合") : QString());
        SS_Player->setText(5, row, school);
        SS_Player->setText(6, row, vbTrim(vbCStr(rs.value(QStringLiteral("カナ")))));
    }
}

// Relies on subSwimmerListLoad having just run for the same number, since the exclusion key is
// taken from the members set there. The school column shows the stored value whatever the school
// setting is.
void frmPrintTeam::subTeamListLoad(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(m_kind == 1 ? QStringLiteral("SELECT * FROM チームマスター WHERE 所属番号 = ? ORDER BY チーム番号")
                                                     : QStringLiteral("SELECT * FROM チームマスター WHERE 加盟団体番号 = ? ORDER BY チーム番号"),
                                         {number}, dbOpenSnapshot);
    const QSet<qint32> excluded = m_excludedTeams.value(affiliationKey());
    SS_Team->setMaxRows(0);
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        SS_Team->setMaxRows(++row);
        const qint32 team = rs.value(QStringLiteral("チーム番号")).toInt();
        SS_Team->setText(1, row, excluded.contains(team) ? QStringLiteral("1") : QString());
        SS_Team->setText(2, row, QString::number(team).rightJustified(5));
        SS_Team->setText(3, row, vbTrim(vbCStr(rs.value(QStringLiteral("チーム名")))));
        SS_Team->setText(4, row, vbCStr(rs.value(QStringLiteral("学校"))));
        SS_Team->setText(5, row, vbTrim(vbCStr(rs.value(QStringLiteral("ヨミガナ")))));
    }
}

// Looks up the set by the affiliation shown, not by the row selected in the list, and creates it
// on the first tick. Removing the last number leaves an empty set, which a later load reads as no
// exclusions.
void frmPrintTeam::tick(SpreadGrid* grid, QHash<QString, QSet<qint32>>& ticks, int row, bool checked) {
    const qint32 number = funCLng(grid->text(2, row));
    QSet<qint32>& set = ticks[affiliationKey()];
    if (checked) set.insert(number);
    else set.remove(number);
}

// Unticked is written as empty text, the same form the loaders use; funCInt tells the two states
// apart when the run starts.
void frmPrintTeam::subOutputMarkAll(int value) {
    for (int row = 1; row <= SS_Shozoku->maxRows(); ++row)
        SS_Shozoku->setText(1, row, value ? QStringLiteral("1") : QString());
}

// Reads the swimmers back from the grid, so it gives those of the last load. Excluded swimmers are
// returned too, with their flag set; leaving them out is up to the receiver.
std::vector<AffiliationMember> frmPrintTeam::shownSwimmers() const {
    std::vector<AffiliationMember> out;
    for (int row = 1; row <= SS_Player->maxRows(); ++row)
        out.push_back({funCLng(SS_Player->text(2, row)), SS_Player->text(3, row), SS_Player->text(6, row),
                       SS_Player->text(5, row), funCInt(SS_Player->text(1, row)) != 0});
    return out;
}

// Fills the same fields as shownSwimmers, but here the kana stands in column 5 and the school in
// column 4.
std::vector<AffiliationMember> frmPrintTeam::shownTeams() const {
    std::vector<AffiliationMember> out;
    for (int row = 1; row <= SS_Team->maxRows(); ++row)
        out.push_back({funCLng(SS_Team->text(2, row)), SS_Team->text(3, row), SS_Team->text(5, row),
                       SS_Team->text(4, row), funCInt(SS_Team->text(1, row)) != 0});
    return out;
}

void frmPrintTeam::cmdExit_Click() {
    SB->clear();
    bool any = false;
    for (int row = 1; row <= SS_Shozoku->maxRows(); ++row) any = any || funCInt(SS_Shozoku->text(1, row)) == 1;
    if (!any) {
        MsgBox(QStringLiteral("出力する所属または加盟団体を選択してください"), vbInformation);
        return;
    }
    // The files' names count as chosen as the run starts.
    ChosenFolder folder(folderBox->folder());
    // Read afresh so that the run uses the settings as they are now, and into a local first so
    // that a failed read leaves m_settings as it was.
    GameSetting settings;
    if (!funGetGameSetting(settings)) return;
    m_settings = settings;
    BusyPointer busy;
    const int rows = SS_Shozoku->maxRows();
    // Taken once, so that a run passing midnight gives the same date to all its files.
    const QDate today = QDate::currentDate();
    // Lives for the whole loop, so that each name is checked against those already taken in this
    // run.
    RunFileNames run;
    QStringList numbered;
    for (int i = 1; i <= rows; ++i) {
        if (funCInt(SS_Shozoku->text(1, i)) != 1) continue;
        const QString name = SS_Shozoku->text(3, i);
        // Two affiliations of one name: the second one's files carry its number.
        const std::optional<AffiliationFileNames> files =
            takeAffiliationFileNames(run, name, funCLng(SS_Shozoku->text(2, i)), today);
        std::optional<QString> error;
        if (files) {
            SB->setText(name + QStringLiteral(" 出力中・・・"));
            // The loop does not go back to the event loop between rows, so the label has to be
            // painted at once to be seen.
            SB->repaint();
            // The load must succeed before the write, because shownSwimmers and shownTeams read
            // the visible grids. After the run these show the last row that was loaded.
            error = loadMembers(i);
            if (!error)
                error = subAffiliationWrite(folder, name, *files, shownSwimmers(), shownTeams(), m_settings);
            SB->clear();
            SB->repaint();
            // Gathers the numbered names for the closing message; a file is listed only if its
            // grid had rows, excluded ones counted.
            if (!error && files->numbered) {
                if (SS_Player->maxRows() > 0) numbered << files->individual;
                if (SS_Team->maxRows() > 0) numbered << files->relay;
            }
        } else {
            error = QStringLiteral("この出力ですでに同じ名前のファイルを書いています。\r\n%1")
                        .arg(affiliationFileName(name, false, today, funCLng(SS_Shozoku->text(2, i))));
        }
        if (error) {
            // The affiliations after it are not written: the operator sees where it stopped.
            MsgBox(QStringLiteral("%1 の出力に失敗しました。\r\n%2").arg(name, *error), vbCritical);
            return;
        }
    }
    // Reached only when no ticked row failed. Without numbered files the status line alone reports
    // the end; otherwise a box lists them as well.
    SB->setText(QStringLiteral("出力完了しました。"));
    if (!numbered.isEmpty()) {
        const QString why = QStringLiteral("同じ名前の所属があったため、次のファイルは名前に番号を付けて出力しました。");
        MsgBox(QStringLiteral("出力完了しました。\r\n") + why + QStringLiteral("\r\n") + numbered.join(QStringLiteral("\r\n")),
               vbInformation);
    }
}
