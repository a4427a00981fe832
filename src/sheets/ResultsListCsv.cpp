/*
 * Writes a results grid as comma-separated lines to a chosen file and reads such a file back into
 * a BuiltSheet. A load fills a local sheet line by line and checks each line as it goes. The
 * filled cells of column 1 show where the blocks start, and sheetPageEnds turns those starts into
 * page ranges. The sheet is handed over only after the last line has passed, so a refused file
 * returns a message and no sheet.
 */
#include "sheets/ResultsListCsv.h"

#include <QDir>
#include <QFileInfo>

#include "common/MsgBox.h"
#include "common/UnheldCharacterNotice.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/file/WholeFile.h"
#include "platform/text/Cp932.h"
#include "platform/text/TextFileReader.h"
#include "report/ReportOutput.h"
#include "platform/text/TextFieldWriter.h"

namespace {

const QString kContentWrong = QStringLiteral("選択されたファイルの内容は間違っています。");

QString contentWrong(int line) {
    return kContentWrong + QStringLiteral("\r\n（%1行目）").arg(line);
}

// The nearest folder of the path that exists.
QString existingAncestor(const QString& folder) {
    QDir dir(folder);
    while (!dir.exists())
        if (!dir.cdUp()) return QString();
    return dir.absolutePath();
}

}  // namespace

QStringList resultsCsvLines(const SpreadGrid& grid, int cols) {
    QStringList lines;
    // Row 0 holds the captions, so a grid of 8 rows gives 9 lines and line index i is grid row i,
    // which readResultsCsv relies on.
    for (int row = 0; row <= grid.maxRows(); ++row) {
        QStringList fields;
        for (int col = 1; col <= cols; ++col) fields << textfield::safe(grid.text(col, row));
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

std::optional<QString> saveResultsCsv(const QStringList& lines, const ChosenFileName& chosen, QString* written) {
    if (chosen.path().trimmed().isEmpty()) return QStringLiteral("ファイルを作成することができません。");
    const QFileInfo info(chosen.path());
    if (info.isDir()) return QStringLiteral("ファイルを作成することができません。");
    const QString folder = info.absolutePath();
    if (!QDir(folder).exists()) {
        const QString base = existingAncestor(folder);
        // A path whose nearest existing folder is only the root is refused, so no new folder tree
        // is started there.
        if (base.isEmpty() || base == QDir::rootPath() || !QDir().mkpath(folder))
            return QStringLiteral("ファイルの経路は見つけられません。");
    }
    UnheldCharacterNotice notice;
    TextLineWriter writer;
    QString took;
    if (!writeWholeFile(chosen, writer.lines(lines), nullptr, &took))
        return QStringLiteral("ファイルを作成することができません。");
    // The note uses the name the file really took, and needs the writer after its lines() call
    // above.
    UnheldCharacterNotice::note(UnheldCharacterNotice::describe(QFileInfo(took).fileName(), writer));
    if (written) *written = took;
    return std::nullopt;
}

std::vector<int> sheetPageEnds(const std::vector<int>& blockStarts, int rowCount, bool pointsSheet) {
    std::vector<int> ends;
    int pageRows = 0;
    for (size_t i = 0; i < blockStarts.size(); ++i) {
        // The last block has no successor, so it runs to the last row of the sheet.
        const int next = i + 1 < blockStarts.size() ? blockStarts[i + 1] : rowCount + 1;
        const int n = next - blockStarts[i];
        // With 4-row results blocks the limit is 37: after 10 blocks the page holds 40 rows, so
        // the block starting at row 41 opens a new page and 40 is stored as the page end.
        const bool newPage = pointsSheet ? pageRows > 36 : pageRows > 41 - n;
        // The first block never closes a page, since no rows stand before it.
        if (newPage && i > 0) {
            ends.push_back(blockStarts[i] - 1);
            // The count restarts at 1, not 0, as in SheetBuilder::event, so a loaded results sheet
            // breaks its pages where the built one did.
            pageRows = 1;
        }
        pageRows += n;
    }
    ends.push_back(rowCount);
    return ends;
}

ResultsCsvLoad readResultsCsv(const QString& path, int sheetIndex) {
    ResultsCsvLoad out;
    const QString name = path.trimmed();
    const QFileInfo info(name.isEmpty() ? QString() : outputFilePath(name));
    if (name.isEmpty() || !info.exists()) {
        out.error = QStringLiteral("ファイルが存在しません。");
        out.errorIcon = vbInformation;
        return out;
    }
    // The whole file is read and checked before the sheet is touched.
    const textfile::TextFile file = textfile::readTextFile(info.absoluteFilePath());
    if (file.state != textfile::FileState::Read) {
        out.error = kContentWrong;
        return out;
    }
    if (file.refused()) {
        out.error = kContentWrong + QStringLiteral("\r\n") + textfile::encodingFaultMessage(file);
        return out;
    }
    // A file without a line under its captions would empty the sheet.
    if (file.lines.size() < 2) {
        out.error = kContentWrong + QStringLiteral("\r\n") + textfile::noDataMessage(file.fileName());
        return out;
    }
    const std::vector<textfile::Line>& lines = file.lines;
    const bool points = sheetIndex == 2;
    const int cols = points ? 11 : 21;
    BuiltSheet sheet(cols);
    sheet.setRowCount(int(lines.size()) - 1);
    std::vector<int> starts;
    int titled = 0, run = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const int k = int(i);
        const QString& text = lines[i].text;
        if (lines[i].badByte >= 0) {
            out.error = contentWrong(k + 1);
            return out;
        }
        const QStringList fields = text.split(u',');
        // Fields beyond the expected columns are ignored; only a short line is refused.
        if (fields.size() < cols) {
            out.error = contentWrong(k + 1);
            return out;
        }
        for (int c = 1; c <= cols; ++c) sheet.set(c, k, fields[c - 1]);
        sheet.col1Right.insert(k);
        const bool title = !fields[0].trimmed().isEmpty();
        if (!points) {
            // A results block has three filled cells in column 1, so the third one places its
            // start two rows up. With 4-row blocks, k = 7 gives start 5 and closes the block
            // before it at row 4.
            if (title && ++titled == 3) {
                sheet.col1Right.remove(k - 2);
                sheet.col1Left.insert(k - 2);
                sheet.blockEnds.push_back(k - 3);  // k = 3: under the caption row
                starts.push_back(k - 2);
                titled = 0;
            }
            continue;
        }
        run = title ? run + 1 : 0;
        // A points block has two title rows. A results file has enough fields to pass the column
        // check here, but its three title rows in a row are refused.
        if (run >= 3) {
            out.error = contentWrong(k + 1);
            return out;
        }
        if (title && ++titled == 2) {
            sheet.col1Right.remove(k - 1);
            sheet.col1Left.insert(k - 1);
            sheet.blockEnds.push_back(k - 2);  // k = 2: under the caption row
            starts.push_back(k - 1);
            titled = 0;
        }
    }
    sheet.built = true;
    sheet.pageEnds = sheetPageEnds(starts, sheet.rowCount(), points);
    out.sheet = std::move(sheet);
    return out;
}
