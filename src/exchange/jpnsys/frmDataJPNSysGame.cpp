/*
 * Lets the operator pick events of the meet programme and write their results as Games.Dat and
 * RESULTS.DAT to a diskette or a folder. The programme is read into m_events with one text line
 * per event in m_lines; List1 offers the events and List2 holds those to be written. A run gathers
 * the uids from List2, checks the target, hands the request to subResultsDatWrite, then reads the
 * settings and the programme again. bPrintNo has to be read before the programme, because the
 * event lines are built with it. While m_running is set, the window refuses to close and a second
 * run does not start.
 */
#include "exchange/jpnsys/frmDataJPNSysGame.h"

#include <optional>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include "common/DbErrors.h"
#include "common/FuncOstra.h"
#include "common/MeetAccess.h"
#include "common/MsgBox.h"
#include "exchange/ExchangeForms.h"
#include "exchange/ExportTarget.h"
#include "exchange/TargetFolder.h"
#include "exchange/jpnsys/ResultsDatJob.h"
#include "platform/db/DbError.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"

namespace {

const QString kStopped = QStringLiteral("処理を中止しました。");
const QString kSettingsUnread = QStringLiteral("大会設定読み込み時のエラー");

// An event line: sorted by its event number, then by its text, so that an event whose
// number does not fit the line still stands in its place.
class EventLineItem final : public QListWidgetItem {
public:
    // The uid rides on the item because sorting moves it away from its index in m_events; the run
    // reads it back from Qt::UserRole.
    EventLineItem(const QString& text, qint32 uid, qint32 eventNumber) : QListWidgetItem(text) {
        setData(Qt::UserRole, uid);
        setData(frmDataJPNSysGame::kEventNumberRole, eventNumber);
    }
    // Numbers are compared as integers, so event 2 stands before event 10, where a plain text
    // order would put "10" first. Two lines of event 5 fall back to their text. An item without
    // the number role counts as 0.
    bool operator<(const QListWidgetItem& other) const override {
        const int mine = data(frmDataJPNSysGame::kEventNumberRole).toInt();
        const int theirs = other.data(frmDataJPNSysGame::kEventNumberRole).toInt();
        return mine != theirs ? mine < theirs : text() < other.text();
    }
};

QFont gothic() { return QFont(kExchangeGothic, 9); }

QLabel* statusBox(QWidget* parent, int left, int top) {
    auto* box = placed(new QLabel(parent), left, top, 3360, 330);
    box->setFrameShape(QFrame::Box);
    box->setFrameShadow(QFrame::Sunken);
    box->setAutoFillBackground(true);
    box->setIndent(tw(40));
    return box;
}

}  // namespace

frmDataJPNSysGame::frmDataJPNSysGame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataJPNSysGame"));
    setWindowTitle(kJpnsysOutputCaption);
    setFont(gothic());
    // The window is 9720 x 9600 twips with its border and title bar.
    setFixedSize(tw(9720 - 120), tw(9600 - 450));
    // Both build steps come before Form_Load, which writes to the labels and lists they create.
    buildLists();
    buildOutputFrame();
    new FormKeys(this, [this](int key) { return functionKey(key); }, {Qt::Key_F5, Qt::Key_F10});
    Form_Load();
}

