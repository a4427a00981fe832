#include "online/OnlineBar.h"

#include <array>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QTimer>
#include <QToolBar>

#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "online/Denko.h"
#include "online/OnlineIntake.h"
#include "online/OnlineSettings.h"
#include "online/TimingJournal.h"
#include "online/clsTBX.h"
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

const QString kGreen = QStringLiteral("rgb(0, 255, 0)");
const QString kYellow = QStringLiteral("rgb(255, 255, 0)");
const QString kRed = QStringLiteral("rgb(255, 0, 0)");

// The statuses shown in red: they stay until the operator has seen them.
bool isNotice(int iflg) {
    switch (iflg) {
    case OnlineBar::kLinkError:
    case OnlineBar::kFrameSize:
    case OnlineBar::kNoLaneBox:
    case OnlineBar::kSignalError:
    case OnlineBar::kCheckHeat:
    case OnlineBar::kCommandError: return true;
    default: return false;
    }
}

QString greyText() { return QApplication::palette().color(QPalette::Disabled, QPalette::Text).name(); }

// The caption and background of a status code.
std::pair<QString, QString> statusLook(int iflg, const QString& ermsg, int queued) {
    const bool blank = ermsg.trimmed().isEmpty();
    switch (iflg) {
    case OnlineBar::kOnline: return {QStringLiteral("オンライン"), kGreen};
    case OnlineBar::kOffline: return {QStringLiteral("オフライン"), greyText()};
    case OnlineBar::kStoring: return {QStringLiteral("データ蓄積中 %1件").arg(queued), kGreen};
    case OnlineBar::kTaking: return {QStringLiteral("取込中"), kYellow};
    case OnlineBar::kLinkError:
        return {blank ? QStringLiteral("TBＸの接続を確認してください。") : ermsg, kRed};
    case OnlineBar::kFrameSize: return {QStringLiteral("TBX フレームサイズエラー"), kRed};
    case OnlineBar::kTimerReset: return {kTimerResetText, kGreen};
    case OnlineBar::kNoLaneBox: return {QStringLiteral("レーンボックス設定なし"), kRed};
    case OnlineBar::kSignalError:
        return {QStringLiteral("TBＸ信号エラー") + (blank ? QString() : QStringLiteral(":PT=") + ermsg), kRed};
    case OnlineBar::kCheckHeat: return {QStringLiteral("競技Ｎｏ、組を確認してください"), kRed};
    case OnlineBar::kCommandError:
        return {QStringLiteral("PT　コマンドエラー ") + (blank ? QString() : QStringLiteral(":") + ermsg), kRed};
    default: return {QStringLiteral("メッセージ設定なし"), kGreen};
    }
}

// The entries of the event list, each piece as wide as its column. A programme repeats
// its sexes, strokes, distances, rounds, heat counts and classes from event to event:
// each piece is made once per value it shows.
class ProgListEntries {
public:
    explicit ProgListEntries(bool classes) : m_classes(classes) {}

    // The entry of a row of 競技番号, 性別, 種目, 距離, 予決, 組 and クラス名称, in this order.
    QString entry(const QVariantList& row) {
        QString text;
        text.reserve(kEntryLength);
        text += made(kNumber, row[kNumber]);
        for (const int column : {kSex, kStroke, kDistance, kRound, kClass, kHeats}) {
            if (column == kClass && !m_classes) continue;
            text += u' ';
            text += piece(column, row[column]);
        }
        return text;
    }

private:
    enum Column { kNumber, kSex, kStroke, kDistance, kRound, kHeats, kClass, kColumns };
    static constexpr qsizetype kEntryLength = 48;  // the widest entry, in UTF-16 units

    static QString made(int column, const QVariant& value) {
        switch (column) {
        case kNumber: return funFieldValue(value, 4, 3).toString();
        case kSex: return funFieldValue(funMojiOut(QStringLiteral("性別"), value), 2, 2).toString();
        case kStroke: return funFieldValue(funToNarrow(value.toString()), 2, 6).toString();
        case kDistance: return funFieldValue(value, 4, 5).toString();
        case kRound: return funFieldValue(funToNarrow(value.toString()), 2, 5).toString();
        case kHeats: return funFieldValue(value, 4, 2).toString();
        default: return funFieldValue(value, 2, 10).toString();
        }
    }

    // A value as the pieces know it: Null, and values of other types that read alike, are
    // told apart.
    using Key = std::pair<int, QString>;

    const QString& piece(int column, const QVariant& value) {
        const Key key = value.isNull() ? Key{-1, QString()} : Key{value.typeId(), value.toString()};
        QHash<Key, QString>& known = m_made[size_t(column)];
        auto it = known.find(key);
        if (it == known.end()) it = known.insert(key, made(column, value));
        return it.value();
    }

