#include "online/frmKSetOnline.h"

#include <QApplication>
#include <QDate>
#include <QMap>
#include <QSignalBlocker>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/AgesAndClasses.h"
#include "common/BodyNames.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "online/Denko.h"
#include "online/DenkoLines.h"
#include "online/IntakePrinting.h"
#include "online/IntakeRules.h"
#include "online/OnlineBar.h"
#include "online/OnlineSettings.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/grid/CellType.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/SpreadGrid.h"
#include "report/PrintParameters.h"
#include "report/ReportSettings.h"
#include "setup/BusyPointer.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/frmMain.h"

namespace {

constexpr int kMarkTable = 1016;
const QColor kGreyText(0x90, 0x90, 0x90);
const QColor kNoEntrant(0xE0, 0xE0, 0xE0);
const QColor kEditColour(0x80, 0xFF, 0xFF);  // &HFFFF80
const QColor kFirstPlace(255, 0, 0);

QColor windowText() { return QApplication::palette().color(QPalette::WindowText); }
QColor windowBack() { return QApplication::palette().color(QPalette::Base); }

// A stored text as shown: blank when Null or only blanks.
QString stored(const Recordset& rs, const QString& column) {
    return funFieldValue(rs.value(column), 6, 0).toString();
}
int storedInt(const Recordset& rs, const QString& column) {
    return funFieldValue(rs.value(column), 1, 0).toInt();
}
// A time of the record master as shown.
QString shownTime(const QString& text) {
    if (text.trimmed().isEmpty()) return QString();
    const QString shown = funTimeConv(7, funTimeConv(1, text)).left(8);
    return shown.trimmed().isEmpty() ? QString() : shown;
}

// The scoreboard's venue: button layout (1 standard, 2 racing, 3 event display,
// 4 none), the commands of the first F1 and whether command 1 goes at load.
struct Venue {
    int layout = 4;
    QList<int> firstF1{7};
    bool commandAtLoad = false;
};
Venue venueOf(const QString& code) {
    static const QList<std::pair<QString, Venue>> table = {
        {QStringLiteral("STD"), {1, {7}, false}},
        {QStringLiteral("RAC"), {2, {5, 7}, false}},
        {QStringLiteral("EVT"), {3, {5, 1}, true}},
    };
    for (const auto& [name, venue] : table)
        if (name == code.trimmed()) return venue;
    return {};
}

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

}  // namespace

frmKSetOnline::frmKSetOnline(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetOnline"));
    setWindowTitle(QStringLiteral("ONLINE"));
    vasOnline = new SpreadGrid(this);
    vasOnline->setObjectName(QStringLiteral("vasOnline"));
    vasOnlineLap = new SpreadGrid(this);
    vasOnlineLap->setObjectName(QStringLiteral("vasOnlineLap"));
    vasNewRec = new SpreadGrid(this);
    vasNewRec->setObjectName(QStringLiteral("vasNewRec"));
    for (int i = 1; i <= 10; ++i) {
        cmdOnline[i] = new QPushButton(QString::fromUtf8(kFunctionCaptions[i]), this);
        cmdOnline[i]->setObjectName(QStringLiteral("cmdOnline%1").arg(i));
        cmdOnline[i]->setFocusPolicy(Qt::NoFocus);
        connect(cmdOnline[i], &QPushButton::clicked, this, [this, i] { cmdOnline_Click(i); });
    }
    fraSpecial = new QGroupBox(QStringLiteral("特殊処理"), this);
    const char* const special[] = {"ﾌﾗｲﾝｸﾞ処理", "順位順に並び替え", "水路順競技結果"};
    for (int i = 0; i < 3; ++i) {
        cmdSpecial[i] = new QPushButton(QString::fromUtf8(special[i]), fraSpecial);
        cmdSpecial[i]->setGeometry(8, 16 + i * 31, 145, 25);
        cmdSpecial[i]->setFocusPolicy(Qt::NoFocus);
        connect(cmdSpecial[i], &QPushButton::clicked, this, [this, i] { cmdSpecial_Click(i); });
    }
    cmdSpecial[1]->setProperty("Tag", QStringLiteral("1"));
    cmdSpecial[2]->setProperty("Tag", QStringLiteral("1"));
    lblEdit = new QLabel(QStringLiteral("              タイム修正中(&F5)"), this);
    lblEdit->setAlignment(Qt::AlignCenter);
    lblEdit->setFrameShape(QFrame::Box);
    lblEdit->setStyleSheet(QStringLiteral("background-color: #80ffff;"));
    lblEdit->installEventFilter(this);
    lblSecondPrinter = new QLabel(QStringLiteral("＋Shift(ｾｶﾝﾄﾞﾌﾟﾘﾝﾀ)"), this);
    QFont bold = lblSecondPrinter->font();
    bold.setBold(true);
    lblSecondPrinter->setFont(bold);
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
    // The screen sees the keys before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    resize(1000, 700);
    Form_Load();
}

frmKSetOnline::~frmKSetOnline() { releaseMark(); }

OnlineBar* frmKSetOnline::bar() const { return glMainForm ? OnlineBar::of(glMainForm) : nullptr; }

void frmKSetOnline::status(int code, const QString& text) {
    if (OnlineBar* b = bar()) b->lblOnline_Redraw(code, text);
}

int frmKSetOnline::laneCount() const {
    const int round = tProg.iRoundCode;
    const int lanes = (round >= 0 && round < int(tGame.iLaneCount.size())) ? tGame.iLaneCount[round] : 10;
    return std::clamp(lanes, 0, 10);
}

int frmKSetOnline::poolLength() const { return tGame.iLapLength > 0 ? tGame.iLapLength : 25; }

bool frmKSetOnline::queueTimerActive() const { return timGetList->isActive(); }
void frmKSetOnline::startQueueTimer() { timGetList->start(); }

// ---------------------------------------------------------------- load

void frmKSetOnline::Form_Load() {
    m_loading = true;
    timGetList->stop();
    releaseMark();
    if (gbDenkoUse) {
        bDenkoOK = glMainForm && funDenkoSendText(14, glMainForm->windowTitle()) && funDenkoSendText(11, gsMdbPath);
        giDenkoLine = readDenkoInt(QStringLiteral("Denko_Line"));
        giDenkoHyu = readDenkoInt(QStringLiteral("Denko_Hyu"));
    } else {
        bDenkoOK = false;
    }
    bDenkoFirst = true;
    iFlashUse = readOnlineInt(QStringLiteral("Flash_Use"), 1);
    iFlashTime = readOnlineInt(QStringLiteral("Flash_Time"), 10);
    timFlash->stop();
    subReadPrintSetting();
    bResetRcv = false;
    bDataRcv = false;
    m_laneDirty.fill(false);
    tGame = GameSetting{};
    if (!funGetGameSetting(tGame)) {
        m_loading = false;
        return;
    }
    GetProgData();
    subGridInit();
    GetKirokuData();
    subLoadNewRec();
    subGetStdName();
    if (gbDenkoUse && bDenkoOK && venueOf(gsDenkoVenue).commandAtLoad) sendCommand(1);
    m_loading = false;
    timGetList->start();
}

void frmKSetOnline::GetProgData() {
    if (!glMainForm) return;
    iEvNo = funCInt(glMainForm->txtEvNo->text());
    iKumi = funCInt(glMainForm->txtKumi->text());
    tProg = ProgSetting{};
    if (!funGetProgSetting(tProg, iEvNo, kByEventNumber)) {
        tProg = ProgSetting{};
        return;
    }
    QString caption = QStringLiteral("競技No.%1  ").arg(tProg.競技番号);
    if (tGame.印刷用競技番号 == 1) caption += QStringLiteral("(印刷No.%1)  ").arg(tProg.印刷用番号);
    caption += tProg.sSexName + QStringLiteral("  ") + tProg.sClassName.trimmed() + QStringLiteral("  ") +
               tProg.距離 + QStringLiteral("  ") + tProg.種目 + QStringLiteral("  ") + tProg.予決 +
               QStringLiteral("  ") + QString::number(iKumi) + QStringLiteral("組  ／ ") +
               QString::number(tProg.組) + QStringLiteral("組");
    setWindowTitle(caption);
}

