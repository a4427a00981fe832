#pragma once
// The text files of the competition print dialog: the writers of the documents, which
// their report subsystems install, and the file button's refusal of the program folder.
// The writers put their files down through the report text files (reports/ReportTextFile.h).
#include <QString>
#include <functional>

// The writers, each taking the output folder with a trailing separator and returning
// True when it wrote its files (it shows its own messages otherwise). A writer not yet
// installed answers "該当ﾃﾞｰﾀがありません。".
struct CompetitionFileWriters {
    std::function<bool(const QString& folder)> RptCsv01;                             // start lists
    std::function<bool(const QString& folder, int heat)> RptCsv02;                   // results by heat
    std::function<bool(const QString& folder, int unused, int lapFlag)> RptCsv03;    // results by event
    std::function<bool(const QString& folder)> RptCsvNewRecord;                      // new records set
    std::function<bool(const QString& folder)> RptCSV07;                             // participants
};

// The installed writers (a report subsystem sets its own at start-up).
CompetitionFileWriters& competitionFileWriters();

// The folder with one trailing separator, as the writers take it.
QString writerFolder(const QString& folder);

// True when folder is the program folder itself (compared as canonical paths); a
// sub-folder is not.
bool isProgramFolder(const QString& folder);

// The refusal of the program folder as output folder: a beep and the fixed message.
void refuseProgramFolder();