void frmDataJPNSysGame::buildLists() {
    Label7 = placed(new QLabel(this), 270, 120, 9120, 240);
    List1 = placed(new QListWidget(this), 240, 360, 9120, 2520);
    CommandA = placedButton(this, QStringLiteral("▼"), 2760, 2970, 960, 390);
    CommandB = placedButton(this, QStringLiteral("▲"), 3840, 2970, 960, 390);
    CommandC = placedButton(this, QStringLiteral("▼▼"), 5160, 2970, 960, 390);
    CommandD = placedButton(this, QStringLiteral("▲▲"), 6240, 2970, 960, 390);
    Label5 = placed(new QLabel(this), 270, 3480, 9120, 240);
    List2 = placed(new QListWidget(this), 240, 3720, 9120, 2520);
    List1->setObjectName(QStringLiteral("List1"));
    List2->setObjectName(QStringLiteral("List2"));
    for (QListWidget* list : {List1, List2}) {
        list->setFont(gothic());
        // With sorting on, addItem puts a line at its place by EventLineItem's operator<, so an
        // event moved back and forth returns to its programme position.
        list->setSortingEnabled(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Mouse presses in a list arrive at its viewport, not at the list widget, so the filter
        // has to sit there for eventFilter to see them.
        list->viewport()->installEventFilter(this);
    }
    for (QLabel* heading : {Label7, Label5}) heading->setFont(gothic());
    Label2 = placed(new QLabel(this), 240, 6330, 9120, 240);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(blue);

    connect(CommandA, &QPushButton::clicked, this, &frmDataJPNSysGame::CommandA_Click);
    connect(CommandB, &QPushButton::clicked, this, &frmDataJPNSysGame::CommandB_Click);
    connect(CommandC, &QPushButton::clicked, this, &frmDataJPNSysGame::CommandC_Click);
    connect(CommandD, &QPushButton::clicked, this, &frmDataJPNSysGame::CommandD_Click);
}

void frmDataJPNSysGame::buildOutputFrame() {
    Frame1 = placed(new QGroupBox(QStringLiteral("出力先"), this), 240, 6660, 5520, 2340);
    Label6 = placed(new QLabel(QStringLiteral("ドライブ選択"), Frame1), 120, 300, 0, 240);
    // The folder is typed or chosen with "･･･".
    Dir1 = placed(new QLineEdit(Frame1), 120, 570, 4740, 300);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Drive1 = placedButton(Frame1, QStringLiteral("･･･"), 4920, 570, 420, 300);
    File1 = placed(new QListWidget(Frame1), 120, 960, 5220, 1260);
    File1->setFocusPolicy(Qt::NoFocus);
    Label3 = statusBox(this, 6000, 6750);
    Label4 = statusBox(this, 6000, 7170);
    ProgressBar1 = placed(new QProgressBar(this), 6000, 7620, 3360, 300);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    Command5 = placedButton(this, QStringLiteral("実行(F5)"), 6000, 8460, 1560, 480);
    Command10 = placedButton(this, QStringLiteral("終了(F10)"), 7800, 8460, 1560, 480);

    connect(Drive1, &QPushButton::clicked, this, &frmDataJPNSysGame::Drive1_Click);
    // Runs on Enter or when the field loses focus. A typed folder does not pass through setFolder,
    // so a path below a diskette's top folder stays as typed until Command5_Click takes its root.
    connect(Dir1, &QLineEdit::editingFinished, this, &frmDataJPNSysGame::refreshFiles);
    connect(Command5, &QPushButton::clicked, this, &frmDataJPNSysGame::Command5_Click);
    connect(Command10, &QPushButton::clicked, this, &frmDataJPNSysGame::Command10_Click);
    // Comes last because it fills Dir1 and File1, which must exist by then.
    setFolder(QDir::homePath());
}

// ---------------------------------------------------------------- opening

void frmDataJPNSysGame::Form_Load() {
    BusyPointer busy;
    subStatusPrint1(QString());
    subStatusPrint2(QString());
    if (!subProgramListLoad()) {
        // The screen cannot be used: it closes once it is shown.
        setEnabled(false);
        // Form_Load runs inside the constructor, so the close is queued for the event loop. With
        // the form as context, the call is dropped if the form is destroyed first.
        QMetaObject::invokeMethod(this, [this] { closeScreen(this); }, Qt::QueuedConnection);
    }
}

// Returns false when the settings or the programme cannot be read, and Form_Load then closes the
// screen. The lists are filled only after both reads succeed.
bool frmDataJPNSysGame::subProgramListLoad() {
    if (!funGetPrintNoSetting(bPrintNo, kJpnsysOutputCaption)) {
        MsgBox(kSettingsUnread, vbCritical, kJpnsysOutputCaption);
        return false;
    }
    if (!readProgramme()) return false;
    fillList(List1);
    List2->clear();
    Label2->setText(QStringLiteral("出力する大会プログラムを下のリストに移動し、出力先を選択してください"));
    subStatusPrint1(QString());
    subStatusPrint2(QString());
    return true;
}

bool frmDataJPNSysGame::readProgramme() {
    // Without the class setting the lines would leave out every event's class: the job stops (told).
    const std::optional<bool> classUse = readClassUse();
    // An empty optional means the setting could not be read; a value of false is a valid answer, a
    // meet without classes, and goes on.
    if (!classUse) return false;
    m_classUse = *classUse;
    try {
        m_events = readProgrammeEvents(m_classUse);
        // m_lines[i] belongs to m_events[i], and fillList relies on that, so the two are renewed
        // together. If either call throws, false is returned and the callers close the screen.
        m_lines = eventLines(m_events, bPrintNo, m_classUse);
    } catch (const DbError& e) {
        showDbErrorBox(e, kJpnsysOutputCaption, QStringLiteral("(対象：大会プログラムデータ)"));
        return false;
    }
    const QString heading = eventLineHeading(bPrintNo, m_classUse);
    Label7->setText(heading);
    Label5->setText(heading);
    return true;
}

// Rebuilds a list from the last reading of the programme, whatever it held before. clear() deletes
// the old items, and addItem gives the new ones to the list.
void frmDataJPNSysGame::fillList(QListWidget* list) {
    list->clear();
    for (size_t i = 0; i < m_events.size(); ++i) {
        // The index i is good only for the two vectors; the row the item gets depends on the
        // sorting.
        auto* item = new EventLineItem(m_lines[i], m_events[i].uid, eventNumberOf(m_events[i]));
        if (eventLineFlagged(m_events[i])) {
            item->setForeground(Qt::red);
            item->setToolTip(QStringLiteral("競技番号が999を、または組数が99を超えています。"));
        }
        list->addItem(item);
    }
}

// ---------------------------------------------------------------- moving events

void frmDataJPNSysGame::CommandA_Click() { subListMoveRight(this); }

void frmDataJPNSysGame::CommandB_Click() { subListMoveLeft(this); }

// Fills List2 with the whole programme instead of moving lines, so events already there are not
// doubled. After a run this shows the programme as read again at its end.
void frmDataJPNSysGame::CommandC_Click() {
    BusyPointer busy;
    fillList(List2);
    List1->clear();
}

void frmDataJPNSysGame::CommandD_Click() {
    BusyPointer busy;
    fillList(List1);
    List2->clear();
}

// Keeps the selection in one list at a time and enables just the buttons that move lines out of
// it: a press in List1 leaves ▼ and ▼▼ usable and turns ▲ and ▲▲ off.
void frmDataJPNSysGame::pressedIn(QListWidget* list) {
    const bool upper = list == List1;
    (upper ? List2 : List1)->clearSelection();
    CommandA->setEnabled(upper);
    CommandC->setEnabled(upper);
    CommandB->setEnabled(!upper);
    CommandD->setEnabled(!upper);
}

// ---------------------------------------------------------------- the output folder

QString frmDataJPNSysGame::targetFolder() const { return QDir::fromNativeSeparators(Dir1->text().trimmed()); }

void frmDataJPNSysGame::setFolder(const QString& folder) {
    // A diskette is written at its top folder, the same on every diskette of a set.
    const QString shown = isDisketteDrive(folder) ? driveRoot(folder) : folder;
    // Shown with the platform's separators; targetFolder turns them back before the path is used.
    Dir1->setText(QDir::toNativeSeparators(shown));
    refreshFiles();
}

void frmDataJPNSysGame::Drive1_Click() {
    if (m_running) return;
    const QString chosen = chooseOutputFolder(this, targetFolder());
    // An empty answer means no folder was chosen, and the present one stays.
    if (!chosen.isEmpty()) setFolder(chosen);
}

// Returns true when the folder must not be written to. Existence is tested first, so the later
// checks get a folder that is there.
bool frmDataJPNSysGame::targetRefused(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        MsgBox(QStringLiteral("出力先のフォルダが見つかりません。"), vbExclamation);
        return true;
    }
    if (exportFolderRefused(folder)) return true;
    if (holdsProtectedFolder(folder)) {
        QApplication::beep();
        MsgBox(QStringLiteral("出力先を確認してください。ミオラや大会データのフォルダを含むフォルダには出力できません。"),
               vbCritical);
        return true;
    }
    return false;
}

