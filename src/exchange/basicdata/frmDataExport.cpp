/*
 * Lets the user write and read record files in the upper frame and basic-data files in the lower
 * one. Buttons and function keys lead to the same handlers, which refuse to start while another
 * job runs or the jobs are switched off, check the choices, ask their questions and only then call
 * the export or import functions. The form passes itself to the longer jobs as their progress
 * display. The flag m_running spans a whole handler, questions included, and also keeps the window
 * from closing. A job that ends well puts the status line back to its resting text before the
 * closing message.
 */
#include "exchange/basicdata/frmDataExport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/RemovableTarget.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "exchange/ExchangeForms.h"
#include "exchange/ExportTarget.h"
#include "exchange/basicdata/BasicDataExport.h"
#include "exchange/basicdata/BasicDataImport.h"
#include "exchange/records/RecordChoices.h"
#include "exchange/records/RecordUpdate.h"
#include "platform/db/DbError.h"
#include "platform/desktop/FileDialogs.h"
#include "report/ReportOutput.h"
#include "platform/volume/Volume.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"

namespace {

// Follows directly on the record word, as in "新記録" + "データの更新をします。…", so it must begin with データ.
const QString kBackupQuestion = QStringLiteral("データの更新をします。既存のデータを保持する場合は先に\r\nバックアップを行ってください");

// The frames' captions are bold, what stands in them is not.
QFont gothic(bool bold = false) {
    QFont f(kExchangeGothic, 9);
    f.setBold(bold);
    return f;
}

// The kind of record file the option names: "新記録" or "標準記録".
QString recordWord(bool standards) { return standards ? QStringLiteral("標準記録") : QStringLiteral("新記録"); }

}  // namespace

frmDataExport::frmDataExport(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataExport"));
    setWindowTitle(QStringLiteral("基本情報入出力"));
    setFont(QFont(kExchangeGothic, 9));
    // The window is 8895 x 7500 twips with its border and title bar.
    setFixedSize(tw(8895 - 120), tw(7500 - 450));
    // The frames come before the connections below: buildRecordFrame checks the first option,
    // which must not yet reach kindChanged.
    buildRecordFrame();
    buildBasicFrame();
    ProgressBar1 = placed(new QProgressBar(this), 225, 6030, 6120, 375);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setVisible(false);
    CmdEnd = placedButton(this, QStringLiteral("終了 (F10)"), 6750, 5940, 1365, 510);
    Label4 = placed(new QLabel(kExchangeResting, this), 240, 6600, 8055, 255);
    Label4->setFrameShape(QFrame::Box);
    Label4->setFont(QFont(kExchangeGothic, 9));
    QPalette blue = Label4->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(blue);

    connect(CmdFile, &QPushButton::clicked, this, &frmDataExport::CmdFile_Click);
    connect(CmdSave1, &QPushButton::clicked, this, &frmDataExport::CmdSave1_Click);
    connect(CmdLoad1, &QPushButton::clicked, this, &frmDataExport::CmdLoad1_Click);
    connect(CmdReLoad, &QPushButton::clicked, this, &frmDataExport::CmdReLoad_Click);
    connect(CmdSave2, &QPushButton::clicked, this, &frmDataExport::CmdSave2_Click);
    connect(CmdLoad2, &QPushButton::clicked, this, &frmDataExport::CmdLoad2_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmDataExport::CmdEnd_Click);
    connect(Drive1, &QPushButton::clicked, this, &frmDataExport::Drive1_Click);
    // QComboBox::activated comes only from the user's choice, not from clear or setCurrentIndex,
    // so fillGroups has to call kindChanged itself.
    connect(CmbShu, qOverload<int>(&QComboBox::activated), this, [this] { kindChanged(); });
    // Changing the option toggles two buttons, one off and one on; reacting to the one switched on
    // fills the list once.
    for (QRadioButton* o : optTime)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) kindChanged();
        });
    // The six keys listed here are the ones functionKey has a case for; a new key needs both.
    new FormKeys(this, [this](int key) { return functionKey(key); },
                 {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F10});
    // Comes last because it fills the combo boxes and may disable the buttons, which must all
    // exist by then.
    Form_Load();
}

