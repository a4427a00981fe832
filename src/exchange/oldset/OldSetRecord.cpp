/*
 * Reads and writes files that are plain runs of 256-byte records. Reading reports its outcome
 * inside the returned OldSetFile, while writing goes through a WholeFile and tells the operator
 * about unheld characters only after the commit has succeeded.
 */
#include "exchange/oldset/OldSetRecord.h"

#include <QFile>
#include <QFileInfo>

#include "common/UnheldCharacterNotice.h"
#include "platform/file/WholeFile.h"

OldSetFile readOldSetFile(const QString& path, int limit) {
    OldSetFile out;
    QFile file(path);
    if (!file.exists()) return out;
    out.present = true;
    if (!file.open(QIODevice::ReadOnly)) {
        out.fault = file.errorString();
        return out;
    }
    out.size = file.size();
    out.wholeRecords = out.size / kOldRecordLength;
    // A negative limit counts as 0. A file of 1,000 bytes read with limit 2 gives wholeRecords 3
    // but reads 512 bytes.
    const qint64 count = qMin<qint64>(out.wholeRecords, qMax(limit, 0));
    // The whole records in one read.
    const QByteArray bytes = file.read(count * kOldRecordLength);
    // A short read yields no records at all, only the fault.
    if (bytes.size() != count * kOldRecordLength) {
        out.fault = file.errorString();
        return out;
    }
    out.records.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i)
        out.records.emplace_back(QByteArrayView(bytes.constData() + i * kOldRecordLength, kOldRecordLength));
    return out;
}

bool writeOldSetFile(const ChosenFileName& name, const std::vector<OldRecord>& records, QString* error) {
    WholeFile file(name);
    bool ok = file.open();
    // The first failed write ends the loop, and the commit below is then not tried.
    for (size_t i = 0; ok && i < records.size(); ++i) ok = file.write(records[i].bytes());
    if (!ok || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    UnheldCharacterNotice notice;
    const QString fileName = QFileInfo(file.fileName()).fileName();
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].unheld().isEmpty()) continue;
        UnheldCharacterNotice::note(
            {UnheldCharacterNotice::describe(fileName, qint64(i) + 1, records[i].unheld().join(u','))});
    }
    return true;
}
