/*
 * Loads, checks and saves the grid of one event's unit points, which the operator can correct by
 * hand. readEventPointLines fills each line with its shown texts and, in stored, the raw column
 * values; funCheckUnitCode tests a typed code; saveEventPointLines pairs the grid's lines with the
 * loaded ones by unit code and hands each pair to GuardedSave, which gets writeLine as the
 * callback that writes the chosen columns. Points, counts and stored values share the order of
 * lineFields, and reading and saving share viewFilter, so a save looks for its rows inside the
 * same view.
 */
#include "points/EventPointGrid.h"

#include "common/BodyNames.h"
#include "common/MsgBox.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "points/PointMessages.h"
#include "points/PointTables.h"
#include "points/PointValue.h"
#include "points/UnitCode.h"
#include "meet/GuardedSave.h"

namespace {

QString countColumn(int k) {
    return QStringLiteral("FLDNo%1").arg(k, 2, 10, QLatin1Char('0'));
}

// The condition of the view's rows and its values.
QString viewFilter(const PointGridView& view, QVariantList& values) {
    // Values are appended in the order of the ? marks, so a new condition must add both together.
    // Class 0 sets no class condition, while -1 does set one, so that a view with no class chosen
    // is not taken for all classes.
    QString where = QStringLiteral("FLDA = ? AND FLDB = ?");
    values << view.eventNo << view.key;
    if (view.mixed) {
        where += QStringLiteral(" AND FLDSex = ?");
        values << QString::number(view.viewSex);
    }
    if (view.classMixing && view.viewClass != 0) {
        where += QStringLiteral(" AND FLDD = ?");
        values << view.viewClass;
    }
    return where;
}

// Blank counts as 0, but text that is no whole number, or is outside 0 to 32767, gives nothing:
// 40000 is refused, not cut down.
std::optional<qint32> countValue(const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    const auto v = wholeNumberValue(text);
    if (!v || *v < 0 || *v > 32767) return std::nullopt;
    return qint32(*v);
}

// The fields a line writes: its points and its ten counts, named as the grid heads them.
QList<SavedField> lineFields() {
    // Index 0 is the points and index k the count of place k; lineValues and writeLine rely on
    // these places.
    QList<SavedField> fields{{QStringLiteral("FLDE"), ShownAs::Value, QStringLiteral("ポイント")}};
    for (int k = 1; k <= 10; ++k)
        fields << SavedField{countColumn(k), ShownAs::Value, QString::number(k) + QStringLiteral("位")};
    return fields;
}

// A line in the stored form, in the order of lineFields: the points as one decimal
// (empty for none), the counts as whole numbers.
QVariantList lineValues(const PointGridLine& line) {
    // Text that does not read as points is passed on as it stands. Shown lines have been through
    // checkPointLines, but a loaded line is converted here too and may hold such text.
    const std::optional<qint64> tenths = typedPointTenths(line.points);
    QVariantList values{line.points.trimmed().isEmpty() ? QString() : tenths ? funPointText(*tenths) : line.points};
    for (const QString& count : line.counts) values << countValue(count).value_or(0);
    return values;
}

// Writes the fields `fields` of a line (every field of a line to add) with what goes
// with them: the relay points with the points, the placings with the counts (those
// beyond place 10 that the calculation counted stay), and a new line's keys.
void writeLine(const PointGridView& view, const QString& where, const QVariantList& whereValues,
               const QString& unit, const QVariantList& values, const QStringList& fields, bool stored) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM SWRSTN WHERE ") + where, whereValues,
                                         dbOpenDynaset);
    qint32 beyondTen = 0;
    std::array<qint32, 10> counts{};
    // A row that was stored but is gone by now is added anew with its keys, just like a new line.
    if (!stored || rs.Eof()) {
        rs.AddNew();
        rs.setValue(QStringLiteral("FLDA"), view.eventNo);
        rs.setValue(QStringLiteral("FLDB"), view.key);
        rs.setValue(QStringLiteral("FLDC"), unit);
        rs.setValue(QStringLiteral("FLDD"), view.classMixing ? view.viewClass : view.eventClass);
        rs.setValue(QStringLiteral("FLDSex"), view.sexText());
    } else {
        qint32 counted = 0;
        for (int k = 1; k <= 10; ++k) {
            counts[size_t(k - 1)] = rs.value(countColumn(k)).toInt();
            counted += counts[size_t(k - 1)];
        }
        // FLDNyu also covers placings beyond tenth, which have no column. With FLDNyu 14 and
        // counts adding up to 12, 2 are beyond ten; raising one count by 1 then writes 13 + 2 =
        // 15. The max keeps a total smaller than its counts from taking placings away.
        beyondTen = std::max(0, rs.value(QStringLiteral("FLDNyu")).toInt() - counted);
        rs.Edit();
    }
    const QList<SavedField> all = lineFields();
    if (fields.contains(all[0].column)) {
        rs.setValue(QStringLiteral("FLDE"), values[0]);
        rs.setValue(QStringLiteral("FLDRelay"), view.relay ? values[0] : QVariant(QString()));
    }
    bool countsWritten = false;
    for (int k = 1; k <= 10; ++k) {
        if (!fields.contains(all[k].column)) continue;
        counts[size_t(k - 1)] = values[k].toInt();
        rs.setValue(countColumn(k), values[k]);
        countsWritten = true;
    }
    if (countsWritten) {
        qint32 sum = beyondTen;
        for (qint32 c : counts) sum += c;
        rs.setValue(QStringLiteral("FLDNyu"), sum);
    }
    rs.Update();
}

}  // namespace

