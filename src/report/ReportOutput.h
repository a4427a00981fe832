#pragma once
// Where the files the program writes for the user go: the PDF of a printed report (where
// no printer is installed) and the text files of the print dialogs. One output folder
// serves them all: the one the user chose last, kept in ReviVor5.ini [Path] Output; until
// one is chosen, the user's documents folder (or home folder). Every print job starts
// with openReportTarget and ends with endReportJob, so that every PDF gets a meaningful
// default name and its writing is told with the folder it went to.
#include <QString>
#include <memory>

class QWidget;
class ReportTarget;

// The output folder: the one chosen last when it still exists, else the default.
QString outputFolder();
// Makes folder the output folder (kept for the next start).
void rememberOutputFolder(const QString& folder);
// A file name the user typed, as a path: a name without a folder lies in the output folder.
QString outputFilePath(const QString& name);

// A name made fit for a file: every character a file name cannot hold ("/", "\\", ":",
// "*", "?", '"', "<", ">", "|" and control characters) becomes "_".
QString safeFileName(const QString& name);

// The default name of a report's PDF: the title and the open meet's first day,
// "スタートリスト_20260801.pdf"; the title alone when the meet has no date. Characters a
// file name cannot hold become "_".
QString reportPdfName(const QString& title);

// The target of a print job: the current printer, or, with no printer installed, a PDF
// file the user picks, offered in the output folder under reportPdfName(title); its folder
// becomes the output folder. nullptr when the user cancelled.
std::unique_ptr<ReportTarget> openReportTarget(QWidget* parent, const QString& jobName, const QString& title);

// Ends a print job that drew all its pages. A PDF that was written is told to the user
// with its file name and folder (tellReportWritten). False when the job could not be
// completed (nothing was told).
bool endReportJob(ReportTarget& target);
// After a job that ended well (a job its printing procedure ended itself): a PDF is told
// to the user with its file name and folder; a printer's job needs no word.
void tellReportWritten(const ReportTarget& target);

// The message after files were written into folder: the completion text, then the folder.
QString filesWrittenMessage(const QString& completion, const QString& folder);
