/*
 * Lets the operator pick a standard, the judging options and the special-slot swimmers and teams,
 * and turns them into SCMSYS files, a printed or previewed list, or a text file. The constructor
 * builds the controls, then Form_Load prepares the work table and fills the lists. The three
 * outputs share extract(), which checks the input and runs the extraction on request(). The SCMSYS
 * output is handed the staged rows, the list outputs get listParameters(). The form passes itself
 * along as the progress display, and m_running keeps a second run or a close from cutting into one
 * under way.
 */
#include "exchange/achievers/frmDataStd.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "common/DbErrors.h"
#include "common/Drives.h"
#include "common/FieldValue.h"
#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/RemovableTarget.h"
#include "common/ShiftJisText.h"
#include "common/TextBoxHelpers.h"
#include "platform/box/OutOfRoom.h"
#include "platform/text/TypedNumber.h"
#include "common/VbText.h"
#include "common/WorkDatabase.h"
#include "exchange/ExchangeForms.h"
#include "exchange/ExportTarget.h"
#include "exchange/TargetFolder.h"
#include "exchange/achievers/AchieverStandards.h"
#include "exchange/achievers/SelectionFile.h"
#include "exchange/scmsys/ScmsysOutput.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/file/WholeFile.h"
#include "platform/volume/Volume.h"
#include "report/ReportOutput.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "shell/ChildWindow.h"
#include "swimmers/SwimmerRules.h"
#include "platform/box/FocusMove.h"

namespace {

constexpr qint64 kDisketteBytes = 1250304;  // a 1.2 MB diskette
// The most competitors one set of SCMSYS files takes.
constexpr int kMaxScmsysCompetitors = 1000;

const QString kFileFilter = QStringLiteral("テキスト ファイル (*.txt);;すべてのファイル (*.*)");

QLabel* label(QWidget* parent, const QString& text, int left, int top) {
    auto* l = placed(new QLabel(text, parent), left, top, 0, 240);
    return l;
}

// One item of the swimmer list: the number in 5, the name in 14 bytes (cut at 12), the
// main affiliation in 12.
QString swimmerItem(const Recordset& rs, int useSlot) {
    const qint32 number = rs.value(QStringLiteral("選手番号")).toInt();
    const QString name = funLeftB(funFieldValue(rs.value(QStringLiteral("氏名")), 2, 12).toString(), 14);
    const int slot = mainAffiliationSlot(funFieldValue(rs.value(QStringLiteral("主所属")), 1, 0).toInt(), useSlot);
    static const QString wide[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    const QString affiliation =
        slot > 0 ? funFieldValue(rs.value(QStringLiteral("所属名称") + wide[slot - 1]), 2, 12).toString() : QString();
    return funMsgFormat3(QStringLiteral("%  %  %"), QString::number(number).rightJustified(5, u' '), name, affiliation);
}

// The number takes the same five columns as in swimmerItem, so that itemNumber works for both
// lists.
QString teamItem(const Recordset& rs) {
    const qint32 number = rs.value(QStringLiteral("チーム番号")).toInt();
    return QString::number(number).rightJustified(5, u' ') + u' ' +
           funFieldValue(rs.value(QStringLiteral("チーム名")), 2, 28).toString();
}

// The number of a list item: its first five characters.
qint32 itemNumber(const QListWidgetItem* item) { return funCLng(item->text().left(5)); }

// The numbers come in the order of the list, not in the order they were picked, and an empty
// result means that nothing is selected.
QList<qint32> selectedNumbers(const QListWidget* list) {
    QList<qint32> numbers;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) numbers << itemNumber(list->item(i));
    return numbers;
}

// Adds to the selection that is there, so a caller that wants just these numbers clears the list
// first. A number that no item has is passed over. The result counts matches: for 12, 40 and 99
// with no item 99 it is 2, and a number given twice counts twice.
int selectNumbers(QListWidget* list, const QList<qint32>& numbers) {
    int hits = 0;
    for (qint32 n : numbers)
        for (int i = 0; i < list->count(); ++i)
            if (itemNumber(list->item(i)) == n) {
                list->item(i)->setSelected(true);
                ++hits;
            }
    return hits;
}

}  // namespace

// The controls have to exist before Form_Load runs, since it fills the lists and the combo box and
// sets the options.
frmDataStd::frmDataStd(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataStd"));
    setWindowTitle(achievertext::kCaption);
    setFont(QFont(kExchangeGothic, 9));
    // The window is 12530 x 9105 twips with its border and title bar.
    setFixedSize(tw(12530 - 120), tw(9105 - 450));
    buildControls();
    new FormKeys(this, [this](int key) { return functionKey(key); },
                 {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F10, Qt::Key_A});
    Form_Load();
}

