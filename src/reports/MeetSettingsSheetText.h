#pragma once
// The words the meet-settings sheet prints for the coded settings, and how it lays
// out the remarks. Codes without a word print nothing ("").
#include <QString>
#include <QStringList>
#include <QVariant>

namespace meetsheet {

// Meet and course settings (a Null or unknown code gives "").
QString entryCheckText(const QVariant& code);   // 選手エントリーチェック 1-4
QString affiliationText(const QVariant& code);  // 選手使用所属 1-3
QString poolText(const QVariant& code);         // プール 1-4
QString touchPadText(const QVariant& code);     // タッチ板 1-4

// Seeding settings.
QString hanMethodText(const QVariant& code);    // iHan 1-5
QString hanOrderText(const QVariant& code);     // iHan1
QString hanLaneText(const QVariant& code);      // iHan2
QString hanStartText(const QVariant& code);     // iHan3
QString multiClassText(const QVariant& code);   // iMultiClass2

// One line of the print-conditions section: its caption and the word of its code.
struct PrintConditionLine {
    QString caption;
    QString column;
};
// The nine coded lines, in the order they print (the two record lines follow them).
const QList<PrintConditionLine>& printConditionLines();
QString printConditionText(const QString& column, const QVariant& code);

// "Yes" words of a Yes/No column: yes for True, no for anything else (Null too).
QString yesNoText(const QVariant& value, const QString& yes, const QString& no);

// A count right-aligned in two places ("@@"): " 8", "10".
QString twoPlaces(const QVariant& value);

// The remark as it prints: at most three lines of at most `width` characters (counted
// as characters, whatever their width); a longer line is carried on to the next; empty
// lines are skipped.
QStringList remarkLines(const QString& remark, int width = 40);

}  // namespace meetsheet
