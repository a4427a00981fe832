/*
 * Builds the import screen in code and runs the importers from it. A run is one synchronous call:
 * runImport picks the importer by tab and option and passes the screen itself as the sink, and the
 * importer calls back for progress, status, error lines and cancel. Events get in during a run
 * through cancelRequested, so m_running guards what the user could start meanwhile, and m_cancel
 * carries the wish to stop from the button to the importer. The error list doubles as the source
 * of the printout, which takes its lines from the list widget.
 */
#include "exchange/imports/frmDataInport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "common/MsgBox.h"
#include "common/Messages.h"
#include "platform/box/OutOfRoom.h"
#include "platform/text/NumericText.h"
#include "platform/text/TypedNumber.h"
#include "exchange/ExchangeForms.h"
#include "exchange/csv/CsvImport.h"
#include "exchange/imports/ImportErrorPrint.h"
#include "exchange/scmsys/ScmsysImport.h"
#include "platform/desktop/FileDialogs.h"
#include "platform/print/ReportTarget.h"
#include "report/ReportOutput.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"

frmDataInport::frmDataInport(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataInport"));
    setWindowTitle(QStringLiteral("SCMSYS・CSV取込"));
    setFont(QFont(kExchangeGothic, 9));
    // The window is 8310 x 8760 twips with its border and title bar.
    setFixedSize(tw(8310 - 120), tw(8760 - 450));
    buildControls();
    // The keys go through functionKey, which calls the same handlers as the buttons, so both ways
    // keep the same checks.
    new FormKeys(this, [this](int key) { return functionKey(key); },
                 {Qt::Key_F4, Qt::Key_F5, Qt::Key_F9, Qt::Key_F10});
    m_cancel = false;
}