void frmDataStd::buildControls() {
    buildSelectionFrames();
    buildListArea();
    buildOutputFrames();
    Label2 = placed(new QLabel(this), 120, 8160, 10000, 240);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(blue);
    CmdEnd = placedButton(this, QStringLiteral("終了 (F10)"), 10920, 8040, 1365, 450);

    // Both boxes report their focus changes to eventFilter: Text1 is tidied as it loses the focus,
    // txtStdName is selected as it gains it.
    Text1->installEventFilter(this);
    txtStdName->installEventFilter(this);
    // activated comes when the operator picks an item, not when code sets the index. Form_Load
    // therefore calls cmbName_Click itself after choosing the first standard.
    connect(cmbName, qOverload<int>(&QComboBox::activated), this, [this] { cmbName_Click(); });
    // List2 and the buttons CmdAll2 and CmdSKjo serve the swimmers, List1 with CmdAll1 and CmdTKjo
    // the teams.
    connect(CmdAll2, &QPushButton::clicked, this, [this] { selectAll(List2); });
    connect(CmdAll1, &QPushButton::clicked, this, [this] { selectAll(List1); });
    connect(CmdSKjo, &QPushButton::clicked, this, [this] {
        List2->clearSelection();
        List2->setFocus();
    });
    connect(CmdTKjo, &QPushButton::clicked, this, [this] {
        List1->clearSelection();
        List1->setFocus();
    });
    connect(cmdFileSelect, &QPushButton::clicked, this, &frmDataStd::cmdFileSelect_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDataStd::cmdSave_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmDataStd::cmdLoad_Click);
    connect(Drive1, &QPushButton::clicked, this, &frmDataStd::Drive1_Click);
    connect(Drive2, &QPushButton::clicked, this, &frmDataStd::Drive2_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frmDataStd::CmdExit_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &frmDataStd::CmdPrint_Click);
    connect(cmdCSV, &QPushButton::clicked, this, &frmDataStd::cmdCSV_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmDataStd::CmdEnd_Click);
}

void frmDataStd::buildSelectionFrames() {
    auto* order = placed(new QGroupBox(QStringLiteral("選出優先順"), this), 120, 60, 6000, 2820);
    Label7[6] = label(order, QStringLiteral("判定対象 ："), 180, 330);
    const char16_t* rounds[] = {u"自動判定", u"予選競技", u"決勝競技"};
    // The position of a button carries its meaning: request() reads index 1 as the heats, 2 as the
    // finals and anything else as the automatic choice.
    for (int i = 0; i < 3; ++i)
        optSelType[i] = placed(new QRadioButton(QString::fromUtf16(rounds[i]), order), 1500 + 1380 * i, 330, 1260, 240);
    optSelType[0]->setChecked(true);
    Label7[4] = label(order, QStringLiteral("（自動判定は予選・決勝の早い方）"), 1500, 630);
    label(order, QStringLiteral("順位指定  ："), 180, 1005);
    Text1 = placed(new QLineEdit(order), 1500, 960, 720, 330);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    keepToRoom(Text1, 5);
    label(order, QStringLiteral("位まで出力"), 2310, 1005);
    Label7[3] = label(order, QStringLiteral("（指定しない場合は空白にする）"), 1500, 1320);
    Label7[0] = label(order, QStringLiteral("１．特枠選手（チーム）をエントリーの種目、タイムで抽出"), 180, 1680);
    Label7[1] = label(order, QStringLiteral("２．判定対象の競技タイムで抽出"), 180, 1950);
    Label7[2] = label(order, QStringLiteral("３．判定対象の上位○位までを抽出（自動判定時は決勝を対象とする）"), 180, 2220);
    Label7[5] = label(order, QStringLiteral("※クラスありの大会はクラス単位の標準記録判定を行います。"), 180, 2520);

    auto* settings = placed(new QGroupBox(QStringLiteral("設定項目"), this), 120, 2940, 6000, 2520);
    label(settings, QStringLiteral("使用標準記録"), 180, 330);
    cmbName = placed(new QComboBox(settings), 1500, 285, 4320, 330);
    label(settings, QStringLiteral("印刷用名称"), 180, 720);
    txtStdName = placed(new QLineEdit(settings), 1500, 675, 2400, 330);
    txtStdName->setObjectName(QStringLiteral("txtStdName"));
    label(settings, QStringLiteral("判定基準"), 180, 1110);
    optLimit[0] = placed(new QRadioButton(QStringLiteral("突破者"), settings), 1500, 1110, 1200, 240);
    optLimit[1] = placed(new QRadioButton(QStringLiteral("未突破者"), settings), 2880, 1110, 1320, 240);
    optLimit[0]->setChecked(true);
    label(settings, QStringLiteral("判定対象"), 180, 1440);
    Option1[0] = placed(new QRadioButton(QStringLiteral("1/10秒"), settings), 1500, 1440, 1200, 240);
    Option1[1] = placed(new QRadioButton(QStringLiteral("1/100秒"), settings), 2880, 1440, 1320, 240);
    label(settings, QStringLiteral("正式時間"), 180, 1770);
    Check1 = placed(new QCheckBox(QStringLiteral("自由形1500mの800mを判定する"), settings), 1500, 1770, 4320, 240);
    Check2 = placed(new QCheckBox(QStringLiteral("リレーの第１泳者を判定する"), settings), 1500, 2010, 4320, 240);
    Check3 = placed(new QCheckBox(QStringLiteral("ﾒﾄﾞﾚｰﾘﾚｰの第１泳者を判定する"), settings), 1500, 2250, 4320, 240);

    auto* keep = placed(new QGroupBox(QStringLiteral("選択保守"), this), 120, 5520, 6000, 900);
    label(keep, QStringLiteral("ﾌｧｲﾙ名："), 180, 375);
    txtFileName = placed(new QLineEdit(kSelectionFileName, keep), 1080, 330, 2400, 330);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    cmdFileSelect = placedButton(keep, QStringLiteral("･･･"), 3510, 330, 420, 330);
    cmdLoad = placedButton(keep, QStringLiteral("選択読込"), 4020, 300, 900, 390);
    cmdSave = placedButton(keep, QStringLiteral("選択保存"), 4980, 300, 900, 390);

    // Each set of options is one choice of its own.
    for (auto pair : {std::pair{optLimit[0], optLimit[1]}, std::pair{Option1[0], Option1[1]}}) {
        // Qt makes the radio buttons of one parent exclude each other. Both pairs stand in the
        // settings box, so without groups a pick of 1/100秒 would clear the choice between 突破者 and
        // 未突破者.
        auto* group = new QButtonGroup(this);
        group->addButton(pair.first);
        group->addButton(pair.second);
    }
}

