/*
 * Lets the operator choose a meet and a target folder, asks for confirmation and hands the backup
 * to funBackUp. cmdStart_Click frames each run: it locks the controls, calls run() and turns the
 * result code into a message. run() gathers the choices into a BackupRequest and changes the
 * current meet path only after the last question. The backup runs on the window's own thread and
 * lets events through from its callbacks, so m_running is what keeps a second start or a close
 * away until it returns.
 */
#include "maintenance/frmDataBP.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "common/DriveList.h"
#include "common/FolderList.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "maintenance/MaintenanceWindow.h"
#include "exchange/ExportTarget.h"
#include "maintenance/BackupTarget.h"
#include "maintenance/BackupVolumes.h"
#include "maintenance/DataBackup.h"
#include "maintenance/MaintenanceMeetList.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/MeetFiles.h"
#include "shell/frmMain.h"

namespace {

const QString kCaption = QStringLiteral("データバックアップ");

// The window's outer size in twips.
constexpr int kWidth = 10110;
// At 96 dpi the window is 674 by 435 pixels, as 15 twips make one pixel there.
constexpr int kHeight = 6525;
constexpr int kStatusHeight = 420;

}  // namespace

frmDataBP::frmDataBP(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataBP"));
    setWindowTitle(kCaption);
    sizeMaintenanceWindow(this, kWidth, kHeight);
    buildControls();
    // The keys call the click handlers directly and bypass the buttons' enabled state, so the
    // handlers test for themselves whether they may act.
    new FormKeys(this, [this](int key) {
        if (key == Qt::Key_F5) cmdStart_Click();
        if (key == Qt::Key_F10) cmdEnd_Click();
        return true;
    }, {Qt::Key_F5, Qt::Key_F10});
    // Form_Load.
    if (!funListUp()) cmdStart->setEnabled(false);
    gsDbPath = databaseFolderSetting();
    StatusBar1->showMessage(QStringLiteral("バックアップ元データベースを選択してください。"));
    if (glMainForm) glMainForm->setWindowTitle(gsWinTitle);
}

void frmDataBP::buildControls() {
    lblFileName = twLabel(this, QStringLiteral("バックアップ元データベース"), 240, 150);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lstList = new QListWidget(this);
    lstList->setObjectName(QStringLiteral("lstList"));
    lstList->setGeometry(twRect(240, 420, 4935, 4260));
    // Needed for the hint in the status bar: the list's focus events reach this window only
    // through eventFilter.
    lstList->installEventFilter(this);

    lblDriveName = twLabel(this, QStringLiteral("バックアップ先ドライブ"), 5400, 150);
    lblDriveName->setObjectName(QStringLiteral("lblDriveName"));
    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(twRect(5400, 420, 4455, 345));
    lblFoldname = twLabel(this, QStringLiteral("バックアップ先フォルダ"), 5400, 900);
    lblFoldname->setObjectName(QStringLiteral("lblFoldname"));
    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(twRect(5400, 1170, 4455, 3510));
    // Joins the two controls, so that the folder list follows the chosen drive.
    connectDriveToFolders(Drive1, Dir1);

    chkOldFile = new QCheckBox(QStringLiteral("Ver4.6ファイル形式に変換する"), this);
    chkOldFile->setObjectName(QStringLiteral("chkOldFile"));
    chkOldFile->setGeometry(twRect(240, 4830, 4455, 330));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(twRect(240, 5220, 4935, 240));
    ProgressBar1->setTextVisible(false);
    // Stays hidden until the export to the older layout reports a range; a plain backup that
    // reports none never shows it.
    ProgressBar1->hide();

    cmdStart = new QPushButton(QStringLiteral("実行（F5）"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(twRect(6840, 4830, 1455, 510));
    cmdEnd = new QPushButton(QStringLiteral("終了（F10）"), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    cmdEnd->setGeometry(twRect(8400, 4830, 1455, 510));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    connect(cmdStart, &QPushButton::clicked, this, &frmDataBP::cmdStart_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmDataBP::cmdEnd_Click);
}

void frmDataBP::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placing happens once; later showings leave the window where the operator has moved it.
    if (m_placed) return;
    m_placed = true;
    placeMaintenanceWindow(this, kWidth, kHeight);
    // Follows the placing because it is worked out from the window's actual inner size.
    StatusBar1->setGeometry(0, height() - tw(kStatusHeight), width(), tw(kStatusHeight));
}

bool frmDataBP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstList && event->type() == QEvent::FocusIn)
        StatusBar1->showMessage(QStringLiteral("バックアップを行うデータを選択してください。"));
    // The event is only observed and goes on to the list, which would otherwise miss its focus
    // change.
    return QWidget::eventFilter(watched, event);
}

