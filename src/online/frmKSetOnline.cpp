#include "online/frmKSetOnline.h"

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
#include "online/Denko.h"
#include "online/DenkoLines.h"
#include "online/IntakeLayout.h"
#include "online/IntakePrinting.h"
#include "online/IntakeRules.h"
#include "online/OnlineBar.h"
#include "online/OnlineSettings.h"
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

const QColor kGreyText(0x90, 0x90, 0x90);
const QColor kNoEntrant(0xE0, 0xE0, 0xE0);
const QColor kEditColour(0x80, 0xFF, 0xFF);  // &HFFFF80
const QColor kFirstPlace(255, 0, 0);
const QColor kFlashColour(0xFF, 0x80, 0xFF);  // &HFF80FF

QColor windowText() { return QApplication::palette().color(QPalette::WindowText); }
QColor windowBack() { return QApplication::palette().color(QPalette::Base); }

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

// Widens the shown columns of a grid, from their designed width, to their widest text
// (header or cell, in the font each is drawn with: bold where `bold` says so), so that
// every value shows whole.
void fitColumns(SpreadGrid* grid, const std::function<bool(int row)>& bold) {
    const QFontMetrics header(grid->view()->horizontalHeader()->font());
    const QFontMetrics normal(grid->font());
    QFont boldFont = grid->font();
    boldFont.setBold(true);
    const QFontMetrics strong(boldFont);
    const int perChar = std::max(1, grid->fontMetrics().averageCharWidth());
    for (int c = 1; c <= grid->maxCols(); ++c) {
        if (grid->colHidden(c)) continue;
        int needed = header.horizontalAdvance(grid->text(c, 0));
        for (int r = 1; r <= grid->maxRows(); ++r) {
            if (grid->rowHidden(r)) continue;
            const QString text = grid->text(c, r);
            if (!text.isEmpty()) needed = std::max(needed, (bold(r) ? strong : normal).horizontalAdvance(text));
        }
        const double chars = double(needed + 6) / perChar;
        const QVariant designed = grid->property(QStringLiteral("designed%1").arg(c).toUtf8().constData());
        const double base = designed.isValid() ? designed.toDouble() : grid->colWidth(c);
        grid->setColWidth(c, std::max(base, chars));
    }
}

