#pragma once
// The participants text files of the print dialog's participants tab (RptCSV07): the
// participants of the selected events in one file, named after the first of them, or,
// with "エントリー登録種目全て印刷" chosen, the files of all entered events: one file of
// participants per entered-event key, or one file of entry counts. CP932, CR LF line
// ends, fields joined by "," without quoting (a comma inside a value becomes "，", a line
// break a blank). Every file is written under a temporary name and put in place only
// when complete; a failure is told naming the file, and then the run reports no success.
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

struct GameSetting;

// The name of a participants file: "Ent_", the date as YYMMDD, "_", then the sex label,
// distance, stroke, round and class name (each trimmed) and ".txt"; characters a file
// name cannot hold become "_".
QString participantFileName(const QDate& date, const QString& sex, const QString& distance, const QString& stroke,
                            const QString& round, const QString& className);

// The meet line of every participants file: the two meet names and the venue, trimmed.
QString participantMeetLine(const GameSetting& gs);

// The file of the selected events of the UIDs into folder (with its trailing separator).
// False when nothing was selected (silently), nothing was to be listed (after the
// no-data warning) or the file could not be made (after an error box).
bool writeParticipantFile(const QString& folder, const std::vector<qint32>& uids,
                          const QDate& today = QDate::currentDate());

// The files of every entered-event key. False after the no-data warning or an error box.
bool RptCSV07ALL(const QString& folder, const QDate& today = QDate::currentDate());

// The button's writer: by glPrtPara slot 0 the selected events of the programme list,
// or by slot 2 one of the all-events files.
bool RptCSV07(const QString& folder);
