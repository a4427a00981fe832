#include "meet/WriteMarks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <optional>

#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"

namespace {

std::function<WriteMarkHolder()>& holderSource() {
    static std::function<WriteMarkHolder()> source;
    return source;
}

std::function<bool(const WriteMarkHolder&)>& holderAlive() {
    static std::function<bool(const WriteMarkHolder&)> alive;
    return alive;
}

double& waitUnitMs() {
    static double unit = 0.01;
    return unit;
}

const int kHolderBytes = 50;

}  // namespace

QString funWriteMarkWord(qint16 TB) {
    switch (TB) {
    case 1001: return QStringLiteral("設定用データ");
    case 1006: return QStringLiteral("ポイント設定");
    case 1009: return QStringLiteral("エントリーデータ");
    case 1010: return QStringLiteral("クラスデータ");
    case 1012: return QStringLiteral("プールコンディション");
    case 1013: return QStringLiteral("プログラム");
    case 1014: return QStringLiteral("レーン設定");
    case 1016: return QStringLiteral("記録データ");
    case 1017: return QStringLiteral("所属データ");
    case 1018: return QStringLiteral("新記録");
    case 1019: return QStringLiteral("新記録名称設定");
    case 1020: return QStringLiteral("選手データ");
    case 1021: return QStringLiteral("大会設定");
    case 1022: return QStringLiteral("団体");
    case 1023: return QStringLiteral("基本項目");
    case 1024: return QStringLiteral("学種年齢");
    default: return QString();
    }
}

QString funWriteMarkRefusal(qint16 TB) {
    return QStringLiteral("他の処理で") + funWriteMarkWord(TB) +
           QStringLiteral("の登録中です。\r\nこの登録処理は中断します。ご確認ください。");
}

// ---- Holders ----

namespace {

QString& hostNameOverride() {
    static QString name;
    return name;
}

// The owners alive in this program. Never destroyed, so that an owner that outlives
// the registry at exit still finds it.
QSet<quint32>& liveOwners() {
    static auto* owners = new QSet<quint32>;
    return *owners;
}

quint32 nextOwnerId() {
    static quint32 last = 0;
    // Ids stay within the six hexadecimal digits the holder text gives them.
    do {
        last = (last + 1) & 0xFFFFFF;
    } while (last == 0 || liveOwners().contains(last));
    return last;
}

// Fields of the holder text, bounded so that the text fits 50 bytes: a process id
// of Linux has at most 7 digits, the start 10 hexadecimal digits (over 300 years of
// ticks), the owner 6.
constexpr qint64 kStartMask = 0xFFFFFFFFFFLL;
constexpr quint32 kOwnerMask = 0xFFFFFF;

}  // namespace

QString WriteMarkHolder::text() const {
    if (isEmpty()) return QString();
    const QString text = QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(hostKey.left(8))
                             .arg(pid)
                             .arg(started & kStartMask, 0, 16)
                             .arg(owner & kOwnerMask, 0, 16)
                             .arg(takenAt);
    return vbRTrim(funStrLeftB(text, kHolderBytes));
}

WriteMarkHolder WriteMarkHolder::parse(const QString& text) {
    WriteMarkHolder holder;
    const QStringList parts = vbTrim(text).split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 4) return holder;
    bool pidOk = false;
    bool startOk = false;
    bool ownerOk = false;
    const qint64 pid = parts[1].toLongLong(&pidOk);
    const qint64 started = parts[2].toLongLong(&startOk, 16);
    const quint32 owner = parts[3].toUInt(&ownerOk, 16);
    if (!pidOk || !startOk || !ownerOk) return holder;
    holder.hostKey = parts[0];
    holder.pid = pid;
    holder.started = started;
    holder.owner = owner;
    holder.takenAt = parts.mid(4).join(u' ');
    return holder;
}

