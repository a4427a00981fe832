/*
 * Runs one restore or conversion at a time from a window that cannot be closed until it ends. The
 * constructor puts the database folder in gsDbPath and lists its numbers. CmdExit_Click guards the
 * run; run() checks the chosen number, sets gsMdbPath and gbRemovable, installs the file by one of
 * two routes and opens it. The opened meet is then checked: a current one ends the window with a
 * message, and any other result closes the meet and hands over to frmDBUpDate.
 */
#include "maintenance/frmDataConv.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "common/DriveList.h"
#include "common/FolderList.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "exchange/ExportTarget.h"
#include "maintenance/MaintenanceWindow.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupVolumes.h"
#include "maintenance/DBCheck.h"
#include "maintenance/DataBackup.h"
#include "maintenance/DataRestore.h"
#include "maintenance/MaintenanceMeetList.h"
#include "maintenance/MeetFileWork.h"
#include "platform/file/JobWorkFolder.h"
#include "maintenance/MeetUpgrade.h"
#include "platform/profile/ProfileFile.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/MeetDatabase.h"
#include "shell/MeetFiles.h"
#include "shell/frmMain.h"

namespace {

const QString kCaption = QStringLiteral("レストア・コンバート");
const QString kChooseNumber = QStringLiteral("（未登録）の大会番号を選択してください。");

// Sizes are in twips, 1440 to the inch: at 96 dpi, 15 to the pixel, the width of 10155 makes 677
// pixels.
constexpr int kWidth = 10155;
constexpr int kHeight = 6660;
constexpr int kStatusHeight = 420;

}  // namespace

frmDataConv::frmDataConv(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataConv"));
    setWindowTitle(kCaption);
    sizeMaintenanceWindow(this, kWidth, kHeight);
    buildControls();
    new FormKeys(this, [this](int key) {
        // CmdExit is the run button (実行) and CmdEnd the one that closes. The keys call the
        // handlers directly, so disabling the buttons does not stop F5 or F10: each handler has to
        // test m_running itself.
        if (key == Qt::Key_F5) CmdExit_Click();
        if (key == Qt::Key_F10) CmdEnd_Click();
        return true;
    }, {Qt::Key_F5, Qt::Key_F10});
    // Form_Load.
    gsDbPath = databaseFolderSetting();
    // gsDbPath must be set by now, because the list is made from that folder.
    funListUpAll();
    if (glMainForm) glMainForm->setWindowTitle(gsWinTitle);
}

void frmDataConv::buildControls() {
    lblFileName = twLabel(this, QStringLiteral("復元先大会番号"), 240, 150);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lstList = new QListWidget(this);
    lstList->setObjectName(QStringLiteral("lstList"));
    lstList->setGeometry(twRect(240, 420, 4935, 4680));

    OptFile[1] = new QRadioButton(QStringLiteral("バックアップファイル"), this);
    OptFile[1]->setObjectName(QStringLiteral("OptFile1"));
    OptFile[1]->setGeometry(twRect(5400, 150, 2400, 330));
    // Both options have this window as parent, so Qt keeps just one of them checked. run()
    // therefore tests OptFile[1] alone and takes the other case as a conversion.
    OptFile[1]->setChecked(true);
    OptFile[2] = new QRadioButton(QStringLiteral("ファイル変換"), this);
    OptFile[2]->setObjectName(QStringLiteral("OptFile2"));
    OptFile[2]->setGeometry(twRect(7920, 150, 1935, 330));

    lblDriveName = twLabel(this, QStringLiteral("ドライブ"), 5400, 600);
    lblDriveName->setObjectName(QStringLiteral("lblDriveName"));
    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(twRect(5400, 870, 4455, 345));
    lblFoldname = twLabel(this, QStringLiteral("フォルダ"), 5400, 1320);
    lblFoldname->setObjectName(QStringLiteral("lblFoldname"));
    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(twRect(5400, 1590, 4455, 3510));
    connectDriveToFolders(Drive1, Dir1);

    CmdExit = new QPushButton(QStringLiteral("実行 (F5)"), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setGeometry(twRect(6840, 5280, 1455, 510));
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));
    CmdEnd->setGeometry(twRect(8400, 5280, 1455, 510));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    connect(CmdExit, &QPushButton::clicked, this, &frmDataConv::CmdExit_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmDataConv::CmdEnd_Click);
}

void frmDataConv::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Form_Activate.
    StatusBar1->showMessage(kChooseNumber);
    // Placing is done on the first show only; the message above is set again at each show.
    if (m_placed) return;
    m_placed = true;
    placeMaintenanceWindow(this, kWidth, kHeight);
    // The bar is measured from the window's own height and width, so this has to follow the
    // placing.
    StatusBar1->setGeometry(0, height() - tw(kStatusHeight), width(), tw(kStatusHeight));
}

