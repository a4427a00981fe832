/*
 * Small text helpers shared by the printed record lists and their text files. They take database
 * values as they were read, Null included, and return text ready to be printed or written, so both
 * outputs show a result alike.
 */
#include "reports/RecordListText.h"

#include "common/AgesAndClasses.h"
#include "common/FieldValue.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/print/ReportTarget.h"
#include "platform/text/TextFieldWriter.h"

namespace recordlist {

void textIfAny(ReportTarget& target, double x, double y, const QString& text) {
    if (!text.isEmpty()) target.textAt(x, y, text);
}

QStringList recordMarks(const QVariant& marks) {
    QStringList out;
    const QString text = funFieldValue(marks, 6, 0).toString();
    if (text.isEmpty()) return out;
    QStringList parts;
    subSplit10(text, parts);
    // The parts count from 1. Marks "A", "", "C" give "A" alone, because the loop ends at the
    // empty second slot.
    for (int slot = 1; slot <= 3 && !parts[slot].isEmpty(); ++slot) out << parts[slot];
    return out;
}

// One leg is a quarter of the relay distance, padded on the left to five characters. The value is
// trimmed before it is compared, so stored padding does not matter.
QString firstLegDistance(const QVariant& distance) {
    const QString d = vbTrim(vbCStr(distance));
    if (d == QStringLiteral("800m")) return QStringLiteral(" 200m");
    if (d == QStringLiteral("400m")) return QStringLiteral(" 100m");
    if (d == QStringLiteral("200m")) return QStringLiteral("  50m");
    if (d == QStringLiteral("100m")) return QStringLiteral("  25m");
    return vbSpace(5);
}

// A medley relay starts with backstroke, while a freestyle relay is swum in one stroke.
QString firstLegStroke(const QVariant& stroke) {
    const QString s = vbTrim(vbCStr(stroke));
    if (s == QStringLiteral("メドレーリレー")) return QStringLiteral("背泳ぎ");
    if (s == QStringLiteral("リレー")) return QStringLiteral("自由形");
    return {};
}

QString gradeSexLabel(const QVariant& sex) {
    // Null is caught before the conversion and counts as 0, which ends in the blank label. That
    // label is as wide as the other two, so a grade behind it stays in line.
    const int code = isNullValue(sex) ? 0 : funFieldValue(sex, 1, 0).toInt();
    if (code == 1) return QStringLiteral("男子");
    if (code == 2) return QStringLiteral("女子");
    return QStringLiteral("　　");
}

QString shownTime(const QVariant& time) {
    const QString t = vbCStr(time);
    // The check for no time comes first, on the text as stored. After that a value such as
    // "1:#2.30" becomes "1:02.30".
    if (isUnsetTime(t)) return {};
    return funReplace(t, QStringLiteral("#"), QStringLiteral("0"));
}

QString cutTrimmed(const QVariant& value, int bytes) { return vbTrim(funFieldValue(value, 2, bytes).toString()); }

// The fitting is done by the text field writer, on the value it has already made safe; trimming
// comes last, so the result can be shorter than the width.
QString fileCutTrimmed(const QVariant& value, int bytes) { return vbTrim(textfield::fitted(value, bytes)); }

QString recordFileName(const QString& prefix, const QDate& date) {
    return prefix + date.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
}

void showNoFileData() { MsgBox(QStringLiteral("該当ﾃﾞｰﾀがありません。"), vbOKOnly, QStringLiteral("[Warning]")); }

}  // namespace recordlist