void frmDataInport::buildControls() {
    SSTab1 = placed(new QTabWidget(this), 120, 90, 7920, 2625);
    auto* scmPage = new QWidget;
    auto* csvPage = new QWidget;
    SSTab1->addTab(scmPage, QStringLiteral("ＳＣＭＳＹＳ"));
    SSTab1->addTab(csvPage, QStringLiteral("ＣＳＶファイル"));
    // The places on the tabs are counted from the tab control's corner, above its pages.
    const int pageTop = SSTab1->tabBar()->sizeHint().height() * 15;
    // Places are in twips, 15 to a pixel. With a tab bar 20 pixels high pageTop is 300, so a frame
    // given at 360 lies at 60 on its page.
    auto onPage = [pageTop](auto* w, int left, int top, int width, int height) {
        return placed(w, left, top - pageTop, width, height);
    };

    auto* source = onPage(new QGroupBox(scmPage), 180, 360, 7545, 2115);
    placed(new QLabel(QStringLiteral("取込フォルダ"), source), 330, 300, 1815, 255);
    DirSCM = placed(new QLineEdit(QDir::homePath(), source), 330, 600, 4200, 300);
    DirSCM->setObjectName(QStringLiteral("DirSCM"));
    cmdDirSel = placedButton(source, QStringLiteral("フォルダ指定"), 330, 1020, 1365, 375);
    // The options stand in the source frame over the data-kind frame: held by it here.
    auto* kinds = placed(new QGroupBox(QStringLiteral("対象データ選択"), source), 4770, 510, 2115, 1455);
    // The first figure of each difference is the place on the tab, the second the frame's corner:
    // 5190 - 4770 puts the button 420 twips into the frame.
    OptSCM[0] = placed(new QRadioButton(QStringLiteral("選手データ"), kinds), 5190 - 4770, 960 - 510, 1455, 180);
    OptSCM[1] = placed(new QRadioButton(QStringLiteral("チームデータ"), kinds), 5190 - 4770, 1440 - 510, 1575, 180);
    OptSCM[0]->setChecked(true);

    // The CSV controls stand on the tab over the CSV frame: held by it here.
    auto* csv = onPage(new QGroupBox(csvPage), 180, 360, 7545, 2115);
    // Takes places counted on the tab and subtracts the CSV frame's corner (180, 360): the option
    // given at 585, 735 lands at 405, 375 inside the frame. A control moved to another parent
    // needs another offset.
    auto inCsv = [](auto* w, int left, int top, int width, int height) {
        return placed(w, left - 180, top - 360, width, height);
    };
    OptCsv[0] = inCsv(new QRadioButton(QStringLiteral("選手データ"), csv), 585, 735, 1935, 180);
    txtCSV[0] = inCsv(new QLineEdit(csv), 570, 1005, 5460, 270);
    txtCSV[0]->setObjectName(QStringLiteral("txtCSV0"));
    cmdFileSel[0] = placedButton(csv, QStringLiteral("ファイル指定"), 6090 - 180, 930 - 360, 1365, 375);
    OptCsv[1] = inCsv(new QRadioButton(QStringLiteral("チームデータ"), csv), 585, 1575, 1815, 180);
    txtCSV[1] = inCsv(new QLineEdit(csv), 570, 1815, 5460, 270);
    txtCSV[1]->setObjectName(QStringLiteral("txtCSV1"));
    cmdFileSel[1] = placedButton(csv, QStringLiteral("ファイル指定"), 6090 - 180, 1740 - 360, 1365, 375);
    // Checked before the signals are connected further down, so optCsvChosen does not run while
    // the screen is still being built.
    OptCsv[0]->setChecked(true);

    OptIO[1] = placed(new QRadioButton(QStringLiteral("先頭の登録Ｎｏを指定し空きを詰めて入力"), this), 360, 2790, 3735, 375);
    OptIO[2] = placed(new QRadioButton(QStringLiteral("データ・フロッピーの登録Ｎｏ．のまま入力"), this), 360, 3240, 3735, 375);
    OptIO[1]->setChecked(true);
    Label2 = placed(new QLabel(QStringLiteral("先頭の登録Ｎｏ"), this), 4230, 2865, 1215, 255);
    txtNo = placed(new QLineEdit(QStringLiteral("1"), this), 5475, 2790, 720, 375);
    txtNo->setObjectName(QStringLiteral("txtNo"));
    txtNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtNo->setFont(QFont(kExchangeGothic, 12));
    keepToRoom(txtNo, 5);

    errorFrame = placed(new QGroupBox(QStringLiteral("エラーリスト"), this), 120, 3690, 6045, 3555);
    QFont frameFont(kExchangePGothic, 9);
    frameFont.setBold(true);
    errorFrame->setFont(frameFont);
    Label4 = new QLabel(QStringLiteral("   　　元Ｎｏ　　新Ｎｏ　　　　　　　  内容"), errorFrame);
    Label4->setFont(QFont(kExchangeGothic, 9));
    placed(Label4, 240, 240, 3375, 200);
    // The list stands over the error-list frame: held by it here.
    List1 = placed(new QListWidget(errorFrame), 240 - 120, 4140 - 3690, 5775, 2940);
    List1->setFont(QFont(kExchangeGothic, 9));
    // A message is never cut: a long one wraps onto the lines below it.
    List1->setWordWrap(true);
    List1->setTextElideMode(Qt::ElideNone);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setResizeMode(QListView::Adjust);

    cmdRead = placedButton(this, QStringLiteral("実行 (F5)"), 6420, 3810, 1365, 510);
    cmdWrite = placedButton(this, QStringLiteral("印刷 (F4)"), 6435, 4770, 1365, 510);
    CmdCancel = placedButton(this, QStringLiteral("中止 (F9)"), 6420, 5730, 1365, 510);
    Command3 = placedButton(this, QStringLiteral("終了 (F10)"), 6420, 6690, 1365, 510);

    Label1 = placed(new QLabel(this), 120, 7350, 3615, 375);
    Label1->setFrameShape(QFrame::Box);
    QFont statusFont(kExchangePGothic, 12);
    statusFont.setBold(true);
    Label1->setFont(statusFont);
    PrgBar = placed(new QProgressBar(this), 120, 7830, 6015, 375);
    PrgBar->setRange(0, 100);
    PrgBar->setValue(0);
    PrgBar->setTextVisible(false);

    // Each pair is one choice; its own group, as radio buttons in frames below the same
    // window would otherwise count as one set.
    for (QRadioButton** pair : {&OptSCM[0], &OptCsv[0], &OptIO[1]}) {
        // The group enforces the single choice within its pair. OptIO joins at index 1, as its
        // element 0 stays null; pair[0] and pair[1] are then OptIO[1] and OptIO[2].
        auto* group = new QButtonGroup(this);
        group->addButton(pair[0]);
        group->addButton(pair[1]);
    }

    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { resetProgress(); });
    for (int i = 0; i < 2; ++i) {
        connect(OptSCM[i], &QRadioButton::clicked, this, [this] { resetProgress(); });
        // toggled also fires when code checks the button, as cmdFileSel_Click does, which clicked
        // would not. It fires for the button going off as well, so only the one going on acts.
        connect(OptCsv[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optCsvChosen(i);
        });
        // The handler expects the indexes 3 and 4 and takes the 3 off again to reach the option
        // and the path box.
        connect(cmdFileSel[i], &QPushButton::clicked, this, [this, i] { cmdFileSel_Click(i + 3); });
    }
    connect(cmdDirSel, &QPushButton::clicked, this, &frmDataInport::cmdDirSel_Click);
    connect(cmdRead, &QPushButton::clicked, this, &frmDataInport::cmdRead_Click);
    connect(cmdWrite, &QPushButton::clicked, this, &frmDataInport::cmdWrite_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmDataInport::CmdCancel_Click);
    connect(Command3, &QPushButton::clicked, this, &frmDataInport::Command3_Click);
}

