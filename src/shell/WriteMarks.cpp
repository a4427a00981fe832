#include "shell/WriteMarks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHostInfo>

#include "common/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"

namespace {

std::function<WriteMarkHolder()>& holderSource() {
    static std::function<WriteMarkHolder()> source;
    return source;
}

WriteMarkHolder me() {
    if (holderSource()) return holderSource()();
    return {QHostInfo::localHostName(), QCoreApplication::applicationPid(),
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))};
}

QString holderKey(const QString& text) { return text.section(QLatin1Char(' '), 0, 1); }

}  // namespace

QString WriteMarkHolder::text() const { return QStringLiteral("%1 %2 %3").arg(host).arg(pid).arg(takenAt); }

void setWriteMarkHolderSource(std::function<WriteMarkHolder()> source) { holderSource() = std::move(source); }

bool DBWrite_Check(qint16 TB, bool Flg, qint32 lUID, qint32 組) {
    try {
        const WriteMarkHolder holder = me();
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT * FROM ACCESS_TABLE WHERE 番号 = ? AND lUID = ? AND 組 = ?"),
            {int(TB), lUID, 組}, dbOpenDynaset);
        const QString mine = holderKey(holder.text());
        if (rs.Eof()) {
            rs.AddNew();
            rs.setValue(QStringLiteral("番号"), int(TB));
            rs.setValue(QStringLiteral("lUID"), lUID);
            rs.setValue(QStringLiteral("組"), 組);
        } else {
            const bool held = rs.value(QStringLiteral("フラグ")).toBool();
            const QString by = holderKey(rs.value(QStringLiteral("予備")).toString());
            if (held && !by.isEmpty() && by != mine) return false;
            rs.Edit();
        }
        rs.setValue(QStringLiteral("フラグ"), Flg);
        rs.setValue(QStringLiteral("予備"), Flg ? holder.text() : QString());
        rs.Update();
        rs.Close();
        return true;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("DBWrite_Check"), e.number(), e.description());
        return false;
    }
}

QString funWriteMarkWord(qint16 TB) {
    switch (TB) {
    case 1010: return QStringLiteral("クラスデータ");
    case 1012: return QStringLiteral("プールコンディション");
    case 1014: return QStringLiteral("レーン設定");
    case 1021: return QStringLiteral("大会設定");
    case 1024: return QStringLiteral("学種年齢");
    default: return QString();
    }
}

QString funWriteMarkRefusal(qint16 TB) {
    return QStringLiteral("他の処理で") + funWriteMarkWord(TB) +
           QStringLiteral("の登録中です。\r\nこの登録処理は中断します。ご確認ください。");
}
