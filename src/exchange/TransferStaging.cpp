/*
 * Keeps records under text keys in two tables of the work database, one for data going out and one
 * for data coming in. prepareTransferStaging must run first, as it opens that database and makes
 * both tables anew. Putting a key again replaces its row. Outgoing data are a single column cut at
 * 255 bytes; an incoming record is split over two columns, with byte 256 starting the second.
 */
#include "exchange/TransferStaging.h"

#include <QStringList>

#include "common/WorkDatabase.h"
#include "platform/db/Recordset.h"

namespace {

const QString kOutTable = QStringLiteral("システム間出");
const QString kInTable = QStringLiteral("システム間入");
constexpr int kDataWidth = 255;

// Only lengthens: bytes already at the width or beyond it come back unchanged.
QByteArray padded(QByteArray bytes, int width) {
    if (bytes.size() < width) bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

// The data are read back cast to bytes: the layer hands a text column's value over as
// a decoded text, which would not keep the record's bytes.
QString asBytes(const QString& column) { return QStringLiteral("CAST(%1 AS BLOB)").arg(column); }
QByteArray bytesOf(const QVariant& value) { return value.isNull() ? QByteArray() : value.toByteArray(); }

// One value for each column named, or an empty list when the key has no row. The names must be
// separated by a comma and one blank, as the split expects.
QVariantList rowOf(const QString& table, const QString& key, const QString& columns) {
    QStringList selected;
    const QStringList names = columns.split(QStringLiteral(", "));
    // A cast column needs a name to be read by, so they are called h0, h1 and so on in the order
    // asked for.
    for (const QString& name : names) selected << QStringLiteral("%1 AS h%2").arg(asBytes(name)).arg(selected.size());
    Recordset rs = gdbTemp.OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE キー = ?").arg(selected.join(QStringLiteral(", ")), table), {key},
        dbOpenSnapshot);
    QVariantList row;
    if (!rs.Eof())
        for (int i = 0; i < names.size(); ++i) row << rs.value(QStringLiteral("h%1").arg(i));
    rs.Close();
    return row;
}

}  // namespace

void prepareTransferStaging() {
    openWorkDatabase();
    recreateWorkTable(kOutTable);
    recreateWorkTable(kInTable);
}

// Numbers are set to the right of a fixed width: swimmer 12 gives "CP   12" and team 7 gives "TM
// 7 ", whose closing blank belongs to the key. Writing and reading must both build keys here, or
// the blanks will not match.
QString copySwimmerKey(int swimmerNumber) { return QStringLiteral("CP%1").arg(swimmerNumber, 5); }
QString copyTeamKey(int teamNumber) { return QStringLiteral("TM%1 ").arg(teamNumber, 4); }
QString restKey(int kind, int recordNumber) { return QStringLiteral("%1%2").arg(kind, 2).arg(recordNumber, 5); }
// The code is set to the right as a number is, so kind 3 with code "45" has the same key as with
// number 45: " 3   45".
QString restKey(int kind, const QString& code) { return QStringLiteral("%1%2").arg(kind, 2).arg(code, 5); }

void subCopyStagePut(const QString& key, const QByteArray& data) {
    gdbTemp.Execute(QStringLiteral("INSERT OR REPLACE INTO %1 (キー, データ) VALUES (?, ?)").arg(kOutTable),
                    {key, data.left(kDataWidth)});
}

// An empty result means that the key has no row or that its data are empty; the two cannot be told
// apart.
QByteArray copyStageGet(const QString& key) {
    const QVariantList row = rowOf(kOutTable, key, QStringLiteral("データ"));
    return row.isEmpty() ? QByteArray() : bytesOf(row[0]);
}

