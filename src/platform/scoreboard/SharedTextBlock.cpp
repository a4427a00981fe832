/*
 * Passes text between processes in named shared memory. createBlock() keeps the memory attached
 * through a table of handles, while writeBlock() and readBlock() attach by name for one call and
 * copy under the segment's own lock. One mutex guards the scope, the handle table and the handle
 * counter within this process.
 */
#include "platform/scoreboard/SharedTextBlock.h"

#include <QHash>
#include <QMutex>
#include <QSharedMemory>
#include <cstring>
#include <memory>

namespace scoreboard {

namespace {

QMutex& lock() {
    static QMutex m;
    return m;
}
QString& scopeText() {
    static QString s;
    return s;
}
QHash<qint32, std::shared_ptr<QSharedMemory>>& blocks() {
    static QHash<qint32, std::shared_ptr<QSharedMemory>> table;
    return table;
}
qint32 nextHandle = 1;

QString keyOf(const QString& name) { return QStringLiteral("miora-sb-") + scope() + QLatin1Char('-') + name; }

}  // namespace

void setScope(const QString& s) {
    QMutexLocker guard(&lock());
    scopeText() = s;
}

QString scope() {
    QMutexLocker guard(&lock());
    return scopeText();
}

qint32 createBlock(const QString& name, qsizetype size) {
    // The key is built before the mutex is taken: keyOf() calls scope(), which locks the same
    // non-recursive mutex and would deadlock under it.
    auto block = std::make_shared<QSharedMemory>(keyOf(name));
    if (!block->create(size > 0 ? size : 1)) return 0;
    block->lock();
    // Zeroed so that a read before the first write meets a NUL at once and gives empty text.
    std::memset(block->data(), 0, static_cast<size_t>(block->size()));
    block->unlock();
    QMutexLocker guard(&lock());
    const qint32 handle = nextHandle++;
    blocks().insert(handle, block);
    return handle;
}

void closeBlock(qint32 handle) {
    QMutexLocker guard(&lock());
    blocks().remove(handle);
}

bool writeBlock(const QString& name, const QByteArray& bytes) {
    QSharedMemory block(keyOf(name));
    if (!block.attach()) return false;
    // The NUL needs a byte too: a size() of 10 takes at most 9 bytes.
    if (bytes.size() + 1 > block.size()) return false;
    block.lock();
    std::memcpy(block.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    static_cast<char*>(block.data())[bytes.size()] = '\0';
    block.unlock();
    return true;
}

QByteArray readBlock(const QString& name, bool* found) {
    QSharedMemory block(keyOf(name));
    if (!block.attach(QSharedMemory::ReadOnly)) {
        if (found) *found = false;
        return {};
    }
    if (found) *found = true;
    block.lock();
    const char* data = static_cast<const char*>(block.constData());
    const qsizetype length = qstrnlen(data, static_cast<size_t>(block.size()));
    QByteArray text(data, length);
    block.unlock();
    return text;
}

}  // namespace scoreboard
