/*
 * Decides whether a terminal may take or release a write mark, and converts a holder to its stored
 * text and back. funDecideWriteMark() only returns a decision; it asks funWriteMarkHolderAlive()
 * when a recorded holder stands in the way. The holder source, the alive test and the wait unit
 * are function statics shared by the whole process, which the setters replace. Setting an empty
 * function brings the built-in behaviour back.
 */
#include "shell/WriteMarks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

#include "common/ShiftJisText.h"
#include "common/VbText.h"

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

// An unlisted TB gives an empty word, and the refusal built from it then names no data.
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

QString WriteMarkHolder::text() const {
    if (isEmpty()) return QString();
    const QString tail = QStringLiteral(" %1 %2").arg(pid).arg(takenAt);
    // Only the host is shortened to fit, so the pid and time stay whole. A four-digit pid and a
    // 19-character time make a 25-byte tail, which leaves 25 bytes for the host.
    const int room = kHolderBytes - funStrLenB(tail);
    return vbRTrim(funStrLeftB(host, room)) + tail;
}

WriteMarkHolder WriteMarkHolder::parse(const QString& text) {
    WriteMarkHolder holder;
    const QStringList parts = vbTrim(text).split(u' ', Qt::SkipEmptyParts);
    if (parts.size() < 2) return holder;
    bool ok = false;
    const qint64 pid = parts[1].toLongLong(&ok);
    // The fields are filled only after the pid has parsed, so unusable text gives a default
    // holder, not a half-filled one.
    if (!ok) return holder;
    holder.host = parts[0];
    holder.pid = pid;
    holder.takenAt = parts.mid(2).join(u' ');
    return holder;
}

WriteMarkHolder currentWriteMarkHolder() {
    if (holderSource()) return holderSource()();
    WriteMarkHolder me;
    me.host = QSysInfo::machineHostName();
    if (me.host.isEmpty()) me.host = QStringLiteral("localhost");
    me.pid = QCoreApplication::applicationPid();
    me.takenAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    return me;
}

void setWriteMarkHolderSource(std::function<WriteMarkHolder()> source) {
    holderSource() = std::move(source);
}

void setWriteMarkHolderAlive(std::function<bool(const WriteMarkHolder&)> alive) {
    holderAlive() = std::move(alive);
}

// A holder counts as dead only when it names this machine and its pid has no /proc entry.
// Processes on another host cannot be looked up here, so those holders count as alive, as does an
// empty one.
bool funWriteMarkHolderAlive(const WriteMarkHolder& holder) {
    if (holderAlive()) return holderAlive()(holder);
    if (holder.isEmpty()) return true;
    const QString host = QSysInfo::machineHostName();
    if (holder.host.compare(host, Qt::CaseInsensitive) != 0) return true;
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(holder.pid));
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
        if (!held || holder.sameTerminal(me)) {
            d.action = MarkAction::SetHeld;
            d.result = true;
        } else if (takeOverFrom && holder.text() == takeOverFrom->text()) {
            // The whole text must match, pid and time included, so a mark that has gone to a
            // different holder since the caller read it is not taken over.
            d.action = MarkAction::SetHeld;
            d.result = true;
        } else {
            d.staleHolder = !holder.isEmpty() && !funWriteMarkHolderAlive(holder);
        }
        return d;
    }
    // Release: only the holder's own mark, or a mark whose holder was never recorded.
    d.result = true;
    // Releasing succeeds even when the mark is free or belongs to another terminal; the action is
    // then left as it was, and that mark is not freed.
    if (held && (holder.isEmpty() || holder.sameTerminal(me))) d.action = MarkAction::SetFree;
    return d;
}

double funWriteMarkWaitMs(int n, double r) {
    // With r 0.5 and n 2 this is 2500 * 4 = 10000 steps, or 100 ms at the default unit. The wait
    // grows with the square of n; the product is formed in double, so a large n does not overflow
    // an int.
    const double steps = static_cast<double>(static_cast<qint32>(r * 3000 + 1000)) * n * n;
    return steps * waitUnitMs();
}

void setWriteMarkWaitUnit(double milliseconds) {
    // Zero or a negative value restores the default unit.
    waitUnitMs() = milliseconds > 0 ? milliseconds : 0.01;
}
