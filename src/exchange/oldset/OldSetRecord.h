#pragma once
// The records of an old-system diskette set and the files made of them. A file is a
// plain run of 256-byte fixed records (FixedRecord) with no header: record n starts at
// byte (n - 1) x 256, and a reader takes only the whole records of a file.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <vector>

#include "exchange/FixedRecord.h"
#include "platform/file/ChosenFileName.h"

inline constexpr int kOldRecordLength = 256;

// A record of the set: a fixed record of 256 bytes.
class OldRecord : public FixedRecord {
public:
    // 256 blanks.
    OldRecord() : FixedRecord(QByteArray(kOldRecordLength, ' ')) {}
    // The record of the bytes; shorter bytes are padded with blanks, longer cut.
    explicit OldRecord(QByteArrayView bytes) : FixedRecord(bytes, kOldRecordLength) {}
    explicit OldRecord(const QByteArray& bytes) : OldRecord(QByteArrayView(bytes)) {}
};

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
// folder named as chosen (see ChosenFileName: the file replaces only the one that stood
// under the name when it was chosen; a set's file is given no other name, so the write
// fails where a file appeared under it since); the records whose texts had a character
// CP932 lacks are named to the operator. False with the reason in `error`.
bool writeOldSetFile(const ChosenFileName& name, const std::vector<OldRecord>& records, QString* error);
