/*
 * Runs the meet file's upgrade from inside the window's first showing and reports how it ended.
 * The run is synchronous, but its goOn callback lets events through, so the button, F10 and the
 * close box work meanwhile. They only clear gbUpdateRun and set m_closeAfterRun; the window itself
 * goes after the run has returned. Afterwards the meet file is opened and checked again, and that
 * check decides whether the upgrade stands or the old file is put back.
 */
#include "maintenance/frmDBUpDate.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "common/FontSubstitution.h"
#include "common/MeetAccess.h"
#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "maintenance/DBCheck.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/MeetUpgrade.h"
#include "platform/db/MeetConnection.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/MeetDatabase.h"
#include "shell/frmMain.h"

namespace {

// The window's size: its inner area, which holds the controls where they were laid out
// (the status bar at its bottom).
constexpr int kClientWidth = 5865;
// Sizes are in twips, 1440 to the inch: 5865 by 4470 is 391 by 298 pixels at 96 dpi.
constexpr int kClientHeight = 4470;
constexpr int kStatusHeight = 420;

QString captionOf(const QString& state) { return QStringLiteral("ファイルNo.") + gsUpdateNo + state; }

}  // namespace

frmDBUpDate::frmDBUpDate(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDBUpDate"));
    QFont font(substituteFontFamily(QStringLiteral("ＭＳ ゴシック")));
    font.setPointSizeF(9);
    setFont(font);
    setFixedSize(tw(kClientWidth), tw(kClientHeight));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twRect(270, 180, 3735, 2760));
    Command1 = new QPushButton(QStringLiteral("終了 (F10)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twRect(4275, 2340, 1365, 510));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(twRect(0, 3240, 5775, 375));
    ProgressBar1->setTextVisible(false);
    // A range of 0 to 0 would make Qt show the moving busy bar; 0 to 1 at value 0 shows an empty
    // one.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(twRect(0, kClientHeight - kStatusHeight, 5805, kStatusHeight));
    StatusBar1->setSizeGripEnabled(false);

    connect(Command1, &QPushButton::clicked, this, &frmDBUpDate::Command1_Click);
    new FormKeys(this, [this](int) {
        Command1_Click();
        return true;
    }, {Qt::Key_F10});
}

frmDBUpDate::~frmDBUpDate() { gbUpdateRun = false; }

void frmDBUpDate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        fixChildWindow(this, QPoint(0, 0));
    }
    // Later showings (after a box, or a click on the window) find the run done or going;
    // a window runs once.
    if (!gbUpdateRun && !m_started) {
        // Set before the run, which handles events and can therefore bring another show event here
        // while it is going on.
        m_started = true;
        runUpgrade();
    }
}

void frmDBUpDate::closeEvent(QCloseEvent* event) {
    gbUpdateRun = false;
    if (m_running) {
        // The upgrade stops before its next block; the run then reports and closes.
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmDBUpDate::Command1_Click() {
    // Clearing the flag is the whole request to stop: goOn returns it the next time the copy asks.
    gbUpdateRun = false;
    if (m_running) {
        m_closeAfterRun = true;
        return;
    }
    unloadForm(this);
}

void frmDBUpDate::runUpgrade() {
    gbUpdateRun = true;
    m_running = true;
    setCursor(Qt::WaitCursor);
    setWindowTitle(captionOf(QStringLiteral("にアップデート中…")));
    if (glMainForm)
        if (QWidget* restore = glMainForm->findForm(QStringLiteral("frmDataConv"))) glMainForm->closeForm(restore);

    // The job lives to the end of this function, since finish() has to be called on the same
    // object that ran the upgrade.
    MeetUpgrade job(gsMdbPath, QDir(gsAppPath).filePath(kMeetTemplateName));
    LayoutCopy::Report report;
    report.status = [this](const QString& text) { StatusBar1->showMessage(text); };
    // A maximum below the minimum is raised to it: 1 to 0 becomes 1 to 1.
    report.range = [this](int minimum, int maximum) { ProgressBar1->setRange(minimum, std::max(minimum, maximum)); };
    report.value = [this](int value) { ProgressBar1->setValue(value); };
    report.added = [this](const QString& line) { List1->addItem(line); };
    // Events are handled before the flag is read, so a click made just now already counts.
    report.goOn = [] {
        QCoreApplication::processEvents();
        return gbUpdateRun;
    };
    const UpgradeOutcome out = job.run(report);
    StatusBar1->clearMessage();
    unsetCursor();
    // From here on a close is no longer held back by closeEvent.
    m_running = false;

    if (out.result == UpgradeOutcome::Refused || out.result == UpgradeOutcome::Failed) {
        // Nothing was replaced; the window stays open until it is closed.
        if (out.result == UpgradeOutcome::Refused)
            MsgBox(upgradeRefusalText(out.refusal), vbOKOnly + vbExclamation);
        else
            MsgBox(QStringLiteral("[Err_Exitsub:%1]").arg(out.errorNumber) + out.error, vbOKOnly + vbCritical);
        if (m_closeAfterRun) closeAfterShowing();
        return;
    }
    // Upgraded, Current and Cancelled all arrive here, so it is the state of the file that selects
    // the ending, not the result code.
    if (reopenAndCheck()) {
        job.finish(true, nullptr);
        if (gbUpdateRun) MsgBox(QStringLiteral("レストア・コンバートが終了しました"), vbOKOnly + vbInformation);
        setWindowTitle(captionOf(QStringLiteral("にアップデートしました")));
        ProgressBar1->hide();
        if (m_closeAfterRun) closeAfterShowing();
        return;
    }
    // The program's own connection has to go first, because the old file can only be put back
    // while nobody has the new one open.
    closeMeet();
    QString error;
    const bool restored = job.finish(false, &error);
    // Inside the main window the frame is a separate widget; hiding only the form would leave an
    // empty frame behind the boxes.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
    MsgBox(QStringLiteral("アップロードに失敗しました"), vbOKOnly + vbCritical);
    if (!restored) MsgBox(error, vbOKOnly + vbCritical);
    closeAfterShowing();
}

void frmDBUpDate::closeAfterShowing() {
    // The run takes place while the window is being shown: it closes once the showing is over.
    QMetaObject::invokeMethod(this, [this] { unloadForm(this); }, Qt::QueuedConnection);
}

bool frmDBUpDate::reopenAndCheck() {
    // The check works on the opened meet, so a file that does not open counts as failed without
    // being checked.
    if (!funMDBOpen(gsMdbPath, false)) return false;
    return funDBCheck() == kDBCheckCurrent;
}
