#include "online/screens/frmKSetOnline.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/MsgBox.h"
#include "platform/text/TypedNumber.h"
#include "online/scoreboard/Denko.h"
#include "online/scoreboard/DenkoLines.h"
#include "online/screens/IntakeLayout.h"
#include "online/screens/IntakePrinting.h"
#include "online/intake/IntakeRules.h"
#include "online/screens/OnlineBar.h"
#include "online/link/OnlineSettings.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/CellType.h"
#include "platform/grid/GridRowsHeight.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "report/PrintParameters.h"
#include "report/ReportSettings.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/IProgrammeList.h"
#include "setup/FormKeys.h"
#include "shell/frmMain.h"

namespace {

// Twips to pixels, 15 to the pixel.
int px(int twips) { return int(std::lround(twips / 15.0)); }
QRect px(const QRect& r) { return QRect(px(r.left()), px(r.top()), px(r.width()), px(r.height())); }

const char* const kFunctionCaptions[] = {"",
                                         " 選手紹介(&F1)",
                                         "競技結果(&F2)",
                                         "消去(&F3)",
                                         "競技中(&F4)",
                                         "タイム修正(&F5)",
                                         "組別印刷(&F6)",
                                         "種目別印刷(&F7)",
                                         "前競技(&F8)",
                                         "次競技(&F9)",
                                         "終了(&F10)"};

// Runs a step of the heat, asking the operator each question its outcome holds and
// running it again with the answers so far, until it needs none.
template <typename Step>
auto answered(Step step) {
    IntakeAnswers answers;
    auto out = step(answers);
    while (out.question) {
        answers.give(out.question.kind, MsgBox(out.question.text, out.question.style) == vbYes);
        out = step(answers);
    }
    return out;
}

// Shows what the intake heat has to tell, when it has something.
void tell(const IntakeNotice& notice) {
    if (notice) MsgBox(notice.text, vbOKOnly + notice.style);
}

}  // namespace