void frmKSetOnline::subGridInit() {
    vasOnline->setReDraw(false);
    vasOnline->setMaxCols(36);
    vasOnline->setMaxRows(10);
    for (int c = 19; c <= 36; ++c) vasOnline->setColHidden(c, true);
    const QStringList heads = relay()
        ? QStringList{"ｺｰｽ", "順位", "チーム名", "ﾖﾐｶﾞﾅ", "１", "２", "３", "４", "", "", "", "ｍ", "Time", "事由", "新記録", "中間新", "順位", "ｺｰｽ"}
        : QStringList{"ｺｰｽ", "順位", "氏名", "ﾖﾐｶﾞﾅ", "所属名", "ﾖﾐｶﾞﾅ", "", "", "", "", "", "ｍ", "Time", "事由", "新記録", "中間新", "順位", "ｺｰｽ"};
    for (int c = 1; c <= heads.size(); ++c) vasOnline->setText(c, 0, heads.at(c - 1));
    vasOnline->setText(9, 0, tGame.団体名 == 1 ? QStringLiteral("加盟") : QStringLiteral("団体"));
    vasOnline->setColHidden(9, tGame.団体名 != 1 && tGame.団体名 != 2);
    const QStringList school{QString(), QStringLiteral("学校"), QStringLiteral("学年"), QStringLiteral("年齢")};
    vasOnline->setColHidden(10, tGame.学校 < 1 || tGame.学校 > 3);
    if (tGame.学校 >= 1 && tGame.学校 <= 3) vasOnline->setText(10, 0, school.at(tGame.学校));
    vasOnline->setColHidden(11, !tGame.クラス分け);
    vasOnline->setColHidden(7, !relay());
    vasOnline->setColHidden(8, !relay());
    vasOnline->setColHidden(kSplitRec, !(relay() || tProg.iDisSort == 7));
    const QStringList reasons = intakeReasonItems(relay());
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 36; ++c) {
            vasOnline->setLock(c, r, c != kReason && c != kNewRec && c != kSplitRec && c != kTime);
            vasOnline->setForeColor(c, r, windowText());
            vasOnline->setBackColor(c, r, windowBack());
            vasOnline->setFontBold(c, r, false);
        }
        vasOnline->setCellType(kReason, r, CellType::comboBox(reasons));
        vasOnline->setCellType(kNewRec, r, CellType::comboBox({QString()}));
        vasOnline->setCellType(kSplitRec, r, CellType::comboBox({QString()}));
        vasOnline->setText(kLane, r, QString::number(r));
        vasOnline->setText(kLane2, r, QString::number(r));
        vasOnline->setRowHidden(r, r > laneCount());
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
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 80; ++c) vasOnlineLap->setLock(c, r, c != kLapNo);
        for (int c : {1, 63, 68, 80}) vasOnlineLap->setText(c, r, QString::number(r));
        vasOnlineLap->setRowHidden(r, r > laneCount());
    }
    for (int d = 0; d < 3; ++d) vasOnlineLap->setColHidden(kTakeOver1 + d, !relay());
    // The lap columns of the event's lengths.
    const int pool = poolLength();
    const int distance = tProg.lDistance;
    iLapCnt = intakeLapCount(distance, pool);
    const bool whole = distance > 0 && distance % pool == 0;
    for (int k = 1; k <= 60; ++k) {
        const int metres = k * 25;
        const bool shown = whole ? (metres % pool == 0 && metres <= distance) : metres == distance;
        vasOnlineLap->setColHidden(k + 2, !shown);
    }
    for (int c = 75; c <= 79; ++c) vasOnlineLap->setColHidden(c, !(relay() || tProg.iDisSort == 7));
    if (giIniReaction != 1)
        for (int c = 64; c <= 68; ++c) vasOnlineLap->setColHidden(c, true);
    vasOnlineLap->setReDraw(true);
    vasNewRec->setMaxCols(12);
    vasNewRec->setMaxRows(0);
    vasNewRec->setColHidden(2, !tGame.クラス分け);
    subButtonLayout();
}

void frmKSetOnline::subButtonLayout() {
    const int layout = gbDenkoUse ? venueOf(gsDenkoVenue).layout : 4;
    cmdOnline[1]->setText(QString::fromUtf8(kFunctionCaptions[1]));
    cmdOnline[1]->setVisible(layout != 4);
    cmdOnline[2]->setVisible(layout == 1 || layout == 2);
    cmdOnline[3]->setVisible(layout != 4);
    cmdOnline[4]->setVisible(layout == 2);
    cmdOnline[4]->setText(layout == 2 ? QStringLiteral("競技中(&F4)") : QString());
    if (layout == 3) cmdOnline[1]->setText(QStringLiteral("種目表示(&F1)"));
    cmdSpecial[2]->setVisible(layout == 1 || layout == 2);
    lblEdit->setVisible(editMode());
}

void frmKSetOnline::takeMark() {
    m_markUid = tProg.UID;
    m_markHeat = iKumi;
    bKumiLock = tProg.UID != 0 && DBWrite_Check(kMarkTable, true, tProg.UID, iKumi, m_owner);
    if (!bKumiLock)
        MsgBox(QStringLiteral("他の処理でこの組を編集中です。ご確認ください。"), vbOKOnly + vbCritical);
}

void frmKSetOnline::releaseMark() {
    if (!bKumiLock) return;
    bKumiLock = false;
    DBWrite_Check(kMarkTable, false, m_markUid, m_markHeat, m_owner);
}

