#pragma once
// One record of a file of fixed-length records (the SCMSYS files): CP932 bytes whose
// fields are given by byte offset (from 0) and width. The bytes stay bytes until a
// field is read; a double-byte character that a field's first or last byte cuts in
// half reads as one blank, as every fixed-width field of the program does.
#include <QByteArray>
#include <QString>

#include "platform/text/TextFileReader.h"

class FixedRecord {
public:
    FixedRecord() = default;
    explicit FixedRecord(QByteArray bytes);

    const QByteArray& bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

    // The text of the field: `width` bytes from `offset`, decoded; a field reaching past
    // the record reads what there is.
    QString text(int offset, int width) const;
    // The field with its blanks trimmed on both sides.
    QString trimmed(int offset, int width) const;

    // The first byte that is no CP932 text (textfile::firstBadByte) of the record without
    // its last `lineEnd` bytes (its CR LF); -1 when none.
    qsizetype firstBadByte(int lineEnd = 0) const {
        return textfile::firstBadByte(m_bytes.left(m_bytes.size() - lineEnd));
    }
    // Whether the record ends with CR LF.
    bool endsWithLineEnd() const;

private:
    void classify() const;

    QByteArray m_bytes;
    // Per byte: 0 a single-byte character, 1 the lead and 2 the trail byte of a
    // double-byte one; worked out at the first read.
    mutable QByteArray m_kinds;
};