void frmDataExport::buildRecordFrame() {
    Frame3 = placed(new QGroupBox(QStringLiteral("新記録データ"), this), 225, 180, 8055, 2055);
    Frame3->setFont(gothic(true));
    // Children of the frame would inherit its bold caption font, so each gets the plain one set
    // explicitly.
    const auto inFrame = [](auto* w) {
        w->setFont(gothic());
        return w;
    };
    // The labels end where the control under them begins (their text is shorter than the box).
    placed(inFrame(new QLabel(QStringLiteral("ファイル名"), Frame3)), 150, 240, 2295, 465 - 240);
    txtFile = placed(inFrame(new QLineEdit(Frame3)), 135, 465, 3255, 270);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    CmdFile = placedButton(Frame3, QStringLiteral("ファイル指定"), 3495, 405, 1365, 375);
    optTime[0] = placed(inFrame(new QRadioButton(QStringLiteral("新記録"), Frame3)), 120, 960, 1215, 180);
    optTime[1] = placed(inFrame(new QRadioButton(QStringLiteral("標準記録"), Frame3)), 1320, 960, 1215, 180);
    placed(inFrame(new QLabel(QStringLiteral("該当種類"), Frame3)), 120, 1320, 1575, 1545 - 1320);
    CmbShu = placed(inFrame(new QComboBox(Frame3)), 135, 1545, 1935, 300);
    placed(inFrame(new QLabel(QStringLiteral("該当区分"), Frame3)), 2280, 1320, 975, 1545 - 1320);
    CmbKubun = placed(inFrame(new QComboBox(Frame3)), 2295, 1545, 1500, 300);
    CmdReLoad = placedButton(Frame3, QStringLiteral("更新 (F5)"), 4905, 1305, 1365, 510);
    CmdSave1 = placedButton(Frame3, QStringLiteral("出力 (F1)"), 6495, 450, 1365, 510);
    CmdLoad1 = placedButton(Frame3, QStringLiteral("取込 (F2)"), 6495, 1305, 1365, 510);
    for (QPushButton* b : {CmdFile, CmdReLoad, CmdSave1, CmdLoad1}) b->setFont(gothic());
    optTime[0]->setChecked(true);
    // The group is exclusive by default and one option is already checked, so optTime[1] alone
    // tells which of the two is chosen.
    auto* group = new QButtonGroup(this);
    group->addButton(optTime[0]);
    group->addButton(optTime[1]);
}

void frmDataExport::buildBasicFrame() {
    Frame1 = placed(new QGroupBox(QStringLiteral("基本データ"), this), 240, 2520, 8055, 3225);
    Frame1->setFont(gothic(true));
    // The drive and folder lists: the folder with its chooser, and its files.
    Dir1 = placed(new QLineEdit(QDir::toNativeSeparators(QDir::homePath()), Frame1), 120, 360, 2925, 300);
    // The folder changes only through Drive1_Click, which also refreshes the file list.
    Dir1->setReadOnly(true);
    Dir1->setFont(gothic());
    Drive1 = placedButton(Frame1, QStringLiteral("･･･"), 3075, 360, 390, 300);
    File1 = placed(new QListWidget(Frame1), 150, 840, 3360, 2190);
    File1->setFont(gothic());
    // The list only shows what the folder holds; no job reads a selection from it.
    File1->setFocusPolicy(Qt::NoFocus);
    struct Box {
        int index;
        const char16_t* caption;
        int top, width;
    };
    // The rows go from top to bottom of the frame and are not in kind order: 1, 6, 7, 2, 3, 4, 5.
    const Box boxes[] = {{1, u"大会プログラムデータ", 405, 2055}, {6, u"クラス", 780, 975}, {7, u"ポイント", 1170, 1095},
                         {2, u"選手・エントリーデータ", 1545, 2175}, {3, u"チーム", 1935, 1095},
                         {4, u"地域団体名", 2310, 1455}, {5, u"所属名", 2700, 1095}};
    for (const Box& b : boxes) {
        QCheckBox* box = new QCheckBox(QString::fromUtf16(b.caption), Frame1);
        QFont plain = QApplication::font();  // the window's default font
        plain.setBold(false);
        box->setFont(plain);
        placed(box, 3960, b.top, b.width, 255);
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());  // the caption whole
        // Stored under the kind number and not the place on the screen, which is what lets
        // tickedKinds walk from 1 to 7.
        ChkList[b.index] = box;
    }
    CmdSave2 = placedButton(Frame1, QStringLiteral("出力 (F3)"), 6495, 1440, 1365, 510);
    CmdLoad2 = placedButton(Frame1, QStringLiteral("取込 (F4)"), 6495, 2385, 1365, 510);
    for (QPushButton* b : {Drive1, CmdSave2, CmdLoad2}) b->setFont(gothic());
    showFiles();
}