QString PointGridView::sexText() const {
    if (mixed) return QString::number(viewSex);
    if (eventSex == 1 || eventSex == 2) return QString::number(eventSex);
    return QStringLiteral("0");
}

std::vector<PointGridLine> readEventPointLines(const PointGridView& view) {
    QVariantList values;
    const QString sql = QStringLiteral("SELECT * FROM SWRSTN WHERE ") + viewFilter(view, values) +
                        QStringLiteral(" ORDER BY FLDE DESC");
    std::vector<PointGridLine> lines;
    Recordset rs = gdbMain.OpenRecordset(sql, values, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        PointGridLine line;
        line.unit = unitCodeText(rs.value(QStringLiteral("FLDC")).toString());
        const QVariant points = rs.value(QStringLiteral("FLDE"));
        line.points = points.isNull() ? QString(6, QLatin1Char(' ')) : funStrLeftB(points.toString(), 6);
        for (int k = 1; k <= 10; ++k) line.counts[size_t(k - 1)] = QString::number(rs.value(countColumn(k)).toInt());
        // The raw values are kept beside the shown texts, since points cut to six bytes may no
        // longer equal what the database holds when the save compares them.
        for (const SavedField& field : lineFields()) line.stored << rs.value(field.column);
        lines.push_back(line);
    }
    return lines;
}

QString funGetShozokuName(qint32 number) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 所属名 FROM 所属 WHERE 所属番号 = ?"), {number},
                                         dbOpenSnapshot);
    if (rs.RecordCount() != 1) return QString();
    return funMidB(rs.value(QStringLiteral("所属名")).toString(), 1, 20);
}

std::optional<QString> pointUnitName(qint16 countingCode, const QString& unit) {
    const qint32 number = funCLng(unit);
    const auto cut = [](const std::optional<QString>& name) -> std::optional<QString> {
        if (!name) return std::nullopt;
        return funMidB(*name, 1, 20);
    };
    switch (countingCode) {
    case kCountMemberBody: return cut(funGetKamei(number));
    case kCountAffiliation: return funGetShozokuName(number);
    case kCountRegionalBody: return cut(funGetDantai(number));
    case kCountSearchCode: return unit;
    default: return QString();
    }
}

CheckedUnit funCheckUnitCode(qint16 countingCode, const QString& typed, const std::vector<QString>& others) {
    CheckedUnit out;
    QString code = typed;
    bool duplicate = false;
    if (countingCode == kCountSearchCode) {
        for (const QString& other : others)
            if (!other.trimmed().isEmpty() && unitCodeText(other) == unitCodeText(typed)) duplicate = true;
    } else {
        const qint32 value = funStrToLng(typed);
        // rightJustified pads but does not shorten: in a field of 5, say, 12 becomes three blanks
        // and 12, while 123456 keeps its six characters and is refused below.
        code = QString::number(value).rightJustified(unitFieldWidth(countingCode), QLatin1Char(' '));
        if (code.size() > unitFieldWidth(countingCode)) {
            out.refusal = QStringLiteral("データがありません。");
            return out;
        }
        for (const QString& other : others)
            if (!other.trimmed().isEmpty() && funCLng(other) == value) duplicate = true;
    }
    out.code = unitCodeText(code);
    if (duplicate) {
        out.refusal = QStringLiteral("同じコードが存在します。");
        return out;
    }
    // Looked up after the duplicate test, which needs no database. A failed read sets only failed,
    // with no refusal, because its error has been shown already.
    const std::optional<QString> name = pointUnitName(countingCode, out.code);
    if (!name) {
        out.failed = true;
        return out;
    }
    out.name = *name;
    if (out.name.trimmed().isEmpty()) {
        out.name.clear();
        out.refusal = QStringLiteral("データがありません。");
    }
    return out;
}

