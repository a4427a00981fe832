/*
 * Collects from radio buttons which data to empty and hands the choice to runDataInit.
 * Optmain_Click and OptSub1_Click keep the seven rows enabled or locked to suit the mode and the
 * class-name row, and choice() turns the checked buttons into a DataInitChoice when the run
 * starts. CmdStart_Click asks first, then makes sure that no other terminal has the meet, closes
 * the other windows and reads the meet name before it runs. On success this window gives way to
 * frmSetTaikai; after a failure it stays open.
 */
#include "maintenance/frmDataInit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/MeetAccess.h"
#include "common/MsgBox.h"
#include "maintenance/MaintenanceWindow.h"
#include "maintenance/DefaultRows.h"
#include "maintenance/ExclusiveJob.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"
#include "meet/GameSetting.h"
#include "shell/frmMain.h"
#include "shell/AppGlobals.h"

namespace {

const QString kCaption = QStringLiteral("データ初期化");

// The window's outer size in twips.
constexpr int kWidth = 8865;
// At 96 dpi, 15 twips to the pixel, 8865 by 6510 makes 591 by 434 pixels.
constexpr int kHeight = 6510;

QRadioButton* option(QWidget* parent, QButtonGroup* group, const QString& name, const QString& caption, int left,
                     int top, int width) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(twRect(left, top, width, 300));
    // The group, not the parent, decides which buttons exclude each other. The seven rows share
    // one frame, so without groups a check in one row would clear the checks in the others.
    group->addButton(b);
    return b;
}

int chosenIndex(const auto& options) {
    // Slot 0 holds a null pointer, so the search starts at 1 and the result is the button's place
    // in its row: OptSub3[4] checked gives 4. A row with nothing checked counts as Keep.
    for (size_t i = 1; i < options.size(); ++i)
        if (options[i]->isChecked()) return int(i);
    return DataInitChoice::Keep;
}

}  // namespace

frmDataInit::frmDataInit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataInit"));
    setWindowTitle(kCaption);
    sizeMaintenanceWindow(this, kWidth, kHeight);
    buildControls();
    new FormKeys(this, [this](int key) {
        if (key == Qt::Key_F5) CmdStart_Click();
        if (key == Qt::Key_F10) CmdCancel_Click();
        return true;
    }, {Qt::Key_F5, Qt::Key_F10});
}