void frmDataStd::buildListArea() {
    QFont fixed(kExchangeGothic, 9);
    label(this, QStringLiteral("特枠選手：選手選択"), 6240, 150);
    CmdAll2 = placedButton(this, QStringLiteral("全選択"), 9840, 90, 1170, 360);
    CmdSKjo = placedButton(this, QStringLiteral("選択解除"), 11070, 90, 1170, 360);
    List2 = placed(new QListWidget(this), 6240, 480, 6000, 2760);
    label(this, QStringLiteral("特枠チーム：チーム選択"), 6240, 3360);
    CmdAll1 = placedButton(this, QStringLiteral("全選択"), 9840, 3300, 1170, 360);
    CmdTKjo = placedButton(this, QStringLiteral("選択解除"), 11070, 3300, 1170, 360);
    List1 = placed(new QListWidget(this), 6240, 3690, 6000, 1620);
    for (QListWidget* list : {List2, List1}) {
        list->setFont(fixed);
        // In this mode a click switches one item and leaves the others as they are, so several
        // competitors can be picked without holding a key.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    Label6 = placed(new QLabel(this), 6240, 5400, 2400, 240);
    Label9 = placed(new QLabel(this), 8760, 5400, 2400, 240);
    ProgressBar1 = placed(new QProgressBar(this), 6240, 5700, 6000, 240);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
}

void frmDataStd::buildOutputFrames() {
    auto* out = placed(new QGroupBox(QStringLiteral("出力先"), this), 120, 6480, 6000, 1560);
    // Dir1 starts empty, so the SCMSYS output asks for a folder until Drive1 has set one. Dir2
    // below starts at the home folder and can be used at once. Both are read-only, which leaves
    // the folder buttons as the operator's way to change them.
    Dir1 = placed(new QLineEdit(out), 180, 300, 5220, 330);
    Dir1->setReadOnly(true);
    Drive1 = placedButton(out, QStringLiteral("･･･"), 5430, 300, 420, 330);
    File1 = placed(new QListWidget(out), 180, 690, 4080, 780);
    // The list just shows what the target folder holds; without focus it stays out of the tab
    // order.
    File1->setFocusPolicy(Qt::NoFocus);
    CmdExit = placedButton(out, QStringLiteral("実行 (F5)"), 4380, 960, 1470, 510);

    auto* print = placed(new QGroupBox(QStringLiteral("印刷設定"), this), 6240, 6000, 6000, 1980);
    // The buttons stand at index 1 for printing and 2 for the preview; CmdPrint_Click tests index
    // 1.
    OptPrint[1] = placed(new QRadioButton(QStringLiteral("印刷"), print), 180, 360, 1080, 240);
    OptPrint[2] = placed(new QRadioButton(QStringLiteral("プレビュー"), print), 1380, 360, 1440, 240);
    OptPrint[1]->setChecked(true);
    CmdPrint = placedButton(print, QStringLiteral("実行 (F4)"), 4380, 240, 1470, 510);
    auto* csv = placed(new QGroupBox(QStringLiteral("CSVファイル出力"), print), 120, 840, 5760, 1020);
    Dir2 = placed(new QLineEdit(QDir::toNativeSeparators(QDir::homePath()), csv), 120, 330, 3600, 330);
    Dir2->setReadOnly(true);
    Drive2 = placedButton(csv, QStringLiteral("･･･"), 3750, 330, 420, 330);
    cmdCSV = placedButton(csv, QStringLiteral("出力 (F3)"), 4260, 270, 1410, 510);
}

// ---------------------------------------------------------------- opening

void frmDataStd::Form_Load() {
    Label2->setText(QStringLiteral("標準記録が設定されている競技のみ出力されます｡"));
    BusyPointer busy;
    m_settingsRead = funGetGameSetting(mGameSet);
    // A failure here does not close the screen. m_workTableReady is then not set, and extract()
    // tries again to open the database and make the table before a run.
    try {
        openWorkDatabase();
        recreateWorkTable(kStagingTable);
        m_workTableReady = true;
    } catch (const DbError& e) {
        MsgBox(e.description() + u'(' + QString::number(e.number()) + u')');
    }
    bool standardsRead = true;
    try {
        cmbName->clear();
        // The item's data holds the number of the standard. request() and listParameters() read it
        // from there, so the text can change without harm to them.
        for (const RecordChoice& c : standardChoices()) cmbName->addItem(c.text, c.number);
        if (cmbName->count() > 0) {
            cmbName->setCurrentIndex(0);
            cmbName_Click();
        }
    } catch (const DbError& e) {
        showDbErrorBox(e, achievertext::kCaption, QStringLiteral("(対象：大会プログラムデータ)"));
        standardsRead = false;
    }
    // Without the standards no run has one to judge by; without its lists the screen
    // offers nothing to pick, and no run or selection file works from half of them.
    if (!standardsRead)
        for (QPushButton* b : {CmdExit, cmdCSV, CmdPrint}) b->setEnabled(false);
    if (!loadLists())
        for (QPushButton* b : {CmdExit, cmdCSV, CmdPrint, cmdLoad, cmdSave}) b->setEnabled(false);
    Option1[0]->setChecked(true);
    for (QCheckBox* c : {Check1, Check2, Check3}) c->setChecked(true);
    Label2->setText(QStringLiteral("標準記録が設定されている競技のみ出力されます。出力先を選択してください。"));
    Text1->clear();
}

// Fills both lists or neither: a failure while the teams are read also empties the swimmers
// already shown. The false it returns makes Form_Load switch off the outputs and the selection
// file buttons.
bool frmDataStd::loadLists() {
    // Moves along with the reading, so that the error box can name the data that was being read
    // when the error came.
    const QString* target = nullptr;
    static const QString kSwimmerData = QStringLiteral("(対象：選手データ)");
    static const QString kTeamData = QStringLiteral("(対象：エントリーデータ)");
    try {
        List2->clear();
        List1->clear();
        target = &kSwimmerData;
        Recordset swimmers = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター ORDER BY 選手番号"),
                                                   dbOpenForwardOnly);
        for (; !swimmers.Eof(); swimmers.MoveNext()) List2->addItem(swimmerItem(swimmers, mGameSet.選手使用所属));
        target = &kTeamData;
        Recordset teams = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM チームマスター ORDER BY チーム番号"),
                                                dbOpenForwardOnly);
        for (; !teams.Eof(); teams.MoveNext()) List1->addItem(teamItem(teams));
        return true;
    } catch (const DbError& e) {
        List2->clear();
        List1->clear();
        showDbErrorBox(e, achievertext::kCaption, *target);
        return false;
    }
}

