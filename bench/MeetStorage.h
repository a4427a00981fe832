#pragma once
// Where the meets of a database road live while it runs. Such a road runs twice: with
// its files on disk (what the staff feel: every commit waits for the disk's sync) and on
// a RAM disk (the program's own work, which the sync hides). The road's files are all
// made in the temporary folder (TMPDIR), so a fresh folder on either storage is made
// the temporary folder while the road runs.
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

struct MeetStorage {
    QString label;  // "disk", "RAM disk"
    QString base;   // the folder under which each run makes its own
    // The file system there, and a word on it when it is not what the label says
    // (the disk a tmpfs, the RAM disk a real disk); "" when it is.
    QString fileSystem() const;
    QString mismatch() const;
};

// The disk: MIORA_BENCH_DISK, or the folder bench-meets beside the benchmark program
// (on the disk of the build). The RAM disk: MIORA_BENCH_RAMDISK, or /dev/shm.
MeetStorage diskStorage();
MeetStorage ramDiskStorage();

// A fresh folder on a storage, the temporary folder while the object lives; the
// previous TMPDIR is put back and the folder removed afterwards.
class TemporaryFolderOn {
public:
    explicit TemporaryFolderOn(const MeetStorage& storage);
    ~TemporaryFolderOn();
    TemporaryFolderOn(const TemporaryFolderOn&) = delete;
    TemporaryFolderOn& operator=(const TemporaryFolderOn&) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
