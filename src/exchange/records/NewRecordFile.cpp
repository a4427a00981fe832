/*
 * Writes the stored rows of one record list to a text file and reads such a file back into 新記録.
 * The export builds the whole text in memory, then asks for room on a removable target and writes
 * it. The import has two steps: planNewRecordFile turns the lines into checked rows, faults and a
 * count of skipped lines without changing the table, and storeNewRecordRows applies the rows.
 * importNewRecordFile joins the two, taking the write mark and opening the transaction only when
 * the plan has no fault and at least one row.
 */
#include "exchange/records/NewRecordFile.h"

#include <QDir>
#include <QFileInfo>

#include "common/MeetSchema.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/text/NumericText.h"
#include "common/TimeText.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ExchangeText.h"
#include "exchange/ExportTarget.h"
#include "common/UnheldCharacterNotice.h"
#include "platform/profile/ProfileFile.h"
#include "platform/db/DbError.h"
#include "platform/text/TextFieldWriter.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/TextFileReader.h"
#include "meet/WriteMarkHold.h"
#include "swimmers/SwimmerRules.h"
#include "meet/StoredDate.h"

namespace {

QString skippedLinesText(qint64 skipped) {
    return funMsgFormat1(QStringLiteral("記録が空または誤りのため読み飛ばした行%件"), QString::number(skipped));
}

constexpr qint16 kRecordMark = 1018;  // 新記録
const QString kNoTime = QStringLiteral("99:99.99");
const QString kTable = QStringLiteral("新記録");
// The order is that of the file's values: newRecordFileLines selects the first four or all eight
// by position, and rowOfLine reads v[0] to v[7] the same way. A column moved here must move there
// and in the header legend too.
const QStringList kColumns{QStringLiteral("性別"), QStringLiteral("種目"), QStringLiteral("距離"),
                           QStringLiteral("記録"), QStringLiteral("日付"), QStringLiteral("記録保持者"),
                           QStringLiteral("所属"), QStringLiteral("会場")};
constexpr int kNewRecordValues = 8;
constexpr int kStandardValues = 4;

// The name must be a column the schema has for 新記録, as both lookups are followed without a check.
int columnBytes(const QString& column) { return schema::findTable(kTable)->column(column)->size; }

// The time of a file's row as stored: the 8-character text of a time of one second or
// more, or "99:99.99"; nothing for an empty text or one that is no time.
std::optional<QString> usableTime(const QString& field) {
    // The no-time text is let through ahead of the time check and returned as the constant itself,
    // so that blanks around it do not upset the later comparison with kNoTime.
    if (vbTrim(field) == kNoTime) return kNoTime;
    QString t = field;
    // A value of 100 is one second: 99 is refused, 100 is kept.
    if (funTimeCheck(t) != kTimeValid || funTimeValue(t) < 100) return std::nullopt;
    return t;
}

// A stored time as compared: nothing when the row holds no time (Null, blanks,
// "99:99.99" or a text that is no time).
std::optional<qint32> storedTimeValue(const QVariant& stored) {
    if (isNullValue(stored)) return std::nullopt;
    QString t = stored.toString();
    if (funTimeCheck(t) != kTimeValid) return std::nullopt;
    return funTimeValue(t);
}

// A date as stored: "yyyy/mm/dd" when the text reads as a date, else as written.
QString dateAsStored(const QString& field) {
    const QDate d = storedDate(field);
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : field;
}

// There are three outcomes: a row; nothing with a fault added, when the line is refused; and
// nothing with no fault added, when only the time is unusable. The time is tested last, so a line
// with a wrong sex or an overlong text is a fault even when its time is empty too.
std::optional<NewRecordRow> rowOfLine(const ExchangeLine& line, bool standards, QStringList& faults) {
    const QStringList& v = line.values;
    auto refuse = [&](const QString& text) {
        faults << exchangeLineFault(line.number, text);
        return std::nullopt;
    };
    NewRecordRow row;
    row.line = line.number;
    const auto sex = wholeNumberValue(v[0]);
    if (!sex || *sex < 1 || *sex > 3) return refuse(funMsgFormat1(QStringLiteral("性別に誤りがあります［%］"), v[0]));
    row.sex = qint16(*sex);
    row.stroke = vbTrim(v[1]);
    // Only the right side is trimmed. The leading blanks belong to the stored text, and the search
    // for an existing row strips blanks on the right alone, so "50m" would not find a stored "
    // 50m".
    row.distance = vbRTrim(v[2]);
    if (row.stroke.isEmpty()) return refuse(QStringLiteral("種目がありません"));
    if (vbTrim(row.distance).isEmpty()) return refuse(QStringLiteral("距離がありません"));
    std::vector<std::pair<QString, QString>> texts{{QStringLiteral("種目"), row.stroke}, {QStringLiteral("距離"), row.distance}};
    // A four-value line in a new-record import leaves these texts empty. They are then stored as
    // Null, also over the date, holder, affiliation and venue of a row that it replaces.
    if (!standards && v.size() == kNewRecordValues) {
        row.date = dateAsStored(v[4]);
        row.holder = v[5];
        row.affiliation = v[6];
        row.venue = v[7];
        texts.insert(texts.end(), {{QStringLiteral("日付"), row.date},
                                   {QStringLiteral("記録保持者"), row.holder},
                                   {QStringLiteral("所属"), row.affiliation},
                                   {QStringLiteral("会場"), row.venue}});
    }
    // Only texts that will be stored are measured, the date in its converted form. An overlong
    // holder in an eight-value file therefore does not stop a standard import.
    for (const auto& [column, text] : texts)
        if (const auto fault = exchangeLengthFault(column, text, columnBytes(column))) return refuse(*fault);
    const auto time = usableTime(v[3]);
    if (!time) return std::nullopt;  // counted by the caller
    row.time = *time;
    return row;
}

}  // namespace