void frmKSetOnline::GetKirokuData() {
    vasOnline->setReDraw(false);
    vasOnlineLap->setReDraw(false);
    takeMark();
    // Every lane starts at its first lap; a saved lane takes its counter below.
    iLapNo.fill(1);
    m_keepReason.fill(false);
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ?"),
                                             {tProg.UID, iKumi}, dbOpenSnapshot);
        QMap<int, Recordset::Bookmark> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int lane = storedInt(rs, QStringLiteral("水路"));
            if (lane >= 1 && lane <= laneCount() && !rows.contains(lane)) rows.insert(lane, rs.bookmark());
        }
        for (int n = 1; n <= laneCount(); ++n) {
            vasOnline->clearRange(2, n, 17, n);
            for (int c : {int(kEntrant), 33, 34, 35}) vasOnline->setText(c, n, QString());
            vasOnlineLap->clearRange(kFirstLap, n, kLastLap, n);
            vasOnlineLap->clearRange(64, n, 67, n);
            vasOnlineLap->clearRange(69, n, 79, n);
            vasOnlineLap->setText(kLapNo, n, QStringLiteral("1"));
            if (!rows.contains(n)) continue;
            rs.setBookmark(rows.value(n));
            // Results.
            // The saved counter is the next lap: the distance shown is that of the last lap
            // taken, as while timing; a lane with its goal time is finished.
            const int lapCount = storedInt(rs, QStringLiteral("LapCount"));
            if (!stored(rs, QStringLiteral("ゴール")).trimmed().isEmpty() && shownTime(stored(rs, QStringLiteral("ゴール"))) != QString())
                vasOnline->setText(kDistance, n, QStringLiteral("Fin."));
            else if (lapCount > 1)
                vasOnline->setText(kDistance, n, QStringLiteral("%1m").arg((lapCount - 1) * poolLength()));
            vasOnline->setText(kTime, n, shownTime(stored(rs, QStringLiteral("ゴール"))));
            const int index = intakeReasonIndex(relay(), storedInt(rs, QStringLiteral("事由入力ステータス")),
                                                storedInt(rs, QStringLiteral("失格泳者")),
                                                storedInt(rs, QStringLiteral("事由表示")));
            const QStringList reasons = intakeReasonItems(relay());
            vasOnline->setText(kReason, n, index >= 0 && index < reasons.size() ? reasons.at(index) : QString());
            // A reason the list has no item for (a relay disqualified without a leg) stays
            // as stored until the operator picks one.
            m_keepReason[n] = index < 0;
            vasOnline->setText(kPrintMark, n, funFieldValue(rs.value(QStringLiteral("新記録印刷マーク")), 2, 30).toString());
            vasOnline->setText(kBoardMark, n, funFieldValue(rs.value(QStringLiteral("新記録電光マーク")), 2, 30).toString());
            vasOnline->setText(kSplitMark, n, funFieldValue(rs.value(QStringLiteral("中間新記録マーク")), 2, 30).toString());
            for (const auto& [col, markCol] : {std::pair{int(kNewRec), int(kPrintMark)}, std::pair{int(kSplitRec), int(kSplitMark)}}) {
                const QString mark = vasOnline->text(markCol, n);
                if (mark.trimmed().isEmpty()) continue;
                QStringList items{QString()};
                for (int k = 1; k <= funByteLen(mark) / 10; ++k) items << funMidB(mark, (k - 1) * 10 + 1, 10);
                vasOnline->setCellType(col, n, CellType::comboBox(items));
                vasOnline->setText(col, n, items.value(1));
            }
            // Laps.
            QString laps;
            for (const char* column : {"ラップ１", "ラップ２", "ラップ３"}) {
                const QString part = stored(rs, QString::fromUtf8(column));
                laps += part.left(180).leftJustified(180, u' ');
            }
            for (int k = 1; k <= 60; ++k) vasOnlineLap->setText(k + 2, n, shownTime(laps.mid((k - 1) * 9, 9)));
            vasOnlineLap->setText(kReaction, n, stored(rs, QStringLiteral("リアクション")));
            for (int d = 1; d <= 3; ++d)
                vasOnlineLap->setText(kTakeOver1 + d - 1, n, stored(rs, QStringLiteral("引継ぎ%1").arg(QChar(0xFF10 + d))));
            vasOnlineLap->setText(kGrade, n, stored(rs, QStringLiteral("資格級")));
            for (int k = 1; k <= 5; ++k) {
                vasOnlineLap->setText(kStd1 + k - 1, n, stored(rs, QStringLiteral("標準%1").arg(QChar(0xFF10 + k))));
                vasOnlineLap->setText(kStd1 + 4 + k, n, stored(rs, QStringLiteral("中間標準%1").arg(QChar(0xFF10 + k))));
            }
            iLapNo[n] = std::clamp(lapCount, 1, std::max(1, iLapCnt));
            vasOnlineLap->setText(kLapNo, n, QString::number(iLapNo[n]));
            // The entrant.
            const qint32 number = storedInt(rs, QStringLiteral("選手番号"));
            if (number == 0) continue;
            vasOnline->setText(kEntrant, n, QString::number(number));
            const qint16 classNo = qint16(storedInt(rs, QStringLiteral("クラス番号")));
            vasOnline->setText(kClassNo, n, stored(rs, QStringLiteral("クラス番号")));
            if (classNo != 0) vasOnline->setText(kClass, n, funClassNameByNo(classNo));
            if (!relay()) {
                Disp_Kojin(n, number, 0);
                continue;
            }
            Disp_Team(n, number);
            qint32 legs[4] = {0, 0, 0, 0};
            for (int j = 1; j <= 4; ++j) {
                const qint32 leg = storedInt(rs, QStringLiteral("第%1泳者").arg(j));
                legs[j - 1] = leg;
                if (leg == 0) continue;
                vasOnline->setText(kLeg1 + j - 1, n, QString::number(leg));
                Disp_Kojin(n, leg, j);
            }
            // Relays of an age-sum meet show the legs' ages added up.
            const QDate reference = QDate::fromString(tGame.基準日.trimmed(), QStringLiteral("yyyy/MM/dd"));
            if (tGame.学校 == 3 && reference.isValid()) {
                const qint16 sum = funCalcYear_Team(reference, legs[0], legs[1], legs[2], legs[3]);
                vasOnline->setText(kSchool, n, sum != 0 ? QString::number(sum) : QString());
            }
        }
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetKirokuData"), e.number(), e.description());
    }
    cmdSpecial[1]->setProperty("Tag", QStringLiteral("2"));
    subSortChange();
    vasOnline->setReDraw(true);
    vasOnlineLap->setReDraw(true);
}

void frmKSetOnline::Disp_Kojin(int row, qint32 number, int leg) {
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"), {number},
                                             dbOpenSnapshot);
        if (rs.Eof()) return;
        const QString sex = funCodeName(3, qint16(storedInt(rs, QStringLiteral("性別")))) +
                            QString::number(storedInt(rs, QStringLiteral("性別")));
        const QString school = stored(rs, QStringLiteral("学校"));
        const QString grade = stored(rs, QStringLiteral("学年"));
        const QString category = QString::number(funGet_StoC(3, school));
        QString age;
        const QString birth = stored(rs, QStringLiteral("生年月日")).trimmed();
        if (!birth.isEmpty() && !tGame.基準日.trimmed().isEmpty())
            age = QString::number(funCalcAge(QDate::fromString(birth, QStringLiteral("yyyy/MM/dd")),
                                             QDate::fromString(tGame.基準日.trimmed(), QStringLiteral("yyyy/MM/dd"))));
        // The age the qualifying grade is judged by: with classes by school grade the
        // age of the school type and grade.
        QString gradeAge = age;
        if (tGame.iBaseAge == 2) {
            const qint16 years = funGetGakuAge(funLeftB(school, 4), funCInt(grade));
            gradeAge = years != 0 ? QString::number(years) : QString();
        }
        if (leg >= 1) {
            vasOnline->setText(leg + 4, row, stored(rs, QStringLiteral("氏名")));
            if (leg == 1) {
                vasOnline->setText(32, row, category);
                vasOnline->setText(34, row, gradeAge);
                vasOnline->setText(kSex, row, sex);
            }
            return;
        }
        vasOnline->setText(kCategory, row, category);
        vasOnline->setText(32, row, category);
        vasOnline->setText(kSchool, row, intakeSwimmerSchool(tGame.学校, school, grade, age));
        vasOnline->setText(34, row, gradeAge);
        vasOnline->setText(kName, row, stored(rs, QStringLiteral("氏名")));
        vasOnline->setText(kKana, row, stored(rs, QStringLiteral("カナ")));
        const int slot = funMainShozokuSlot(rs.value(QStringLiteral("主所属")), tGame.選手使用所属);
        vasOnline->setText(kAff, row, stored(rs, QStringLiteral("所属名称%1").arg(slot)));
        vasOnline->setText(kAffKana, row, stored(rs, QStringLiteral("所属名称%1カナ").arg(slot)));
        if (tGame.団体名 == 1) vasOnline->setText(kBody, row, funGetKamei(storedInt(rs, QStringLiteral("加盟団体番号"))).trimmed());
        if (tGame.団体名 == 2) vasOnline->setText(kBody, row, funGetDantai(storedInt(rs, QStringLiteral("団体番号"))).trimmed());
        vasOnline->setText(kSex, row, sex);
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("Disp_Kojin"), e.number(), e.description());
    }
}

