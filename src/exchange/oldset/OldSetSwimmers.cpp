/*
 * Turns a meet's swimmers, entries and classes into the old system's fixed-width records and back.
 * For the copy, classSlots reduces the classes to single digits, swimmerRecords uses that table to
 * build the swimmer records and stages an 80-byte supplement beside them, and swimmerListRecords
 * packs the staged supplements in pairs, so it has to run last. The restore,
 * writeRestoredSwimmers, reads both kinds of record at the same byte positions, so a position
 * changed on one side must change on the other. Whatever a record cannot hold is reported in words
 * through `notes`.
 */
#include "exchange/oldset/OldSetSwimmers.h"

#include <QDate>
#include <QHash>

#include <cstdio>
#include <cstring>
#include <optional>

#include "common/CodeTables.h"
#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "exchange/oldset/RowBatch.h"
#include "common/TimeText.h"
#include "exchange/oldset/OldSetLayout.h"
#include "exchange/oldset/TransferStaging.h"
#include "meet/StoredDate.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Cp932.h"

namespace {

// Ten blocks of 14 bytes fill bytes 79 to 218, right up to the class digit at 219, so there is no
// room for an eleventh.
constexpr int kEntriesPerSwimmer = 10;
// Two swimmers share a list record, so 2500 records serve sequence numbers up to 5000.
constexpr int kSwimmerListRecords = 2500;

struct Entry {
    QString stroke, distance, time;
    QVariant classNo;
};

// Every entry of the meet by swimmer number, in stored order.
std::map<int, std::vector<Entry>> entriesBySwimmer(Database& db) {
    std::map<int, std::vector<Entry>> all;
    // The order within a swimmer matters: the first ten entries are the ones copied, and the first
    // alone supplies the class.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 選手番号, 種目, 距離, エントリータイム, クラス番号 FROM エントリー ORDER BY 選手番号, rowid"),
        dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext())
        all[rs.Fields(0).Value().toInt()].push_back(
            {rs.Fields(1).Value().toString(), rs.Fields(2).Value().toString(), rs.Fields(3).Value().toString(),
             rs.Fields(4).Value()});
    rs.Close();
    return all;
}

// The code of each stroke text met (a meet's entries name a few strokes many times).
using StrokeCodes = QHash<QString, int>;

// Writes the entry's block of 14 bytes into the swimmer's record from `at`.
void putEntryBlock(OldRecord& r, int at, const Entry& e, StrokeCodes& strokeCodes) {
    const QString stroke = funLeftB(e.stroke, 14);
    // The cache is keyed by the text already cut to 14 bytes, the same text the code is looked up
    // with. A blank stroke gets 0 without a lookup.
    auto known = strokeCodes.constFind(stroke);
    if (known == strokeCodes.constEnd())
        known = strokeCodes.insert(stroke, QStringView(stroke).trimmed().isEmpty() ? 0 : funCodeOfText(2, stroke));
    const int strokeCode = *known;
    r.putText(at, QString::number(strokeCode), 1);
    // The cut drops the unit: " 100m" becomes " 100". The two replacements below compare with the
    // leading blank, so they work only on distances stored right-aligned in four places.
    QString distance = funLeftB(e.distance, 5).left(4);
    if (distance == QLatin1String(" 300")) distance = QStringLiteral(" 400");
    if (distance == QLatin1String(" 100") && (strokeCode == 6 || strokeCode == 7)) distance = QStringLiteral(" 200");
    r.putText(at + 1, distance, 4);
    const QString time = funTimeConv(1, funTimeConv(7, QStringView(e.time).left(8)));
    // A missing time and 99:99.99 both leave the field unwritten; the restore puts 99:99.99
    // wherever the field does not pass the time check.
    if (!QStringView(time).trimmed().isEmpty() && time != QLatin1String("99:99.99")) r.putText(at + 6, time, 8);
}