QString writeMarkHostKey(const QString& hostName) {
    quint32 h = 2166136261u;
    for (char c : hostName.toLower().toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return QStringLiteral("%1").arg(h, 8, 16, QLatin1Char('0'));
}

QString writeMarkHostName() {
    if (!hostNameOverride().isEmpty()) return hostNameOverride();
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

void setWriteMarkHostName(const QString& name) { hostNameOverride() = name; }

qint64 processStartTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return 0;
    // "pid (name) state ppid ...": the name may hold blanks and brackets, so the fields
    // are counted from the last ")"; the start is field 22, the 20th after it.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    return fields.size() > 19 ? fields[19].toLongLong() : 0;
}

WriteMarkOwner::WriteMarkOwner() : m_id(nextOwnerId()) { liveOwners().insert(m_id); }

WriteMarkOwner::~WriteMarkOwner() { liveOwners().remove(m_id); }

bool writeMarkOwnerLive(quint32 owner) { return owner == 0 || liveOwners().contains(owner); }

namespace {

// This process's start, read once: it does not change while the process lives.
qint64 ownStartTicks(qint64 pid) {
    static qint64 readFor = 0;
    static qint64 ticks = 0;
    if (pid != readFor) {
        ticks = processStartTicks(pid);
        readFor = ticks != 0 ? pid : 0;
    }
    return ticks;
}

}  // namespace

WriteMarkHolder currentWriteMarkHolder(quint32 owner) {
    WriteMarkHolder me;
    if (holderSource()) {
        me = holderSource()();
    } else {
        me.hostKey = writeMarkHostKey(writeMarkHostName());
        me.pid = QCoreApplication::applicationPid();
        me.started = ownStartTicks(me.pid);
    }
    me.owner = owner;
    me.takenAt = QDateTime::currentDateTime().toString(QStringLiteral("MM/dd HH:mm:ss"));
    // As the row will hold it, so that it compares with rows as stored.
    return WriteMarkHolder::parse(me.text());
}

void setWriteMarkHolderSource(std::function<WriteMarkHolder()> source) {
    holderSource() = std::move(source);
}

void setWriteMarkHolderAlive(std::function<bool(const WriteMarkHolder&)> alive) {
    holderAlive() = std::move(alive);
}

bool funWriteMarkHolderAlive(const WriteMarkHolder& holder) {
    if (holderAlive()) return holderAlive()(holder);
    if (holder.isEmpty()) return true;
    if (holder.hostKey != writeMarkHostKey(writeMarkHostName())) return true;
    const qint64 started = processStartTicks(holder.pid);
    if (started == 0) return false;
    return holder.started == 0 || (started & kStartMask) == holder.started;
}

// ---- Decision ----

MarkDecision funDecideWriteMark(bool rowFound, bool held, const WriteMarkHolder& holder, bool Flg,
                                const WriteMarkHolder& me, const WriteMarkHolder* takeOverFrom) {
    MarkDecision d;
    if (!rowFound) {
        d.action = MarkAction::Add;
        d.result = true;
        return d;
    }
    if (Flg) {
        const bool leakedHere = holder.sameProcess(me) && !writeMarkOwnerLive(holder.owner);
        const bool agreedTakeOver = takeOverFrom && holder.text() == takeOverFrom->text();
        if (!held || holder.sameHolder(me) || leakedHere || agreedTakeOver) {
            d.action = MarkAction::SetHeld;
            d.result = true;
        } else {
            d.staleHolder = !holder.isEmpty() && !holder.sameProcess(me) && !funWriteMarkHolderAlive(holder);
        }
        return d;
    }
    // Release: only the holder's own mark, or a mark whose holder was never recorded.
    d.result = true;
    if (held && (holder.isEmpty() || holder.sameHolder(me))) d.action = MarkAction::SetFree;
    return d;
}

double funWriteMarkWaitMs(int n, double r) {
    const double steps = static_cast<double>(static_cast<qint32>(r * 3000 + 1000)) * n * n;
    return steps * waitUnitMs();
}

void setWriteMarkWaitUnit(double milliseconds) {
    waitUnitMs() = milliseconds > 0 ? milliseconds : 0.01;
}

// ---- Taking and releasing ----

namespace {

// Another terminal holds the table, a row or the file: wait and try again.
bool isLockError(int number) {
    return number == dberr::RowLocked || number == dberr::TableInUse || number == dberr::CommitLocked;
}

// Waits while the window keeps painting; the operator's input waits meanwhile.
void waitWithoutFreezing(double milliseconds) {
    QEventLoop loop;
    const auto ms = std::chrono::milliseconds(std::max<qint64>(1, static_cast<qint64>(std::ceil(milliseconds))));
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The retries of a locked table: five waits growing as the square of the try, then the
// operator decides; each Yes gives five more.
class LockBackOff {
public:
    bool waitAndRetry() {
        ++m_try;
        if (m_try > 5) {
            if (MsgBox(QStringLiteral("データ管理情報が取得できませんでした。再取得しますか？"), vbYesNo + vbQuestion) !=
                vbYes)
                return false;
            m_try = 1;
        }
        waitWithoutFreezing(funWriteMarkWaitMs(m_try, QRandomGenerator::global()->generateDouble()));
        return true;
    }

private:
    int m_try = 0;
};

// A change by another terminal in the same instant is simply tried again, a few times.
constexpr int kConcurrentChangeRetries = 10;

// The mark's own row, found through the table's unique key: a take or release reads
// and writes that row alone, whatever the table holds. A table of an older meet whose
// key is not unique yet may hold copies of a row; the first of them is the mark, as it
// always was.
const QString kMarkRowSql = QStringLiteral(
    "SELECT * FROM ACCESS_TABLE WHERE 番号 = ? AND lUID = ? AND 組 = ? ORDER BY rowid");

struct MarkAttempt {
    MarkDecision decision;
    WriteMarkHolder holder;  // the holder found in the row
};

// One take or release in its own transaction, the table opened deny-read and
// deny-write. The transaction commits only when the decision's result is True.
MarkAttempt attemptWriteMark(qint16 TB, bool Flg, qint32 lUID, qint32 kumi, const WriteMarkHolder& me,
                             const WriteMarkHolder* takeOverFrom) {
    Transaction tx(gwsMain);
    Recordset rs = gdbMain.OpenRecordset(kMarkRowSql, {TB, lUID, kumi}, dbOpenDynaset, dbDenyWrite | dbDenyRead,
                                         dbPessimistic);
    struct Closer {
        Recordset& rs;
        ~Closer() {
            try {
                if (rs.isOpen()) rs.Close();
            } catch (const DbError&) {
            }
        }
    } closer{rs};

    MarkAttempt attempt;
    const bool found = !rs.Eof();
    bool held = false;
    if (found) {
        held = rs.value(QStringLiteral("フラグ")).toBool();
        attempt.holder = WriteMarkHolder::parse(vbCStr(rs.value(QStringLiteral("予備"))));
    }
    attempt.decision = funDecideWriteMark(found, held, attempt.holder, Flg, me, takeOverFrom);
    const QVariant holderText = me.text();
    switch (attempt.decision.action) {
    case MarkAction::Add:
        rs.AddNew();
        rs.setValue(QStringLiteral("番号"), TB);
        rs.setValue(QStringLiteral("lUID"), lUID);
        rs.setValue(QStringLiteral("組"), kumi);
        rs.setValue(QStringLiteral("フラグ"), Flg);
        rs.setValue(QStringLiteral("予備"), Flg ? holderText : QVariant());
        rs.Update();
        break;
    case MarkAction::SetHeld:
        rs.Edit();
        rs.setValue(QStringLiteral("フラグ"), true);
        rs.setValue(QStringLiteral("予備"), holderText);
        rs.Update();
        break;
    case MarkAction::SetFree:
        rs.Edit();
        rs.setValue(QStringLiteral("フラグ"), false);
        rs.setValue(QStringLiteral("予備"), QVariant());
        rs.Update();
        break;
    case MarkAction::None:
        break;
    }
    rs.Close();
    if (attempt.decision.result) tx.Commit();
    return attempt;
}

// Who holds a mark, as the operator is told: the terminal (this one, or by its key),
// the process and when the mark was taken.
QString holderDescription(const WriteMarkHolder& holder) {
    const QString terminal = holder.hostKey == writeMarkHostKey(writeMarkHostName())
                                 ? QStringLiteral("この端末")
                                 : QStringLiteral("端末") + holder.hostKey;
    return QStringLiteral("%1 プロセス%2 %3").arg(terminal).arg(holder.pid).arg(holder.takenAt);
}

bool askTakeOver(qint16 TB, const WriteMarkHolder& holder) {
    QString word = funWriteMarkWord(TB);
    if (word.isEmpty()) word = QStringLiteral("データ");
    const QString prompt = QStringLiteral("他の処理（%1）が%2の書込み情報を持ったまま終了しています。\r\n"
                                          "書込み情報を引き継いで登録しますか？")
                               .arg(holderDescription(holder), word);
    return MsgBox(prompt, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

WriteMarkResult writeMark(qint16 TB, bool Flg, qint32 lUID, qint32 組, quint32 owner) {
    const WriteMarkHolder me = currentWriteMarkHolder(owner);
    std::optional<WriteMarkHolder> takeOverFrom;
    LockBackOff backOff;
    int concurrentChanges = 0;
    for (;;) {
        try {
            const MarkAttempt attempt = attemptWriteMark(TB, Flg, lUID, 組, me, takeOverFrom ? &*takeOverFrom : nullptr);
            if (attempt.decision.staleHolder && !takeOverFrom) {
                // Asked with nothing locked; the take-over only succeeds if that same
                // holder still has the mark.
                if (!askTakeOver(TB, attempt.holder)) return WriteMarkResult::Stopped;
                takeOverFrom = attempt.holder;
                continue;
            }
            return attempt.decision.result ? WriteMarkResult::Done : WriteMarkResult::Refused;
        } catch (const DbError& e) {
            if (isLockError(e.number())) {
                if (!backOff.waitAndRetry()) return WriteMarkResult::Stopped;
                continue;
            }
            // Another terminal changed or added the same row in the same instant: the next
            // attempt reads it as it is now.
            const bool concurrent = e.number() == dberr::ConcurrentChange || e.number() == dberr::DuplicateKey;
            if (concurrent && ++concurrentChanges <= kConcurrentChangeRetries) continue;
            MsgBox(QStringLiteral("DBWrite_Check: TB=%1 Flg=%2 (%3) %4")
                       .arg(TB)
                       .arg(Flg ? QStringLiteral("True") : QStringLiteral("False"))
                       .arg(e.number())
                       .arg(e.description()),
                   vbCritical);
            return WriteMarkResult::Stopped;
        }
    }
}

}  // namespace

QString funWriteMarkHolderText(const WriteMarkHolder& holder) { return holderDescription(holder); }

std::vector<HeldWriteMark> funHeldWriteMarks(qint16 TB, qint32 lUID) {
    std::vector<HeldWriteMark> held;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 組, 予備 FROM ACCESS_TABLE WHERE 番号 = ? AND lUID = ? AND フラグ <> 0 ORDER BY 組"),
        {TB, lUID}, dbOpenForwardOnly);
    std::optional<WriteMarkHolder> me;
    for (; !rs.Eof(); rs.MoveNext()) {
        const WriteMarkHolder holder = WriteMarkHolder::parse(vbCStr(rs.Fields(1).Value()));
        if (!me) me = currentWriteMarkHolder();
        const bool leaked = holder.sameProcess(*me) && !writeMarkOwnerLive(holder.owner);
        if (leaked || !funWriteMarkHolderAlive(holder)) continue;
        held.push_back({rs.Fields(0).Value().toInt(), holder});
    }
    return held;
}

bool DBWrite_Check(qint16 TB, bool Flg, qint32 lUID, qint32 組) {
    return writeMark(TB, Flg, lUID, 組, 0) == WriteMarkResult::Done;
}

bool DBWrite_Check(qint16 TB, bool Flg, qint32 lUID, qint32 組, const WriteMarkOwner& owner) {
    return funWriteMark(TB, Flg, lUID, 組, owner) == WriteMarkResult::Done;
}

WriteMarkResult funWriteMark(qint16 TB, bool Flg, qint32 lUID, qint32 組, const WriteMarkOwner& owner) {
    return writeMark(TB, Flg, lUID, 組, owner.id());
}

bool Access_Table_DELETE() {
    LockBackOff backOff;
    int concurrentChanges = 0;
    for (;;) {
        try {
            gdbMain.Execute(QStringLiteral("DELETE FROM ACCESS_TABLE"));
            return true;
        } catch (const DbError& e) {
            if (e.number() == dberr::ObjectNotSet) return false;
            if (isLockError(e.number())) {
                if (!backOff.waitAndRetry()) return false;
                continue;
            }
            if (e.number() == dberr::ConcurrentChange && ++concurrentChanges <= kConcurrentChangeRetries) continue;
            MsgBox(QStringLiteral("Access_Table_DELETE: (%1)%2").arg(e.number()).arg(e.description()), vbCritical);
            return false;
        }
    }
}

namespace {

// One line per held mark: its data, the heat for heat marks, and who holds it.
QString heldMarkLines() {
    QString lines;
    try {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 番号, lUID, 組, 予備 FROM ACCESS_TABLE WHERE フラグ <> 0 ORDER BY 番号, lUID, 組"),
            dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint16 TB = static_cast<qint16>(rs.value(QStringLiteral("番号")).toInt());
            QString what = funWriteMarkWord(TB);
            if (what.isEmpty()) what = QString::number(TB);
            const qint32 uid = rs.value(QStringLiteral("lUID")).toInt();
            const qint32 kumi = rs.value(QStringLiteral("組")).toInt();
            if (uid != 0 || kumi != 0) what += QStringLiteral("（UID %1 %2組）").arg(uid).arg(kumi);
            const WriteMarkHolder holder = WriteMarkHolder::parse(vbCStr(rs.value(QStringLiteral("予備"))));
            const QString who = holder.isEmpty() ? QStringLiteral("不明") : holderDescription(holder);
            lines += QStringLiteral("・%1：%2\r\n").arg(what, who);
        }
    } catch (const DbError&) {
        // No meet open or no table: nothing to list; the reset itself answers.
    }
    return lines;
}

}  // namespace

bool subWriteMarkReset() {
    const QString held = heldMarkLines();
    QString prompt;
    if (!held.isEmpty()) prompt = QStringLiteral("次の書込み情報が登録中です。\r\n") + held + QStringLiteral("\r\n");
    prompt += QStringLiteral("書込み情報の初期化を行います。よろしいですか？");
    if (MsgBox(prompt, vbYesNo + vbInformation, QStringLiteral("データ管理情報初期化")) != vbYes) return false;
    return Access_Table_DELETE();
}
