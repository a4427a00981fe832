#pragma once
// Message texts with placeholders, the input checks of the settings and master
// screens, and the common error box of procedures that trap a failure.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/grid/CellType.h"

// Fills a format: "%" takes the next of a1..a10 (a missing, Null or empty argument adds
// nothing; a Boolean adds "True"/"False", a number its decimal form), "$" adds a
// carriage return alone, "~" a tab. Arguments are inserted unchanged, never scanned.
QString funMsgMake(const QString& format, const QVariant& a1 = {}, const QVariant& a2 = {},
                   const QVariant& a3 = {}, const QVariant& a4 = {}, const QVariant& a5 = {},
                   const QVariant& a6 = {}, const QVariant& a7 = {}, const QVariant& a8 = {},
                   const QVariant& a9 = {}, const QVariant& a10 = {});

// Fills a format with up to five texts: "%" takes the next one, "$" adds a carriage
// return and a line feed; "~" is an ordinary character here.
QString funMsgFormat5(const QString& format, const QString& a1, const QString& a2, const QString& a3,
                      const QString& a4, const QString& a5);
QString funMsgFormat1(const QString& format, const QString& a1);
QString funMsgFormat2(const QString& format, const QString& a1, const QString& a2);
QString funMsgFormat3(const QString& format, const QString& a1, const QString& a2, const QString& a3);

// The lines a message names many things with: the first 15, then "ほか n 件" for the
// rest.
QStringList shortList(const QStringList& lines);

// Trims the text (written back); True when it is blank or a number from min to max.
// A text that is not a number is out of range. Shows nothing: the caller does.
bool funRangeCheck(QString& text, int min, int max);

// Right-trims the text (written back); when it is longer than max bytes, cuts it to max
// bytes (a double-byte character cut at the end becoming a space), shows "入力範囲外です。"
// and returns True. Else returns False.
bool funMojiCheck(QString& text, int max);

// Says that a text is no number its place takes: "入力範囲外です。" with the information
// icon and the title "数値入力チェック", as funSuuchiCheck says it.
void tellNumberOutOfRange();

// A numeric text is written back in its plain form ("007" -> "7", "1.50" -> "1.5") and
// passes when it is from 0 to max: returns False. Anything else (the empty text too)
// empties the text, shows "入力範囲外です。" and returns True.
bool funSuuchiCheck(QString& text, float max);
// The same for a cell that holds whole numbers only: a number with a fraction is
// refused as well.
bool funSuuchiCheck(QString& text, float max, bool wholeOnly);
// A number cell whose edit funSuuchiCheck checks as it ends: a typed text the cell's type
// refuses (letters, a number out of its range) is refused with funSuuchiCheck's message.
CellType suuchiCheckedCell(CellType number);

// The common box of a procedure that traps a failure:
// "[" procedure ":" number "]" description, critical icon, titled with the error's source: the
// program's short title.
void showTrappedError(const QString& procedure, int number, const QString& description);
// The same box for an index beyond its array: "[" procedure ":9]インデックスが有効範囲にありません。"
void showSubscriptError(const QString& procedure);

// The question every screen asks before changes are lost: "内容が変更されています。保存しますか？"
// with Yes, No and Cancel under the title "Warning". Returns vbYes, vbNo or vbCancel.
int askSaveChanges();
