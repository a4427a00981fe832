/*
 * Turns the lines of a swimmer file into records with their entries, and later stores them.
 * planCsvSwimmers gives planCsvLines the header test and csvSwimmerOfLine, which checks one line
 * and builds its swimmer, so the whole file is judged before writeCsvSwimmer touches 選手マスター. A
 * failed field check refuses the whole line with one error, whereas a bad entry loses only that
 * entry. The record is built after the last field check and relies on those checks when it
 * converts values.
 */
#include "exchange/csv/CsvSwimmers.h"

#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "exchange/EventCodes.h"
#include "exchange/ImportNumbers.h"
#include "exchange/imports/EntryTimes.h"
#include "exchange/imports/ImportRun.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

constexpr int kMinFields = 17;  // a swimmer line reaches at least the affiliation in use
constexpr int kSchoolOther = 5; // 一般
// Each item is a school number followed by a grade: "49" is school 4, grade 9. School 5 has no
// items because its grade is not checked.
const QStringList kGrades = QStringLiteral("11-12-13-14-15-16-21-22-23-31-32-33-41-42-43-44-45-46-47-48-49-61-62-63-64-65")
                                .split(u'-');
const QString kWide[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};

QString narrowed(const QStringList& fields, int n) { return funToNarrow(csvFieldAt(fields, n)); }

bool fitsBytes(const QString& value, int bytes) { return funStrLenB(vbRTrim(value)) <= bytes; }
QString tooLong(const QString& what, int bytes) {
    return funMsgFormat2(QStringLiteral("%が長すぎます（%バイト以内）"), what, QString::number(bytes));
}
QString doubleByteError(const QString& what) {
    return funMsgFormat1(QStringLiteral("%に全角文字が混じっています。"), what);
}
QString settingError(const QString& what, const QString& value) {
    return funMsgFormat2(QStringLiteral("%設定エラー [%]"), what, value);
}

