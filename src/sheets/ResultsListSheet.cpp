/*
 * Builds the results sheet of one sex from the meet database. buildResultsSheet reads the school
 * types, then SheetBuilder goes through the chosen event lines, with a second pass for mixed
 * events. For each line and pass, event() reads the ranked results, closes the page if the block
 * does not fit, writes the titles and lets places() fill two columns for each place. The next free
 * row and the rows used on the page carry over from block to block, so blocks must be built in
 * print order.
 */
#include "sheets/ResultsListSheet.h"

#include <QHash>

#include <algorithm>
#include <optional>

#include "common/AgesAndClasses.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "reports/ResultPlaces.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"
#include "swimmers/SwimmerRules.h"
#include "meet/ReferenceDate.h"
#include "meet/StoredDate.h"
#include "meet/SwimmerAge.h"

namespace {

// sheetPageEnds uses the same 41 when it works out the pages of a loaded file; the two have to
// agree.
constexpr int kPageRows = 41;

enum class BlockKind { Plain, Long, Relay };

// These heights must cover the rows places() writes: a relay block reaches r + 8, a 1500 m block r
// + 5 and a plain block r + 3.
int blockRows(BlockKind kind) {
    return kind == BlockKind::Relay ? kRelayBlockRows : kind == BlockKind::Long ? kLongBlockRows : kPlainBlockRows;
}

// The short names of the school types (mt1300), by trimmed school.
using SchoolTypes = QHash<QString, QVariant>;

SchoolTypes readSchoolTypes() {
    SchoolTypes types;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT sGaku, sGakuR FROM mt1300"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString school = vbCStr(rs.value(QStringLiteral("sGaku"))).trimmed();
        // Schools that are equal once trimmed share one entry, and the first row read wins.
        if (!types.contains(school)) types.insert(school, rs.value(QStringLiteral("sGakuR")));
    }
    return types;
}

// Holds the school types by reference, so the table must outlive the note and the builder that
// owns it.
struct SchoolNote {
    const SchoolTypes& types;
    int option;
    QDate reference;

    // A swimmer's school, grade or age text.
    QString swimmer(const QVariant& school, const QVariant& grade, const QVariant& birth) const {
        const auto type = types.find(school.toString().trimmed());
        // A school that is not in the table gives no note under any option, not even the grade or
        // the age.
        if (type == types.end()) return QString();
        // A null grade counts as 0, and grade 0 is not printed.
        const int g = grade.isNull() ? 0 : grade.toInt();
        switch (option) {
        case 1:
            if (type->isNull()) return QString();
            return type->toString().trimmed() + (g != 0 ? QString::number(g) : QString());
        case 2:
            return g != 0 ? funCircledNumber(g) : QString();
        case 3: {
            const std::optional<int> age = swimmerAge(birth.toString(), reference);
            // The age is padded to two characters, so 9 becomes " 9" and lines up with 10.
            return age ? QStringLiteral("%1").arg(*age, 2) : QString();
        }
        default:
            return QString();
        }
    }
    // A relay team's school type.
    QString team(const QVariant& school) const {
        const auto type = types.find(school.toString().trimmed());
        return type == types.end() || type->isNull() ? QString() : type->toString().trimmed();
    }
};

QString recordMark(const QString& mark) {
    // The mark is cut to three characters before it is trimmed, so leading blanks use up part of
    // the three.
    return mark.trimmed().isEmpty() ? QString() : QStringLiteral("(") + mark.left(3).trimmed() + QStringLiteral(")");
}

// The events of one chosen line and pass, as a condition on 記録マスター.UID, and its values.
struct EventCondition {
    QString sql;
    QVariantList params;
};

// The line's words 2, 3 and 4 are stroke, distance and round. Stroke and round are compared
// trimmed on both sides, but the distance is compared in its padded form. Pass 2 asks for sex 3,
// the mixed event; resultsSql still limits the swimmers or teams to the sheet's own sex.
EventCondition eventCondition(const QStringList& words, int sex, int pass, const ResultsListSelection& s,
                              const GameSetting& gs) {
    EventCondition c{QStringLiteral(" WHERE 記録マスター.UID IN (SELECT UID FROM プログラム WHERE RTRIM(種目) = ?"
                                    " AND 距離 = ? AND RTRIM(予決) = ? AND 性別 = ?"),
                     {words[2].trimmed(), funPadB(words[3].trimmed(), 5), words[4].trimmed(), pass == 1 ? sex : 3}};
    // Without a class pick the class narrows the events here. With one, resultsSql tests the class
    // of each result instead, so the two conditions are never both added.
    if (gs.クラス分け && !s.classPick) {
        c.sql += QStringLiteral(" AND クラス番号 = ?");
        c.params << s.classNo.value_or(0);
    }
    c.sql += QLatin1Char(')');
    return c;
}