void frmKSetOnline::Disp_Team(int row, qint32 number) {
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 = ?"), {number},
                                             dbOpenSnapshot);
        if (rs.Eof()) return;
        vasOnline->setText(kName, row, stored(rs, QStringLiteral("チーム名")));
        vasOnline->setText(kKana, row, stored(rs, QStringLiteral("ヨミガナ")));
        if (tGame.団体名 == 1) vasOnline->setText(kBody, row, funGetKamei(storedInt(rs, QStringLiteral("加盟団体番号"))).trimmed());
        if (tGame.団体名 == 2) vasOnline->setText(kBody, row, funGetDantai(storedInt(rs, QStringLiteral("加盟団体番号"))).trimmed());
        vasOnline->setText(kCategory, row, QString::number(funGet_StoC(3, stored(rs, QStringLiteral("学校")))));
        vasOnline->setText(kSchool, row, intakeTeamSchool(tGame.学校, stored(rs, QStringLiteral("学校"))));
        const int sex = storedInt(rs, QStringLiteral("性別"));
        vasOnline->setText(kTeamSex, row, funCodeName(3, qint16(sex)) + QString::number(sex));
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("Disp_Team"), e.number(), e.description());
    }
}

// ---------------------------------------------------------------- timing records

void frmKSetOnline::timGetList_Timer() {
    OnlineBar* b = bar();
    if (!b || b->queueCount() == 0) return;
    // No tick applies a record while one is being applied (a question may be open).
    timGetList->stop();
    const int before = b->queueCount();
    const bool take = setTBXData(b->oldestRecord());
    if (!take) return;
    if (b->queueCount() == before) b->removeOldest();
    timGetList->start();
}

bool frmKSetOnline::setTBXData(const QString& text) {
    const std::optional<TimingRecord> parsed = parseTimingRecord(text);
    if (!parsed) {
        // An incomplete or garbled record is reported and dropped, never taken as a result.
        status(OnlineBar::kFrameSize);
        return true;
    }
    const TimingRecord& rec = *parsed;
    if (rec.isReset()) {
        bResetRcv = true;
        status(OnlineBar::kTimerReset);
        return true;
    }
    if (bResetRcv && bDataRcv) {
        if (MsgBox(QStringLiteral("データの取り込みを継続しますか？"), vbYesNo + vbInformation) != vbYes) {
            status(OnlineBar::kTimerReset);
            return false;
        }
    }
    bDataRcv = true;
    bResetRcv = false;
    const QChar kind = rec.kind();
    if (kind != u'L' && kind != u'G' && kind != u'K' && kind != u'J') {
        status(OnlineBar::kSignalError, QString(kind));
        return kind == u'A' || kind == u'E' || kind == u'Q';
    }
    // A record for a lane the lane boxes do not carry is refused.
    const int lane = intakeRecordLane(rec.text.at(3), tGame.sLaneBox, laneCount());
    if (lane == 0) {
        status(OnlineBar::kNoLaneBox);
        return true;
    }
    QString place = QStringLiteral(" ") + rec.text.at(4);
    if (place == QStringLiteral(" 0")) place = QStringLiteral("10");
    const QString time = intakeRecordTime(rec.timeField());
    bool goal = kind == u'G';
    if (kind == u'L' && iLapNo[lane] >= iLapCnt) {
        // A touch after the goal: a late touch or a repeated record. Taken as the
        // lane's goal only when the operator says so.
        if (MsgBox(QStringLiteral("%1水路はゴール済みです。この記録をゴールとして取り込みますか？").arg(lane),
                   vbYesNo + vbQuestion) != vbYes) {
            status(OnlineBar::kCheckHeat);
            return true;
        }
        goal = true;
    }
    try {
        if (goal) {
            applyGoal(lane, place, time);
            finalJudgements(lane, time);
            updatePlaces(lane, true, place);
        } else if (kind == u'L') {
            const int c = intakeLapColumn(poolLength() * iLapNo[lane]);
            applyLap(lane, place, time);
            if (c == splitColumn()) splitJudgements(lane, time);
            updatePlaces(lane, false, place);
        }
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("setTBXData"), e.number(), e.description());
        return false;
    }
    if (goal || kind == u'L') {
    } else if (kind == u'K') {
        applyTakeOver(lane, rec);
    } else {
        const QString field = rec.timeField();
        vasOnlineLap->setText(kReaction, lane, field.at(1) == u'1' ? QStringLiteral("-----") : field.mid(3, 5));
        markDirty(lane);
    }
    if (goal && !PutKirokuData(lane)) {
        // The lane stays on the screen unsaved: the next save of the heat writes it.
        markDirty(lane);
        status(OnlineBar::kCheckHeat);
        return true;
    }
    return true;
}

void frmKSetOnline::applyLap(int lane, const QString& place, const QString& time) {
    const int c = intakeLapColumn(poolLength() * iLapNo[lane]);
    vasOnlineLap->setText(c, lane, time);
    iLapNo[lane] += 1;
    vasOnlineLap->setText(kLapNo, lane, QString::number(iLapNo[lane]));
    const int row = funGetLaneRow(lane);
    if (!vasOnlineLap->colHidden(c) && row > 0) {
        vasOnline->setText(kDistance, row, vasOnlineLap->text(c, 0));
        vasOnline->setText(kTime, row, time);
        vasOnline->setText(kPlace, row, place);
        vasOnline->setText(kPlace2, row, place);
    }
    markDirty(lane);
}

void frmKSetOnline::applyGoal(int lane, const QString& place, const QString& time) {
    iLapNo[lane] = iLapCnt;
    vasOnlineLap->setText(kLapNo, lane, QString::number(iLapCnt));
    vasOnlineLap->setText(intakeLapColumn(tProg.lDistance), lane, time);
    const int row = funGetLaneRow(lane);
    if (row > 0) {
        vasOnline->setText(kDistance, row, QStringLiteral("Fin."));
        vasOnline->setText(kTime, row, time);
        vasOnline->setText(kPlace, row, place);
        vasOnline->setText(kPlace2, row, place);
    }
    markDirty(lane);
}

void frmKSetOnline::applyTakeOver(int lane, const TimingRecord& rec) {
    int d = 0;
    for (int k = 1; k <= 3 && d == 0; ++k)
        if (vasOnlineLap->text(kTakeOver1 + k - 1, lane).isEmpty()) d = k;
    if (d == 0) return;
    if (iLapNo[lane] - 1 != d * (iLapCnt / 4)) return;
    const QString field = rec.timeField();
    QString value = QStringLiteral("------");
    if (field.at(1) != u'1' && rec.mark() != u'1') {
        value = field.mid(2, 6);
        bool ok = false;
        const double seconds = value.trimmed().toDouble(&ok);
        if (ok && seconds <= -0.04) vasOnlineLap->setBackColor(kTakeOver1 + d - 1, lane, kFirstPlace);
    }
    vasOnlineLap->setText(kTakeOver1 + d - 1, lane, value);
    markDirty(lane);
}

void frmKSetOnline::updatePlaces(int lane, bool goal, const QString& place) {
    const int goalCol = intakeLapColumn(tProg.lDistance);
    for (int other = 1; other <= 10; ++other) {
        const bool clear = goal ? vasOnlineLap->text(goalCol, other).isEmpty()
                                : (place == QStringLiteral(" 1") && other != lane && iLapNo[other] < iLapNo[lane]);
        const int row = funGetLaneRow(other);
        if (clear && row > 0) {
            vasOnline->setText(kPlace, row, QString());
            vasOnline->setText(kPlace2, row, QString());
        }
    }
    for (int r = 1; r <= 10; ++r) {
        const bool first = vasOnline->text(kPlace, r).trimmed() == QStringLiteral("1");
        for (int c = 1; c <= 18; ++c) {
            vasOnline->setForeColor(c, r, first ? kFirstPlace : windowText());
            vasOnline->setFontBold(c, r, first);
        }
    }
}

