#pragma once
// One record of a file of fixed-length records (the SCMSYS files, the old-system
// diskette set): CP932 bytes whose fields are given by position (the first byte is
// position 1, as the layouts give them) and width in bytes. The bytes stay bytes until a
// field is read or written.
// - A text is written fitted to its width as every text field is (textfield::fit: cut
//   or padded with blanks, a double-byte character that no longer fits a blank), a
//   character CP932 lacks as "?" (the texts that had one are kept for the operator's
//   notice).
// - A field read whose first or last byte cuts a double-byte character in half reads
//   that half as a blank; a NUL byte reads as a blank.
// - Integers are 16-bit and reals 32-bit IEEE, little-endian, byte by byte.
// - A field reaching past the record is cut at the record's end.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class FixedRecord {
public:
    FixedRecord() = default;
    // The bytes as they are.
    explicit FixedRecord(QByteArray bytes);
    // The bytes cut or padded with blanks to `length`.
    FixedRecord(QByteArrayView bytes, int length);
    // `length` blanks.
    static FixedRecord blank(int length) { return FixedRecord(QByteArray(length, ' ')); }

    const QByteArray& bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }
    // Every byte a blank: the empty record.
    bool isBlank() const;

    // Writes the text into `width` bytes from `position`.
    void putText(int position, const QString& text, int width);
    // Writes the bytes as they are from `position`.
    void putBytes(int position, QByteArrayView bytes);
    void putInt16(int position, qint16 value);
    void putFloat32(int position, float value);
    // The texts put that CP932 lacks a character of (written with "?" in its place).
    const QStringList& unheld() const { return m_unheld; }

    QByteArray bytesAt(int position, int width) const;
    // The field decoded.
    QString text(int position, int width) const;
    // The same followed by `blanks` blanks.
    QString text(int position, int width, int blanks) const;
    // The field with its blanks trimmed on both sides.
    QString trimmed(int position, int width) const;
    // funCInt of the field's text (a field of blanks around plain digits is read
    // straight from its bytes).
    qint16 intAt(int position, int width) const;
    qint16 int16At(int position) const;
    float float32At(int position) const;

    // The first byte (from 0) of the record without its last `lineEnd` bytes (its CR LF)
    // that is no CP932 text (textfile::firstBadByte); -1 when none.
    qsizetype firstBadByte(int lineEnd = 0) const;
    // Whether the record ends with CR LF.
    bool endsWithLineEnd() const;

private:
    // The bytes of a field within the record: from index `from`, `n` of them; false when
    // the field lies outside.
    bool field(int position, int width, int& from, int& n) const;
    // Whether a character starts at byte index i (no double-byte character runs into it).
    bool startsCharacter(int i) const;
    // The n bytes from index `from`, not all plain ASCII, read as text and followed by
    // `blanks` blanks.
    QString decodedField(int from, int n, int blanks) const;

    QByteArray m_bytes;
    QStringList m_unheld;
    // Where each character of the record starts (1) or a double-byte character goes on
    // (0), worked out once on the first field read that needs it; empty until then.
    mutable QByteArray m_starts;
};

// The text in exactly `width` CP932 bytes, as putText writes it.
QByteArray fixedBytes(const QString& text, int width);
