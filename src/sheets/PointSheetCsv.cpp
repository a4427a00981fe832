/*
 * Saves the totals grid as comma-separated lines and reads such a file back in two steps.
 * readPointCsv checks the file and collects its rows without access to the grid; loadPointCsvRows
 * then replaces the grid's contents, and relies on the field count checked before. Saving reports
 * failure as a message text and success as an empty optional, while reading reports failure in the
 * error member of its result. Field rules and column captions are both looked up by column
 * position, so they must stay in the sheet's column order.
 */
#include "sheets/PointSheetCsv.h"

#include <QDir>
#include <QFileInfo>

#include <array>

#include "common/MsgBox.h"
#include "platform/text/NumericText.h"
#include "common/UnheldCharacterNotice.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/file/WholeFile.h"
#include "platform/text/Cp932.h"
#include "platform/text/TextFieldWriter.h"
#include "platform/text/TextFileReader.h"
#include "sheets/PointTotalsSheet.h"

namespace {

// What a field of a data line may hold: the column types of the sheet. Every
// numeric field may also be empty.
struct FieldRule {
    enum Kind { Text, Whole, OneDecimal } kind;
    double min = 0;
    double max = 0;
};

// Rule and field are paired by position alone: the rule for column 4 is element 3. The limits are
// inclusive.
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

// Decimals are counted in the text because the number alone cannot show them: "12.50" is refused
// where one decimal is allowed, and "3.0" where a whole number is wanted, although both values
// would fit. Blanks around a number are ignored and an empty field passes.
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
    // Row 0 is the caption row, so a grid without data still yields one line.
    for (int row = 0; row <= grid.maxRows(); ++row) {
        QStringList fields;
        for (int col = 1; col <= kTotalsCols; ++col) fields << grid.text(col, row);
        lines << textfield::joined(fields);
    }
    return lines;
}

std::optional<QString> savePointCsv(const SpreadGrid& grid, const QString& path, QString* written) {
    // The text is trimmed before it becomes a chosen name, so stray blanks do not end up in the
    // path.
    return savePointCsv(grid, ChosenFileName(path.trimmed()), written);
}

std::optional<QString> savePointCsv(const SpreadGrid& grid, const ChosenFileName& chosen, QString* written) {
    const QString name = chosen.path();
    const QFileInfo info(name);
    // The folder is created only when it is missing. An empty name is caught first, before a
    // folder could be made for it.
    if (name.isEmpty() || (!info.dir().exists() && !QDir().mkpath(info.absolutePath())))
        return QStringLiteral("ファイルの経路は見つけられません。");
    UnheldCharacterNotice notice;
    TextLineWriter lines;
    QString took;
    if (!writeWholeFile(chosen, lines.lines(pointCsvLines(grid)), nullptr, &took))
        return QStringLiteral("ファイルを作成することができません。");
    // The notice is made from took, not from the chosen name, since the file may have been written
    // under another one. It comes after the write so that a failed save leaves no notice.
    UnheldCharacterNotice::note(UnheldCharacterNotice::describe(QFileInfo(took).fileName(), lines));
    if (written) *written = took;
    return std::nullopt;
}

PointCsvRows readPointCsv(const QString& path) {
    PointCsvRows out;
    // A missing file is the one failure that sets an icon; the content errors below leave
    // errorIcon at 0.
    if (path.trimmed().isEmpty() || !QFileInfo::exists(path.trimmed())) {
        out.error = QStringLiteral("ファイルが存在しません。");
        out.errorIcon = vbInformation;
        return out;
    }
    // The whole file is read and checked before anything of it is used: the shown
    // sheet is replaced only by a file that is a sheet from its first line to its last.
    const textfile::TextFile file = textfile::readTextFile(path.trimmed());
    if (file.state != textfile::FileState::Read) {
        out.error = kContentWrong;
        return out;
    }
    if (file.refused()) {
        out.error = kContentWrong + QStringLiteral("\r\n") + textfile::encodingFaultMessage(file);
        return out;
    }
    std::vector<QStringList> rows;
    for (const textfile::Line& line : file.lines) {
        const int lineNo = int(line.number);
        if (line.badByte >= 0) {
            out.error = contentWrong(lineNo);
            return out;
        }
        // A plain split is enough because saving turns a comma inside a text into "，". Empty
        // fields are kept, so 17 fields mean exactly 16 commas, even when the last ones are blank.
        const QStringList fields = line.text.split(u',');
        if (fields.size() != kTotalsCols) {
            out.error = contentWrong(lineNo);
            return out;
        }
        // The caption line must be readable and have 17 fields, but its wording is not compared,
        // so a file with other captions still loads.
        if (lineNo == 1) continue;  // the captions
        for (int col = 1; col <= kTotalsCols; ++col) {
            if (fieldSound(fields[col - 1], fieldRules()[size_t(col - 1)])) continue;
            out.error = contentWrong(lineNo, col);
            return out;
        }
        // The fields are kept as read: the trimming in fieldSound serves the check and does not
        // change what reaches the grid.
        rows.push_back(fields);
    }
    // A file without a line under its captions would empty the sheet.
    if (rows.empty()) {
        out.error = kContentWrong + QStringLiteral("\r\n") + textfile::noDataMessage(file.fileName());
        return out;
    }
    // Rows are handed over only here, so a result with an error has none, even if the fault was in
    // the last line.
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
    // Redrawing resumes after the last cell, so the half-filled sheet is not shown.
    grid.setReDraw(true);
}

QString suggestedCsvName(const QStringList& tickedClassTexts, int tab) {
    QString name;
    // Trimming comes first, so leading blanks do not count towards the four characters cut off.
    // "ABCDEFG" on tab 1 gives "EFG女子.csv"; a text of four characters or fewer adds nothing.
    for (const QString& t : tickedClassTexts) name += t.trimmed().mid(4);
    static const QString kSheets[3] = {QStringLiteral("男子"), QStringLiteral("女子"), QStringLiteral("総合")};
    // A tab outside 0 to 2 takes the nearest name: -1 gives 男子 and 5 gives 総合.
    return name + kSheets[std::clamp(tab, 0, 2)] + QStringLiteral(".csv");
}