void frmKSetOnline::markDirty(int lane) {
    if (lane == 0)
        m_laneDirty.fill(true);
    else if (lane >= 1 && lane <= 10)
        m_laneDirty[lane] = true;
}

void frmKSetOnline::markSaved(int lane) {
    if (lane == 0)
        m_laneDirty.fill(false);
    else if (lane >= 1 && lane <= 10)
        m_laneDirty[lane] = false;
}

bool frmKSetOnline::changed() const {
    return std::any_of(m_laneDirty.begin(), m_laneDirty.end(), [](bool d) { return d; });
}

int frmKSetOnline::funGetLaneRow(int lane) const {
    int found = 0;
    for (int r = 1; r <= vasOnline->maxRows(); ++r)
        if (vasOnline->text(kLane, r).trimmed() == QString::number(lane)) found = r;
    return found;
}

// ---------------------------------------------------------------- hand edits

void frmKSetOnline::vasOnline_Change(int col, int row) {
    if (m_loading) return;
    markDirty(funCInt(vasOnline->text(kLane, row)));
    if (col == kTime) {
        QString text = vasOnline->text(col, row);
        if (funTimeCheck(text) == kTimeValid)
            vasOnline->setText(col, row, text);
        else
            vasOnline->setText(col, row, QString());
    } else if (col == kReason) {
        const int lane = funCInt(vasOnline->text(kLane, row));
        if (lane >= 1 && lane <= 10) m_keepReason[lane] = false;
        subJiyuColor(row);
    }
}

void frmKSetOnline::vasOnlineLap_Change(int col, int row) {
    if (m_loading || row < 1 || row > 10) return;
    markDirty(row);
    if (col == kLapNo) {
        const int v = std::clamp<int>(funCLng(vasOnlineLap->text(col, row)), 1, std::max(1, iLapCnt));
        vasOnlineLap->setText(col, row, QString::number(v));
        iLapNo[row] = v;
        return;
    }
    if (col < kFirstLap || col > kLastLap) return;
    QString text = vasOnlineLap->text(col, row);
    if (funTimeCheck(text) == kTimeValid)
        vasOnlineLap->setText(col, row, text);
    else
        vasOnlineLap->setText(col, row, QString());
    const QString value = vasOnlineLap->text(col, row).isEmpty() ? QStringLiteral("99:99.99") : vasOnlineLap->text(col, row);
    try {
        const int n = funLapNumber(col);
        if (n == iLapCnt) {
            const int r = funGetLaneRow(row);
            if (r > 0) vasOnline->setText(kTime, r, vasOnlineLap->text(col, row));
            finalJudgements(row, value);
        }
        // The split: the end of a relay's first leg, or the 800 m of a freestyle 1500 m.
        const bool free1500 = tProg.iKindSort == 1 && tProg.iDisSort == 7;
        if ((relay() && n == iLapCnt / 4) || (!relay() && free1500 && n == intake1500SplitLap(iLapCnt)))
            splitJudgements(row, value);
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("vasOnlineLap_Change"), e.number(), e.description());
    }
}

int frmKSetOnline::funLapNumber(int col) const {
    int shown = 0;
    for (int c = kFirstLap; c <= std::min(col, int(kLastLap)); ++c)
        if (!vasOnlineLap->colHidden(c)) ++shown;
    return shown;
}

// ---------------------------------------------------------------- saving