void frmDataInport::resetProgress() {
    Label1->clear();
    PrgBar->setValue(0);
}

// With two boxes 1 - index is the other one: choosing option 0 empties txtCSV[1].
void frmDataInport::optCsvChosen(int index) {
    resetProgress();
    // Only one CSV file is named at a time.
    txtCSV[1 - index]->clear();
}

// The four keys count as handled even when their button is disabled, so they do nothing during a
// run. F9 needs no such test, since CmdCancel_Click ignores a call without a run.
bool frmDataInport::functionKey(int key) {
    switch (key) {
    case Qt::Key_F4:
        if (cmdWrite->isEnabled()) cmdWrite_Click();
        return true;
    case Qt::Key_F5:
        if (cmdRead->isEnabled()) cmdRead_Click();
        return true;
    case Qt::Key_F9:
        CmdCancel_Click();
        return true;
    case Qt::Key_F10:
        if (Command3->isEnabled()) Command3_Click();
        return true;
    }
    return false;
}

void frmDataInport::cmdFileSel_Click(int index) {
    const QString chosen = chooseOpenFile(this, QStringLiteral("ファイル選択"), m_lastFile,
                                          QStringLiteral("テキスト ファイル (*.txt *.csv);;すべてのファイル (*.*)"));
    if (!chosen.isEmpty()) m_lastFile = QDir::toNativeSeparators(chosen);
    const int i = index - 3;
    // The option comes before the path: switching it on empties the other box through
    // optCsvChosen, and the path then goes into the box that belongs to the option.
    OptCsv[i]->setChecked(true);
    txtCSV[i]->setText(m_lastFile);
}

void frmDataInport::cmdDirSel_Click() {
    // The dialog gets the folder now in the box; an empty answer leaves that folder in place.
    const QString chosen = chooseFolder(this, QStringLiteral("フォルダ選択"), DirSCM->text());
    if (!chosen.isEmpty()) DirSCM->setText(QDir::toNativeSeparators(chosen));
}

// Tab 0 is SCMSYS, the other one CSV; within a tab the first option means swimmers and the second
// teams. runImport makes its choice by the same tests, so a new kind of import must be added in
// both.
QString frmDataInport::importName() const {
    if (SSTab1->currentIndex() == 0)
        return OptSCM[0]->isChecked() ? QStringLiteral("ＳＣＭ選手取り込み") : QStringLiteral("ＳＣＭチーム取り込み");
    return OptCsv[0]->isChecked() ? QStringLiteral("ＣＳＶ選手取り込み") : QStringLiteral("ＣＳＶチーム取り込み");
}

// Clears the last run's list and bar, then checks the start number before anything is imported.
// With the option to keep the file's numbers firstNumber stays empty, which is how the importers
// are told not to renumber.
void frmDataInport::cmdRead_Click() {
    if (m_running) return;
    PrgBar->setValue(0);
    List1->clear();
    std::optional<qint64> firstNumber;
    if (OptIO[1]->isChecked()) {
        const QString typed = typedNumberText(txtNo->text());
        if (!isNumeric(typed)) {
            MsgBox(QStringLiteral("先頭の登録Ｎｏは数値で入力して下さい"), vbInformation);
            return;
        }
        // A text may be numeric and still be no start number, so this second test has its own
        // message.
        firstNumber = importStartNumber(typed);
        if (!firstNumber) {
            MsgBox(QStringLiteral("先頭の登録Ｎｏは1～99999の整数で入力して下さい"), vbInformation);
            return;
        }
    }
    runImport(firstNumber);
}