class frmKSetOnline::Busy {
public:
    explicit Busy(frmKSetOnline& f) : m_f(f) { ++m_f.m_busy; }
    ~Busy() { --m_f.m_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    frmKSetOnline& m_f;
};

frmKSetOnline::frmKSetOnline(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetOnline"));
    setWindowTitle(QStringLiteral("ONLINE"));
    vasOnline = new SpreadGrid(this);
    vasOnline->setObjectName(QStringLiteral("vasOnline"));
    vasOnlineLap = new SpreadGrid(this);
    vasOnlineLap->setObjectName(QStringLiteral("vasOnlineLap"));
    vasNewRec = new SpreadGrid(this);
    vasNewRec->setObjectName(QStringLiteral("vasNewRec"));
    m_grids.attach(vasOnline, vasOnlineLap, vasNewRec);
    QFont buttonFont(QStringLiteral("ＭＳ ゴシック"));
    buttonFont.setPointSize(9);
    for (int i = 1; i <= 10; ++i) {
        cmdOnline[i] = new QPushButton(QString::fromUtf8(kFunctionCaptions[i]), this);
        cmdOnline[i]->setObjectName(QStringLiteral("cmdOnline%1").arg(i));
        cmdOnline[i]->setFocusPolicy(Qt::NoFocus);
        cmdOnline[i]->setFont(buttonFont);
        connect(cmdOnline[i], &QPushButton::clicked, this, [this, i] { cmdOnline_Click(i); });
    }
    fraSpecial = new QGroupBox(QStringLiteral("特殊処理"), this);
    const char* const special[] = {"ﾌﾗｲﾝｸﾞ処理", "順位順に並び替え", "水路順競技結果"};
    for (int i = 0; i < 3; ++i) {
        cmdSpecial[i] = new QPushButton(QString::fromUtf8(special[i]), fraSpecial);
        cmdSpecial[i]->setGeometry(px(120), px(240 + i * 465), px(2175), px(375));
        cmdSpecial[i]->setFocusPolicy(Qt::NoFocus);
        connect(cmdSpecial[i], &QPushButton::clicked, this, [this, i] { cmdSpecial_Click(i); });
    }
    cmdSpecial[1]->setProperty("Tag", QStringLiteral("1"));
    cmdSpecial[2]->setProperty("Tag", QStringLiteral("1"));
    // Wrapped and centred by the label itself: leading spaces would make a run wider
    // than the label, cutting the caption. Its "&F5" shows as F5 with the F underlined,
    // as a caption's access key shows; the label takes no key of its own.
    lblEdit = new QLabel(QStringLiteral("タイム修正中(<u>F</u>5)"), this);
    lblEdit->setTextFormat(Qt::RichText);
    lblEdit->setObjectName(QStringLiteral("lblEdit"));
    lblEdit->setAlignment(Qt::AlignCenter);
    lblEdit->setWordWrap(true);
    lblEdit->setFrameShape(QFrame::Box);
    lblEdit->setStyleSheet(QStringLiteral("background-color: #80ffff;"));
    lblEdit->hide();
    lblEdit->installEventFilter(this);
    lblSecondPrinter = new QLabel(QStringLiteral("＋Shift(ｾｶﾝﾄﾞﾌﾟﾘﾝﾀ)"), this);
    QFont bold = lblSecondPrinter->font();
    bold.setBold(true);
    lblSecondPrinter->setFont(bold);
    lblSecondPrinter->adjustSize();
    lblSecondPrinter->setProperty("Tag", QStringLiteral("0"));
    timGetList = new QTimer(this);
    timGetList->setObjectName(QStringLiteral("timGetList"));
    timGetList->setInterval(500);
    connect(timGetList, &QTimer::timeout, this, &frmKSetOnline::timGetList_Timer);
    timFlash = new QTimer(this);
    timFlash->setObjectName(QStringLiteral("timFlash"));
    timFlash->setInterval(1000);
    connect(timFlash, &QTimer::timeout, this, &frmKSetOnline::timFlash_Timer);
    connect(vasOnline, &SpreadGrid::Change, this, &frmKSetOnline::vasOnline_Change);
    connect(vasOnlineLap, &SpreadGrid::Change, this, &frmKSetOnline::vasOnlineLap_Change);
    // The screen follows the Shift key (the second printer) in every control; a function
    // key acts with the Shift it is pressed with.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    new FormKeys(this, [this](int key) {
        noteShift(QGuiApplication::keyboardModifiers());
        cmdOnline_Click(key - Qt::Key_F1 + 1);
        return true;
    }, {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9,
        Qt::Key_F10});
    vasOnline->addEditorEventFilter(this);
    vasOnlineLap->addEditorEventFilter(this);
    // The bar resumes this screen's queue timer: made here when the main window has none yet.
    if (OnlineBar* b = OnlineBar::of(glMainForm)) {
        m_intake = std::make_unique<RecordIntake>(b->records(), m_heat);
        b->attachIntake(this);
    }
    // No size of its own: the screen takes the main window's inner size when it shows.
    Form_Load();
}

frmKSetOnline::~frmKSetOnline() {
    giveBackRecords();
    m_heat.releaseMark();
    if (OnlineBar* b = bar()) b->detachIntake(this);
}

