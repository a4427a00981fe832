/*
 * Splits the lines of a comma-separated import file and vets them: planCsvLines splits a line with
 * csvFields, passes a data line to csvLineProblem, and reads field 1 through csvNumber when the
 * caller gave no first number.
 */
#include "exchange/csv/CsvFile.h"

#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "exchange/ImportNumbers.h"

std::vector<ImportError> csvFileFaults(const textfile::TextFile& file) {
    if (!file.refused()) return {};
    return {{0, 0, textfile::encodingFaultMessage(file)}};
}

// A field that is no number becomes 0, which csvSwimmerOfLine then refuses as below 1.
qint64 csvNumber(const QString& field) { return importNumber(funToNarrow(field), std::nullopt).value_or(0); }

QStringList csvFields(const QString& text) {
    QStringList fields;
    funDelimiterCut(text, fields);
    if (fields.isEmpty()) fields.append(QString());
    return fields;
}

std::optional<ImportError> csvLineProblem(const CsvLine& line, const QStringList& fields, int minFields) {
    const QString n = QString::number(line.number);
    // Slot 0 of the list is a placeholder, hence the minus one. For "a,b," this count is 2, while
    // reached below is 3.
    const qsizetype count = fields.size() - 1;
    if (!line.text.contains(u',')) return ImportError{0, 0, n + QStringLiteral("行目、カンマがありません")};
    auto problem = [&](const QString& text) { return ImportError{line.number, 0, n + QStringLiteral("行目、") + text}; };
    if (line.badByte >= 0) return problem(textfile::badByteText(line.badByte));
    if (line.text.contains(u'"')) return problem(QStringLiteral("ダブルクォーテーションは使えません"));
    if (count > kCsvMaxFields)
        return problem(funMsgFormat1(QStringLiteral("項目数が%を超えています"), QString::number(kCsvMaxFields)));
    // Here an empty last field counts: "…,ﾐﾅﾄ," reaches the field after the kana.
    const qsizetype reached = line.text.count(u',') + 1;
    if (reached < minFields)
        return problem(funMsgFormat2(QStringLiteral("項目数が足りません（%項目、%項目以上必要）"), QString::number(reached),
                                     QString::number(minFields)));
    return std::nullopt;
}