void frmDataInit::buildControls() {
    auto* modes = new QButtonGroup(this);
    Optmain[1] = option(this, modes, QStringLiteral("Optmain1"), QStringLiteral("全てのデータを初期化する"), 240, 150, 3600);
    Optmain[2] = option(this, modes, QStringLiteral("Optmain2"), QStringLiteral("初期化データを指定し実行"), 240, 510, 2700);
    // No handler is connected yet, so this check does not run Optmain_Click. The rows below are
    // built disabled to match this mode.
    Optmain[1]->setChecked(true);
    Label1 = twLabel(this, QStringLiteral("(大会設定、記録データ、ポイントデータは初期化されます）"), 2950, 540);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto* classFrame = new QGroupBox(QStringLiteral("クラス分け"), this);
    classFrame->setObjectName(QStringLiteral("FraClass"));
    classFrame->setGeometry(twRect(240, 900, 3600, 690));
    auto* classes = new QButtonGroup(this);
    OptClass[1] = option(classFrame, classes, QStringLiteral("OptClass1"), QStringLiteral("あり"), 240, 300, 1200);
    OptClass[2] = option(classFrame, classes, QStringLiteral("OptClass2"), QStringLiteral("なし"), 1500, 300, 1200);
    OptClass[1]->setChecked(true);

    auto* rows = new QGroupBox(this);
    rows->setObjectName(QStringLiteral("FraSub"));
    rows->setGeometry(twRect(240, 1710, 8280, 3420));
    struct Row {
        QString label;
        // Points at slot 0 of the member array, so that one loop can fill arrays of different
        // lengths. The buttons go in from slot 1, so a row may have at most one caption fewer than
        // its array has slots.
        QRadioButton** options;
        QStringList captions;
    };
    // A row's position here gives its object names: the third makes OptSub3_1 to OptSub3_4. The
    // OptSub array named in the row has to agree with it.
    const std::vector<Row> table = {
        {QStringLiteral("クラス名"), OptSub1.data(), {"する", "しない"}},
        {QStringLiteral("所属名"), OptSub2.data(), {"する", "しない"}},
        {QStringLiteral("新記録"), OptSub3.data(), {"する", "しない", "優先のみ初期化", "クラス対象のみ初期化"}},
        {QStringLiteral("団体名"), OptSub4.data(), {"する", "しない"}},
        {QStringLiteral("選手マスター"), OptSub5.data(), {"する", "しない", "エントリーのみ", "全エントリー不参加"}},
        {QStringLiteral("チームデータ"), OptSub6.data(), {"する", "しない", "エントリーのみ"}},
        {QStringLiteral("大会プログラム"), OptSub7.data(), {"する", "しない"}},
    };
    // Left edges and widths by option position. The longest rows use all four; a fifth caption
    // would read past both arrays.
    const int lefts[] = {1800, 2800, 3900, 5800};
    const int widths[] = {950, 1050, 1850, 2400};
    // Number 2 is skipped because LblSub[2] is the note made after the loop. For r = 2 (新記録) the
    // label is LblSub[4] and the row's top is 270 + 2 * 435 = 1140.
    const int labels[] = {1, 3, 4, 5, 6, 7, 8};
    for (size_t r = 0; r < table.size(); ++r) {
        const int top = 270 + int(r) * 435;
        LblSub[size_t(labels[r])] = twLabel(rows, table[r].label, 240, top + 30);
        LblSub[size_t(labels[r])]->setObjectName(QStringLiteral("LblSub%1").arg(labels[r]));
        auto* group = new QButtonGroup(this);
        for (int i = 0; i < table[r].captions.size(); ++i) {
            QRadioButton* b = option(rows, group, QStringLiteral("OptSub%1_%2").arg(r + 1).arg(i + 1),
                                     table[r].captions[i], lefts[i], top, widths[i]);
            b->setEnabled(false);
            // i counts from 0, so しない, the second option, starts checked in each row, and the
            // chosen-data mode clears a table only where the user asks for it.
            b->setChecked(i == 1);
            table[r].options[i + 1] = b;
        }
    }
    LblSub[2] = twLabel(rows, QStringLiteral("(クラス対象の新記録・標準記録も初期化されます)"), 3900, 300);
    LblSub[2]->setObjectName(QStringLiteral("LblSub2"));
    // The note stands in the class-name row, at the left edge a third option would have; that row
    // has two. OptSub1_Click shows it while する is chosen.
    LblSub[2]->hide();

    CmdStart = new QPushButton(QStringLiteral("実行 (F5)"), this);
    CmdStart->setObjectName(QStringLiteral("CmdStart"));
    CmdStart->setGeometry(twRect(5400, 5400, 1455, 510));
    CmdCancel = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setGeometry(twRect(7050, 5400, 1455, 510));

    connect(Optmain[1], &QRadioButton::clicked, this, [this] { Optmain_Click(1); });
    connect(Optmain[2], &QRadioButton::clicked, this, [this] { Optmain_Click(2); });
    // clicked comes from the user's clicks and not from setChecked, so the change OptSub1_Click
    // makes to another row sets off no handler.
    connect(OptSub1[1], &QRadioButton::clicked, this, [this] { OptSub1_Click(1); });
    connect(OptSub1[2], &QRadioButton::clicked, this, [this] { OptSub1_Click(2); });
    connect(CmdStart, &QPushButton::clicked, this, &frmDataInit::CmdStart_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmDataInit::CmdCancel_Click);
}

void frmDataInit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    placeMaintenanceWindow(this, kWidth, kHeight);
}

QList<QRadioButton*> frmDataInit::rowOptions() const {
    QList<QRadioButton*> options;
    // Slot 0 must stay out of the list, because setRowOptionsEnabled calls through each pointer in
    // it.
    for (const auto* group : {&OptSub1, &OptSub2, &OptSub4, &OptSub7}) options << (*group)[1] << (*group)[2];
    for (int i = 1; i <= 4; ++i) options << OptSub3[size_t(i)] << OptSub5[size_t(i)];
    for (int i = 1; i <= 3; ++i) options << OptSub6[size_t(i)];
    return options;
}