// ---------------------------------------------------------------- opening

void frmDataExport::Form_Load() {
    // Group 0 is asked for first; where there is none, the first in the list is taken. When the
    // lists cannot be read the window still opens, with only the file and folder choosers and the
    // end button left usable.
    const bool loaded = runTrapped(QStringLiteral("Form_Load"), [&] { fillGroups(0); });
    if (!loaded) {
        enableJobs(false);
        return;
    }
    // Without the meet settings (a damaged meet) nothing can be run.
    if (!funGetGameSetting(mGameSet)) enableJobs(false);
}

// Rebuilds the group list and keeps the group with the number given. If it is gone, findData
// returns -1 and the first entry is taken. A failing read throws to the caller, so both callers
// wrap this in runTrapped; CmbShu is then already empty, and recordChoice yields nothing.
void frmDataExport::fillGroups(qint32 keep) {
    CmbShu->clear();
    for (const RecordChoice& g : recordGroupChoices()) CmbShu->addItem(g.text, g.number);
    const int at = CmbShu->findData(keep);
    CmbShu->setCurrentIndex(at >= 0 ? at : 0);
    kindChanged();
}

// An empty group list has the current index -1, and then there is no group to list kinds for.
void frmDataExport::kindChanged() {
    if (CmbShu->currentIndex() >= 0) CmbNameSet(CmbShu->currentData().toInt());
}

// The list depends on the group and on the record option, so a change of either ends up here. An
// error while reading is trapped and leaves the list empty, after which CmdSave1_Click asks for a
// choice instead of exporting.
void frmDataExport::CmbNameSet(qint32 group) {
    CmbKubun->clear();
    runTrapped(QStringLiteral("CmbNameSet"), [&] {
        for (const RecordChoice& k : recordKindChoices(group, optTime[1]->isChecked())) CmbKubun->addItem(k.text, k.number);
    });
    if (CmbKubun->count() > 0) CmbKubun->setCurrentIndex(0);
}

// The flag repeats the buttons' state for the handlers, which test it themselves and do not rely
// on the button alone. CmdFile, Drive1 and CmdEnd are not touched, so the window can still be
// left.
void frmDataExport::enableJobs(bool enabled) {
    m_jobsEnabled = enabled;
    for (QPushButton* b : {CmdSave1, CmdLoad1, CmdReLoad, CmdSave2, CmdLoad2}) b->setEnabled(enabled);
}

// ---------------------------------------------------------------- keys and small events

