#pragma once
// The twenty setting slots of the programme time settings: three CP932 text files
// each in the program folder, NN = "01" to "20":
//   NN_FileName.txt  the slot's identifier between double quotes, CR LF
//   NN_Event.txt     one line per stroke row: the seven distance cells, ","-separated
//   NN_Start.txt     one line per half-day row: its start time
// A save writes all three files to temporary files first and puts them in place
// only when all three were written, so a slot is never left half-written.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/text/TextFileReader.h"

using GridRows = std::vector<QStringList>;

namespace progtime {

inline constexpr int kSlotCount = 20;

enum class SlotFile { Name, Event, Start };

// "05_FileName.txt", "05_Event.txt", "05_Start.txt".
QString slotFileName(int slot, SlotFile file);
// The file's path in the program folder.
QString slotFilePath(int slot, SlotFile file);
// Whether the slot has been saved (its name file exists).
bool slotExists(int slot);

// The name file's line for an identifier: the identifier between double quotes,
// a double quote inside it doubled, then CR LF.
QByteArray slotNameBytes(const QString& identifier);
// The identifier a name file holds: the text of its first line between the quotes (a
// doubled quote read as one; a lone quote inside kept as it stands), or without quotes
// the text up to the first comma. "" for an empty file.
QString parseSlotName(const textfile::TextFile& file);
// The identifier of a saved slot; "" when it has none or cannot be read.
QString readSlotName(int slot);
// The entry of the slot list: "05：" and the identifier.
QString slotListEntry(int slot);

// A grid file's bytes: one line per row, the fields joined by ",", each line ending
// in CR LF. A comma inside a cell becomes "，", a line break a blank.
QByteArray gridFileBytes(const GridRows& rows);
// A grid file's rows, one a line (any line end), split into their fields at ",".
GridRows gridRows(const textfile::TextFile& file);
// Why a grid file cannot be loaded: not read, in another encoding, or without a line
// (it would empty the grid); "" when it can.
QString gridFileProblem(const textfile::TextFile& file);

// Writes the slot's three files (identifier, event cells, start cells) all or none.
// Returns the file names that could not be written (empty: the slot was saved).
QStringList writeSlot(int slot, const QString& identifier, const GridRows& eventRows, const GridRows& startRows);

}  // namespace progtime
