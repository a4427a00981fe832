#pragma once
// The SCMSYS record files: SWCOMP.TXT (swimmers, 258 bytes a record), SWENT.TXT
// (individual entries, 34 bytes) and SWTEAM.TXT (relay teams with their entry, 195
// bytes). Fixed-length CP932 records without delimiters, each ending with CR LF (part
// of the length); numbers are decimal digits anywhere in their field, texts are padded
// with blanks. Positions count from 1 (FixedRecord). The readers of the import and the
// writer of the standard-record achievers share these layouts.
#include <QString>

namespace scmsys {

struct ByteField {
    int position;
    int width;
};

inline const QString kSwimmerFile = QStringLiteral("SWCOMP.TXT");
inline const QString kEntryFile = QStringLiteral("SWENT.TXT");
inline const QString kTeamFile = QStringLiteral("SWTEAM.TXT");

constexpr int kSwimmerLength = 258;
constexpr int kEntryLength = 34;
constexpr int kTeamLength = 195;
constexpr int kLineEnd = 2;  // the CR LF at the end of every record

// SWCOMP.TXT
namespace swimmer {
constexpr ByteField Number{1, 5};       // 1 to 32767; the key of the swimmer's SWENT.TXT records
constexpr ByteField Sex{11, 1};         // "1" men, "2" women
constexpr ByteField Name{12, 16};
constexpr ByteField Kana{32, 18};       // half-width characters only
constexpr int kBlocks[3] = {62, 105, 148};  // the three affiliation blocks, 43 bytes each
constexpr ByteField InUse{191, 1};      // affiliation in use: "1"-"3", blank or "0" = the meet's setting
constexpr ByteField School{192, 1};     // school kind: mt1300.iSort
constexpr ByteField Grade{193, 1};
constexpr ByteField Birth{194, 6};      // yymmdd
constexpr ByteField Region{206, 2};     // regional body number, digits or blanks
constexpr ByteField FedCode{208, 12};   // federation registration code, old form
constexpr ByteField NewFedCode{223, 7}; // federation registration code, new form
constexpr int kMaxNumber = 32767;
}  // namespace swimmer

// An affiliation block of SWCOMP.TXT, positions within the block.
namespace block {
constexpr ByteField Number{1, 3};  // 所属.所属番号, blank when the block is empty
constexpr ByteField Name{4, 16};
constexpr ByteField Kana{24, 15};  // half-width characters only
}  // namespace block

// SWENT.TXT
namespace entry {
constexpr ByteField Swimmer{1, 5};    // the swimmer's number in SWCOMP.TXT (before any renumbering)
constexpr ByteField Slot{11, 2};      // entry number 1 to 10
constexpr ByteField Stroke{14, 1};    // stroke code 1-7
constexpr ByteField Distance{15, 1};  // distance code, entry coding
constexpr ByteField Class{16, 2};
constexpr ByteField Time{18, 8};      // mm?ss?hh
constexpr ByteField Withdrawn{26, 1}; // "*" = withdrawn
constexpr ByteField Sex{13, 1};       // written, not read
constexpr int kSlots = 10;
}  // namespace entry

// SWTEAM.TXT
namespace team {
constexpr ByteField Number{1, 4};     // 1 to 9999; full-width digits accepted
constexpr ByteField Name{5, 30};
constexpr ByteField Club{35, 4};      // a blank and the last three characters of the registration body code
constexpr ByteField Member{119, 2};   // member-body number 00-99
constexpr ByteField School{121, 4};   // school kind (mt1300.iSort) or blanks
constexpr ByteField Class{125, 2};
constexpr ByteField Kana{127, 15};
constexpr ByteField Stroke{142, 16};  // 6 or 7
constexpr ByteField Distance{158, 5}; // relay coding 3-6
constexpr ByteField Sex{163, 1};      // 0-3
constexpr ByteField TimeField{164, 10};  // two blanks and the time, as written
constexpr ByteField Time{166, 8};     // the last 8 characters of the 10-byte time field
constexpr int kMaxNumber = 9999;
}  // namespace team

// SWCTM.TXT (written only)
namespace club {
constexpr ByteField Number{1, 5};
constexpr ByteField Sex{11, 1};
constexpr ByteField Kana{12, 15};        // the main affiliation's reading
constexpr ByteField SearchCode{31, 17};
}  // namespace club

// Stroke codes of both files: 1 自由形 … 5 個人メドレー (individual), 6 リレー, 7 メドレーリレー.
constexpr int kFirstRelayStroke = 6;

// Distance codes of SWENT.TXT (entry coding): 1 25m, 2 50m, 3 100m, 4 200m, 5 300m
// (refused on import), 6 400m, 7 800m, 8 1500m.
// Distance codes of SWTEAM.TXT (relay coding): 3 100m, 4 200m, 5 400m, 6 800m.

}  // namespace scmsys