// The main window's online bar; none is made here (the main window may be going).
OnlineBar* frmKSetOnline::bar() const {
    return glMainForm ? glMainForm->findChild<OnlineBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void frmKSetOnline::status(OnlineStatus::Code code, const QString& text) {
    if (OnlineBar* b = bar()) b->lblOnline_Redraw(code, text);
}

bool frmKSetOnline::queueTimerActive() const { return timGetList->isActive(); }

void frmKSetOnline::resumeTaking() {
    if (RecordIntake* in = intake()) in->resume();
    timGetList->start();
}

std::optional<RaceHeat> frmKSetOnline::heatShown() const {
    if (!m_heat.loaded()) return std::nullopt;
    return RaceHeat{m_heat.eventNo(), m_heat.heat()};
}

// ---------------------------------------------------------------- load

void frmKSetOnline::Form_Load() {
    const Busy busy(*this);
    timGetList->stop();
    bDenkoOK = false;
    if (gbDenkoUse) {
        bDenkoOK = glMainForm && funDenkoSendText(14, glMainForm->windowTitle()) && funDenkoSendText(11, gsMdbPath);
        giDenkoLine = readDenkoInt(QStringLiteral("Denko_Line"));
        giDenkoHyu = readDenkoInt(QStringLiteral("Denko_Hyu"));
    }
    bDenkoFirst = true;
    iFlashUse = readOnlineInt(QStringLiteral("Flash_Use"), 1);
    iFlashTime = readOnlineInt(QStringLiteral("Flash_Time"), 10);
    timFlash->stop();
    subReadPrintSetting();
    giveBackRecords();
    m_typedCell.reset();  // a lane typed in the heat left is no lane of the heat loaded
    const int eventNo = glMainForm ? typedWholeNumber(glMainForm->txtEvNo->text()) : 0;
    const int heat = glMainForm ? typedWholeNumber(glMainForm->txtKumi->text()) : 0;
    const IntakeHeat::LoadOutcome loaded = m_heat.load(eventNo, heat);
    if (RecordIntake* in = intake()) in->loaded();
    if (OnlineBar* b = bar()) b->intakeShows();
    tell(loaded.notice);
    if (m_heat.prog().UID != 0) setWindowTitle(m_heat.caption());
    fillMainWindow();
    subGridInit();
    showHeat();
    placeControls();
    if (m_heat.loaded() && gbDenkoUse && bDenkoOK && intakeVenueOf(gsDenkoVenue).commandAtLoad) sendCommand(1);
    timGetList->start();
}

void frmKSetOnline::subGridInit() {
    m_grids.init();
    subButtonLayout();
}

void frmKSetOnline::subButtonLayout() {
    const int layout = gbDenkoUse ? intakeVenueOf(gsDenkoVenue).layout : 4;
    cmdOnline[1]->setText(QString::fromUtf8(kFunctionCaptions[1]));
    cmdOnline[1]->setVisible(layout != 4);
    cmdOnline[2]->setVisible(layout == 1 || layout == 2);
    cmdOnline[3]->setVisible(layout != 4);
    cmdOnline[4]->setVisible(layout == 2);
    cmdOnline[4]->setText(layout == 2 ? QStringLiteral("競技中(&F4)") : QString());
    if (layout == 3) cmdOnline[1]->setText(QStringLiteral("種目表示(&F1)"));
    cmdSpecial[2]->setVisible(layout == 1 || layout == 2);
    // Without the scoreboard the frame ends above its third button.
    fraSpecial->resize(px(2415), px(layout == 4 ? 1170 : 1620));
    lblEdit->setVisible(editMode());
}

// ---------------------------------------------------------------- placement

void frmKSetOnline::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void frmKSetOnline::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // No close box, no minimise or maximise button: F10 closes the screen.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        const Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (sub->windowFlags() != flags) {
            sub->setWindowFlags(flags);
            fillMainWindow();
        }
    } else if (!testAttribute(Qt::WA_Resized)) {
        resize(sizeHint());  // a window of its own: the designed size
    }
    placeControls();
}

QSize frmKSetOnline::sizeHint() const { return QSize(px(12675), px(9420)); }

// Unless maximised or minimised, the screen takes the main window's inner size.
void frmKSetOnline::fillMainWindow() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea() || (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
    sub->setGeometry(QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size()));
}

void frmKSetOnline::placeControls() {
    IntakeLayoutSizes sizes;
    sizes.client = size() * 15;
    // The grids as designed, or as high as their lanes need to show whole.
    const int lanes = std::max(1, m_heat.laneCount());
    sizes.resultHeight = std::max(sizes.resultHeight, gridHeightForRows(*vasOnline, lanes) * 15);
    sizes.lapHeight = std::max(sizes.lapHeight, gridHeightForRows(*vasOnlineLap, lanes) * 15);
    sizes.frame = fraSpecial->size() * 15;
    sizes.shiftLabel = lblSecondPrinter->sizeHint() * 15;
    const IntakeLayout l = placeIntakeControls(sizes);
    vasOnline->setGeometry(px(l.result));
    vasOnlineLap->setGeometry(px(l.lap));
    vasNewRec->setGeometry(px(l.records));
    fraSpecial->move(px(l.frame.topLeft().x()), px(l.frame.topLeft().y()));
    for (int i = 1; i <= 10; ++i) cmdOnline[i]->setGeometry(px(l.buttons[size_t(i)]));
    lblEdit->setGeometry(px(l.editLabel));
    lblSecondPrinter->setGeometry(px(l.shiftLabel));
}