// The width the layout gives a column: the least it is shown with.
void designWidth(SpreadGrid* grid, int col, double chars) {
    grid->setProperty(QStringLiteral("designed%1").arg(col).toUtf8().constData(), chars);
    grid->setColWidth(col, chars);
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
    if (OnlineBar* b = OnlineBar::of(glMainForm)) b->attachIntake(this);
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
void frmKSetOnline::startQueueTimer() { timGetList->start(); }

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
    m_typedSlot.reset();  // a lane typed in the heat left is no lane of the heat loaded
    const int eventNo = glMainForm ? funCInt(typedNumberText(glMainForm->txtEvNo->text())) : 0;
    const int heat = glMainForm ? funCInt(typedNumberText(glMainForm->txtKumi->text())) : 0;
    const IntakeHeat::LoadOutcome loaded = m_heat.load(eventNo, heat);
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
    const bool relay = m_heat.relay();
    const IntakeHeat& h = m_heat;
    const GameSetting& game = h.game();
    vasOnline->setReDraw(false);
    vasOnline->setMaxCols(36);
    vasOnline->setMaxRows(10);
    for (int c = 19; c <= 36; ++c) vasOnline->setColHidden(c, true);
    const QStringList heads = relay
        ? QStringList{"ｺｰｽ", "順位", "チーム名", "ﾖﾐｶﾞﾅ", "１", "２", "３", "４", "", "", "", "ｍ", "Time", "事由", "新記録", "中間新", "順位", "ｺｰｽ"}
        : QStringList{"ｺｰｽ", "順位", "氏名", "ﾖﾐｶﾞﾅ", "所属名", "ﾖﾐｶﾞﾅ", "", "", "", "", "", "ｍ", "Time", "事由", "新記録", "中間新", "順位", "ｺｰｽ"};
    for (int c = 1; c <= heads.size(); ++c) vasOnline->setText(c, 0, heads.at(c - 1));
    const double widths[] = {0, 3.0, 4.0, 12.0, relay ? 9.0 : 12.0, relay ? 6.0 : 12.2, relay ? 6.0 : 9.0, 6.0, 6.0,
                             7.0, 5.0, 8.0, 5.0, 8.0, 9.0, 8.0, 8.0, 4.0, 3.0};
    for (int c = 1; c <= 18; ++c) designWidth(vasOnline, c, widths[c]);
    vasOnline->setText(9, 0, game.団体名 == 1 ? QStringLiteral("加盟") : QStringLiteral("団体"));
    vasOnline->setColHidden(9, game.団体名 != 1 && game.団体名 != 2);
    const QStringList school{QString(), QStringLiteral("学校"), QStringLiteral("学年"), QStringLiteral("年齢")};
    vasOnline->setColHidden(10, game.学校 < 1 || game.学校 > 3);
    if (game.学校 >= 1 && game.学校 <= 3) vasOnline->setText(10, 0, school.at(game.学校));
    vasOnline->setColHidden(kClass, !game.クラス分け);
    vasOnline->setColHidden(7, !relay);
    vasOnline->setColHidden(8, !relay);
    vasOnline->setColHidden(kSplitRec, !(relay || h.prog().iDisSort == 7));
    const QStringList reasons = intakeReasonItems(relay);
    for (int r = 1; r <= 10; ++r) {
        // Only the reason and the two record marks are typed here; times are corrected
        // in the lap grid.
        for (int c = 1; c <= 36; ++c) vasOnline->setLock(c, r, c != kReason && c != kNewRec && c != kSplitRec);
        vasOnline->setCellType(kReason, r, CellType::comboBox(reasons));
        vasOnline->setRowHidden(r, r > h.laneCount());
    }
    vasOnline->setReDraw(true);

    vasOnlineLap->setReDraw(false);
    vasOnlineLap->setMaxCols(80);
    vasOnlineLap->setMaxRows(10);
    for (int c : {1, 63, 68, 80}) vasOnlineLap->setText(c, 0, QStringLiteral("ｺｰｽ"));
    for (int k = 1; k <= 60; ++k) vasOnlineLap->setText(k + 2, 0, QStringLiteral("%1m").arg(k * 25));
    vasOnlineLap->setText(kReaction, 0, QStringLiteral("ﾘｱｸｼｮﾝ"));
    for (int d = 0; d < 3; ++d) vasOnlineLap->setText(kTakeOver1 + d, 0, QStringLiteral("引継%1").arg(QChar(0xFF11 + d)));
    vasOnlineLap->setText(kGrade, 0, QStringLiteral("級判定"));
    for (int n = 1; n <= 5; ++n) {
        vasOnlineLap->setText(kStd1 + n - 1, 0, QStringLiteral("%1標準").arg(n));
        vasOnlineLap->setText(kStd1 + 4 + n, 0, QStringLiteral("%1中標").arg(n));
    }
    for (int c = 1; c <= 80; ++c) designWidth(vasOnlineLap, c, c == 1 || c == 63 || c == 68 || c == 80 || c == kLapNo ? 3.0 : 8.0);
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 80; ++c) vasOnlineLap->setLock(c, r, c != kLapNo);
        for (int c : {1, 63, 68, 80}) vasOnlineLap->setText(c, r, QString::number(r));
        vasOnlineLap->setRowHidden(r, r > h.laneCount());
    }
    for (int d = 0; d < 3; ++d) vasOnlineLap->setColHidden(kTakeOver1 + d, !relay);
    for (int k = 1; k <= 60; ++k) vasOnlineLap->setColHidden(k + 2, !h.slotShown(k));
    for (int c = 75; c <= 79; ++c) vasOnlineLap->setColHidden(c, !(relay || h.prog().iDisSort == 7));
    if (giIniReaction != 1)
        for (int c = 64; c <= 68; ++c) vasOnlineLap->setColHidden(c, true);
    vasOnlineLap->setReDraw(true);

    vasNewRec->setMaxCols(12);
    const QStringList recHeads{"区分", "クラス", "記録名称", "略称", "記録", "対象"};
    for (int c = 1; c <= recHeads.size(); ++c) vasNewRec->setText(c, 0, recHeads.at(c - 1));
    for (int c = 7; c <= 12; ++c) vasNewRec->setColHidden(c, true);
    vasNewRec->setColHidden(2, !game.クラス分け);
    const auto& records = h.records();
    vasNewRec->setMaxRows(int(records.size()));
    for (int c = 1; c <= 6; ++c) designWidth(vasNewRec, c, c == 3 ? 10.0 : 6.0);
    for (int r = 1; r <= int(records.size()); ++r) {
        const IntakeRecordRow& rec = records[size_t(r - 1)];
        const QStringList cells{rec.groupText, rec.className, rec.name, rec.kana, rec.time, rec.target,
                                QString::number(rec.group), QString::number(rec.nameNo), QString::number(rec.category),
                                QString::number(rec.kind), rec.sexName, QString::number(rec.sexCode)};
        for (int c = 1; c <= cells.size(); ++c) {
            vasNewRec->setText(c, r, cells.at(c - 1));
            vasNewRec->setLock(c, r, true);
        }
    }
    fitColumns(vasNewRec, [](int) { return false; });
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

