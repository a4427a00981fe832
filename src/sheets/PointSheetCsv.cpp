#include "sheets/PointSheetCsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>

#include "common/MsgBox.h"
#include "common/NumericText.h"
#include "common/UnheldCharacterNotice.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/text/Cp932.h"
#include "platform/text/TextFieldWriter.h"
#include "sheets/PointTotalsSheet.h"

namespace {

// What a field of a data line may hold: the column types of the sheet. Every
// numeric field may also be empty.
struct FieldRule {
    enum Kind { Text, Whole, OneDecimal } kind;
    double min = 0;
    double max = 0;
};

const std::array<FieldRule, kTotalsCols>& fieldRules() {
    constexpr double kCount = 2147483647.0;  // placings and counts of a place
    static const std::array<FieldRule, kTotalsCols> rules{{
        {FieldRule::Whole, 0, 9999999},                 // 順位
        {FieldRule::Text},                              // unit code
        {FieldRule::Text},                              // unit name
        {FieldRule::OneDecimal, -999999, 999999},       // 得点
        {FieldRule::Whole, 0, 999999},                  // 同得点修正
        {FieldRule::Whole, 0, kCount},                  // 入賞者
        {FieldRule::OneDecimal, -9999999.9, 9999999.9}, // リレー
        {FieldRule::Whole, 0, kCount}, {FieldRule::Whole, 0, kCount}, {FieldRule::Whole, 0, kCount},
        {FieldRule::Whole, 0, kCount}, {FieldRule::Whole, 0, kCount}, {FieldRule::Whole, 0, kCount},
        {FieldRule::Whole, 0, kCount}, {FieldRule::Whole, 0, kCount}, {FieldRule::Whole, 0, kCount},
        {FieldRule::Whole, 0, kCount},                  // １位 to 10位
    }};
    return rules;
}

// The captions that name a column in a refusal.
QString columnCaption(int col) {
    static const QStringList captions{QStringLiteral("順位"),   QStringLiteral("対象コード"), QStringLiteral("計算対象名"),
                                      QStringLiteral("得点"),   QStringLiteral("同得点修正"), QStringLiteral("入賞者"),
                                      QStringLiteral("リレー"), QStringLiteral("１位"),       QStringLiteral("２位"),
                                      QStringLiteral("３位"),   QStringLiteral("４位"),       QStringLiteral("５位"),
                                      QStringLiteral("６位"),   QStringLiteral("７位"),       QStringLiteral("８位"),
                                      QStringLiteral("９位"),   QStringLiteral("10位")};
    return captions.value(col - 1);
}

bool fieldSound(const QString& text, const FieldRule& rule) {
    if (rule.kind == FieldRule::Text) return true;
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    const qsizetype point = t.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : t.size() - point - 1;
    if (decimals > (rule.kind == FieldRule::Whole ? 0 : 1)) return false;
    const auto value = numericValue(t);
    return value && *value >= rule.min && *value <= rule.max;
}

// A text that decodes as UTF-8 and holds more than ASCII was not written as a sheet
// is (in CP932).
bool isUtf8Text(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return true;
    bool wide = false;
    for (const char c : bytes) wide = wide || (static_cast<unsigned char>(c) >= 0x80);
    if (!wide) return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return !utf8.hasError();
}

const QString kContentWrong = QStringLiteral("選択されたファイルの内容は間違っています。");

// The content message naming the line (from 1, the header) and, when known, the column.
QString contentWrong(int line, int col = 0) {
    QString where = QString::number(line) + QStringLiteral("行目");
    if (col > 0) where += QStringLiteral(" ") + columnCaption(col);
    return kContentWrong + QStringLiteral("\r\n（") + where + QStringLiteral("）");
}

}  // namespace

QStringList pointCsvLines(const SpreadGrid& grid) {
    QStringList lines;
    for (int row = 0; row <= grid.maxRows(); ++row) {
        QStringList fields;
        for (int col = 1; col <= kTotalsCols; ++col) fields << grid.text(col, row);
        lines << textfield::joined(fields);
    }
    return lines;
}

std::optional<QString> savePointCsv(const SpreadGrid& grid, const QString& path) {
    const QString name = path.trimmed();
    const QFileInfo info(name);
    if (name.isEmpty() || (!info.dir().exists() && !QDir().mkpath(info.absolutePath())))
        return QStringLiteral("ファイルの経路は見つけられません。");
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("ファイルを作成することができません。");
    UnheldCharacterNotice notice;
    TextLineWriter lines;
    const QByteArray bytes = lines.lines(pointCsvLines(grid));
    if (file.write(bytes) != bytes.size() || !file.commit()) return QStringLiteral("ファイルを作成することができません。");
    UnheldCharacterNotice::note(UnheldCharacterNotice::describe(info.fileName(), lines));
    return std::nullopt;
}

PointCsvRows readPointCsv(const QString& path) {
    PointCsvRows out;
    QFile file(path.trimmed());
    if (path.trimmed().isEmpty() || !file.exists()) {
        out.error = QStringLiteral("ファイルが存在しません。");
        out.errorIcon = vbInformation;
        return out;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = kContentWrong;
        return out;
    }
    // The whole file is read and checked before anything of it is used: the shown
    // sheet is replaced only by a file that is a sheet from its first line to its last.
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        out.error = kContentWrong;
        return out;
    }
    if (isUtf8Text(bytes)) {
        out.error = contentWrong(1);
        return out;
    }
    // Every line, the last one too, ends with CR LF; a CR or LF alone is no line end of a sheet.
    QList<QByteArray> lines = bytes.split('\n');
    const bool endsWithLineEnd = lines.last().isEmpty();
    if (endsWithLineEnd) lines.removeLast();
    std::vector<QStringList> rows;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i) + 1;
        QByteArray line = lines[i];
        const bool lastWithoutEnd = i == lines.size() - 1 && !endsWithLineEnd;
        if (lastWithoutEnd || !line.endsWith('\r')) {
            out.error = contentWrong(lineNo);
            return out;
        }
        line.chop(1);
        // Bytes that are no CP932 text do not come back from the text unchanged.
        const QString text = cp932::decode(line);
        if (line.contains('\r') || text.contains(QChar::ReplacementCharacter) || cp932::encode(text) != line) {
            out.error = contentWrong(lineNo);
            return out;
        }
        const QStringList fields = text.split(u',');
        if (fields.size() != kTotalsCols) {
            out.error = contentWrong(lineNo);
            return out;
        }
        if (i == 0) continue;  // the captions
        for (int col = 1; col <= kTotalsCols; ++col) {
            if (fieldSound(fields[col - 1], fieldRules()[size_t(col - 1)])) continue;
            out.error = contentWrong(lineNo, col);
            return out;
        }
        rows.push_back(fields);
    }
    out.rows = std::move(rows);
    return out;
}

void loadPointCsvRows(SpreadGrid& grid, const std::vector<QStringList>& rows) {
    grid.setReDraw(false);
    grid.setMaxCols(kTotalsCols);
    grid.setMaxRows(0);
    grid.setMaxRows(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (int col = 1; col <= kTotalsCols; ++col) grid.setText(col, int(i) + 1, rows[i][col - 1]);
    grid.setReDraw(true);
}

QString suggestedCsvName(const QStringList& tickedClassTexts, int tab) {
    QString name;
    for (const QString& t : tickedClassTexts) name += t.trimmed().mid(4);
    static const QString kSheets[3] = {QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("総合")};
    return name + kSheets[std::clamp(tab, 0, 2)] + QStringLiteral(".csv");
}
