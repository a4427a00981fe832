/*
 * Reads the affiliations, their swimmers and their relay teams from the open meet database, and
 * composes the name and the text lines of an entry list file without writing the file. The three
 * row functions deliver what a list shows. For the file, the caller hands numbers back in an
 * AffiliationEntryFile, and affiliationEntryFileLines looks up each swimmer or team again by its
 * number. A swimmer gives one line for each entry, a team a single line, and both end in the
 * fields made by eventFields.
 */
#include "swimmers/AffiliationEntryList.h"

#include "common/AgesAndClasses.h"
#include "common/CodeTables.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "meet/StoredDate.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/GameSetting.h"
#include "meet/SwimmerAge.h"

namespace {

// A stored text as the files write it: Null as empty, without its single-byte blanks.
QString trimmedText(const Recordset& rs, const QString& column) { return vbTrim(vbCStr(rs.value(column))); }

QString sexLabel(const QVariant& sex) { return funMojiOut(QStringLiteral("性別"), sex); }

// The class name of an entry or team: empty for class 0, Null or a class not stored.
QString classNameOf(const Recordset& rs) {
    // Class 0 is ruled out before the name is looked at, so a class row stored under number 0
    // would not show its name either. A class number without a row in クラス has a Null name from the
    // LEFT JOIN, which trimmedText turns into an empty text.
    const QVariant number = rs.value(QStringLiteral("クラス番号"));
    if (number.isNull() || number.toInt() == 0) return QString();
    return trimmedText(rs, QStringLiteral("クラス名称"));
}

// Fields 8 to 11 of a line: stroke, distance, class and, when there is one, the time.
QStringList eventFields(const Recordset& rs, const QString& distanceWhenNull) {
    // The two callers differ for a Null distance: an individual entry writes an empty field, a
    // team writes "0".
    const QVariant distance = rs.value(QStringLiteral("距離"));
    QStringList fields{trimmedText(rs, QStringLiteral("種目")),
                       distance.isNull() ? distanceWhenNull : vbTrim(distance.toString()), classNameOf(rs)};
    const QVariant time = rs.value(QStringLiteral("エントリータイム"));
    // "99:99.99" is the stored form of no time. In that case the field is left out, not written
    // empty, so the line ends with the class and has ten fields where the heading names eleven.
    // The blanks are trimmed only for this comparison. A "#" in a time becomes "0": "#1:05.20" is
    // written as "01:05.20".
    if (!time.isNull() && time.toString().trimmed() != QLatin1String("99:99.99"))
        fields << funReplace(time.toString(), QStringLiteral("#"), QStringLiteral("0"));
    return fields;
}

// The swimmer's name of its affiliation slot as the meet uses it (選手使用所属).
QString affiliationNameColumn(qint16 useSlot) {
    // The column names carry full-width digits, so the slot number cannot simply be appended. Slot
    // 2 gives 所属名称２; a slot outside 1 to 3 falls back to 所属名称１, which also keeps the index inside
    // the array.
    static const QString wide[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    return QStringLiteral("所属名称") + wide[useSlot >= 1 && useSlot <= 3 ? useSlot - 1 : 0];
}

// Appends the lines of one swimmer, with the entries in rowid order. A number that is not in
// 選手マスター adds nothing. The school text comes from the caller, so the file shows the same age or
// grade as the list.
void swimmerLines(QStringList& lines, const AffiliationEntryFile& file, qint32 swimmer, const QString& school,
                  qint16 useSlot) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"), {swimmer},
                                         dbOpenSnapshot);
    if (rs.Eof()) return;
    // The affiliation name is taken from the swimmer's own row, in the slot the meet uses, and so
    // can differ from file.name, which the team lines carry.
    const QStringList head{QString::number(file.number), trimmedText(rs, affiliationNameColumn(useSlot)),
                           QString::number(swimmer), trimmedText(rs, QStringLiteral("氏名")),
                           trimmedText(rs, QStringLiteral("カナ")), school, sexLabel(rs.value(QStringLiteral("性別")))};
    // The LEFT JOIN keeps entries whose class is 0, Null or not stored; an inner join would drop
    // them from the file.
    Recordset entries = gdbMain.OpenRecordset(
        QStringLiteral("SELECT エントリー.種目, エントリー.距離, エントリー.クラス番号, エントリー.エントリータイム, クラス.クラス名称"
                       " FROM エントリー LEFT JOIN クラス ON クラス.番号 = エントリー.クラス番号"
                       " WHERE エントリー.選手番号 = ? ORDER BY エントリー.rowid"),
        {swimmer}, dbOpenSnapshot);
    // A swimmer without entries is still listed, with the seven leading fields alone.
    if (entries.Eof()) lines << textfield::joined(head);
    for (; !entries.Eof(); entries.MoveNext()) lines << textfield::joined(head + eventFields(entries, QString()));
}