void frmDataConv::closeEvent(QCloseEvent* event) {
    // While m_running is set, run() is still on the call stack and goes on using these controls,
    // so the close is refused.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmDataConv::funListUpAll() { return listMeetsOfFolder(lstList, gsDbPath, true); }

QString frmDataConv::chosenNumber() const {
    const QList<QListWidgetItem*> selected = lstList->selectedItems();
    // The number is the first two characters of the entry, so entry texts have to begin with it.
    // No selection gives an empty string.
    return selected.isEmpty() ? QString() : selected.front()->text().left(2);
}

bool frmDataConv::chosenNumberFree() const {
    // An empty choice would convert to 0 and test number 0, so run() and showInstalledMeet() rule
    // it out before they come here.
    return !QFileInfo::exists(profile::resolveFileName(meetFilePath(gsDbPath, chosenNumber().toInt())));
}

bool frmDataConv::funEmptyNoCheck() {
    if (chosenNumberFree()) return true;
    MsgBox(QStringLiteral("空いてる番号を選択して下さい"), vbInformation);
    return false;
}

bool frmDataConv::funRestoreRun() {
    const QString source = Dir1->selectedPath();
    // The set as the question shows it: the restore takes this set or none.
    const BackupSetReading shown(funBupIniPath(source));
    if (!shown.found()) {
        tellNoBackupSet(source);
        return false;
    }
    // Going through an integer drops the padding: "07" becomes " 7" in the question.
    const QString number = QStringLiteral(" %1").arg(chosenNumber().toInt());
    QString text = funMsgMake(QStringLiteral("%$データベースNo [%]"), backupSetInfoText(shown), number);
    const QString folder = QDir::toNativeSeparators(source.endsWith(u'/') ? source : source + u'/');
    text = funMsgMake(QStringLiteral("データベースNo% に % からバックアップデータを復元します。$よろしいですか？$$%"), number,
                      folder, text);
    if (MsgBox(text, vbOKCancel + vbQuestion, QStringLiteral("データベース復元")) != vbOK) return false;
    StatusBar1->showMessage(QStringLiteral("データベース復元中‥‥"));
    letWindowEventsRun();
    // run() has already filled gsMdbPath and gbRemovable for this call. Any result but
    // kRestoreInstalled counts as not restored.
    const int result = funBackupRestore(source, gsMdbPath, gbRemovable, &shown);
    StatusBar1->clearMessage();
    return result == kRestoreInstalled;
}

void frmDataConv::CmdExit_Click() {
    if (m_running) return;
    // Set before anything else, because the run lets window events through midway and a second F5
    // would otherwise start a run inside the first.
    m_running = true;
    CmdExit->setEnabled(false);
    CmdEnd->setEnabled(false);
    bool installed = false;
    {
        BusyPointer busy;
        installed = run();
    }
    // Cleared before CmdEnd_Click is called below, which returns at once while m_running is set
    // and would leave the window open.
    m_running = false;
    CmdExit->setEnabled(true);
    CmdEnd->setEnabled(true);
    if (!installed) {
        // A run that stopped after putting the meet file in place (its opening failed).
        showInstalledMeet();
        return;
    }
    // Taken while the list still exists: CmdEnd_Click unloads the window further down.
    gsUpdateNo = chosenNumber();
    const int check = checkMeet();
    if (check == kDBCheckCurrent) {
        showInstalledMeet();
        MsgBox(QStringLiteral("レストア・コンバートが終了しました"), vbInformation);
        CmdEnd_Click();
        return;
    }
    // A meet of an older layout is upgraded by the upgrade window, which needs it alone.
    closeMeet();
    CmdEnd_Click();
    if (glMainForm) glMainForm->showForm(QStringLiteral("frmDBUpDate"));
}

void frmDataConv::showInstalledMeet() {
    const QList<QListWidgetItem*> selected = lstList->selectedItems();
    // After a refused question or a failed check the number still has no file, and its entry stays
    // as it is.
    if (selected.isEmpty() || chosenNumberFree()) return;
    const int number = chosenNumber().toInt();
    const QString path = profile::resolveFileName(meetFilePath(gsDbPath, number));
    // One path goes in, so the front summary is the one wanted. When meetListEntry gives no text,
    // the old entry stays.
    if (const std::optional<QString> entry = meetListEntry(number, readMeetSummaries({path}).front()))
        selected.front()->setText(*entry);
}

bool frmDataConv::run() {
    if (chosenNumber().isEmpty()) {
        MsgBox(kChooseNumber, vbExclamation);
        return false;
    }
    if (!funEmptyNoCheck()) return false;
    // Set only after the number has proved free, and before either route, since both write to
    // gsMdbPath.
    gsMdbPath = meetFilePath(gsDbPath, chosenNumber().toInt());
    gbRemovable = isRemovableFolder(Dir1->selectedPath());
    if (OptFile[1]->isChecked()) {
        if (!funRestoreRun()) return false;
    } else if (convertOlderFile(Dir1->selectedPath(), gsMdbPath) != kRestoreInstalled) {
        return false;
    }
    StatusBar1->clearMessage();
    letWindowEventsRun();
    // False here means that the file is in place but did not open, which is why CmdExit_Click
    // refreshes the entry even after a false result.
    return funMDBOpen(gsMdbPath, false);
}

void frmDataConv::CmdEnd_Click() {
    if (m_running) return;
    unloadForm(this);
    // What a killed backup or restore left in the temporary folder goes; what a job of
    // this machine is using stays.
    JobWorkFolder::clearLeftovers(funTempFolder(), kBackupWorkStem);
}
