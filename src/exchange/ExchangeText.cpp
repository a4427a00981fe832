/*
 * Builds and reads the comma files of the exchange and words their faults. Reading goes from the
 * whole file to the single line: a missing, refused or empty file ends the read at once, while a
 * bad line only adds a fault and the loop goes on, so one pass gathers the faults of all lines.
 * Good lines are therefore returned beside the faults, and a caller has to look at the state and
 * the faults before it uses them.
 */
#include "exchange/ExchangeText.h"

#include <algorithm>

#include "common/UnheldCharacterNotice.h"
#include "common/Messages.h"
#include "common/VbText.h"
#include "platform/text/Cp932.h"
#include "platform/text/TextFieldWriter.h"
#include "platform/text/TextFileReader.h"
#include "reports/ReportTextFile.h"

namespace {

constexpr int kFaultsShown = 10;

// Joins the permitted counts for the fault text: 5 and 6 give "5または6".
QString countsText(const std::vector<int>& counts) {
    QStringList texts;
    for (int n : counts) texts << QString::number(n);
    return texts.join(QStringLiteral("または"));
}

}  // namespace

ExportFile exchangeFile(const QString& name, const QStringList& lines) {
    TextLineWriter writer;
    ExportFile file{name, writer.lines(lines), {}};
    // Must follow the call of lines() above, because the notice is drawn from the same writer
    // after it has encoded the text.
    file.changed = UnheldCharacterNotice::describe(name, writer);
    return file;
}

QStringList exchangeValues(const QString& line) {
    QStringList values = line.split(u',');
    // Only one empty value is dropped, so "a,b,," still holds three values and a deliberately
    // empty last column survives. An empty line keeps its single empty value.
    if (values.size() > 1 && values.back().isEmpty()) values.removeLast();
    return values;
}

QString exchangeLineFault(qint64 line, const QString& text) {
    return QString::number(line) + QStringLiteral("行目、") + text;
}

ExchangeFile readExchangeFile(const QString& path, const std::vector<int>& valueCounts) {
    const textfile::TextFile file = textfile::readTextFile(path);
    ExchangeFile out;
    out.state = file.state;
    out.path = file.path;
    if (file.state != ImportFileState::Read) return out;
    if (file.refused()) {
        out.faults << textfile::encodingFaultText(file.encoding);
        return out;
    }
    if (file.lines.empty()) {
        out.faults << QStringLiteral("ファイルが空です（1行目の項目名もありません）");
        return out;
    }
    out.header = file.lines.front().text;
    // Starts at 1 because the header line is kept as written and takes no part in the checks
    // below.
    for (size_t i = 1; i < file.lines.size(); ++i) {
        const textfile::Line& line = file.lines[i];
        // A line that looks blank but holds a bad byte is not skipped; it goes on to be reported.
        if (isBlankText(line.text) && line.badByte < 0) continue;
        auto refuse = [&](const QString& text) { out.faults << exchangeLineFault(line.number, text); };
        if (line.badByte >= 0) {
            refuse(textfile::badByteText(line.badByte));
            continue;
        }
        if (line.text.contains(u'"')) {
            refuse(QStringLiteral("ダブルクォーテーションは使えません"));
            continue;
        }
        QStringList values = exchangeValues(line.text);
        // Each refusal ends the work on its line, so a line adds one fault at most, and only lines
        // with a permitted count are kept.
        if (std::find(valueCounts.begin(), valueCounts.end(), int(values.size())) == valueCounts.end()) {
            refuse(funMsgFormat2(QStringLiteral("項目数が違います（%項目、%項目必要）"), QString::number(values.size()),
                                 countsText(valueCounts)));
            continue;
        }
        out.lines.push_back({line.number, std::move(values)});
    }
    return out;
}

std::optional<QString> exchangeLengthFault(const QString& name, const QString& value, int bytes) {
    const qsizetype length = cp932::byteLength(value);
    if (length <= bytes) return std::nullopt;
    return funMsgFormat3(QStringLiteral("%が長すぎます（%バイト、%バイトまで）"), name, QString::number(length),
                         QString::number(bytes));
}

QString exchangeFaultsMessage(const QString& fileName, const QStringList& faults) {
    QString text = funMsgFormat1(QStringLiteral("%に誤りがあるため、取り込みませんでした。"), fileName);
    // With 12 faults the first ten are listed and the line after them says "ほか2件".
    for (qsizetype i = 0; i < faults.size() && i < kFaultsShown; ++i) text += QStringLiteral("\r\n") + faults[i];
    if (faults.size() > kFaultsShown)
        text += QStringLiteral("\r\n") + funMsgFormat1(QStringLiteral("ほか%件"), QString::number(faults.size() - kFaultsShown));
    return text;
}
