#pragma once
// One 256-byte record of an old-system diskette set and the files made of them. A file
// is a plain run of records with no header: record n starts at byte (n - 1) x 256, and
// a reader takes only the whole records of a file. Texts are CP932 bytes of a fixed
// width (cut or padded with blanks, a double-byte character cut in two becoming a
// blank); integers are 16-bit and reals 32-bit IEEE, both little-endian, serialised
// byte by byte. Positions count from 1, as the layouts give them.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

inline constexpr int kOldRecordLength = 256;

class OldRecord {
public:
    // 256 blanks.
    OldRecord();
    // The record of the bytes; shorter bytes are padded with blanks, longer cut.
    explicit OldRecord(const QByteArray& bytes);
    explicit OldRecord(QByteArrayView bytes);

    const QByteArray& bytes() const { return m_bytes; }
    // Every byte a blank: the empty record.
    bool isBlank() const;

    // Writes the text into `width` bytes from `position`: cut with the double-byte
    // rule or padded with blanks; a character CP932 lacks as "?". A field reaching past the record is cut there.
    void putText(int position, const QString& text, int width);
    // Writes the bytes as they are from `position` (cut at the record's end).
    void putBytes(int position, const QByteArray& bytes);
    void putInt16(int position, qint16 value);
    void putFloat32(int position, float value);

    QByteArray bytesAt(int position, int width) const;
    // The field decoded; a byte of a double-byte character cut by the field reads as a
    // blank, a NUL byte as a blank.
    QString textAt(int position, int width) const;
    // The same followed by `blanks` blanks.
    QString textAt(int position, int width, int blanks) const;
    // funCInt of the field's text (a field of blanks around plain digits is read
    // straight from its bytes).
    qint16 intAt(int position, int width) const;
    qint16 int16At(int position) const;
    float float32At(int position) const;
    // The texts put that CP932 lacks a character of (written with "?" in its place).
    const QStringList& unheld() const { return m_unheld; }

private:
    // Whether a character starts at the position (no double-byte character runs into it).
    bool startsCharacter(int position) const;
    // The n bytes of a field that are not plain ASCII read as text, followed by `blanks` blanks.
    QString decodedField(int position, int n, int blanks) const;

    QByteArray m_bytes;
    QStringList m_unheld;
    // Where each character of the record starts (1) or a double-byte character goes on
    // (0), worked out once on the first field read; empty until then.
    mutable QByteArray m_starts;
};

// The text in exactly `width` CP932 bytes: cut with the double-byte rule, padded with
// blanks.
QByteArray fixedBytes(const QString& text, int width);

// A file of the set as read: its whole records (at most the limit) and, when it could
// not be read, why. A missing file has no records and no fault.
struct OldSetFile {
    bool present = false;
    std::vector<OldRecord> records;
    qint64 wholeRecords = 0;  // the records the file holds, limit or not
    qint64 size = 0;          // its bytes: a size that is no whole number of records was cut inside one
    QString fault;            // "" when the file was read (or is missing)
};

// Reads at most `limit` records of the file (never more than it wholly holds).
OldSetFile readOldSetFile(const QString& path, int limit);

// Writes the records as the file, record 1 first, through a temporary file in the same
// folder renamed into place; the records whose texts had a character CP932 lacks are
// named to the operator. False with the reason in `error`.
bool writeOldSetFile(const QString& path, const std::vector<OldRecord>& records, QString* error);
