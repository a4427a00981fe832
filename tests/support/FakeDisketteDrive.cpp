/*
 * Acts as the operator by moving files between a drive folder and a box with a subfolder per named
 * diskette. show() takes the name from a prompt and calls insert(), which relies on m_inDrive to
 * know whose files are in the drive. The message box service is taken over for the object's
 * lifetime.
 */
#include "support/FakeDisketteDrive.h"

#include <QDir>
#include <QFile>

FakeDisketteDrive::FakeDisketteDrive() {
    m_volume.add(m_drive.path(), FakeVolume::kDisketteBytes, VolumeKind::Removable);
    m_previous = setMsgBoxService(this);
}

FakeDisketteDrive::~FakeDisketteDrive() { setMsgBoxService(m_previous); }

FakeDisketteDrive& FakeDisketteDrive::answer(int result) {
    m_answers.push_back(result);
    return *this;
}

void FakeDisketteDrive::moveAll(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDir source(from);
    // Hidden entries are moved too, so nothing of the old diskette stays behind to mix with the
    // next one.
    for (const QFileInfo& f : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(f.fileName());
        if (f.isDir()) {
            moveAll(f.filePath(), target);
            source.rmdir(f.fileName());
        } else {
            QFile::remove(target);
            QFile::rename(f.filePath(), target);
        }
    }
}

void FakeDisketteDrive::insert(const QString& disk) {
    if (disk == m_inDrive) return;
    // Only the contents move here, so the drive's folder stays; the other branch removes the
    // folder and must create it again.
    if (!m_inDrive.isEmpty()) {
        moveAll(m_drive.path(), QDir(m_box.path()).filePath(m_inDrive));
    } else {  // an unnamed diskette is thrown away
        QDir(m_drive.path()).removeRecursively();
        QDir().mkpath(m_drive.path());
    }
    const QString stored = QDir(m_box.path()).filePath(disk);
    // With nothing stored under this name the drive is simply left empty, as a blank diskette.
    if (QDir(stored).exists()) {
        moveAll(stored, m_drive.path());
        QDir(stored).removeRecursively();
    }
    m_inDrive = disk;
}

QString FakeDisketteDrive::diskFolder(const QString& disk) const {
    return disk == m_inDrive ? m_drive.path() : QDir(m_box.path()).filePath(disk);
}

int FakeDisketteDrive::show(const MsgBoxRequest& request) {
    m_prompts << request.prompt;
    QString disk;
    const QString& p = request.prompt;
    // "［大会２］…" gives "大会２", the text between the brackets; the other form gives what stands before
    // "フロッピー".
    if (p.endsWith(QStringLiteral("］フロッピーを作成します。")) && p.startsWith(QStringLiteral("［")))
        disk = p.mid(1, p.indexOf(QStringLiteral("］")) - 1);
    else if (p.endsWith(QStringLiteral("フロッピーをドライブに挿入してください。")))
        disk = p.left(p.indexOf(QStringLiteral("フロッピー")));
    if (!disk.isEmpty()) {
        m_asked << disk;
        // Refused before insert(), so the drive keeps its diskette.
        if (m_refused.contains(disk)) return vbCancel;
        insert(disk);
        return vbOK;
    }
    if (!m_answers.empty()) {
        const int result = m_answers.front();
        m_answers.pop_front();
        return result;
    }
    const int buttons = request.buttons();
    if (buttons == vbYesNo || buttons == vbYesNoCancel) return vbYes;
    return request.defaultResult();
}
