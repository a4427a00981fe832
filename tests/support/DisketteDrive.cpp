/*
 * Plays the drive and its operator by moving folders: the drive is one folder, and the box holds a
 * subfolder per diskette, named by its label. show() reads the label out of a prompt and has
 * insert() swap the folders, or answers the box as an ordinary message. m_inDrive tells whose
 * files lie in the drive folder, and the lookups and swaps depend on it. The constructors replace
 * the message box service and the destructor puts the previous one back, so nested drives must end
 * in reverse order.
 */
#include "support/DisketteDrive.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

DisketteDrive::DisketteDrive() : m_folder(m_drive.path()), m_yesToQuestions(true) {
    m_volume.add(m_folder, FakeVolume::kDisketteBytes, VolumeKind::Removable);
    m_previous = setMsgBoxService(this);
}

// Files already in the folder count as diskette 1's, since its label is set without touching them.
DisketteDrive::DisketteDrive(const QString& folder, qint64 capacity) : m_folder(folder), m_inDrive(label(1)) {
    QDir().mkpath(folder);
    m_volume.add(folder, capacity, VolumeKind::Removable);
    m_previous = setMsgBoxService(this);
}

DisketteDrive::~DisketteDrive() { setMsgBoxService(m_previous); }

DisketteDrive& DisketteDrive::answer(int result) {
    m_answers.push_back(result);
    return *this;
}

DisketteDrive& DisketteDrive::refuse(const QString& disk) {
    m_refused << disk;
    return *this;
}

// Replaces earlier refusals, those from refuse() included: cancelAt(3) leaves just "3",
// cancelAt(0) leaves none.
void DisketteDrive::cancelAt(int diskette) {
    m_refused.clear();
    if (diskette > 0) m_refused << label(diskette);
}

// A diskette taken out or put in: its folder renamed whole, as a swap costs the operator
// one move whatever the diskette holds; file by file where the folder cannot be renamed
// (the target is left over, or lies on another file system).
void DisketteDrive::moveWhole(const QString& from, const QString& to) {
    // A successful rename leaves no folder at `from`, so insert() has to create the drive's folder
    // again.
    if (!QDir(to).exists() && QDir().rename(from, to)) return;
    moveAll(from, to);
    QDir(from).removeRecursively();
}

void DisketteDrive::moveAll(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDir source(from);
    for (const QFileInfo& f : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(f.fileName());
        if (f.isDir()) {
            moveAll(f.filePath(), target);
            source.rmdir(f.fileName());
        } else {
            // QFile::rename does not overwrite an existing file, so a leftover target has to go
            // first.
            QFile::remove(target);
            QFile::rename(f.filePath(), target);
        }
    }
}

void DisketteDrive::applyVolumeState() {
    // A blank diskette has an empty label, as has an unset m_protected; without the first test the
    // blank one would count as protected.
    m_volume.setReadOnly(m_folder, !m_protected.isEmpty() && m_inDrive == m_protected);
    if (m_free.contains(m_inDrive)) m_volume.setFree(m_folder, m_free[m_inDrive]);
    else m_volume.clearFree(m_folder);
}

// With "1" in the drive, insert("2") moves the drive's folder to the box as "1", then moves the
// box's "2" in, if there is one.
void DisketteDrive::insert(const QString& disk) {
    if (disk != m_inDrive) {
        if (!m_inDrive.isEmpty()) {
            moveWhole(m_folder, QDir(m_box.path()).filePath(m_inDrive));
        } else {  // a blank unlabelled diskette is thrown away
            QDir(m_folder).removeRecursively();
        }
        const QString stored = QDir(m_box.path()).filePath(disk);
        if (QDir(stored).exists()) moveWhole(stored, m_folder);
        // Both ways of emptying the drive remove its folder; when nothing was stored, this empty
        // one is the blank diskette.
        QDir().mkpath(m_folder);
        m_inDrive = disk;
    }
    // Runs even when the diskette was already in, so a protection or free space set since then
    // takes effect.
    applyVolumeState();
}

QString DisketteDrive::diskFolder(const QString& disk) const {
    return disk == m_inDrive ? m_folder : QDir(m_box.path()).filePath(disk);
}

// Subfolders and hidden files are left out; a diskette without a folder gives an empty map.
QMap<QString, QByteArray> DisketteDrive::files(int diskette) const {
    QMap<QString, QByteArray> files;
    const QDir dir(diskFolder(label(diskette)));
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) files[name] = f.readAll();
    }
    return files;
}

void DisketteDrive::setFiles(int diskette, const QMap<QString, QByteArray>& files) {
    const QString folder = diskFolder(label(diskette));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        QFile f(QDir(folder).filePath(it.key()));
        if (f.open(QIODevice::WriteOnly)) f.write(it.value());
    }
}

namespace {

// The diskette a prompt asks for, empty when the box is no diskette prompt.
QString diskAskedFor(const QString& p) {
    // Gives the bare digits, "3" for No. 3, which is the form label() produces.
    static const QRegularExpression numbered(QStringLiteral("^No\\. (\\d+)のディスケットを挿入してください。$"));
    const auto match = numbered.match(p);
    if (match.hasMatch()) return match.captured(1);
    // For "［大会２］フロッピーを作成します。" the closing bracket is at index 4, so mid(1, 3) gives "大会２".
    if (p.startsWith(QStringLiteral("［")) && p.endsWith(QStringLiteral("］フロッピーを作成します。")))
        return p.mid(1, p.indexOf(QStringLiteral("］")) - 1);
    // A prompt that begins with "フロッピー" itself gives an empty label and so counts as an ordinary
    // message.
    if (p.endsWith(QStringLiteral("フロッピーをドライブに挿入してください。")))
        return p.left(p.indexOf(QStringLiteral("フロッピー")));
    return QString();
}

}  // namespace

int DisketteDrive::show(const MsgBoxRequest& request) {
    m_prompts << request.prompt;
    QString disk = diskAskedFor(request.prompt);
    if (disk.isEmpty()) {
        m_messages << request.prompt;
        if (!m_answers.empty()) {
            const int result = m_answers.front();
            m_answers.pop_front();
            return result;
        }
        const int buttons = request.buttons();
        if (m_yesToQuestions && (buttons == vbYesNo || buttons == vbYesNoCancel)) return vbYes;
        return request.defaultResult();
    }
    m_diskettePrompts << request.prompt;
    m_asked << disk;
    // Tested before any swap: the diskette in the drive stays, and a pending wrongOnce() is kept
    // for a later prompt.
    if (m_refused.contains(disk)) return vbCancel;
    if (disk == m_wrong.first) {
        disk = m_wrong.second;
        // Cleared so that asking again for the same diskette brings the right one.
        m_wrong = {};
    }
    insert(disk);
    return vbOK;
}