// The results query of one line's events; `legs` adds the four legs of a relay team.
QString resultsSql(const QString& events, bool relay, bool legs, bool classPick) {
    // The order of the selected columns must match the Column enum, because rows are read by
    // position.
    QString sql = QStringLiteral(
        "SELECT 選手マスター.氏名 AS 氏名, 選手マスター.学年 AS 学年, 選手マスター.学校 AS 学校1,"
        " 選手マスター.生年月日 AS 生年月日, チームマスター.チーム名 AS チーム名, チームマスター.学校 AS 学校2,"
        " 記録マスター.ゴール AS ゴール, 記録マスター.事由入力ステータス AS 事由入力ステータス,"
        " 記録マスター.選手番号 AS 選手番号, 記録マスター.新記録印刷マーク AS 新記録印刷マーク,"
        " 記録マスター.中間記録 AS 中間記録, 記録マスター.中間新記録マーク AS 中間新記録マーク,"
        " CASE WHEN 選手マスター.主所属 = 1 OR (選手マスター.主所属 = 4 AND ? = 1) THEN 選手マスター.所属名称１"
        " WHEN 選手マスター.主所属 = 2 OR (選手マスター.主所属 = 4 AND ? = 2) THEN 選手マスター.所属名称２"
        " WHEN 選手マスター.主所属 = 3 OR (選手マスター.主所属 = 4 AND ? = 3) THEN 選手マスター.所属名称３ END AS 所属名1");
    const int legCount = legs ? 4 : 0;
    for (int n = 1; n <= legCount; ++n)
        sql += QStringLiteral(", L%1.氏名 AS 泳者名%1, L%1.学校 AS 泳者学校%1, L%1.学年 AS 泳者学年%1,"
                              " L%1.生年月日 AS 泳者生年月日%1")
                   .arg(n);
    static const char16_t* const kLegs[] = {u"第１泳者", u"第２泳者", u"第３泳者", u"第４泳者"};
    // Each join closes one parenthesis, so as many are opened first: 2 for a plain query, 6 when
    // the four legs are joined too.
    sql += QStringLiteral(" FROM ") + QString(2 + legCount, u'(') +
           QStringLiteral("記録マスター LEFT JOIN チームマスター ON 記録マスター.選手番号 = チームマスター.チーム番号)"
                          " LEFT JOIN 選手マスター ON 記録マスター.選手番号 = 選手マスター.選手番号)");
    for (int n = 1; n <= legCount; ++n)
        sql += QStringLiteral(" LEFT JOIN 選手マスター AS L%1 ON 記録マスター.%2 = L%1.選手番号)")
                   .arg(n)
                   .arg(QString::fromUtf16(kLegs[n - 1]));
    sql += events;
    // A relay result carries a team number in 選手番号, so its sex is taken from the team table;
    // otherwise it comes from the swimmer table.
    sql += relay ? QStringLiteral(" AND チームマスター.性別 = ?") : QStringLiteral(" AND 選手マスター.性別 = ?");
    sql += QStringLiteral(" AND 記録マスター.ゴール <> '' AND 記録マスター.選手番号 <> 0 AND 記録マスター.事由入力ステータス = 0");
    if (classPick) sql += QStringLiteral(" AND 記録マスター.クラス番号 = ?");
    // Stored times are right-aligned texts of one width, so their text order is time order.
    sql += QStringLiteral(" ORDER BY 記録マスター.ゴール");
    return sql;
}

// The columns of the results query, by position.
enum Column {
    // Follows the select list of resultsSql; a column added in one place must be added at the same
    // position in the other.
    kName, kGrade, kSchool1, kBirth, kTeamName, kSchool2, kGoal, kStatus, kNumber, kMark, kSplit, kSplitMark,
    kAffiliation, kLegs  // then, for a relay block, name, school, grade and birth date of legs 1 to 4
};
// Each leg takes four columns, with legs counted from 1 and fields from 0. Leg 2, field 1 is kLegs
// + 4 + 1, the school of the second swimmer.
int legColumn(int leg, int field) { return kLegs + (leg - 1) * 4 + field; }

// The key is the time as a number; it sorts the rows and decides which of them share a place.
struct ResultRow {
    qint32 key = 0;
    QVariantList values;  // by Column
};

