/*
 * Reads basic-data files, checks their lines and replaces the matching tables of the meet with
 * their rows. importBasicData works in two passes: planBasicFile turns each file into rows and
 * faults without writing, and only when no file is refused does storeBasicFile empty and refill
 * the tables, in one transaction and under the write marks. A set of swimmer numbers runs through
 * the first pass, so that files naming swimmers are checked against those the meet will hold
 * afterwards. The order of the kinds therefore matters: the swimmers' file has to be planned
 * before the files that refer to it. basicImportMessage words the counts gathered in the result.
 */
#include "exchange/basicdata/BasicDataImport.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <map>

#include "common/MeetSchema.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/text/NumericText.h"
#include "common/SchemaSql.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ExchangeText.h"
#include "exchange/basicdata/BasicDataLayout.h"
#include "exchange/imports/EntryTimes.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/TextFileReader.h"
#include "meet/WriteMarkHold.h"
#include "meet/GameSetting.h"
#include "meet/StoredDate.h"

namespace {

const QString kProcedure = QStringLiteral("Set_Data");
constexpr int kValueShown = 20;  // characters of a refused value shown in its fault

QString shown(const QString& value) {
    return value.size() > kValueShown ? value.left(kValueShown) + QStringLiteral("…") : value;
}

// The value a column stores for a field of the file; nothing (with the fault) when the
// column cannot take it.
std::optional<QVariant> columnValue(const schema::Column& c, const BasicColumn& layout, const QString& field,
                                    QString& fault) {
    using schema::ColumnType;
    const QString& name = layout.header;
    // Sets the fault and yields the empty result in one step, so that a branch can simply return
    // it. The two % of the format take the header and the shortened value.
    auto refuse = [&](const QString& format) {
        fault = funMsgFormat2(format, name, shown(field));
        return std::nullopt;
    };
    // Such a column does not refuse a line: text, or a number outside -32768 to 32767, is stored
    // as 0, so 40000 becomes 0. It comes first because neither the column's type nor the required
    // flag is to be consulted.
    if (layout.zeroUnlessNumber) {
        const auto n = wholeNumberValue(field);
        return QVariant(n && *n >= std::numeric_limits<qint16>::min() && *n <= std::numeric_limits<qint16>::max()
                            ? qint16(*n)
                            : qint16(0));
    }
    // Times are converted before the type is looked at. An empty time falls through and is treated
    // as an empty field of its column type.
    if (layout.time && !field.isEmpty()) {
        const auto time = basicEntryTime(field);
        if (!time) return refuse(QStringLiteral("%がタイムではありません [%]"));
        return *time;
    }
    const bool blank = isBlankText(field);
    switch (c.type) {
    case ColumnType::Text:
        // Only a truly empty text becomes null; one made of spaces is stored as it stands.
        if (field.isEmpty()) return QVariant();
        if (const auto tooLong = exchangeLengthFault(name, field, c.size)) {
            fault = *tooLong;
            return std::nullopt;
        }
        return field;
    case ColumnType::Memo: return field.isEmpty() ? QVariant() : QVariant(field);
    case ColumnType::YesNo: {
        const QString t = vbTrim(field).toLower();
        if (t.isEmpty() || t == u"false" || t == u"0") return false;
        // -1 is the number Visual Basic and Access use for True, so it is accepted beside 1. Case
        // and surrounding spaces do not matter.
        if (t == u"true" || t == u"-1" || t == u"1") return true;
        return refuse(QStringLiteral("%がTrue・Falseではありません [%]"));
    }
    default: break;
    }
    // Reached by the number types only. zeroWhenEmpty is asked before required, so a column with
    // both flags takes 0 instead of raising a fault.
    if (blank) {
        if (layout.zeroWhenEmpty) return QVariant(0);
        if (layout.required) {
            fault = funMsgFormat1(QStringLiteral("%がありません"), name);
            return std::nullopt;
        }
        return QVariant();
    }
    if (c.type == ColumnType::Single || c.type == ColumnType::Double) {
        const auto v = numericValue(field);
        if (!v) return refuse(QStringLiteral("%が数値ではありません [%]"));
        // A double can hold values a Single cannot, such as 1E+39, so the size is checked here,
        // before the value goes to the table.
        if (c.type == ColumnType::Single && std::abs(*v) > double(std::numeric_limits<float>::max()))
            return refuse(QStringLiteral("%が範囲を超えています [%]"));
        return *v;
    }
    const auto n = wholeNumberValue(field);
    if (!n) {
        // Sorts out why there is no whole number: "abc" is not numeric, "12.5" is numeric with a
        // point and so not an integer, and twenty nines in a row are out of range.
        if (!isNumeric(field)) return refuse(QStringLiteral("%が数値ではありません [%]"));
        // Digits alone that do not fit in 64 bits are a number far beyond the column.
        return refuse(field.contains(u'.') ? QStringLiteral("%が整数ではありません [%]") : QStringLiteral("%が範囲を超えています [%]"));
    }
    // Integer is the 16-bit type and Long the 32-bit one: 40000 is refused for the first and
    // stored by the second.
    const bool small = c.type == ColumnType::Integer;
    const qint64 min = small ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
    const qint64 max = small ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (*n < min || *n > max) return refuse(QStringLiteral("%が範囲を超えています [%]"));
    return small ? QVariant(qint16(*n)) : QVariant(qint32(*n));
}

bool isProgramme(const BasicFile& file) { return file.table == u"プログラム"; }
bool isSwimmers(const BasicFile& file) { return file.table == u"選手マスター"; }

// True when at least one column is flagged as a swimmer's number. Only for such files does the
// import load the swimmer set and hand it to planBasicFile.
bool namesSwimmers(const BasicFile& file) {
    return std::any_of(file.columns.begin(), file.columns.end(), [](const BasicColumn& c) { return c.swimmer; });
}

// The swimmer numbers of the plan of the swimmers' file.
QSet<qint64> swimmerNumbers(const BasicFilePlan& swimmers) {
    // The plan must contain this column, since the position found is used directly on every row.
    // The name matches because planBasicFile fills the columns with the schema's spelling.
    const qsizetype at = swimmers.columns.indexOf(QStringLiteral("選手番号"));
    QSet<qint64> numbers;
    numbers.reserve(qsizetype(swimmers.rows.size()));
    for (const QVariantList& row : swimmers.rows) numbers.insert(row[at].toLongLong());
    return numbers;
}

// The swimmer numbers the meet holds. DbError on failure.
QSet<qint64> meetSwimmerNumbers() {
    QSet<qint64> numbers;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 選手番号 FROM 選手マスター"), dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) numbers.insert(rs.Fields(0).Value().toLongLong());
    return numbers;
}

// The file of another kind whose header line 1 is, exactly as that kind's files write
// it (a comma after it or not); null when it is this file's own header or none of the
// others'. Shortened or renamed headers, as other systems write them, are no one's.
const BasicFile* headerOfAnotherFile(const BasicFile& file, const QString& header) {
    QString line = header;
    if (line.endsWith(u',')) line.chop(1);
    // The file's own header is tested first, so a file whose columns happen to equal those of
    // another kind is still accepted.
    if (line == basicHeaderLine(file)) return nullptr;
    for (const BasicKind& kind : basicKinds())
        for (const BasicFile& other : kind.files)
            if (other.name != file.name && line == basicHeaderLine(other)) return &other;
    return nullptr;
}

}  // namespace

