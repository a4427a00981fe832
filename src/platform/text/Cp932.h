#pragma once
// The byte encoding of every file, fixed-width field and byte count: CP932
// (Windows' Shift-JIS, with the NEC and IBM extensions).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace cp932 {

// Text to CP932 bytes. A character CP932 can't hold becomes one "?". The JIS forms that
// input methods type (U+301C 〜, U+2212 −, U+2016 ‖, U+00A2 ¢, U+00A3 £, U+00AC ¬,
// U+2014 —) are written as the bytes of their CP932 characters (81 60, 81 7C, 81 61,
// 81 91, 81 92, 81 CA, 81 5C); decode gives CP932's own forms of them.
QByteArray encode(const QString& text);

// The characters of the text that CP932 cannot hold (each once, in the order met):
// those encode writes as "?". Empty when the text can be written as it is.
QString unheld(const QString& text);

// CP932 bytes to text, exactly: every byte 00-7F is its own character, A1-DF a
// half-width katakana, a lead and trail byte pair one character. Every byte CP932 has
// no character for (80, A0, FD-FF, an unmapped pair, a lead byte without its trail)
// becomes U+FFFD, which encode gives back as "?".
QString decode(QByteArrayView bytes);

// The CP932 bytes of the one character (one UTF-16 unit, or a surrogate pair) into
// `out` (room for 2), as encode writes it ("?" for a character CP932 cannot hold): how
// many bytes.
int encodeCharacter(QStringView character, char* out);

// The length of a text in CP932 bytes (half-width katakana count one byte).
qsizetype byteLength(const QString& text);

// Exactly `width` CP932 bytes of the text: its leading whole characters, one blank for a
// double-byte character cut at the end, then blanks. "" for a width below 1.
QString leftBytes(const QString& text, qsizetype width);

// The bytes of leftBytes(text, width) in CP932, written to `out` (room for `width` bytes):
// the leading whole characters' bytes, then blanks. Nothing for a width below 1.
void encodeLeft(QStringView text, qsizetype width, char* out);

// True when every character of the text is one CP932 byte (ASCII or half-width
// katakana): its byte positions are its character positions.
bool isSingleByteText(QStringView text);

// True when the byte is the lead byte of a double-byte CP932 character.
bool isLeadByte(unsigned char b);

}  // namespace cp932