// ---------------------------------------------------------------- showing the heat

int frmKSetOnline::funGetLaneRow(int lane) const { return m_grids.rowOf(lane); }

int frmKSetOnline::funLapNumber(int col) const { return m_heat.lapNumberOf(col - 2); }

void frmKSetOnline::showHeat() {
    const bool byPlace = m_heat.placeOrder();
    cmdSpecial[1]->setProperty("Tag", byPlace ? QStringLiteral("2") : QStringLiteral("1"));
    cmdSpecial[1]->setText(byPlace ? QStringLiteral("水路順に並び替え") : QStringLiteral("順位順に並び替え"));
    m_grids.show(editMode(), m_flashOn);
}

// ---------------------------------------------------------------- timing records

RecordIntake* frmKSetOnline::intake() const { return bar() ? m_intake.get() : nullptr; }

void frmKSetOnline::timGetList_Timer() {
    // Never while a question, a save or a load is open: the head record waits its turn.
    if (m_busy) return;
    if (!settleTyped()) return;
    RecordIntake* in = intake();
    if (!in || bar()->queue().isEmpty()) return;
    if (!m_heat.loaded()) {
        status(OnlineStatus::kCheckHeat);
        return;
    }
    const Busy busy(*this);
    // One record a tick, after the questions that lead to it.
    for (int asked = 0; asked < 16; ++asked) {
        const RecordIntake::Step step = in->next(laneBeingTyped());
        if (step.kind == RecordIntake::Step::Nothing) {
            // The heat shown is of a meet renewed since it was loaded: it takes nothing.
            if (in->replaced()) status(OnlineStatus::kCheckHeat);
            return;
        }
        if (step.kind == RecordIntake::Step::Take) {
            takeRecord(step.item);
            return;
        }
        ask(step);
    }
}

bool frmKSetOnline::ask(const RecordIntake::Step& step) {
    const Busy busy(*this);
    const bool yes = MsgBox(step.text, step.style) == vbYes;
    if (RecordIntake* in = intake()) in->answer(step, yes);
    if (!yes && step.question != RecordIntake::Step::TypedOver) status(OnlineStatus::kCheckHeat);
    return yes;
}

int frmKSetOnline::laneBeingTyped() const {
    // Row r of the lap grid is lane r; the result grid shows the lanes in its order.
    if (vasOnlineLap->isEditing()) return vasOnlineLap->activeRow();
    if (vasOnline->isEditing()) {
        const std::vector<int>& order = m_heat.order();
        const int row = vasOnline->activeRow();
        if (row >= 1 && row <= int(order.size())) return order[size_t(row - 1)];
    }
    return 0;
}

void frmKSetOnline::takeWaitingRecords() {
    const Busy busy(*this);
    RecordIntake* in = intake();
    for (int n = 0; in && n < 100000; ++n) {
        // Data after a reset that followed data asks whether to go on: not while leaving.
        if (m_heat.asksToGoOn()) return;
        const RecordIntake::Step step = in->next(0, true);
        if (step.kind == RecordIntake::Step::Nothing) return;
        if (step.kind == RecordIntake::Step::Ask)
            ask(step);
        else if (!takeRecord(step.item))
            return;
    }
}

bool frmKSetOnline::takeThrough(qint64 id) {
    RecordIntake* in = intake();
    for (int n = 0; in && bar()->queue().find(id) && n < 100000; ++n) {
        const RecordIntake::Step step = in->next();
        if (step.kind == RecordIntake::Step::Nothing) return true;
        if (step.kind == RecordIntake::Step::Ask)
            ask(step);
        else if (!takeRecord(step.item))
            return false;
    }
    return true;
}

