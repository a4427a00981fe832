#pragma once
// Whether the bytes of an exchange file are in another encoding than CP932: files
// saved as UTF-8 or UTF-16 by an editor are refused as a whole instead of being read
// as garbled text.
#include <QByteArray>
#include <QString>

// "UTF-8" or "UTF-16" when the bytes are clearly in that encoding (a byte-order mark,
// NUL bytes in every other place, or valid UTF-8 holding characters beyond ASCII,
// which CP932 text of Japanese names never is); "" when they may be CP932.
QString foreignEncoding(const QByteArray& bytes);

// The error-list text of a file in another encoding: "文字コードがシフトJISではありません（UTF-8）".
QString foreignEncodingText(const QString& encoding);
