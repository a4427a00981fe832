#include "support/DisketteDrive.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

DisketteDrive::DisketteDrive(const QString& folder, qint64 capacity) : m_folder(folder), m_capacity(capacity) {
    QDir().mkpath(folder);
    m_volume.add(folder, capacity, VolumeKind::Removable);
    m_previous = setMsgBoxService(this);
}

DisketteDrive::~DisketteDrive() { setMsgBoxService(m_previous); }

void DisketteDrive::takeOut() {
    QMap<QString, QByteArray> kept;
    QDir dir(m_folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) kept[name] = f.readAll();
        f.close();
        QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(dir.filePath(name));
    }
    m_disks[m_inDrive] = kept;
}

void DisketteDrive::putIn(int diskette) {
    m_inDrive = diskette;
    const QMap<QString, QByteArray> files = m_disks.value(diskette);
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        QFile f(QDir(m_folder).filePath(it.key()));
        if (f.open(QIODevice::WriteOnly)) f.write(it.value());
    }
    m_volume.setReadOnly(m_folder, diskette == m_protected);
    if (m_free.contains(diskette)) m_volume.setFree(m_folder, m_free[diskette]);
    else m_volume.clearFree(m_folder);
}

void DisketteDrive::insert(int diskette) {
    takeOut();
    putIn(diskette);
}

QMap<QString, QByteArray> DisketteDrive::files(int diskette) {
    if (diskette != m_inDrive) return m_disks.value(diskette);
    takeOut();
    putIn(diskette);
    return m_disks.value(diskette);
}

void DisketteDrive::setFiles(int diskette, const QMap<QString, QByteArray>& files) {
    m_disks[diskette] = files;
    if (diskette == m_inDrive) {
        takeOut();
        m_disks[diskette] = files;
        putIn(diskette);
    }
}

int DisketteDrive::show(const MsgBoxRequest& request) {
    static const QRegularExpression prompt(QStringLiteral("^No\\. (\\d+)のディスケットを挿入してください。$"));
    const auto match = prompt.match(request.prompt);
    if (!match.hasMatch()) {
        m_messages << request.prompt;
        if (m_answers.empty()) return request.defaultResult();
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    m_prompts << request.prompt;
    int diskette = match.captured(1).toInt();
    if (diskette == m_cancelAt) return vbCancel;
    if (diskette == m_wrong.first) {
        diskette = m_wrong.second;
        m_wrong = {0, 0};
    }
    takeOut();
    putIn(diskette);
    return vbOK;
}