// A folder that is no diskette: written after the operator's yes; an earlier output
// there is replaced, nothing else is touched. `chosen` is the folder as it stood when
// the operator was asked about its files: a file that appeared since is kept.
bool frmDataJPNSysGame::prepareFolder(const QString& folder, std::optional<ChosenFolder>& chosen) {
    QApplication::beep();
    if (MsgBox(QStringLiteral("保存先がフロッピードライブではありません。\r\nよろしいですか？"), vbOKCancel + vbExclamation) !=
        vbOK)
        return false;
    // Taken after the first question and before the files are looked at, so the replacement
    // question below concerns files that were already in the folder.
    chosen.emplace(folder);
    bool earlierOutput = false;
    // Hidden files are included and case is ignored, so a hidden "games.dat" also leads to the
    // second question. A folder holding just other files passes with the first question alone.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        earlierOutput = earlierOutput || name.compare(QLatin1String("Games.Dat"), Qt::CaseInsensitive) == 0 ||
                        name.compare(QLatin1String("RESULTS.DAT"), Qt::CaseInsensitive) == 0;
    if (!earlierOutput) return true;
    return MsgBox(QStringLiteral("フォルダ内のGames.DatとRESULTS.DATは、新しいデータに置き換えられます。\r処理を続けますか？"),
                  vbYesNo + vbQuestion, kJpnsysOutputCaption) == vbYes;
}

// ---------------------------------------------------------------- the run

