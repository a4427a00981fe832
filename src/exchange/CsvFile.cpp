/*
 * Reads a comma-separated file into numbered, decoded lines and provides the splitting and
 * checking of them. readCsvFile judges only the file as a whole; for each line it merely records
 * the first bad byte and whether the line end was there. csvLineProblem later turns these marks
 * into an error entry, given the fields csvFields cut from the same line.
 */
#include "exchange/CsvFile.h"

#include <QFile>

#include "common/Cp932.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "exchange/FileEncoding.h"
#include "exchange/FixedRecord.h"
#include "exchange/ImportNumbers.h"
#include "platform/profile/ProfileFile.h"

CsvFile readCsvFile(const QString& path) {
    CsvFile out;
    out.path = path.isEmpty() ? path : profile::resolveFileName(path);
    QFile file(out.path);
    // An empty path and a file that does not exist both leave the state at Missing.
    if (out.path.isEmpty() || !file.exists()) return out;
    if (!file.open(QIODevice::ReadOnly)) {
        out.state = ImportFileState::Unreadable;
        return out;
    }
    const QByteArray bytes = file.readAll();
    out.state = ImportFileState::Read;
    const QString encoding = foreignEncoding(bytes);
    if (!encoding.isEmpty()) {
        // The state is already Read here and no lines follow, so callers have to look at the
        // faults as well.
        out.faults.push_back({0, 0, foreignEncodingText(encoding)});
        return out;
    }
    qint64 number = 0;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        // "a\r\nb" gives "a" as ended and "b" as not ended; a final line feed adds no empty line
        // after it.
        const bool ended = end >= 0;
        if (!ended) end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        start = end + 1;
        out.lines.push_back({++number, cp932::decode(line), firstBadCp932Byte(line), ended});
    }
    return out;
}

// A field that gives no number becomes 0, the same as a written 0.
qint64 csvNumber(const QString& field) { return importNumber(funToNarrow(field), std::nullopt).value_or(0); }

QStringList csvFields(const QString& text) {
    QStringList fields;
    funDelimiterCut(text, fields);
    // Guarantees fields[0], so the field count in csvLineProblem cannot fall below 0.
    if (fields.isEmpty()) fields.append(QString());
    return fields;
}

std::optional<ImportError> csvLineProblem(const CsvLine& line, const QStringList& fields, int minFields) {
    const QString n = QString::number(line.number);
    const qsizetype count = fields.size() - 1;
    if (!line.text.contains(u',')) return ImportError{0, 0, n + QStringLiteral("行目、カンマがありません")};
    auto problem = [&](const QString& text) { return ImportError{line.number, 0, n + QStringLiteral("行目、") + text}; };
    if (line.badByte >= 0)
        return problem(funMsgFormat1(QStringLiteral("文字コードに誤りがあります（%バイト目）"), QString::number(line.badByte + 1)));
    if (line.text.contains(u'"')) return problem(QStringLiteral("ダブルクォーテーションは使えません"));
    if (count > kCsvMaxFields)
        return problem(funMsgFormat1(QStringLiteral("項目数が%を超えています"), QString::number(kCsvMaxFields)));
    // Here an empty last field counts: "…,ﾐﾅﾄ," reaches the field after the kana.
    const qsizetype reached = line.text.count(u',') + 1;
    if (reached < minFields)
        return problem(funMsgFormat2(QStringLiteral("項目数が足りません（%項目、%項目以上必要）"), QString::number(reached),
                                     QString::number(minFields)));
    if (!line.ended) return problem(QStringLiteral("行末で切れています"));
    return std::nullopt;
}