bool frmKSetOnline::PutKirokuData(int lane) {
    if (tProg.UID == 0) return false;
    if (!bKumiLock) {
        // The mark may be free by now; otherwise the operator decides.
        bKumiLock = DBWrite_Check(kMarkTable, true, tProg.UID, iKumi, m_owner);
        if (bKumiLock) {
            m_markUid = tProg.UID;
            m_markHeat = iKumi;
        }
    }
    if (!bKumiLock) {
        const bool running = timGetList->isActive();
        timGetList->stop();
        const int answer = MsgBox(QStringLiteral("この組は他の処理で編集中でした。このまま登録を行うと\r\n"
                                                 "以前の登録がキャンセルされる可能性があります。\r\n"
                                                 "ここでの登録を行いますか？"),
                                  vbYesNo + vbCritical);
        if (running) timGetList->start();
        if (answer != vbYes) return false;
    }
    try {
        // The hourglass until the save ends; the normal pointer again before an error box.
        BusyPointer busy;
        cmdSpecial[1]->setProperty("Tag", QStringLiteral("2"));
        subSortChange();
        Transaction tx(gwsMain);
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ?"),
                                             {tProg.UID, iKumi}, dbOpenDynaset);
        const int first = lane == 0 ? 1 : lane;
        const int last = lane == 0 ? laneCount() : lane;
        const QStringList reasons = intakeReasonItems(relay());
        for (int n = first; n <= last; ++n) {
            bool found = false;
            if (!rs.Bof() || !rs.Eof()) {
                for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                    if (storedInt(rs, QStringLiteral("水路")) == n) {
                        found = true;
                        break;
                    }
            }
            if (found) {
                rs.Edit();
            } else {
                rs.AddNew();
                rs.setValue(QStringLiteral("UID"), tProg.UID);
                rs.setValue(QStringLiteral("組"), iKumi);
                rs.setValue(QStringLiteral("水路"), n);
                rs.setValue(QStringLiteral("競技番号"), tProg.競技番号);
            }
            rs.setValue(QStringLiteral("ゴール"), vasOnlineLap->text(intakeLapColumn(tProg.lDistance), n));
            if (relay())
                rs.setValue(QStringLiteral("中間記録"), vasOnlineLap->text(intakeLapColumn(tProg.lDistance / 4), n));
            else if (tProg.iDisSort == 7)
                rs.setValue(QStringLiteral("中間記録"), vasOnlineLap->text(34, n));
            const int index = int(reasons.indexOf(vasOnline->text(kReason, n)));
            const bool keepReason = m_keepReason[n] && index < 0;
            const IntakeReasonMarks marks = intakeReasonMarks(relay(), index);
            if (!keepReason) {
                rs.setValue(QStringLiteral("棄権印刷マーク"), marks.printMark);
                rs.setValue(QStringLiteral("棄権電光マーク"), marks.boardMark);
                rs.setValue(QStringLiteral("事由入力ステータス"), marks.status);
                rs.setValue(QStringLiteral("失格泳者"), marks.leg);
                rs.setValue(QStringLiteral("事由表示"), marks.display);
            }
            QString printMark, boardMark, splitMark;
            if (index <= 0) {
                const int m = vasOnline->comboIndex(kNewRec, n);
                if (m >= 1) {
                    printMark = funMidB(vasOnline->text(kPrintMark, n) + QString(30, u' '), (m - 1) * 10 + 1, 30);
                    boardMark = funMidB(vasOnline->text(kBoardMark, n) + QString(30, u' '), (m - 1) * 10 + 1, 30);
                }
                const int o = vasOnline->comboIndex(kSplitRec, n);
                if (o >= 1) splitMark = funMidB(vasOnline->text(kSplitMark, n) + QString(30, u' '), (o - 1) * 10 + 1, 30);
            } else if (relay() && index >= 3 && index <= 5) {
                splitMark = funFieldValue(vasOnline->text(kSplitMark, n), 2, 30).toString();
            }
            rs.setValue(QStringLiteral("新記録印刷マーク"), printMark);
            rs.setValue(QStringLiteral("新記録電光マーク"), boardMark);
            rs.setValue(QStringLiteral("中間新記録マーク"), splitMark);
            QStringList cells;
            for (int k = 1; k <= 60; ++k) cells << vasOnlineLap->text(k + 2, n);
            const QString laps = intakeLapText(cells);
            rs.setValue(QStringLiteral("ラップ１"), laps.mid(0, 180));
            rs.setValue(QStringLiteral("ラップ２"), laps.mid(180, 180));
            rs.setValue(QStringLiteral("ラップ３"), laps.mid(360, 180));
            const QString reaction = vasOnlineLap->text(kReaction, n).trimmed();
            rs.setValue(QStringLiteral("リアクション"), reaction.isEmpty() ? QString(5, u' ') : reaction.right(5).rightJustified(5, u' '));
            // A take-over keeps all its six characters, its sign included.
            for (int d = 1; d <= 3; ++d) {
                const QString t = vasOnlineLap->text(kTakeOver1 + d - 1, n).trimmed();
                rs.setValue(QStringLiteral("引継ぎ%1").arg(QChar(0xFF10 + d)),
                            t.isEmpty() ? QString(6, u' ') : t.right(6).rightJustified(6, u' '));
            }
            rs.setValue(QStringLiteral("LapCount"), iLapNo[n]);
            const QString grade = vasOnlineLap->text(kGrade, n).trimmed();
            rs.setValue(QStringLiteral("資格級"), grade.isEmpty() ? QString() : funFieldValue(grade, 4, 4).toString());
            for (int k = 1; k <= 5; ++k) {
                const QString a = vasOnlineLap->text(kStd1 + k - 1, n).trimmed();
                const QString b = vasOnlineLap->text(kStd1 + 4 + k, n).trimmed();
                rs.setValue(QStringLiteral("標準%1").arg(QChar(0xFF10 + k)), a.isEmpty() ? QString() : funFieldValue(a, 2, 12).toString());
                rs.setValue(QStringLiteral("中間標準%1").arg(QChar(0xFF10 + k)), b.isEmpty() ? QString() : funFieldValue(b, 2, 12).toString());
            }
            rs.Update();
        }
        rs.Close();
        tx.Commit();
        markSaved(lane);
    } catch (const DbError& e) {
        const bool running = timGetList->isActive();
        timGetList->stop();
        showTrappedError(QStringLiteral("PutKirokuData"), e.number(), e.description());
        if (running) timGetList->start();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- places, order, correction

void frmKSetOnline::subSetJuni() {
    std::vector<IntakePlaceRow> rows;
    const QStringList reasons = intakeReasonItems(relay());
    for (int r = 1; r <= vasOnline->maxRows(); ++r) {
        const QString reason = vasOnline->text(kReason, r);
        rows.push_back({funCInt(vasOnline->text(kLane, r)), reason.isEmpty() ? -1 : int(reasons.indexOf(reason)),
                        vasOnline->text(kTime, r)});
    }
    const std::vector<int> places = intakePlaces(rows);
    for (int r = 1; r <= vasOnline->maxRows(); ++r) {
        const QString place = places[r - 1] > 0 ? QString::number(places[r - 1]) : QString();
        vasOnline->setText(kPlace, r, place);
        vasOnline->setText(kPlace2, r, place);
    }
}

void frmKSetOnline::subSortChange() {
    vasOnline->setReDraw(false);
    const bool laneOrderShown = cmdSpecial[1]->property("Tag").toString() == QStringLiteral("1");
    const int rows = vasOnline->maxRows();
    if (!laneOrderShown) {
        vasOnline->sort(1, rows, {SortKey{kLane, true}});
        cmdSpecial[1]->setProperty("Tag", QStringLiteral("1"));
        cmdSpecial[1]->setText(QStringLiteral("順位順に並び替え"));
    } else {
        subSetJuni();
        // Placed rows first by place, then the others by reason and lane.
        for (int r = 1; r <= rows; ++r) {
            const int place = funCInt(vasOnline->text(kPlace, r));
            const QString reason = vasOnline->text(kReason, r);
            vasOnline->setText(kOrderKey, r,
                               QStringLiteral("%1%2%3")
                                   .arg(place > 0 ? place : 99, 2, 10, QChar(u'0'))
                                   .arg(reason.isEmpty() ? QStringLiteral("9") : reason.left(1))
                                   .arg(funCInt(vasOnline->text(kLane, r)), 2, 10, QChar(u'0')));
        }
        vasOnline->sort(1, rows, {SortKey{kOrderKey, true}});
        cmdSpecial[1]->setProperty("Tag", QStringLiteral("2"));
        cmdSpecial[1]->setText(QStringLiteral("水路順に並び替え"));
    }
    for (int r = 1; r <= 10 && r <= rows; ++r) subJiyuColor(r);
    vasOnline->setReDraw(true);
}

void frmKSetOnline::subJiyuColor(int row) {
    const int lane = funCInt(vasOnline->text(kLane, row));
    const int k = vasOnline->comboIndex(kReason, row);
    const bool out = intakeReasonOut(relay(), k);
    const bool entrant = funCLng(vasOnline->text(kEntrant, row)) != 0;
    const QColor fore = out ? kGreyText : windowText();
    const QColor back = entrant ? windowBack() : kNoEntrant;
    for (int c = 1; c <= vasOnline->maxCols(); ++c) {
        vasOnline->setForeColor(c, row, fore);
        vasOnline->setBackColor(c, row, c == kReason && editMode() ? kEditColour : back);
        if (!out) vasOnline->setFontBold(c, row, false);
    }
    if (lane >= 1 && lane <= 10)
        for (int c = 1; c <= vasOnlineLap->maxCols(); ++c) {
            vasOnlineLap->setForeColor(c, lane, fore);
            vasOnlineLap->setBackColor(c, lane, back);
        }
}

bool frmKSetOnline::editMode() const { return cmdOnline[5]->isHidden(); }

void frmKSetOnline::subEditMode() {
    const bool entering = !editMode();
    const QColor c = entering ? kEditColour : windowBack();
    cmdSpecial[1]->setEnabled(!entering);
    cmdOnline[5]->setVisible(!entering);
    lblEdit->setVisible(entering);
    for (int r = 1; r <= 10; ++r) {
        for (int col = 1; col <= 80; ++col) vasOnlineLap->setBackColor(col, r, windowBack());
        for (int col = kFirstLap; col <= 67; ++col) {
            if (col == 63) continue;
            vasOnlineLap->setLock(col, r, !entering);
            vasOnlineLap->setBackColor(col, r, c);
        }
        vasOnline->setBackColor(kReason, r, c);
    }
    if (!entering)
        for (int r = 1; r <= 10; ++r) subJiyuColor(r);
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
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    lblSecondPrinter->setProperty("Tag", shift ? QStringLiteral("1") : QStringLiteral("0"));
    lblSecondPrinter->setStyleSheet(shift ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    if (event->type() != QEvent::KeyPress) return false;
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F10) {
        cmdOnline_Click(key->key() - Qt::Key_F1 + 1);
        return true;
    }
    return false;
}

void frmKSetOnline::sendCommand(int kind) {
    if (!gbDenkoUse || !bDenkoOK) return;
    funDenkoSendCommand(kind, tProg.競技番号, iKumi, giDenkoLine);
}

void frmKSetOnline::cmdOnline_Click(int index) {
    if (index < 1 || index > 10) return;
    if (!PutKirokuData(0)) return;
    if (editMode()) subEditMode();
    switch (index) {
    case 1:
        if (!gbDenkoUse || !bDenkoOK) break;
        if (bDenkoFirst) {
            for (int command : venueOf(gsDenkoVenue).firstF1) sendCommand(command);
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
    case 6: subOnlinePrint(this, 1, tProg.UID, iKumi, shiftHeld()); break;
    case 7: subOnlinePrint(this, 2, tProg.UID, iKumi, shiftHeld()); break;
    case 8:
        moveHeat(2);
        Form_Load();
        break;
    case 9:
        moveHeat(1);
        Form_Load();
        break;
    case 10:
        moveHeat(1);
        releaseMark();
        m_laneDirty.fill(false);
        unloadForm(this);
        break;
    }
}

void frmKSetOnline::cmdSpecial_Click(int index) {
    if (index == 0) return subFlying();
    if (index == 1) return subSortChange();
    if (index == 2 && gbDenkoUse && bDenkoOK && PutKirokuData(0)) sendCommand(4);
}

void frmKSetOnline::subFlying() {
    if (MsgBox(QStringLiteral("この処理を行うとラップタイムも含め記録部分が上書きされます。\r\nよろしいですか？"),
               vbOKCancel + vbExclamation) != vbOK)
        return;
    // The whole race is timed again: laps, goal, distance, places, reaction and take-overs.
    for (int lane = 1; lane <= 10; ++lane) {
        iLapNo[lane] = 1;
        vasOnlineLap->setText(kLapNo, lane, QStringLiteral("1"));
        vasOnlineLap->clearRange(kFirstLap, lane, kLastLap, lane);
        vasOnlineLap->clearRange(64, lane, 67, lane);
        for (int c = 64; c <= 67; ++c) vasOnlineLap->setBackColor(c, lane, windowBack());
    }
    for (int r = 1; r <= 10; ++r)
        for (int c : {int(kPlace), int(kDistance), int(kTime), int(kPlace2)}) vasOnline->setText(c, r, QString());
    markDirty(0);
}

int frmKSetOnline::GetMoveProg(int direction, int from) {
    try {
        Recordset rs = gdbMain.OpenRecordset(
            direction == 1 ? QStringLiteral("SELECT 競技番号 FROM プログラム WHERE 競技番号 >= ? ORDER BY 競技番号")
                           : QStringLiteral("SELECT 競技番号 FROM プログラム WHERE 競技番号 <= ? ORDER BY 競技番号 DESC"),
            {from}, dbOpenSnapshot);
        return rs.Eof() ? 0 : storedInt(rs, QStringLiteral("競技番号"));
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetMoveProg"), e.number(), e.description());
        return from;
    }
}

bool frmKSetOnline::moveHeat(int direction) {
    if (!glMainForm) return false;
    if (direction == 2) {
        if (iKumi >= 2) {
            --iKumi;
        } else {
            const int p = GetMoveProg(2, iEvNo - 1);
            ProgSetting previous;
            if (p == 0) {
                MsgBox(QStringLiteral("最初の競技番号です。"), vbInformation);
                return false;
            }
            if (!funGetProgSetting(previous, p, kByEventNumber)) return false;
            iEvNo = p;
            iKumi = previous.組;
        }
        glMainForm->txtEvNo->setText(QString::number(iEvNo));
        const int index = glMainForm->getProgListindex(glMainForm->txtEvNo->text());
        if (index >= 0) glMainForm->cmbProgLst->setCurrentIndex(index);
        glMainForm->txtKumi->setText(QString::number(iKumi));
        return true;
    }
    if (iKumi + 1 > tProg.組) {
        const int q = GetMoveProg(1, iEvNo + 1);
        if (q == 0) {
            MsgBox(QStringLiteral("最後の競技番号です。"), vbInformation);
            return false;
        }
        iEvNo = q;
        iKumi = 1;
    } else {
        ++iKumi;
    }
    glMainForm->txtEvNo->setText(QString::number(iEvNo));
    glMainForm->txtKumi->setText(QString::number(iKumi));
    const int index = glMainForm->getProgListindex(glMainForm->txtEvNo->text());
    if (index >= 0) {
        const QSignalBlocker block(glMainForm->cmbProgLst);
        glMainForm->cmbProgLst->setCurrentIndex(index);
    }
    return true;
}

// ---------------------------------------------------------------- closing

void frmKSetOnline::closeEvent(QCloseEvent* event) {
    if (changed()) {
        timGetList->stop();
        const int answer = askSaveChanges();
        if (answer == vbCancel || (answer == vbYes && !PutKirokuData(0))) {
            timGetList->start();
            event->ignore();
            return;
        }
    }
    timGetList->stop();
    releaseMark();
    event->accept();
}

// ---------------------------------------------------------------- record marks

int frmKSetOnline::splitColumn() const {
    if (relay()) return intakeLapColumn(tProg.lDistance / 4);
    if (tProg.iKindSort == 1 && tProg.iDisSort == 7) return 34;
    return 0;
}

void frmKSetOnline::finalJudgements(int lane, const QString& time) {
    subSetNewRecMark(lane, time, QString());
    if (!relay()) subSetQClass(lane, time);
    subSetStdMark(lane, time, 70);
}

void frmKSetOnline::splitJudgements(int lane, const QString& time) {
    subSetNewRecMark(lane, QString(), time);
    if (relay()) subSetQClass(lane, time);
    subSetStdMark(lane, time, 75);
}

void frmKSetOnline::subLoadNewRec() {
    vasNewRec->setMaxRows(0);
    GetNewRec(0, tProg.種目, tProg.距離);
    if (tProg.iKindSort == 1 && tProg.iDisSort == 7)
        GetNewRec(1, funGet_CtoS(1, 1), funGet_CtoS(2, 6));
    else if (tProg.iKindSort == 6 || tProg.iKindSort == 7)
        GetNewRec(1, funGet_CtoS(1, tProg.iKindSort == 6 ? 1 : 2), funGet_CtoS(2, qint16(tProg.iDisSort - 2)));
}

void frmKSetOnline::GetNewRec(int kind, const QString& stroke, const QString& distance) {
    try {
        QVariantList params;
        QString sex = QStringLiteral(" WHERE 新記録.性別 IN (1, 2, 3)");
        if (tProg.性別 != 3) {
            sex = QStringLiteral(" WHERE 新記録.性別 = ?");
            params << tProg.性別;
        }
        params << stroke.trimmed() << distance.trimmed();
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 新記録.記録区分番号, 新記録.記録名称番号, 新記録名称.記録名称, 新記録名称.カナ, 新記録.記録,"
                           " 新記録名称.対象, クラス.クラス名称, 新記録.性別"
                           " FROM (新記録 INNER JOIN 新記録名称 ON (新記録.記録名称番号 = 新記録名称.記録名称番号)"
                           " AND (新記録.記録区分番号 = 新記録名称.記録区分番号))"
                           " LEFT JOIN クラス ON 新記録名称.記録区分番号 = クラス.番号") +
                sex +
                QStringLiteral(" AND Trim(新記録.種目) = ? AND Trim(新記録.距離) = ? AND 新記録.記録区分番号 <= 99"
                               " ORDER BY 新記録.記録区分番号, 新記録.記録名称番号, 新記録.性別"),
            params, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int r = vasNewRec->maxRows() + 1;
            vasNewRec->setMaxRows(r);
            const int group = storedInt(rs, QStringLiteral("記録区分番号"));
            const QString target = stored(rs, QStringLiteral("対象"));
            int category = funGet_StoC(3, target);
            if (category == 99) category = 5;
            const int sexCode = storedInt(rs, QStringLiteral("性別"));
            const QStringList cells{group == 0 ? QStringLiteral("優先") : QString::number(group),
                                    stored(rs, QStringLiteral("クラス名称")),
                                    stored(rs, QStringLiteral("記録名称")),
                                    stored(rs, QStringLiteral("カナ")),
                                    funTimeConv(1, stored(rs, QStringLiteral("記録"))),
                                    target,
                                    QString::number(group),
                                    QString::number(storedInt(rs, QStringLiteral("記録名称番号"))),
                                    QString::number(category),
                                    QString::number(kind),
                                    funCodeName(3, qint16(sexCode)),
                                    QString::number(sexCode)};
            for (int c = 1; c <= cells.size(); ++c) vasNewRec->setText(c, r, cells.at(c - 1));
        }
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("GetNewRec"), e.number(), e.description());
    }
}

