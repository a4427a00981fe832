/*
 * Shows the stored conditions of the meet for editing, saves them together with the rows of the
 * class grid, and prints or previews the settings sheet. showValues() puts a stored row into the
 * boxes and values() reads them back; closeEvent() compares the result with m_asLoaded to see
 * whether anything was changed, so m_asLoaded must be the row last shown. The class grid is a
 * window of its own that comes and goes with the class option and is kept under this screen; its
 * edits are flagged in gbClassUpd and are saved by SaveData() with the rest.
 */
#include "setup/frmSetTaikai.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/box/DateBox.h"
#include "platform/desktop/OwnedWindows.h"
#include "platform/box/NotesBox.h"
#include "platform/box/TextBox.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/ReportFrame.h"
#include "report/frmPreview.h"
#include "reports/Rpt010100.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "setup/MeetSettingsRow.h"
#include "setup/MeetConditionsSave.h"
#include "setup/frmSetClass.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/frmMain.h"
#include "platform/box/FocusMove.h"

namespace {

// Cuts only the end, where trimmed() would cut both: a leading space stays. A text of nothing but
// spaces becomes empty.
QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    return s.left(n);
}

}  // namespace

frmSetTaikai::frmSetTaikai(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetTaikai"));
    setWindowTitle(QStringLiteral("大会条件"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 11));
    // Holds off optClass_Click() while the controls are made; it is cleared before Form_Load(),
    // where choosing the stored class option is meant to run it.
    m_syncing = true;
    buildControls();
    m_syncing = false;
    setFixedSize(tw(11610), tw(4980) - 30);
    new FormKeys(this, [this](int key) {
        if (key == Qt::Key_F4) CmdExit_Click();
        else if (key == Qt::Key_F5) CmdSave_Click();
        else closeScreen(this);
        return true;
    });
    Form_Load();
}

// The class grid may stand in a window without a parent, which would otherwise outlive this
// screen. After a normal close it is gone already and the call does nothing.
frmSetTaikai::~frmSetTaikai() { unloadClassGrid(); }

