#pragma once
// The meet lists of the backup and restore windows and what both windows do with their
// drive and folder lists.
#include <QString>

#include <optional>

struct MeetSummary;
class DriveList;
class FolderList;
class QListWidget;

// Fills the list with one entry per meet file of the database folder ("NN name"); with
// `everyNumber` also the numbers without a file ("NN (未登録)"). False after the box
// "ﾃﾞｰﾀﾍﾞｰｽの場所が不明です。…" when the folder is not set, or after
// "n番目のﾃﾞｰﾀﾍﾞｰｽに大会設定が存在しません。" (the list keeps the entries before n).
bool listMeetsOfFolder(QListWidget* list, const QString& databaseFolder, bool everyNumber);

// The entry of meet number n as the list shows it ("NN name", or "NN ＊＊ 他の端末で使用中です ＊＊");
// nothing for a meet without settings or that cannot be read.
std::optional<QString> meetListEntry(int n, const MeetSummary& meet);

// [Path] Database of ReviVor5.ini.
QString databaseFolderSetting();

// The meet number NN of a list entry ("07 春季大会"): 7; 0 for none.
int meetNumberOfEntry(const QString& entry);

// Drive1_Change: the folder list shows the chosen drive; a drive without a medium shows
// "[drive1_Change:71]ディスクが準備されていません。" and the folder list stays.
void connectDriveToFolders(DriveList* drives, FolderList* folders);