void frmDataJPNSysGame::Command5_Click() {
    if (m_running || !Command5->isEnabled()) return;
    // Declared before the checks, so the early returns below end the scope too.
    RunScope scope(m_running, Command5);
    if (List2->count() == 0) {
        MsgBox(QStringLiteral("出力対象プログラムを選択してください。"), vbCritical);
        return;
    }
    const QString shown = targetFolder();
    if (targetRefused(shown)) return;
    const bool diskettes = isDisketteDrive(shown);
    const QString folder = diskettes ? driveRoot(shown) : shown;
    bool cancel = false;
    std::optional<ChosenFolder> chosen;
    // For diskettes `chosen` stays empty, as prepareFolder is not called. Both branches report a
    // refusal through `cancel`.
    if (diskettes) m_check.subOutputDriveCheck(folder, QString(), 0, cancel);
    else cancel = !prepareFolder(folder, chosen);
    if (cancel) {
        MsgBox(kStopped, vbExclamation, kJpnsysOutputCaption);
    } else {
        ResultsDatRequest request;
        request.folder = folder;
        request.disketteMode = diskettes;
        request.chosen = chosen;
        // The rows are taken from top to bottom, so the uids go out in the list's sorted order, by
        // event number and not in the order they were picked.
        for (int i = 0; i < List2->count(); ++i) request.events << List2->item(i)->data(Qt::UserRole).toInt();
        m_pumpClock.start();
        ResultsDatOutcome outcome;
        {
            // The inner block ends the busy pointer before the message boxes below open.
            BusyPointer busy;
            outcome = subResultsDatWrite(request, *this, m_check);
        }
        if (outcome.cancel) {
            MsgBox(kStopped, vbExclamation, kJpnsysOutputCaption);
        } else {
            // Dropped rows do not make the run a failure: they are told first, and the completion
            // message still follows.
            if (!outcome.dropped.empty()) MsgBox(droppedRowsMessage(outcome.dropped), vbExclamation, kJpnsysOutputCaption);
            MsgBox(QStringLiteral("処理を完了しました。") + outcome.otherNames, vbInformation, kJpnsysOutputCaption);
        }
        // Also done after a cancelled run, so File1 shows what the folder holds at that point.
        refreshFiles();
    }
    // The settings and the programme as they are now; the lists keep their lines.
    if (!funGetPrintNoSetting(bPrintNo, kJpnsysOutputCaption)) {
        MsgBox(kSettingsUnread, vbCritical, kJpnsysOutputCaption);
        // Queued so that it runs after this method has returned and `scope` has ended; closeEvent
        // ignores a close while m_running is set.
        QMetaObject::invokeMethod(this, [this] { closeScreen(this); }, Qt::QueuedConnection);
        return;
    }
    // Reached after a refusal or cancel by the operator as well, not just after a finished run.
    // The new reading reaches the lists with the next ▼▼ or ▲▲.
    if (!readProgramme()) QMetaObject::invokeMethod(this, [this] { closeScreen(this); }, Qt::QueuedConnection);
}

void frmDataJPNSysGame::Command10_Click() {
    if (!m_running) closeScreen(this);
}

bool frmDataJPNSysGame::functionKey(int key) {
    switch (key) {
    case Qt::Key_F5:
        if (Command5->isEnabled()) Command5_Click();
        // F5 counts as handled even when the button is disabled and nothing is started.
        return true;
    case Qt::Key_F10: Command10_Click(); return true;
    }
    return false;
}

// ---------------------------------------------------------------- status and progress

void frmDataJPNSysGame::subStatusPrint1(const QString& text) { Label3->setText(text); }

void frmDataJPNSysGame::subStatusPrint2(const QString& text) { Label4->setText(text); }

void frmDataJPNSysGame::setProgressMaximum(qint64 maximum) { setBarMaximum(ProgressBar1, maximum); }

void frmDataJPNSysGame::setProgress(qint64 value) { setBarValue(ProgressBar1, value); }

void frmDataJPNSysGame::refreshFiles() {
    File1->clear();
    const QString folder = targetFolder();
    // An empty path would make QDir stand for the current directory, and its files would be listed
    // as if they were in the target. Hidden files are not shown here, though prepareFolder does
    // look at them.
    if (!folder.isEmpty()) File1->addItems(QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmDataJPNSysGame::pump() { repaintNowAndThen(m_pumpClock); }

// ---------------------------------------------------------------- window

bool frmDataJPNSysGame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The press is only noted: the base class result is returned, so the list still gets the
        // event and makes its selection.
        if (watched == List1->viewport()) pressedIn(List1);
        else if (watched == List2->viewport()) pressedIn(List2);
    }
    return QWidget::eventFilter(watched, event);
}

void frmDataJPNSysGame::closeEvent(QCloseEvent* event) {
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmDataJPNSysGame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag is tested before hookChildActivation receives it, so the window is placed at the
    // top left only while the hook is not yet set, and a later show leaves its position alone.
    if (!m_activationHooked) fixChildWindow(this, QPoint(0, 0));
    hookChildActivation(this, m_activationHooked);
}
