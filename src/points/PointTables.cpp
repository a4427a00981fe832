/*
 * Reads the point tables for the screen and for the calculation, and prepares a table's row for a
 * guarded save. pointTableFields sets the order of the columns, and both readPointTable and
 * pointTableRow address the stored row by that position. The screen side works on texts with one
 * decimal, the calculation side on whole tenths. clearCalculatedPoints stands apart: it empties
 * the calculated data and leaves the tables alone.
 */
#include "points/PointTables.h"

#include "common/MsgBox.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "points/PointMessages.h"
#include "points/PointValue.h"
#include "meet/WriteMarkHold.h"

namespace {

QString placeColumn(int place) {
    return QStringLiteral("FLD") + QChar(char16_t(u'A' + place));  // place 1 -> FLDB
}

// A null column shows the same text as a table without a row, and stored digits beyond the first
// decimal are not visible: 7.26 shows as 7.3.
QString shownValue(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("0.0");
    return QString::number(double(pointTenths(v)) / 10.0, 'f', 1);
}

const QString kTitleColumn = QStringLiteral("FLDV");

}  // namespace

const QList<SavedField>& pointTableFields() {
    static const QList<SavedField> fields = [] {
        QList<SavedField> f;
        // Place k lands at index k - 1 and the title at index kPointPlaces. Changing this order
        // would break every at() on a stored row below.
        for (int k = 1; k <= kPointPlaces; ++k) f << SavedField{placeColumn(k), ShownAs::Value, pointPlaceCaption(k)};
        f << SavedField{kTitleColumn, ShownAs::Value, QStringLiteral("名称")};
        return f;
    }();
    return fields;
}

QString pointPlaceCaption(int place) {
    // One full-width digit is built by its offset from the full-width zero, which works only for a
    // single digit; from 10 on the digits are plain.
    if (place < 10) return QString(QChar(char16_t(u'０' + place))) + QStringLiteral("位");
    return QString::number(place) + QStringLiteral("位");
}

QString pointTableItem(int number) {
    const QString no = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT FLDA, FLDV FROM SWPNT WHERE FLDA = ?"), {number},
                                         dbOpenSnapshot);
    if (rs.Eof()) return no;
    return no + QLatin1Char(' ') + rs.value(QStringLiteral("FLDV")).toString();
}

QStringList pointTableItems() {
    QStringList items;
    // Every number gets an item first, so that table n sits at index n - 1 even when some tables
    // have no row.
    for (int n = 1; n <= kPointTableCount; ++n) items << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT FLDA, FLDV FROM SWPNT ORDER BY FLDA"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = rs.value(QStringLiteral("FLDA")).toInt();
        // Guards the index: a stored number outside 1 to 99 is skipped.
        if (n >= 1 && n <= kPointTableCount)
            items[n - 1] += QLatin1Char(' ') + rs.value(QStringLiteral("FLDV")).toString();
    }
    return items;
}

PointTableEntry readPointTable(int number) {
    PointTableEntry entry;
    // Set before the query, so a missing row returns complete texts and an empty row member, by
    // which pointTableRow tells the two cases apart.
    entry.values.fill(QStringLiteral("0.0"));
    QStringList columns;
    for (const SavedField& field : pointTableFields()) columns << field.column;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                             QStringLiteral(" FROM SWPNT WHERE FLDA = ?"),
                                         {number}, dbOpenSnapshot);
    if (rs.Eof()) return entry;
    entry.row = rs.rowValues();
    for (int k = 1; k <= kPointPlaces; ++k) entry.values[size_t(k - 1)] = shownValue(entry.row->at(k - 1));
    entry.title = entry.row->at(kPointPlaces).toString();
    return entry;
}

bool pointTableChanged(const PointTableEntry& loaded, const std::array<QString, kPointPlaces>& values,
                       const QString& title) {
    return values != loaded.values || title != loaded.title;
}

SavedRow pointTableRow(int number, const PointTableEntry& loaded, const std::array<QString, kPointPlaces>& values,
                       const QString& title) {
    SavedRow row;
    row.table = QStringLiteral("SWPNT");
    row.where = QStringLiteral("FLDA = ?");
    row.whereValues = {number};
    row.newKey = {{QStringLiteral("FLDA"), number}};
    row.name = QStringLiteral("ﾎﾟｲﾝﾄﾃｰﾌﾞﾙ%1").arg(number, 2, 10, QLatin1Char('0'));
    row.fields = pointTableFields();
    row.loaded = loaded.row;
    const auto pointsOf = [](const QString& text) { return QVariant(double(pointTenths(text)) / 10.0); };
    QVariantList shown;
    for (int k = 1; k <= kPointPlaces; ++k) {
        const QString& text = values[size_t(k - 1)];
        // An untouched box passes on the stored value, not the text. A stored 7.26 shown as 7.3
        // thus stays 7.26, and a null stays null; writing the text back would alter columns nobody
        // edited.
        shown << (loaded.row && text == loaded.values[size_t(k - 1)] ? loaded.row->at(k - 1) : pointsOf(text));
    }
    shown << (loaded.row && title == loaded.title ? loaded.row->at(kPointPlaces) : QVariant(title));
    row.shown = shown;
    if (!loaded.row) {
        // What the screen showed for the table: what the operator changed is told by it.
        QVariantList atLoad;
        // Converted with the same pointsOf as the shown values, so an untouched text yields an
        // equal value on both sides.
        for (const QString& text : loaded.values) atLoad << pointsOf(text);
        atLoad << QVariant(loaded.title);
        row.shownAtLoad = atLoad;
        row.storedWhenMissing = true;
    }
    return row;
}

// Unlike readPointTable, this keeps a missing row apart from a table of zeros: the first gives
// nothing, the second twenty zeros.
std::optional<PointTable> funGetPointTable(int number) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM SWPNT WHERE FLDA = ?"), {number}, dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    PointTable table{};
    for (int k = 1; k <= kPointPlaces; ++k) table[size_t(k - 1)] = pointTenths(rs.value(placeColumn(k)));
    return table;
}

bool clearCalculatedPoints() {
    // The mark is taken before the transaction starts, and hold stays in scope until after the
    // commit.
    WriteMarkHold hold({kPointMark});
    if (!hold.taken()) return false;
    try {
        Transaction tx(gwsMain);
        gdbMain.Execute(QStringLiteral("DELETE FROM SWPTOT"));
        gdbMain.Execute(QStringLiteral("DELETE FROM SWRSTN"));
        // In the same transaction as the deletes, so no event stays marked as calculated once its
        // rows are gone.
        gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 計算 = ?"), {false});
        tx.Commit();
        return true;
    } catch (const DbError& e) {
        showPointDbError(e, QStringLiteral("(対象：ポイント小計データ)"), QStringLiteral("ポイントクリア"));
        return false;
    }
}
