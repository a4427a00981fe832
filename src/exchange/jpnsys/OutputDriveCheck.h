#pragma once
// The check of an output diskette of the result data output: it must be a diskette of
// one of the two formats (1,250,304 or 1,457,664 bytes) in a removable drive, writable,
// and empty. A diskette that holds only an earlier output of this job (Games.Dat,
// RESULTS.DAT, TEMPJPN.DAT and the temporary files of an interrupted run) is emptied of
// them after the question; a diskette holding anything else is refused, never erased.
//
// A "drive" is the volume of the chosen folder; a diskette is written at its top
// folder, the same on every diskette of a set. Sizes are 64-bit. Every failure refuses
// the target with its text shown.
#include <QString>
#include <QStringList>

#include "exchange/jpnsys/JpnsysView.h"

inline constexpr qint64 kDiskette12Bytes = 1250304;   // 1.2 MB: 1,221 clusters of 1,024 bytes
inline constexpr qint64 kDiskette144Bytes = 1457664;  // 1.44 MB: 2,847 clusters of 512 bytes
// The largest removable medium taken for a diskette (2.88 MB); a larger one (a USB
// stick, a memory card) is an output folder like any other.
inline constexpr qint64 kLargestDisketteBytes = 2949120;

// The total bytes of the volume of the path (64-bit); 0 for an empty path or a volume
// that cannot be read.
qint64 TotalSize(const QString& path);

// Whether the folder lies in a diskette drive: a removable volume of at most the largest
// diskette's size, or a removable drive without its medium.
bool isDisketteDrive(const QString& folder);

// The top folder of the volume of the path; the path itself when it is not known.
QString driveRoot(const QString& path);

// Whether the folder lies on the volume that holds the program folder.
bool isProgramDrive(const QString& folder);

// The files of the folder the job may delete or replace: those named Games.Dat,
// RESULTS.DAT or TEMPJPN.DAT (any letter case), and the temporary files of the first two.
bool isOwnOutputFile(const QString& fileName);

class OutputDriveCheck {
public:
    explicit OutputDriveCheck(JpnsysJobView& view) : m_view(view) {}

    // subOutputDriveCheck: with a disk number above 0 asks for diskette "［" title n "］"
    // and proves that it can be written (TEMPJPN.DAT); then the drive's kind, the format
    // (asked about once while the screen is open), and that the diskette is empty. Sets
    // `cancel` when the target is refused or the operator cancels.
    void subOutputDriveCheck(const QString& folder, const QString& title, int diskNo, bool& cancel);

    // 1 once the operator accepted a format or erase question on this screen.
    int iFormatConfirmed = 0;

private:
    bool mediumIn(const QString& folder);
    bool writeTest(const QString& folder);
    bool driveKindAccepted(const QString& folder);
    bool emptied(const QString& folder, qint64 size);

    JpnsysJobView& m_view;
};