void frmDataBP::closeEvent(QCloseEvent* event) {
    // The window stays while a run is under way.
    if (m_running) {
        // A close during the run would take away the controls that the callbacks still write to.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// False makes the constructor disable the start button.
bool frmDataBP::funListUp() { return listMeetsOfFolder(lstList, databaseFolderSetting(), false); }

// Events are handled during a run, so everything that could change the choices or start another
// run is locked, and unlocked again by the same call with false.
void frmDataBP::setRunning(bool running) {
    m_running = running;
    cmdStart->setEnabled(!running);
    cmdEnd->setEnabled(!running);
    lstList->setEnabled(!running);
    Drive1->setEnabled(!running);
    Dir1->setEnabled(!running);
    chkOldFile->setEnabled(!running);
}

void frmDataBP::cmdStart_Click() {
    // F5 arrives here even when the button is disabled, as it is when the meet list could not be
    // filled.
    if (m_running || !cmdStart->isEnabled()) return;
    setRunning(true);
    const int result = run();
    setRunning(false);
    // kBackupRefused matches none of the branches: the status bar keeps the text it had.
    if (result == kBackupComplete) {
        StatusBar1->showMessage(kBackupDone);
        MsgBox(kBackupDone, vbOKOnly, kCaption);
    } else if (result == kBackupCancelled) {
        StatusBar1->showMessage(kBackupInterrupted);
    } else if (result == kBackupFailed) {
        StatusBar1->showMessage(kBackupIoError);
    }
}

int frmDataBP::run() {
    const QList<QListWidgetItem*> selected = lstList->selectedItems();
    // The selection counts, not the current row, which a list can have without anything being
    // selected.
    const QListWidgetItem* chosen = selected.isEmpty() ? nullptr : selected.front();
    if (!chosen) {
        QApplication::beep();
        MsgBox(QStringLiteral("バックアップデータベースを選択してください。"), vbExclamation);
        return kBackupRefused;
    }
    const QString entry = chosen->text();
    BackupRequest request;
    request.meetNumber = meetNumberOfEntry(entry);
    // The first three characters of an entry are cut off as the number's part: "05 ABC" gives
    // "ABC".
    request.meetName = entry.mid(3);
    request.targetFolder = Dir1->selectedPath();
    // Tested before the questions, so the operator is not asked to confirm a folder that cannot be
    // used.
    if (backupTargetRefused(request.targetFolder)) return kBackupRefused;
    request.removable = isRemovableFolder(request.targetFolder);
    gbRemovable = request.removable;
    if (!request.removable) {
        QApplication::beep();
        if (MsgBox(QStringLiteral("バックアップ先がフロッピードライブではありません。\r\nよろしいですか？"),
                   vbOKCancel + vbExclamation) != vbOK)
            return kBackupRefused;
    }
    // The folder is chosen in the window, with no dialog: it counts as found as the
    // operator is asked, and the set there then is the one the question names and the
    // backup replaces.
    if (!request.removable) request.found.emplace(foundBackupTarget(request.targetFolder, kCaption));
    const QString question = backupConfirmation(request.meetNumber, request.meetName, request.targetFolder);
    // Cancel is the default button, so a stray Enter does not start the backup.
    if (MsgBox(question, vbOKCancel + vbQuestion + vbDefaultButton2, kCaption) != vbOK) return kBackupRefused;

    // Created after the last question, so that the busy pointer does not cover the boxes; it lasts
    // until run() returns.
    BusyPointer busy;
    request.databaseFolder = databaseFolderSetting();
    // Set only now, so a refusal above leaves the program's current meet path as it was.
    gsMdbPath = meetFilePath(request.databaseFolder, request.meetNumber);
    request.olderLayout = chkOldFile->isChecked();
    request.method = backupMethodFor(request.removable);
    // Taken once and passed along, so the whole backup works with one time.
    request.when = QDateTime::currentDateTime();
    LayoutCopy::Report exportReport;
    exportReport.status = [this](const QString& text) { StatusBar1->showMessage(text); };
    // The first range reported is also what brings the bar into view.
    exportReport.range = [this](int minimum, int maximum) {
        ProgressBar1->setRange(minimum, maximum);
        ProgressBar1->show();
    };
    exportReport.value = [this](int value) { ProgressBar1->setValue(value); };
    // The answer is fixed at true: the export asks whether to go on, and this window uses the
    // question only to let events run.
    exportReport.goOn = [] {
        letWindowEventsRun();
        return true;
    };
    const int result = funBackUp(request, [this](const QString& text) {
        StatusBar1->showMessage(text);
        letWindowEventsRun();
    }, exportReport);
    // Done for each result, so the bar does not stay behind after a failure.
    ProgressBar1->hide();
    return result;
}

void frmDataBP::cmdEnd_Click() {
    // F10 comes here during a run as well, although the button is disabled then.
    if (m_running) return;
    unloadForm(this);
}
