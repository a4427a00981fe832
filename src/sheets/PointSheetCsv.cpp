#include "sheets/PointSheetCsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/MsgBox.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/text/Cp932.h"
#include "sheets/Pointsub.h"
#include "sheets/PointTotalsSheet.h"

namespace {

QString field(const QString& text) {
    QString t = text;
    t.replace(u',', u'，');
    t.remove(u'\r');
    t.remove(u'\n');
    return t;
}

// The columns that must hold a number when not empty: rank, points, tie correction,
// relay points.
bool numericFieldsSound(const QStringList& fields) {
    for (int col : {1, 4, 5, 7}) {
        const QString t = fields[col - 1].trimmed();
        if (!t.isEmpty() && !pointValue(t)) return false;
    }
    return true;
}

const QString kContentWrong = QStringLiteral("選択されたファイルの内容は間違っています。");

}  // namespace

QStringList pointCsvLines(const SpreadGrid& grid) {
    QStringList lines;
    for (int row = 0; row <= grid.maxRows(); ++row) {
        QStringList fields;
        for (int col = 1; col <= kTotalsCols; ++col) fields << field(grid.text(col, row));
        lines << fields.join(QLatin1Char(','));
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
    QByteArray bytes;
    for (const QString& line : pointCsvLines(grid)) bytes += cp932::encode(line) + "\r\n";
    if (file.write(bytes) != bytes.size() || !file.commit()) return QStringLiteral("ファイルを作成することができません。");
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
    QString text = cp932::decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) {
        out.error = kContentWrong;
        return out;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u',');
        if (fields.size() != kTotalsCols || !numericFieldsSound(fields)) {
            out.rows.clear();
            out.error = kContentWrong;
            return out;
        }
        out.rows.push_back(fields);
    }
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
