#pragma once
// Where the files the program writes for the user go: the PDF of a printed report (where
// no printer is installed) and the text files of the print dialogs. One output folder
// serves them all: the one the user chose last, kept in ReviVor5.ini [Path] Output; until
// one is chosen, the user's documents folder (or home folder). Every print job starts
// with openReportTarget and ends with endReportJob, so that every PDF gets a meaningful
// default name and its writing is told with the folder it went to.
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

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

// The default name of a report's PDF: the title, what a sheet of events is of, and a
// day. A sheet of one event names its number and round, one of several events of one
// round names the round, so that the prelim and final sheets of a day are told apart:
// "スタートリスト_競技№3_予選_20260801.pdf", "スタートリスト_決勝_20260801.pdf". The day is the
// one the events share, else the open meet's first day: "大会設定_20260801.pdf"; the name
// goes without it when there is none. Characters a file name cannot hold become "_".
QString reportPdfName(const QString& title, const std::vector<qint32>& events = {});

// The target of a print job: the current printer, or, with no printer installed, a PDF
// file the user picks, offered in the output folder under reportPdfName(title, events);
// its folder becomes the output folder. nullptr when the user cancelled.
std::unique_ptr<ReportTarget> openReportTarget(QWidget* parent, const QString& jobName, const QString& title,
                                               const std::vector<qint32>& events = {});
// The same for the registered report of an ID: its title and the events it prints.
std::unique_ptr<ReportTarget> openReportTargetOf(QWidget* parent, const QString& reportId);

// Ends a print job that drew all its pages. A PDF that was written is told to the user
// with its file name and folder (tellReportWritten). False when the job could not be
// completed (nothing was told).
bool endReportJob(ReportTarget& target);
// After a job that ended well (a job its printing procedure ended itself): a PDF is told
// to the user with the name of the file really written and its folder; a printer's job
// needs no word.
void tellReportWritten(const ReportTarget& target);

// What is said of a file written: kind "「" written "」を作成しました。" ("PDFファイル「結果.pdf」を
// 作成しました。"). When a file had appeared under the name chosen, so that the file took
// another name, a line follows: "同じ名前のファイル「" chosen "」が他の処理で作成されていたため、
// 置き換えずに別の名前で作成しました。" Both are names without their folder.
QString fileCreatedText(const QString& kind, const QString& written, const QString& chosen);
// What the message of a job that saved one file under a chosen name adds when the file
// took another name: a line break and fileCreatedText("ファイル", ...) of the two names;
// nothing when it took the name chosen. The paths as written and as chosen.
QString otherNameNote(const QString& writtenPath, const QString& chosenPath);

// The message after files were written into folder: the completion text, then the folder.
QString filesWrittenMessage(const QString& completion, const QString& folder);
