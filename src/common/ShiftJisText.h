#pragma once
// Texts measured, cut and padded in CP932 bytes (a full-width character is two bytes,
// ASCII and half-width katakana one), Null-safe conversions of texts and database
// values, and the small splitting and replacing procedures.
//
// Three families, whose rules differ on purpose:
// - funStrLenB, funStrMidB, funStrLeftB, funStrRightB, funByteKind, funZenHan, funToAnsi
//   take 32-bit positions and never pad: a result may be shorter than asked;
// - funLeftB, funMidB, funPadB, subSplit10, funByteLen work on fixed widths of at most
//   512 bytes: funLeftB and funMidB always return exactly the bytes asked, padded
//   with spaces;
// - the conversions and the splitters.
// Wherever a cut falls inside a double-byte character, that character becomes one space.
//
// Arrays filled by the splitters are 1-based as the callers index them: element 0 is
// left alone (funSplit keeps the field count there).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

// ---- Byte measures and classification ----

// Bytes of the CP932 form of the text.
qint32 funStrLenB(const QString& text);
// The same count, as a 16-bit number.
qint16 funByteLen(const QString& text);
// The CP932 form of the text (a character CP932 lacks becomes "?").
QByteArray funToAnsi(const QString& text);
// -1 when every character is double-byte (also for ""), 1 when every one is single-byte, 0 when mixed.
qint16 funZenHan(const QString& text);
// True when every character is single-byte, also for "".
bool funIsAscii(const QString& text);
// -1 when byte `position` is the first byte of a double-byte character, 1 when it is the
// second, 0 for a single-byte character or a position outside the text.
qint16 funByteKind(const QString& text, qint32 position);
// Where the character that holds byte `byte` (1 or more) begins, in UTF-16 units; the
// text's length when the text is shorter.
qsizetype funByteCharacterStart(const QString& text, int byte);

// ---- Cutting and filling to byte widths ----

// The bytes from `start`, at most `count` of them (-1: to the end), a character cut at
// either end becoming one space; "" when start is below 1 or beyond the text, or count
// is 0 or below -1.
QString funStrMidB(const QString& text, qint32 start, qint32 count);
QString funStrLeftB(const QString& text, qint32 count);
// The text unchanged when count exceeds its byte length, else its last `count` bytes.
QString funStrRightB(const QString& text, qint32 count);

// Exactly `count` bytes: the leading whole characters, one space for a double-byte
// character cut at the end, then spaces. "" when count is below 1. A count above 512
// counts as 512, and a count variable passed in is set to 512 too.
QString funLeftB(const QString& text, int& count);
QString funLeftB(const QString& text, const int& count);
// Exactly `count` bytes from byte `start` (1 or more), a character cut at either end
// becoming one space, spaces after the end of the text. A start below 1 gives `count`
// spaces.
QString funMidB(const QString& text, int start, int count);
// The text right-aligned in `width` bytes. Never cuts: a text longer than the width
// comes back unchanged.
QString funPadB(const QString& text, int width);
// parts[1..3] = bytes 1-10, 11-20, 21-30 of the text, each trimmed of spaces.
void subSplit10(const QString& text, QStringList& parts);

// ---- Conversions ----

// The whole part of a numeric text as a 16-bit number (2.9 -> 2, -2.9 -> -2); 0 for a
// text that is not numeric, has no whole part (".5", "-.5") or does not fit (40000).
qint16 funCInt(QStringView text);
// The same as a 32-bit number; 0 for a text that is not numeric, has no whole part or
// does not fit.
qint32 funCLng(QStringView text);
// The value as a single-precision number, fraction kept; 0 when Null, not numeric or
// beyond the single-precision range.
float funCSng(const QVariant& value);
// The trimmed text rounded to a 32-bit whole number, a half going to the even
// neighbour (2.5 -> 2, 3.5 -> 4); 0 when blank, not numeric or too large.
qint32 funStrToLng(const QString& text);
// `defaultValue` when the value is Null, else the value.
QVariant Nz(const QVariant& value, const QVariant& defaultValue = QVariant());
// `defaultValue` when the text is Null, empty or only spaces, else the text untrimmed.
QVariant Sz(const QVariant& text, const QVariant& defaultValue = QVariant());
// The text cut before its first NUL character.
QString funTrimNull(const QString& text);
// Full-width letters, digits, symbols, the ideographic space and katakana turned
// half-width; a voiced or semi-voiced kana becomes two characters (ガ -> ｶﾞ).
// Kanji and hiragana stay.
QString funToNarrow(const QString& text);
// Half-width characters turned full-width; a half-width kana followed by its voicing
// mark becomes one character (ｶﾞ -> ガ).
QString funToWide(const QString& text);

// ---- Splitting and replacing ----

// The n-th field of the text between delimiters; the last field when there are fewer
// than n, or when n is 0 or below.
QString funStrField(const QString& text, int n, const QString& delimiter);
// parts becomes [n, field 1, ..., field n]; "a,b," gives 3 fields, "" one empty field.
void funSplit(const QString& text, const QString& delimiter, QStringList& parts);
// Splits a comma-separated line into fields[1..n] and returns n; 0 when the line holds
// no comma. A line ending in a comma stores no empty last field. Elements above n are
// not touched. `fields` is the caller's array, elements 1 to fields.size()-1; a line
// with more fields than that shows an error box and returns 0. An empty list grows to fit.
qint16 funDelimiterCut(const QString& text, QStringList& fields);
// Stores the words of the text from words[1] on, each followed by one space; runs of
// spaces count as one. A text without a space stores nothing.
void subSplitSpace(const QString& text, QStringList& words);
// Every occurrence of `find` (case-sensitive, left to right, not overlapping) replaced by
// `insert`; the text unchanged when find is empty.
QString funReplace(const QString& text, const QString& find, const QString& insert);
