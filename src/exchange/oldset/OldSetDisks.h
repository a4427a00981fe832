#pragma once
// The diskettes of an old-system set at the drive the operator chose (a folder on the
// volume layer): asking for each diskette, checking that the one in the drive may be
// written (copy) or is the one asked for (restore), and wiping an earlier set. Every
// box goes through MsgBox; a refusal names its reason and the caller ends the job.
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "exchange/oldset/OldSetLayout.h"
#include "platform/file/ChosenFolder.h"

// Where a set's diskettes are. On a diskette drive (a removable medium of a diskette's
// format) one diskette at a time, each asked for. Any other folder the operator picked
// holds the whole set, each diskette in a folder of its own named as the diskette is
// asked for ("大会２", "競技１", "大会１"), whose contents go onto a diskette as they are.
QString oldSetDiskRoot(const QString& root, bool taikai, int number, bool disketteFolders);
// Whether a folder holds a set in diskette folders: a folder "大会１" and no diskette of
// its own.
bool holdsDisketteFolders(const QString& root);

// A diskette of a set: 大会 (true) or 競技, and its number.
using OldSetDisk = std::pair<bool, int>;

// The copy's target checks, for one opening of the copy screen (the 1.44 MB question
// is asked once per opening).
//
// The old system reads only the set's fixed names, so a set another terminal's copy
// wrote into the target cannot be kept beside this one under other names. The target
// counts as found when it is chosen: a folder as the operator agrees to it (or, on a
// removable medium, as the job starts), a diskette as it is emptied. Before the copy
// replaces or erases a file of a set that appeared there since, it asks, naming the
// files; Yes makes the target count as found again, No stops the copy.
class CopyTarget {
public:
    CopyTarget(const QString& root, const QString& title) : m_root(root), m_title(title) {}
    const QString& root() const { return m_root; }
    // Whether this run writes diskette folders (the target is no diskette drive).
    bool disketteFolders() const { return m_folders; }
    // The folder a diskette's files go to (RIRI for 大会).
    QString diskFolder(bool taikai, int number) const {
        return oldSetDiskFolder(oldSetDiskRoot(m_root, taikai, number, m_folders), taikai);
    }

    // Number 0, before the first diskette: checks the target. A removable drive of a
    // diskette format takes the set one diskette at a time; any other folder, once the
    // operator agreed to a folder that is not removable, in diskette folders.
    // Number > 0: asks for that diskette (on a diskette drive) and checks it: empty or
    // holding an earlier set, whose files are then erased (only the set's own files;
    // of a set that appeared since the target was found, only after the question).
    // False when refused or cancelled.
    bool check(bool taikai, int number);

    // Before anything is written into diskette folders: when a file of a set appeared
    // in the folders of `disks` since the target was found, asks whether to replace it
    // (see above). False on No.
    bool replaceAgreedFor(const std::vector<OldSetDisk>& disks);
    // The name a file of the set is written under in a diskette's folder, as found: the
    // file that stood there then is replaced; one that appeared since is asked about
    // first (false on No, when `name` is left unset). The name takes no other name: a
    // file that appears under it at the last moment fails the write.
    bool fileName(const QString& folder, const QString& file, std::optional<ChosenFileName>& name);

private:
    bool confirmFormat();
    bool wipeEarlierSet();
    // The set's folders as they stand now count as found: each diskette folder (and its
    // RIRI\ENT) in diskette folders, the diskette's on a diskette drive.
    void findSetFolders();
    // The files of a set in `folders` that appeared since they were found, named from
    // the root.
    QStringList appearedIn(const QStringList& folders) const;
    // The question naming them (none: nothing asked); false on No.
    bool replaceAgreed(const QStringList& appeared);

    QString m_root;
    QString m_title;
    bool m_formatAgreed = false;
    bool m_folders = false;
    std::map<QString, ChosenFolder> m_found;  // each folder of the set, as found
};

// The accepted diskette formats (total bytes of the drive).
inline constexpr qint64 kDiskette12 = 1250304;
inline constexpr qint64 kDiskette144 = 1457664;

// The restore's check of a source diskette: asks for it (unless the drive was chosen
// just before, `skipPrompt`, which is consumed), then reads its SHIKIF.DAT (never
// writing to the source) and accepts it when it names the diskette. With `dosEdition`
// a 競技 diskette without its word is accepted too.
bool checkSourceDisk(const QString& root, bool taikai, int number, bool dosEdition, bool& skipPrompt,
                     const QString& title);
