#pragma once
// The frame of an old-system diskette set: its diskettes and their folders, the names
// of its files, the identification record SHIKIF.DAT of each diskette and the two-digit
// years of its dates. The field layouts inside the data files belong to their families.
//
// A set is 大会２ (and 大会３ above 4000 swimmers) with the swimmers, 競技 1..n with
// one result file per event in their root, and 大会１ with everything else; the 大会
// diskettes keep their files in the folder RIRI.
#include <QString>
#include <QStringList>

#include "exchange/oldset/OldSetRecord.h"

inline const QString kOldSetFolder = QStringLiteral("RIRI");
inline const QString kOldSetIdFile = QStringLiteral("SHIKIF.DAT");
inline const QString kTaikaiWord = QStringLiteral("TAIKAI");
inline const QString kKyougiWord = QStringLiteral("KYOUGI");

// The format's limits: swimmers on 大会２ and 大会３, events with a result file,
// 競技 diskettes (a diskette is told by the last digit of its number), and what one
// 競技 diskette takes.
inline constexpr int kSwimmersOnTaikai2 = 4000;
inline constexpr int kSwimmersOnTaikai3 = 1000;
inline constexpr int kMaxSwimmerRows = 5000;
inline constexpr int kMaxOldSetEvents = 600;
inline constexpr int kMaxKyougiDisks = 9;
inline constexpr int kKyougiRecords = 4600;
inline constexpr int kKyougiFiles = 180;

// The folder of a diskette's files under the drive's root: RIRI for 大会, the root
// itself for 競技.
QString oldSetDiskFolder(const QString& root, bool taikai);

// "MR" + the event number in three digits + "D.DAT" (event 7: MR007D.DAT).
QString resultFileName(int eventNumber);

// The five characters after "M" of the 28 record-value files, in the set's order
// ("10025" .. "70800"): stroke digit and distance in four digits.
const QStringList& recordValueFileCodes();

// The name a diskette is asked for by: "大会" or "競技" and its number in full-width
// digits ("大会１", "競技１２").
QString oldSetDiskName(bool taikai, int number);

// SHIKIF.DAT of 大会２ or 大会３: the number as an integer, "NTAIKAI" and its digit.
OldRecord taikaiIdRecord(int number);
// SHIKIF.DAT of 競技 n: the number, "*" when another 競技 diskette follows, "NKYOUGI"
// and the number's last digit.
OldRecord kyougiIdRecord(int number, bool anotherFollows);
// Whether an identification record names the diskette: the kind word followed by the
// last digit of the number, anywhere in the record.
bool idRecordNames(const OldRecord& record, const QString& word, int number);

// Where a file of a set is read from, as a message names it: the diskette
// ("大会１フロッピー"), or for a set in diskette folders the folder of the file
// ("フォルダ /media/usb/大会１/RIRI ").
QString oldSetPlace(bool taikai, int number, const QString& folder, bool disketteFolders);

// Why a file of a set read from `place` (oldSetPlace) cannot be taken: it is missing,
// it ends inside a record, or it holds fewer than the `needed` whole records the set's
// information names; "" when it holds them.
QString oldSetFileFault(const QString& place, const QString& name, const OldSetFile& file, qint64 needed);
// The line after such a fault: the set is not whole, and nothing of the meet changes.
QString oldSetIncompleteText();


// The four-digit year of a two-digit year text: the current century, or the one before
// when that year would lie after the current year ("98" in 2026: "1998", "26": "2026",
// "27": "1927"); a text that is not a number counts as 0.
QString funFullYear(const QString& text, int currentYear);