bool frmKSetOnline::takeRecord(const TimingQueue::Item& item) {
    const Busy busy(*this);
    RecordIntake* in = intake();
    const RecordRights rights = in ? in->rightsOf(item) : RecordRights{};
    const RecordOutcome out =
        answered([&](const IntakeAnswers& answers) { return m_heat.apply(item.record, item.id, answers, rights); });
    if (OnlineBar* b = bar()) {
        // The record leaves the queue by its id: a frame that came meanwhile changes nothing.
        if (out.action == RecordOutcome::SetAside) b->records().setAside(item.id, out.reason, out.placed);
        if (out.action == RecordOutcome::Taken) b->records().take(item.id, out.applied);
        if (in) in->applied(item, out);
    }
    if (out.action == RecordOutcome::Stop) timGetList->stop();
    // What the record came to shows until the next answer of the unit; a record taken
    // without a word leaves the count of those still waiting.
    if (out.status)
        status(*out.status, out.statusText);
    else if (out.action != RecordOutcome::Stop)
        status(OnlineStatus::kStoring);
    if (out.goal && m_heat.lane(out.lane).flashing && iFlashUse == 1) startFlash();
    if (out.goal && !PutKirokuData(out.lane)) status(OnlineStatus::kCheckHeat);  // the lane stays unsaved on the screen
    showHeat();
    return out.action == RecordOutcome::Taken || out.action == RecordOutcome::SetAside;
}

// ---------------------------------------------------------------- hand edits

void frmKSetOnline::vasOnline_Change(int col, int row) {
    const std::vector<int>& order = m_heat.order();
    if (row < 1 || row > int(order.size())) return;
    const int lane = order[size_t(row - 1)];
    if (col == kReason) m_heat.setReason(lane, vasOnline->comboIndex(kReason, row));
    if (col == kNewRec) m_heat.setRecordItem(lane, vasOnline->comboIndex(kNewRec, row));
    if (col == kSplitRec) m_heat.setSplitItem(lane, vasOnline->comboIndex(kSplitRec, row));
    m_grids.showLane(row, lane);
}

void frmKSetOnline::vasOnlineLap_Change(int col, int row, CellAnswer* answer) {
    if (row < 1 || row > 10) return;
    const QString typed = vasOnlineLap->text(col, row);
    std::optional<QString> taken;
    if (col == kLapNo)
        taken = QString::number(m_heat.setLapCounter(row, typed));
    else if (col >= kFirstLap && col <= kLastLap)
        taken = m_heat.editLap(row, col - 2, typed);
    else if (col == kReaction)
        taken = m_heat.editReaction(row, typed);
    else if (col >= kTakeOver1 && col <= kTakeOver1 + 2)
        taken = m_heat.editTakeOver(row, col - kTakeOver1 + 1, typed);
    else
        return;
    // A text that is no time changes nothing: the lane keeps what it held, and the cell
    // opens again on the text to correct.
    if (!taken) {
        MsgBox(QStringLiteral("入力範囲外です。"), vbOKOnly + vbInformation, QStringLiteral("タイム入力チェック"));
        *answer = CellAnswer::Refused;
        return;
    }
    if (m_heat.lane(row).flashing && iFlashUse == 1 && col >= kFirstLap && col <= kLastLap) startFlash();
    // The columns grow with what was typed: every time shows whole.
    showHeat();
    // A record that waited for the lane while it was typed: asked about once the edit has
    // ended, before any record is taken or a key acts.
    const int cell = col >= kFirstLap && col <= kLastLap ? col - 2
                     : col == kReaction                 ? IntakeCell::kReaction
                     : col >= kTakeOver1                ? IntakeCell::kTakeOver1 + col - kTakeOver1
                                                        : 0;
    if (cell != 0) {
        m_typedCell = std::pair{row, cell};
        QTimer::singleShot(0, this, [this] {
            if (!m_busy) settleTyped();
        });
    }
}