QString checkPointLines(const std::vector<PointGridLine>& lines) {
    for (const PointGridLine& line : lines) {
        if (line.unit.trimmed().isEmpty()) continue;
        if (!typedPointTenths(line.points))
            return QStringLiteral("ポイントは0～9999.9で入力してください。（") + line.unit.trimmed() + QStringLiteral("）");
        for (const QString& count : line.counts)
            if (!countValue(count))
                return QStringLiteral("順位の人数は0～32767で入力してください。（") + line.unit.trimmed() +
                       QStringLiteral("）");
    }
    return QString();
}

bool saveEventPointLines(const PointGridView& view, std::vector<PointGridLine>& loaded,
                         const std::vector<PointGridLine>& lines, const QString& title) {
    const QString bad = checkPointLines(lines);
    if (!bad.isEmpty()) {
        MsgBox(bad, vbExclamation, title);
        return false;
    }
    // One row per unit loaded or shown; a line is known by its code, in any filling of it.
    const QList<SavedField> fields = lineFields();
    std::vector<const PointGridLine*> shown;  // by row of the save: the line the grid holds, if any
    GuardedSave save;
    save.holdMarks({kPointMark});
    // was and now together are a line to compare, now alone is a new line, and was alone is a line
    // gone from the grid, which leaves shown and write unset.
    const auto add = [&](const PointGridLine* was, const PointGridLine* now) {
        const QString unit = unitCodeText((was ? was : now)->unit);
        SavedRow row;
        row.table = QStringLiteral("SWRSTN");
        // RTRIM on both sides makes the padding of the code irrelevant. The unit is the last ?
        // mark, so its value has to follow those of viewFilter.
        row.where = viewFilter(view, row.whereValues) + QStringLiteral(" AND RTRIM(FLDC) = RTRIM(?)");
        row.whereValues << unit;
        row.name = unit.trimmed();
        row.fields = fields;
        if (was) row.loaded = was->stored;
        if (now) {
            row.shown = lineValues(*now);
            if (was) row.shownAtLoad = lineValues(*was);
            // Everything is captured by value because the write is kept for save.run, when row and
            // unit have gone out of scope.
            row.write = [view, where = row.where, whereValues = row.whereValues, unit, values = *row.shown](
                            const QStringList& written, bool stored) {
                writeLine(view, where, whereValues, unit, values, written, stored);
                return true;
            };
        }
        save.add(row);
        shown.push_back(now);
    };
    const auto find = [](const std::vector<PointGridLine>& in, const QString& unit) -> const PointGridLine* {
        for (const PointGridLine& line : in)
            if (unitCodeText(line.unit) == unit) return &line;
        return nullptr;
    };
    // A line whose code was changed goes in twice: its old code as gone from the grid, its new one
    // as a line to add.
    for (const PointGridLine& was : loaded) add(&was, find(lines, unitCodeText(was.unit)));
    for (const PointGridLine& now : lines)
        if (!now.unit.trimmed().isEmpty() && !find(loaded, unitCodeText(now.unit))) add(nullptr, &now);
    try {
        if (save.run() != GuardedSave::Saved) return false;
    } catch (const DbError& e) {
        showPointDbError(e, QStringLiteral("(対象：ポイント小計データ)"), title);
        return false;
    }
    // What the next save compares with: the lines the grid holds, as stored now.
    std::vector<PointGridLine> saved;
    // The row number in the save and the index in shown are the same, as add extends both
    // together; baselineAfter depends on it. loaded is replaced only after this loop, so a save
    // that failed or was declined leaves the old baseline for the next try.
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i]) continue;
        saved.push_back(*shown[i]);
        saved.back().stored = save.baselineAfter(int(i)).value_or(QVariantList());
    }
    loaded = std::move(saved);
    return true;
}