// 7 gives "007"; zero, a null or a number above 999 gives three blanks, so the field keeps its
// width.
QString threeDigits(const QVariant& value) {
    const int n = value.toInt();
    if (n < 1 || n > 999) return QStringLiteral("   ");
    const char digits[3] = {char('0' + n / 100), char('0' + n / 10 % 10), char('0' + n % 10)};
    return QString::fromLatin1(digits, 3);
}


// "0" and the last four digits of the sequence number.
QString sequenceText(int j) {
    const int n = (10000 + j) % 10000;
    const char digits[5] = {'0', char('0' + n / 1000), char('0' + n / 100 % 10), char('0' + n / 10 % 10), char('0' + n % 10)};
    return QString::fromLatin1(digits, 5);
}

// The school a restored swimmer takes from the set's school code.
QString restoredSchool(int code) { return code >= 1 && code <= 6 ? funCodeName(6, qint16(code)) : QStringLiteral("    "); }

// One line of the losses list for several swimmers: the first of them and how many more.
QString swimmersText(const QStringList& who) {
    // Expects at least one name, since front() is taken unchecked. Three swimmers give the first
    // name and "ほか 2 人".
    return who.size() == 1 ? who.front() : QStringLiteral("%1 ほか %2 人").arg(who.front()).arg(who.size() - 1);
}

}  // namespace

namespace {

// The date of six digits yymmdd, the year in the current century unless that lies ahead;
// nothing when they name no day.
QVariant dateOfDigits(const char* digits, int currentYear) {
    const auto two = [&](int at) { return 10 * (digits[at] - '0') + (digits[at + 1] - '0'); };
    const int yy = two(0), month = two(2), day = two(4);
    const int century = currentYear / 100;
    int year = 100 * century + yy;
    // With 2024 as the current year, 11 stays 2011, while 85 would be 2085 and so becomes 1985.
    // Only whole years are compared, so a later day of the current year is still taken as this
    // century.
    if (year > currentYear) year = 100 * ((century + 99) % 100) + yy;  // the century before
    if (!QDate(year, month, day).isValid()) return QVariant();
    const auto digit = [](int n) { return char('0' + n % 10); };
    const char date[10] = {digit(year / 1000), digit(year / 100), digit(year / 10), digit(year), '/',
                           digit(month / 10), digit(month), '/', digit(day / 10), digit(day)};
    return QVariant(QString::fromLatin1(date, 10));
}

}  // namespace

// Reads bytes 6-11 of the code as yymmdd. `unreadable` separates two kinds of null result: it
// stays false when those bytes are blank or absent, and turns true when they hold something that
// is not a date.
QVariant birthDateInCode(const QString& code, int currentYear, bool* unreadable) {
    if (unreadable) *unreadable = false;
    if (currentYear < 1000 || currentYear > 9999) return QVariant();
    char digits[6];
    int n = 0;  // the bytes 6-11 seen
    bool allDigits = true, blank = true;
    // Codes are mostly single-byte: their characters are their bytes.
    if (code.size() >= 11 && cp932::isSingleByteText(QStringView(code).left(11))) {
        for (int i = 5; i < 11; ++i, ++n) {
            const char16_t c = code[i].unicode();
            blank = blank && c == u' ';
            allDigits = allDigits && c >= u'0' && c <= u'9';
            digits[n] = char(c);
        }
    } else {
        // With double-byte characters a character index is no longer a byte index, so the code is
        // encoded first. mid() returns at most six bytes, which is what `digits` can hold.
        const QByteArray bytes = cp932::encode(funLeftB(code, 12)).mid(5, 6);
        for (char c : bytes) {
            blank = blank && c == ' ';
            allDigits = allDigits && c >= '0' && c <= '9';
            digits[n++] = c;
        }
    }
    if (n == 0 || blank) return QVariant();
    const QVariant date = allDigits && n == 6 ? dateOfDigits(digits, currentYear) : QVariant();
    if (unreadable) *unreadable = date.isNull();
    return date;
}