// ---------------------------------------------------------------- keys and small events

bool frmDataStd::functionKey(int key) {
    // true tells the caller that the key has been dealt with. F5 counts as dealt with even while
    // its button is disabled, and a plain A gives false, so it can still be typed.
    switch (key) {
    case Qt::Key_F3: cmdCSV_Click(); return true;
    case Qt::Key_F4: CmdPrint_Click(); return true;
    case Qt::Key_F5:
        if (CmdExit->isEnabled()) CmdExit_Click();
        return true;
    case Qt::Key_F10: CmdEnd_Click(); return true;
    case Qt::Key_A:
        // Shift+A picks every swimmer and team; typed into a text box it is a letter.
        if (QApplication::keyboardModifiers() != Qt::ShiftModifier || qobject_cast<QLineEdit*>(focusWidget()))
            return false;
        selectAll(List2);
        selectAll(List1);
        return true;
    }
    return false;
}

void frmDataStd::selectAll(QListWidget* list) { list->selectAll(); }

// The filter just looks on: the event goes to the base class and is not held back, so the boxes
// still handle their own focus.
bool frmDataStd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::FocusOut) Text1_LostFocus();
    if (watched == txtStdName && event->type() == QEvent::FocusIn && isOperatorsFocusMove(event)) subTextSelect(txtStdName);
    return QWidget::eventFilter(watched, event);
}

