#include "exchange/oldset/TransferStaging.h"

#include <QStringList>

#include "common/WorkDatabase.h"
#include "exchange/oldset/RowBatch.h"
#include "platform/db/Database.h"

#include <initializer_list>
#include <memory>

namespace {

const QString kOutTable = QStringLiteral("システム間出");
const QString kInTable = QStringLiteral("システム間入");
constexpr int kDataWidth = 255;

QByteArray padded(QByteArray bytes, int width) {
    if (bytes.size() < width) bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

// 255 blanks: the データ2 of a record of at most 255 bytes.
const QByteArray& blankData() {
    static const QByteArray blanks(kDataWidth, ' ');
    return blanks;
}

// A row of システム間入 as its record was staged: データ (the first 255 bytes, padded
// with blanks) followed by データ2. A record longer than 255 bytes is that already.
QByteArray restRow(const QByteArray& record) {
    return record.size() > kDataWidth ? record : padded(record, kDataWidth) + blankData();
}

// The rows of one staging table as this run staged them, by key (システム間入: the records
// as given, padded only when read), and the rows not yet written to it. TEMP.MDB is private to the terminal and both tables are made anew at
// the start of every run, so the table holds exactly these rows once they are written:
// what a run staged is read back from here, not from the file.
struct StagedTable {
    std::map<QString, QByteArray> rows;
    std::unique_ptr<RowBatch> unwritten;
    std::map<QString, QByteArray>::iterator last = rows.end();  // the row kept last

    // Keeps the row under its key (the later data for a key kept again). A file's records
    // come in key order: the place after the last row kept is tried first.
    void keep(const QString& key, QByteArray data) {
        if (last != rows.end() && last->first < key) {
            const auto next = std::next(last);
            if (next == rows.end() || key < next->first) {
                last = rows.emplace_hint(next, key, std::move(data));
                return;
            }
        }
        last = rows.insert_or_assign(key, std::move(data)).first;
    }
};

StagedTable& stagedOut() {
    static StagedTable table;
    return table;
}

StagedTable& stagedIn() {
    static StagedTable table;
    return table;
}

template <typename... Values>
void stage(StagedTable& table, const QString& head, const Values&... values) {
    if (!table.unwritten) table.unwritten = std::make_unique<RowBatch>(gdbTemp, head, int(sizeof...(Values)));
    table.unwritten->addRow(values...);
}

}  // namespace

void prepareTransferStaging() {
    for (StagedTable* table : {&stagedOut(), &stagedIn()}) {
        table->rows.clear();
        table->last = table->rows.end();
        table->unwritten.reset();
    }
    openWorkDatabase();
    recreateWorkTable(kOutTable);
    recreateWorkTable(kInTable);
}

void flushTransferStaging() {
    for (StagedTable* table : {&stagedOut(), &stagedIn()})
        if (table->unwritten) table->unwritten->flush();
}

namespace {

// A number right-aligned in `width` (never cut), as printf's "%<width>d" gives it, put
// at `at`; where it ends.
char* rightAligned(char* at, int number, int width) {
    char digits[16];
    int n = 0;
    unsigned value = number < 0 ? 0u - unsigned(number) : unsigned(number);
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (number < 0) digits[n++] = '-';
    for (int i = n; i < width; ++i) *at++ = ' ';
    while (n > 0) *at++ = digits[--n];
    return at;
}

// A key of a text and numbers right-aligned in their widths.
QString numberKey(const char* head, std::initializer_list<std::pair<int, int>> numbers, const char* tail = "") {
    char key[64];
    char* at = key;
    for (; *head; ++head) *at++ = *head;
    for (const auto& [number, width] : numbers) at = rightAligned(at, number, width);
    for (; *tail; ++tail) *at++ = *tail;
    return QString::fromLatin1(key, at - key);
}

}  // namespace

QString copySwimmerKey(int swimmerNumber) { return numberKey("CP", {{swimmerNumber, 5}}); }
QString copyTeamKey(int teamNumber) { return numberKey("TM", {{teamNumber, 4}}, " "); }
QString restKey(int kind, int recordNumber) { return numberKey("", {{kind, 2}, {recordNumber, 5}}); }
QString restKey(int kind, const QString& code) { return QStringLiteral("%1%2").arg(kind, 2).arg(code, 5); }

void subCopyStagePut(const QString& key, const QByteArray& data) {
    const QByteArray kept = data.left(kDataWidth);
    static const QString head = QStringLiteral("INSERT OR REPLACE INTO %1 (キー, データ)").arg(kOutTable);
    stage(stagedOut(), head, key, kept);
    stagedOut().keep(key, kept);
}

QByteArray copyStageGet(const QString& key) {
    const auto found = stagedOut().rows.find(key);
    return found == stagedOut().rows.end() ? QByteArray() : found->second;
}

std::vector<QByteArray> copyStageRows(const QString& prefix) {
    std::vector<QByteArray> rows;
    for (const auto& [key, data] : stagedOut().rows)
        if (key.startsWith(prefix)) rows.push_back(data);
    return rows;
}

const std::map<QString, QByteArray>& copyStagedRows() { return stagedOut().rows; }

std::vector<std::pair<QString, QByteArray>> restStageRows(int kind) {
    const QString prefix = QStringLiteral("%1").arg(kind, 2);
    std::vector<std::pair<QString, QByteArray>> rows;
    for (auto it = stagedIn().rows.lower_bound(prefix); it != stagedIn().rows.end() && it->first.startsWith(prefix); ++it)
        rows.emplace_back(it->first, restRow(it->second));
    return rows;
}

void subRestStageAdd(const QString& key, const QByteArray& record) {
    // A record of exactly 255 bytes is its own データ, and most records have no データ2:
    // those share their bytes rather than copy them.
    const QByteArray data = record.size() == kDataWidth ? record : padded(record.left(kDataWidth), kDataWidth);
    const QByteArray data2 = record.size() > kDataWidth ? record.mid(kDataWidth) : blankData();
    static const QString head = QStringLiteral("INSERT OR REPLACE INTO %1 (キー, データ, データ2)").arg(kInTable);
    stage(stagedIn(), head, key, data, data2);
    stagedIn().keep(key, record);
}

QByteArray funRestStageGet(const QString& key) {
    const auto found = stagedIn().rows.find(key);
    return padded(found == stagedIn().rows.end() ? QByteArray() : found->second.left(kDataWidth), 256);
}

QByteArray restStageGet2(const QString& key) {
    const auto found = stagedIn().rows.find(key);
    return found == stagedIn().rows.end() || found->second.size() <= kDataWidth ? blankData()
                                                                                 : found->second.mid(kDataWidth);
}

QStringList restStageKeys(int kind) {
    QStringList keys;
    for (const auto& [key, record] : restStageRows(kind)) keys << key;
    return keys;
}
