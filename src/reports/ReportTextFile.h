#pragma once
// The report text files (start lists, results by heat, results by event): one file per
// event, comma-separated fields in CP932 with CR LF line ends, beginning with the same
// six header lines. Other systems read these files, so the layout stays unquoted: every
// value goes through the text field writer (platform/text/TextFieldWriter.h).
#include <QDir>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "common/UnheldCharacterNotice.h"
#include "platform/file/ChosenFolder.h"
#include "platform/file/WholeFile.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/GameSetting.h"

// What the header reads of the event's programme row.
struct CsvEventRow {
    QVariant printNo, eventNo, sex, stroke, distance, round, className, classNo, table;
};

// What the header reads of the print dialog's choices.
struct CsvHeaderChoices {
    qint16 kind = 1;            // 1 start list, 2 results by heat, 3 results by event
    qint16 lap = 0;             // 1: kind 3 carries the lap captions
    QString classList;          // kind 3: class numbers joined by ","
    qint16 classCount = 0;
    qint16 infoByHeat = 0;      // 0 none, 1 資格級, 2 標準記録, 3 all (no column)
    qint16 infoByEvent = 0;
};

// The six header lines (without line ends): meet, kind, event, two record lines and
// the column captions.
QStringList subCsvHeader(const CsvEventRow& event, const GameSetting& gs, const CsvHeaderChoices& choices);

// A text file written under a temporary name and put in place only when complete. A
// character CP932 cannot hold is written as "?"; the lines so changed are told when the
// file is in place (once for a whole run when the screen opened a notice around it).
// Its name is handed over as the job chose it (see ChosenFolder): a file that appeared
// under it since is kept, and the file takes another name (see ChosenFileName), which
// the operator is told at once.
class ReportTextFile {
public:
    // Opens the file for writing; false (with errorString()) when it can't.
    bool open(const ChosenFileName& name);
    // Writes one line (its fields made safe by the text field writer) followed by CR LF,
    // in CP932.
    void writeLine(const QString& line);
    // Puts the complete file in place; false when that fails.
    bool commit();
    QString errorString() const;
    // The file: the path opened, or, once it is in place, the path it took.
    QString fileName() const;

private:
    UnheldCharacterNotice m_notice;
    std::unique_ptr<WholeFile> m_file;
    QString m_name;
    TextLineWriter m_lines;
};

// An existing file is never replaced: the first of names(0) (the plain name) and
// names(1) … names(lastCounter) that the folder did not hold at the job's first moment
// and the job has not taken, taken now (its other names are the later ones of names);
// nothing when all are taken.
std::optional<ChosenFileName> freeFileName(ChosenFolder& folder, const std::function<QString(int counter)>& names,
                                           int lastCounter);

// Writes the lines into the file through a ReportTextFile. False, after the error box of
// the procedure ("[" procedure ":0]", the file and the reason), when the file could not
// be written; nothing of it is left then.
bool writeReportLines(const ChosenFileName& name, const QStringList& lines, const QString& procedure);
