#pragma once
// Test double of a diskette drive for the backup and the restore: one folder (a fake
// removable volume of a chosen capacity) whose contents are the diskette now in the
// drive. It answers the message boxes while installed: at the prompt
// "No. n のディスケットを挿入してください。" the diskette in the drive is taken out (its
// files kept) and diskette n put in (empty when new, or as it was taken out); every
// other box is recorded and answered with its default button, or from the queue.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <utility>

#include "common/MsgBox.h"
#include "support/FakeVolume.h"

class DisketteDrive final : public MsgBoxService {
public:
    DisketteDrive(const QString& folder, qint64 capacity);
    ~DisketteDrive() override;
    DisketteDrive(const DisketteDrive&) = delete;
    DisketteDrive& operator=(const DisketteDrive&) = delete;

    int show(const MsgBoxRequest& request) override;

    // The diskette prompt for this number is answered Cancel.
    void cancelAt(int diskette) { m_cancelAt = diskette; }
    // The first prompt for diskette `asked` gets diskette `instead` put in.
    void wrongOnce(int asked, int instead) { m_wrong = {asked, instead}; }
    // Answers for the next boxes that are not diskette prompts.
    void answer(int result) { m_answers.push_back(result); }
    // Puts the diskette into the drive now (as the operator does before starting).
    void insert(int diskette);
    // The diskettes' files, the one in the drive included: name -> bytes.
    QMap<QString, QByteArray> files(int diskette);
    // Makes diskette n hold these files (a set written elsewhere).
    void setFiles(int diskette, const QMap<QString, QByteArray>& files);
    int inDrive() const { return m_inDrive; }
    QStringList prompts() const { return m_prompts; }
    // The boxes other than the diskette prompts.
    QStringList messages() const { return m_messages; }
    FakeVolume& volume() { return m_volume; }
    // A diskette that is write-protected (while it is in the drive).
    void protect(int diskette) { m_protected = diskette; }
    // A diskette with this much room left whatever it holds, while in the drive.
    void setFree(int diskette, qint64 bytes) { m_free[diskette] = bytes; }

private:
    void takeOut();
    void putIn(int diskette);

    QString m_folder;
    qint64 m_capacity;
    FakeVolume m_volume;
    MsgBoxService* m_previous = nullptr;
    QMap<int, QMap<QString, QByteArray>> m_disks;
    QMap<int, qint64> m_free;
    int m_inDrive = 1;
    int m_cancelAt = 0;
    int m_protected = 0;
    std::pair<int, int> m_wrong{0, 0};
    std::deque<int> m_answers;
    QStringList m_prompts;
    QStringList m_messages;
};