// "yyyymmdd" as "yyyy/mm/dd"; "" for a blank field; nothing when it is no date.
std::optional<QString> birthDate(const QString& field) {
    const QString text = vbTrim(field);
    if (text.isEmpty()) return QString();
    // Both tests are needed: "2001/4/1" also has eight characters but is no number.
    if (text.size() != 8 || !importNumber(text, std::nullopt)) return std::nullopt;
    const QDate date(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    // "20010230" passes the number test and is stopped here, as there is no 30 February. QDate
    // takes negative years as valid, hence the second condition.
    if (!date.isValid() || date.year() < 1) return std::nullopt;
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

// The entries of fields 18-37; each one dropped has its line.
std::vector<EntryRecord> lineEntries(const QStringList& fields, qint16 classNo, const ImportError& label,
                                     std::vector<ImportError>& errors) {
    std::vector<EntryRecord> entries;
    for (int n = 1; n <= 10; ++n) {
        // Entry 1 reads fields 18 and 19, entry 10 reads fields 36 and 37.
        const QString codeField = csvFieldAt(fields, 16 + 2 * n);
        const QString timeField = csvFieldAt(fields, 17 + 2 * n);
        const QString code = vbTrim(funToNarrow(codeField));
        // Only a wholly blank pair is skipped silently. A time without a code goes on to csvEvent.
        if (code.isEmpty() && isBlankText(timeField)) continue;
        auto drop = [&](const QString& format, const QString& value) {
            errors.push_back({label.oldNumber, label.newNumber, funMsgFormat2(format, QString::number(n), value)});
        };
        const auto event = csvEvent(code);
        if (!event) {
            drop(QStringLiteral("エントリー種目コード設定エラー エントリーNo.% [%]"), codeField);
            continue;
        }
        // A relay entry of a swimmer carries no time.
        const auto time = event->stroke >= 6 ? std::optional<QString>(QStringLiteral("99:99.99")) : csvEntryTime(timeField);
        if (!time) {
            drop(QStringLiteral("エントリータイム設定エラー エントリーNo.% [%]"), timeField);
            continue;
        }
        EntryRecord e;
        e.stroke = exchangeStrokeName(event->stroke);
        e.distance = metresDistance(event->metres);
        e.classNo = classNo;
        e.time = *time;
        entries.push_back(e);
    }
    return entries;
}

}  // namespace

std::optional<ImportedSwimmer> csvSwimmerOfLine(const CsvLine& line, const QStringList& fields, qint64 number,
                                                std::vector<ImportError>& errors) {
    // Records the error and yields nullopt, so "return refuse(...)" ends the line at its first
    // failed check.
    auto refuse = [&](const QString& text) {
        errors.push_back({line.number, number, text});
        return std::nullopt;
    };
    // The number can be the running one from planCsvLines. A refused line does not advance it, so
    // once it reaches 100000 every later readable line is refused here too.
    if (number < 1 || number > 99999) return refuse(importtext::kBadNumber);
    const QString code = narrowed(fields, 2);
    if (!fitsBytes(code, 12)) return refuse(tooLong(QStringLiteral("日水連コード"), 12));
    const auto sex = importNumberIn(narrowed(fields, 3), 1, 2, std::nullopt);
    if (!sex) return refuse(QStringLiteral("性別が正しくありません。"));
    const QString name = csvFieldAt(fields, 4);
    if (!fitsBytes(name, 30)) return refuse(tooLong(QStringLiteral("氏名"), 30));
    const QString kana = narrowed(fields, 5);
    if (!funIsAscii(kana)) return refuse(doubleByteError(QStringLiteral("氏名(カナ）")));
    if (!fitsBytes(kana, 30)) return refuse(tooLong(QStringLiteral("氏名(カナ）"), 30));
    const auto birth = birthDate(narrowed(fields, 6));
    if (!birth) return refuse(QStringLiteral("生年月日に誤りがあります。"));
    auto school = importNumberIn(narrowed(fields, 7), 0, 6);
    // Done before the grade check, so a line with school 0 is treated as school 5: its grade is
    // not looked up, and 0 is stored for it.
    if (school && *school == 0) school = kSchoolOther;
    if (!school) return refuse(settingError(QStringLiteral("学校コード"), QString()));
    const QString gradeField = vbTrim(narrowed(fields, 8));
    // The comparison is on text: school 2 with grade "3" looks for "23" and passes, while a blank
    // grade gives "2" and "03" gives "203", both refused. A grade that passes is therefore a
    // single digit, which toInt below can convert.
    if (*school != kSchoolOther && !kGrades.contains(QString::number(*school) + gradeField))
        return refuse(funMsgFormat1(QStringLiteral("学年コードエラー [%]"), gradeField));
    const QString newCode = vbTrim(narrowed(fields, 10));
    if (!fitsBytes(newCode, 7)) return refuse(tooLong(QStringLiteral("新日水連コード"), 7));
    // Each affiliation takes two fields, name then kana: 11 and 12 for the first, 15 and 16 for
    // the third.
    for (int a = 0; a < 3; ++a) {
        const QString slot = QString::number(a + 1);
        if (!fitsBytes(csvFieldAt(fields, 11 + 2 * a), 16)) return refuse(tooLong(QStringLiteral("所属名") + slot, 16));
        const QString affKana = narrowed(fields, 12 + 2 * a);
        if (!funIsAscii(affKana)) return refuse(doubleByteError(QStringLiteral("所属名") + slot + QStringLiteral("(カナ）")));
        if (!fitsBytes(affKana, 16)) return refuse(tooLong(QStringLiteral("所属名") + slot + QStringLiteral("(カナ）"), 16));
    }
    auto inUse = importNumberIn(narrowed(fields, 17), 0, 4);
    if (!inUse) return refuse(settingError(QStringLiteral("使用所属番号"), QString()));
    const QString regionField = narrowed(fields, 38);
    const auto region = importNumberIn(regionField, 0, 99);
    if (!region) return refuse(settingError(QStringLiteral("団体番号"), regionField));
    const QString classField = narrowed(fields, 9);
    const auto classNo = importNumberIn(classField, 0, 99);
    if (!classNo) return refuse(QStringLiteral("クラスコードに誤りがあります。"));

    ImportedSwimmer s;
    // The line number, not field 1, identifies the swimmer here, as it does in the error entries
    // for the same line.
    s.oldNumber = line.number;
    s.progress = line.number;
    SwimmerRecord& row = s.row;
    row.number = qint32(number);
    row.sex = qint16(*sex);
    // fitsBytes does not count trailing spaces, so a name may still exceed 30 bytes here; the cut
    // takes off just those spaces.
    row.name = funMidB(name, 1, 30);
    row.kana = funMidB(kana, 1, 30);
    for (int a = 0; a < 3; ++a) {
        row.affName[size_t(a)] = funMidB(csvFieldAt(fields, 11 + 2 * a), 1, 16);
        row.affKana[size_t(a)] = funMidB(narrowed(fields, 12 + 2 * a), 1, 16);
    }
    // 0 and 4 are stored alike, as 4.
    row.mainSlot = qint16(*inUse == 0 ? 4 : *inUse);
    row.school = funCodeName(6, qint16(*school));
    row.grade = qint16(*school == kSchoolOther ? 0 : gradeField.toInt());
    row.birth = *birth;
    const QString storedCode = funMidB(code, 1, 12);
    // Needs row.sex, so it must follow that assignment. The club and member below are cut from the
    // code as given in the file, not from this result.
    row.fedCode = storedFederationCode(storedCode, row.sex);
    row.club = funStrLeftB(storedCode, 5);
    // The first two characters as a number, or 0 when they are none.
    row.member = qint16(importNumber(storedCode.left(2)).value_or(0));
    // Pads with zeros on the left to seven: "12345" becomes "0012345". A blank code stays empty
    // instead of turning into seven zeros.
    row.newFedCode = newCode.isEmpty() ? QString() : (QStringLiteral("0000000") + newCode).right(7);
    row.region = qint16(*region);
    // Left until the line has been accepted, so a refused line does not also list its dropped
    // entries.
    s.entries = lineEntries(fields, qint16(*classNo), {line.number, number, {}}, errors);
    return s;
}

bool csvSwimmerHeaderIsData(const QStringList& fields) {
    return importNumber(funToNarrow(csvFieldAt(fields, 1)), std::nullopt).has_value() ||
           importNumberIn(funToNarrow(csvFieldAt(fields, 3)), 1, 2, std::nullopt).has_value();
}

CsvSwimmerPlan planCsvSwimmers(const std::vector<CsvLine>& lines, std::optional<qint64> firstNumber) {
    // With the first flag true, lines before the header that hold no comma are not skipped
    // silently: each goes to csvLineProblem and gets its error.
    return planCsvLines<ImportedSwimmer>(lines, firstNumber, {true, kMinFields, csvSwimmerHeaderIsData}, csvSwimmerOfLine);
}

void writeCsvSwimmer(const ImportedSwimmer& s, QStringList& notes) {
    const SwimmerRecord& r = s.row;
    // These start as null, so an affiliation whose number is not kept below is written as null,
    // which clears the stored one.
    QVariantList affiliations{QVariant(), QVariant(), QVariant()};
    Recordset stored = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 所属１, 所属２, 所属３, 所属名称１, 所属名称２, 所属名称３ FROM 選手マスター WHERE 選手番号 = ?"),
        {r.number}, dbOpenSnapshot);
    const bool exists = !stored.Eof();
    if (exists) {
        // Columns 0 to 2 of the query are the affiliation numbers and 3 to 5 their names, so 3 + a
        // is the name belonging to number a. Changing the SELECT order would break this pairing.
        for (int a = 0; a < 3; ++a) {
            const QVariant number = stored.Fields(a).Value();
            // With no stored number there is nothing to keep and nothing to note.
            if (number.isNull() || number.toInt() == 0) continue;
            if (vbTrim(stored.Fields(3 + a).Value().toString()) == vbTrim(r.affName[size_t(a)]))
                affiliations[a] = number;
            else
                notes << funMsgFormat2(QStringLiteral("所属%の名称が変わったため所属番号（%）を消しました"),
                                       QString::number(a + 1), number.toString());
        }
    }
    stored.Close();
    // One list of 22 values serves both statements below, so UPDATE and INSERT must name their
    // columns in this same order. 選手番号 comes last because it fills the WHERE of the UPDATE; in the
    // INSERT it is simply the last column.
    QVariantList values{r.sex, r.name, r.kana};
    // Appends the three elements one by one, not the list as a single value.
    values << affiliations;
    for (int a = 0; a < 3; ++a) values << r.affName[size_t(a)];
    for (int a = 0; a < 3; ++a) values << r.affKana[size_t(a)];
    values << r.mainSlot << r.school << r.grade << r.birth << r.fedCode << r.newFedCode << r.club << r.member
           << r.region << r.number;
    QString sql;
    if (exists) {
        sql = QStringLiteral("UPDATE 選手マスター SET 性別 = ?, 氏名 = ?, カナ = ?");
        for (int a = 0; a < 3; ++a) sql += QStringLiteral(", 所属") + kWide[a] + QStringLiteral(" = ?");
        for (int a = 0; a < 3; ++a) sql += QStringLiteral(", 所属名称") + kWide[a] + QStringLiteral(" = ?");
        for (int a = 0; a < 3; ++a) sql += QStringLiteral(", 所属名称") + kWide[a] + QStringLiteral("カナ = ?");
        sql += QStringLiteral(", 主所属 = ?, 学校 = ?, 学年 = ?, 生年月日 = ?, 日水連コード = ?, 新日水連コード = ?,"
                              " 登録団体 = ?, 加盟団体番号 = ?, 団体番号 = ? WHERE 選手番号 = ?");
    } else {
        sql = QStringLiteral("INSERT INTO 選手マスター (性別, 氏名, カナ, 所属１, 所属２, 所属３, 所属名称１, 所属名称２,"
                             " 所属名称３, 所属名称１カナ, 所属名称２カナ, 所属名称３カナ, 主所属, 学校, 学年, 生年月日,"
                             " 日水連コード, 新日水連コード, 登録団体, 加盟団体番号, 団体番号, 選手番号)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    }
    gdbMain.Execute(sql, values);
    // Runs after the swimmer's row is written, for new and stored swimmers alike, and also when
    // the line left no entries.
    SwimmerStore::rewriteEntries(r.number, r.sex, s.entries);
}