void frmDataStd::Text1_LostFocus() {
    // A text that is no number stays as typed: the run refuses it.
    if (readTypedNumber(Text1->text()).unreadable()) return;
    // A number of 0 or less empties the box, which stands for no rank limit; a positive number is
    // written back in plain digits.
    const qint32 n = typedWholeNumber(Text1->text());
    Text1->setText(n <= 0 ? QString() : QString::number(n));
}

// Drops the four characters of number and colon: " 2: 標準２" gives "標準２". The operator may edit the
// name afterwards, but another pick in the combo box overwrites that edit.
void frmDataStd::cmbName_Click() {
    txtStdName->setText(standardChoiceName(cmbName->currentText()));
}

void frmDataStd::CmdEnd_Click() {
    // The button and F10 do nothing during a run; closeEvent holds back the window's own close in
    // the same way.
    if (!m_running) closeScreen(this);
}

// ---------------------------------------------------------------- the run

AchieverRequest frmDataStd::request() const {
    // Gathers the options as the controls show them. It relies on extract() having read mGameSet
    // afresh and having refused a rank text that is no number.
    AchieverRequest r;
    r.options.tenths = Option1[0]->isChecked();
    r.options.split800 = Check1->isChecked();
    r.options.relayFirst = Check2->isChecked();
    r.options.medleyFirst = Check3->isChecked();
    r.options.selection = optSelType[1]->isChecked()   ? RoundGroup::Heats
                          : optSelType[2]->isChecked() ? RoundGroup::Finals
                                                       : RoundGroup::All;
    r.options.nonAchievers = optLimit[1]->isChecked();
    // 0 stands for no limit, and a negative number is raised to it.
    r.options.rankLimit = std::max<int>(0, typedWholeNumber(Text1->text()));
    r.options.classes = mGameSet.クラス分け;
    r.standard = cmbName->currentData().toInt();
    r.specialSwimmers = selectedNumbers(List2);
    r.specialTeams = selectedNumbers(List1);
    return r;
}

AchieverListParameters frmDataStd::listParameters() const {
    AchieverListParameters p;
    // Standard 2 gives the record group 200, the same base that standardRows reads from.
    p.category = standardCategory(cmbName->currentData().toInt());
    p.judge = optLimit[1]->isChecked() ? 1 : 0;
    // Ten blanks are added before the cut, so the name comes out at exactly ten characters: a name
    // of three gets seven blanks, and one of twelve loses its last two.
    p.printName = (vbTrim(txtStdName->text()) + vbSpace(10)).left(10);
    p.judgeUnit = Option1[0]->isChecked() ? QStringLiteral("判定対象    1/10秒まで") : QStringLiteral("判定対象   1/100秒まで");
    p.rankLimit = std::max<int>(0, typedWholeNumber(Text1->text()));
    return p;
}

