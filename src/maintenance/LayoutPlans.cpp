/*
 * Works out, for one listed table and one direction, which target columns are written, by what SQL
 * over the source row s, and which source values decide whether a row is stored. Both plan
 * functions walk the listed columns in order and hand them to a rule that feeds a PlanBuilder,
 * whose take() closes the plan for LayoutCopy::copy to run. The builder asks LayoutCopy what the
 * source really has, so the same list can give different plans for different files. The order of
 * the list matters, since the laps are written at the last lap column.
 */
#include "maintenance/LayoutPlans.h"

#include <QSet>

#include "common/MeetSchema.h"
#include "platform/db/Database.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/Recordset.h"

namespace {

const QString kRecordMaster = QStringLiteral("記録マスター");
const QString kSwimmers = QStringLiteral("選手マスター");
const QString kProgramme = QStringLiteral("プログラム");
const QString kMeetSettings = QStringLiteral("大会設定");
const QStringList kLapColumns = {QStringLiteral("ラップ１"), QStringLiteral("ラップ２"), QStringLiteral("ラップ３")};
const QStringList kTimeColumns = {QStringLiteral("ゴール"), QStringLiteral("中間記録"), QStringLiteral("エントリータイム"),
                                  QStringLiteral("予選タイム")};

bool same(const QString& a, const QString& b) { return foldIdentifier(a) == foldIdentifier(b); }

bool isOneOf(const QString& name, const QStringList& names) {
    for (const QString& n : names)
        if (same(name, n)) return true;
    return false;
}

bool isKeyColumn(const QString& column) {
    return same(column, QStringLiteral("UID")) || same(column, QStringLiteral("lUID"));
}

// Builds a plan column by column.
class PlanBuilder {
public:
    PlanBuilder(LayoutCopy& copy, const ListedTable& table) : m_copy(copy), m_table(table.name) {
        m_plan.table = table.name;
    }

    // The source's value of a column: s."column", or "" when the source row lacks it.
    QString source(const QString& column) { return m_copy.sourceValue(m_table, column); }

    // The source's own value of the listed column decides, with the others, whether the
    // row is stored; a column the source lacks makes every row count.
    void test(const QString& column) {
        const QString value = source(column);
        if (value.isEmpty())
            m_everyRow = true;
        else
            m_plan.tested << value;
    }
    void write(const QString& column, const QString& expression) { m_plan.columns.append({column, expression}); }
    // A column whose rule needs a source value the row lacks: it keeps the target's default.
    void lacking(const QString& column) { m_plan.missing << column; }

    // The column unchanged.
    void plain(const QString& column) {
        const QString value = source(column);
        // Leaving the column out of the statement is what lets the target's default apply; writing
        // NULL instead would override it.
        if (value.isEmpty()) {
            lacking(column);
            m_everyRow = true;
            return;
        }
        write(column, value);
        m_plan.tested << value;
    }

    // The three lap columns converted together (the list names them in order; the rule
    // runs at the third): each column takes its 180 characters of the row's converted laps.
    void laps(int mode, const QStringList& listed, int poolLength) {
        // A lap column the source lacks is passed as NULL, so the other two are still converted in
        // their places. The three calls for a row differ only in the last argument, 1 to 3, which
        // lets miora_lap convert the text once and hand out its parts. The table name is an SQL
        // string literal here, hence the doubled quotes.
        QStringList parts;
        for (const QString& column : listed) {
            const QString value = source(column);
            parts << (value.isEmpty() ? QStringLiteral("NULL") : value);
        }
        for (int k = 0; k < listed.size(); ++k)
            write(listed[k], QStringLiteral("miora_lap(%1, '%2', s.rowid, %3, %4, %5)")
                                 .arg(mode)
                                 .arg(QString(m_table).replace(QLatin1Char('\''), QStringLiteral("''")))
                                 .arg(parts.join(QStringLiteral(", ")))
                                 .arg(poolLength)
                                 .arg(k + 1));
    }