// Returns when the importer does, so the lines after the call are the end of the run. The old
// cancel must be cleared first, or a stop asked for in the previous run would end this one at its
// first pause.
void frmDataInport::runImport(std::optional<qint64> firstNumber) {
    m_cancel = false;
    m_running = true;
    for (QPushButton* b : {cmdRead, cmdWrite, Command3}) b->setEnabled(false);
    ImportRunOptions options;
    options.firstNumber = firstNumber;
    // Without a date set from outside, the options keep their own default for today.
    if (m_today.isValid()) options.today = m_today;
    if (SSTab1->currentIndex() == 0) {
        if (OptSCM[0]->isChecked()) subScmSensyuInport(DirSCM->text(), *this, options);
        else subScmTeamInport(DirSCM->text(), *this, options);
    } else {
        if (OptCsv[0]->isChecked()) subCsvSensyuInport(txtCSV[0]->text(), *this, options);
        else subCsvTeamInport(txtCSV[1]->text(), *this, options);
    }
    for (QPushButton* b : {cmdRead, cmdWrite, Command3}) b->setEnabled(true);
    m_running = false;
}

void frmDataInport::CmdCancel_Click() {
    // The run stops at its next pause; the buttons come back when it has returned.
    if (m_running) m_cancel = true;
}

// Prints the lines as they stand in the list. Each way out leaves the status line cleared or
// telling the result, so the printing message does not linger.
void frmDataInport::cmdWrite_Click() {
    if (m_running) return;
    const QString name = importName();
    if (List1->count() == 0) {
        MsgBox(QStringLiteral("印刷するデータがありません"), vbInformation);
        return;
    }
    PrgBar->setValue(0);
    Label1->setText(QStringLiteral("印刷中‥‥‥"));
    List1->setCurrentRow(0);
    std::unique_ptr<ReportTarget> target =
        openReportTarget(this, name + QStringLiteral("エラーリスト"), name + QStringLiteral("エラーリスト"));
    // No target means there is nothing to print to, so the status is cleared and the list stays
    // for another try.
    if (!target) {
        Label1->clear();
        return;
    }
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i) lines << List1->item(i)->text();
    // A negative result is a printout that was not completed; only a completed one reaches the
    // success message and tellReportWritten.
    if (ERR_Print(*target, name, lines) < 0) {
        showTrappedError(QStringLiteral("ERR_Print"), 0, QStringLiteral("印刷を完了できませんでした。"));
        Label1->clear();
        return;
    }
    Label1->setText(QStringLiteral("印刷が完了しました"));
    tellReportWritten(*target);
}

void frmDataInport::Command3_Click() {
    if (!m_running) closeScreen(this);
}

void frmDataInport::setProgressMaximum(qint64 maximum) { setBarMaximum(PrgBar, maximum); }

// The importers count in qint64 while a QProgressBar holds int, so value and maximum both go
// through the bar helpers and not straight to the widget.
void frmDataInport::setProgress(qint64 value) { setBarValue(PrgBar, value); }

void frmDataInport::setStatus(const QString& text) { Label1->setText(text); }

void frmDataInport::addError(const ImportError& error) { List1->addItem(importErrorLine(error)); }

// The order matters: processEvents delivers a waiting click on Cancel, the pause hook may ask for
// a stop too, and the flag is read last so that either one counts at this same pause. Other events
// are handled here as well, so handlers can run in the middle of an import.
bool frmDataInport::cancelRequested() {
    QApplication::processEvents();
    if (m_onPause) m_onPause();
    return m_cancel;
}

// The importer still holds a reference to this screen as its sink, so the window has to outlast
// the run; the user must cancel and let it return first.
void frmDataInport::closeEvent(QCloseEvent* event) {
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Qt sends this event whenever the window is shown again. The flag keeps a window that is already
// hooked from being placed a second time.
void frmDataInport::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_activationHooked) fixChildWindow(this, QPoint(0, 0));
    hookChildActivation(this, m_activationHooked);
}