    bool m_classes;
    std::array<QHash<Key, QString>, kColumns> m_made;
};

// The list shows exactly these entries, in this order.
bool showsEntries(const QComboBox& list, const QStringList& entries) {
    if (list.count() != entries.size()) return false;
    for (int i = 0; i < list.count(); ++i)
        if (list.itemText(i) != entries[i]) return false;
    return true;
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
    m_main->lblOnline->installEventFilter(this);
    // What was received and not saved before the program last ended waits again, in order;
    // what the open meet holds as saved is done.
    if (QFileInfo::exists(TimingJournal::defaultPath())) {
        journal()->doneWhereSaved(gdbMain);
        for (const TimingJournal::Entry& e : journal()->waiting()) enqueue(e.id, e.text);
    }
}

TimingJournal* OnlineBar::journal() {
    if (!m_journal) m_journal = std::make_unique<TimingJournal>();
    return m_journal.get();
}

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
    if (m_notice && !isNotice(iflg)) {
        // The notice stays until it is seen; this is what shows after it.
        m_afterNotice = iflg;
        return;
    }
    if (iflg == kStoring && queueCount() == 0 && m_main->lblOnline->text() == kTimerResetText) return;
    show(iflg, ermsg);
    m_notice = isNotice(iflg);
    m_afterNotice = -1;
}

void OnlineBar::show(int iflg, const QString& ermsg) {
    QLabel* label = m_main->lblOnline;
    const auto [caption, background] = statusLook(iflg, ermsg, queueCount());
    label->setText(caption);
    label->setStyleSheet(QStringLiteral("background-color: %1;").arg(background));
    label->adjustSize();
}

// The operator has seen the notice: the label shows how things stand now.
void OnlineBar::acknowledgeNotice() {
    if (!m_notice) return;
    m_notice = false;
    int now = m_afterNotice;
    if (now < 0 || now == kStoring) now = !cTBX ? kOffline : queueCount() > 0 ? kStoring : kOnline;
    m_afterNotice = -1;
    show(now, QString());
}

bool OnlineBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_main->lblOnline && event->type() == QEvent::MouseButtonRelease) acknowledgeNotice();
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- receive queue

int OnlineBar::queueCount() const { return m_main->lstOnline->count(); }

std::optional<OnlineBar::QueuedRecord> OnlineBar::oldestRecord() const {
    QListWidgetItem* item = m_main->lstOnline->item(0);
    if (!item) return std::nullopt;
    return QueuedRecord{item->data(Qt::UserRole).toLongLong(), item->text()};
}

void OnlineBar::enqueue(qint64 id, const QString& text, int row) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, id);
    if (row < 0)
        m_main->lstOnline->addItem(item);
    else
        m_main->lstOnline->insertItem(row, item);
}

namespace {

// Takes the item of the record out of the queue.
bool removeQueued(QListWidget* queue, qint64 id) {
    for (int i = 0; i < queue->count(); ++i)
        if (queue->item(i)->data(Qt::UserRole).toLongLong() == id) {
            delete queue->takeItem(i);
            return true;
        }
    return false;
}

}  // namespace

void OnlineBar::takeRecord(qint64 id, bool applied) {
    removeQueued(m_main->lstOnline, id);
    if (!applied && id > 0 && m_journal) m_journal->done({id});
}

void OnlineBar::setAside(qint64 id, const QString& reason) {
    removeQueued(m_main->lstOnline, id);
    if (id > 0 && m_journal) m_journal->setAside(id, reason);
}

void OnlineBar::giveBack(const QList<qint64>& ids) {
    QHash<qint64, QString> texts;
    if (m_journal)
        for (const TimingJournal::Entry& e : m_journal->waiting()) texts.insert(e.id, e.text);
    int row = 0;
    for (qint64 id : ids) {
        const auto text = texts.constFind(id);
        if (text == texts.constEnd()) continue;
        enqueue(id, *text, row++);
    }
}

void OnlineBar::recordsDone(const QList<qint64>& ids) {
    QList<qint64> journaled;
    for (qint64 id : ids)
        if (id > 0) journaled << id;
    if (m_journal) m_journal->done(journaled);
}

// ---------------------------------------------------------------- the link