int frmKSetOnline::funGetLaneRow(int lane) const {
    const std::vector<int>& order = m_heat.order();
    for (int r = 1; r <= int(order.size()); ++r)
        if (order[size_t(r - 1)] == lane) return r;
    return 0;
}

int frmKSetOnline::funLapNumber(int col) const { return m_heat.lapNumberOf(col - 2); }

void frmKSetOnline::showHeat() {
    vasOnline->setReDraw(false);
    vasOnlineLap->setReDraw(false);
    const std::vector<int>& order = m_heat.order();
    for (int r = 1; r <= int(order.size()); ++r) showLane(r, order[size_t(r - 1)]);
    for (int lane = 1; lane <= 10; ++lane) showLapRow(lane);
    const bool byPlace = m_heat.placeOrder();
    cmdSpecial[1]->setProperty("Tag", byPlace ? QStringLiteral("2") : QStringLiteral("1"));
    cmdSpecial[1]->setText(byPlace ? QStringLiteral("水路順に並び替え") : QStringLiteral("順位順に並び替え"));
    // First place shows in bold.
    auto first = [this](int lane) {
        const IntakeLane& l = m_heat.lane(lane);
        return !intakeReasonOut(m_heat.relay(), l.reason) && l.place.trimmed() == QStringLiteral("1");
    };
    fitColumns(vasOnline, [&](int row) { return row <= int(order.size()) && first(order[size_t(row - 1)]); });
    fitColumns(vasOnlineLap, first);
    vasOnline->setReDraw(true);
    vasOnlineLap->setReDraw(true);
}