void frmSetTaikai::buildControls() {
    const char16_t* captions[] = {u"大会名１", u"大会名２", u"会　 場", u"開催地"};
    const int labelTops[] = {195, 600, 1320, 960};
    const int boxTops[] = {105, 510, 1320, 915};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = twLabel(this, QString::fromUtf16(captions[i]), 480, labelTops[i]);
        auto* box = new TextBox(this, MeetConditionsValues::kNameBytes);
        box->setObjectName(QStringLiteral("txtText%1").arg(i));
        box->setGeometry(twRect(1560, boxTops[i], 6255, 330));
        box->installEventFilter(this);
        // Taken right-trimmed, as the name is stored.
        box->setCheck([box] {
            box->setText(rtrim(box->text()));
            return true;
        });
        txtText[size_t(i)] = box;
        // The third text is hidden but still filled by showValues(); values() does not read it,
        // and the Return key passes it by.
        if (i == 2) {
            l->hide();
            box->hide();
        }
    }
    twLabel(this, QStringLiteral("期　 間"), 480, 1725 + 40);
    txtFrom = new DateBox(this);
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    txtFrom->setGeometry(twRect(1560, 1725, 1335, 315));
    twLabel(this, QStringLiteral("～"), 3000, 1770);
    txtTo = new DateBox(this);
    txtTo->setObjectName(QStringLiteral("txtTo"));
    txtTo->setGeometry(twRect(3480, 1725, 1335, 315));
    twLabel(this, QStringLiteral("競技"), 5280, 1770);
    txtDay = new QLineEdit(this);
    txtDay->setGeometry(twRect(5880, 1725, 555, 315));
    txtDay->setReadOnly(true);
    txtDay->setAlignment(Qt::AlignRight);
    txtDay->setFocusPolicy(Qt::NoFocus);
    txtDay->setStyleSheet(QStringLiteral("background: palette(button);"));
    twLabel(this, QStringLiteral("日目"), 6480, 1770);
    twLabel(this, QStringLiteral("基準日"), 480, 2130 + 40);
    txtKijun = new DateBox(this);
    txtKijun->setObjectName(QStringLiteral("txtKijun"));
    txtKijun->setGeometry(twRect(1560, 2130, 1335, 315));
    for (DateBox* box : {txtFrom, txtTo, txtKijun}) box->installEventFilter(this);

    twLabel(this, QStringLiteral("備考欄"), 480, 2535 + 40);
    txtRemarks = new NotesBox(this, MeetConditionsValues::kRemarksBytes);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setGeometry(twRect(1560, 2535, 6255, 600));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* frmClass = new QGroupBox(QStringLiteral("ｸﾗｽ有無"), this);
    frmClass->setGeometry(twRect(480, 3240, 2400, 840));
    QFont bold = font();
    bold.setBold(true);
    QFont normal = font();
    normal.setBold(false);  // set outright, so a bold frame caption does not pass on
    frmClass->setFont(bold);
    for (int i = 0; i < 2; ++i) {
        optClass[size_t(i)] = new QRadioButton(i == 0 ? QStringLiteral("あり") : QStringLiteral("なし"), frmClass);
        optClass[size_t(i)]->setFont(normal);
        optClass[size_t(i)]->setGeometry(twRect(240 + 1080 * i, 360, 1000, 330));
        connect(optClass[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_syncing) optClass_Click(i);
        });
    }

    frmEntryChk = new QGroupBox(QStringLiteral("ｸﾗｽ別選手ｴﾝﾄﾘｰﾁｪｯｸ"), this);
    frmEntryChk->setGeometry(twRect(3120, 3240, 4700, 840));
    frmEntryChk->setFont(bold);
    // Starts with an unused entry so that the option's index is the stored entryCheck value, 1 to
    // 4.
    const char16_t* entries[] = {u"", u"なし", u"生年月日", u"学年", u"年齢"};
    const int lefts[] = {0, 120, 1000, 2280, 3360};
    for (int i = 1; i <= 4; ++i) {
        optEntry[size_t(i)] = new QRadioButton(QString::fromUtf16(entries[i]), frmEntryChk);
        optEntry[size_t(i)]->setFont(normal);
        // Each option ends short of the next one.
        optEntry[size_t(i)]->setGeometry(twRect(lefts[i], 360, i == 1 ? 860 : i == 2 ? 1260 : 1000, 330));
    }

    auto* warning = new QLabel(
        QStringLiteral("クラス設定を修正後にクラス有無を「なし」にする場合は、先に保存を行ってください。"), this);
    warning->setGeometry(twRect(480, 4200, 10695, 330));
    warning->setFrameShape(QFrame::Box);
    warning->setStyleSheet(QStringLiteral("color: blue;"));

    twLabel(this, QStringLiteral("選手使用所属"), 8760, 240);
    cmbShozoku = new QComboBox(this);
    cmbShozoku->setGeometry(twRect(8760, 600, 1200, 330));
    cmbShozoku->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});

    auto* frame1 = new QGroupBox(QStringLiteral("新記録即時公認"), this);
    frame1->setGeometry(twRect(8760, 1080, 2600, 700));
    for (int i = 0; i < 2; ++i)
        optNew[size_t(i)] = new QRadioButton(i == 0 ? QStringLiteral("する") : QStringLiteral("しない"), frame1);
    // Hidden, yet the two buttons still carry the stored bNew from showValues() to values(), so a
    // save does not lose it.
    frame1->hide();

    auto* frame2 = new QGroupBox(QStringLiteral("印刷設定"), this);
    frame2->setGeometry(twRect(8760, 2160, 2700, 1250));
    frame2->setFont(bold);
    Option1 = new QRadioButton(QStringLiteral("印刷"), frame2);
    Option1->setFont(normal);
    Option1->setGeometry(twRect(120, 330, 860, 330));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("プレビュー"), frame2);
    Option2->setFont(normal);
    Option2->setGeometry(twRect(1000, 330, 1650, 330));
    CmdExit = new QPushButton(QStringLiteral("実行 (F4)"), frame2);
    CmdExit->setFont(normal);
    CmdExit->setGeometry(twRect(600, 720, 1400, 420));
    connect(CmdExit, &QPushButton::clicked, this, &frmSetTaikai::CmdExit_Click);

    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), this);
    CmdSave->setGeometry(twRect(8145, 3465, 1365, 510));
    connect(CmdSave, &QPushButton::clicked, this, &frmSetTaikai::CmdSave_Click);
    CmdEnd = new QPushButton(QStringLiteral("終了(F10)"), this);
    CmdEnd->setGeometry(twRect(9855, 3465, 1365, 510));
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmSetTaikai::Form_Load() {
    if (!funGetGameSetting(m_loaded)) {
        MsgBox(missingMeetSettingsText(QStringLiteral("Form_Load")), vbCritical);
        // With no row read there is nothing to compare or save: m_loadedOk is not set, which also
        // stops the F5 key in CmdSave_Click() and the question in closeEvent().
        CmdSave->setEnabled(false);
        return;
    }
    m_loadedOk = true;
    // Set before showValues(), which takes the hidden third text from m_asLoaded and not from its
    // argument.
    m_asLoaded = m_loaded;
    showValues(MeetConditionsValues::fromSettings(m_loaded));
}