bool frmDataExport::functionKey(int key) {
    // Calls the handler directly, without a click, so the button's enabled state has to be tested
    // here. The key counts as handled even when the button is disabled.
    const auto run = [](QPushButton* button, void (frmDataExport::*handler)(), frmDataExport* form) {
        if (button->isEnabled()) (form->*handler)();
        return true;
    };
    switch (key) {
    case Qt::Key_F1: return run(CmdSave1, &frmDataExport::CmdSave1_Click, this);
    case Qt::Key_F2: return run(CmdLoad1, &frmDataExport::CmdLoad1_Click, this);
    case Qt::Key_F3: return run(CmdSave2, &frmDataExport::CmdSave2_Click, this);
    case Qt::Key_F4: return run(CmdLoad2, &frmDataExport::CmdLoad2_Click, this);
    case Qt::Key_F5: return run(CmdReLoad, &frmDataExport::CmdReLoad_Click, this);
    case Qt::Key_F10: CmdEnd_Click(); return true;
    }
    return false;
}

bool frmDataExport::funFileTypeCheck() const { return recordFileNameAccepted(txtFile->text()); }

// Returns nothing unless both lists have a current entry. The export refuses such a result, while
// CmdLoad1_Click hands it on to the import as it is.
std::optional<RecordFileChoice> frmDataExport::recordChoice() const {
    if (CmbShu->currentIndex() < 0 || CmbKubun->currentIndex() < 0) return std::nullopt;
    RecordFileChoice c;
    c.standards = optTime[1]->isChecked();
    c.group = CmbShu->currentData().toInt();
    c.number = CmbKubun->currentData().toInt();
    c.groupText = CmbShu->currentText();
    c.kindText = CmbKubun->currentText();
    return c;
}

// The kinds come out in ascending order, whatever order they were ticked in. An empty result means
// nothing is ticked, which both basic-data handlers refuse.
std::vector<int> frmDataExport::tickedKinds() const {
    std::vector<int> kinds;
    for (int k = 1; k <= 7; ++k)
        if (ChkList[k]->isChecked()) kinds.push_back(k);
    return kinds;
}

// The box shows the platform's separators while Qt's file classes work with slashes: on Windows
// "C:\Meet" becomes "C:/Meet".
QString frmDataExport::folder() const { return QDir::fromNativeSeparators(Dir1->text().trimmed()); }

void frmDataExport::CmdFile_Click() {
    const QString current = QDir::fromNativeSeparators(txtFile->text().trimmed());
    // The dialog starts in the folder of the file already named: "C:/Meet/a.txt" gives "C:/Meet".
    // An empty or relative name gives the home folder.
    const QString start = current.isEmpty() || !QDir::isAbsolutePath(current) ? QDir::homePath()
                                                                              : QFileInfo(current).absolutePath();
    const QString chosen = chooseAnyFile(this, QStringLiteral("ファイル選択"), QDir(start).filePath(QStringLiteral("NewRecord01")),
                                         QStringLiteral("テキスト ファイル (*.txt);;すべてのファイル (*.*)"));
    // Cancel keeps what the box held.
    if (!chosen.isEmpty()) txtFile->setText(QDir::toNativeSeparators(chosen));
}

void frmDataExport::Drive1_Click() {
    // A drive whose medium is out is asked for; Cancel keeps the folder as it was.
    const QString chosen = chooseOutputFolder(this, folder());
    if (chosen.isEmpty()) return;
    Dir1->setText(QDir::toNativeSeparators(chosen));
    showFiles();
}