// The common first half of the three outputs. Its checks run before the work table is touched, so
// a missing standard or an unreadable rank costs no run. An empty result covers a refusal, a
// failure and a run that found nobody; the callers then just leave. On success the result holds
// the staged rows and the number of competitors.
std::optional<AchieverRunResult> frmDataStd::extract() {
    // The settings as they are now: another terminal may have changed them.
    if (!funGetGameSetting(mGameSet)) return std::nullopt;
    if (cmbName->currentIndex() < 0) {
        MsgBox(QStringLiteral("使用標準記録を選択してください。"), vbExclamation);
        return std::nullopt;
    }
    // A rank limit that cannot be read is never taken as no limit.
    if (readTypedNumber(Text1->text()).unreadable()) {
        MsgBox(QStringLiteral("順位指定には数字を入力して下さい。"), vbExclamation);
        Text1->setFocus();
        return std::nullopt;
    }
    if (!m_workTableReady || !gdbTemp.isOpen() || !gdbTemp.TableExists(kStagingTable)) {
        try {
            openWorkDatabase();
            // A table that is still there is kept as it is; recreating is left for the case that
            // it has gone or was not made when the screen opened.
            if (!gdbTemp.TableExists(kStagingTable)) recreateWorkTable(kStagingTable);
            m_workTableReady = true;
        } catch (const DbError& e) {
            showDbErrorBox(e, achievertext::kCaption, QStringLiteral("(対象：作業データ)"));
            MsgBox(achievertext::kStopped, vbExclamation);
            return std::nullopt;
        }
    }
    BusyPointer busy;
    // pump() hands this clock to repaintNowAndThen, so it has to be running before the extraction
    // makes its first call.
    m_pumpClock.start();
    // The form itself is the progress display of the run, which reports back through showNumber,
    // showCount, setProgress and pump.
    AchieverRunResult result = runAchieverExtraction(request(), *this);
    showNumber(QString());
    // A failed run ends here without a box from this screen, whereas a run that staged nobody is
    // told to the operator below.
    if (result.status == AchieverRunStatus::Failed) return std::nullopt;
    if (result.status == AchieverRunStatus::NothingStaged) {
        MsgBox(QStringLiteral("該当するデータがありません。"), vbExclamation);
        return std::nullopt;
    }
    return result;
}

// Shows the box for the first check that fails and gives false. The empty folder is tested first,
// then the folders of the program and of the meet data, which are refused even though they exist,
// and last whether the folder is there.
bool frmDataStd::outputFolderUsable(const QString& folder) {
    if (folder.isEmpty()) {
        MsgBox(QStringLiteral("出力先を選択してください。"), vbExclamation);
        return false;
    }
    switch (protectedFolderOf(folder)) {
    case ProtectedFolder::Program:
        QApplication::beep();
        MsgBox(QStringLiteral("保存先を確認してください。ミオラ内には保存できません。"), vbCritical);
        return false;
    case ProtectedFolder::Database:
        QApplication::beep();
        MsgBox(QStringLiteral("保存先を確認してください。大会データのフォルダには保存できません。"), vbCritical);
        return false;
    case ProtectedFolder::None: break;
    }
    if (!QFileInfo(folder).isDir()) {
        MsgBox(QStringLiteral("出力先のフォルダが見つかりません。"), vbExclamation);
        return false;
    }
    return true;
}

// The questions about the target come first and the extraction after them, so that the operator
// does not wait for a run that a bad folder or a full disk would waste. The file list is read
// again at the end, whether or not the writing succeeded.
void frmDataStd::CmdExit_Click() {
    if (m_running || !CmdExit->isEnabled()) return;
    RunScope scope(m_running, CmdExit);

    const QString folder = QDir::fromNativeSeparators(Dir1->text().trimmed());
    if (!outputFolderUsable(folder)) return;
    // The files' names count as chosen as the output starts.
    ChosenFolder chosen(folder);
    switch (askTargetMedium(folder, QStringLiteral("バックアップ先"))) {
    case TargetMedium::Refused: return;
    case TargetMedium::Agreed: break;
    case TargetMedium::Removable:
        // Asked just for a removable target whose size is not that of a 1.2 MB diskette, since
        // another system may have to read the files. No ends the output before anything is staged.
        if (funDriveSize(folder) != kDisketteBytes &&
            MsgBox(QStringLiteral("今から出力するデータを他のシステムが読み込むような事がある場合は\r"
                                  "１．２メガ・フォーマットのＦＤＤへ出力してください。\r処理を続けますか？"),
                   vbYesNo + vbQuestion) == vbNo)
            return;
        break;
    }
    if (funDriveFree(folder) < kOutputFreeBytes) {
        MsgBox(QStringLiteral("出力先に十分な空きがありません。"), vbExclamation);
        return;
    }
    const auto staged = extract();
    if (!staged) return;
    // Competitors are counted, not rows, so someone staged for several events counts once. 1000
    // still pass and 1001 are refused, before any file is written.
    if (staged->competitors > kMaxScmsysCompetitors) {
        MsgBox(QStringLiteral("出力総数が１０００を越えたため処理を中断しました。"), vbExclamation);
        return;
    }
    writeScmsys(chosen, *staged);
    showFiles();
}