// Describes how a school changes on its way through the set, or returns an empty text when nothing
// is lost. A school that comes back blank is shown as "→なし"; a swimmer who had no school loses
// nothing.
QString schoolLoss(const QString& school, const QString& restored) {
    const QString kept = school.trimmed(), back = restored.trimmed();
    if (kept.isEmpty() || back == kept) return QString();
    const auto primary = [](const QString& s) { return s == QStringLiteral("学童") || s == QStringLiteral("小学"); };
    if (primary(kept) && primary(back)) return QString();  // one school under two names
    return kept + QStringLiteral("→") + (back.isEmpty() ? QStringLiteral("なし") : back);
}

// Gives the named classes slots 1, 2, 3 and so on in number order; classes without a name are
// skipped and get no slot. With `classes` false the table stays empty.
ClassSlots classSlots(Database& db, bool classes, QStringList& notes) {
    ClassSlots slotTable;
    if (!classes) return slotTable;
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 番号, クラス名称 FROM クラス WHERE 番号 BETWEEN 1 AND 99 ORDER BY 番号"), dbOpenSnapshot,
        dbReadOnly);
    int next = 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString name = funLeftB(rs.value(QStringLiteral("クラス名称")).toString(), 30);
        if (name.trimmed().isEmpty()) continue;
        const int number = rs.value(QStringLiteral("番号")).toInt();
        if (next <= 10) {
            // Slot 10 is written as "0", as is "no class": the restore cannot tell them apart.
            if (next == 10)
                notes << QStringLiteral("クラス %1 %2 (10番目のクラスはクラスなしと区別されません)").arg(number).arg(name.trimmed());
            slotTable.names[size_t(next)] = name;
            slotTable.slotOf[number] = next++;
        } else {
            // `next` stays at 11 from here on, so each further class shares slot 10. Its name is
            // blanked because that slot no longer stands for a single class.
            slotTable.slotOf[number] = 10;
            slotTable.names[10] = QString(30, ' ');
            notes << QStringLiteral("クラス %1 %2 (11番目以降のクラス)").arg(number).arg(name.trimmed());
        }
    }
    rs.Close();
    return slotTable;
}

namespace {

// The columns of 選手マスター the copy reads, in the order of the query.
enum SwimmerColumn {
    kNumber, kSex, kFederationCode, kName, kBirth, kAffiliationName1, kAffiliationName2, kAffiliationName3, kSchool,
    kGrade, kMain, kKana, kAffiliation1, kAffiliation2, kAffiliation3, kAffiliationKana1, kAffiliationKana2,
    kAffiliationKana3, kNewFederationCode
};

// Fields are fetched by their position in this list through SwimmerColumn, so a column inserted or
// moved here needs the same change in the enum.
const char* const kSwimmerColumns =
    "選手番号, 性別, 日水連コード, 氏名, 生年月日, 所属名称１, 所属名称２, 所属名称３, 学校, 学年, 主所属, カナ, 所属１, 所属２, "
    "所属３, 所属名称１カナ, 所属名称２カナ, 所属名称３カナ, 新日水連コード";

}  // namespace