void frmDataExport::showFiles() {
    File1->clear();
    // An empty path must not reach QDir, which would take it as the program's current directory
    // and list that.
    if (!folder().isEmpty()) File1->addItems(QDir(folder()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// Called where a job's text should vanish. After a failed import or update it is left out on
// purpose, so that the failure text stays on the status line.
void frmDataExport::rest() {
    setProgressVisible(false);
    setStatus(kExchangeResting);
}

void frmDataExport::CmdEnd_Click() {
    if (!m_running) closeScreen(this);
}

// ---------------------------------------------------------------- record files

void frmDataExport::CmdSave1_Click() {
    // Events can still arrive while a job shows a box or repaints; a second request, by key or by
    // click, ends here.
    if (m_running || !m_jobsEnabled) return;
    // Being scoped, it needs no reset of m_running at the many early returns below.
    RunScope scope(m_running);
    if (!funFileTypeCheck()) {
        MsgBox(QStringLiteral("新記録データの保存先に誤りがあります"), vbInformation);
        return;
    }
    const auto choice = recordChoice();
    if (!choice) {
        MsgBox(QStringLiteral("該当種類、区分を選択して下さい"), vbInformation);
        return;
    }
    const QString path = QDir::fromNativeSeparators(vbTrim(txtFile->text()));
    // The folder alone is what the next two checks look at: "C:/Meet/NewRecord01.txt" gives
    // "C:/Meet".
    const QString target = QFileInfo(path).absolutePath();
    if (exportFolderRefused(target)) return;
    const TargetMedium medium = askTargetMedium(target, QStringLiteral("新記録データの保存先"));
    if (medium == TargetMedium::Refused) return;
    const bool removable = medium == TargetMedium::Removable;
    // The name counts as chosen as the question names it: the file standing there then is
    // the one Yes lets the export replace.
    const ChosenFileName name = chosenRecordFile(path);
    // Asked only when the file exists. Any answer but Yes leaves before anything is written.
    if (QFileInfo::exists(name.path()) &&
        MsgBox(QStringLiteral("同じ名前のファイルがあります。上書きしてもよろしいですか？"), vbYesNo + vbExclamation,
               QStringLiteral("上書き確認")) != vbYes)
        return;
    setStatus(recordWord(choice->standards) + QStringLiteral("データを出力中…"));
    // The job runs in the GUI thread, so without this call the new status text would not be
    // painted before the work begins.
    pump();
    // Receives the name the export really wrote, which the closing message compares with the
    // chosen one.
    QString written;
    const bool done = exportNewRecordFile(*choice, name, removable, *this, &written);
    rest();
    if (done)
        MsgBox(QStringLiteral("出力が正常に終了しました") + otherNameNote(written, name.path()), vbInformation);
    else
        MsgBox(recordWord(choice->standards) + QStringLiteral("出力に失敗しました"), vbCritical);
}

void frmDataExport::CmdLoad1_Click() {
    if (m_running || !m_jobsEnabled) return;
    RunScope scope(m_running);
    // Read once, so that the question, the status texts and the closing message all name the same
    // kind of record.
    const bool standards = optTime[1]->isChecked();
    const QString word = recordWord(standards);
    if (MsgBox(word + kBackupQuestion, vbOKCancel + vbInformation) != vbOK) return;
    setStatus(word + QStringLiteral("データを取込中…"));
    pump();
    NewRecordCounts counts;
    // On failure this handler shows no box of its own: the status line keeps the failure text, and
    // rest is not called since it would wipe it.
    if (!importNewRecordFile(recordChoice(), txtFile->text(), counts)) {
        setStatus(word + QStringLiteral("データの取込に失敗しました"));
        return;
    }
    rest();
    MsgBox(word + QStringLiteral("データの取込が正常に終了しました\r\n") + newRecordCountsText(counts), vbInformation);
}

void frmDataExport::CmdReLoad_Click() {
    if (m_running || !m_jobsEnabled) return;
    RunScope scope(m_running);
    // The word is fixed here, whatever option is checked: the update deals with new records only
    // and reads neither the file name nor the two lists.
    if (MsgBox(QStringLiteral("新記録") + kBackupQuestion, vbOKCancel + vbInformation) != vbOK) return;
    RecordUpdateResult result;
    {
        // The block ends the busy pointer before the result boxes open, so the user does not
        // answer them under a waiting pointer.
        BusyPointer busy;
        setStatus(QStringLiteral("新記録データを更新中…"));
        pump();
        result = funNewRecUpdate(mGameSet, *this);
    }
    // The bar goes away for all three outcomes, since the failed one does not pass through rest.
    setProgressVisible(false);
    switch (result.outcome) {
    case RecordUpdateOutcome::Updated:
        rest();
        MsgBox(QStringLiteral("新記録データの更新処理が正常に終了しました"), vbInformation);
        break;
    case RecordUpdateOutcome::NothingMarked:
        rest();
        MsgBox(QStringLiteral("新記録は発生していませんでした"), vbInformation);
        break;
    case RecordUpdateOutcome::Failed: setStatus(QStringLiteral("新記録データの更新に失敗しました")); break;
    }
}

// ---------------------------------------------------------------- basic data

void frmDataExport::CmdSave2_Click() {
    if (m_running || !m_jobsEnabled) return;
    RunScope scope(m_running);
    const std::vector<int> kinds = tickedKinds();
    if (kinds.empty()) {
        MsgBox(QStringLiteral("出力するデータを選んで下さい"), vbInformation);
        return;
    }
    const QString target = folder();
    if (exportFolderRefused(target)) return;
    const TargetMedium medium = askTargetMedium(target, QStringLiteral("保存先"));
    if (medium == TargetMedium::Refused) return;
    const bool removable = medium == TargetMedium::Removable;
    // The files' names count as chosen as the export begins, before its questions.
    ChosenFolder chosen(target);
    BasicExportResult result;
    {
        // Covers the export alone; the pointer is back to normal for the closing message.
        BusyPointer busy;
        result = exportBasicData(chosen, kinds, removable, *this);
    }
    rest();
    // Done after a failure too, so that the list shows what the folder holds now.
    showFiles();
    MsgBox(basicExportMessage(result), result.failed ? vbCritical : vbInformation);
}

void frmDataExport::CmdLoad2_Click() {
    if (m_running || !m_jobsEnabled) return;
    RunScope scope(m_running);
    const std::vector<int> kinds = tickedKinds();
    if (kinds.empty()) {
        MsgBox(QStringLiteral("取り込むデータを選んで下さい"), vbInformation);
        return;
    }
    BasicImportResult result;
    {
        BusyPointer busy;
        result = importBasicData(folder(), kinds, *this);
    }
    setProgressVisible(false);
    // The import has shown its own box by now. The bar is hidden above, but the status line is
    // left as the import set it.
    if (!result.imported) return;
    rest();
    // Imported classes are the record groups from now on.
    if (ChkList[6]->isChecked()) {
        // The current group number is read before fillGroups clears the list, so the choice
        // survives if that class still exists; with an empty list it is 0. An error here is
        // trapped, and the closing message still follows because the import is already done.
        runTrapped(QStringLiteral("Form_Load"), [&] { fillGroups(CmbShu->currentData().toInt()); });
    }
    MsgBox(basicImportMessage(result), vbInformation);
}

// ---------------------------------------------------------------- progress

void frmDataExport::setStatus(const QString& text) { Label4->setText(text); }

void frmDataExport::setProgressVisible(bool visible) { ProgressBar1->setVisible(visible); }

// The count has 64 bits while QProgressBar takes an int, so the value goes through a helper, as it
// does in setProgress.
void frmDataExport::setProgressMaximum(qint64 maximum) { setBarMaximum(ProgressBar1, maximum); }

void frmDataExport::setProgress(qint64 value) { setBarValue(ProgressBar1, value); }

// The clock is a member so that it lasts from one call to the next; a job may call this often.
void frmDataExport::pump() { repaintNowAndThen(m_pumpClock); }

// ---------------------------------------------------------------- window

void frmDataExport::closeEvent(QCloseEvent* event) {
    // Also catches the title bar's close button, which does not pass through CmdEnd_Click. A
    // running handler still uses the form's widgets, so the window must outlast it.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmDataExport::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag is tested before the next call receives it. Swapping the two lines could skip the
    // placing of the window at its first show.
    if (!m_activationHooked) fixChildWindow(this, QPoint(0, 0));
    hookChildActivation(this, m_activationHooked);
}