// Serves for one build only, as its row counters and sheet are never reset. The selection,
// settings and school types are held by reference and must outlive it.
class SheetBuilder {
public:
    SheetBuilder(int sex, const ResultsListSelection& s, const GameSetting& gs, const SchoolTypes& types)
        : m_sex(sex), m_sel(s), m_gs(gs), m_note{types, gs.学校, meetReferenceDate(gs)} {}

    BuiltSheet build() {
        m_sheet.built = true;
        try {
            // The whole sheet is read as one state of the meet, its locks taken once.
            gdbMain.asOneRead([this] {
                // When event() returns false both loops end, and the blocks written before stay in
                // the sheet.
                for (const QString& line : m_sel.events)
                    for (int pass = 1; pass <= (m_sel.mixed ? 2 : 1); ++pass)
                        if (!event(line, pass)) return;
            });
        } catch (const DbError& e) {
            m_sheet.error = QStringLiteral("[Set_seiseki:%1]%2").arg(e.number()).arg(e.description());
        }
        return finish();
    }

private:
    BuiltSheet finish() {
        // The last page always ends with the last row, also after a stopped build.
        m_sheet.pageEnds.push_back(m_sheet.rowCount());
        return m_sheet;
    }

    // False when the build has to stop.
    bool event(const QString& line, int pass) {
        QStringList words;
        subSplitSpace(line.trimmed(), words);
        // Words 2 to 4 are used below, so a line with fewer than five words is skipped without a
        // message.
        if (words.size() < 5) return true;
        // Tested for each usable line, so a selection without events does not raise this message.
        if (m_gs.クラス分け && m_sel.classPick && !m_sel.classNo) {
            m_sheet.error = QStringLiteral("クラスが選択されていません。");
            return false;
        }
        const EventCondition events = eventCondition(words, m_sex, pass, m_sel, m_gs);
        const QString stroke = words[2].trimmed();
        // Two separate tests: the word in the stroke name decides whether sex is checked on teams
        // or swimmers, while the stroke's table kind decides whether legs are read and the relay
        // layout is used.
        const bool relayWord = stroke.contains(QStringLiteral("リレー"));
        const std::optional<int> table = strokeTable(stroke);
        const bool relayBlock = table && *table == 2;
        const std::vector<ResultRow> results = readResults(events, relayWord, relayBlock);
        // An event without ranked results leaves no block. As this comes before the stroke check,
        // an unknown stroke stops the build only when it has results to show.
        if (results.empty()) return true;
        if (!table) {
            m_sheet.error = QStringLiteral("[Form_Load:存在しない種目が選択されています。このDBは使用できません。");
            return false;
        }
        const BlockKind block = relayBlock ? BlockKind::Relay
                                : words[3].trimmed() == QStringLiteral("1500m") ? BlockKind::Long
                                                                                 : BlockKind::Plain;
        const int n = blockRows(block);
        // A relay block needs 9 rows, so the limit is 32: after three relay blocks (27 rows) a
        // fourth still fits, and after four (36) the next one opens a new page.
        if (m_pageRows > kPageRows - n) {
            // The new block has not been added yet, so the row count is still the last row of the
            // page being closed.
            m_sheet.pageEnds.push_back(m_sheet.rowCount());
            m_pageRows = 1;
        }
        const int r = m_nextRow;
        m_sheet.setRowCount(r + n - 1);
        // readResultsCsv finds the blocks of a saved sheet by these three filled cells in column
        // 1, so a change to the number of titles must be made there too.
        m_sheet.set(1, r, words[2]);
        m_sheet.set(1, r + 1, words[3]);
        m_sheet.set(1, r + 2, words[4].trimmed());
        m_sheet.col1Right.insert(r + 1);
        m_sheet.col1Right.insert(r + 2);
        places(results, block, r);
        m_nextRow += n;
        m_pageRows += n;
        // The block end is the last reserved row, even when its cells stay empty.
        m_sheet.blockEnds.push_back(r + n - 1);
        return true;
    }

    // The stroke's table kind (mt1100.iTable: 2 for relays), none for an unknown stroke.
    std::optional<int> strokeTable(const QString& stroke) {
        auto table = m_strokeTables.find(stroke);
        // An unknown stroke is remembered as well, as an empty value, so each stroke is queried
        // only once in a build.
        if (table == m_strokeTables.end()) {
            Recordset kind = gdbMain.OpenRecordset(QStringLiteral("SELECT iTable FROM mt1100 WHERE RTRIM(sKind) = ?"),
                                                   {stroke}, dbOpenSnapshot);
            table = m_strokeTables.insert(stroke, kind.Eof() ? std::optional<int>() : kind.value(QStringLiteral("iTable")).toInt());
        }
        return *table;
    }