void frmKSetOnline::showLane(int row, int lane) {
    const IntakeLane& l = m_heat.lane(lane);
    const IntakeEntrant& e = l.entrant;
    const bool relay = m_heat.relay();
    QStringList cells(37);
    cells[kLane] = cells[kLane2] = QString::number(lane);
    cells[kPlace] = cells[kPlace2] = l.place;
    cells[kName] = e.name;
    cells[kKana] = e.kana;
    if (relay) {
        for (int j = 0; j < 4; ++j) cells[5 + j] = e.legNames[size_t(j)];
        for (int j = 0; j < 4; ++j) cells[kLeg1 + j] = e.legNumbers[size_t(j)] ? QString::number(e.legNumbers[size_t(j)]) : QString();
    } else {
        cells[kAff] = e.affiliation;
        cells[kAffKana] = e.affiliationKana;
    }
    cells[kBody] = e.body;
    cells[kSchool] = e.school;
    cells[kClass] = e.className;
    cells[kDistance] = l.distance;
    cells[kTime] = l.time;
    cells[kEntrant] = e.number ? QString::number(e.number) : QString();
    cells[kCategory] = e.category;
    cells[kClassNo] = e.classNoText;
    cells[kPrintMark] = l.printMark;
    cells[kBoardMark] = l.boardMark;
    cells[kSplitMark] = l.splitMark;
    cells[kFirstCategory] = e.firstCategory;
    cells[kFlash] = l.flashing ? QStringLiteral("1") : QString();
    cells[kGradeAge] = e.gradeAge;
    cells[kSex] = e.sex;
    cells[kTeamSex] = e.teamSex;
    const QStringList reasons = intakeReasonItems(relay);
    for (int c = 1; c <= 36; ++c) {
        if (c == kReason || c == kNewRec || c == kSplitRec) continue;
        vasOnline->setText(c, row, cells[c]);
    }
    vasOnline->setText(kReason, row, l.reason >= 0 && l.reason < reasons.size() ? reasons.at(l.reason) : QString());
    vasOnline->setCellType(kNewRec, row, CellType::comboBox(l.recordItems));
    vasOnline->setText(kNewRec, row, l.recordItems.value(l.recordItem));
    vasOnline->setCellType(kSplitRec, row, CellType::comboBox(l.splitItems));
    vasOnline->setText(kSplitRec, row, l.splitItems.value(l.splitItem));
    colourRow(row, lane);
}

void frmKSetOnline::showLapRow(int lane) {
    const IntakeLane& l = m_heat.lane(lane);
    vasOnlineLap->setText(kLapNo, lane, QString::number(l.lapNo));
    for (int k = 1; k <= 60; ++k) vasOnlineLap->setText(k + 2, lane, l.laps[size_t(k)]);
    vasOnlineLap->setText(kReaction, lane, l.reaction);
    for (int d = 0; d < 3; ++d) vasOnlineLap->setText(kTakeOver1 + d, lane, l.takeOvers[size_t(d)]);
    vasOnlineLap->setText(kGrade, lane, l.grade);
    for (int n = 0; n < 5; ++n) {
        vasOnlineLap->setText(kStd1 + n, lane, l.standards[size_t(n)]);
        vasOnlineLap->setText(kStd1 + 5 + n, lane, l.splitStandards[size_t(n)]);
    }
}

// The row by its lane's reason, entrant and place: grey text for a withdrawn,
// disqualified or unfinished lane, grey background without an entrant, first place in
// red and bold in the result grid (the lap grid's text goes by the reason alone, so that
// an early take-over's red cell stays readable), a new record flashing, the correction
// colour in the columns typed.
void frmKSetOnline::colourRow(int row, int lane) {
    const IntakeLane& l = m_heat.lane(lane);
    const bool out = intakeReasonOut(m_heat.relay(), l.reason);
    const bool first = !out && l.place.trimmed() == QStringLiteral("1");
    const QColor fore = out ? kGreyText : first ? kFirstPlace : windowText();
    QColor back = l.entrant.number != 0 ? windowBack() : kNoEntrant;
    if (l.flashing && m_flashOn) back = kFlashColour;
    const bool edit = editMode();
    for (int c = 1; c <= vasOnline->maxCols(); ++c) {
        vasOnline->setForeColor(c, row, fore);
        vasOnline->setBackColor(c, row, c == kReason && edit ? kEditColour : back);
        vasOnline->setFontBold(c, row, first);
    }
    const QColor lapFore = out ? kGreyText : windowText();
    for (int c = 1; c <= vasOnlineLap->maxCols(); ++c) {
        vasOnlineLap->setForeColor(c, lane, lapFore);
        const bool typed = edit && ((c >= kFirstLap && c <= kLastLap) || (c >= kReaction && c <= kTakeOver1 + 2));
        QColor lapBack = typed ? kEditColour : l.entrant.number != 0 ? windowBack() : kNoEntrant;
        if (c >= kTakeOver1 && c <= kTakeOver1 + 2 && l.earlyTakeOver[size_t(c - kTakeOver1)]) lapBack = kFirstPlace;
        vasOnlineLap->setBackColor(c, lane, lapBack);
    }
}

