#pragma once
// A file of fixed-length records read whole (the SCMSYS files): every record is one
// line of the record's text length, ended by CR LF as written (a file whose line ends
// an editor changed to LF or CR is read the same; the last record may lack its line
// end). Before any record is used the file's layout is checked, so that a damaged,
// truncated or foreign file is refused as a whole, each fault with the number of the
// record (line) it lies in:
// - another encoding than CP932 (line 0);
// - a line of another length (the file has another record length, or a line was lost
//   or added): the first such line;
// - a last line shorter than a record and without its line end (a truncated file).
// Blank lines after the last record and an end-of-file mark (Ctrl-Z, as old programs
// wrote) are no fault. Counts and offsets are 64-bit.
#include <QString>
#include <vector>

#include "exchange/FixedRecord.h"
#include "exchange/ImportErrors.h"

struct RecordFile {
    ImportFileState state = ImportFileState::Missing;
    QString path;                      // the file read (its name's letter case as found)
    std::vector<FixedRecord> records;  // the whole records, in file order, each with its CR LF
    std::vector<ImportError> faults;   // old number: the line; nothing of a file with faults is imported
};

// Reads the file named `fileName` in the folder (the name compared ignoring letter case).
// `recordLength` counts the record's CR LF.
RecordFile readRecordFile(const QString& folder, const QString& fileName, int recordLength);