// Builds the records in swimmer number order, so that records[j - 1] belongs to the j-th row read.
// Losses of birth date and school are gathered and noted once per group after the loop, the others
// as they are met. As a side effect each swimmer's supplement goes onto the copy's stage.
SwimmerRecords swimmerRecords(Database& db, const ClassSlots& slotTable, bool classes, QStringList& notes) {
    SwimmerRecords out;
    const std::map<int, std::vector<Entry>> entries = entriesBySwimmer(db);
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT %1 FROM 選手マスター ORDER BY 選手番号").arg(QString::fromUtf8(kSwimmerColumns)), dbOpenSnapshot,
        dbReadOnly);
    const int currentYear = QDate::currentDate().year();
    QStringList birthLost;
    std::map<QString, QStringList> schoolsLost;  // by what the school becomes
    StrokeCodes strokeCodes;
    int j = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++j;
        const auto value = [&](SwimmerColumn c) { return rs.Fields(c).Value(); };
        const auto text = [&](SwimmerColumn c) { return rs.Fields(c).Value().toString(); };
        const int number = value(kNumber).toInt();
        if (number <= 0) {
            // A row without a usable number still takes up a blank record; otherwise the records
            // after it would no longer match their sequence numbers.
            if (j <= kMaxSwimmerRows) out.records.emplace_back();
            continue;
        }
        const QString name = text(kName);
        if (j > kMaxSwimmerRows) {
            notes << QStringLiteral("選手 %1 %2 (5000人目以降)").arg(number).arg(name.trimmed());
            continue;
        }
        OldRecord r;
        const int sex = value(kSex).toInt();
        QString code = funLeftB(text(kFederationCode), 12);
        // A blank twelfth byte is filled with a digit for the sex, 5 for sex 2 and 0 otherwise;
        // the restore reads below 5 as sex 1 and the rest as 2.
        if (code.endsWith(u' ')) code = code.left(11) + (sex == 2 ? '5' : '0');
        r.putText(1, code, 12);
        // Who a loss names (made only for a swimmer something of whom is lost).
        const auto who = [&] { return QStringLiteral("選手 %1 %2").arg(number).arg(name.trimmed()); };
        // The comparison uses the code as it now stands in the record, because that is what the
        // restore will derive the date from.
        const QString birth = text(kBirth).trimmed();
        // The date in the code and the stored one compared as dates ("2011/5/6" is 2011/05/06).
        if (!birth.isEmpty() && !sameStoredDate(birthDateInCode(r.text(1, 12), currentYear).toString(), birth.left(10)))
            birthLost << who();
        r.putText(13, name, 16);
        r.putText(29, text(kAffiliationName1), 16);
        r.putText(45, text(kAffiliationName2), 16);
        r.putText(61, text(kAffiliationName3), 16);
        const QString schoolText = text(kSchool);
        // The code is looked up in table 5 but turned back into a name from table 6, so the text
        // can come back different; schoolLoss decides whether that counts as a loss.
        const int school = funCodeOfText(5, funLeftB(schoolText, 4));
        if (school != 0) r.putText(77, QString::number(school), 1);
        const QString schoolLost = schoolLoss(schoolText, restoredSchool(school));
        if (!schoolLost.isEmpty()) schoolsLost[schoolLost] << who();
        const QVariant grade = value(kGrade);
        // The record has one digit for the grade: 12 is written as "2" and 10 is not written at
        // all, which is why grades from 10 up are noted below.
        const QString gradeDigit = grade.isNull() ? QString() : QString::number(grade.toInt()).right(1);
        if (!gradeDigit.isEmpty() && gradeDigit != QLatin1String("0")) r.putText(78, gradeDigit, 1);
        if (grade.toInt() >= 10)
            notes << QStringLiteral("選手 %1 %2 の学年 %3").arg(number).arg(name.trimmed()).arg(grade.toInt());

        const auto found = entries.find(number);
        if (found != entries.end() && !found->second.empty()) {
            const std::vector<Entry>& list = found->second;
            for (size_t k = 0; k < list.size() && k < size_t(kEntriesPerSwimmer); ++k)
                putEntryBlock(r, 79 + 14 * int(k), list[k], strokeCodes);
            if (list.size() > size_t(kEntriesPerSwimmer))
                notes << QStringLiteral("選手 %1 %2 の11件目以降のエントリー").arg(number).arg(name.trimmed());
            // The record has a single class digit for all the swimmer's entries, taken from the
            // first one. A class without a slot is written as "0", the same as slot 10.
            if (!classes) {
                r.putText(219, QStringLiteral("0"), 1);
            } else if (list.front().classNo.toInt() != 0) {
                const auto slot = slotTable.slotOf.find(list.front().classNo.toInt());
                r.putText(219, slot == slotTable.slotOf.end() ? QStringLiteral("0") : QString::number(slot->second % 10), 1);
            }
        }
        const int main = value(kMain).toInt();
        // Main affiliation 4 is stored as 0, and the restore turns 0 back into 4.
        r.putText(220, QString::number(main == 4 ? 0 : main).right(1), 1);
        r.putText(221, text(kKana), 18);
        r.putText(241, QString::number(sex).right(1), 1);
        r.putText(242, threeDigits(value(kAffiliation1)), 3);
        r.putText(245, threeDigits(value(kAffiliation2)), 3);
        r.putText(248, threeDigits(value(kAffiliation3)), 3);
        // The same five characters end the record and open the supplement; swimmerListRecords
        // finds a supplement's place from them.
        const QString sequence = sequenceText(j);
        r.putText(252, sequence, 5);
        out.records.push_back(std::move(r));

        OldRecord supplement;
        supplement.putText(1, sequence, 5);
        supplement.putText(6, text(kAffiliationKana1), 15);
        supplement.putText(21, text(kAffiliationKana2), 15);
        supplement.putText(36, text(kAffiliationKana3), 15);
        supplement.putText(73, text(kNewFederationCode), 7);
        subCopyStagePut(copySwimmerKey(number), supplement.bytesAt(1, 80));
    }
    rs.Close();
    // The set keeps a birth date only inside the federation code.
    if (!birthLost.isEmpty()) notes << swimmersText(birthLost) + QStringLiteral(" の生年月日");
    for (const auto& [change, who] : schoolsLost) notes << swimmersText(who) + QStringLiteral(" の学校 ") + change;
    // Capped at one past the limit, so a value above kMaxSwimmerRows tells that there were more
    // rows than records.
    out.visited = qMin(j, kMaxSwimmerRows + 1);
    return out;
}