void frmKSetOnline::subGetStdName() {
    for (int n = 1; n <= 5; ++n) {
        iStdUse[n] = 0;
        sStdName[n].clear();
        sStdMark[n].clear();
        try {
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {n * 100, n},
                dbOpenSnapshot);
            if (funRecCount(rs) != 1 || funCInt(stored(rs, QStringLiteral("対象"))) != 1) continue;
            iStdUse[n] = n;
            sStdName[n] = funFieldValue(rs.value(QStringLiteral("記録名称")), 2, 10).toString();
            sStdMark[n] = funFieldValue(rs.value(QStringLiteral("カナ")), 2, 2).toString();
        } catch (const DbError& e) {
            showTrappedError(QStringLiteral("subGetStdName"), e.number(), e.description());
        }
    }
}

void frmKSetOnline::subSetNewRecMark(int lane, const QString& goalTime, const QString& splitTime) {
    const int row = funGetLaneRow(lane);
    if (row == 0) return;
    if (funCInt(vasOnline->text(kReason, row).left(1)) >= 4) return;
    auto category = [](const QString& text) {
        const int c = funCInt(text);
        return c == 99 ? 5 : c;
    };
    const int entrant = category(vasOnline->text(kCategory, row));
    const int firstSwimmer = category(vasOnline->text(32, row));
    const int classNo = tGame.クラス分け ? funCInt(vasOnline->text(kClassNo, row)) : 0;
    const bool hasSplit = relay() || (tProg.iKindSort == 1 && tProg.iDisSort == 7);
    for (int part = 0; part <= 1; ++part) {
        const QString time = part == 0 ? goalTime : splitTime;
        if (time.isEmpty() || (part == 1 && !hasSplit)) continue;
        const QString own = funTimeConv(2, time.rightJustified(8, u' '));
        const QString sex = (part == 0 && relay() ? vasOnline->text(kTeamSex, row) : vasOnline->text(kSex, row)).right(1);
        const int cat = part == 1 && relay() ? firstSwimmer : entrant;
        QString names, shorts;
        for (int r = 1; r <= vasNewRec->maxRows(); ++r) {
            if (funCInt(vasNewRec->text(10, r)) != part || vasNewRec->text(12, r) != sex) continue;
            const int recCat = funCInt(vasNewRec->text(9, r));
            if (recCat != 5 && recCat != cat) continue;
            const int group = funCInt(vasNewRec->text(7, r));
            if (tGame.クラス分け && group != 0 && group != classNo) continue;
            const QString record = funTimeConv(6, vasNewRec->text(5, r).rightJustified(8, u' '));
            if (record.trimmed().isEmpty() || own.trimmed().isEmpty() || own == QStringLiteral("99:99.99")) continue;
            const QString name = vasNewRec->text(3, r).trimmed();
            const QString kana = vasNewRec->text(4, r).trimmed();
            if (own < record) {
                names += funFieldValue(QStringLiteral("新") + name, 2, 10).toString();
                shorts += funFieldValue(kana, 2, 10).toString();
            } else if (own == record) {
                names += funFieldValue(QStringLiteral("ﾀｲ") + name, 2, 10).toString();
                shorts += funFieldValue(kana.isEmpty() ? QStringLiteral("T") : QStringLiteral("T") + kana.mid(1), 2, 10).toString();
            }
        }
        QStringList items{QString()};
        for (int k = 1; k <= funByteLen(names) / 10; ++k) items << funMidB(names, (k - 1) * 10 + 1, 10);
        const int col = part == 0 ? int(kNewRec) : int(kSplitRec);
        vasOnline->setCellType(col, row, CellType::comboBox(items));
        vasOnline->setText(col, row, items.value(items.size() > 1 ? 1 : 0));
        if (part == 0) {
            if (items.size() > 1) {
                vasOnline->setText(33, row, vasOnline->backColor(1, row).name());
                if (iFlashUse == 1) {
                    m_flashClock.start();
                    timFlash->start();
                }
            } else if (iFlashUse == 1 && !vasOnline->text(33, row).isEmpty()) {
                vasOnline->setText(33, row, QString());
                for (int c = 1; c <= vasOnline->maxCols(); ++c) vasOnline->setBackColor(c, row, windowBack());
            }
            vasOnline->setText(kPrintMark, row, names);
            vasOnline->setText(kBoardMark, row, shorts);
        } else {
            vasOnline->setText(kSplitMark, row, names);
        }
    }
}