// Run after a save, so that later comparisons are made with what was really stored. If the row
// cannot be read, the boxes and m_asLoaded stay as they were.
void frmSetTaikai::showStored() {
    GameSetting stored;
    if (!funGetGameSetting(stored)) return;
    m_asLoaded = stored;
    showValues(MeetConditionsValues::fromSettings(stored));
}

void frmSetTaikai::showValues(const MeetConditionsValues& v) {
    // Each text shows whole as stored, also one longer than its box lets one type.
    txtText[0]->showStored(v.name1);
    txtText[1]->showStored(v.name2);
    txtText[2]->showStored(m_asLoaded.sKaijo.trimmed());
    txtText[3]->showStored(v.venue);
    txtFrom->showStored(v.from);
    txtTo->showStored(v.to);
    const int day = meetDayNumber(v.from, v.to, QDate::currentDate());
    txtDay->setText(day > 0 ? QString::number(day) : QString());
    txtKijun->showStored(v.kijun);
    txtRemarks->showStored(v.remarks);
    // A stored value that is not in the list gives index -1: the box shows nothing, and values()
    // then returns empty text for it.
    cmbShozoku->setCurrentIndex(cmbShozoku->findText(v.shozoku));
    optNew[v.bNew ? 0 : 1]->setChecked(true);
    // Choosing the class option runs its handling, so the class grid opens with the screen.
    optClass[v.classes ? 0 : 1]->setChecked(true);
    if (v.entryCheck >= 1 && v.entryCheck <= 4) optEntry[size_t(v.entryCheck)]->setChecked(true);
}

// The counterpart of showValues(): an untouched box has to give back what was stored, or
// closeEvent() would ask to save a screen that nobody edited.
MeetConditionsValues frmSetTaikai::values() const {
    MeetConditionsValues v;
    v.name1 = txtText[0]->value();
    v.name2 = txtText[1]->value();
    v.venue = txtText[3]->value();
    // A date left as stored is the stored text, also one stored in another form.
    v.from = txtFrom->value();
    v.to = txtTo->value();
    v.kijun = txtKijun->value();
    v.remarks = txtRemarks->value();
    v.classes = optClass[0]->isChecked();
    for (int i = 1; i <= 4; ++i)
        if (optEntry[size_t(i)]->isChecked()) v.entryCheck = static_cast<qint16>(i);
    v.shozoku = cmbShozoku->currentText();
    v.bNew = optNew[0]->isChecked();
    return v;
}

