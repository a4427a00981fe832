/*
 * Checks the meet's entries against the limits, lists the faults in a grid, and writes that grid
 * to a text file or prints it. A check reads the meet settings, picks the layout with or without
 * classes, refills the combo lists, runs runEntryLimitCheck and puts the faults that match the
 * ticked boxes into the grid. The grid is the only store of the result: saving and the row
 * accessors read its cells back. Two members tie the steps together: m_gridWithClasses says which
 * columns the grid has now, and m_checkFailed blocks saving and printing until a check has run to
 * its end.
 */
#include "swimmers/frmEntryCheck.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <map>

#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "common/WidestTexts.h"
#include "platform/db/DbError.h"
#include "platform/grid/SpreadGrid.h"
#include "report/GridListRows.h"
#include "report/OutputFolderBox.h"
#include "report/ReportOutput.h"
#include "reports/ReportTextFile.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "swimmers/EntryLimitCheck.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerStore.h"
#include "platform/text/TextFieldWriter.h"

namespace {

const QString kCaption = QStringLiteral("エントリーチェック");
const QString kNoData = QStringLiteral("該当ﾃﾞｰﾀがありません。");
const QString kWarning = QStringLiteral("[Warning]");
const QString kCannotWrite = QStringLiteral("ファイルを書くことができません。");
const QString kFileName = QStringLiteral("EntryError.txt");

// The columns of the two layouts.
struct Layout {
    // Grid column numbers, counted from 1. A klass of 0 means the layout has no class column, so
    // code must test the layout flag before using it.
    int stroke, distance, klass, time, reason, number, sex, name, affiliation;
    // The affiliation is the last column in both layouts, so its number is also the column count:
    // 9 with classes, 8 without. A column added after it would break this.
    int count() const { return affiliation; }
};
constexpr Layout kWithClasses{1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr Layout kWithoutClasses{1, 2, 0, 3, 4, 5, 6, 7, 8};
const Layout& layoutOf(bool withClasses) { return withClasses ? kWithClasses : kWithoutClasses; }

// A stored time of 99:99.99, with or without blanks around it, stands for no time and gives an
// empty cell. In other times "#" is replaced by "0". The trim flag affects only the returned text,
// not the comparison.
QString entryTimeCell(const QString& stored, bool trim) {
    if (stored.trimmed() == QLatin1String("99:99.99")) return QString();
    const QString time = funReplace(stored, QStringLiteral("#"), QStringLiteral("0"));
    return trim ? time.trimmed() : time;
}

// The class cells by class number: "番号:クラス名称", both trimmed.
std::map<int, QString> classCells() {
    // Keyed by number so that fillGrid can look up a fault's class directly. If two items had the
    // same number, the later one would win.
    std::map<int, QString> cells;
    for (const QString& item : SwimmerStore::classItems())
        cells[funCInt(codePart(item))] = codePart(item) + QLatin1Char(':') + textPart(item).trimmed();
    return cells;
}

// Everything after the first colon of a coded cell ("" without a colon).
QString afterColon(const QString& cell) { return textPart(cell); }

// A cell written as it shows, or a single blank when it is empty.
QString shownOrBlank(const SpreadGrid& grid, int col, int row) {
    // Only a truly empty cell becomes a blank; a cell that already holds blanks is returned as it
    // is.
    const QString text = grid.text(col, row);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// The lines of EntryError.txt: the caption line, then one line per grid row.
QStringList entryErrorLines(const SpreadGrid& grid, bool withClasses) {
    const Layout& c = layoutOf(withClasses);
    QStringList lines;
    // The caption is already joined with commas, so its order must be kept in step by hand with
    // the fields appended below, including the class in third place.
    lines << (withClasses ? QStringLiteral("種目,距離,クラス,ｴﾝﾄﾘｰﾀｲﾑ,理由,選手番号,性別,氏名,所属")
                          : QStringLiteral("種目,距離,ｴﾝﾄﾘｰﾀｲﾑ,理由,選手番号,性別,氏名,所属"));
    // Row 0 holds the headers, so data starts at row 1. With no data rows the result is the
    // caption line alone.
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList fields;
        // Coded cells lose their code in the file: "1:自由形" is written as "自由形".
        fields << afterColon(grid.text(c.stroke, r)) << afterColon(grid.text(c.distance, r));
        if (withClasses) fields << afterColon(grid.text(c.klass, r));
        fields << shownOrBlank(grid, c.time, r) << afterColon(grid.text(c.reason, r))
               << shownOrBlank(grid, c.number, r) << shownOrBlank(grid, c.sex, r)
               << vbTrim(grid.text(c.name, r)) << vbTrim(grid.text(c.affiliation, r));
        lines << textfield::joined(fields);
    }
    return lines;
}

}  // namespace

frmEntryCheck::frmEntryCheck(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmEntryCheck"));
    setWindowTitle(kCaption);

    Label1 = new QLabel(QStringLiteral("新記録登録のエントリー制限タイムを設定してください。"
                                       "設定してある種目に対してエントリータイムと、１種目のエントリー人数をチェックします。"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAutoFillBackground(true);
    QPalette red = Label1->palette();
    red.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0xC0));
    Label1->setPalette(red);
    Label1->setGeometry(twRect(120, 120, 12720, 600));

    fraCheckItem = new QGroupBox(QStringLiteral("チェック項目"), this);
    fraCheckItem->setGeometry(twRect(120, 840, 3900, 720));
    chkCheckItem[0] = new QCheckBox(QStringLiteral("エントリー数"), fraCheckItem);
    chkCheckItem[0]->setObjectName(QStringLiteral("chkCheckItem0"));
    chkCheckItem[0]->setGeometry(twRect(240, 300, 1700, 300));
    chkCheckItem[1] = new QCheckBox(QStringLiteral("制限タイム"), fraCheckItem);
    chkCheckItem[1]->setObjectName(QStringLiteral("chkCheckItem1"));
    chkCheckItem[1]->setGeometry(twRect(2040, 300, 1700, 300));
    // Both checks start ticked, so the first click on the start button runs the full check.
    for (QCheckBox* box : chkCheckItem) box->setChecked(true);
    cmdCheck = new QPushButton(QStringLiteral("チェック開始"), this);
    cmdCheck->setObjectName(QStringLiteral("cmdCheck"));
    cmdCheck->setGeometry(twRect(4260, 990, 1365, 510));

    vasEnt = new SpreadGrid(this);
    vasEnt->setObjectName(QStringLiteral("vasEnt"));
    vasEnt->setGeometry(twRect(120, 1680, 12720, 4260));

    fraFile = new QGroupBox(QStringLiteral("ファイル出力　出力先指定"), this);
    fraFile->setGeometry(twRect(120, 6060, 7500, 780));
    folderBox = new OutputFolderBox(fraFile);
    folderBox->setGeometry(twRect(180, 330, 5880, 330));
    CmdSave = new QPushButton(QStringLiteral("出力 "), fraFile);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->setGeometry(twRect(6180, 300, 1185, 390));
    Label13 = new QLabel(this);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setFrameShape(QFrame::Box);
    Label13->setGeometry(twRect(120, 6930, 7500, 330));

    CmdPrint = new QPushButton(QStringLiteral("印刷 (F4)"), this);
    CmdPrint->setObjectName(QStringLiteral("CmdPrint"));
    CmdPrint->setGeometry(twRect(9660, 6600, 1365, 510));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));
    CmdEnd->setGeometry(twRect(11460, 6600, 1365, 510));

    connect(cmdCheck, &QPushButton::clicked, this, &frmEntryCheck::cmdCheck_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmEntryCheck::CmdSave_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmEntryCheck::CmdPrint_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmEntryCheck::CmdEnd_Click);
    new FormKeys(this, [this](int key) { return functionKey(key); }, {Qt::Key_F4, Qt::Key_F10});

    setFixedSize(tw(12960), tw(7410));
    // Has to come after the widgets are created, because it lays out vasEnt.
    Form_Load();
}