    // The results that take the places shown, fastest first. Only the first rows are read
    // (a few more than the places, for rows that take no place); all of them when those
    // do not give the places.
    std::vector<ResultRow> readResults(const EventCondition& events, bool relay, bool legs) {
        const int limit = m_sel.places + 10;
        std::vector<ResultRow> rows = readResults(events, relay, legs, limit);
        // With 8 places the first read asks for 18 rows. Fewer than 18 back means there are no
        // more, so a second read is worthwhile only when the limit was reached and fewer than 8
        // rows took a place. It starts afresh with the limit lifted.
        if (rows.size() < size_t(m_sel.places) && m_lastRead == limit) rows = readResults(events, relay, legs, -1);
        return rows;
    }

    std::vector<ResultRow> readResults(const EventCondition& events, bool relay, bool legs, int limit) {
        // The values must follow the order of the question marks in the query: the affiliation
        // setting once for each of the three CASE branches, then the event values, sex, class if
        // picked, and the limit.
        QVariantList params{m_gs.選手使用所属, m_gs.選手使用所属, m_gs.選手使用所属};
        params << events.params;
        params << m_sex;
        if (m_sel.classPick) params << m_sel.classNo.value_or(0);
        params << limit;
        Recordset rs = gdbMain.OpenRecordset(limitedResultsSql(events.sql, relay, legs), params, dbOpenSnapshot);
        m_lastRead = 0;
        std::vector<ResultRow> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Counts rows without a ranked time too, since readResults compares this number with
            // the query's limit.
            ++m_lastRead;
            QVariantList values = rs.rowValues();  // shares the recordset's row
            const std::optional<qint32> key = rankedTimeKey(values[kNumber], values[kStatus], values[kGoal]);
            if (!key) continue;  // "99:99.99" or a time that is no time takes no place
            rows.push_back(ResultRow{*key, std::move(values)});
        }
        // The sort is stable, so rows with equal keys stay in the order the query gave them.
        std::stable_sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) { return a.key < b.key; });
        return rows;
    }

    // The results query of the line's events with its LIMIT, made once for each kind of line.
    const QString& limitedResultsSql(const QString& events, bool relay, bool legs) {
        // The class pick is fixed for the whole build, so it need not be part of this lookup. The
        // text is made again only when the event condition differs, and the returned reference
        // holds until that happens.
        LimitedSql& made = m_resultsSql[relay ? 1 : 0][legs ? 1 : 0];
        if (made.sql.isEmpty() || made.events != events)
            made = {events, resultsSql(events, relay, legs, m_sel.classPick) + QStringLiteral(" LIMIT ?")};
        return made.sql;
    }

    // Every row holds all the query's columns.
    const QVariant& v(const ResultRow& row, int column) const { return row.values.at(column); }
    // Null columns, such as those of a join without a match, read as empty text.
    QString s(const ResultRow& row, int column) const {
        const QVariant& value = v(row, column);
        return value.isNull() ? QString() : value.toString();
    }

    // Writes texts down a column from `row`; a blank text leaves its cell empty.
    void putLines(int col, int row, const QStringList& texts) {
        // A skipped text still uses up its row, so the texts after it keep their fixed places
        // beside the labels.
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (!texts[i].trimmed().isEmpty()) m_sheet.set(col, row + int(i), texts[i]);
    }

    // Fills one block from its first row r. Results must come sorted by key, because a tie is
    // found only by comparing a row with the one before it.
    void places(const std::vector<ResultRow>& results, BlockKind block, int r) {
        std::optional<qint32> previous;
        int tiePlace = 1;
        // The list stops at the chosen number of places, even when the next row ties with the last
        // one shown.
        for (int p = 1; p <= m_sel.places && size_t(p) <= results.size(); ++p) {
            const ResultRow& row = results[size_t(p - 1)];
            QString tie;
            if (previous && *previous == row.key) {
                // For keys 100, 100, 200 the second row gets "(同1位)", while the first gets no tie
                // text. The third starts again with tiePlace 3, so a later tie with it would read
                // "(同3位)".
                tie = QStringLiteral("(同%1位)").arg(tiePlace);
            } else {
                previous = row.key;
                tiePlace = p;
            }
            // Any "#" in the stored time is shown as 0.
            const QString time = funReplace(s(row, kGoal), QStringLiteral("#"), QStringLiteral("0")).trimmed();
            const QString mark = recordMark(s(row, kMark)) + tie;
            const QString split = s(row, kSplit);
            const QString splitMark = recordMark(s(row, kSplitMark));
            const bool splitRecord = !s(row, kSplitMark).trimmed().isEmpty();
            // Place 1 takes columns 2 and 3, place 2 takes 4 and 5. The sheet has 21 columns, so
            // place 10 (20 and 21) is the last that fits.
            const int main = 2 * p, side = 2 * p + 1;
            if (block == BlockKind::Relay) {
                QStringList names, notes;
                for (int n = 1; n <= 4; ++n) {
                    const QString leg = s(row, legColumn(n, 0)).trimmed();
                    names << leg;
                    // A null name means the leg matched no swimmer, so it gets no note.
                    notes << (v(row, legColumn(n, 0)).isNull()
                                  ? QString()
                                  : m_note.swimmer(v(row, legColumn(n, 1)),
                                                   v(row, legColumn(n, 2)),
                                                   v(row, legColumn(n, 3))));
                }
                // The team stands in r, the legs in r + 1 to r + 4, then time, mark, split and
                // split mark in r + 5 to r + 8. The labels "Fin." and "1st." below depend on these
                // offsets.
                putLines(main, r, QStringList{s(row, kTeamName).trimmed()} + names +
                                      QStringList{time, mark, split, splitMark});
                putLines(side, r, QStringList{m_note.team(v(row, kSchool2))} + notes);
                m_sheet.set(side, r + 5, QStringLiteral("Fin."));
                m_sheet.set(side, r + 7, QStringLiteral("1st."));
                if (splitRecord) m_sheet.set(side, r + 8, QStringLiteral("1st."));
                continue;
            }
            QStringList lines{s(row, kName).trimmed(), s(row, kAffiliation).trimmed(), time, mark};
            if (block == BlockKind::Long) {
                // The split goes to r + 4 and its mark to r + 5, level with the "800" labels; the
                // second label appears only when there is a split mark.
                lines << split << splitMark;
                m_sheet.set(side, r + 2, QStringLiteral("Fin."));
                m_sheet.set(side, r + 4, QStringLiteral("800"));
                if (splitRecord) m_sheet.set(side, r + 5, QStringLiteral("800"));
            }
            putLines(main, r, lines);
            const QString note = m_note.swimmer(v(row, kSchool1), v(row, kGrade),
                                                v(row, kBirth));
            if (!note.isEmpty()) m_sheet.set(side, r, note);
        }
    }

    int m_sex;
    const ResultsListSelection& m_sel;
    const GameSetting& m_gs;
    SchoolNote m_note;
    BuiltSheet m_sheet{21};
    // Row 0 is left for the captions, so blocks start at row 1.
    int m_nextRow = 1;
    // Is 0 only before the first block; each later page starts at 1.
    int m_pageRows = 0;
    int m_lastRead = 0;                                   // rows the last results read gave
    QHash<QString, std::optional<int>> m_strokeTables;   // mt1100.iTable by stroke
    struct LimitedSql {
        QString events, sql;
    };
    LimitedSql m_resultsSql[2][2];  // by relay line, by legs read
};

}  // namespace