bool frmKSetOnline::settleTyped() {
    const std::optional<std::pair<int, int>> typed = std::exchange(m_typedCell, std::nullopt);
    RecordIntake* in = intake();
    if (!typed || !in) return true;
    const Busy busy(*this);
    // Every record waiting for the cell that would write another time over it, in turn, is
    // taken at once (with those before it), so that the key that ended the edit acts on the
    // lane as the operator chose: Yes writes it; No keeps the typed time, the record taking
    // its place.
    for (;;) {
        const RecordIntake::Step step = in->typedOver(typed->first, typed->second);
        if (step.kind != RecordIntake::Step::Ask) return true;
        ask(step);
        if (!takeThrough(step.item.id)) return false;
    }
}

// What the operator typed goes in, through the same checks as Enter, before a key acts.
bool frmKSetOnline::commitEditors() { return commitWhatIsTyped(this); }

// ---------------------------------------------------------------- saving

bool frmKSetOnline::PutKirokuData(int lane) {
    const Busy busy(*this);
    OnlineBar* b = bar();
    TimingJournal* journal = b ? b->openJournal() : nullptr;
    const IntakeHeat::SaveOutcome out =
        answered([&](const IntakeAnswers& answers) { return m_heat.save(lane, journal, answers); });
    if (out.result != IntakeHeat::Save::Saved) return false;
    if (out.newRecord && iFlashUse == 1) startFlash();
    // After a save the lanes show as stored, in lane order.
    m_heat.setPlaceOrder(false);
    showHeat();
    if (IProgrammeList* list = openProgrammeList()) list->eventStored(m_heat.prog().UID);
    return true;
}

// ---------------------------------------------------------------- places, order, correction

void frmKSetOnline::subSortChange() {
    m_heat.setPlaceOrder(!m_heat.placeOrder());
    showHeat();
}

bool frmKSetOnline::editMode() const { return cmdOnline[5]->isHidden(); }

void frmKSetOnline::subEditMode() {
    const bool entering = !editMode();
    cmdSpecial[1]->setEnabled(!entering);
    cmdOnline[5]->setVisible(!entering);
    lblEdit->setVisible(entering);
    for (int r = 1; r <= 10; ++r)
        for (int col = kFirstLap; col <= kTakeOver1 + 2; ++col)
            if (col != 63) vasOnlineLap->setLock(col, r, !entering);
    showHeat();
    for (int col = kFirstLap; col <= 63; ++col)
        if (!vasOnlineLap->colHidden(col)) {
            vasOnlineLap->setActiveCell(col, 1);
            break;
        }
    vasOnlineLap->setFocus();
}

// ---------------------------------------------------------------- keys and buttons

bool frmKSetOnline::shiftHeld() const { return lblSecondPrinter->property("Tag").toString() == QStringLiteral("1"); }

void frmKSetOnline::keyPressEvent(QKeyEvent* event) {
    if (!eventFilter(this, event)) QWidget::keyPressEvent(event);
}

bool frmKSetOnline::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblEdit && event->type() == QEvent::MouseButtonRelease) {
        if (editMode()) subEditMode();
        return true;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        noteShift(static_cast<QKeyEvent*>(event)->modifiers());
    return false;
}

