#pragma once
// The basic-data export: the files of the ticked kinds written into a folder. A kind
// whose file is already there is written only after the user agreed to replace it (for
// the swimmers, when R5Sensyu.txt or R5Entry.txt is there); every kind to be written is
// read in one read transaction, so that the files agree with each other (swimmers and
// their entries, teams and their swimmers) while other terminals write; then each kind
// goes into the folder whole (a removable target asked for room first), its files
// replacing the old ones only once they are complete. The folder counts as found when
// the export began, before its questions: a file another terminal's export put there
// since is kept, and this export's file takes another name, which the closing message
// names.
//
// The programme's file carries no event's day, start time or points used: an import
// gives every event the first day of its meet. What of these the meet holds is named in
// the closing message when the programme was written.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "exchange/ExportTarget.h"

class ExchangeProgress;
struct BasicFile;

// A value as a basic-data file writes it, by the type of the table's column.
QString basicValueText(const QString& table, const QString& column, const QVariant& value, bool zeroWhenNull);

// The lines of a file: its header line and one line per row of its table. A database
// error reaches the caller.
QStringList basicFileLines(const BasicFile& file);

struct BasicExportResult {
    std::vector<int> written;   // kinds written, in order
    std::vector<int> skipped;   // kinds the user did not let replace their files
    std::optional<int> failed;  // the kind that failed (after the box that says why); later kinds are not written
    QStringList uncarried;      // what of the meet the programme's file written leaves out, one line per part
    QString otherNames;         // the files that took another name (see WholeFileSet::otherNamesNote)
};

// Writes the kinds (check-box numbers, in order) into the folder, as found when the
// export began.
BasicExportResult exportBasicData(ChosenFolder& folder, const std::vector<int>& kinds, bool removable,
                                  ExchangeProgress& progress);

// The closing box of an export: "出力が正常に終了しました", naming the kinds written and
// skipped when some were skipped; "出力したデータはありません" when all were; the failed
// kind's "…に失敗しました" with the kinds written before it. Each names the files written
// that took another name, then, after a heading, what of the meet the files written
// leave out.
QString basicExportMessage(const BasicExportResult& result);