// Reads and checks one file and writes nothing. The plan holds rows only for lines without a
// fault, so the caller must look at state and faults before storing it. It also keeps a pointer to
// the layout, which has to outlive it. With swimmers null, swimmer numbers are not checked.
BasicFilePlan planBasicFile(const BasicFile& file, const QString& folder, const QString& firstDay,
                            const QSet<qint64>* swimmers) {
    BasicFilePlan plan;
    plan.file = &file;
    const schema::Table* table = schema::findTable(file.table);
    for (const BasicColumn& c : file.columns) plan.columns << table->column(c.column)->name;
    // Two columns the file does not carry. Each row gets their values appended in this same order
    // below: the first day, then 0.
    if (isProgramme(file)) plan.columns << QStringLiteral("日付") << QStringLiteral("Point");
    const ExchangeFile read = readExchangeFile(QDir(folder).filePath(file.name), {int(file.columns.size())});
    plan.state = read.state;
    plan.path = read.path;
    plan.faults = read.faults;
    // A file of another kind ends the plan here with one clear fault at the top; checking its
    // lines would only bury that under faults about single values.
    if (const BasicFile* other = headerOfAnotherFile(file, read.header)) {
        plan.faults.prepend(exchangeLineFault(1, funMsgFormat1(QStringLiteral("項目名が%のものです"), other->name)));
        return plan;
    }
    // The columns looked up once: their names are folded to be found.
    std::vector<const schema::Column*> columns;
    // Starts at an index no column reaches, which means "no key". The key is matched by column
    // index because the layout may spell a name differently from the schema.
    size_t keyAt = file.columns.size();
    for (const BasicColumn& c : file.columns) {
        if (!file.key.isEmpty() && table->columnIndex(c.column) == table->columnIndex(file.key)) keyAt = columns.size();
        columns.push_back(table->column(c.column));
    }
    QHash<qint64, qint64> keys;  // key value -> line
    for (const ExchangeLine& line : read.lines) {
        QVariantList row;
        row.reserve(plan.columns.size());
        QString fault;
        // Stops at the first fault, so a line reports one fault at most.
        for (size_t i = 0; i < file.columns.size() && fault.isEmpty(); ++i) {
            const BasicColumn& c = file.columns[i];
            if (const auto value = columnValue(*columns[i], c, line.values[qsizetype(i)], fault)) {
                row << *value;
                // A number that names no one (0 or nothing) is an empty relay leg.
                const qint64 number = value->toLongLong();
                // In a required column 0 is looked up like any other number, so it is refused
                // unless a swimmer has it; in an optional column 0 or an empty field passes.
                if (swimmers && c.swimmer && (number != 0 || c.required) && !swimmers->contains(number))
                    fault = funMsgFormat2(QStringLiteral("%の選手が選手データにありません [%]"), c.header, QString::number(number));
                else if (i == keyAt) {
                    const qint64 key = value->toLongLong();
                    if (const auto it = keys.constFind(key); it != keys.constEnd())
                        fault = funMsgFormat3(QStringLiteral("%が重複しています [%]（%行目と同じ）"), c.header,
                                              QString::number(key), QString::number(*it));
                    else
                        keys.insert(key, line.number);
                }
            }
        }
        // The line gives no row, but reading goes on, so that one pass collects the faults of the
        // whole file.
        if (!fault.isEmpty()) {
            plan.faults << exchangeLineFault(line.number, fault);
            continue;
        }
        if (isProgramme(file)) row << firstDay << 0;
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

// Empties the table before filling it, so it must run inside the caller's transaction: an error
// between the two would otherwise leave the table partly filled.
void storeBasicFile(const BasicFilePlan& plan) {
    const QString& table = plan.file->table;
    gdbMain.Execute(QStringLiteral("DELETE FROM ") + table);
    const QString insert = schema::insertStatement(table, plan.columns);
    for (const QVariantList& row : plan.rows) gdbMain.Execute(insert, row);
    // Only after the rows are in, as the counter is raised to the largest UID found in the table.
    if (isProgramme(*plan.file)) raiseEventUidCounter();
}

// Brings D0150 up to the largest UID and does not lower it: with 95 the largest UID, a counter of
// 80 becomes 95 and one of 120 stays. An empty programme counts as 0.
void raiseEventUidCounter() {
    // New events are numbered above every event there is.
    Recordset counter = gdbMain.OpenRecordset(QStringLiteral("SELECT COUNT(*), MAX(D0150) FROM mt1000"), dbOpenForwardOnly);
    Recordset uids = gdbMain.OpenRecordset(QStringLiteral("SELECT MAX(UID) FROM プログラム"), dbOpenForwardOnly);
    // An aggregate query without GROUP BY returns one row even for an empty table, so the fields
    // are read without an Eof test; MAX is then null and reads as 0.
    const qint64 largest = uids.Fields(0).Value().toLongLong();
    if (counter.Fields(0).Value().toLongLong() == 0)
        gdbMain.Execute(QStringLiteral("INSERT INTO mt1000 (D0150) VALUES (?)"), {largest});
    else if (counter.Fields(1).Value().isNull() || counter.Fields(1).Value().toLongLong() < largest)
        gdbMain.Execute(QStringLiteral("UPDATE mt1000 SET D0150 = ?"), {largest});
}

// Counts the events in the heat records that the planned programme would no longer match. A heat
// matches when its UID exists there with the same 競技番号: a heat with UID 7 and number 12 is
// unmatched if the programme gives UID 7 the number 13.
qint64 unmatchedHeatEvents(const BasicFilePlan& programme) {
    const int uidAt = int(programme.columns.indexOf(QStringLiteral("UID")));
    const int numberAt = int(programme.columns.indexOf(QStringLiteral("競技番号")));
    std::map<qint64, QVariant> events;
    for (const QVariantList& row : programme.rows) events[row[uidAt].toLongLong()] = row[numberAt];
    QSet<qint64> unmatched;
    Recordset heats = gdbMain.OpenRecordset(QStringLiteral("SELECT DISTINCT UID, 競技番号 FROM 記録マスター"), dbOpenForwardOnly);
    for (; !heats.Eof(); heats.MoveNext()) {
        const qint64 uid = heats.Fields(0).Value().toLongLong();
        const auto it = events.find(uid);
        // The query can return one UID with several numbers; the set counts it once.
        if (it == events.end() || it->second.toLongLong() != heats.Fields(1).Value().toLongLong()) unmatched.insert(uid);
    }
    return unmatched.size();
}

// kinds must not be empty, and the programme, kind 1, has to come first in it, since later steps
// look for it only at the front of the plans. When the user declines or the marks are not taken,
// the result has neither imported nor failed set.
BasicImportResult importBasicData(const QString& folder, const std::vector<int>& kinds, ExchangeProgress& progress) {
    BasicImportResult result;
    GameSetting settings;
    if (!funGetGameSetting(settings)) {
        result.failed = kinds.front();
        progress.setStatus(basicKind(kinds.front()).importFailure);
        return result;
    }
    // Every file read and checked before anything is written.
    std::vector<std::pair<int, std::vector<BasicFilePlan>>> plans;
    // The swimmers the meet holds after the import: those of the swimmers' file when it
    // comes in, else the meet's own (read when a file needs them).
    std::optional<QSet<qint64>> swimmers;
    try {
        for (int k : kinds) {
            const BasicKind& kind = basicKind(k);
            progress.setStatus(kind.importRunning);
            progress.pump();
            std::vector<BasicFilePlan> files;
            for (const BasicFile& f : kind.files) {
                // Read at most once, and only if the swimmers' file has not already supplied the
                // numbers.
                if (namesSwimmers(f) && !swimmers) swimmers = meetSwimmerNumbers();
                BasicFilePlan plan =
                    planBasicFile(f, folder, storedDateText(settings.始期間), namesSwimmers(f) ? &*swimmers : nullptr);
                const QString path = QDir::toNativeSeparators(QDir(folder).filePath(f.name));
                QString refusal;
                if (plan.state == ImportFileState::Missing)
                    refusal = funMsgFormat1(QStringLiteral("ファイル「%」が見つかりません。"), path);
                else if (plan.state == ImportFileState::Unreadable)
                    refusal = funMsgFormat1(QStringLiteral("ファイル「%」を読み込めません。"), path);
                else if (!plan.faults.isEmpty())
                    refusal = exchangeFaultsMessage(QFileInfo(plan.path).fileName(), plan.faults);
                // One refused file ends the whole import. Kinds planned before it are dropped with
                // it, and the meet is still untouched.
                if (!refusal.isEmpty()) {
                    MsgBox(refusal, vbCritical);
                    result.failed = k;
                    progress.setStatus(kind.importFailure);
                    return result;
                }
                // The address test singles out the kind's first file; a later file without rows is
                // still stored and so empties its table. Leaving here also skips the line that
                // replaces the swimmer set, so later files are checked against the swimmers the
                // meet keeps.
                if (plan.rows.empty() && &f == &kind.files.front()) {
                    // A kind's own file with no data line would empty its tables: the
                    // kind is left as it is (the entries of swimmers may be none).
                    result.withoutData << QFileInfo(plan.path).fileName();
                    files.clear();
                    break;
                }
                // Must come before the plan is moved away. From here on the incoming swimmers
                // count: if the new file drops number 12, an entry for 12 is refused.
                if (isSwimmers(f)) swimmers = swimmerNumbers(plan);
                files.push_back(std::move(plan));
            }
            if (!files.empty()) plans.emplace_back(k, std::move(files));
        }
        if (plans.empty()) {
            // The file names are told in this box, then taken out of the result.
            MsgBox(textfile::noDataMessage(result.withoutData.join(QStringLiteral("、"))), vbCritical);
            result.withoutData.clear();
            result.failed = kinds.front();
            progress.setStatus(basicKind(kinds.front()).importFailure);
            return result;
        }
        // Asked before the write marks are taken, so that none is held while the question waits
        // for an answer. No is the default button.
        if (plans.front().first == 1) {
            const qint64 unmatched = unmatchedHeatEvents(plans.front().second.front());
            if (unmatched > 0 &&
                MsgBox(funMsgFormat1(QStringLiteral("組・記録データのうち%競技分が、取り込むプログラムの競技と合わなくなります。$"
                                                    "取り込んだ後、それらの組は使えません。取り込みますか？"),
                                     QString::number(unmatched)),
                       vbYesNo + vbExclamation + vbDefaultButton2) != vbYes) {
                progress.setStatus(kExchangeResting);
                return result;
            }
        }
    } catch (const DbError& e) {
        showTrappedError(kProcedure, e.number(), e.description());
        result.failed = kinds.front();
        progress.setStatus(basicKind(kinds.front()).importFailure);
        return result;
    }

    std::vector<qint16> marks;
    // Collects the marks of all planned kinds, each once, because kinds may share a mark. They are
    // taken together before the first write, and the hold stays in scope until the function
    // returns, after the commit.
    for (const auto& [k, files] : plans)
        for (qint16 m : basicKind(k).marks)
            if (std::find(marks.begin(), marks.end(), m) == marks.end()) marks.push_back(m);
    WriteMarkHold hold(marks);
    if (!hold.taken()) {
        progress.setStatus(kExchangeResting);
        return result;
    }
    // Kept outside the lambda so that, after an error, it still tells which kind was being stored.
    int current = plans.front().first;
    const bool stored = runTrapped(kProcedure, [&] {
        Transaction tx(gwsMain);
        qint64 total = 0;
        for (const auto& [k, files] : plans)
            for (const BasicFilePlan& p : files) total += qint64(p.rows.size());
        progress.setProgressMaximum(std::max<qint64>(total, 1));
        progress.setProgress(0);
        progress.setProgressVisible(true);
        qint64 done = 0;
        // All kinds share the transaction: if the third fails, the first two are not committed
        // either.
        for (const auto& [k, files] : plans) {
            current = k;
            progress.setStatus(basicKind(k).importRunning);
            progress.pump();
            std::vector<qint64> counts;
            for (const BasicFilePlan& p : files) {
                storeBasicFile(p);
                counts.push_back(qint64(p.rows.size()));
                done += counts.back();
                progress.setProgress(done);
            }
            result.counts.emplace_back(k, std::move(counts));
        }
        tx.Commit();
    });
    if (!stored) {
        // The counts of kinds stored before the error no longer hold, as the commit was not
        // reached.
        result.counts.clear();
        result.failed = current;
        progress.setStatus(basicKind(current).importFailure);
        return result;
    }
    result.imported = true;
    // Set only when the programme came in. An empty text is a value of its own here: it means the
    // meet has no first day, and the message then says so.
    if (plans.front().first == 1) result.eventDay = storedDateText(settings.始期間);
    return result;
}

// Words a successful import; call it only when imported is set, as it does not look at failed.
QString basicImportMessage(const BasicImportResult& result) {
    QString text = QStringLiteral("取込が正常に終了しました");
    for (const auto& [k, counts] : result.counts) {
        text += QStringLiteral("\r\n") + basicKind(k).caption + QStringLiteral("：");
        // Two counts mean the kind with two files, swimmers and entries in that order: 120 and 340
        // give 選手120件、エントリー340件.
        if (counts.size() == 2)
            text += funMsgFormat2(QStringLiteral("選手%件、エントリー%件"), QString::number(counts[0]), QString::number(counts[1]));
        else
            text += QString::number(counts.front()) + QStringLiteral("件");
    }
    if (!result.withoutData.isEmpty())
        text += QStringLiteral("\r\nデータがないため取り込まなかったファイル：") + result.withoutData.join(QStringLiteral("、"));
    if (result.eventDay) {
        text += result.eventDay->isEmpty()
                    ? QStringLiteral("\r\n\r\n大会条件に期間がないため、取り込んだ競技の開催年月日は空です。")
                    : funMsgFormat1(QStringLiteral("\r\n\r\n取り込んだ競技の開催年月日は、すべて大会の初日（%）にしました。"),
                                    *result.eventDay);
        text += QStringLiteral("\r\n開始時刻と使用ﾎﾟｲﾝﾄはファイルにないため、設定されていません。");
    }
    return text;
}
