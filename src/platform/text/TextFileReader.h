#pragma once
// Text files as other programs write them, read into numbered lines. Every text file the
// program reads (imports, CSV loads, lists, settings files) goes through here, so that
// one rule holds everywhere:
// - a line ends with CR LF, LF or CR alone, mixed in one file too; the bytes after the
//   last line end make a last line without an end (a file saved without a final line
//   end loses nothing); a file that ends with its line end has no empty line after it;
// - one end-of-file mark (Ctrl-Z), as old programs wrote it, after the last line is no text;
// - the text is CP932: a file in UTF-8 (with or without a byte-order mark) or UTF-16 is
//   refused as a whole, never read as garbled text; CP932 half-width kana can also make
//   well-formed two-byte UTF-8, and such a file is CP932 (see foreignEncoding);
// - a byte that is no CP932 text (a control character such as NUL, a byte that stands
//   for no character, a lead byte without its trail byte) is found with its line and
//   byte; the line is still given, for the caller to refuse or pass over;
// - every line keeps its number, the first line 1, for the messages.
// CR and LF never occur inside a double-byte CP932 character (its second byte is 0x40
// or above), so the bytes are split before they are decoded.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace textfile {

enum class LineEnd { None, CrLf, Lf, Cr };

// The bytes of a line end: "\r\n", "\n", "\r" or nothing.
QByteArrayView lineEndBytes(LineEnd end);

// One line as its bytes, without its end.
struct ByteLine {
    qint64 number = 0;  // the first line 1
    QByteArray bytes;
    LineEnd end = LineEnd::None;  // None: the last line of a file that does not end with a line end
    bool ended() const { return end != LineEnd::None; }
};

// The lines of the bytes. No bytes give no line. Joining each line's bytes and its end
// gives the bytes back exactly.
std::vector<ByteLine> splitLines(QByteArrayView bytes);

// The lines of a text already decoded (the clipboard's text), by the same rule.
QStringList splitTextLines(QStringView text);

// One line of a file, decoded.
struct Line : ByteLine {
    QString text;             // the bytes decoded from CP932 (a byte that is no text as U+FFFD)
    qsizetype badByte = -1;   // the first byte of the line (from 0) that is no CP932 text; -1 none
};

// The first byte (from 0) that is no CP932 text: a control character (NUL, TAB, CR …), a
// byte that stands for no character, a lead byte without its trail byte, or a
// double-byte code that CP932 leaves unassigned. -1 when every byte is text.
qsizetype firstBadByte(QByteArrayView bytes);

// "UTF-8" or "UTF-16" when the bytes are clearly in that encoding; "" when they may be
// CP932. UTF-16: a byte-order mark, or NUL bytes in a third of all places, all on one
// side of the pairs. UTF-8: a byte-order mark, or well-formed UTF-8 holding a character
// of three bytes or more there, as Japanese text takes. Well-formed UTF-8 of two-byte
// characters alone is also what CP932 half-width kana make (ﾏｲ is CF B2, "ﾐ紹ｾ"
// D0 8F D0 BE): it is CP932 when every byte beyond ASCII reads as CP932 (a control
// character is then a fault of its line), and UTF-8 otherwise.
QString foreignEncoding(QByteArrayView bytes);

enum class FileState { Read, Missing, Unreadable };

// A file read whole.
struct TextFile {
    FileState state = FileState::Missing;
    QString path;               // the file read: its name's letter case as found on disk
    QString encoding;           // "UTF-8" or "UTF-16" for a file in another encoding: then no line is given
    std::vector<Line> lines;
    QString error;              // why an Unreadable file could not be read, as the system says it

    QString fileName() const;   // the name of the file without its folder
    bool refused() const { return !encoding.isEmpty(); }
    // The first line (in file order) holding a byte that is no CP932 text; null when none.
    const Line* firstBadLine() const;
};

// The file at the path, the name looked up ignoring letter case. Missing when there is
// no file of the name (or the path is empty), Unreadable when it cannot be opened.
TextFile readTextFile(const QString& path);

// The bytes of a file already read, taken as readTextFile takes them (state Read).
TextFile textOfBytes(const QByteArray& bytes, const QString& path = QString());

// ---- Texts of the faults ----

// A line's fault for its bad byte: "文字コードに誤りがあります（5バイト目）" (the byte counted from 1).
QString badByteText(qsizetype badByte);

// A file in another encoding: "文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい".
QString encodingFaultText(const QString& encoding);

// The same naming the file: "R5Class.txt：文字コードが…".
QString encodingFaultMessage(const TextFile& file);

// What a job says of a file that holds no data line: "データがみつかりませんでした" and,
// on a line of its own, the file's name in brackets.
inline const QString kNoData = QStringLiteral("データがみつかりませんでした");
QString noDataMessage(const QString& fileName);

}  // namespace textfile