void frmSetTaikai::optClass_Click(int index) {
    if (index == 1) {
        // The class grid's unsaved edits go with it: ask first.
        if (m_classGrid && gbClassUpd &&
            MsgBox(QStringLiteral("クラス設定の変更内容が保存されていません。" "\r\n" "変更内容を破棄してよろしいですか？"),
                   vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) {
            // Goes back to the first option without signals, so that this method is not entered
            // again for it and the open grid stays as it is.
            const QSignalBlocker block(optClass[0]);
            optClass[0]->setChecked(true);
            return;
        }
        frmEntryChk->setEnabled(false);
        unloadClassGrid();
    } else {
        frmEntryChk->setEnabled(true);
        // While loading, the grid opens once the screen stands in its window.
        if (isVisible()) showClassGrid();
    }
}

QWidget* frmSetTaikai::screenWindow() const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return const_cast<frmSetTaikai*>(this);
}

void frmSetTaikai::showClassGrid() {
    if (!m_classGrid) {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (sub && sub->mdiArea()) {
            auto* grid = new frmSetClass;
            sub->mdiArea()->addSubWindow(grid);
            // A fixed border and no box of its own: the class window goes only with
            // this screen or with the class option, which ask about its edits.
            fixChildWindow(grid, false);
            m_classGrid = grid;
        } else {
            m_classGrid = new frmSetClass(nullptr);
        }
        // What is typed in it is this screen's: every road that closes the screen (or the
        // class window) commits it and asks this screen's question.
        ownWindow(this, m_classGrid, OwnedWindowClose::WithItsOwner);
        // Comes after the grid has its frame, because classGridWindow() then returns the frame,
        // and that is where the Close event to be stopped arrives.
        classGridWindow()->installEventFilter(this);
        m_classGrid->GetListUp(-1);
        gbClassUpd = false;
    }
    placeClassGrid();
    classGridWindow()->show();
    classGridWindow()->raise();
}

void frmSetTaikai::placeClassGrid() {
    if (!m_classGrid) return;
    QWidget* mine = screenWindow();
    QWidget* gridWindow = classGridWindow();
    if (qobject_cast<QMdiSubWindow*>(gridWindow)) {
        // Directly beneath this screen: a frame at y 10 with height 400 puts the grid at y 410.
        // Both frames lie in the same MDI area, so the positions need no conversion; a window
        // outside it is placed in screen coordinates.
        gridWindow->move(mine->x(), mine->y() + mine->height());
    } else {
        gridWindow->resize(width(), 300);
        gridWindow->move(mine->mapToGlobal(QPoint(0, mine->height())));
    }
}

void frmSetTaikai::unloadClassGrid() {
    if (!m_classGrid) return;
    // The window is fetched first, because classGridWindow() returns null once m_classGrid is
    // cleared. The filter is taken off so that it cannot swallow a Close any more, and the
    // deletion waits for the event loop, as this may run inside an event handler. Unsaved grid
    // edits are dropped here without a question, so a caller that wants one has to ask first.
    QWidget* gridWindow = classGridWindow();
    gridWindow->removeEventFilter(this);
    disownWindow(m_classGrid);
    m_classGrid = nullptr;
    gbClassUpd = false;
    gridWindow->deleteLater();
}

QWidget* frmSetTaikai::classGridWindow() const {
    if (!m_classGrid) return nullptr;
    return m_classGrid->parentWidget() ? m_classGrid->parentWidget() : m_classGrid.data();
}

void frmSetTaikai::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A fixed border without minimise or maximise box, at the top left of the main window.
    if (!m_activationHooked) fixChildWindow(this, QPoint(0, 0));
    // Each activation restores the window and sets the main window's Edit menu for it.
    hookChildActivation(this, m_activationHooked);
    // The option was chosen while the screen was still hidden, so optClass_Click() did not open
    // the grid. On a later show m_classGrid is set and nothing is made twice.
    if (optClass[0]->isChecked() && !m_classGrid) showClassGrid();
}

void frmSetTaikai::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placeClassGrid();
}