    CopyPlan take() {
        // One column that cannot be tested makes the whole test void, and an empty list stores
        // every row. Clearing waits until here because columns handled after that one may still
        // add their values.
        if (m_everyRow) m_plan.tested.clear();
        return m_plan;
    }
    CopyPlan& plan() { return m_plan; }

private:
    LayoutCopy& m_copy;
    QString m_table;
    CopyPlan m_plan;
    bool m_everyRow = false;
};

// The lap columns of the list in its order; empty unless all three are listed.
QStringList listedLaps(const QStringList& columns) {
    QStringList laps;
    for (const QString& c : columns)
        if (isOneOf(c, kLapColumns)) laps << c;
    // With fewer than three lap columns listed the result is empty, and the callers then copy
    // those columns unchanged, because the conversion works on the joined text of all three.
    return laps.size() == kLapColumns.size() ? laps : QStringList();
}

// The lap rule: nothing at the first two lap columns, all three at the third.
void lapRule(PlanBuilder& b, const QString& column, const QStringList& laps, int mode, int poolLength) {
    // A missing lap column is reported as lacking and is still written at the third column, from
    // the converted text in which it counts as blanks.
    if (b.source(column).isEmpty()) b.lacking(column);
    b.test(column);
    // The third column is the last in the list's order, whatever its name. Writing at each lap
    // column would put all three into the INSERT three times.
    if (same(column, laps.last())) b.laps(mode, laps, poolLength);
}

// The order of the branches matters. UID of 記録マスター and プログラム takes the row's 競技番号, so a row of
// event 12 gets UID 12, and must be caught before the general key branch, which would give it a
// running number. That running number counts only rows that pass the plan's test, so skipped rows
// leave no gap, and the key itself is not tested.
void oldestLayoutRule(PlanBuilder& b, const QString& table, const QString& column, const QStringList& laps,
                      int poolLength) {
    const bool records = same(table, kRecordMaster);
    const bool programme = same(table, kProgramme);
    if ((records || programme) && same(column, QStringLiteral("UID"))) {
        const QString event = b.source(QStringLiteral("競技番号"));
        if (event.isEmpty())
            b.lacking(column);
        else
            b.write(column, event);
        b.test(column);
    } else if (records && !laps.isEmpty() && isOneOf(column, laps)) {
        lapRule(b, column, laps, 1, poolLength);
    } else if (records && isOneOf(column, kTimeColumns)) {
        const QString value = b.source(column);
        if (value.isEmpty())
            b.lacking(column);
        else
            b.write(column, QStringLiteral("miora_time4(%1)").arg(value));
        b.test(column);
    } else if (same(table, kSwimmers) && same(column, QStringLiteral("登録団体"))) {
        // The value comes from 日水連コード, cut or filled to five bytes, while the row test below still
        // looks at 登録団体 itself; a source without that column therefore has all its swimmers
        // stored.
        const QString code = b.source(QStringLiteral("日水連コード"));
        if (code.isEmpty())
            b.lacking(column);
        else
            b.write(column, QStringLiteral("miora_bytes(%1, 5)").arg(code));
        b.test(column);
    } else if (programme && (same(column, QStringLiteral("競技面")) || same(column, QStringLiteral("午前午後")))) {
        // Codes the programme knows (0 none, 1, 2) are kept; anything else becomes 0.
        const QString value = b.source(column);
        // A code of 2 stays 2, while 5 becomes 0, and so does Null, since NULL IN (...) is not
        // true and falls to ELSE. A source without the column gets a written 0, not the target's
        // default.
        b.write(column, value.isEmpty() ? QStringLiteral("0")
                                        : QStringLiteral("CASE WHEN %1 IN (0, 1, 2) THEN %1 ELSE 0 END").arg(value));
        b.test(column);
    } else if (isKeyColumn(column)) {
        // Numbered 1, 2, 3 … in stored order, across the blocks of the copy.
        b.write(column, QStringLiteral("?3 + ROW_NUMBER() OVER (ORDER BY s.rowid)"));
    } else {
        b.plain(column);
    }
}

// The Ver4.6 layout's meet settings take no Null: a text becomes "", a number the
// column's default.
void meetSettingRule(PlanBuilder& b, const QString& column) {
    // The type and the default come from the program's own schema, not from either file; a column
    // unknown there is treated as neither text nor having a default.
    const schema::Table* table = schema::findTable(kMeetSettings);
    const schema::Column* def = table ? table->column(column) : nullptr;
    const bool text = def && (def->type == schema::ColumnType::Text || def->type == schema::ColumnType::Memo);
    const QString value = b.source(column);
    b.test(column);
    if (value.isEmpty()) {
        // Only a text is written for a column the source lacks. A number is left out of the plan
        // and keeps the target's default, and unlike in plain() it is not reported as missing.
        if (text) b.write(column, QStringLiteral("''"));
        return;
    }
    if (text) {
        b.write(column, QStringLiteral("COALESCE(%1, '')").arg(value));
    } else if (def && !def->defaultValue.isNull()) {
        const QVariant d = def->defaultValue;
        // A Bool variant would turn into the word true or false, so it is written as 1 or 0: a
        // default of true gives COALESCE(s."x", 1).
        const QString literal = d.typeId() == QMetaType::Bool ? QString::number(d.toBool() ? 1 : 0) : d.toString();
        b.write(column, QStringLiteral("COALESCE(%1, %2)").arg(value, literal));
    } else {
        b.write(column, value);
    }
}

}  // namespace