void frmKSetOnline::noteShift(Qt::KeyboardModifiers modifiers) {
    const bool shift = (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    lblSecondPrinter->setProperty("Tag", shift ? QStringLiteral("1") : QStringLiteral("0"));
    lblSecondPrinter->setStyleSheet(shift ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

void frmKSetOnline::sendCommand(int kind) {
    if (!gbDenkoUse || !bDenkoOK) return;
    funDenkoSendCommand(kind, m_heat.prog().競技番号, m_heat.heat(), giDenkoLine);
}

void frmKSetOnline::cmdOnline_Click(int index) {
    if (index < 1 || index > 10 || m_busy) return;
    const Busy busy(*this);
    if (!commitEditors()) return;
    settleTyped();
    // A move to another heat first takes what was received for this one.
    if (index >= 8) takeWaitingRecords();
    if (!PutKirokuData(0)) return;
    if (editMode()) subEditMode();
    switch (index) {
    case 1:
        if (!gbDenkoUse || !bDenkoOK) break;
        if (bDenkoFirst) {
            for (int command : intakeVenueOf(gsDenkoVenue).firstF1) sendCommand(command);
            bDenkoFirst = false;
        } else {
            sendCommand(1);
        }
        break;
    case 2: sendCommand(2); break;
    case 3: sendCommand(5); break;
    case 4:
        if (cmdOnline[4]->isVisible()) sendCommand(6);
        break;
    case 5: subEditMode(); break;
    case 6: subOnlinePrint(this, 1, m_heat.prog().UID, m_heat.heat(), shiftHeld()); break;
    case 7: subOnlinePrint(this, 2, m_heat.prog().UID, m_heat.heat(), shiftHeld()); break;
    case 8:
        if (moveHeat(2)) Form_Load();
        break;
    case 9:
        if (moveHeat(1)) Form_Load();
        break;
    case 10:
        // The online bar moves on to the next heat once the screen is sure to close.
        m_moveOnClose = true;
        if (!unloadForm(this)) m_moveOnClose = false;
        break;
    }
}

void frmKSetOnline::cmdSpecial_Click(int index) {
    if (m_busy) return;
    const Busy busy(*this);
    if (!commitEditors()) return;
    settleTyped();
    if (index == 0) return subFlying();
    if (index == 1) return subSortChange();
    if (index == 2 && gbDenkoUse && bDenkoOK && PutKirokuData(0)) sendCommand(4);
}

void frmKSetOnline::subFlying() {
    if (MsgBox(QStringLiteral("この処理を行うとラップタイムも含め記録部分が上書きされます。\r\nよろしいですか？"),
               vbOKCancel + vbExclamation) != vbOK)
        return;
    // The records whose work the false start undid are done with.
    const QList<qint64> undone = m_heat.falseStart();
    if (OnlineBar* b = bar()) b->records().done(undone);
    showHeat();
}

// The online bar follows a move: the event box, the event list, the heat box.
bool frmKSetOnline::moveHeat(int direction) {
    if (!glMainForm) return true;
    const IntakeHeat::HeatMove move = direction == 2 ? m_heat.previousHeat() : m_heat.nextHeat();
    // A move that failed has shown its error: the heat shown stays as it is.
    if (move.failed()) return false;
    tell(move.notice);
    const std::optional<std::pair<int, int>>& to = move.to;
    if (!to) return true;
    glMainForm->txtEvNo->setText(QString::number(to->first));
    const int index = glMainForm->getProgListindex(glMainForm->txtEvNo->text());
    if (index >= 0) {
        // The list's own choice sets the heat box to 1: the heat goes in after it.
        const QSignalBlocker block(glMainForm->cmbProgLst);
        glMainForm->cmbProgLst->setCurrentIndex(index);
    }
    glMainForm->txtKumi->setText(QString::number(to->second));
    return true;
}

// ---------------------------------------------------------------- closing

void frmKSetOnline::giveBackRecords() {
    const QList<qint64> ids = m_heat.takeBackRecords();
    if (ids.isEmpty()) return;
    if (OnlineBar* b = bar()) b->records().giveBack(ids);
}

void frmKSetOnline::closeEvent(QCloseEvent* event) {
    if (!commitEditors()) {
        event->ignore();
        return;
    }
    settleTyped();
    // What was received for the heat shown is taken before the screen goes: the heat
    // opened next never takes it.
    takeWaitingRecords();
    if (m_heat.changed()) {
        const Busy busy(*this);
        const int answer = askSaveChanges();
        if (answer == vbCancel || (answer == vbYes && !PutKirokuData(0))) {
            event->ignore();
            return;
        }
    }
    timGetList->stop();
    giveBackRecords();
    if (m_moveOnClose) moveHeat(1);
    m_heat.releaseMark();
    event->accept();
}

// ---------------------------------------------------------------- new-record flash

void frmKSetOnline::startFlash() {
    m_flashClock.start();
    timFlash->start();
}

void frmKSetOnline::timFlash_Timer() {
    if (m_flashClock.elapsed() > qint64(iFlashTime) * 1000) {
        timFlash->stop();
        m_flashOn = false;
        m_heat.stopFlashing();
    } else {
        m_flashOn = !m_flashOn;
    }
    m_grids.colourRows(m_flashOn);
}