// Always returns 2500 records, those without a supplement left as constructed.
std::vector<OldRecord> swimmerListRecords() {
    std::vector<OldRecord> records(kSwimmerListRecords);
    for (const QByteArray& row : copyStageRows(QStringLiteral("CP"))) {
        const int j = funCInt(QString::fromLatin1(row.left(5)));
        if (j < 1 || j > 2 * kSwimmerListRecords) continue;
        // Odd numbers go to byte 1 and even ones to byte 129: 3 and 4 both land in the second
        // record, index 1. A number outside 1-5000 was skipped above, which keeps the index in
        // range.
        records[size_t((j - 1) / 2)].putBytes(j % 2 == 1 ? 1 : 129, row.left(80));
    }
    return records;
}

// Rebuilds swimmers and entries from the restore's stage. The number in a staged key becomes the
// swimmer number and also locates the swimmer's half of a list record. `slot10Named` settles what
// class digit 0 means, and `currentYear` the century of the birth dates.
void writeRestoredSwimmers(Database& db, bool classes, bool slot10Named, int currentYear, QStringList& notes) {
    QStringList undated;  // swimmers whose code holds no date where the birth date goes
    std::map<int, QByteArray> lists;  // by record number
    for (auto& [key, record] : restStageRows(11)) lists[funCInt(QStringView(key).mid(2))] = record;
    // The values passed to addRow follow the order of this column list, and the last argument is
    // the number of columns; the three must change together.
    RowBatch swimmers(db,
                      QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属１, 所属２, 所属３, 所属名称１, "
                                     "所属名称２, 所属名称３, 所属名称１カナ, 所属名称２カナ, 所属名称３カナ, 主所属, 学校, 学年, "
                                     "生年月日, 日水連コード, 新日水連コード, 登録団体)"),
                      20);
    RowBatch entries(db, QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号, エントリータイム)"), 6);
    for (const auto& [key, staged] : restStageRows(1)) {
        const int n = funCInt(QStringView(key).mid(2));
        // The last field read below ends at byte 250, so nothing used here is lost by stopping at
        // 255.
        const OldRecord r(QByteArrayView(staged.constData(), qMin<qsizetype>(staged.size(), 255)));
        if (n <= 0 || r.isBlank()) continue;
        // The inverse of the pairing in swimmerListRecords: swimmers 3 and 4 both give list record
        // 2, the first at offset 0, the second at 128. Without a list record the kana and the new
        // code are read from an empty record.
        const auto found = lists.find((n - 1) / 2 + 1);
        const OldRecord list(found == lists.end() ? QByteArrayView()
                                                  : QByteArrayView(found->second.constData(), qMin<qsizetype>(found->second.size(), 255)));
        const int half = n % 2 == 1 ? 0 : 128;

        // The sex implied by the code is only a fallback; the digit at byte 241 wins when it is 1
        // or 2.
        int sex = r.text(12, 1) < QLatin1String("5") ? 1 : 2;
        const int sexDigit = r.intAt(241, 1);
        if (sexDigit == 1 || sexDigit == 2) sex = sexDigit;
        int main = r.intAt(220, 1);
        if (main == 0) main = 4;
        const int school = r.intAt(77, 1);
        bool unreadable = false;
        const QString code = r.text(1, 12);
        const QVariant birth = birthDateInCode(code, currentYear, &unreadable);
        if (unreadable) undated << QStringLiteral("選手 %1 %2（%3）").arg(n).arg(r.text(13, 16).trimmed(), code.trimmed());
        swimmers.addRow(n, sex, r.text(13, 16, 14), r.text(221, 18, 12),
                    r.intAt(242, 3), r.intAt(245, 3), r.intAt(248, 3), r.text(29, 16),
                    r.text(45, 16), r.text(61, 16), list.text(half + 6, 15, 1), list.text(half + 21, 15, 1),
                    list.text(half + 36, 15, 1), main,
                    restoredSchool(school),
                    r.intAt(78, 1), birth, code, list.text(half + 73, 7), r.text(1, 5));

        int classNo = 0;
        if (classes) {
            const QString digit = r.text(219, 1);
            // Slot numbers become class numbers here: a class 25 that was copied into slot 3 comes
            // back as class 3. Digit 0 becomes class 10 only if that slot has a name, and
            // otherwise means no class.
            classNo = digit == QLatin1String("0") ? (slot10Named ? 10 : 0) : r.intAt(219, 1);
        }
        for (int k = 0; k < 10; ++k) {
            const int at = 79 + 14 * k;
            // A block counts as empty when its stroke and distance are both blank. The byte
            // comparison settles the usual case without decoding any text. Empty blocks are
            // skipped rather than ending the loop, so an entry after a gap is still restored.
            if (std::memcmp(r.bytes().constData() + at - 1, "     ", 5) == 0 || r.text(at, 5).trimmed().isEmpty()) continue;
            const int strokeCode = r.intAt(at, 1);
            QString time = r.text(at + 6, 8);
            if (funTimeCheck(time) != kTimeValid) time = QStringLiteral("99:99.99");
            // A stroke code outside 1-7 gives a blank stroke, but the entry is kept. The distance
            // is brought back to its stored form, right-aligned in four places with the unit: 50
            // becomes "  50m".
            entries.addRow(n, sex,
                        strokeCode >= 1 && strokeCode <= 7 ? funCodeName(2, qint16(strokeCode)) : QString(14, ' '),
                        QString::number(r.intAt(at + 1, 4)).rightJustified(4) + 'm', classNo,
                        time.left(8) + ' ');
        }
    }
    swimmers.flush();
    entries.flush();
    if (!undated.isEmpty()) {
        // The note names at most ten swimmers and counts the rest: with 13 it lists ten and adds
        // "ほか 3 人".
        constexpr int kNamed = 10;
        QString who = undated.mid(0, kNamed).join(QStringLiteral("、"));
        if (undated.size() > kNamed) who += QStringLiteral(" ほか %1 人").arg(undated.size() - kNamed);
        notes << who + QStringLiteral(" の生年月日は、日水連コードの6-11桁目が日付でないため空にしました。");
    }
}
