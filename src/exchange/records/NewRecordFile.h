#pragma once
// The new-record and standard-record files: the stored times of one record list of
// 新記録 carried from one meet to another. A new-record file holds the rows of one
// record name of one record group with eight values (性別, 種目, 距離, 記録, 日付,
// 記録保持者, 所属, 会場), a standard-record file those of one standard with four. The
// rows belong to the group and the record name or standard chosen on the screen, never
// to what the file's first line says.
//
// The import adds a row the table lacks and replaces the time (for new records also the
// date, holder, affiliation and venue) of a stored row whose time is not faster. A row
// of the file whose time is empty or not a time is skipped and counted: it never
// replaces a stored record; "99:99.99" (no time) adds a row the table lacks but never
// replaces a time. The whole file goes in one transaction under the write mark of 新記録,
// or nothing of it when a line cannot be read.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "exchange/ImportErrors.h"
#include "platform/file/ChosenFileName.h"

class ExchangeProgress;

struct RecordFileChoice {
    bool standards = false;  // a standard-record file
    qint32 group = 0;        // the class number; 0 for 優先
    qint32 number = 0;       // the record number, or n of standard n
    QString groupText;       // the chosen entries as the lists show them (for the header)
    QString kindText;

    // The keys of the file's rows in 新記録.
    qint32 recordGroup() const { return standards ? 100 * number + group : group; }
    qint32 recordNumber() const { return number; }
};

// funFileTypeCheck: a name ending in ".txt" or ".csv" in any letter case, with a folder
// (a path from the root); the same rule for the export and the import.
bool recordFileNameAccepted(const QString& path);

// The first line: "種類 = " group "  区分 = " kind and the legend of the kind of file.
QString newRecordFileHeader(const RecordFileChoice& choice);

// The file's lines: its first line and one line per stored row of the choice. A
// database error reaches the caller.
QStringList newRecordFileLines(const RecordFileChoice& choice);

// The file a path typed for the export names, chosen now (as the screen asks whether to
// replace it): the file standing under that name in any letter case, or the name itself.
ChosenFileName chosenRecordFile(const QString& path);

// Get_NewRData / Get_HyouRData: writes the file under the name as chosen (a removable
// target asked for room first): a file that appeared under it since it was chosen is
// kept, and the file takes another name; *written (when given) is the path written.
// False after the box that says why ("[Get_NewRData:76]パスが見つかりません。", or
// "処理を中断しました" when the room was given up).
bool exportNewRecordFile(const RecordFileChoice& choice, const ChosenFileName& name, bool removable,
                         ExchangeProgress& progress, QString* written = nullptr);

// One row of a record file as it will be stored.
struct NewRecordRow {
    qint64 line = 0;
    qint16 sex = 0;
    QString stroke;    // trimmed
    QString distance;  // as written (its leading blanks kept)
    QString time;      // the 8-character time text, or "99:99.99"
    QString date, holder, affiliation, venue;  // new records only
};

struct NewRecordPlan {
    ImportFileState state = ImportFileState::Missing;
    QString path;
    std::vector<NewRecordRow> rows;
    qint64 skipped = 0;  // rows without a usable time
    QStringList faults;  // nothing is imported of a file with faults
};

// Reads and checks the file: either kind of file can be read as either kind (a line of
// 4 or 8 values); a new-record import takes values 1 to 8, a standard import 1 to 4.
NewRecordPlan planNewRecordFile(const QString& path, bool standards);

struct NewRecordCounts {
    qint64 added = 0;
    qint64 replaced = 0;
    qint64 kept = 0;     // the stored time was faster
    qint64 skipped = 0;  // no usable time in the file
};

// Applies the rows in the caller's transaction. A database error reaches the caller.
NewRecordCounts storeNewRecordRows(const RecordFileChoice& choice, const std::vector<NewRecordRow>& rows);

// Set_NewRec / Set_HyouRec: checks the file ("そのファイルは存在しません", "ファイルが違い
// ます。xxx.txtファイルを指定して下さい"), the choice ("種類、区分を選択して下さい") and the
// file's lines, then stores the rows under the mark in one transaction. True when they
// were committed; false after the box that says why.
bool importNewRecordFile(const std::optional<RecordFileChoice>& choice, const QString& path, NewRecordCounts& counts);

// The line under the success message of an import: what it did with the file's rows.
QString newRecordCountsText(const NewRecordCounts& counts);