// Hands the staged rows to the writer and tells the operator how it ended. Notes about what was
// not written come before the closing message, and otherNames adds to that message what the writer
// has put there about file names.
void frmDataStd::writeScmsys(ChosenFolder& folder, const AchieverRunResult& staged) {
    QStringList notes;
    QString otherNames;
    ScmsysOutcome outcome = ScmsysOutcome::Failed;
    try {
        BusyPointer busy;
        outcome = funScmsysFileOut(folder, staged.rows, mGameSet.選手使用所属, *this, notes, &otherNames);
    } catch (const DbError& e) {
        // An error can leave the writer in the middle of its work with the bar still on show, so
        // it is hidden here before the boxes appear.
        setProgressVisible(false);
        showDbErrorBox(e, achievertext::kCaption, QStringLiteral("(対象：選手データ)"));
        MsgBox(QStringLiteral("処理を中断しました。") + u'\r' + kOutputUntouched, vbExclamation);
        return;
    }
    switch (outcome) {
    case ScmsysOutcome::Written:
        showAchieverNotes(achievertext::kNotWritten, notes);
        MsgBox(QStringLiteral("処理を終了しました。") + otherNames, vbOKOnly);
        break;
    case ScmsysOutcome::NoRoom:
        MsgBox(QStringLiteral("出力先に十分な空きがなくなったため、処理を中断しました。") + u'\r' + kOutputUntouched,
               vbExclamation);
        break;
    case ScmsysOutcome::Failed: break;  // the writer has said why
    }
}

void frmDataStd::cmdCSV_Click() {
    // F3 calls this handler directly, past the button, so the disabled state has to be tested here
    // as well. Without the test the key would start a run after the standards or the lists had
    // failed to load.
    if (m_running || !cmdCSV->isEnabled()) return;
    RunScope scope(m_running);
    // The result is tested and then dropped: the list output is given no rows, just the folder and
    // listParameters(), and works from what the run has staged. CmdPrint_Click does the same.
    if (!extract()) return;
    const QString folder = QDir::fromNativeSeparators(Dir2->text());
    // The file says itself why it was not written.
    if (achieverListOutput().writeTextFile(folder + u'/', listParameters()))
        MsgBox(filesWrittenMessage(QStringLiteral("ファイル出力が完了しました"), folder), vbInformation);
}

void frmDataStd::CmdPrint_Click() {
    if (m_running || !CmdPrint->isEnabled()) return;
    RunScope scope(m_running);
    if (!extract()) return;
    const bool preview = !OptPrint[1]->isChecked();
    // A false from the preview passes without a message; the box is for a real printout that did
    // not come about.
    if (!achieverListOutput().print(this, preview, listParameters()) && !preview)
        MsgBox(QStringLiteral("印刷できませんでした。"), vbExclamation);
}

// ---------------------------------------------------------------- selection file

void frmDataStd::cmdFileSelect_Click() {
    // With a blank box the dialog starts from the default file name.
    const QString start = txtFileName->text().trimmed().isEmpty() ? kSelectionFileName : txtFileName->text();
    const QString chosen = chooseOpenFile(this, QStringLiteral("ファイル選択"), start, kFileFilter);
    if (!chosen.isEmpty()) txtFileName->setText(QDir::toNativeSeparators(chosen));
}

void frmDataStd::cmdSave_Click() {
    if (m_running || !cmdSave->isEnabled()) return;
    // The picks are taken before the dialog opens, so an empty selection is refused without asking
    // for a file name, and what is saved is the selection as it stood at the click.
    const SelectionPicks picks{selectedNumbers(List2), selectedNumbers(List1)};
    if (picks.swimmers.isEmpty() && picks.teams.isEmpty()) {
        MsgBox(QStringLiteral("特枠選手とか特枠チームを選択してください。"));
        return;
    }
    const QString start = txtFileName->text().trimmed().isEmpty() ? kSelectionFileName : txtFileName->text();
    const std::optional<ChosenFileName> name = chooseSaveFile(this, QStringLiteral("ファイル選択"), start, kFileFilter);
    if (!name) return;
    const ChosenFileName& chosen = *name;
    const QString path = chosen.path();
    txtFileName->setText(QDir::toNativeSeparators(path));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        MsgBox(QStringLiteral("ファイルの経路は見つけられません。"));
        return;
    }
    // The run begins after the dialogs: up to here nothing has been written, and each early return
    // leaves m_running as it was.
    RunScope scope(m_running);
    BusyPointer busy;
    setProgressMaximum(10);
    setProgress(1);
    setProgressVisible(true);
    QString written;
    // written receives the name the file really got, which can differ from path; the box and the
    // closing note below use it.
    const bool saved = writeWholeFile(chosen, selectionFileBytes(picks), nullptr, &written);
    setProgress(10);
    setProgressVisible(false);
    if (!saved) {
        MsgBox(QStringLiteral("ファイルを作成することができません。"));
        return;
    }
    // A file that appeared under the chosen name meanwhile stays: the box names the file written.
    txtFileName->setText(QDir::toNativeSeparators(written));
    MsgBox(QStringLiteral("ファイルには選択されたデータを保存しました｡") + otherNameNote(written, path));
}