bool recordFileNameAccepted(const QString& path) {
    const QString p = QDir::fromNativeSeparators(vbTrim(path));
    if (p.isEmpty() || !QDir::isAbsolutePath(p) || p.endsWith(u'/')) return false;
    return p.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) || p.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
}

QString newRecordFileHeader(const RecordFileChoice& choice) {
    return QStringLiteral("種類 = ") + choice.groupText + QStringLiteral("  ") + QStringLiteral("区分 = ") + choice.kindText +
           (choice.standards ? QStringLiteral("   ：性別,種目,距離,記録,")
                             : QStringLiteral("   ：性別,種目,距離,記録,日付,記録保持者,所属,会場"));
}

QStringList newRecordFileLines(const RecordFileChoice& choice) {
    const int values = choice.standards ? kStandardValues : kNewRecordValues;
    QStringList lines{newRecordFileHeader(choice)};
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT ") + kColumns.mid(0, values).join(u',') +
                                             QStringLiteral(" FROM 新記録 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"
                                                            " ORDER BY rowid"),
                                         {choice.recordGroup(), choice.recordNumber()}, dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        QString line;
        for (int c = 0; c < values; ++c) line += textfield::safeField(rs.Fields(c).Value(), textfield::Rule::NoQuote);
        lines << line;
    }
    return lines;
}

ChosenFileName chosenRecordFile(const QString& path) {
    return ChosenFileName(profile::resolveFileName(QDir::fromNativeSeparators(vbTrim(path))));
}

bool exportNewRecordFile(const RecordFileChoice& choice, const ChosenFileName& name, bool removable,
                         ExchangeProgress& progress, QString* written) {
    const QString procedure = choice.standards ? QStringLiteral("Get_HyouRData") : QStringLiteral("Get_NewRData");
    const QFileInfo target(name.path());
    ExportFile file;
    // The lines and bytes are complete before the target is touched, so a database error here ends
    // the export with no file begun.
    const bool read = runTrapped(procedure, [&] {
        const QStringList lines = newRecordFileLines(choice);
        // The header is always the first line, so a size of 1 means no stored rows, and the
        // progress maximum is one less than the size.
        if (lines.size() > 1) {
            progress.setProgressMaximum(lines.size() - 1);
            progress.setProgress(0);
            progress.setProgressVisible(true);
        }
        file = exchangeFile(target.fileName(), lines);
        progress.setProgress(lines.size() - 1);
        progress.pump();
    });
    if (!read) return false;
    const QString folder = target.absolutePath();
    // Room is asked for only when the folder exists; a missing folder is left for the open below
    // to report.
    if (removable && QFileInfo(folder).isDir() && !waitForRoom(folder, file.bytes.size())) return false;
    WholeFile out(name);
    if (!out.open() || !out.write(file.bytes) || !out.commit()) {
        const FileWriteError error = fileWriteError(folder, out.file());
        showTrappedError(procedure, error.number, error.description);
        return false;
    }
    UnheldCharacterNotice notice;
    UnheldCharacterNotice::note(file.changed);
    if (written) *written = out.fileName();
    return true;
}

NewRecordPlan planNewRecordFile(const QString& path, bool standards) {
    const ExchangeFile file = readExchangeFile(path, {kStandardValues, kNewRecordValues});
    NewRecordPlan plan;
    plan.state = file.state;
    plan.path = file.path;
    plan.faults = file.faults;
    for (const ExchangeLine& line : file.lines) {
        // The number of faults before the line tells the two empty results apart. With 2 faults
        // before and 2 after, the line had no usable time and counts as skipped; with 3 after, it
        // was refused and is not counted.
        const qsizetype faults = plan.faults.size();
        if (auto row = rowOfLine(line, standards, plan.faults)) plan.rows.push_back(std::move(*row));
        else if (plan.faults.size() == faults) ++plan.skipped;
    }
    return plan;
}