// One line is enough for a team, because its row in チームマスター holds the event, class and time as
// well. A team number that is not stored adds nothing.
void teamLine(QStringList& lines, const AffiliationEntryFile& file, qint32 team) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT チームマスター.*, クラス.クラス名称 FROM チームマスター"
                       " LEFT JOIN クラス ON クラス.番号 = チームマスター.クラス番号 WHERE チームマスター.チーム番号 = ?"),
        {team}, dbOpenSnapshot);
    if (rs.Eof()) return;
    const QStringList head{QString::number(file.number), file.name, QString::number(team),
                           trimmedText(rs, QStringLiteral("チーム名")), trimmedText(rs, QStringLiteral("ヨミガナ")),
                           trimmedText(rs, QStringLiteral("学校")), sexLabel(rs.value(QStringLiteral("性別")))};
    lines << textfield::joined(head + eventFields(rs, QStringLiteral("0")));
}

}  // namespace

std::vector<AffiliationListRow> affiliationRows() {
    std::vector<AffiliationListRow> rows;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 所属番号, 所属名, ヨミガナ FROM 所属 ORDER BY 所属番号"),
                                         dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.value(QStringLiteral("所属番号")).toInt(), trimmedText(rs, QStringLiteral("所属名")),
                        trimmedText(rs, QStringLiteral("ヨミガナ"))});
    return rows;
}

std::vector<AffiliationSwimmerRow> affiliationSwimmers(qint32 number, qint16 schoolOption, const QDate& referenceDate) {
    std::vector<AffiliationSwimmerRow> rows;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 選手番号, 氏名, 性別, 学校, 学年, 生年月日, カナ FROM 選手マスター WHERE 所属１ = ? ORDER BY 選手番号"),
        {number}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        AffiliationSwimmerRow row;
        row.number = rs.value(QStringLiteral("選手番号")).toInt();
        row.name = trimmedText(rs, QStringLiteral("氏名"));
        row.sex = sexLabel(rs.value(QStringLiteral("性別")));
        // referenceDate matters only for option 3. Otherwise a Null 学校 leaves the column empty
        // even when a 学年 is stored; a 学校 "中学" with 学年 2 gives "中学2".
        if (schoolOption == 3) {
            row.school = swimmerAgeText(trimmedText(rs, QStringLiteral("生年月日")), referenceDate);
        } else if (!rs.value(QStringLiteral("学校")).isNull()) {
            row.school = rs.value(QStringLiteral("学校")).toString() + rs.value(QStringLiteral("学年")).toString();
        }
        row.kana = trimmedText(rs, QStringLiteral("カナ"));
        rows.push_back(row);
    }
    return rows;
}

std::vector<AffiliationTeamRow> affiliationTeams(qint32 number) {
    std::vector<AffiliationTeamRow> rows;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT チーム番号, チーム名, 学校, ヨミガナ FROM チームマスター WHERE 所属番号 = ? ORDER BY チーム番号"),
        {number}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.value(QStringLiteral("チーム番号")).toInt(), trimmedText(rs, QStringLiteral("チーム名")),
                        rs.value(QStringLiteral("学校")).toString(), trimmedText(rs, QStringLiteral("ヨミガナ"))});
    return rows;
}

QString affiliationEntryFileName(qint32 number, const QString& name, const QDate& date) {
    // Each character a file name cannot hold here or on the media the files go to
    // becomes its full-width twin; a control character a blank.
    static const QString unfit = QStringLiteral("/\\:*?\"<>|");
    // Paired with `unfit` by position, so both texts must keep the same length and order: "/" at
    // index 0 becomes "／", "|" at index 8 becomes "｜".
    static const QString twins = QStringLiteral("／￥：＊？”＜＞｜");
    QString safe = name;
    for (QChar& c : safe) {
        const qsizetype at = unfit.indexOf(c);
        if (at >= 0) c = twins.at(at);
        else if (c.unicode() < 0x20) c = QLatin1Char(' ');
    }
    // The padding never shortens a number: 7 gives "007", 1234 stays "1234". An invalid date
    // leaves its part of the name empty.
    return QStringLiteral("Entry") + QString::number(number).rightJustified(3, QLatin1Char('0')) + QLatin1Char('_') +
           safe + QLatin1Char('_') + date.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
}

QStringList affiliationEntryFileLines(const AffiliationEntryFile& file, const GameSetting& gs) {
    QStringList lines;
    // The three texts are joined directly, with no separator added here.
    lines << textfield::safeField(vbTrim(gs.大会名1)) + textfield::safeField(vbTrim(gs.大会名2)) +
                 textfield::safeField(vbTrim(gs.開催地));
    // This blank line and the one before the team section are written whether or not a section
    // follows. An affiliation with neither swimmers nor teams gives the title line and two empty
    // lines.
    lines << QString();
    // The flag decides on the caption and the column heading, the list only on the lines below
    // them. With the flag set and nobody listed, the section consists of its two heading lines.
    if (file.hasSwimmers) {
        lines << QStringLiteral("所属別エントリー一覧【個人】")
              << QStringLiteral("所属番号,所属名,選手番号,氏名,氏名カナ,学校,性別,種目,距離,クラス,エントリータイム");
        for (const auto& [number, school] : file.swimmers) swimmerLines(lines, file, number, school, gs.選手使用所属);
    }
    lines << QString();
    if (file.hasTeams) {
        lines << QStringLiteral("所属別エントリー一覧【チーム】")
              << QStringLiteral("所属番号,所属名,チーム番号,氏名,氏名カナ,学校,性別,種目,距離,クラス,エントリータイム");
        for (qint32 team : file.teams) teamLine(lines, file, team);
    }
    return lines;
}