// Without a rollback journal a failed or interrupted write cannot be undone, and without syncing a
// power loss can damage the file. Both settings suit only a work file that can be thrown away and
// built again, not the meet itself.
void prepareWorkFile(Database& target) {
    target.Execute(QStringLiteral("PRAGMA journal_mode=OFF"));
    target.Execute(QStringLiteral("PRAGMA synchronous=OFF"));
}

// The map is empty both when the table is missing and when it has no rows. Its keys are the field
// names as the recordset gives them, and a lookup in it is exact, without the folding used
// elsewhere here.
QVariantMap firstRowOf(Database& db, const QString& table) {
    QVariantMap row;
    if (!db.TableExists(table)) return row;
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(quoteIdentifier(table)),
                                    dbOpenSnapshot);
    if (!rs.Eof())
        for (int i = 0; i < rs.FieldCount(); ++i) row.insert(rs.Fields(i).Name(), rs.Fields(i).Value());
    rs.Close();
    return row;
}

// Entries read "table" for a missing table and "table,column" for a missing column; an empty
// result means that the target can take everything listed.
QString lackingInTarget(LayoutCopy& copy, const QList<ListedTable>& tables, bool olderLayout) {
    QStringList lacking;
    for (const ListedTable& t : tables) {
        const QStringList present = copy.targetColumns(t.name);
        if (present.isEmpty()) {
            lacking << t.name;
            continue;
        }
        QSet<QString> folded;
        for (const QString& p : present) folded.insert(foldIdentifier(p));
        // The older layout's columns must stand first in the list: with oldCount 3 and five
        // columns, only the first three are looked for.
        const QStringList listed = olderLayout ? t.columns.mid(0, t.oldCount) : t.columns;
        for (const QString& column : listed)
            if (!folded.contains(foldIdentifier(column))) lacking << t.name + QLatin1Char(',') + column;
    }
    return lacking.join(QStringLiteral("、"));
}

CopyPlan upgradePlan(LayoutCopy& copy, const ListedTable& table, int kind, int poolLength) {
    PlanBuilder b(copy, table);
    // Tables that do not keep template rows stay at Into::Rows, which adds to whatever is there;
    // the plan itself empties nothing.
    if (table.keepTemplateRows)
        b.plan().into = same(table.name, kMeetSettings) ? CopyPlan::Into::FirstRow : CopyPlan::Into::KeptRows;
    const QStringList laps = same(table.name, kRecordMaster) ? listedLaps(table.columns) : QStringList();
    for (const QString& column : table.columns) {
        // Kind 2 copies each column unchanged and so also tests the keys; every other kind goes
        // through the conversions.
        if (kind == 2)
            b.plain(column);
        else
            oldestLayoutRule(b, table.name, column, laps, poolLength);
    }
    return b.take();
}

CopyPlan exportPlan(LayoutCopy& copy, const ListedTable& table, int poolLength) {
    PlanBuilder b(copy, table);
    const bool records = same(table.name, kRecordMaster);
    const QStringList columns = table.columns.mid(0, table.oldCount);
    const QStringList laps = records ? listedLaps(columns) : QStringList();
    for (const QString& column : columns) {
        // A skipped key is neither written, tested nor reported, so it cannot by itself cause a
        // row to be stored. In 記録マスター only UID is skipped, and a listed lUID goes over unchanged.
        if (isKeyColumn(column) && !records) continue;
        if (records && same(column, QStringLiteral("UID"))) continue;
        if (same(table.name, kMeetSettings))
            meetSettingRule(b, column);
        else if (!laps.isEmpty() && isOneOf(column, laps))
            lapRule(b, column, laps, 0, poolLength);
        else
            b.plain(column);
    }
    // The mode stays Into::Rows for 大会設定 as well, so its rows are inserted and not merged into an
    // existing first row as in the upgrade.
    return b.take();
}
