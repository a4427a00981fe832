#include "online/screens/OnlineBar.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QToolBar>

#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "online/scoreboard/Denko.h"
#include "online/races/MeetIdentity.h"
#include "online/screens/OnlineIntake.h"
#include "online/link/OnlineSettings.h"
#include "online/races/TimingJournal.h"
#include "online/link/clsTBX.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/MeetConnection.h"
#include "platform/serial/SerialPortCtl.h"
#include "shell/frmMain.h"

namespace {

const QString kKeyTaking = QStringLiteral("取込");
const QString kKeyCheck = QStringLiteral("TBXCheck");
const QString kKeyData = QStringLiteral("TBXData");
const QString kKeyClear = QStringLiteral("TBXClear");
const QString kTimerResetText = QStringLiteral("タイマーリセット");
const QString kCheckLinkText = QStringLiteral("TBＸの接続を確認してください。");

// Why there is no link, when the settings say so.
const QString kModeOffText = QStringLiteral("オンライン設定が「ＴＢＸオンライン行わない」になっています。");
const QString kNoPortText = QStringLiteral("オンライン設定で通信ポートが選ばれていません。");
// What a button cannot do without a link.
const QString kCannotTake = QStringLiteral("TBXに接続していないため、計測データを取り込めません。");
const QString kCannotClear = QStringLiteral("TBXに接続していないため、バッファをクリアできません。");

const QString kGreen = QStringLiteral("rgb(0, 255, 0)");
const QString kYellow = QStringLiteral("rgb(255, 255, 0)");
const QString kRed = QStringLiteral("rgb(255, 0, 0)");

QString greyText() { return QApplication::palette().color(QPalette::Disabled, QPalette::Text).name(); }

// The caption and background of a status code.
std::pair<QString, QString> statusLook(int iflg, const QString& ermsg, int queued) {
    const bool blank = ermsg.trimmed().isEmpty();
    switch (iflg) {
    case OnlineStatus::kOnline: return {QStringLiteral("オンライン"), kGreen};
    case OnlineStatus::kOffline: return {QStringLiteral("オフライン"), greyText()};
    case OnlineStatus::kStoring: return {QStringLiteral("データ蓄積中 %1件").arg(queued), kGreen};
    case OnlineStatus::kTaking: return {QStringLiteral("取込中"), kYellow};
    case OnlineStatus::kLinkError:
        return {blank ? kCheckLinkText : ermsg, kRed};
    case OnlineStatus::kFrameSize: return {QStringLiteral("TBX フレームサイズエラー"), kRed};
    case OnlineStatus::kTimerReset: return {kTimerResetText, kGreen};
    case OnlineStatus::kNoLaneBox: return {QStringLiteral("レーンボックス設定なし"), kRed};
    case OnlineStatus::kSignalError:
        return {QStringLiteral("TBＸ信号エラー") + (blank ? QString() : QStringLiteral(":PT=") + ermsg), kRed};
    case OnlineStatus::kCheckHeat: return {QStringLiteral("競技Ｎｏ、組を確認してください"), kRed};
    case OnlineStatus::kCommandError:
        return {QStringLiteral("PT　コマンドエラー ") + (blank ? QString() : QStringLiteral(":") + ermsg), kRed};
    default: return {QStringLiteral("メッセージ設定なし"), kGreen};
    }
}

// The entry of the event list of a row of 競技番号, 性別, 種目, 距離, 予決, 組 and
// クラス名称, in this order: each piece as wide as its column, the class only when the
// meet uses classes.
QString progListEntry(const QVariantList& row, bool classes) {
    QStringList pieces{funFieldValue(row[0], 4, 3).toString(),
                       funFieldValue(funMojiOut(QStringLiteral("性別"), row[1]), 2, 2).toString(),
                       funFieldValue(funToNarrow(row[2].toString()), 2, 6).toString(),
                       funFieldValue(row[3], 4, 5).toString(),
                       funFieldValue(funToNarrow(row[4].toString()), 2, 5).toString()};
    if (classes) pieces << funFieldValue(row[6], 2, 10).toString();
    pieces << funFieldValue(row[5], 4, 2).toString();
    return pieces.join(u' ');
}

}  // namespace

OnlineBar* OnlineBar::of(frmMain* main) {
    if (!main) return nullptr;
    if (auto* bar = main->findChild<OnlineBar*>(QString(), Qt::FindDirectChildrenOnly)) return bar;
    return new OnlineBar(main);
}