void OnlineBar::subOnlineConnect() {
    acknowledgeNotice();
    setLinkButtons(true);
    subOnlineDisconnect();
    const OnlineSettings s = OnlineSettings::read();
    if (s.use != 1 || s.port == 0) {
        lblOnline_Redraw(kOffline);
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
    if (!set)
        showTrappedError(QStringLiteral("PortOpen"), 13,
                         QStringLiteral("通信設定が正しくありません。(%1)").arg(s.settings));
    link->CheckInterval(s.interval);
    // A port that does not open leaves the online mode as it is set: the next
    // start-up tries again.
    if (!set || !link->PortOpen(false)) {
        delete link;
        delete port;
        lblOnline_Redraw(kOffline);
        return;
    }
    cTBX = link;
    comTBX = port;
    connect(link, &clsTBX::Error, this, &OnlineBar::cTBX_Error);
    connect(link, &clsTBX::ReceiveData, this, &OnlineBar::cTBX_ReceiveData);
    link->StartBufCheck();
    lblOnline_Redraw(queueCount() > 0 ? kStoring : kOnline);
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
        if (queueCount() > 0)
            lblOnline_Redraw(kStoring);
        else if (m_main->lblOnline->text() != kTimerResetText)
            lblOnline_Redraw(kOnline);
        break;
    case clsTBX::kChkNoAnswer:
        lblOnline_Redraw(kLinkError, strErr);
        subOnlineDisconnect();
        setLinkButtons(false);
        break;
    case clsTBX::kChkFault: lblOnline_Redraw(kLinkError, strErr); break;
    default: break;
    }
}

void OnlineBar::cTBX_ReceiveData(const QString& strRcv) {
    // On disk before it is queued: a crash from here on loses nothing.
    qint64 id = journal()->add(strRcv);
    if (id == 0) {
        id = --m_unjournaled;
        lblOnline_Redraw(kLinkError, QStringLiteral("受信記録を保存できません。") + journal()->problem());
    }
    enqueue(id, strRcv);
    lblOnline_Redraw(kStoring);
}

void OnlineBar::setLinkButtons(bool enabled) {
    for (const QString& key : {kKeyTaking, kKeyClear})
        if (QAction* a = button(key)) a->setEnabled(enabled);
}

void OnlineBar::subOnlineResume() {
    if (auto* intake = dynamic_cast<OnlineIntake*>(m_main->findForm(QStringLiteral("frmKSetOnline")))) {
        if (!intake->queueTimerActive()) {
            intake->startQueueTimer();
            return;
        }
    }
    if (cTBX) cTBX->StartBufCheck();
}

// ---------------------------------------------------------------- buttons

void OnlineBar::tbOnlineBar_ButtonClick(const QString& key) {
    if (key == kKeyCheck) return subOnlineConnect();
    if (key == kKeyTaking) return m_main->subOnlineFormShow();
    if (key == kKeyData) {
        // Polling pauses while the viewer is open; without a link there is none to pause.
        if (cTBX) cTBX->StopBufCheck();
        m_main->showForm(QStringLiteral("frmKSetPT"));
        return;
    }
    if (key == kKeyClear) {
        if (!cTBX) return;
        if (MsgBox(QStringLiteral("バッファをクリアします。よろしいですか？"), vbOKCancel + vbExclamation) != vbOK)
            return;
        QList<qint64> cleared;
        for (int i = 0; i < queueCount(); ++i) cleared << m_main->lstOnline->item(i)->data(Qt::UserRole).toLongLong();
        m_main->lstOnline->clear();
        recordsDone(cleared);
        cTBX->Reset();
        acknowledgeNotice();
        lblOnline_Redraw(kOnline);
    }
}

// ---------------------------------------------------------------- event list

void OnlineBar::getProg_List() {
    QComboBox* list = m_main->cmbProgLst;
    try {
        const bool classes = funClassUse();
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT プログラム.競技番号, プログラム.性別, プログラム.種目, プログラム.距離, プログラム.予決,"
                           " プログラム.組, クラス.クラス名称"
                           " FROM プログラム LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号"
                           " ORDER BY プログラム.競技番号, プログラム.UID"),
            dbOpenForwardOnly, dbSQLPassThrough);
        // A programme read again is mostly the programme listed before: a row read as the
        // list last read it in its place keeps its entry, the others are made afresh.
        const ListedProgramme& before = m_listed;
        const bool sameColumns = before.classes == classes;
        ListedProgramme listed{.classes = classes, .rows = {}, .entries = {}};
        ProgListEntries lines(classes);
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList row = rs.rowValues();
            const size_t at = listed.rows.size();
            const bool asBefore = sameColumns && at < before.rows.size() && before.rows[at] == row;
            listed.entries << (asBefore ? before.entries[qsizetype(at)] : lines.entry(row));
            listed.rows.push_back(std::move(row));
        }
        rs.Close();
        // The entries are added in one step: the list lays itself out once. A list that
        // shows them already is left as it is, its first entry chosen as after a filling.
        if (showsEntries(*list, listed.entries)) {
            list->setCurrentIndex(listed.entries.isEmpty() ? -1 : 0);
        } else {
            list->clear();
            list->addItems(listed.entries);
        }
        m_listed = std::move(listed);
    } catch (const DbError& e) {
        list->clear();
        m_listed = ListedProgramme();
        showTrappedError(QStringLiteral("Err_getProg_List"), e.number(), e.description());
    }
}
