/*
 * Takes a choice of list kind, sex, record group and record name, and passes it to the report code
 * through global print parameters. The constructor builds the controls, connects their signals and
 * then runs Form_Load, whose default selections fire those same signals and so fill the record
 * names. A later change of list kind or group refills the names, because they depend on both.
 * cmdOk_Click checks the choice, writes the globals and only then starts printing or the preview.
 */
#include "report/frmPrintNew.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/FormCenter.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TrappedRun.h"
#include "platform/db/DbLayer.h"
#include "report/ListGridSource.h"
#include "report/PrintParameters.h"
#include "report/RecordGroupSource.h"
#include "report/ReportDispatch.h"
#include "report/frmPreview.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"

namespace {

// The list passed as parent takes ownership and appends the item. The number travels in
// Qt::UserRole, apart from the visible text, and itemData reads it back.
QListWidgetItem* addItem(QListWidget* list, const QString& text, qint32 data) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, data);
    return item;
}

qint32 itemData(const QListWidgetItem* item) { return item->data(Qt::UserRole).toInt(); }

// The frame is the button's parent, so left and top count from the frame's corner; exclusivity
// comes from the group.
QRadioButton* option(const QString& caption, const char* name, QGroupBox* frame, QButtonGroup* group, int left, int top) {
    auto* button = new QRadioButton(caption, frame);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(twRect(left, top, 2500, 300));
    group->addButton(button);
    return button;
}

}  // namespace

frmPrintNew::frmPrintNew(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPrintNew"));
    setWindowTitle(QStringLiteral("新記録一覧印刷ﾒﾆｭｰ"));

    fraList = new QGroupBox(this);
    fraList->setGeometry(twRect(120, 120, 3045, 1935));
    auto* lists = new QButtonGroup(this);
    optNew = option(QStringLiteral("新記録一覧"), "optNew", fraList, lists, 240, 360);
    optStandard = option(QStringLiteral("標準記録一覧"), "optStandard", fraList, lists, 240, 840);
    OptEnt = option(QStringLiteral("エントリー制限一覧"), "OptEnt", fraList, lists, 240, 1320);

    fraSex = new QGroupBox(this);
    fraSex->setGeometry(twRect(3360, 120, 2415, 1935));
    auto* sexes = new QButtonGroup(this);
    optMan = option(QStringLiteral("男子"), "optMan", fraSex, sexes, 360, 360);
    optWoman = option(QStringLiteral("女子"), "optWoman", fraSex, sexes, 360, 840);
    OptC = option(QStringLiteral("混合"), "OptC", fraSex, sexes, 360, 1320);
    // The width of 2500 given by option() would overrun this frame: 360 + 2500 = 2860 against
    // 2415. At 1800 the buttons end at 2160.
    for (QRadioButton* b : {optMan, optWoman, OptC}) b->resize(tw(1800), b->height());

    lblClass = twLabel(this, QStringLiteral("優先とｸﾗｽ区分"), 120, 2400);
    lstClass = new QListWidget(this);
    lstClass->setObjectName(QStringLiteral("lstClass"));
    lstClass->setGeometry(twRect(120, 2640, 3015, 1320));
    lblKiroku = twLabel(this, QStringLiteral("記録区分"), 3360, 2400);
    lstKiroku = new QListWidget(this);
    lstKiroku->setObjectName(QStringLiteral("lstKiroku"));
    lstKiroku->setGeometry(twRect(3360, 2640, 2415, 1320));

    cmdOk = new QPushButton(QStringLiteral("実行 (F5)"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twRect(2640, 4200, 1365, 510));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));
    CmdEnd->setGeometry(twRect(4320, 4200, 1365, 510));
    setFixedSize(tw(6420), tw(5555));

    // toggled fires for the button going off as well as the one going on; testing on runs only the
    // newly chosen kind's handler. It also fires for setChecked in code, which Form_Load relies
    // on.
    connect(optNew, &QRadioButton::toggled, this, [this](bool on) { if (on) optNew_Click(); });
    connect(optStandard, &QRadioButton::toggled, this, [this](bool on) { if (on) optStandard_Click(); });
    connect(OptEnt, &QRadioButton::toggled, this, [this](bool on) { if (on) OptEnt_Click(); });
    // A group is chosen once it is selected: a mouse press makes its item current before
    // it selects it, the keys make it current and selected at once.
    connect(lstClass, &QListWidget::itemSelectionChanged, this, &frmPrintNew::lstClass_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmPrintNew::cmdOk_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmPrintNew::CmdEnd_Click);
    new FormKeys(
        this,
        [this](int key) {
            if (key == Qt::Key_F5) cmdOk_Click();
            else if (key == Qt::Key_F10) CmdEnd_Click();
            else return false;
            return true;
        },
        {Qt::Key_F5, Qt::Key_F10});
    // Must come last: it needs the lists to exist and the signals to be connected.
    Form_Load();
}

void frmPrintNew::Form_Load() {
    runTrapped(QStringLiteral("Form_Load"), [this] {
        // The record groups of the records screen that asked for the menu.
        lstClass->clear();
        // Without a record source the group list stays empty, and cmdOk_Click then refuses to go
        // on. Each group's number is parsed from the start of its text, so the texts must begin
        // with it.
        if (const RecordGroupSource* records = reportSourceAs<RecordGroupSource>())
            for (const QString& text : records->recordGroupItems()) addItem(lstClass, text, funCInt(funStrLeftB(text, 3)));
        // This already runs optNew_Click, but with no group selected yet it only empties the name
        // list. Selecting group row 0 below triggers the real fill through lstClass_Click.
        optNew->setChecked(true);
        optMan->setChecked(true);
        if (lstClass->count() > 0) lstClass->setCurrentRow(0);
        if (lstKiroku->count() > 0) lstKiroku->setCurrentRow(0);
    });
}

