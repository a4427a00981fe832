#pragma once
// Test double of a diskette drive and the operator at it: a folder that the volume
// layer takes for a removable drive of a diskette's size, and a box of diskettes.
// While it lives it answers the message boxes: a prompt to insert or write a
// diskette ("［大会２］フロッピーを作成します。", "競技１フロッピーをドライブに
// 挿入してください。") takes the diskette in the drive out into the box and puts the
// one asked for in (a blank one when the box has none), answering OK. Other boxes are
// answered from the queue, else Yes to a question and the default button otherwise.
// Every box shown is recorded.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <map>

#include "common/MsgBox.h"
#include "support/FakeVolume.h"

class FakeDisketteDrive final : public MsgBoxService {
public:
    FakeDisketteDrive();
    ~FakeDisketteDrive() override;
    FakeDisketteDrive(const FakeDisketteDrive&) = delete;
    FakeDisketteDrive& operator=(const FakeDisketteDrive&) = delete;

    QString root() const { return m_drive.path(); }
    FakeVolume& volume() { return m_volume; }

    // Queues the answer to the next box that is no diskette prompt.
    FakeDisketteDrive& answer(int result);
    // Answers the prompt for this diskette with Cancel.
    FakeDisketteDrive& refuse(const QString& disk) {
        m_refused << disk;
        return *this;
    }
    // The diskette in the drive goes into the box under its name; the drive is left
    // with the named diskette (or a blank one).
    void insert(const QString& disk);
    // The folder that holds a diskette of the box (the drive's content when it is in).
    QString diskFolder(const QString& disk) const;
    QStringList prompts() const { return m_prompts; }
    QStringList disksAsked() const { return m_asked; }

    int show(const MsgBoxRequest& request) override;

private:
    void moveAll(const QString& from, const QString& to);

    QTemporaryDir m_drive;
    QTemporaryDir m_box;
    FakeVolume m_volume;
    QString m_inDrive;  // the name of the diskette in the drive ("" a blank unnamed one)
    MsgBoxService* m_previous = nullptr;
    std::deque<int> m_answers;
    QStringList m_refused;
    QStringList m_prompts;
    QStringList m_asked;
};
