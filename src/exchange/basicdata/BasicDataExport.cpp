/*
 * Turns the tables of the chosen kinds into text lines, writes them into a folder and words the
 * closing box. exportBasicData settles all overwrite questions first, then reads every agreed kind
 * through basicFileLines in one transaction, and starts writing only after that commit, so no box
 * is waited for while the read is open. The layout decides which columns a file has and in what
 * order, and basicValueText words each value by the schema type of its column. The result gathers
 * what was written, skipped, failed or left out, and basicExportMessage is built from it.
 */
#include "exchange/basicdata/BasicDataExport.h"

#include <QDir>
#include <QFileInfo>
#include <map>

#include "common/MeetSchema.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ExchangeText.h"
#include "exchange/UncarriedData.h"
#include "exchange/basicdata/BasicDataLayout.h"
#include "platform/db/DbError.h"
#include "platform/text/TextFieldWriter.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "meet/StoredDate.h"

namespace {

const QString kProcedure = QStringLiteral("Get_Data");

// A number with a fraction in decimal notation, to the precision of a Single.
QString decimalText(double value) {
    // Seven significant digits hide the noise of a Single held as a double: 0.10000000149 comes
    // out as 0.1.
    QString text = QString::number(value, 'g', 7);
    if (!text.contains(u'e')) return text;
    // The g format turns to an exponent for very large and very small values: 12345678 gives
    // 1.234568e+07. The fixed form 12345678.0000000 then loses its zeros and its point. The point
    // stops the zero loop, so 10000000 keeps its own zeros.
    text = QString::number(value, 'f', 7);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// funOverWriteCheck: true when no file of the kind was there as the export began, or the
// user lets them be replaced.
bool mayWrite(const ChosenFolder& folder, const BasicKind& kind) {
    bool there = false;
    // One file already there is enough, and the question is put once for the whole kind.
    for (const BasicFile& f : kind.files) there = there || folder.holds(f.name);
    return !there || MsgBox(kind.overwriteName + QStringLiteral("のファイルはすでに存在してます。\r\n上書きしてもよろしいですか？"),
                            vbOKCancel + vbInformation) == vbOK;
}

// Whether an event of the programme is held on another day than the meet's first, the
// days compared as dates (a first day stored as "2026/8/1" is the events' 2026/08/01).
bool anEventOnAnotherDay() {
    Recordset meet = gdbMain.OpenRecordset(QStringLiteral("SELECT MAX(始期間) FROM 大会設定"), dbOpenSnapshot, dbReadOnly);
    const QString firstDay = meet.Eof() ? QString() : meet.Fields(0).Value().toString();
    meet.Close();
    Recordset days = gdbMain.OpenRecordset(QStringLiteral("SELECT DISTINCT 日付 FROM プログラム"), dbOpenSnapshot, dbReadOnly);
    for (; !days.Eof(); days.MoveNext()) {
        const QString day = days.Fields(0).Value().toString();
        // An event without a day does not count as held on another one; the first day that differs
        // settles the answer.
        if (!day.trimmed().isEmpty() && !sameStoredDate(day, firstDay)) return true;
    }
    return false;
}

// What of the meet's programme its file leaves out: the days of events held on another
// day than the meet's first (the import gives every event the first day), start times
// and points used; one line, naming only what the meet holds.
QStringList programmeUncarried() {
    using namespace uncarried;
    const UncarriedPart part{kProgrammeOwner, {QStringLiteral("開催年月日（初日以外）"), kStartTime, kPointsUsed}};
    std::vector<bool> held = anyRow(gdbMain, QStringLiteral("プログラム"), {startTimeHeld(), pointsUsedHeld()});
    // The flags stand in the order of the part's names. anyRow answers for start time and points
    // only, so the answer for the days goes in at the front.
    held.insert(held.begin(), anEventOnAnotherDay());
    const QString line = heldLine(part, held);
    return line.isEmpty() ? QStringList() : QStringList{line};
}

QString captions(const std::vector<int>& kinds) {
    QStringList names;
    for (int k : kinds) names << basicKind(k).caption;
    return names.join(u'、');
}

}  // namespace

QString basicValueText(const QString& table, const QString& column, const QVariant& value, bool zeroWhenNull) {
    // The table and the column must be known to the schema, as both lookups are used without a
    // test.
    const schema::Column* c = schema::findTable(table)->column(column);
    // Decided before the null test, so a null here is written as False, whatever zeroWhenNull
    // says.
    if (c->type == schema::ColumnType::YesNo) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.isNull()) return zeroWhenNull ? QStringLiteral("0") : QString();
    switch (c->type) {
    case schema::ColumnType::Integer:
    case schema::ColumnType::Long: return QString::number(value.toLongLong());
    case schema::ColumnType::Single:
    case schema::ColumnType::Double: return decimalText(value.toDouble());
    default: return textfield::safe(value, textfield::Rule::NoQuote);
    }
}

