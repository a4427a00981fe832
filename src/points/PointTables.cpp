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

QString shownValue(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("0.0");
    return QString::number(double(pointTenths(v)) / 10.0, 'f', 1);
}

}  // namespace

QString pointTableItem(int number) {
    const QString no = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT FLDA, FLDV FROM SWPNT WHERE FLDA = ?"), {number},
                                         dbOpenSnapshot);
    if (rs.Eof()) return no;
    return no + QLatin1Char(' ') + rs.value(QStringLiteral("FLDV")).toString();
}

QStringList pointTableItems() {
    QStringList items;
    for (int n = 1; n <= kPointTableCount; ++n) items << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT FLDA, FLDV FROM SWPNT ORDER BY FLDA"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = rs.value(QStringLiteral("FLDA")).toInt();
        if (n >= 1 && n <= kPointTableCount)
            items[n - 1] += QLatin1Char(' ') + rs.value(QStringLiteral("FLDV")).toString();
    }
    return items;
}

PointTableEntry readPointTable(int number) {
    PointTableEntry entry;
    entry.values.fill(QStringLiteral("0.0"));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM SWPNT WHERE FLDA = ?"), {number}, dbOpenSnapshot);
    if (rs.Eof()) return entry;
    entry.stored = true;
    for (int k = 1; k <= kPointPlaces; ++k) entry.values[size_t(k - 1)] = shownValue(rs.value(placeColumn(k)));
    entry.title = rs.value(QStringLiteral("FLDV")).toString();
    return entry;
}

void writePointTable(int number, const std::array<QString, kPointPlaces>& values, const QString& title) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM SWPNT WHERE FLDA = ?"), {number}, dbOpenDynaset);
    if (rs.Eof()) {
        rs.AddNew();
        rs.setValue(QStringLiteral("FLDA"), number);
    } else {
        rs.Edit();
    }
    for (int k = 1; k <= kPointPlaces; ++k)
        rs.setValue(placeColumn(k), double(pointTenths(values[size_t(k - 1)])) / 10.0);
    rs.setValue(QStringLiteral("FLDV"), title);
    rs.Update();
    rs.Close();
}

std::optional<PointTable> funGetPointTable(int number) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM SWPNT WHERE FLDA = ?"), {number}, dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    PointTable table{};
    for (int k = 1; k <= kPointPlaces; ++k) table[size_t(k - 1)] = pointTenths(rs.value(placeColumn(k)));
    return table;
}

bool clearCalculatedPoints() {
    WriteMarkHold hold({kPointMark});
    if (!hold.taken()) return false;
    try {
        Transaction tx(gwsMain);
        gdbMain.Execute(QStringLiteral("DELETE FROM SWPTOT"));
        gdbMain.Execute(QStringLiteral("DELETE FROM SWRSTN"));
        gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 計算 = ?"), {false});
        tx.Commit();
        return true;
    } catch (const DbError& e) {
        showPointDbError(e, QStringLiteral("(対象：ポイント小計データ)"), QStringLiteral("ポイントクリア"));
        return false;
    }
}