void frmEntryCheck::Form_Load() {
    vasEnt->setMaxRows(0);
    // The class setting is looked at only when the settings could be read; otherwise the grid
    // starts in the layout without classes. runCheck lays it out again if a later check needs the
    // other one.
    layOutGrid(funGetGameSetting(m_gs) && m_gs.クラス分け);
}

void frmEntryCheck::layOutGrid(bool withClasses) {
    // The other methods take the column layout from this flag and not from m_gs, so it must change
    // together with the columns, as it does here. Any rows in the grid are dropped.
    m_gridWithClasses = withClasses;
    const Layout& c = layoutOf(withClasses);
    vasEnt->setMaxRows(0);
    vasEnt->setMaxCols(c.count());
    const QStringList headers =
        withClasses ? QStringList{QStringLiteral("種目"), QStringLiteral("距離"), QStringLiteral("クラス"),
                                  QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"), QStringLiteral("理由"), QStringLiteral("選手番号"),
                                  QStringLiteral("性別 "), QStringLiteral("氏名"), QStringLiteral("所属名")}
                    : QStringList{QStringLiteral("種目"), QStringLiteral("距離"), QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"),
                                  QStringLiteral("理由"), QStringLiteral("選手番号"), QStringLiteral("性別"),
                                  QStringLiteral("氏名"), QStringLiteral("所属名")};
    // Headers and widths are indexed with col - 1, so each list needs exactly c.count() values:
    // nine with classes, eight without.
    const std::vector<double> widths = withClasses ? std::vector<double>{15, 10, 15, 10, 12, 8, 5, 15, 15}
                                                   : std::vector<double>{14.25, 9, 10, 14.12, 8, 4.62, 13, 13};
    for (int col = 1; col <= c.count(); ++col) {
        vasEnt->setText(col, 0, headers[col - 1]);
        vasEnt->setColWidth(col, widths[size_t(col - 1)]);
        // Row -1 addresses the column as a whole, which lets types and alignment be set while the
        // grid has no rows.
        vasEnt->setCellType(col, -1, CellType::edit());
        vasEnt->setAlignment(col, -1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Wide enough for the longest names, classes and coded strokes a meet holds.
    vasEnt->fitColWidth(c.stroke, widest::coded(7));
    vasEnt->fitColWidth(c.time, widest::time());
    vasEnt->fitColWidth(c.name, widest::wide(widest::kName));
    vasEnt->fitColWidth(c.affiliation, widest::wide(widest::kName));
    if (withClasses) {
        vasEnt->fitColWidth(c.klass, widest::coded(widest::kClass));
        // Replaces the edit type set in the loop. The list stays empty until subComboSet fills it
        // at the start of a check.
        vasEnt->setCellType(c.klass, -1, CellType::comboBox({}));
        vasEnt->setCellType(c.time, -1, CellType::staticText());
    }
    vasEnt->setAlignment(c.time, -1, Qt::AlignRight | Qt::AlignVCenter);
    vasEnt->setAlignment(c.number, -1, Qt::AlignRight | Qt::AlignVCenter);
}

// Reads the lists from the database afresh for each check, so they follow changes to the masters.
// The result tells runCheck whether it may go on.
bool frmEntryCheck::subComboSet() {
    const Layout& c = layoutOf(m_gridWithClasses);
    return runTrapped(QStringLiteral("subComboSet"), [&] {
        vasEnt->setCellType(c.stroke, -1, CellType::comboBox(SwimmerStore::strokeItems()));
        vasEnt->setCellType(c.distance, -1, CellType::comboBox(SwimmerStore::distanceItems()));
        vasEnt->setCellType(c.reason, -1, CellType::comboBox(entryFaultReasonItems()));
        if (m_gridWithClasses) vasEnt->setCellType(c.klass, -1, CellType::comboBox(SwimmerStore::classItems()));
    });
}

// ---------------------------------------------------------------- the check

void frmEntryCheck::cmdCheck_Click() {
    // Read again on each click, so a class setting changed since the screen opened takes effect.
    // If this fails, the grid and the state of the last check stay as they were.
    if (!funGetGameSetting(m_gs)) return;
    // The ticks are kept as they stand at the click. fillGrid filters by these copies, so changing
    // a box later does not alter the rows already listed.
    mbChkEntryCount = chkCheckItem[0]->isChecked();
    mbChkLimitTime = chkCheckItem[1]->isChecked();
    if (!mbChkEntryCount && !mbChkLimitTime) {
        MsgBox(QStringLiteral("チェック項目を選択して下さい。"), vbExclamation, kCaption);
        return;
    }
    // Only fills the parameter of the two methods below, which both ignore it.
    qint32 unused = -1;
    if (m_gs.クラス分け) GetListUp(unused);
    else GetListUp1(unused);
}

bool frmEntryCheck::GetListUp(qint32&) { return runCheck(true, QStringLiteral("GetListUp")); }
bool frmEntryCheck::GetListUp1(qint32&) { return runCheck(false, QStringLiteral("GetListUp1")); }

bool frmEntryCheck::runCheck(bool withClasses, const QString& procedure) {
    // The layout must match before the lists and rows are filled, since both use its column
    // numbers.
    if (withClasses != m_gridWithClasses) layOutGrid(withClasses);
    EntryLimitCheckResult result;
    // Set before anything can fail and cleared only after the grid is filled, so every early
    // return leaves saving and printing blocked.
    m_checkFailed = true;
    vasEnt->setMaxRows(0);
    if (!subComboSet()) return false;  // told; the check is not run on lists it could not read
    {
        // The inner block ends the busy pointer before the closing messages are shown.
        BusyPointer busy;
        try {
            result = runEntryLimitCheck(withClasses);
            fillGrid(result);
            m_checkFailed = false;
        } catch (const DbError& e) {
            vasEnt->setMaxRows(0);
            showTrappedError(procedure, e.number(), e.description());
            return false;
        }
    }
    // Unreadable limits are reported in place of the no-data message, because an empty grid would
    // then not prove that there are no faults. The check still counts as completed, and any rows
    // found stay listed.
    if (!result.unreadable.empty())
        MsgBox(unreadableEntryLimitsText(result.unreadable), vbExclamation, kCaption);
    else if (vasEnt->maxRows() == 0)
        MsgBox(kNoData, vbInformation, kCaption);
    return true;
}

void frmEntryCheck::fillGrid(const EntryLimitCheckResult& result) {
    const Layout& c = layoutOf(m_gridWithClasses);
    // Reads the database only when there is a class column. A DbError from here goes up to the
    // handler in runCheck.
    const std::map<int, QString> classes = m_gridWithClasses ? classCells() : std::map<int, QString>{};
    // Holds pointers into result.faults, valid because result outlives this call. Collecting first
    // gives the row count before any cell is written.
    std::vector<const EntryFault*> shown;
    for (const EntryFault& f : result.faults) {
        // Reason 1 belongs to the limit time and reason 2 to the entry count. With only the entry
        // count ticked, faults with reasons 1, 2, 1 leave one row. A fault with any other reason
        // would be shown whatever is ticked.
        if (f.reason == 1 && !mbChkLimitTime) continue;
        if (f.reason == 2 && !mbChkEntryCount) continue;
        shown.push_back(&f);
    }
    vasEnt->setMaxRows(int(shown.size()));
    int row = 0;
    for (const EntryFault* f : shown) {
        ++row;
        // Built in the "code:text" form of the column's combo items, which entryErrorLines later
        // relies on to strip the code.
        vasEnt->setText(c.stroke, row, QString::number(f->strokeCode) + QLatin1Char(':') + vbRTrim(f->stroke));
        vasEnt->setText(c.distance, row, QString::number(f->distanceCode) + QLatin1Char(':') + vbRTrim(f->distance));
        // The class cell stays empty for class number 0 and for a number that the class list does
        // not hold.
        if (m_gridWithClasses && f->classNo != 0) {
            const auto klass = classes.find(f->classNo);
            if (klass != classes.end()) vasEnt->setText(c.klass, row, klass->second);
        }
        vasEnt->setText(c.time, row, entryTimeCell(f->entryTime, m_gridWithClasses));
        // Reasons count from 1 and the list from 0, so reason 2 takes item 1. value() gives an
        // empty text for an index outside the list.
        vasEnt->setText(c.reason, row, entryFaultReasonItems().value(f->reason - 1));
        vasEnt->setText(c.number, row, QString::number(f->number));
        vasEnt->setText(c.sex, row, funMojiOut(QStringLiteral("性別"), f->sex));
        vasEnt->setText(c.name, row, f->name);
        vasEnt->setText(c.affiliation, row, f->affiliation);
    }
}

bool frmEntryCheck::checkRanThrough() {
    if (!m_checkFailed) return true;
    MsgBox(QStringLiteral("エントリーチェックが正常に終了していません。もう一度チェックを行ってください。"), vbExclamation,
           kCaption);
    return false;
}

// ---------------------------------------------------------------- file and print

QString frmEntryCheck::entryErrorPath() const { return QDir(folderBox->folder()).filePath(kFileName); }

void frmEntryCheck::CmdSave_Click() {
    // The file's name counts as chosen as the job starts.
    ChosenFolder folder(folderBox->folder());
    if (!funGetGameSetting(m_gs)) return;
    if (!checkRanThrough()) return;
    BusyPointer busy;
    // An empty grid is announced but does not stop the job: the file is still written with its
    // caption line, and only the completion message is left out.
    const bool empty = vasEnt->maxRows() == 0;
    if (empty) MsgBox(kNoData, vbOKOnly, kWarning);
    const QString path = entryErrorPath();
    ReportTextFile file;
    if (!file.open(folder.take(kFileName))) {
        MsgBox(kCannotWrite + QStringLiteral("\r\n") + QDir::toNativeSeparators(path), vbOKOnly);
        return;
    }
    Label13->setText(QStringLiteral("ファイル出力中…"));
    // Painted at once, because the writing below keeps the event loop from running and the text
    // would otherwise not appear in time.
    Label13->repaint();
    // Uses the layout the grid was built with, not the settings just read, which may have changed
    // since the check.
    for (const QString& line : entryErrorLines(*vasEnt, m_gridWithClasses)) file.writeLine(line);
    // The outcome is known only here: success is reported only if commit returns true, and a
    // failure is shown with the file's error text.
    const bool written = file.commit();
    Label13->clear();
    if (!written) {
        MsgBox(kCannotWrite + QStringLiteral("\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n") +
                   file.errorString(),
               vbOKOnly);
        return;
    }
    if (!empty) MsgBox(filesWrittenMessage(QStringLiteral("ファイル出力が完了しました"), folderBox->folder()), vbInformation);
}

void frmEntryCheck::CmdPrint_Click() {
    // Only a check that did not finish stops printing; an empty grid does not.
    if (!checkRanThrough()) return;
    funPrint(this);
}

void frmEntryCheck::CmdEnd_Click() { closeScreen(this); }

// Returns true only for the two keys it acts on, F4 and F10, the same ones the constructor
// registers with FormKeys.
bool frmEntryCheck::functionKey(int key) {
    if (key == Qt::Key_F4) CmdPrint_Click();
    else if (key == Qt::Key_F10) CmdEnd_Click();
    else return false;
    return true;
}

int frmEntryCheck::dataRowCount() const { return vasEnt->dataRowCount(); }

std::vector<QStringList> frmEntryCheck::entryCheckRows() const {
    std::vector<QStringList> rows;
    // The rows come from gridListRows, while the cells cover every column of the current layout,
    // so each entry has nine or eight texts, codes included.
    for (int r : gridListRows(*vasEnt)) {
        QStringList cells;
        for (int c = 1; c <= vasEnt->maxCols(); ++c) cells << vasEnt->text(c, r);
        rows.push_back(cells);
    }
    return rows;
}
