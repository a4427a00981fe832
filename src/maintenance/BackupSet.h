#pragma once
// A backup set: the information file BupRiri.INI and the volumes, consecutive slices of
// one LHA archive holding the meet database as BupRiri.MDB, all in one folder (on
// diskettes: the information file and the first volume on the first, one further
// volume on each further one). Volumes are BupVer5.001 ... in a set of the current
// layout and BupRiri.001 ... in a set of the Ver4.6 layout; joined in number order they
// are the archive exactly, FileSize bytes long.
//
// A set written by this version also names its identity (SetID, a key that older sets
// lack and the restore of an older set does without). The set's files are first
// written whole under pending names (the file's name, a dot and the identity); the
// information file taking its name is the moment the new set replaces the one before
// it in that folder, and the volumes take their names after it. Until then the folder
// still holds the earlier set; from then on the restore finds each volume under its
// name or, where it has not taken it yet, under its pending name. On diskettes each
// medium also carries a mark naming the set and the volume on it, so that a diskette
// of the set being written is never emptied for a further volume.
#include <QDateTime>
#include <QString>
#include <optional>

class WritingMark;

inline const QString kBackupIniName = QStringLiteral("BupRiri.INI");
inline const QString kBackupArchiveName = QStringLiteral("BupRiri.LZH");
inline const QString kBackupDatabaseName = QStringLiteral("BupRiri.MDB");
inline const QString kBackupSection = QStringLiteral("Backup");
inline const QString kBackupMarkName = QStringLiteral("BupMark.INI");
// The stem of a backup's or a restore's own work folder in the temporary folder
// (JobWorkFolder), which holds its BupRiri.LZH.
inline const QString kBackupWorkStem = QStringLiteral("BupRiri");
inline const QString kCurrentSetVersion = QStringLiteral("5");
inline const QString kOlderSetVersion = QStringLiteral("4.6");

// Volume kinds: BupRiri.NNN (1) and BupVer5.NNN (2).
inline constexpr int kOlderLayoutVolumes = 1;
inline constexpr int kCurrentLayoutVolumes = 2;

// The folder with one separator, then "BupRiri.LZH" (compressed not 0) or "BupRiri.MDB".
QString funBupFileName(const QString& folder, int compressed);
// The folder with one separator, then "BupRiri." (kind 1) or "BupVer5." (any other
// kind), then the volume number in at least three digits.
QString funBupVolName(const QString& folder, int volume, int kind);
// The folder with one separator, then "BupRiri.INI".
QString funBupIniPath(const QString& folder);

// Whether a file name is one of a set's own names, which the restore reads (BupRiri.INI,
// BupVer5.NNN, BupRiri.NNN), in any letter case.
bool isBackupSetFile(const QString& name);

// The volume kind of a set's version: "5" the current layout, anything else the older.
int volumeKindOfVersion(const QString& version);

// The keys of BupRiri.INI, in the order they are written.
struct BackupSetInfo {
    QString title;    // the meet name as listed
    QString date;     // "MM-DD-YYYY"
    QString time;     // "HH:MM:SS"
    QString compress = QStringLiteral("1");
    qint64 fileSize = 0;
    int database = 0;  // the meet number, without leading zeros
    QString version = kCurrentSetVersion;
    QString setId;  // written as SetID after the keys above; none when empty (as in older sets)

    // Date and Time of a backup taken at `when`.
    void setWhen(const QDateTime& when);
};

// Writes the information file: section [Backup] with its keys in their order, CP932
// with CR LF, replacing an earlier one whole; false when it could not be written. With
// `mark` (a pending information file), the file is marked as written from its making,
// as long as the caller keeps the mark (see removeOtherPendingFiles).
bool writeBackupSetInfo(const QString& iniPath, const BackupSetInfo& info, WritingMark* mark = nullptr);

// A new identity for a set: 16 hexadecimal digits, drawn at random.
QString newBackupSetId();

// The pending name of a file of a set: its path, a dot and the set's identity.
QString pendingSetFile(const QString& path, const QString& setId);

// The path of volume `volume` of the set whose information file lies in `folder` (its
// SetID given): the volume under its own name, or under its pending name while that is
// there (the set took over, its volumes not yet their names). Names are found in any
// letter case.
QString setVolumePath(const QString& folder, int volume, int kind, const QString& setId);

// Removes the pending files of every set but `keptSetId` from the folder: what a backup
// killed before its set was complete left there. A backup marks each pending file as it
// makes it, until the file has taken its name (WritingMark): a file so marked is another
// backup's, being written, and stays, as do files of other names. Called under the
// folder's claim (BackupSetCommit.h), with `keptSetId` the set the information file names
// then, or the set that has just taken the folder over.
void removeOtherPendingFiles(const QString& folder, const QString& keptSetId);

// The mark of a diskette of a set: which set, and which of its volumes, it holds.
struct BackupMark {
    QString setId;
    int volume = 0;
};
// Writes the mark into the folder (CP932, CR LF); false when it could not be written.
bool writeBackupMark(const QString& folder, const BackupMark& mark);
// The mark in the folder; an empty identity when there is none.
BackupMark backupMarkIn(const QString& folder);

// A key of the information file (its name matched without regard to letter case), ""
// when the file or the key is missing.
QString backupSetKey(const QString& iniPath, const QString& key);

// VeRSion of the information file in the folder; "4.6" when it is missing or empty.
QString funBupVersion(const QString& folder);

// The number a key holds (blanks around it allowed), or nothing when it holds none.
std::optional<qint64> backupSetNumber(const QString& text);
