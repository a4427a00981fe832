/*
 * Takes an export from the choice of a folder to its finished files. The functions at the top
 * refuse, choose and measure the folder, talking to the user through message boxes; WholeFileSet
 * then opens, writes and flushes the files and names them last. Its two lists run in parallel, so
 * the index from open() serves both, and every failure passes through fail(), which keeps the
 * first error and returns false. writeWholeFiles runs that whole sequence for files already held
 * in memory.
 */
#include "exchange/ExportTarget.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "common/UnheldCharacterNotice.h"
#include "common/Drives.h"
#include "common/MsgBox.h"
#include "exchange/TargetFolder.h"
#include "platform/desktop/FileDialogs.h"
#include "report/ReportOutput.h"
#include "platform/volume/Volume.h"

bool exportFolderRefused(const QString& folder) {
    QString text;
    switch (protectedFolderOf(folder)) {
    // Returns before the beep, so an ordinary folder passes without sound or message.
    case ProtectedFolder::None: return false;
    case ProtectedFolder::Program:
        text = QStringLiteral("バックアップ先を確認してください。ミオラ内にはバックアップできません。");
        break;
    case ProtectedFolder::Database:
        text = QStringLiteral("バックアップ先を確認してください。大会データのフォルダにはバックアップできません。");
        break;
    }
    QApplication::beep();
    MsgBox(text, vbCritical);
    return true;
}

QString chooseOutputFolder(QWidget* parent, const QString& current) {
    const QString chosen = chooseFolder(parent, QStringLiteral("フォルダ選択"), current.isEmpty() ? QDir::homePath() : current);
    if (chosen.isEmpty()) return QString();
    // The volume is queried again after every OK, so the loop ends only with a medium in place or
    // with Cancel.
    while (volumeQuery().volumeOf(chosen).noMedium)
        if (MsgBox(QStringLiteral("ディスクをセットしてください。"), vbOKCancel) != vbOK) return QString();
    return chosen;
}

qint64 exportBytes(const std::vector<ExportFile>& files) {
    qint64 total = 0;
    for (const ExportFile& f : files) total += f.bytes.size();
    return total;
}

bool waitForRoom(const QString& folder, qint64 needed) {
    // Free space is measured anew on each turn, since the user may have changed the medium while
    // the box was open.
    while (funDiskFree(folder) < needed) {
        if (MsgBox(QStringLiteral("ディスクの空き容量が不足しています\r\nフロッピーを交換してください"),
                   vbOKCancel + vbInformation) != vbOK) {
            MsgBox(QStringLiteral("処理を中断しました"), vbCritical);
            return false;
        }
    }
    return true;
}

FileWriteError fileWriteError(const QString& folder, const QFileDevice& file) {
    const QFileInfo dir(folder);
    // The order of the tests decides the number: a missing folder gives 76 whatever the file
    // reports, and a full medium gives 61 even where the folder is also not writable.
    if (!dir.isDir()) return {76, QStringLiteral("パスが見つかりません。")};
    if (file.error() == QFileDevice::ResourceError) return {61, QStringLiteral("ディスクの空き容量が不足しています。")};
    if (!dir.isWritable() || file.error() == QFileDevice::PermissionsError) return {70, QStringLiteral("書き込みできません。")};
    return {75, QStringLiteral("パス名が無効です。")};
}

WholeFileSet::WholeFileSet(ChosenFolder& folder) : m_folder(folder) {}

WholeFileSet::~WholeFileSet() = default;

int WholeFileSet::open(const QString& name) {
    const ChosenFileName chosen = m_folder.take(m_folder.standingName(name));
    auto file = std::make_unique<WholeFile>(chosen);
    if (!file->open()) {
        fail(file->file());
        return -1;
    }
    // Both lists grow only after a successful open, so a failed one leaves no gap and earlier
    // indexes stay valid.
    m_files.push_back(std::move(file));
    m_chosen.push_back(chosen.path());
    return int(m_files.size()) - 1;
}

bool WholeFileSet::write(int index, const QByteArray& bytes) {
    WholeFile& file = *m_files[size_t(index)];
    return file.write(bytes) || fail(file.file());
}

bool WholeFileSet::flush(int index) {
    WholeFile& file = *m_files[size_t(index)];
    return file.flush() || fail(file.file());
}

bool WholeFileSet::commit() {
    // All files are flushed before the first is renamed, so a medium that fills up is noticed
    // while every target still has its old content.
    for (size_t i = 0; i < m_files.size(); ++i)
        if (!flush(int(i))) return false;
    for (auto& file : m_files) {
        if (!file->commit()) return fail(file->file());
        // Counts file by file: if the third of four renames fails, committed() is 2 and those two
        // keep their new names.
        ++m_committed;
    }
    return true;
}

bool WholeFileSet::commitTogether() {
    std::vector<WholeFile*> files;
    for (auto& file : m_files) files.push_back(file.get());
    if (!WholeFile::commitTogether(files)) {
        // Named by the file whose write failed, else by the first (a rename refused).
        for (auto& file : m_files)
            if (file->file().error() != QFileDevice::NoError) return fail(file->file());
        return fail(m_files.front()->file());
    }
    // Set in one step, because the files take their names together; after a failure it stays 0.
    m_committed = int(m_files.size());
    return true;
}

QString WholeFileSet::otherNamesNote() const {
    QString note;
    // Files are committed in the order they were opened, so the first m_committed entries are
    // exactly the named ones.
    for (int i = 0; i < m_committed; ++i) note += otherNameNote(m_files[size_t(i)]->fileName(), m_chosen[size_t(i)]);
    return note;
}

bool WholeFileSet::fail(const QFileDevice& file) {
    // Later failures are often consequences of the first, so they do not overwrite it.
    if (!m_error) m_error = fileWriteError(m_folder.path(), file);
    return false;
}

std::optional<FileWriteError> writeWholeFiles(ChosenFolder& folder, const std::vector<ExportFile>& files,
                                              QString* otherNames) {
    UnheldCharacterNotice notice;
    WholeFileSet set(folder);
    for (const ExportFile& f : files) {
        const int index = set.open(f.name);
        // Flushing each file before the next is opened brings a write failure to light early.
        // Returning here destroys the set with nothing committed.
        if (index < 0 || !set.write(index, f.bytes) || !set.flush(index)) return set.error();
    }
    if (!set.commit()) return set.error();
    // Noted only after the commit, so a failed export names no changed lines; *otherNames is
    // likewise left untouched on failure.
    for (const ExportFile& f : files) UnheldCharacterNotice::note(f.changed);
    if (otherNames) *otherNames = set.otherNamesNote();
    return std::nullopt;
}
