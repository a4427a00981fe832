#pragma once
// Where the exports of the basic information screen put their files: a folder the user
// named, as a rule on a removable medium. The program and database folders are refused;
// a removable target is asked for room until its free space takes the files (another
// medium may be put in), and every file goes into the folder whole: written under a
// temporary name beside the target and renamed over it only when all of it is written,
// so that a failure never leaves a half-written file or loses the file it would replace.
// A file another terminal wrote under one of the names after the job found the folder
// is kept: the job's file takes another name and the job's message names it.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "common/RemovableTarget.h"  // isRemovableFolder
#include "platform/file/ChosenFolder.h"
#include "platform/file/WholeFile.h"

class QWidget;

struct ExportFile {
    QString name;  // the file's name in the target folder
    QByteArray bytes;
    // Its lines whose characters CP932 lacks (written as "?"), as the notice names them.
    QStringList changed;
};

// The program folder, the database folder or a folder below them: a beep and
// "バックアップ先を確認してください。ミオラ内にはバックアップできません。" (or, for the
// database folder, "…大会データのフォルダにはバックアップできません。") with the critical
// icon, and true. False for any other folder.
bool exportFolderRefused(const QString& folder);

// The folder dialog ("フォルダ選択") opened at `current` (the home folder when empty); a
// folder whose medium is out is asked for ("ディスクをセットしてください。", OK looking
// again, Cancel giving up). "" when the dialog or the question was cancelled.
QString chooseOutputFolder(QWidget* parent, const QString& current);

// The files' bytes together.
qint64 exportBytes(const std::vector<ExportFile>& files);

// Until the free space of the folder's volume takes `needed` bytes: "ディスクの空き容量が
// 不足しています" CR LF "フロッピーを交換してください" (OK, Cancel), OK measuring again.
// Cancel shows "処理を中断しました" (critical icon) and gives false. The free space is
// counted as it is: a file the export will replace is not counted as room.
bool waitForRoom(const QString& folder, qint64 needed);

// A file error in the numbers and words of the old runtime: 61 no room, 70 write
// protected, 76 no such folder, 75 any other failure.
struct FileWriteError {
    int number = 0;
    QString description;
};

// The error of a file of the folder that could not be opened or written.
FileWriteError fileWriteError(const QString& folder, const QFileDevice& file);

// Files of one folder written whole (see WholeFile): each under a temporary name in the
// folder, given its name by commit(). The folder is taken as the job found it at its
// first moment (see ChosenFolder): a file that stood under a name then (in any letter
// case) is the one replaced; a file that appeared under it since is kept, and the file
// takes another name, which otherNamesNote() tells. Files not committed leave nothing
// behind. The first failure is kept.
class WholeFileSet {
public:
    explicit WholeFileSet(ChosenFolder& folder);
    ~WholeFileSet();
    WholeFileSet(const WholeFileSet&) = delete;
    WholeFileSet& operator=(const WholeFileSet&) = delete;

    // Opens a file of the set; its index, or -1 when it could not be opened.
    int open(const QString& name);
    bool write(int index, const QByteArray& bytes);
    // Written through to the medium, so that the medium's free room counts them.
    bool flush(int index);
    // Flushes every file, then gives them their names in the order they were opened. A
    // failure of a flush names none; a failure of a rename leaves the files named before
    // it with their new content (committed() of them).
    bool commit();
    // As commit(), for files read as one (the JPNSYS pair): they take their names
    // together (WholeFile::commitTogether), never some under their own names and some
    // under other names. A failure names none of them.
    bool commitTogether();
    int committed() const { return m_committed; }
    const std::optional<FileWriteError>& error() const { return m_error; }
    const QString& folder() const { return m_folder.path(); }
    // The path of a committed file as written.
    QString writtenPath(int index) const { return m_files[size_t(index)]->fileName(); }
    // What a job's message adds for the committed files that took another name than
    // their own (otherNameNote of each, in the order they were opened); "" when every
    // file took its own name.
    QString otherNamesNote() const;

private:
    bool fail(const QFileDevice& file);

    ChosenFolder& m_folder;
    std::vector<std::unique_ptr<WholeFile>> m_files;
    std::vector<QString> m_chosen;  // the path each file was opened under
    std::optional<FileWriteError> m_error;
    int m_committed = 0;
};

// Writes the files into the folder as the job found it (see WholeFileSet), each under a
// temporary name there, and names them once every one is written. On a failure before
// the naming nothing is changed in the folder. *otherNames (when given) is what
// otherNamesNote() tells of the files written.
std::optional<FileWriteError> writeWholeFiles(ChosenFolder& folder, const std::vector<ExportFile>& files,
                                              QString* otherNames = nullptr);
