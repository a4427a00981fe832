#pragma once
// The staging tables of the transfer between systems in the work database TEMP.MDB
// (gdbTemp): システム間出, where the copy keeps the swimmer and team rows that later
// diskettes of the set look up, and システム間入, where the restore keeps every record
// it read from the set until the meet is rebuilt from them. Rows are kept by キー; a key
// staged again keeps the later data. The data are the record's bytes as they were
// read or built (NUL bytes and all), so that nothing of a record is lost on the way.
// The run reads its staged rows back from memory: both tables are made anew at the start
// of every run, in the run's own transaction, and only the run writes them, so once it
// commits they hold exactly what it staged (a run that does not commit leaves them as the
// last run left them).
//
// TEMP.MDB is private to the terminal: a staging failure is a fault of this machine,
// never another terminal's work, and ends the job (DbError reaches the caller).
#include <QByteArray>
#include <QString>

#include <map>
#include <utility>
#include <vector>

// Opens TEMP.MDB (creating it when missing) and makes both staging tables anew, empty.
// Every run of the copy and of the restore starts with this, inside the transaction that
// then holds its staged rows (one commit of TEMP.MDB a run). DbError on failure.
void prepareTransferStaging();
// Rows are written to the tables in batches; this writes the rows staged since the last
// batch. A job calls it before it commits its staging. DbError on failure.
void flushTransferStaging();

// Keys of システム間出: "CP" + swimmer number in 5, "TM" + team number in 4 + a blank.
QString copySwimmerKey(int swimmerNumber);
QString copyTeamKey(int teamNumber);
// Keys of システム間入: the record kind right-aligned in 2, the record number in 5 (kind
// 1, record 12: " 1   12"); a record-value file takes its five-character code.
QString restKey(int kind, int recordNumber);
QString restKey(int kind, const QString& code);

// Writes the row of システム間出 (データ: at most 255 bytes are kept).
void subCopyStagePut(const QString& key, const QByteArray& data);
// The データ of a row of システム間出; empty when there is none.
QByteArray copyStageGet(const QString& key);

// The データ of every row of システム間出 whose key starts with the prefix, in key order.
std::vector<QByteArray> copyStageRows(const QString& prefix);

// Every row of システム間出 by key, as this run staged them so far (seen in place: valid
// until the next run starts).
const std::map<QString, QByteArray>& copyStagedRows();

// Writes the row of システム間入: データ the first 255 bytes padded with blanks, データ2
// the bytes from 256 on, or 255 blanks for a shorter record.
void subRestStageAdd(const QString& key, const QByteArray& record);
// The データ of the row, 255 bytes, followed by one blank (256 bytes); 256 blanks when
// no row has the key.
QByteArray funRestStageGet(const QString& key);
// The データ2 of the row; 255 blanks when no row has the key.
QByteArray restStageGet2(const QString& key);
// Every row of システム間入 of a kind in key order, read at once: its key and its record
// (データ followed by データ2).
std::vector<std::pair<QString, QByteArray>> restStageRows(int kind);
// Every key of システム間入 of a kind, in key order.
QStringList restStageKeys(int kind);