OnlineBar::OnlineBar(frmMain* main) : QObject(main), m_main(main) {
    setObjectName(QStringLiteral("OnlineBar"));
    // The scoreboard program's replies come to the main window.
    new DenkoReplies(m_main->sbStatusBar, this);
    tmrTBXCheck = new QTimer(this);
    tmrTBXCheck->setObjectName(QStringLiteral("tmrTBXCheck"));
    const std::pair<QString, QString> captions[] = {
        {kKeyTaking, QStringLiteral("取込開始")}, {kKeyCheck, QStringLiteral("TBXﾁｪｯｸ")},
        {kKeyData, QStringLiteral("TBXﾃﾞｰﾀ")}, {kKeyClear, QStringLiteral("TBXｸﾘｱ")}};
    const QString tips[] = {QString(), QStringLiteral("TBXﾁｪｯｸ"), QStringLiteral("TBX保存ﾃﾞｰﾀ閲覧"),
                            QStringLiteral("TBXｸﾘｱ")};
    for (int i = 0; i < 4; ++i) {
        QAction* a = button(captions[i].first);
        if (!a) continue;
        a->setText(captions[i].second);
        a->setToolTip(tips[i].isEmpty() ? captions[i].second : tips[i]);
        const QString key = captions[i].first;
        connect(a, &QAction::triggered, this, [this, key] { tbOnlineBar_ButtonClick(key); });
    }
    // Connecting again and looking at the timing data work with or without a link.
    for (const QString& key : {kKeyCheck, kKeyData})
        if (QAction* a = button(key)) a->setEnabled(true);
    m_shown.push_back({clsTBX::now(), {}, {}});
    // A record received from here on shows on the label, counted (connecting shows those
    // waiting from before).
    connect(&m_records.queue(), &TimingQueue::arrived, this, &OnlineBar::showStanding);
}

void OnlineBar::meetOpened() {
    if (gdbMain.isOpen()) m_records.meetOpened(gdbMain);
}

void OnlineBar::attachIntake(OnlineIntake* intake) {
    m_intake = intake;
    m_intakeJustOpened = true;
    intakeShows();
}

void OnlineBar::detachIntake(const OnlineIntake* intake) {
    if (m_intake != intake) return;
    m_intake = nullptr;
    intakeShows();
}

void OnlineBar::intakeShows() {
    Shown now{clsTBX::now(), {}, {}};
    if (const std::optional<RaceHeat> heat = m_intake ? m_intake->heatShown() : std::nullopt) {
        const MeetIdentity meet = MeetIdentity::settle();
        now.place = {meet.identity, heat};
        now.meetName = meet.name;
    }
    // Without a heat shown, the meet is the one open when the frame arrives (cTBX_ReceiveData).
    // A frame takes only a moment to arrive: what showed a minute ago is no frame's.
    while (m_shown.size() > 1 && m_shown[1].since < now.since - 60000) m_shown.pop_front();
    m_shown.push_back(now);
}

const OnlineBar::Shown& OnlineBar::shownAt(qint64 moment) const {
    for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it)
        if (it->since <= moment) return *it;
    return m_shown.front();
}

bool OnlineBar::polled() const { return cTBX && cTBX->polling(); }

OnlineBar::~OnlineBar() {
    if (cTBX) {
        disconnect(cTBX, nullptr, this, nullptr);
        delete cTBX.data();
    }
}