void frmKSetOnline::subSetStdMark(int lane, const QString& time, int first) {
    vasOnlineLap->clearRange(first, lane, first + 4, lane);
    QString stroke = tProg.種目, distance = tProg.距離;
    if (first == 75) {
        if (tProg.iDisSort == 7 && !relay()) {
            distance = QStringLiteral(" 800m");
        } else if (relay()) {
            stroke = tProg.iKindSort == 6 ? QStringLiteral("自由形") : QStringLiteral("背泳ぎ");
            static const QStringList legs{QString(), QStringLiteral("  25m"), QStringLiteral("  50m"),
                                          QStringLiteral(" 100m"), QStringLiteral(" 200m")};
            distance = legs.value(tProg.iDisSort - 2);
        } else {
            return;
        }
    }
    const int row = funGetLaneRow(lane);
    if (row == 0) return;
    const QString sexText = relay() ? vasOnline->text(kTeamSex, row) : vasOnline->text(kSex, row);
    if (sexText.isEmpty()) return;
    const qint16 sex = funCInt(sexText.right(1));
    const qint16 classNo = tGame.クラス分け ? funCInt(vasOnline->text(kClassNo, row)) : 0;
    const QString own = funTimeConv(2, time.rightJustified(8, u' '));
    for (int n = 1; n <= 5; ++n) {
        if (iStdUse[n] == 0) continue;
        if (funGetNewRecTime(qint16(n), classNo, sex, stroke, distance, own))
            vasOnlineLap->setText(first + n - 1, lane, sStdName[n] + sStdMark[n]);
    }
}

void frmKSetOnline::subSetQClass(int lane, const QString& time) {
    const int row = funGetLaneRow(lane);
    if (row == 0) return;
    const QString sex = vasOnline->text(kSex, row), age = vasOnline->text(34, row);
    if (sex.isEmpty() || age.isEmpty()) {
        vasOnlineLap->setText(kGrade, lane, QString());
        return;
    }
    const qint16 stroke = qint16(relay() ? tProg.iKindSort - 5 : tProg.iKindSort);
    const qint16 distance = qint16(relay() ? tProg.iDisSort - 2 : tProg.iDisSort);
    vasOnlineLap->setText(kGrade, lane,
                          funGetQClass(funCInt(age), funCInt(sex.right(1)), stroke, distance,
                                       funTimeConv(2, time.rightJustified(8, u' '))));
}

void frmKSetOnline::timFlash_Timer() {
    if (m_flashClock.elapsed() > qint64(iFlashTime) * 1000) {
        timFlash->stop();
        subFlash(false);
    } else {
        subFlash(true);
    }
}

void frmKSetOnline::subFlash(bool on) {
    const QColor flash(0xFF, 0x80, 0xFF);  // &HFF80FF
    for (int r = 1; r <= vasOnline->maxRows(); ++r) {
        if (vasOnline->text(33, r).isEmpty()) continue;
        const QColor next = !on ? windowBack() : (vasOnline->text(33, r) == flash.name() ? windowBack() : flash);
        for (int c = 1; c <= vasOnline->maxCols(); ++c) vasOnline->setBackColor(c, r, next);
        vasOnline->setText(33, r, on ? next.name() : QString());
    }
}