void frmDataInit::setRowOptionsEnabled(bool enabled) {
    // This also enables the two options that OptSub1_Click had locked, so the lock is laid again
    // below. It matters when the user goes to the all-data mode and back with する checked for the
    // class names.
    for (QRadioButton* b : rowOptions()) b->setEnabled(enabled);
    // With the class names cleared, their records and standards go too.
    if (enabled && OptSub1[1]->isChecked()) {
        OptSub3[2]->setEnabled(false);
        OptSub3[3]->setEnabled(false);
    }
}

// Greyed rows keep their checks, and choice() still reports them beside the mode AllData.
void frmDataInit::Optmain_Click(int index) { setRowOptionsEnabled(index == 2); }

void frmDataInit::OptSub1_Click(int index) {
    const bool clearing = index == 1;
    LblSub[2]->setVisible(clearing);
    // しない and 優先のみ would spare records of the classes being cleared. A check on either moves to する
    // first, since a disabled button keeps its check and choice() would still return it. クラス対象のみ,
    // slot 4, stays open. Choosing しない for the class names later unlocks both, but does not bring
    // the earlier check back.
    if (clearing && (OptSub3[2]->isChecked() || OptSub3[3]->isChecked())) OptSub3[1]->setChecked(true);
    OptSub3[2]->setEnabled(!clearing);
    OptSub3[3]->setEnabled(!clearing);
}

DataInitChoice frmDataInit::choice() const {
    DataInitChoice c;
    c.mode = Optmain[2]->isChecked() ? DataInitChoice::ChosenData : DataInitChoice::AllData;
    c.classAri = OptClass[1]->isChecked();
    // The values stand in the order of the rows on the window. Untouched, they are {2, 2, 2, 2, 2,
    // 2, 2}, しない throughout.
    c.rows = {chosenIndex(OptSub1), chosenIndex(OptSub2), chosenIndex(OptSub3), chosenIndex(OptSub4),
              chosenIndex(OptSub5), chosenIndex(OptSub6), chosenIndex(OptSub7)};
    return c;
}

// The leading :: reaches the free function of the same name; without it the member would call
// itself without end.
bool frmDataInit::Pre_Taikai(bool classAri, const QString& meetName) { return ::Pre_Taikai(classAri, meetName); }
bool frmDataInit::Pre_Lanebox() { return ::Pre_Lanebox(); }
bool frmDataInit::Pre_SinMei(bool classAri) { return ::Pre_SinMei(classAri); }

void frmDataInit::CmdStart_Click() {
    // The second button, cancel, is the default, so pressing Enter out of habit erases nothing.
    if (MsgBox(QStringLiteral("データの一部または全てを初期化します。\r初期化されたデータは完全に消去されます。\rよろしいですか？"),
               vbOKCancel + vbExclamation + vbDefaultButton2) != vbOK)
        return;
    // Another terminal having the meet refuses it before any window closes.
    if (const QString refused = ExclusiveMeetJob::refusalNow(); !refused.isEmpty()) {
        MsgBox(refused, vbOKOnly + vbExclamation, kCaption);
        return;
    }
    // No other window goes on showing, taking or saving what the meet held: each closes
    // first with its own questions (the result intake among them, with the timing records
    // it waits for), and one that stays open stops the initialisation.
    if (glMainForm && !glMainForm->closeOtherForms(this)) return;
    // If either read fails, the method returns before runDataInit, with no data initialised.
    GameSetting gs;
    if (!funGetGameSetting(gs)) return;
    // The first name line as stored (the record holds it cut to its print width).
    QVariant meetName;
    if (!funTaikaiGetValue(QStringLiteral("大会名1"), meetName)) return;
    DataInitOutcome out;
    {
        BusyPointer busy;
        // The options are read only now, after the question and the closing of the other windows.
        // The block ends the busy pointer before a message box opens.
        out = runDataInit(choice(), meetName.toString());
    }
    switch (out.result) {
    case DataInitOutcome::Done:
        MsgBox(QStringLiteral("初期化しました"), vbOKOnly + vbInformation);
        // This unloads the window, so what follows uses the global glMainForm and no member.
        CmdCancel_Click();
        if (glMainForm) glMainForm->showForm(QStringLiteral("frmSetTaikai"));
        return;
    case DataInitOutcome::Failed:
        MsgBox(out.message, vbOKOnly + vbExclamation, kCaption);
        return;
    case DataInitOutcome::DefaultRowsFailed:
        return;  // the procedure that failed has said why; nothing was changed
    }
}

void frmDataInit::CmdCancel_Click() { unloadForm(this); }