// The blanks before a number sort ahead of digits, so swimmer 12 comes before swimmer 100 in key
// order.
std::vector<QByteArray> copyStageRows(const QString& prefix) {
    Recordset rs = gdbTemp.OpenRecordset(
        QStringLiteral("SELECT %1 AS h FROM %2 WHERE キー LIKE ? ORDER BY キー").arg(asBytes(QStringLiteral("データ")), kOutTable), {prefix + '%'},
        dbOpenSnapshot);
    std::vector<QByteArray> rows;
    for (; !rs.Eof(); rs.MoveNext()) rows.push_back(bytesOf(rs.value(QStringLiteral("h"))));
    rs.Close();
    return rows;
}

// The query needs no order, since the map sorts by key itself.
std::map<QString, QByteArray> copyStageMap(const QString& prefix) {
    Recordset rs = gdbTemp.OpenRecordset(
        QStringLiteral("SELECT キー, %1 AS h FROM %2 WHERE キー LIKE ?").arg(asBytes(QStringLiteral("データ")), kOutTable), {prefix + '%'},
        dbOpenSnapshot);
    std::map<QString, QByteArray> rows;
    for (; !rs.Eof(); rs.MoveNext()) rows[rs.value(QStringLiteral("キー")).toString()] = bytesOf(rs.value(QStringLiteral("h")));
    rs.Close();
    return rows;
}

// The first column is filled up to 255 bytes before the second is added, so each byte stands where
// it did in the record. The kind takes two places in the pattern: kind 3 looks for " 3" and does
// not find the keys of kind 13.
std::vector<std::pair<QString, QByteArray>> restStageRows(int kind) {
    Recordset rs = gdbTemp.OpenRecordset(
        QStringLiteral("SELECT キー, %1 AS h, %2 AS h2 FROM %3 WHERE キー LIKE ? ORDER BY キー")
            .arg(asBytes(QStringLiteral("データ")), asBytes(QStringLiteral("データ2")), kInTable),
        {QStringLiteral("%1%").arg(kind, 2)}, dbOpenSnapshot);
    std::vector<std::pair<QString, QByteArray>> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.emplace_back(rs.value(QStringLiteral("キー")).toString(),
                          padded(bytesOf(rs.value(QStringLiteral("h"))), kDataWidth) + bytesOf(rs.value(QStringLiteral("h2"))));
    rs.Close();
    return rows;
}

// A record of 256 bytes leaves one byte for the second column; one of 255 or fewer gives it 255
// blanks.
void subRestStageAdd(const QString& key, const QByteArray& record) {
    const QByteArray data = padded(record.left(kDataWidth), kDataWidth);
    const QByteArray data2 = record.size() > kDataWidth ? record.mid(kDataWidth) : QByteArray(kDataWidth, ' ');
    gdbTemp.Execute(QStringLiteral("INSERT OR REPLACE INTO %1 (キー, データ, データ2) VALUES (?, ?, ?)").arg(kInTable),
                    {key, data, data2});
}

// Reads the first column only: its 255 bytes and one blank make up the 256. What the record held
// from byte 256 on comes from restStageGet2. A key without a row gives all blanks.
QByteArray funRestStageGet(const QString& key) {
    const QVariantList row = rowOf(kInTable, key, QStringLiteral("データ"));
    return padded(row.isEmpty() ? QByteArray() : bytesOf(row[0]).left(256), 256);
}

QByteArray restStageGet2(const QString& key) {
    const QVariantList row = rowOf(kInTable, key, QStringLiteral("データ2"));
    return row.isEmpty() ? QByteArray(kDataWidth, ' ') : bytesOf(row[0]);
}

QStringList restStageKeys(int kind) {
    Recordset rs = gdbTemp.OpenRecordset(
        QStringLiteral("SELECT キー FROM %1 WHERE キー LIKE ? ORDER BY キー").arg(kInTable),
        {QStringLiteral("%1%").arg(kind, 2)}, dbOpenSnapshot);
    QStringList keys;
    for (; !rs.Eof(); rs.MoveNext()) keys << rs.value(QStringLiteral("キー")).toString();
    rs.Close();
    return keys;
}
