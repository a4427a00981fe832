#pragma once
// Write marks in ACCESS_TABLE (番号, lUID, 組, フラグ, 予備): a terminal takes the
// mark of a kind of data just before saving it and releases it afterwards; 予備
// names the holder, so a terminal can tell its own mark.
#include <QString>
#include <QtGlobal>

#include <functional>

// Takes (Flg True) or releases (Flg False) the mark. False when another
// terminal holds it, or on an error (reported).
bool DBWrite_Check(qint16 TB, bool Flg, qint32 lUID = 0, qint32 組 = 0);

// The word a refusal names the data of mark TB with ("大会設定" for 1021).
QString funWriteMarkWord(qint16 TB);
// "他の処理で" word "の登録中です。", a line break, "この登録処理は中断します。ご確認ください。"
QString funWriteMarkRefusal(qint16 TB);

// The holder this terminal records (tests stand in for other terminals).
struct WriteMarkHolder {
    QString host;
    qint64 pid = 0;
    QString takenAt;
    QString text() const;
};
void setWriteMarkHolderSource(std::function<WriteMarkHolder()> source);