QStringList basicFileLines(const BasicFile& file) {
    QStringList columns;
    // The schema's names are kept in layout order, so index i means the same column in the SELECT,
    // in columns and in file.columns.
    for (const BasicColumn& c : file.columns) columns << schema::findTable(file.table)->column(c.column)->name;
    QStringList lines{basicHeaderLine(file)};
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ") +
                                             file.table + QStringLiteral(" ORDER BY rowid"),
                                         dbOpenForwardOnly);
    const int count = int(file.columns.size());
    for (; !rs.Eof(); rs.MoveNext()) {
        QString line;
        for (int i = 0; i < count; ++i)
            line += basicValueText(file.table, columns[i], rs.Fields(i).Value(), file.columns[size_t(i)].zeroWhenNull) + u',';
        // Each value is followed by a comma, the last one too: a row of three reads "1,abc,True,".
        lines << line;
    }
    return lines;
}

BasicExportResult exportBasicData(ChosenFolder& folder, const std::vector<int>& kinds, bool removable,
                                  ExchangeProgress& progress) {
    BasicExportResult result;
    std::vector<int> toWrite;
    for (int k : kinds) (mayWrite(folder, basicKind(k)) ? toWrite : result.skipped).push_back(k);
    if (toWrite.empty()) return result;

    // Every kind from one snapshot of the meet.
    std::map<int, std::vector<ExportFile>> files;
    QStringList programmeLeftOut;
    // Two steps per kind, one for reading and one for writing: with three kinds, reading moves the
    // bar to 3 and writing to 6.
    progress.setProgressMaximum(qint64(toWrite.size()) * 2);
    progress.setProgress(0);
    progress.setProgressVisible(true);
    const bool allRead = runTrapped(kProcedure, [&] {
        Transaction read(gwsMain);
        for (int k : toWrite) {
            for (const BasicFile& f : basicKind(k).files) files[k].push_back(exchangeFile(f.name, basicFileLines(f)));
            // Kind 1 is the programme. Looking this up inside the same transaction keeps the note
            // in step with the lines just read.
            if (k == 1) programmeLeftOut = programmeUncarried();
            progress.setProgress(qint64(files.size()));
        }
        read.Commit();
    });
    if (!allRead) {
        // Nothing has been written yet, so the first kind stands for the failed read, whichever
        // kind it stopped at.
        result.failed = toWrite.front();
        return result;
    }
    for (int k : toWrite) {
        progress.setStatus(basicKind(k).exportRunning);
        progress.pump();
        if (removable && QFileInfo(folder.path()).isDir() && !waitForRoom(folder.path(), exportBytes(files[k]))) {
            result.failed = k;
            return result;
        }
        QString otherNames;
        if (const auto error = writeWholeFiles(folder, files[k], &otherNames)) {
            showTrappedError(kProcedure, error->number, error->description);
            result.failed = k;
            return result;
        }
        result.written.push_back(k);
        result.otherNames += otherNames;
        // Passed on only now that the programme's files are written; after a failure the message
        // does not speak of them.
        if (k == 1) result.uncarried = programmeLeftOut;
        progress.setProgress(qint64(toWrite.size() + result.written.size()));
    }
    return result;
}

QString basicExportMessage(const BasicExportResult& r) {
    QString leftOut;
    if (!r.uncarried.isEmpty())
        leftOut = QStringLiteral("\r\n\r\n次のデータは基本情報のファイルの形式にないため、出力していません。\r\n") +
                  r.uncarried.join(QStringLiteral("\r\n"));
    QString text;
    if (r.failed) {
        text = basicKind(*r.failed).exportFailure + QStringLiteral("に失敗しました");
        if (!r.written.empty()) text += QStringLiteral("\r\n出力したデータ：") + captions(r.written);
        return text + r.otherNames + leftOut;
    }
    // Has to follow the failure branch, because an export that failed on its first kind has
    // nothing written either.
    if (r.written.empty()) return QStringLiteral("出力したデータはありません\r\n上書きしなかったデータ：") + captions(r.skipped);
    text = QStringLiteral("出力が正常に終了しました");
    if (!r.skipped.empty())
        text += QStringLiteral("\r\n出力したデータ：") + captions(r.written) + QStringLiteral("\r\n上書きしなかったデータ：") +
                captions(r.skipped);
    return text + r.otherNames + leftOut;
}