QString resultsPrintMode(int schoolOption) {
    switch (schoolOption) {
    case 1: return QStringLiteral("学校・学年印字");
    // The blanks bring the shorter labels to the width of the first: four wide characters and six
    // blanks equal seven wide characters.
    case 2: return QStringLiteral("学年印字      ");
    case 3: return QStringLiteral("年齢印字      ");
    default: return QString();
    }
}

QString funCircledNumber(int n) {
    static const char16_t* const kCircled[] = {u"①", u"②", u"③", u"④", u"⑤", u"⑥"};
    // Under school option 2, a grade above 6 therefore prints no note.
    return n >= 1 && n <= 6 ? QString::fromUtf16(kCircled[n - 1]) : QString();
}

BuiltSheet buildResultsSheet(int sex, const ResultsListSelection& selection, const GameSetting& settings) {
    BuiltSheet failed(21);
    // Declared here so that it outlives the builder, which only refers to it.
    SchoolTypes types;
    try {
        types = readSchoolTypes();
    } catch (const DbError& e) {
        // When the school types cannot be read, the result is still a built sheet with one page
        // end, but it has no blocks and carries the message.
        failed.built = true;
        failed.error = QStringLiteral("[Set_seiseki:%1]%2").arg(e.number()).arg(e.description());
        failed.pageEnds.push_back(failed.rowCount());
        return failed;
    }
    return SheetBuilder(sex, selection, settings, types).build();
}
