#pragma once
// A file written whole: its bytes go to a temporary file beside the target, which takes
// the target's name only when every byte has reached the medium. A failure, or a writer
// that gives up, leaves the target as it was and nothing of the temporary file behind.
//
// Every end goes through commit(), which flushes and checks the flush before the rename:
// on a full disk the bytes still buffered are lost, and renaming then would put a cut
// file in the target's place.
//
// A file written under a name the operator chose (a save dialog, a folder the files of a
// job go to) is written under its ChosenFileName: it then never replaces a file that
// appeared under that name after the name was chosen, but takes the first free one of
// the name's other names, and fileName() tells which. A file written under a plain path
// (the program's own files) replaces whatever stands there.
//
// A file another process may clear away while it is written (a pending file of a backup
// set) is written with a WritingMark: its temporary file is marked as it is made, and
// the mark stays on the file, whatever name it takes, for as long as the caller keeps it.
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "platform/file/ChosenFileName.h"

class WritingMark;

class WholeFile {
public:
    // Replaces whatever stands at `path` when it is committed.
    explicit WholeFile(const QString& path);
    // Replaces only the file that stood under the name when it was chosen. With `mark`,
    // the temporary file is marked as it is made (see WritingMark); the mark must live
    // at least as long as this object.
    explicit WholeFile(const ChosenFileName& name, WritingMark* mark = nullptr);
    ~WholeFile();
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
    // Files written under chosen names that are read as one (a pair another program
    // reads together), committed as one: each is flushed and checked, then they take
    // their names together. Where any of them cannot take its chosen name (a file
    // appeared under it after it was chosen), none does: each takes its own n-th other
    // name, the same n for all (" (2)" of each), the first n that is free for every one.
    // False after any failure; then no file of them has taken a name, unless the failure
    // came as the files that replace what stood under their names were renamed.
    static bool commitTogether(const std::vector<WholeFile*>& files);
    // Gives the file up: the target stays as it was.
    void cancel();

    // The file as a device, for a writer that streams into it itself (a PDF writer, a
    // copy in blocks); its failures count as this file's.
    QIODevice& device() { return *m_file; }
    // The file's error state, for a caller that names the failure.
    const QFileDevice& file() const { return *m_file; }
    QString errorString() const;
    // The file written: the path asked for, or, after a commit, the other name the file
    // took because a file had appeared under the chosen one.
    QString fileName() const { return m_name; }

private:
    bool failed();
    bool failed(int error);
    // Flushed, checked and closed: the temporary file complete, ready to take its name.
    bool complete();
    // The temporary file of a chosen name, beside the target.
    bool openTemporary();
    void dropTemporary();

    QString m_name;  // the path asked for; after a commit, the path written
    std::optional<ChosenFileName> m_chosen;
    WritingMark* m_mark = nullptr;          // marks the temporary file as it is made
    QString m_target;                       // a chosen name: the file it stands for (a link followed)
    std::unique_ptr<QSaveFile> m_saveFile;  // a plain path: written whole by Qt's own file
    QFile m_temporary;                      // a chosen name: the temporary file beside the target
    QFileDevice* m_file = nullptr;          // the one of the two in use
    QString m_error;                        // a failure the file does not know of
    bool m_made = false;                    // the temporary file is there
    bool m_failed = false;
};

// Writes the bytes as the whole file `path` (see WholeFile). False, with the reason in
// *error when given, when the file could not be written; the target is then unchanged.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same under a chosen name; *written (when given) is the path the file took. With
// `mark`, the file is marked as it is made (see WritingMark).
bool writeWholeFile(const ChosenFileName& name, const QByteArray& bytes, QString* error = nullptr,
                    QString* written = nullptr, WritingMark* mark = nullptr);

// Gives a file written whole beside the target (in the same folder, its bytes on the
// medium) the chosen name, as a WholeFile's commit does: it replaces only the file that
// stood under the name when it was chosen; under a name another file took since, it
// takes the first free one of the name's other names. *written (when given) is the path
// it took. False, with the reason in *error and the file left where it was, when it
// can't.
bool placeWholeFile(const QString& complete, const ChosenFileName& name, QString* error = nullptr,
                    QString* written = nullptr);