// Checks first, writes once, then reads back. A false return means that the edits are still on
// screen, and closeEvent() then keeps the screen open.
bool frmSetTaikai::SaveData() {
    const MeetConditionsValues v = values();
    // The dates checked as the boxes show them (a date stored in another form as a date).
    const KikanCheck check = funKikanCheck(txtFrom->typedDate(), txtTo->typedDate(), txtKijun->typedDate());
    if (!check.ok()) {
        MsgBox(check.message, vbOKOnly, QStringLiteral("[Warning]"));
        DateBox* box = check.box == KikanCheck::To ? txtTo : check.box == KikanCheck::Kijun ? txtKijun : txtFrom;
        box->setFocus();
        return false;
    }
    // A positive answer from the programme check only brings up a message and the save goes on; an
    // error during the check ends it.
    const bool checked = runTrapped(QStringLiteral("SaveData"), [&] {
        if (funKikanProgCheck(v.from, v.to, m_loaded))
            MsgBox(QStringLiteral("大会プログラムテーブルが存在しています。\r\nプログラム登録画面より日程の修正を行ってください。"),
                   vbInformation);
    });
    if (!checked) return false;
    std::vector<SavedRow> classRows;
    const bool withClasses = v.classes && m_classGrid;
    // Collected before saveMeetConditions() is called, so a grid that refuses its rows holds back
    // the conditions too. With the class option off, no rows are passed.
    if (withClasses && !m_classGrid->prepareSave(classRows)) return false;
    if (!saveMeetConditions(m_asLoaded, v, withClasses ? &classRows : nullptr)) return false;
    if (withClasses) {
        gbClassUpd = false;
        m_classGrid->GetListUp(-1);
    }
    showStored();
    if (glMainForm)
        glMainForm->setWindowTitle(funWindowTitle() + QStringLiteral("[") + txtText[0]->text() + QStringLiteral("]"));
    return true;
}

void frmSetTaikai::CmdSave_Click() {
    if (!m_loadedOk) return;
    if (SaveData()) MsgBox(QStringLiteral("設定内容を保存しました"), vbInformation);
}

void frmSetTaikai::CmdExit_Click() {
    const bool print = Option1->isChecked();
    // A false from either call ends it before gsRptID is set. The id is stored just before the
    // sheet is started, as neither SubPrint() nor SubPreviewShow() is handed it.
    if (!(print ? funPrint(this) : funPreview(this))) return;
    gsRptID = kMeetSettingsSheetId;
    if (print)
        SubPrint(this);
    else
        SubPreviewShow();
}

// Serves two kinds of object: the class window, whose Close is stopped, and the text and date
// boxes, for Return and focus. Anything else goes to the base class.
bool frmSetTaikai::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && m_classGrid && watched == classGridWindow()) {
        // The class window never closes on its own (unloadClassGrid lets it go).
        event->ignore();
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    const bool nameBox = std::find(txtText.begin(), txtText.end(), box) != txtText.end();
    if (nameBox && event->type() == QEvent::FocusIn && isOperatorsFocusMove(event)) {
        box->setText(rtrim(box->text()));
        box->selectAll();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        // Return walks the visible fields: both names, the place, the three dates, then the
        // remarks. The remarks box has no filter from here, so Return there stays with the box.
        QWidget* next = nullptr;
        if (box == txtText[0]) next = txtText[1];
        else if (box == txtText[1]) next = txtText[3];
        else if (box == txtText[3]) next = txtFrom;
        else if (box == txtFrom) next = txtTo;
        else if (box == txtTo) next = txtKijun;
        else if (box == txtKijun) next = txtRemarks;
        if (next) {
            next->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSetTaikai::closeEvent(QCloseEvent* event) {
    const bool changed = m_loadedOk && (meetConditionsDiffer(values(), m_asLoaded) || (m_classGrid && gbClassUpd));
    // Saving runs only after a yes, and a save that fails keeps the screen open. Answering no
    // closes the screen and drops the edits.
    if (changed && MsgBox(QStringLiteral("変更内容を保存しますか？"), vbYesNo + vbInformation) == vbYes && !SaveData()) {
        event->ignore();
        return;
    }
    // Only now, with the close certain, does the class window go; its own Close would have been
    // stopped by eventFilter().
    unloadClassGrid();
    event->accept();
}
