/*
 * Reads a whole file and cuts it into records of one fixed length, each of which must close with a
 * line end. A file in a foreign encoding is refused before any cutting. Faults are collected
 * beside the state, which is already Read by then, so a caller has to check both.
 */
#include "exchange/RecordFile.h"

#include <QDir>
#include <QFile>

#include "common/Messages.h"
#include "exchange/FileEncoding.h"
#include "platform/profile/ProfileFile.h"

namespace {

constexpr char kEndOfFileMark = '\x1A';

QString lineFault(const QString& fileName, const QString& text) {
    return funMsgFormat2(QStringLiteral("%：%"), fileName, text);
}

}  // namespace

RecordFile readRecordFile(const QString& folder, const QString& fileName, int recordLength) {
    RecordFile out;
    out.path = profile::resolveFileName(QDir(folder).filePath(fileName));
    QFile file(out.path);
    if (folder.isEmpty() || !file.exists()) return out;
    if (!file.open(QIODevice::ReadOnly)) {
        out.state = ImportFileState::Unreadable;
        return out;
    }
    QByteArray bytes = file.readAll();
    out.state = ImportFileState::Read;
    const QString name = QFileInfo(out.path).fileName();

    const QString encoding = foreignEncoding(bytes);
    if (!encoding.isEmpty()) {
        out.faults.push_back({0, 0, lineFault(name, foreignEncodingText(encoding))});
        return out;
    }
    const qint64 whole = bytes.size() / recordLength;
    qint64 leftover = bytes.size() % recordLength;
    // One end-of-file mark after the last record is no fault: 201 bytes at length 100 are two
    // records and nothing left over, if the last byte is 1A.
    if (leftover == 1 && bytes.endsWith(kEndOfFileMark)) leftover = 0;
    out.records.reserve(size_t(whole));
    for (qint64 i = 0; i < whole; ++i) {
        FixedRecord record(bytes.mid(i * recordLength, recordLength));
        // One record without its line end means the cuts no longer match the lines, so the records
        // already taken are dropped too.
        if (!record.endsWithLineEnd()) {
            out.faults.push_back(
                {i + 1, 0,
                 lineFault(name, funMsgFormat2(QStringLiteral("%行目の長さが%バイトではありません"),
                                               QString::number(i + 1), QString::number(recordLength)))});
            out.records.clear();
            return out;
        }
        out.records.push_back(std::move(record));
    }
    // Here the whole records are kept and the cut one is only reported.
    if (leftover > 0)
        out.faults.push_back({whole + 1, 0,
                              lineFault(name, funMsgFormat2(QStringLiteral("%行目が途中で切れています（%バイト）"),
                                                            QString::number(whole + 1), QString::number(leftover)))});
    return out;
}
