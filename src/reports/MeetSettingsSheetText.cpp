/*
 * Turns the coded meet settings into words and breaks the remark into lines. The word functions
 * each hand their list to word, where a code's position in the list is its meaning, so reordering
 * or inserting entries changes what stored codes print. For the print conditions,
 * printConditionLines supplies captions and column names, and printConditionText picks the word
 * list by that column name.
 */
#include "reports/MeetSettingsSheetText.h"

#include "report/SharedPageProcedures.h"

namespace meetsheet {

namespace {

// The word of a code from a list whose first entry is code 1.
QString word(const QVariant& code, const QStringList& words) {
    if (code.isNull()) return {};
    bool ok = false;
    const int n = code.toInt(&ok);
    // Codes count from 1 and the list from 0: with four words, codes 1 to 4 read entries 0 to 3,
    // while 0, 5 or a value that is no number gives "".
    if (!ok || n < 1 || n > words.size()) return {};
    return words.at(n - 1);
}

const QStringList kPrintNoPrint = {QStringLiteral("印刷する"), QStringLiteral("印刷しない")};

}  // namespace

QString entryCheckText(const QVariant& code) {
    return word(code, {QStringLiteral("エントリーチェックしない"), QStringLiteral("生年月日によるエントリーチェック"),
                       QStringLiteral("学年によるエントリーチェック"), QStringLiteral("年齢によるエントリーチェック")});
}

QString affiliationText(const QVariant& code) {
    return word(code, {QStringLiteral("所属名１を使用"), QStringLiteral("所属名２を使用"), QStringLiteral("所属名３を使用")});
}

QString poolText(const QVariant& code) {
    return word(code, {QStringLiteral("屋内・長水路"), QStringLiteral("屋外・長水路"), QStringLiteral("屋内・短水路"),
                       QStringLiteral("屋外・短水路")});
}

QString touchPadText(const QVariant& code) {
    return word(code, {QStringLiteral("長水路・両側"), QStringLiteral("長水路・片側"), QStringLiteral("短水路・両側"),
                       QStringLiteral("短水路・片側")});
}

QString hanMethodText(const QVariant& code) {
    return word(code, {QStringLiteral("単純"), QStringLiteral("平均"), QStringLiteral("混合"), QStringLiteral("単純(逆順)"),
                       QStringLiteral("自由設定")});
}

QString hanOrderText(const QVariant& code) { return word(code, {QStringLiteral("ﾀｲﾑ順"), QStringLiteral("登録№順")}); }
QString hanLaneText(const QVariant& code) { return word(code, {QStringLiteral("ｾﾝﾀｰｺｰｽ"), QStringLiteral("水路順")}); }
QString hanStartText(const QVariant& code) { return word(code, {QStringLiteral("1組目"), QStringLiteral("最終組")}); }

QString multiClassText(const QVariant& code) {
    return word(code, {QStringLiteral("優先順なし(混合)"), QStringLiteral("優先順あり(対象設定順)")});
}

const QList<PrintConditionLine>& printConditionLines() {
    // Built at the first call and kept, so the returned reference stays valid for callers. The
    // second text of each line is the key that printConditionText compares, so both places must
    // spell it alike.
    static const QList<PrintConditionLine> lines = {
        {QStringLiteral("大会名"), QStringLiteral("大会名印刷")},
        {QStringLiteral("備考欄"), QStringLiteral("備考欄")},
        {QStringLiteral("プールコンディション"), QStringLiteral("プールコンディション")},
        {QStringLiteral("印刷用競技№"), QStringLiteral("印刷用競技番号")},
        {QStringLiteral("スタートリスト予選№"), QStringLiteral("iStartListPrint")},
        {QStringLiteral("団体名"), QStringLiteral("団体名")},
        {QStringLiteral("学校"), QStringLiteral("学校")},
        {QStringLiteral("ラップ・ゴール"), QStringLiteral("ラップ")},
        {QStringLiteral("使用加盟団体"), QStringLiteral("iUseDantai")},
    };
    return lines;
}

QString printConditionText(const QString& column, const QVariant& code) {
    if (column == QStringLiteral("団体名"))
        return word(code, {QStringLiteral("加盟団体名"), QStringLiteral("地域団体名"), QStringLiteral("印刷しない")});
    if (column == QStringLiteral("学校"))
        return word(code, {QStringLiteral("学校・学年"), QStringLiteral("学年のみ"), QStringLiteral("年齢"),
                           QStringLiteral("印刷しない")});
    if (column == QStringLiteral("ラップ"))
        return word(code, {QStringLiteral("距離による自動設定"), QStringLiteral("全ラップ"), QStringLiteral("ゴールのみ")});
    if (column == QStringLiteral("iUseDantai"))
        return word(code, {QStringLiteral("旧番号"), QStringLiteral("新番号")});
    // Every column not named above gets the print / don't print pair, such as 備考欄 or
    // iStartListPrint. A new column with other words needs its own branch before this line.
    return word(code, kPrintNoPrint);
}

QString yesNoText(const QVariant& value, const QString& yes, const QString& no) {
    return (!value.isNull() && value.toBool()) ? yes : no;
}

QString twoPlaces(const QVariant& value) {
    // Null is formatted as an empty text rather than as 0, so a missing count can be told from a
    // count of zero.
    return funFormatAt(value.isNull() ? QString() : QString::number(value.toLongLong()), 2);
}

QStringList remarkLines(const QString& remark, int width) {
    QString rest = remark;
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    rest.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (!rest.isEmpty() && rest.back().isSpace() && rest.back() != QLatin1Char('\n')) rest.chop(1);
    // A remark of nothing but blanks and line breaks gives no lines at all.
    if (rest.trimmed().isEmpty()) return {};
    // The closing line break guarantees that indexOf below finds one whenever text is left, so brk
    // is never -1 and the last line needs no case of its own.
    rest += QLatin1Char('\n');

    QStringList lines;
    // Stops at three lines; whatever text is left after the third is dropped.
    while (lines.size() < 3) {
        while (rest.startsWith(QLatin1Char('\n'))) rest.remove(0, 1);
        if (rest.isEmpty()) break;
        const int brk = rest.indexOf(QLatin1Char('\n'));
        // At width 40, a line of 100 characters has brk 100, then 60, then 20, and gives pieces of
        // 40, 40 and 20. A line of exactly 40 takes the other branch, which removes its line break
        // along with it.
        if (brk > width) {
            lines << rest.left(width);
            rest = rest.mid(width);
        } else {
            lines << rest.left(brk);
            rest = rest.mid(brk + 1);
        }
    }
    return lines;
}

}  // namespace meetsheet