// ---------------------------------------------------------------- timing records

void frmKSetOnline::timGetList_Timer() {
    // Never while a question, a save or a load is open: the head record waits its turn.
    if (m_busy) return;
    if (!askAboutRecordOverTyped()) return;
    OnlineBar* b = bar();
    const TimingQueue::Item* head = b ? b->queue().oldest() : nullptr;
    if (!head) return;
    if (!m_heat.loaded()) {
        status(OnlineStatus::kCheckHeat);
        return;
    }
    // A record for the lane whose cell the operator is typing waits until that edit ends.
    const TimingQueue::Item* next = m_heat.nextToTake(b->queue().items(), laneBeingTyped());
    if (!next) return;
    // A copy: the queue may change while a question is open.
    const TimingQueue::Item item = *next;
    if (!mayTake(item)) return;
    takeRecord(item);
}

bool frmKSetOnline::mayTake(const TimingQueue::Item& item) {
    OnlineBar* b = bar();
    const std::optional<RaceHeat> here = heatShown();
    if (!b || !here) return true;
    const TimingRaces::Verdict verdict = b->races().verdict(item.race, *here, b->queue().items());
    if (!verdict.ask) return true;
    const Busy busy(*this);
    const QString question = QStringLiteral("競技No.%1 %2組の受信データが%3件あります。\r\nこの組に取り込みますか？")
                                 .arg(verdict.heat.eventNo)
                                 .arg(verdict.heat.heat)
                                 .arg(verdict.waiting);
    if (MsgBox(question, vbYesNo + vbQuestion) == vbYes) {
        b->giveRace(item.race, *here);
        return true;
    }
    timGetList->stop();
    status(OnlineStatus::kCheckHeat);
    return false;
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
    OnlineBar* b = bar();
    const std::optional<RaceHeat> here = heatShown();
    if (!b || !here) return;
    while (const TimingQueue::Item* head = b->queue().oldest()) {
        // Another heat's race, or a race no heat has taken yet (a reset that waits for the
        // heat moved to): not this heat's.
        if (!b->races().belongsTo(head->race, *here)) return;
        // Data after a reset that followed data asks whether to go on: not while leaving.
        if (m_heat.asksToGoOn()) return;
        // A copy: the queue may change while a question is open.
        const TimingQueue::Item item = *head;
        if (!takeRecord(item)) return;
        const TimingQueue::Item* next = b->queue().oldest();
        if (next && next->id == item.id) return;  // it stayed first: taking records stopped
    }
}

bool frmKSetOnline::setTBXData(const QString& text) { return takeRecord({0, parseTimingRecord(text), 0}); }

