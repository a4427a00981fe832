#include "platform/file/WholeFile.h"

WholeFile::WholeFile(const QString& path) : m_file(path) {}

bool WholeFile::open() {
    m_failed = !m_file.open(QIODevice::WriteOnly);
    return !m_failed;
}

bool WholeFile::write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }

bool WholeFile::write(const char* data, qint64 size) {
    if (m_failed || !m_file.isOpen()) return false;
    return m_file.write(data, size) == size || failed();
}

bool WholeFile::flush() {
    if (m_failed || !m_file.isOpen()) return false;
    return m_file.flush() || failed();
}

bool WholeFile::commit() {
    // Not committed after a failed flush: the file is dropped when it goes out of scope,
    // and its error stays as the flush left it.
    return flush() && (m_file.commit() || failed());
}

void WholeFile::cancel() {
    m_failed = true;
    m_file.cancelWriting();
}

bool WholeFile::failed() {
    m_failed = true;
    return false;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    WholeFile file(path);
    if (file.open() && file.write(bytes) && file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}
