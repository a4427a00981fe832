#pragma once
// The diskettes of an old-system set at the drive the operator chose (a folder on the
// volume layer): asking for each diskette, checking that the one in the drive may be
// written (copy) or is the one asked for (restore), and wiping an earlier set. Every
// box goes through MsgBox; a refusal names its reason and the caller ends the job.
#include <QString>

// The copy's target checks, for one opening of the copy screen (the 1.44 MB question
// is asked once per opening).
class CopyTarget {
public:
    CopyTarget(const QString& root, const QString& title) : m_root(root), m_title(title) {}
    const QString& root() const { return m_root; }

    // Asks for the diskette (number 0: checks the drive's kind and format only) and checks it:
    // a removable drive of a diskette format, empty or holding an earlier set, whose
    // files are then erased (only the set's own files). False when refused or cancelled.
    bool check(bool taikai, int number);

private:
    bool confirmFormat();
    bool wipeEarlierSet();

    QString m_root;
    QString m_title;
    bool m_formatAgreed = false;
};

// The refusal text of a drive kind that is no diskette drive; "" for a removable drive.
QString driveKindRefusal(const QString& driveType);

// The accepted diskette formats (total bytes of the drive).
inline constexpr qint64 kDiskette12 = 1250304;
inline constexpr qint64 kDiskette144 = 1457664;

// The restore's check of a source diskette: asks for it (unless the drive was chosen
// just before, `skipPrompt`, which is consumed), then reads its SHIKIF.DAT (never
// writing to the source) and accepts it when it names the diskette. With `dosEdition`
// a 競技 diskette without its word is accepted too.
bool checkSourceDisk(const QString& root, bool taikai, int number, bool dosEdition, bool& skipPrompt,
                     const QString& title);