QAction* OnlineBar::button(const QString& key) const {
    for (QAction* a : m_main->tbOnlineBar->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

// ---------------------------------------------------------------- status label

void OnlineBar::lblOnline_Redraw(int iflg, const QString& ermsg) {
    QLabel* label = m_main->lblOnline;
    // The timer-reset notice stays until records arrive.
    if (iflg == OnlineStatus::kStoring && queue().isEmpty() && label->text() == kTimerResetText) return;
    // Online only while the unit is polled: else offline, and the records waiting on grey.
    if (iflg == OnlineStatus::kOnline && !polled()) iflg = OnlineStatus::kOffline;
    auto [caption, background] = statusLook(iflg, ermsg, queue().size());
    if (iflg == OnlineStatus::kStoring && !polled()) background = greyText();
    label->setText(caption);
    label->setStyleSheet(QStringLiteral("background-color: %1;").arg(background));
    label->adjustSize();
}

void OnlineBar::showStanding() {
    if (m_records.unjournaledWaiting())
        lblOnline_Redraw(OnlineStatus::kLinkError, QStringLiteral("受信記録を保存できません。") + journal()->problem());
    else if (!queue().isEmpty())
        lblOnline_Redraw(OnlineStatus::kStoring);
    else if (m_main->lblOnline->text() != kTimerResetText)
        lblOnline_Redraw(OnlineStatus::kOnline);
}

void OnlineBar::noteFault(const QString& strErr) {
    // Kept in the words the label shows it in.
    const QString fault = statusLook(OnlineStatus::kLinkError, strErr, 0).first.trimmed();
    if (fault == m_lastFault) return;
    m_lastFault = fault;
    journal()->noteFault(fault);
}

// ---------------------------------------------------------------- the link

void OnlineBar::subOnlineConnect() {
    setLinkButtons(true);
    subOnlineDisconnect();
    const OnlineSettings s = OnlineSettings::read();
    if (s.use != 1 || s.port == 0) {
        m_noLink = s.use != 1 ? kModeOffText : kNoPortText;
        lblOnline_Redraw(OnlineStatus::kOffline);
        return;
    }
    auto* port = new SerialPortCtl(this);
    port->setObjectName(QStringLiteral("comTBX"));
    applyPortDevices(*port);
    auto* link = new clsTBX(this);
    link->AttachComm(port);
    link->AttachTimer(tmrTBXCheck);
    link->PortNumber(s.port);
    const bool set = link->Setting(s.settings);
    if (!set) {
        m_noLink = QStringLiteral("通信設定が正しくありません。(%1)").arg(s.settings);
        showTrappedError(QStringLiteral("PortOpen"), 13, m_noLink);
    }
    link->CheckInterval(s.interval);
    // A port that does not open leaves the online mode as it is set: the next
    // start-up tries again.
    if (!set || !link->PortOpen(false)) {
        if (set) m_noLink = link->openFailure();
        delete link;
        delete port;
        lblOnline_Redraw(OnlineStatus::kOffline);
        return;
    }
    cTBX = link;
    comTBX = port;
    m_noLink.clear();
    // The port is this program's, and so is the receive journal: what was received and not
    // saved before (by this program or the port's last holder) waits again, in order, each
    // record with its race and place; what the open meet holds as saved is done (the meet
    // is mostly opened later: meetOpened).
    m_records.takeJournal();
    meetOpened();
    connect(link, &clsTBX::Error, this, &OnlineBar::cTBX_Error);
    connect(link, &clsTBX::ReceiveData, this, &OnlineBar::cTBX_ReceiveData);
    connect(link, &clsTBX::Refused, this, &OnlineBar::cTBX_Refused);
    link->StartBufCheck();
    lblOnline_Redraw(queue().isEmpty() ? OnlineStatus::kOnline : OnlineStatus::kStoring);
}

void OnlineBar::subOnlineDisconnect() {
    if (!cTBX) return;
    releaseLink();
}

// The link may be reporting right now: it goes once its report is done.
void OnlineBar::releaseLink() {
    clsTBX* link = cTBX;
    disconnect(link, nullptr, this, nullptr);
    link->StopBufCheck();
    link->PortClose();
    link->AttachTimer(nullptr);
    link->deleteLater();
    if (comTBX) comTBX->deleteLater();
    cTBX = nullptr;
    comTBX = nullptr;
}

void OnlineBar::cTBX_Error(const QString& strErr, int iChk) {
    switch (iChk) {
    case clsTBX::kChkNormal:
        m_lastFault.clear();
        showStanding();
        break;
    case clsTBX::kChkNoAnswer:
        m_noLink = strErr.trimmed().isEmpty() ? kCheckLinkText : strErr;
        noteFault(strErr);
        lblOnline_Redraw(OnlineStatus::kLinkError, strErr);
        subOnlineDisconnect();
        setLinkButtons(false);
        break;
    case clsTBX::kChkFault:
        noteFault(strErr);
        lblOnline_Redraw(OnlineStatus::kLinkError, strErr);
        break;
    default: break;
    }
}

void OnlineBar::cTBX_ReceiveData(const QString& strRcv) {
    // Its race begins where the intake was when the frame began to arrive (a frame half
    // received at a move is the heat's that was left); with no heat shown, in the meet open
    // (none when no meet is). The heat shown is its meet's only while that meet is open: a
    // job that renewed the meet's identity since makes it no heat's, of the meet open now.
    const Shown& at = shownAt(cTBX ? cTBX->frameBeganAt() : clsTBX::now());
    if (at.place.heat && at.place.meet == MeetIdentity::stored())
        return m_records.receive(strRcv, at.place, at.meetName);  // the label counts it
    const MeetIdentity meet = MeetIdentity::settle();
    m_records.receive(strRcv, {meet.identity, std::nullopt}, meet.name);
}

void OnlineBar::cTBX_Refused(const QString& received, const QString& why) {
    // Listed as the fault it is, with what came: the fault the exchange then reports is
    // this one, not listed again.
    const QString fault = statusLook(OnlineStatus::kLinkError, why, 0).first.trimmed();
    m_lastFault = fault;
    journal()->keepRefused(received, fault);
}

void OnlineBar::setLinkButtons(bool enabled) {
    for (const QString& key : {kKeyTaking, kKeyClear})
        if (QAction* a = button(key)) a->setEnabled(enabled);
}

void OnlineBar::subOnlineResume() {
    const bool justOpened = std::exchange(m_intakeJustOpened, false);
    // The intake takes records again (and asks again about the races it was told to
    // leave), and the unit is polled again: records that wait are taken, and new ones come.
    const bool intakeStopped = m_intake && !m_intake->queueTimerActive();
    if (m_intake) m_intake->resumeTaking();
    if (cTBX) {
        cTBX->StartBufCheck();
        showStanding();
        return;
    }
    if (intakeStopped) return;
    if (justOpened && OnlineSettings::read().use != 1) return;
    tellNoLink(kCannotTake);
}

void OnlineBar::pausePolling() {
    if (!cTBX) return;
    cTBX->StopBufCheck();
    if (cTBX->dropQueuedClears())
        MsgBox(QStringLiteral("TBXの受信を停止したため、バッファのクリアは行いませんでした。"), vbExclamation);
    showStanding();
}

// The unit's buffer is cleared at the next exchange, which comes only while polling: a
// clear asked for while polling is paused would go out later, over records the unit took
// meanwhile, and is refused instead.
void OnlineBar::clearBuffer() {
    if (!cTBX) return tellNoLink(kCannotClear);
    const QString paused = QStringLiteral("TBXの受信を停止中のため、バッファをクリアできません。\r\n"
                                          "取込開始で受信を再開してから行ってください。");
    if (!cTBX->polling()) {
        MsgBox(paused, vbExclamation);
        return;
    }
    if (MsgBox(QStringLiteral("バッファをクリアします。よろしいですか？"), vbOKCancel + vbExclamation) != vbOK) return;
    // The link may have gone or paused while the question was open.
    if (!cTBX) return tellNoLink(kCannotClear);
    if (!cTBX->polling()) {
        MsgBox(paused, vbExclamation);
        return;
    }
    m_records.clear();
    cTBX->Reset();
    lblOnline_Redraw(OnlineStatus::kOnline);
}

void OnlineBar::tellNoLink(const QString& cannot) const {
    MsgBox(cannot + QStringLiteral("\r\n") + (m_noLink.isEmpty() ? kCheckLinkText : m_noLink), vbExclamation);
}

// ---------------------------------------------------------------- buttons

void OnlineBar::tbOnlineBar_ButtonClick(const QString& key) {
    if (key == kKeyCheck) return subOnlineConnect();
    if (key == kKeyTaking) return m_main->subOnlineFormShow();
    if (key == kKeyData) {
        // Polling pauses while the viewer is open; without a link there is none to pause.
        pausePolling();
        m_main->showForm(QStringLiteral("frmKSetPT"));
        return;
    }
    if (key == kKeyClear) clearBuffer();
}

// ---------------------------------------------------------------- event list

void OnlineBar::getProg_List() {
    QComboBox* list = m_main->cmbProgLst;
    list->clear();
    try {
        const bool classes = funClassUse();
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT プログラム.競技番号, プログラム.性別, プログラム.種目, プログラム.距離, プログラム.予決,"
                           " プログラム.組, クラス.クラス名称"
                           " FROM プログラム LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号"
                           " ORDER BY プログラム.競技番号, プログラム.UID"),
            dbOpenForwardOnly, dbSQLPassThrough);
        QStringList entries;
        for (; !rs.Eof(); rs.MoveNext()) entries << progListEntry(rs.rowValues(), classes);
        rs.Close();
        list->addItems(entries);
    } catch (const DbError& e) {
        list->clear();
        showTrappedError(QStringLiteral("Err_getProg_List"), e.number(), e.description());
    }
}
