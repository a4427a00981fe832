/*
 * Turns a fixed-length text file into FixedRecords, or into the one fault that stopped it. The
 * text reader splits the lines and judges the encoding; lengths are then checked line by line
 * while the records are built. No message is shown here: state, path and fault go back in the
 * RecordFile, and a caller must look at these before it uses the records.
 */
#include "exchange/scmsys/RecordFile.h"

#include <QDir>

#include "common/Messages.h"
#include "platform/text/TextFileReader.h"

namespace {

constexpr int kLineEnd = 2;

QString lineFault(const QString& fileName, const QString& text) {
    return funMsgFormat2(QStringLiteral("%：%"), fileName, text);
}

}  // namespace

RecordFile readRecordFile(const QString& folder, const QString& fileName, int recordLength) {
    RecordFile out;
    out.path = QDir(folder).filePath(fileName);
    if (folder.isEmpty()) return out;
    const textfile::TextFile file = textfile::readTextFile(out.path);
    out.state = file.state;
    out.path = file.path;
    if (file.state != ImportFileState::Read) return out;
    const QString name = file.fileName();
    if (file.refused()) {
        out.faults.push_back({0, 0, textfile::encodingFaultMessage(file)});
        return out;
    }
    // Lines are measured without their line end: a record length of 34 means 32 bytes of text.
    const qsizetype textLength = recordLength - kLineEnd;
    // Blank lines after the last record are no records.
    qsizetype count = qsizetype(file.lines.size());
    while (count > 0 && file.lines[size_t(count - 1)].bytes.isEmpty()) --count;
    out.records.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const textfile::Line& line = file.lines[size_t(i)];
        const qsizetype length = line.bytes.size();
        // Tested before the general length check, which would otherwise report a cut-off last line
        // as one of a wrong length.
        if (!line.ended() && length < textLength) {
            out.faults.push_back({line.number, 0,
                                  lineFault(name, funMsgFormat2(QStringLiteral("%行目が途中で切れています（%バイト）"),
                                                                QString::number(line.number), QString::number(length)))});
            return out;
        }
        if (length != textLength) {
            out.faults.push_back({line.number, 0,
                                  lineFault(name, funMsgFormat2(QStringLiteral("%行目の長さが%バイトではありません"),
                                                                QString::number(line.number), QString::number(recordLength)))});
            out.records.clear();
            return out;
        }
        // CR LF is put back whatever ended the line, so that the record has its full length again.
        out.records.emplace_back(line.bytes + "\r\n");
    }
    return out;
}