void frmDataStd::cmdLoad_Click() {
    if (m_running || !cmdLoad->isEnabled()) return;
    // The old selection goes before the file is read, so the loaded picks replace it rather than
    // add to it. A file that cannot be read therefore leaves both lists with nothing selected.
    List2->clearSelection();
    List1->clearSelection();
    const textfile::TextFile file = textfile::readTextFile(QDir::fromNativeSeparators(txtFileName->text().trimmed()));
    if (file.state != textfile::FileState::Read) {
        MsgBox(QStringLiteral("ファイルが存在しません。"), vbInformation);
        return;
    }
    // The file was read but its text was refused, so the message describes the encoding fault and
    // no picks are taken from it.
    if (file.refused()) {
        MsgBox(textfile::encodingFaultMessage(file), vbExclamation);
        return;
    }
    RunScope scope(m_running);
    setProgressMaximum(10);
    setProgress(1);
    setProgressVisible(true);
    const SelectionPicks picks = readSelection(file);
    // Teams and swimmers add to one count. Numbers that are no longer in the lists drop out
    // silently as long as one pick matches; the message at the end comes when not a single one
    // does.
    int hits = List1->count() > 0 ? selectNumbers(List1, picks.teams) : 0;
    setProgress(5);
    if (List2->count() > 0) hits += selectNumbers(List2, picks.swimmers);
    setProgress(10);
    setProgressVisible(false);
    if (hits == 0) MsgBox(QStringLiteral("選択されたファイルの内容は間違っています。"));
}

// ---------------------------------------------------------------- folders

QString frmDataStd::chooseDriveFolder(const QString& current) {
    // A drive whose medium is out is asked for; Cancel keeps the folder as it was.
    return chooseOutputFolder(this, current);
}

void frmDataStd::Drive1_Click() {
    const QString chosen = chooseDriveFolder(QDir::fromNativeSeparators(Dir1->text()));
    // An empty answer keeps the folder and its file list as they are.
    if (chosen.isEmpty()) return;
    Dir1->setText(QDir::toNativeSeparators(chosen));
    showFiles();
}

// Unlike Drive1_Click this has no list to refresh, since File1 shows the folder of the SCMSYS
// files.
void frmDataStd::Drive2_Click() {
    const QString chosen = chooseDriveFolder(QDir::fromNativeSeparators(Dir2->text()));
    if (!chosen.isEmpty()) Dir2->setText(QDir::toNativeSeparators(chosen));
}

void frmDataStd::showFiles() {
    File1->clear();
    const QString folder = QDir::fromNativeSeparators(Dir1->text());
    // An empty path has to be kept from QDir, which would take it as the current directory and
    // list the files there.
    if (!folder.isEmpty()) File1->addItems(QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// ---------------------------------------------------------------- progress

void frmDataStd::showNumber(const QString& text) { Label6->setText(text); }

void frmDataStd::showCount(int count) { Label9->setText(QStringLiteral("抽出者  ") + QString::number(count)); }

void frmDataStd::setProgressMaximum(qint64 maximum) { setBarMaximum(ProgressBar1, maximum); }

void frmDataStd::setProgress(qint64 value) { setBarValue(ProgressBar1, value); }

void frmDataStd::setProgressVisible(bool visible) { ProgressBar1->setVisible(visible); }

// Called again and again while a run works, and passes on the clock that extract() started.
void frmDataStd::pump() { repaintNowAndThen(m_pumpClock); }

// ---------------------------------------------------------------- window

void frmDataStd::closeEvent(QCloseEvent* event) {
    // The run works with this form's controls and reports to it, so the window has to stay open
    // until m_running is cleared.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmDataStd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt can send more than one show event to a window. The flag limits the placing to the time
    // before the activation is hooked, so it has to be tested before the next line hands it to
    // hookChildActivation.
    if (!m_activationHooked) fixChildWindow(this, QPoint(0, 0));
    hookChildActivation(this, m_activationHooked);
}
