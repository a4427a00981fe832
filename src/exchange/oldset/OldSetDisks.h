#pragma once
// The diskettes of an old-system set at the drive the operator chose (a folder on the
// volume layer): asking for each diskette, checking that the one in the drive may be
// written (copy) or is the one asked for (restore), and wiping an earlier set. Every
// box goes through MsgBox; a refusal names its reason and the caller ends the job.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "common/FixedNameTarget.h"
#include "exchange/oldset/OldSetLayout.h"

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
// wrote into the target cannot be kept beside this one under other names
// (FixedNameTarget). A folder counts as found as the folder dialog chose it (found()),
// else as the operator is asked to agree to a folder that is no diskette drive; a
// diskette as it is emptied. Before the copy replaces or erases a file of a set that
// appeared there since, it asks, naming the files: Yes replaces exactly those, No stops
// the copy.
class CopyTarget {
public:
    CopyTarget(const QString& root, const QString& title);
    const QString& root() const { return m_root; }
    // The folder dialog chose the root just now: a folder that is no diskette drive
    // counts as found.
    void found();
    // Whether this run writes diskette folders (the target is no diskette drive).
    bool disketteFolders() const { return m_folders; }
    // The folder a diskette's files go to (RIRI for 大会).
    QString diskFolder(bool taikai, int number) const {
        return oldSetDiskFolder(oldSetDiskRoot(m_root, taikai, number, m_folders), taikai);
    }
    // Whether this opening of the screen has erased or written a file of the target.
    bool changedAny() const { return m_changed; }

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
    // Writes a file of the set into a diskette's folder under its fixed name (see
    // FixedNameTarget::write).
    FixedNameTarget::Write write(const QString& folder, const QString& file,
                                 const std::function<bool(const ChosenFileName& name)>& writeUnder);

private:
    bool confirmFormat();
    bool wipeEarlierSet();
    // The set's folders as they stand now count as found: each diskette folder (and its
    // RIRI\ENT) in diskette folders, the diskette's on a diskette drive.
    void findSetFolders();
    // Erases the set's own files of the folder that may go without a question; false
    // when one of them stays.
    bool eraseSetFiles(const QString& folder);

    QString m_root;
    QString m_title;
    FixedNameTarget m_target;
    bool m_formatAgreed = false;
    bool m_folders = false;
    bool m_foundByDialog = false;  // the folder counts as found as the dialog chose it
    bool m_changed = false;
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
