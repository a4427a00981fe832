#pragma once
// The new-record marks of a result restored from an old-system set: the names, kana
// marks and school categories of the 20 record slotTable (slotTable 1-10 the priority records,
// 11-20 the records of one group), and the marks of a final time and a split judged
// against the record values of the event.
#include <QString>

#include <array>
#include <utility>
#include <vector>

class Database;

struct RecordSlots {
    std::array<QString, 21> name;  // 4 bytes; 優01.. / ク01.. when blank
    std::array<QString, 21> kana;  // 2 bytes
    std::array<int, 21> target{};  // school category code (0: every category)
};

// The slotTable from 新記録名称: priority rows 1-10 and, for a group of 1 or more, the
// group's rows 1-10. DbError on failure.
RecordSlots funRecordNamesLoad(Database& db, int group);

// The record values of an event: [column][slot], column 0 the event's own distance,
// column 1 its split; 8 characters, blanks when there is none.
using RecordTable = std::array<std::array<QString, 21>, 2>;

struct RecordMarks {
    QString finalMarks;  // 30 bytes
    QString splitMarks;  // 30 bytes
    QString kana;        // 2 bytes
};

// The record values of a table that are present, each with its slot and in the form
// times are compared in, slots in order: worked out once for every result of an event.
struct PresentRecords {
    std::array<std::vector<std::pair<int, QString>>, 2> column;
};
PresentRecords presentRecords(const RecordTable& records);

// The marks of the final time and the split (stored-form times). `schoolPair`: two
// characters of the school that applies to the final time, two for the split.
RecordMarks subRecordMarks(const RecordSlots& slotTable, const QString& finalTime, const QString& splitTime,
                           const QString& schoolPair, const RecordTable& records, int strokeCode);
RecordMarks subRecordMarks(const RecordSlots& slotTable, const QString& finalTime, const QString& splitTime,
                           const QString& schoolPair, const PresentRecords& records, int strokeCode);