void frmPrintNew::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown; the flag keeps a later one from moving the
    // window again.
    if (m_placed) return;
    m_placed = true;
    // Its window fixed to the form's size first, so that it is centred as large as it shows.
    fixChildWindow(this);
    subFormCenter(this);
}

// A current row that is not selected does not count as chosen. On false, group is left untouched.
bool frmPrintNew::chosenGroup(qint32& group) const {
    const QListWidgetItem* item = lstClass->currentItem();
    if (!item || !item->isSelected()) return false;
    group = itemData(item);
    return true;
}

void frmPrintNew::showRecordNames(bool shown) {
    lstKiroku->setVisible(shown);
    lblKiroku->setVisible(shown);
}

void frmPrintNew::optNew_Click() {
    runTrapped(QStringLiteral("optNew_Click"), [this] {
        lstKiroku->clear();
        showRecordNames(true);
        qint32 group = 0;
        // The names were cleared above, so without a group the list stays empty rather than
        // showing another group's names.
        if (!chosenGroup(group)) return;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 記録名称番号, 記録名称 FROM 新記録名称 WHERE 記録区分番号 = ? ORDER BY 記録名称番号"), {group},
            dbOpenForwardOnly);
        for (; !rs.Eof(); rs.MoveNext()) {
            // Null and empty names are skipped. Each item stores its 記録名称番号 and not its row, so
            // the gaps do not shift the numbers.
            const QVariant name = rs.Fields(1).Value();
            if (!name.isNull() && !name.toString().isEmpty()) addItem(lstKiroku, name.toString(), rs.Fields(0).Value().toInt());
        }
    });
}

void frmPrintNew::optStandard_Click() {
    runTrapped(QStringLiteral("optStandard_Click"), [this] {
        lstKiroku->clear();
        showRecordNames(true);
        // These five entries are the same for every group. The full-width digits are consecutive
        // characters, so n = 3 gives 標準３ with 3 as its data.
        for (int n = 1; n <= 5; ++n) addItem(lstKiroku, QStringLiteral("標準") + QChar(u'０' + n), n);
    });
}

void frmPrintNew::OptEnt_Click() {
    runTrapped(QStringLiteral("optEnt_Click"), [this] {
        lstKiroku->clear();
        showRecordNames(false);
    });
}

// The handlers are called directly because the checked button does not change here and so sends no
// toggled signal.
void frmPrintNew::lstClass_Click() {
    runTrapped(QStringLiteral("lstClass_Click"), [this] {
        if (optNew->isChecked()) optNew_Click();
        else if (optStandard->isChecked()) optStandard_Click();
        else if (OptEnt->isChecked()) OptEnt_Click();
        // Refilling drops the old selection, so the first name is chosen again; after OptEnt_Click
        // the list is empty and nothing is selected.
        if (lstKiroku->count() > 0) lstKiroku->setCurrentRow(0);
    });
}

// The checks run in order and the first failure warns and returns before any global is written, so
// a refused choice leaves the previous parameters intact.
void frmPrintNew::cmdOk_Click() {
    runTrapped(QStringLiteral("cmdOk_Click"), [this] {
        const auto warn = [](const QString& text) { MsgBox(text, vbExclamation); };
        if (!optNew->isChecked() && !optStandard->isChecked() && !OptEnt->isChecked())
            return warn(QStringLiteral("帳票区分を選択してください。"));
        if (!optMan->isChecked() && !optWoman->isChecked() && !OptC->isChecked())
            return warn(QStringLiteral("性別を選択してください。"));
        qint32 group = 0;
        if (!chosenGroup(group)) return warn(QStringLiteral("優先とｸﾗｽ区分を選択してください。"));
        const QListWidgetItem* name = lstKiroku->currentItem();
        // The entry limit list has no record name, so it is exempt. For the other two kinds this
        // also guarantees that name is not null where it is read below.
        if (!OptEnt->isChecked() && (!name || !name->isSelected()))
            return warn(QStringLiteral("記録区分を選択してください。"));

        if (OptEnt->isChecked()) {
            gsRptID = QStringLiteral("Rpt021000");
            glPrtPara[0] = 3;
        } else {
            gsRptID = QStringLiteral("Rpt020700");
            // New records, women, group 5 and name number 2 give glPrtPara 1, 2, 5, 2. Element 3
            // and gsRecName are written only in this branch.
            glPrtPara[0] = optNew->isChecked() ? 1 : 2;
            gsRecName = name->text();
            glPrtPara[3] = itemData(name);
        }
        glPrtPara[1] = optMan->isChecked() ? 1 : optWoman->isChecked() ? 2 : 3;
        glPrtPara[2] = group;
        gsRecClass = lstClass->currentItem()->text();
        gsFontName1 = QStringLiteral("ＭＳ ゴシック");
        gsFontName2 = QStringLiteral("ＭＳ ゴシック");
        // Everything above must be set before either call; a nonzero giDirectPrint prints at once
        // instead of opening the preview.
        if (giDirectPrint != 0) SubPrint(this);
        else SubPreviewShow();
    });
}

void frmPrintNew::CmdEnd_Click() { closeScreen(this); }
