#pragma once
// A file written whole: its bytes go to a temporary file beside the target, which takes
// the target's name only when every byte has reached the medium. A failure, or a writer
// that gives up, leaves the target as it was and nothing of the temporary file behind.
//
// Every end goes through commit(), which flushes and checks the flush before the rename:
// on a full disk the bytes still buffered are lost, and renaming then would put a cut
// file in the target's place.
#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

class WholeFile {
public:
    explicit WholeFile(const QString& path);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // May be tried again after a failure.
    bool open();
    // All of the bytes, or false (and every later write and the commit false as well).
    bool write(const QByteArray& bytes);
    bool write(const char* data, qint64 size);
    // What was written through to the medium, so that its free room counts it.
    bool flush();
    // Flushed, checked, and renamed over the target. False after any failure.
    bool commit();
    // Gives the file up: the target stays as it was.
    void cancel();

    // The file as a device, for a writer that streams into it itself (a PDF writer, a
    // copy in blocks); its failures count as this file's.
    QIODevice& device() { return m_file; }
    // The file's error state, for a caller that names the failure.
    const QFileDevice& file() const { return m_file; }
    QString errorString() const { return m_file.errorString(); }
    QString fileName() const { return m_file.fileName(); }

private:
    bool failed();

    QSaveFile m_file;
    bool m_failed = false;
};

// Writes the bytes as the whole file `path` (see WholeFile). False, with the reason in
// *error when given, when the file could not be written; the target is then unchanged.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