bool frmKSetOnline::takeRecord(const TimingQueue::Item& item) {
    const Busy busy(*this);
    const qint64 id = item.id;
    const RecordOutcome out =
        answered([&](const IntakeAnswers& answers) { return m_heat.apply(item.record, id, answers); });
    OnlineBar* b = bar();
    // The record leaves the queue by its id: a frame that came meanwhile changes nothing.
    if (b) {
        if (out.action == RecordOutcome::SetAside) b->setAside(id, out.reason);
        if (out.action == RecordOutcome::Taken) {
            b->takeRecord(id, out.applied);
            // A race no heat has taken yet (its reset, or its first record) is this heat's now.
            if (const std::optional<RaceHeat> here = heatShown()) b->raceTaken(item.race, *here);
        }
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
    return out.action != RecordOutcome::Stop;
}

// ---------------------------------------------------------------- hand edits

void frmKSetOnline::vasOnline_Change(int col, int row) {
    const std::vector<int>& order = m_heat.order();
    if (row < 1 || row > int(order.size())) return;
    const int lane = order[size_t(row - 1)];
    if (col == kReason) m_heat.setReason(lane, vasOnline->comboIndex(kReason, row));
    if (col == kNewRec) m_heat.setRecordItem(lane, vasOnline->comboIndex(kNewRec, row));
    if (col == kSplitRec) m_heat.setSplitItem(lane, vasOnline->comboIndex(kSplitRec, row));
    showLane(row, lane);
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
    showLapRow(row);
    if (const int r = funGetLaneRow(row)) showLane(r, row);
    // A record that waited for the lane while it was typed: asked about once the edit has
    // ended, before any record is taken or a key acts.
    if (col >= kFirstLap && col <= kLastLap) {
        m_typedSlot = std::pair{row, col - 2};
        QTimer::singleShot(0, this, [this] {
            if (!m_busy) askAboutRecordOverTyped();
        });
    }
}

bool frmKSetOnline::askAboutRecordOverTyped() {
    const std::optional<std::pair<int, int>> typed = std::exchange(m_typedSlot, std::nullopt);
    OnlineBar* b = bar();
    if (!typed || !b) return true;
    const auto [lane, slot] = *typed;
    const TimingQueue::Item* over = m_heat.recordOverTyped(b->queue().items(), lane, slot);
    if (!over) return true;
    // A copy: the queue may change while the question is open.
    const TimingQueue::Item item = *over;
    // Another heat's record is written here only after the operator's Yes to taking its
    // race into this heat; No leaves it waiting for its own heat, untouched.
    if (!mayTake(item)) return false;
    const Busy busy(*this);
    const QString time = m_heat.lane(lane).laps[size_t(slot)].trimmed();
    const QString question =
        QStringLiteral("%1水路の入力タイム %2 と受信データのタイム %3 が異なります。\r\n受信データを取り込みますか？")
            .arg(lane)
            .arg(time.isEmpty() ? QStringLiteral("（空欄）") : time)
            .arg(intakeRecordTime(item.record.timeField).trimmed());
    // No: what was typed stays, and the record is kept apart, listed by the timing-data viewer.
    if (MsgBox(question, vbYesNo + vbQuestion) == vbNo) {
        b->setAside(item.id, QStringLiteral("入力タイム優先"));
        return true;
    }
    // Yes: the record is taken now, after those waiting before it (no reset lies between),
    // so that the key that ended the edit acts on the lane as the operator chose.
    const auto waits = [b](qint64 id) {
        const std::deque<TimingQueue::Item>& items = b->queue().items();
        return std::any_of(items.begin(), items.end(), [id](const TimingQueue::Item& i) { return i.id == id; });
    };
    while (waits(item.id)) {
        // A copy: the queue may change while a question is open.
        const TimingQueue::Item head = *b->queue().oldest();
        if (!mayTake(head) || !takeRecord(head)) return false;
        if (const TimingQueue::Item* next = b->queue().oldest(); next && next->id == head.id) return false;
    }
    return true;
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
    askAboutRecordOverTyped();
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
        moveHeat(1);
        timGetList->stop();
        m_heat.releaseMark();
        unloadForm(this);
        break;
    }
}

void frmKSetOnline::cmdSpecial_Click(int index) {
    if (m_busy) return;
    const Busy busy(*this);
    if (!commitEditors()) return;
    askAboutRecordOverTyped();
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
    if (OnlineBar* b = bar()) b->recordsDone(undone);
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
    if (OnlineBar* b = bar()) b->giveBack(ids);
}

void frmKSetOnline::closeEvent(QCloseEvent* event) {
    if (!commitEditors()) {
        event->ignore();
        return;
    }
    askAboutRecordOverTyped();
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
    const std::vector<int>& order = m_heat.order();
    for (int r = 1; r <= int(order.size()); ++r) colourRow(r, order[size_t(r - 1)]);
}