NewRecordCounts storeNewRecordRows(const RecordFileChoice& choice, const std::vector<NewRecordRow>& rows) {
    // An empty value is stored as Null, as the file wrote a Null.
    const auto v = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    NewRecordCounts counts;
    const qint32 group = choice.recordGroup(), number = choice.recordNumber();
    // Each row is looked up in the table as the earlier rows left it, so a record given twice in
    // the file meets its own first entry. 1:00.00 followed by 59.00 gives one added and one
    // replaced; the other way round gives one added and one kept.
    for (const NewRecordRow& row : rows) {
        // RTRIM drops the blanks a stored text may end with, as the row's stroke and distance have
        // none there. Should several rows match, only the first one read is compared and updated.
        Recordset found = gdbMain.OpenRecordset(
            QStringLiteral("SELECT rowid, 記録 FROM 新記録 WHERE 記録区分番号 = ? AND 記録名称番号 = ? AND 性別 = ?"
                           " AND RTRIM(種目) = ? AND RTRIM(距離) = ?"),
            {group, number, row.sex, row.stroke, row.distance}, dbOpenForwardOnly);
        if (found.Eof()) {
            if (choice.standards)
                gdbMain.Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録)"
                                               " VALUES (?, ?, ?, ?, ?, ?)"),
                                {group, number, row.sex, row.stroke, row.distance, row.time});
            else
                gdbMain.Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付,"
                                               " 記録保持者, 所属, 会場) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {group, number, row.sex, row.stroke, row.distance, row.time, v(row.date), v(row.holder),
                                 v(row.affiliation), v(row.venue)});
            ++counts.added;
            continue;
        }
        const auto stored = storedTimeValue(found.Fields(1).Value());
        const bool fileHasTime = row.time != kNoTime;
        // A stored row without a time gives way to any row of the file, even one of "99:99.99".
        // Otherwise an equal time replaces too: a stored 59.00 gives way to 59.00 and 58.90 but
        // stays against 59.10. A no-time row that loses here is counted as kept.
        const bool replace = !stored || (fileHasTime && *stored >= funTimeValue(row.time));
        if (!replace) {
            ++counts.kept;
            continue;
        }
        const QVariant rowid = found.Fields(0).Value();
        // A standard import changes the time alone and leaves the other columns of the row as they
        // were.
        if (choice.standards)
            gdbMain.Execute(QStringLiteral("UPDATE 新記録 SET 記録 = ? WHERE rowid = ?"), {row.time, rowid});
        else
            gdbMain.Execute(QStringLiteral("UPDATE 新記録 SET 記録 = ?, 日付 = ?, 記録保持者 = ?, 所属 = ?, 会場 = ?"
                                           " WHERE rowid = ?"),
                            {row.time, v(row.date), v(row.holder), v(row.affiliation), v(row.venue), rowid});
        ++counts.replaced;
    }
    return counts;
}

bool importNewRecordFile(const std::optional<RecordFileChoice>& choice, const QString& path, NewRecordCounts& counts) {
    const QString file = QDir::fromNativeSeparators(vbTrim(path));
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        MsgBox(QStringLiteral("そのファイルは存在しません"), vbInformation);
        return false;
    }
    if (!recordFileNameAccepted(file)) {
        MsgBox(QStringLiteral("ファイルが違います。xxx.txtファイルを指定して下さい"), vbCritical);
        return false;
    }
    if (!choice) {
        MsgBox(QStringLiteral("種類、区分を選択して下さい"), vbInformation);
        return false;
    }
    const QString procedure = choice->standards ? QStringLiteral("Set_HyouRec") : QStringLiteral("Set_NewRec");
    const NewRecordPlan plan = planNewRecordFile(file, choice->standards);
    if (plan.state == ImportFileState::Unreadable) {
        MsgBox(funMsgFormat1(QStringLiteral("ファイル「%」を読み込めません。"), QDir::toNativeSeparators(file)), vbCritical);
        return false;
    }
    // One fault refuses the whole file, however many good rows the plan holds.
    if (!plan.faults.isEmpty()) {
        MsgBox(exchangeFaultsMessage(QFileInfo(plan.path).fileName(), plan.faults), vbCritical);
        return false;
    }
    if (plan.rows.empty()) {
        // Nothing to add or update: the file held no line with a record.
        QString text = textfile::noDataMessage(QFileInfo(plan.path).fileName());
        if (plan.skipped > 0)
            text += QStringLiteral("\r\n") + skippedLinesText(plan.skipped);
        MsgBox(text, vbCritical);
        return false;
    }
    // The mark is taken only after the file has been read and checked. Being declared outside the
    // block, it outlasts the transaction and is let go after the commit or the rollback.
    WriteMarkHold hold({kRecordMark});
    if (!hold.taken()) return false;
    return runTrapped(procedure, [&] {
        Transaction tx(gwsMain);
        // A database error leaves the block before the commit, so no row of the file stays. The
        // caller's counts are set only once storing has gone through every row; the earlier
        // returns leave them untouched.
        counts = storeNewRecordRows(*choice, plan.rows);
        counts.skipped = plan.skipped;
        tx.Commit();
    });
}

QString newRecordCountsText(const NewRecordCounts& c) {
    QString text = funMsgFormat3(QStringLiteral("追加%件、更新%件、記録の速い既存データのため更新しなかったもの%件"),
                                 QString::number(c.added), QString::number(c.replaced), QString::number(c.kept));
    // The skipped line appears only when there is something to tell, while the three counts above
    // are shown even at 0.
    if (c.skipped > 0) text += QStringLiteral("\r\n") + skippedLinesText(c.skipped);
    return text;
}
