#pragma once
// What the backup and the restore need of their drive: the diskette prompt, emptying the
// target folder on a new diskette, and writing and joining volumes a block of at most
// 1 MiB at a time, letting the window repaint after every block. A "diskette" is any
// medium the user picked; whether it is in, write-protected and how much room it has
// come from the volume layer.
#include <QString>
#include <QStringList>

class QIODevice;
class WritingMark;

// Error numbers and texts of the old runtime that these steps show.
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kDiskNotReady = 71;

// Lets the window repaint (user input waits for the run).
void letWindowEventsRun();

// Waits for the diskette of a volume: 0 when the drive answers, 1 when the prompt
// "No. n のディスケットを挿入してください。" was cancelled. `path` is either a pattern, the
// drive's top folder followed by "/*.*" (the drive need only answer), or a volume's
// path (which must be on the diskette). With askFirst 0 the first look is taken
// without asking; every later pass asks first.
int funDiskChange(int volumeNumber, const QString& path, int askFirst);

// The files that emptying the folder deletes: its plain files (not hidden ones, not
// subfolders), by name.
QStringList filesToClear(const QString& folder);

// Refuses the medium in the drive for volume `volume` of the set `setId` when it holds a
// meet file (meetFolderRefused) or already holds a volume of that very set (an earlier
// diskette put in again): a beep and a box saying so and asking for a new diskette.
// True when refused; nothing on the medium is touched.
bool mediumRefused(const QString& folder, const QString& setId, int volume);

// Deletes the files that filesToClear names; a folder that is not on the diskette is
// made. 0 when done; else the error number, after its box ("ディスクへの書き込みが
// できません。" for a write-protected diskette or a file that cannot be deleted).
int funFolderClear(const QString& folder);

// Writes `count` bytes of `source` from byte `offset` (counted from 1) into the volume
// file (a pending file of a set), which takes its name only when the volume is whole;
// `mark` marks it as written from its making (see removeOtherPendingFiles) and keeps it
// marked until the caller lets it go. 0 written; 1 the volume file could not be made and
// the user cancelled the retry question; -1 an I/O error (after its box).
int funWriteVolume(const QString& source, qint64 offset, qint64 count, const QString& volumeFile, WritingMark& mark);

// Appends the file `added` to `target`: "" appended, else the description of the I/O
// error, for the caller to tell.
QString funAppendFile(const QString& target, const QString& added);

// Copies `count` bytes from the input's position to the output's: 0 copied, -1 a read
// error, -2 a write error.
int funCopyBlock(QIODevice& input, QIODevice& output, qint64 count);
