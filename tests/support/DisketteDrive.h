#pragma once
// Test double of a diskette drive and the operator at it: a folder that the volume layer
// takes for a removable drive, and a box of diskettes beside it. While it lives it
// answers the message boxes. A prompt to put a diskette in takes the diskette in the
// drive out into the box (its files kept) and puts the one asked for in (a blank one
// when the box has none), answering OK. The prompts it knows:
//   "No. n のディスケットを挿入してください。"  (the backup's numbered diskettes, "n")
//   "［大会２］フロッピーを作成します。"         (a labelled diskette to write, "大会２")
//   "競技１フロッピーをドライブに挿入してください。" (a labelled diskette to read, "競技１")
// Other boxes are answered from the queue, else with the default button (or Yes to a
// question, for a drive made without a folder). Every box shown is recorded.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <utility>

#include "common/MsgBox.h"
#include "support/FakeVolume.h"

class DisketteDrive final : public MsgBoxService {
public:
    // A drive of a diskette's size in a temporary folder with a blank, unlabelled diskette
    // in it (thrown away when another one is put in); questions are answered Yes.
    DisketteDrive();
    // A drive in `folder`, of `capacity` bytes, with diskette No. 1 in it; questions are
    // answered with their default button.
    DisketteDrive(const QString& folder, qint64 capacity);
    ~DisketteDrive() override;
    DisketteDrive(const DisketteDrive&) = delete;
    DisketteDrive& operator=(const DisketteDrive&) = delete;

    int show(const MsgBoxRequest& request) override;

    QString root() const { return m_folder; }
    FakeVolume& volume() { return m_volume; }

    // Queues the answer to the next box that is no diskette prompt.
    DisketteDrive& answer(int result);
    // Answers the prompt for this diskette with Cancel.
    DisketteDrive& refuse(const QString& disk);
    // Only the prompt for numbered diskette n is answered Cancel from now (0: none).
    void cancelAt(int diskette);
    // The first prompt for diskette `asked` gets diskette `instead` put in.
    void wrongOnce(int asked, int instead) { m_wrong = {label(asked), label(instead)}; }

    // The diskette in the drive goes into the box; the drive is left with the named
    // diskette (or a blank one). As the operator does before starting.
    void insert(const QString& disk);
    void insert(int diskette) { insert(label(diskette)); }
    // The folder that holds a diskette (the drive's when it is in).
    QString diskFolder(const QString& disk) const;
    // The files of numbered diskette n, the one in the drive included: name -> bytes.
    QMap<QString, QByteArray> files(int diskette) const;
    // Makes numbered diskette n hold these files (a set written elsewhere).
    void setFiles(int diskette, const QMap<QString, QByteArray>& files);
    // The number of the diskette in the drive (0 for a labelled or blank one).
    int inDrive() const { return m_inDrive.toInt(); }
    // A numbered diskette that is write-protected, or has this much room left whatever
    // it holds, while it is in the drive.
    void protect(int diskette) { m_protected = label(diskette); }
    void setFree(int diskette, qint64 bytes) { m_free[label(diskette)] = bytes; }

    QStringList prompts() const { return m_prompts; }           // every box shown
    QStringList diskettePrompts() const { return m_diskettePrompts; }
    QStringList messages() const { return m_messages; }         // the boxes other than the diskette prompts
    QStringList disksAsked() const { return m_asked; }          // the diskettes the prompts named

private:
    static QString label(int diskette) { return QString::number(diskette); }
    void moveAll(const QString& from, const QString& to);
    void moveWhole(const QString& from, const QString& to);
    void applyVolumeState();

    QTemporaryDir m_drive;  // the drive's folder unless one is given
    QTemporaryDir m_box;
    QString m_folder;
    FakeVolume m_volume;
    bool m_yesToQuestions = false;
    MsgBoxService* m_previous = nullptr;
    QString m_inDrive;  // the diskette in the drive ("" a blank unlabelled one)
    QStringList m_refused;
    std::pair<QString, QString> m_wrong;
    QString m_protected;
    QMap<QString, qint64> m_free;
    std::deque<int> m_answers;
    QStringList m_prompts;
    QStringList m_diskettePrompts;
    QStringList m_messages;
    QStringList m_asked;
};
